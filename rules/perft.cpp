/*
 * Recurses one ply and one change of player at a time, adding up the leaves.
 */
#include "rules/perft.h"

#include "rules/legal_moves.h"
#include "rules/move.h"

// plis must not be negative, as the recursion stops on exactly 0.
uint64_t perft(const tjeu& jeu, int joueur, int plis) {
    if (plis == 0)
        return 1;
    const tcoups coups = coupsPossibles(jeu, joueur);
    uint64_t total = 0;
    for (int i = 0; i < coups.nb_coups; ++i)
        total += perft(jouer(jeu, joueur, coups.coups[i]).jeu, adversaire(joueur), plis - 1);
    return total;
}

tjeu positionDepart() {
    tjeu jeu;
    videTableau(jeu.tableau);
    return jeu;
}
