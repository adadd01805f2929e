/*
 * Builds the list from the owner's two records: moves played carry their own position before,
 * while moves to redo are replayed on a trejeu that starts from the current one.
 */
#include "rules/move_list.h"

#include "rules/current_game.h"
#include "rules/move.h"
#include "rules/replay.h"

namespace {

int32_t scoreDe(const tscores& s, int32_t qui) {
    return qui == haut ? s.score_haut : s.score_bas;
}

// The seeds taken are the mover's score difference, so they are net of what jouer gives back.
tligneCoup ligne(const tjeu& avant, int32_t qui, uint8_t colonne, bool a_retablir) {
    const tjeu apres = jouer(avant, qui, colonne).jeu;
    return {qui, colonne, scoreDe(apres.score, qui) - scoreDe(avant.score, qui), apres.score,
            a_retablir};
}

} // namespace

std::vector<tligneCoup> listeDesCoups() {
    std::vector<tligneCoup> lignes;
    for (const tcoupJoue& c : coupsJoues())
        lignes.push_back(ligne(c.avant, c.qui, c.colonne, false));
    trejeu suite(positionCourante(), joueur);
    const std::vector<tcoupJoue>& a_refaire = coupsARetablir();
    // Walked backwards because the next move to redo is stored last.
    for (auto c = a_refaire.rbegin(); c != a_refaire.rend(); ++c) {
        // The line is made before jouerCoup, while suite still holds the position the move starts
        // from.
        lignes.push_back(ligne(suite.jeu(), c->qui, c->colonne, true));
        suite.donnerLaMain(c->qui);
        suite.jouerCoup(c->colonne);
    }
    return lignes;
}
