// The steps follow jouer's own order (lift, sow around the lifted pit, the last pit then the
// look-back, the give-back, the score) so that each drawn board is one a person can check by eye.
#include "rules/sowing_steps.h"

namespace {

bool prenable(int32_t graines) {
    return graines == 2 || graines == 3;
}

} // namespace

std::vector<tetape> etapesCoup(const tjeu& jeu, int joueur, uint8_t case_) {
    std::vector<tetape> etapes;
    const int autre = adversaire(joueur);
    const int ligne_autre = rangee(autre);
    ttab tableau = jeu.tableau;
    const int32_t graines = tableau[rangee(joueur)][case_];
    if (graines == 0)
        return etapes;
    const int32_t nn = nombreGraines(tableau, autre);
    etapes.push_back({tgenre_etape::leve, {case_, rangee(joueur)}, graines, {}});
    tableau[rangee(joueur)][case_] = 0;

    int colonne = case_;
    int qui = joueur;
    for (int32_t k = 0; k < graines; ++k) {
        caseSuivante(colonne, qui, colonne, qui);
        if (colonne == case_ && qui == joueur)
            caseSuivante(colonne, qui, colonne, qui);
        ++tableau[rangee(qui)][colonne];
        etapes.push_back({tgenre_etape::seme, {colonne, rangee(qui)}, 1, {}});
    }

    int32_t prises = 0;
    auto prendre = [&](int c) {
        const int32_t g = tableau[ligne_autre][c];
        prises += g;
        tableau[ligne_autre][c] = 0;
        etapes.push_back({tgenre_etape::prise, {c, ligne_autre}, g, {}});
    };
    if (qui == autre) {
        if (prenable(tableau[ligne_autre][colonne]))
            prendre(colonne);
        // haut sows bas's row left to right and looks back leftwards; bas the other way.
        const int pas = joueur == haut ? -1 : 1;
        const bool au_bord = joueur == haut ? colonne == 5 : colonne == 0;
        for (int c = colonne + pas; !au_bord && c >= 0 && c < nb_colonnes; c += pas) {
            if (!prenable(tableau[ligne_autre][c]))
                break;
            prendre(c);
        }
    }

    if (nombreGraines(tableau, autre) == 0 && nn != 0) {
        tetape rendu{tgenre_etape::rendu, {0, ligne_autre}, nn, jeu.tableau[ligne_autre]};
        etapes.push_back(rendu);
        prises -= nn;
    }
    if (prises != 0)
        etapes.push_back({tgenre_etape::marque, {0, rangee(joueur)}, prises, {}});
    return etapes;
}

void appliquerEtape(tjeu& jeu, int joueur, const tetape& etape) {
    int32_t& trou = jeu.tableau[etape.trou.rangee][etape.trou.colonne];
    switch (etape.genre) {
    case tgenre_etape::leve:
    case tgenre_etape::prise:
        trou = 0;
        break;
    case tgenre_etape::seme:
        ++trou;
        break;
    case tgenre_etape::rendu:
        jeu.tableau[etape.trou.rangee] = etape.rangee_rendue;
        break;
    case tgenre_etape::marque:
        (joueur == haut ? jeu.score.score_haut : jeu.score.score_bas) += etape.graines;
        break;
    }
}
