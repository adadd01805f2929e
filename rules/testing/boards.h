// Positions written as a person reads the board: the top row, then the bottom row, left to right.
#pragma once

#include "rules/board.h"

#include <string>

inline tjeu position(std::array<int32_t, 6> rangee_haut, std::array<int32_t, 6> rangee_bas,
                     int32_t score_haut = 0, int32_t score_bas = 0) {
    tjeu jeu;
    jeu.tableau = {rangee_haut, rangee_bas};
    jeu.score = {score_haut, score_bas};
    return jeu;
}

// The position as grenalo-analyse reads it: the top row, the bottom row, then the two scores.
inline std::string decrire(const tjeu& jeu) {
    std::string s;
    for (const auto& ligne : jeu.tableau)
        for (int32_t g : ligne)
            s += std::to_string(g) + " ";
    return s + std::to_string(jeu.score.score_haut) + " " + std::to_string(jeu.score.score_bas);
}
