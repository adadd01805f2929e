// The literal analyses are the references the fast search is held to, and the fallback for boards
// the fast search cannot hold; they favour plainness over speed.
#include "computer/analysis.h"

#include "computer/minimax.h"
#include "rules/legal_moves.h"
#include "rules/move.h"

#include <cassert>

namespace {

tanalyse classer(const tcoups& coups, const std::array<int32_t, nb_colonnes>& valeurs) {
    tanalyse a;
    for (int i = 0; i < coups.nb_coups; ++i)
        if (valeurs[i] > a.max)
            a.max = valeurs[i];
    for (int i = 0; i < coups.nb_coups; ++i)
        if (valeurs[i] > a.max2 && valeurs[i] < a.max)
            a.max2 = valeurs[i];
    for (int i = 0; i < coups.nb_coups; ++i) {
        if (valeurs[i] == a.max)
            ajouterCoup(a.meilleursCoups, coups.coups[i]);
        else if (valeurs[i] == a.max2)
            ajouterCoup(a.meilleursCoups2, coups.coups[i]);
    }
    a.utilisable = true;
    return a;
}

// Where the literal search looks no further below a position of the line.
bool finDeLigne(const tjeu& jeu, int joueur, int32_t prof, tbareme bareme) {
    if (bareme == tbareme::joueur)
        return prof == 0 || partieFinie(jeu.tableau, uint8_t(joueur));
    const bool fini = partieFinie(jeu.tableau, haut) && jeu.score.score_haut != jeu.score.score_bas;
    return fini || prof == 0 || coupsPossibles(jeu, joueur).nb_coups == 0;
}

// The value of a root move: the computer's, or the top row's player's value, the person to move.
int32_t valeurDuCoup(const tjeu& position, uint8_t colonne, int32_t prof, tbareme bareme) {
    const tjeu apres = jouer(position, haut, colonne).jeu;
    return bareme == tbareme::joueur ? -valeurDuJoueurLitterale(apres, bas, prof)
                                     : ValeurMinMaxLitterale(apres, prof, false);
}

// The value of `apres`, reached by a move of `joueur`, for the top row.
int32_t valeurPourLeHaut(const tjeu& apres, int joueur, int32_t prof, tbareme bareme) {
    if (bareme == tbareme::ordinateur)
        return ValeurMinMaxLitterale(apres, prof, joueur == bas);
    const int32_t v = valeurDuJoueurLitterale(apres, adversaire(joueur), prof);
    return joueur == haut ? -v : v;
}

} // namespace

tanalyse analyseLitterale(const tjeu& position, int32_t prof, tbareme bareme) {
    const tcoups coups = coupsPossibles(position, haut);
    std::array<int32_t, nb_colonnes> valeurs{};
    for (int i = 0; i < coups.nb_coups; ++i)
        valeurs[i] = valeurDuCoup(position, coups.coups[i], prof, bareme);
    return classer(coups, valeurs);
}

tvaleurs_racine valeursLitterales(const tjeu& position, int32_t prof, ttete_de_ligne tete,
                                  tbareme bareme) {
    tvaleurs_racine r;
    const tcoups coups = coupsPossibles(position, haut);
    std::array<int32_t, nb_colonnes> valeurs{};
    for (int i = 0; i < coups.nb_coups; ++i) {
        const int c = coups.coups[i];
        valeurs[i] = valeurDuCoup(position, uint8_t(c), prof, bareme);
        r.jouable[c] = true;
        r.valeurs[c] = valeurs[i];
    }
    r.analyse = classer(coups, valeurs);
    r.profondeur = prof;
    r.complete = true;
    const tcoups& meilleurs = r.analyse.meilleursCoups;
    if (meilleurs.nb_coups == 0)
        return r;

    // Each move of the line is the first whose value is the value of the position it is played
    // from, at the depth left there; values are the top row's.
    const uint8_t premier =
        meilleurs.coups[tete == ttete_de_ligne::premier ? 0 : meilleurs.nb_coups - 1];
    r.ligne.push_back(premier);
    tjeu jeu = jouer(position, haut, premier).jeu;
    int joueur = bas;
    const int32_t valeur = r.valeurs[premier];
    int32_t reste = prof;
    for (; !finDeLigne(jeu, joueur, reste, bareme); --reste) {
        const tcoups suivants = coupsPossibles(jeu, joueur);
        int i = 0;
        tjeu apres = jouer(jeu, joueur, suivants.coups[0]).jeu;
        while (valeurPourLeHaut(apres, joueur, reste - 1, bareme) != valeur) {
            ++i;
            assert(i < suivants.nb_coups); // a position's value is the value of one of its moves
            apres = jouer(jeu, joueur, suivants.coups[i]).jeu;
        }
        r.ligne.push_back(suivants.coups[i]);
        jeu = apres;
        joueur = adversaire(joueur);
    }
    if (bareme == tbareme::joueur && partieFinie(jeu.tableau, uint8_t(joueur)))
        r.finDeLigne = jeu.score.score_haut - jeu.score.score_bas +
                       nombreGraines(jeu.tableau, haut) - nombreGraines(jeu.tableau, bas);
    return r;
}
std::vector<tcoup_de_ligne> ligneDuJeu(const std::vector<uint8_t>& ligne, int joueur) {
    std::vector<tcoup_de_ligne> coups;
    int qui = joueur;
    for (uint8_t c : ligne) {
        coups.push_back({qui, joueur == haut ? c : nb_colonnes - 1 - c});
        qui = adversaire(qui);
    }
    return coups;
}
