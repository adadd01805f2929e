/*
 * Tests whether a rules board fits the packed form, and packs it; versPlateau checks nothing
 * itself, so representable must hold first.
 */
#include "computer/packed_board.h"

#include <cstdlib>

namespace recherche_rapide {

bool representable(const tjeu& jeu) {
    int64_t total = 0;
    for (const auto& ligne : jeu.tableau)
        for (int32_t g : ligne) {
            // Refused at once, since larger pits could hide it in the total.
            if (g < 0)
                return false;
            total += g;
        }
    // Widened before subtracting, so extreme scores cannot overflow.
    const int64_t ecart = int64_t(jeu.score.score_haut) - jeu.score.score_bas;
    return total <= nb_graines_total && std::llabs(ecart) <= ecart_max;
}

tplateau versPlateau(const tjeu& jeu) {
    // Zeroed because the pits are ORed in.
    tplateau p{};
    for (int joueur : {haut, bas})
        for (int c = 0; c < nb_colonnes; ++c)
            p.rangees[rangee(joueur)] |= uint64_t(jeu.tableau[rangee(joueur)][c])
                                         << (8 * octet(joueur, c));
    p.ecart = jeu.score.score_haut - jeu.score.score_bas;
    return p;
}

} // namespace recherche_rapide
