// Tests set the game's state as a game could have left it, then drive it as a player would. Only
// set-ups write the state directly; the code under test goes through the game's owner.
#pragma once

#include "rules/state.h"

#include <vector>

inline void placerTableau(const ttab& t) {
    etat_interne::etat.tableau = t;
}
inline void placerScore(const tscores& s) {
    etat_interne::etat.score = s;
}
inline void placerPosition(const tjeu& jeu) {
    placerTableau(jeu.tableau);
    placerScore(jeu.score);
}
// The boards of the game so far, oldest first.
inline void placerHistorique(std::vector<ttab> boards) {
    etat_interne::etat.coups_ = std::move(boards);
}
