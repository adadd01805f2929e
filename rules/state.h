// The one game being played and the settings chosen in the start window. There is exactly one of
// each for the whole run, so they are plain globals, read and written on the windows' thread only;
// the computer's search works on copies.
//
// Everybody reads them by their names (`tableau`, `joueur`, ...), which are const references. The
// object behind them is declared in rules/internal/writable_state.h, which only the rules library
// and the tests' set-ups (rules/testing/game_setup.h) may include: the windows and the computer
// cannot name it, so the game's owner (rules/current_game.h) and the end of a game are the only
// code that changes the game, and a move is played, recorded and taken back in one place.
#pragma once

#include "rules/board.h"

#include <cstddef>
#include <vector>

// What a move changed, kept so that it can be taken back and played again: the position and the
// marks before it, with the column played and who played it (who was then the player to move).
struct tcoupJoue {
    tjeu avant;
    int32_t derniere_case_avant = 0;
    int32_t dernier_joueur_avant = 0;
    std::size_t nb_coups_avant = 0; // the length of coups_
    uint8_t colonne = 0;
    int32_t qui = 0;
    bool operator==(const tcoupJoue&) const = default;
};

extern const ttab& tableau;
extern const tscores& score;
extern const int32_t& joueur; // the player to move, 1 or 2; bas when the program starts
// Column of the last move, -1 once a game is set up.
extern const int32_t& derniere_case;
// Who made the last move; 0 until the first move of the run, and kept when a new game is set up.
extern const int32_t& dernier_joueur;
// The board after each move of this game, oldest first.
extern const std::vector<ttab>& coups_;

extern const bool& mode;              // true: one person against the computer
extern const bool& commencer;         // against the computer: the person first
extern const int32_t& couleur_humain; // against the computer: bas
extern const int32_t& couleur_cpu;    // against the computer: haut
extern const int32_t& profmax;        // the computer's search depth, 0..20
// Chance, in percent, of the computer's best moves, 0..100.
extern const int32_t& difficulte;
// The depth of the hints, in either mode: the depth box's value when the game was chosen.
extern const int32_t& prof_conseil;

// The current position, as the rules and the search take it.
inline tjeu positionCourante() {
    return tjeu{score, tableau};
}
