#include "computer/hint.h"

#include <cassert>

namespace {

int colonneEnFace(int colonne) {
    return nb_colonnes - 1 - colonne;
}

} // namespace

tjeu demiTour(const tjeu& jeu) {
    tjeu t;
    t.score = {jeu.score.score_bas, jeu.score.score_haut};
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        t.tableau[rangee(haut)][colonne] = jeu.tableau[rangee(bas)][colonneEnFace(colonne)];
        t.tableau[rangee(bas)][colonne] = jeu.tableau[rangee(haut)][colonneEnFace(colonne)];
    }
    return t;
}

tjeu positionAAnalyser(const tjeu& jeu, int joueur) {
    return joueur == haut ? jeu : demiTour(jeu);
}

int colonneDuJoueur(int colonne_analysee, int joueur) {
    return joueur == haut ? colonne_analysee : colonneEnFace(colonne_analysee);
}

// The best moves are listed in increasing column order of the analysed top row; turned back, the
// last of them is the lowest column of bas's row.
int colonneConseillee(const tanalyse& analyse, int joueur) {
    const tcoups& meilleurs = analyse.meilleursCoups;
    assert(meilleurs.nb_coups > 0); // no hint is asked for a player without a seed
    if (joueur == haut)
        return meilleurs.coups[0];
    return colonneDuJoueur(meilleurs.coups[meilleurs.nb_coups - 1], joueur);
}
