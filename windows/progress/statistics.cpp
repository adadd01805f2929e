/*
 * Turns library rows into counts by depth and into a loss curve. The counts take in every game
 * against the computer, reviewed or not, while the curve and the list of depths both filter
 * through perteParCoup, so a listed depth has at least one point.
 */
#include "windows/progress/statistics.h"

#include <algorithm>
#include <set>

namespace progres {

namespace {

// The person's loss per move, when the review judged a move of theirs in seeds.
std::optional<double> perteParCoup(const bibliotheque::tligne& l) {
    if (!l.contre_ordinateur || !l.bilan_bas)
        return std::nullopt;
    // A review with no judged move has no mean, and dividing by its count would be meaningless.
    if (l.bilan_bas->coups <= 0)
        return std::nullopt;
    return double(l.bilan_bas->perte) / l.bilan_bas->coups;
}

} // namespace

std::map<int32_t, tcomptes> comptesParProfondeur(const std::vector<bibliotheque::tligne>& lignes) {
    std::map<int32_t, tcomptes> comptes;
    for (const bibliotheque::tligne& l : lignes) {
        if (!l.contre_ordinateur)
            continue;
        tcomptes& c = comptes[l.profondeur];
        ++c.jouees;
        if (l.score.score_bas > l.score.score_haut)
            ++c.gagnees;
        else if (l.score.score_bas < l.score.score_haut)
            ++c.perdues;
        else
            ++c.nulles;
    }
    return comptes;
}

std::vector<tpoint> courbeDesPertes(const std::vector<bibliotheque::tligne>& lignes,
                                    int32_t profondeur, int fenetre) {
    // With a window of 0, the subtraction below would read points[i] before it is added.
    fenetre = std::max(fenetre, 1);
    // These pointers refer to the caller's rows and serve only during the call.
    std::vector<const bibliotheque::tligne*> revues;
    for (const bibliotheque::tligne& l : lignes)
        if (l.profondeur == profondeur && perteParCoup(l))
            revues.push_back(&l);
    // The library lists the newest first; a tie in time keeps the order the games were added.
    std::stable_sort(revues.begin(), revues.end(), [](const auto* a, const auto* b) {
        return a->terminee != b->terminee ? a->terminee < b->terminee : a->id < b->id;
    });
    std::vector<tpoint> points;
    double somme = 0;
    for (std::size_t i = 0; i < revues.size(); ++i) {
        const double perte = *perteParCoup(*revues[i]);
        somme += perte;
        // The sum drops the loss that leaves the window: with a window of 5, the sixth game (i =
        // 5) removes points[0] and divides by 5, while the third divides by 3.
        if (i >= std::size_t(fenetre))
            somme -= points[i - std::size_t(fenetre)].perte;
        const std::size_t n = std::min(i + 1, std::size_t(fenetre));
        points.push_back({int(i) + 1, perte, somme / double(n), revues[i]->id,
                          revues[i]->difficulte, revues[i]->terminee});
    }
    return points;
}

std::vector<int32_t> profondeursRevues(const std::vector<bibliotheque::tligne>& lignes) {
    // The set removes repeated depths and sorts them.
    std::set<int32_t> p;
    for (const bibliotheque::tligne& l : lignes)
        if (perteParCoup(l))
            p.insert(l.profondeur);
    return {p.begin(), p.end()};
}

} // namespace progres
