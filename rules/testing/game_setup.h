// Tests set the game's state as a game could have left it, then drive it as a player would. Only
// set-ups write the state directly; the code under test goes through the game's owner.
#pragma once

#include "rules/internal/writable_state.h"

#include <vector>

// Everything back to its start-up value.
inline void reinitialiserEtat() {
    etat_interne::etat = {};
}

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

// The whole state, what can be taken back and played again included, to compare before and after.
inline etat_interne::tetat etatComplet() {
    return etat_interne::etat;
}
