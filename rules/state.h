// The one game being played and the settings chosen in the start window. There is exactly one of
// each for the whole run, so they are plain globals, read and written on the windows' thread only;
// the computer's search works on copies.
#pragma once

#include "rules/board.h"

#include <vector>

inline ttab tableau{};
inline tscores score{};
inline int32_t joueur = 0;         // the player to move, 1 or 2
inline int32_t derniere_case = 0;  // column of the last move, -1 once a game is set up
inline int32_t dernier_joueur = 0; // who made the last move; 0 before the first one
inline std::vector<ttab> coups_;   // the board after each move of this game, oldest first

inline bool mode = false;          // true: one person against the computer
inline bool commencer = true;      // against the computer: the person moves first
inline int32_t couleur_humain = 0; // against the computer: always bas
inline int32_t couleur_cpu = 0;    // against the computer: always haut
inline int32_t profmax = 0;        // the computer's search depth, 0..20
inline int32_t difficulte = 100;   // chance, in percent, of the computer's best moves, 0..100

// Everything back to its start-up value.
void reinitialiserEtat();

// The current position, as the rules and the search take it.
inline tjeu positionCourante() {
    return tjeu{score, tableau};
}
