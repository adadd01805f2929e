/*
 * Judges a pit from the stored judgement when that holds its value, and otherwise has the review
 * search it. In both cases one tjugement supplies the value and the best moves, so the two can be
 * compared.
 */
#include "windows/progress/verdict.h"

#include "computer/hint.h"
#include "rules/legal_moves.h"

namespace progres {

namespace {

// Only the first nb_coups entries count.
bool contient(const tcoups& coups, uint8_t colonne) {
    for (int i = 0; i < coups.nb_coups; ++i)
        if (coups.coups[std::size_t(i)] == colonne)
            return true;
    return false;
}

tverdict verdictDe(const tjugement& j, uint8_t colonne, int32_t valeur, bool cherche) {
    return {colonne, valeur, j.meilleur, j.meilleurs, cherche};
}

} // namespace

bool coupPermis(const texercice& e, uint8_t colonne) {
    return contient(coupsPossibles(e.coup.avant, bas), colonne);
}

std::optional<tverdict> verdictConnu(const texercice& e, uint8_t colonne) {
    const tjugement& j = e.jugement;
    // Tested first, so a game move that was itself among the best takes the best value.
    if (contient(j.meilleurs, colonne))
        return verdictDe(j, colonne, j.meilleur, false);
    if (colonne == e.coup.colonne)
        return verdictDe(j, colonne, j.joue, false);
    return std::nullopt;
}

std::optional<tverdict> verdict(trevue& revue, const texercice& e, uint8_t colonne,
                                const std::atomic<bool>& arret) {
    if (auto connu = verdictConnu(e, colonne))
        return connu;
    // Copies the game's move and changes only its column, so that the review judges the chosen pit
    // from the same position.
    tcoupAJuger coup = e.coup;
    coup.colonne = colonne;
    const std::vector<tjugement> faits = revue.revoir({coup}, e.profondeur, arret);
    if (faits.empty())
        return std::nullopt;
    // Here joue is the value of the pit just substituted, not of the move played in the game.
    return verdictDe(faits.front(), colonne, faits.front().joue, true);
}

std::vector<tcoup_de_ligne> meilleureSuite(trecherche& recherche, const texercice& e,
                                           const std::atomic<bool>& arret) {
    const tvaleurs_racine r = recherche.analyserTout(positionAAnalyser(e.coup.avant, bas),
                                                     profondeurDeRevue(bas, e.profondeur), arret);
    // An interrupted analysis may hold a partial line, so none is returned.
    if (!r.complete)
        return {};
    return ligneDuJeu(r.ligne, bas);
}

} // namespace progres
