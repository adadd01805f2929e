// Sowing skips the lifted pit, captures of 2 and 3 look back along the opponent's row (even when
// the last pit itself is not taken), and a move that would empty the opponent's row gives the row
// back: those three rules are the whole game, so they are kept in one readable function.
#include "rules/move.h"

namespace {

// The look-back stops at the edge of the opponent's row: haut sows bas's row left to right and
// looks back leftwards; bas sows haut's row right to left and looks back rightwards.
int32_t prendre(ttab& tableau, int joueur, int colonne) {
    const int ligne = rangee(adversaire(joueur));
    auto prenable = [&](int c) { return tableau[ligne][c] == 2 || tableau[ligne][c] == 3; };
    int32_t prises = 0;
    if (prenable(colonne)) {
        prises += tableau[ligne][colonne];
        tableau[ligne][colonne] = 0;
    }
    const int pas = joueur == haut ? -1 : 1;
    const bool au_bord = joueur == haut ? colonne == 5 : colonne == 0;
    if (au_bord)
        return prises;
    for (int c = colonne + pas; c >= 0 && c < nb_colonnes && prenable(c); c += pas) {
        prises += tableau[ligne][c];
        tableau[ligne][c] = 0;
    }
    return prises;
}

} // namespace

tresultat jouer(const tjeu& jeu, int joueur, uint8_t case_) {
    const int autre = adversaire(joueur);
    const ttab avant = jeu.tableau;
    tresultat r;
    r.jeu = jeu;
    ttab& tableau = r.jeu.tableau;

    const int32_t nn = nombreGraines(avant, autre);
    const int32_t graines = avant[rangee(joueur)][case_];
    if (graines == 0)
        return r;
    r.a_joue = true;
    tableau[rangee(joueur)][case_] = 0;

    int colonne = case_;
    int qui = joueur;
    for (int32_t k = 0; k < graines; ++k) {
        caseSuivante(colonne, qui, colonne, qui);
        if (colonne == case_ && qui == joueur)
            caseSuivante(colonne, qui, colonne, qui);
        ++tableau[rangee(qui)][colonne];
    }

    int32_t prises = qui == autre ? prendre(tableau, joueur, colonne) : 0;

    const int32_t n = nombreGraines(tableau, autre);
    if (n == 0 && nn != 0) {
        for (int c = 0; c < nb_colonnes; ++c) {
            tableau[rangee(autre)][c] = avant[rangee(autre)][c];
            prises -= avant[rangee(autre)][c];
        }
    }
    r.prend_toutes_graines_adversaire = nn > 0 && n == 0;
    r.donne_graine_adversaire = n - nn > 0;

    if (joueur == haut)
        r.jeu.score.score_haut += prises;
    else
        r.jeu.score.score_bas += prises;
    return r;
}
