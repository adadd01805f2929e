// The one game being played and the settings chosen in the start window. There is exactly one of
// each for the whole run, so they are plain globals, read and written on the windows' thread only;
// the computer's search works on copies.
//
// Everybody reads them by their names (`tableau`, `joueur`, ...), which are const references: the
// compiler refuses a write from outside. The values themselves live in etat_interne, written by the
// game's owner (rules/current_game.h) and the end of a game alone, and by the tests' set-ups
// (rules/testing/game_setup.h), so that a move is played, recorded and taken back in one place.
#pragma once

#include "rules/board.h"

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

namespace etat_interne {

// The start-up values, written here only.
struct tetat {
    ttab tableau{};
    tscores score{};
    int32_t joueur = 0;
    int32_t derniere_case = 0;
    int32_t dernier_joueur = 0;
    std::vector<ttab> coups_;

    bool mode = false;
    bool commencer = true;
    int32_t couleur_humain = 0;
    int32_t couleur_cpu = 0;
    int32_t profmax = 0;
    int32_t difficulte = 100;
    int32_t prof_conseil = 0;

    std::vector<tcoupJoue> joues;     // this game's moves that can be taken back, oldest first
    std::vector<tcoupJoue> a_refaire; // the moves taken back, the next to play again last
    int32_t ouverture = -1;           // the computer's opening column, once played; -1 without one
    bool operator==(const tetat&) const = default;
};

inline tetat etat;

} // namespace etat_interne

inline const ttab& tableau = etat_interne::etat.tableau;
inline const tscores& score = etat_interne::etat.score;
inline const int32_t& joueur = etat_interne::etat.joueur; // the player to move, 1 or 2
// Column of the last move, -1 once a game is set up.
inline const int32_t& derniere_case = etat_interne::etat.derniere_case;
// Who made the last move; 0 before the first one.
inline const int32_t& dernier_joueur = etat_interne::etat.dernier_joueur;
// The board after each move of this game, oldest first.
inline const std::vector<ttab>& coups_ = etat_interne::etat.coups_;

inline const bool& mode = etat_interne::etat.mode; // true: one person against the computer
inline const bool& commencer =
    etat_interne::etat.commencer; // against the computer: the person first
inline const int32_t& couleur_humain =
    etat_interne::etat.couleur_humain;                              // against the computer: bas
inline const int32_t& couleur_cpu = etat_interne::etat.couleur_cpu; // against the computer: haut
inline const int32_t& profmax = etat_interne::etat.profmax; // the computer's search depth, 0..20
// Chance, in percent, of the computer's best moves, 0..100.
inline const int32_t& difficulte = etat_interne::etat.difficulte;
// The depth of the hints, in either mode: the depth box's value when the game was chosen.
inline const int32_t& prof_conseil = etat_interne::etat.prof_conseil;

// Everything back to its start-up value.
void reinitialiserEtat();

// The current position, as the rules and the search take it.
inline tjeu positionCourante() {
    return tjeu{score, tableau};
}
