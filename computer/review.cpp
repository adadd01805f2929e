/*
 * Turns search values into judgements of played moves, then into marks and totals. A replayed game
 * gives the list of moves; each one is searched from its player's side, and juger maps the result
 * back to the real board's columns. trevue keeps the moves judged and their judgements in two
 * vectors of equal length, valid for one depth; revoir extends them by searching, connaitre by
 * taking in judgements made earlier. marqueDe and bilan work from finished judgements alone.
 */
#include "computer/review.h"

#include "computer/hint.h"
#include "rules/replay.h"

#include <algorithm>

namespace {

// The judgement of a move from the value of the move played and the best moves of the analysed
// top row.
tjugement juger(const tcoupAJuger& coup, int32_t joue, const tanalyse& analyse) {
    tjugement j;
    j.joue = joue;
    j.decidee = partieDecidee(coup.avant);
    j.meilleur = analyse.max;
    // Passing through flags indexed by real column lists the best moves in increasing order
    // whichever side the board was searched from; tjugement's equality compares the lists in
    // order.
    std::array<bool, nb_colonnes> meilleur{};
    for (int i = 0; i < analyse.meilleursCoups.nb_coups; ++i)
        meilleur[colonneDuJoueur(analyse.meilleursCoups.coups[i], coup.qui)] = true;
    for (int c = 0; c < nb_colonnes; ++c)
        if (meilleur[c])
            ajouterCoup(j.meilleurs, c);
    return j;
}

// Losses of a seed or two are the usual price of a move that looks as good; three or more give
// away a capture; six or more, a game.
constexpr int32_t seuil_erreur = 3;
constexpr int32_t seuil_gaffe = 6;

// Whether the move turned the player's lead into a draw or a deficit, or a draw into a deficit.
constexpr bool changeLIssue(const tjugement& j) {
    // A best value already below zero never qualifies, however large the loss.
    return (j.meilleur > 0 && j.joue <= 0) || (j.meilleur == 0 && j.joue < 0);
}

} // namespace

tjugement jugerCoupLitteral(const tcoupAJuger& coup, int32_t prof) {
    const tvaleurs_racine r = valeursLitterales(positionAAnalyser(coup.avant, coup.qui),
                                                profondeurDeRevue(coup.qui, prof),
                                                ttete_de_ligne::premier, tbareme::joueur);
    // The values are indexed by the searched board's columns, so the column played is converted
    // first.
    return juger(coup, r.valeurs[colonneDuJoueur(coup.colonne, coup.qui)], r.analyse);
}

std::vector<tcoupAJuger> coupsDeLaPartie(const tpartieEnregistree& partie,
                                         std::size_t* premier_a_retablir) {
    std::vector<tcoupAJuger> coups;
    // size_t(-1) cannot be a real index, so it marks "not met yet"; if it is still there after the
    // replay, the index becomes the number of moves.
    if (premier_a_retablir)
        *premier_a_retablir = std::size_t(-1);
    rejouerPartie(partie, [&](const tcoupRejoue& c) {
        if (!c.permis)
            return false;
        if (premier_a_retablir && c.origine == torigineCoup::a_retablir && c.rang == 0)
            *premier_a_retablir = coups.size();
        coups.push_back({c.qui, c.colonne, c.avant});
        return true;
    });
    if (premier_a_retablir && *premier_a_retablir == std::size_t(-1))
        *premier_a_retablir = coups.size();
    return coups;
}

trevue::trevue(std::size_t octets_table, int nb_fils)
    : recherche_(octets_table, nb_fils, tbareme::joueur) {}

std::vector<tjugement> trevue::revoir(const std::vector<tcoupAJuger>& coups, int32_t prof,
                                      const std::atomic<bool>& arret, const tprogres& progres) {
    // The kept judgements belong to a single depth, so another depth discards them all.
    if (prof != prof_) {
        prof_ = prof;
        coups_.clear();
        jugements_.clear();
    }
    std::size_t i = 0;
    for (; i < coups.size(); ++i) {
        if (i < coups_.size() && coups_[i] == coups[i])
            continue;
        // From the first difference on, what was kept belongs to another game. The cut precedes
        // the stop test, so even a stopped call leaves both vectors matching the list's beginning.
        coups_.resize(i);
        jugements_.resize(i);
        if (arret.load())
            break;
        const tcoupAJuger& coup = coups[i];
        const tvaleurs_revue r =
            recherche_.revoirCoup(positionAAnalyser(coup.avant, coup.qui),
                                  uint8_t(colonneDuJoueur(coup.colonne, coup.qui)),
                                  profondeurDeRevue(coup.qui, prof), arret);
        noeuds_ += r.analyse.noeuds;
        // An interrupted search adds its nodes but no judgement, so the move is searched again
        // next time.
        if (!r.complete)
            break;
        ++cherchees_;
        coups_.push_back(coup);
        jugements_.push_back(juger(coup, r.joue, r.analyse));
        if (progres)
            progres(i + 1, coups.size());
    }
    // More may be known than was asked: with 12 moves judged and a list of their first 9, 9
    // judgements are returned and 12 stay.
    const std::size_t faits = std::min(i, coups.size());
    return {jugements_.begin(), jugements_.begin() + std::ptrdiff_t(faits)};
}

void trevue::connaitre(const std::vector<tcoupAJuger>& coups, int32_t prof,
                       const std::vector<tjugement>& jugements) {
    if (prof != prof_) {
        prof_ = prof;
        coups_.clear();
        jugements_.clear();
    }
    const std::size_t n = std::min(coups.size(), jugements.size());
    std::size_t communs = 0;
    while (communs < n && communs < coups_.size() && coups_[communs] == coups[communs])
        ++communs;
    // Nothing new is offered, so judgements kept beyond n survive.
    if (communs == n)
        return;
    coups_.assign(coups.begin(), coups.begin() + std::ptrdiff_t(n));
    // With 5 moves known and 8 given that differ from the fourth on, the first 3 judgements stay
    // and the other 5 come from the caller.
    jugements_.resize(communs);
    jugements_.insert(jugements_.end(), jugements.begin() + std::ptrdiff_t(communs),
                      jugements.begin() + std::ptrdiff_t(n));
}

tmarque marqueDe(const tjugement& j) {
    const int32_t perte = j.perte();
    if (perte <= 0)
        return tmarque::aucune;
    if (j.decidee) // a decided game: its moves change the margin, not the outcome
        return tmarque::imprecision;
    const tmarque par_la_perte = perte >= seuil_gaffe    ? tmarque::gaffe
                                 : perte >= seuil_erreur ? tmarque::erreur
                                                         : tmarque::imprecision;
    // std::max relies on tmarque being declared from mildest to gravest. A best value of 1 played
    // as 0 loses one seed, an imprecision, but is raised to erreur; a loss of 6 remains a gaffe.
    return changeLIssue(j) ? std::max(par_la_perte, tmarque::erreur) : par_la_perte;
}

const char* texteMarque(tmarque m) {
    switch (m) {
    case tmarque::aucune:
        return "";
    case tmarque::imprecision:
        return "?!";
    case tmarque::erreur:
        return "?";
    case tmarque::gaffe:
        return "??";
    }
    return "";
}

tbilan bilan(const std::vector<tcoupAJuger>& coups, const std::vector<tjugement>& jugements,
             int32_t joueur) {
    tbilan b;
    // A review stopped early returns fewer judgements than moves; the moves without one are left
    // out of the totals.
    for (std::size_t i = 0; i < jugements.size() && i < coups.size(); ++i) {
        if (coups[i].qui != joueur)
            continue;
        const tjugement& j = jugements[i];
        ++b.coups;
        if (j.perte() == 0)
            ++b.meilleurs;
        b.perte += j.perte();
    }
    return b;
}
