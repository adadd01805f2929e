/*
 * Turns a reviewed game into exercises by walking its moves and its stored judgements side by side
 * and keeping bas's costly errors, each with what is needed to set it again later; the key built
 * here lets the notebook find the same position in another game.
 */
#include "windows/progress/choice.h"

#include "windows/library/tables.h"

namespace progres {

QString clePosition(const texercice& e) {
    QString cle;
    // The separators keep neighbouring counts apart: 1 then 12 gives 1,12, while 11 then 2 gives
    // 11,2, so different boards do not share a key.
    for (const auto& rangee : e.coup.avant.tableau)
        for (const int32_t graines : rangee)
            cle += QString::number(graines) + ",";
    return cle + QString("%1-%2/%3@%4")
                     .arg(e.coup.avant.score.score_haut)
                     .arg(e.coup.avant.score.score_bas)
                     .arg(e.coup.qui)
                     .arg(e.profondeur);
}

std::vector<texercice> exercicesDeLaPartie(qint64 id, const tpartieEnregistree& partie,
                                           const std::vector<tjugement>& jugements) {
    std::vector<texercice> choisis;
    if (!partie.contre_ordinateur)
        return choisis;
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    for (std::size_t i = 0; i < coups.size() && i < jugements.size(); ++i) {
        if (coups[i].qui != bas)
            continue;
        tjugement j = jugements[i];
        j.decidee = partieDecidee(coups[i].avant);
        const tmarque m = marqueDe(j);
        if ((m == tmarque::erreur || m == tmarque::gaffe) && j.perte() >= perte_minimale)
            choisis.push_back({id, int32_t(i), partie.profondeur, coups[i], j,
                               bibliotheque::coupDeHautAvant(coups, i),
                               bibliotheque::numeroDuCoup(partie.ouverture.has_value(), i)});
    }
    return choisis;
}

} // namespace progres
