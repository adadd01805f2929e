// The engine's value of one position, for either side to move. The turn only ever values the
// computer's moves, through trecherche; the tests also hold the engine below the root to the
// literal minimax with the person to move, so they call it directly here.
#pragma once

#include "computer/alphabeta.h"
#include "computer/minimax.h"

#include <atomic>
#include <cassert>
#include <cstddef>

// The table a lone value is searched with: none where the engine would not use it, small where
// the search is small. Untouched pages cost nothing, but a sanitizer clears every block it hands.
inline recherche_rapide::ttable tableDeValeur(int32_t prof) {
    if (prof < recherche_rapide::prof_table)
        return recherche_rapide::ttable(0);
    return recherche_rapide::ttable(prof < 12 ? std::size_t(256) << 10 : std::size_t(16) << 20);
}

// The value of a position at depth prof, the computer to move when est_max; equal to
// ValeurMinMaxLitterale. Searched two plies deeper at a time, so that the deepest searches start
// from the moves a shallower one left in the table.
inline int32_t ValeurMinMax(const tjeu& jeu, int32_t prof, bool est_max) {
    using namespace recherche_rapide;
    assert(prof >= 0);
    if (!representable(jeu))
        return ValeurMinMaxLitterale(jeu, prof, est_max);
    ttable table = tableDeValeur(prof);
    const std::atomic<bool> jamais{false};
    tmoteur moteur(table, jamais);
    const tplateau p = versPlateau(jeu);
    const int qui = est_max ? haut : bas;
    int32_t v = 0;
    for (int d = prof % 2; d <= prof; d += 2)
        v = moteur.chercher(p, qui, d, -infini, infini);
    return est_max ? v : -v;
}

// The engine's player's value of a position, `joueur` to move, at depth prof; equal to
// valeurDuJoueurLitterale. Deepened as ValeurMinMax is.
inline int32_t valeurDuJoueurDuMoteur(const tjeu& jeu, int joueur, int32_t prof) {
    using namespace recherche_rapide;
    assert(prof >= 0);
    if (!representable(jeu))
        return valeurDuJoueurLitterale(jeu, joueur, prof);
    ttable table = tableDeValeur(prof);
    const std::atomic<bool> jamais{false};
    tmoteur moteur(table, jamais, tbareme::joueur);
    const tplateau p = versPlateau(jeu);
    int32_t v = 0;
    for (int d = prof % 2; d <= prof; d += 2)
        v = moteur.chercher(p, joueur, d, -infini, infini);
    return v;
}
