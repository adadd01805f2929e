/*
 * Two plain recursive searches play every legal move and back the values up. One alternates
 * maximum and minimum, always from haut's side; the other negates the child's value at each change
 * of player. Both test for the end before the depth, so a finished position at depth 0 still gets
 * its final value.
 */
#include "computer/minimax.h"

#include "rules/legal_moves.h"
#include "rules/move.h"

#include <algorithm>

int32_t ValeurMinMaxLitterale(const tjeu& jeu, int32_t prof, bool est_max) {
    const int32_t evaluation = jeu.score.score_haut - jeu.score.score_bas;
    if (partieFinie(jeu.tableau, haut)) {
        // Level scores fall through: the value is then 0 or comes from the moves below.
        if (evaluation > 0)
            return 10000;
        if (evaluation < 0)
            return -10000;
    }
    if (prof == 0)
        return evaluation;
    const int joueur_ = est_max ? haut : bas;
    const tcoups coups = coupsPossibles(jeu, joueur_);
    if (coups.nb_coups == 0)
        return evaluation;
    // One beyond ±10000, so the first child's value replaces it.
    int32_t retenue = est_max ? -10001 : 10001;
    for (int i = 0; i < coups.nb_coups; ++i) {
        const int32_t v =
            ValeurMinMaxLitterale(jouer(jeu, joueur_, coups.coups[i]).jeu, prof - 1, !est_max);
        if (est_max ? v > retenue : v < retenue)
            retenue = v;
    }
    return retenue;
}

int32_t valeurDuJoueurLitterale(const tjeu& jeu, int joueur, int32_t prof) {
    const int autre = adversaire(joueur);
    const int32_t avance = joueur == haut ? jeu.score.score_haut - jeu.score.score_bas
                                          : jeu.score.score_bas - jeu.score.score_haut;
    // A lead of 5 with 8 seeds left opposite gives -3.
    if (partieFinie(jeu.tableau, uint8_t(joueur)))
        return avance - nombreGraines(jeu.tableau, uint8_t(autre));
    if (prof == 0)
        return avance;
    const tcoups coups = coupsPossibles(jeu, joueur);
    int32_t meilleure = -10001;
    for (int i = 0; i < coups.nb_coups; ++i)
        meilleure =
            std::max(meilleure, -valeurDuJoueurLitterale(jouer(jeu, joueur, coups.coups[i]).jeu,
                                                         autre, prof - 1));
    return meilleure;
}
