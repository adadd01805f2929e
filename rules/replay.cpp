/*
 * Steps a game through its moves and judges where each one leads. trejeu holds the position, the
 * player to move and the boards so far; rejouerPartie takes it through the recorded lists and
 * shows each move to a visitor, and resultatDe is one such visitor.
 */
#include "rules/replay.h"

#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/perft.h"
#include "rules/repetition.h"

#include <algorithm>

// historique must hold at least one board, since its last is read. Repetition is tested first, so
// it is the answer when both endings apply.
tsuite jugerPosition(const std::vector<ttab>& historique, int32_t joueur) {
    if (cycleTrouve(historique))
        return tsuite::coups_repetes;
    if (partieFinie(historique.back(), uint8_t(joueur)))
        return tsuite::sans_graine;
    return tsuite::continue_partie;
}

trejeu::trejeu() : jeu_(positionDepart()) {}

bool trejeu::permis(uint8_t colonne) const {
    const tcoups coups = coupsPossibles(jeu_, joueur_);
    // Only the first nb_coups entries are moves; the search must not look past them.
    const auto fin = coups.coups.begin() + coups.nb_coups;
    return std::find(coups.coups.begin(), fin, colonne) != fin;
}

// The column is not checked here: on an empty pit the board would stay as it is and the turn still
// pass. The turn changes before the judgement, which is about the player now to move.
tsuite trejeu::jouerCoup(uint8_t colonne) {
    jeu_ = jouer(jeu_, joueur_, colonne).jeu;
    joueur_ = adversaire(joueur_);
    historique_.push_back(jeu_.tableau);
    return jugerPosition(historique_, joueur_);
}

namespace {

// False means that the visitor or a refused move stopped the replay, so the lists after it are not
// walked. A move that ends the game does not stop it; suite only reports it.
bool rejouerListe(trejeu& r, torigineCoup origine, const std::vector<uint8_t>& colonnes,
                  const std::function<bool(const tcoupRejoue&)>& visiter) {
    for (std::size_t i = 0; i < colonnes.size(); ++i) {
        // apres starts equal to avant, so a refused move shows an unchanged position.
        tcoupRejoue coup{origine, i, r.joueur(), colonnes[i], r.jeu(), r.jeu()};
        coup.permis = r.permis(coup.colonne);
        if (coup.permis) {
            coup.suite = r.jouerCoup(coup.colonne);
            coup.apres = r.jeu();
        }
        if (!visiter(coup) || !coup.permis)
            return false;
    }
    return true;
}

} // namespace

void rejouerPartie(const tpartieEnregistree& p,
                   const std::function<bool(const tcoupRejoue&)>& visiter) {
    trejeu r;
    if (p.ouverture) {
        r.donnerLaMain(haut);
        if (!rejouerListe(r, torigineCoup::ouverture, {*p.ouverture}, visiter))
            return;
        r.oublierHistorique();
    }
    if (rejouerListe(r, torigineCoup::coups, p.coups, visiter))
        rejouerListe(r, torigineCoup::a_retablir, p.a_retablir, visiter);
}

std::optional<tscores> resultatDe(const tpartieEnregistree& partie) {
    std::optional<tscores> resultat;
    rejouerPartie(partie, [&](const tcoupRejoue& c) {
        // Cleared at each move, so only an ending reached by the last one counts.
        resultat.reset();
        if (c.permis && c.suite != tsuite::continue_partie) {
            // With scores of 20 and 22, no seed left for haut and 6 for bas, the result is 20 and
            // 28.
            resultat = c.apres.score;
            resultat->score_haut += nombreGraines(c.apres.tableau, haut);
            resultat->score_bas += nombreGraines(c.apres.tableau, bas);
        }
        return true;
    });
    return resultat;
}
