#include "computer/minimax.h"

#include "rules/legal_moves.h"
#include "rules/move.h"

int32_t ValeurMinMaxLitterale(const tjeu& jeu, int32_t prof, bool est_max) {
    const int32_t evaluation = jeu.score.score_haut - jeu.score.score_bas;
    if (partieFinie(jeu.tableau, haut)) {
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
    int32_t retenue = est_max ? -10001 : 10001;
    for (int i = 0; i < coups.nb_coups; ++i) {
        const int32_t v =
            ValeurMinMaxLitterale(jouer(jeu, joueur_, coups.coups[i]).jeu, prof - 1, !est_max);
        if (est_max ? v > retenue : v < retenue)
            retenue = v;
    }
    return retenue;
}
