// A library for the progress and exercise tests, written through the library's own API in a
// folder of the test's own: finished games, the judgements of their moves and their review's
// summaries, as the background review leaves them.
#pragma once

#include "computer/review.h"
#include "rules/replay.h"
#include "rules/testing/saved_games.h"
#include "windows/library/database.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <map>
#include <random>
#include <vector>

namespace essai_progres {

inline QString cheminBase(const QTemporaryDir& d) {
    return d.filePath("bibliotheque.sqlite");
}

// A random finished game from a seed.
inline tpartieEnregistree partie(uint32_t graine, bool contre_ordinateur, int32_t profondeur,
                                 bool ouverture = false) {
    std::mt19937 hasard(graine);
    return partieTermineeAuHasard(hasard, contre_ordinateur, ouverture, profondeur);
}

// Judgements of every move of the game, each best but the moves given a loss: the best value 10
// (a lead kept, so that only the loss sets the mark), the move played 10 - loss, and for a move
// that lost, the best move another legal column.
inline std::vector<tjugement> jugementsAvecPertes(const tpartieEnregistree& p,
                                                  const std::map<std::size_t, int32_t>& pertes) {
    std::vector<tjugement> j;
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(p);
    for (std::size_t i = 0; i < coups.size(); ++i) {
        tjugement un;
        un.meilleur = 10;
        const auto perte = pertes.find(i);
        un.joue = 10 - (perte == pertes.end() ? 0 : perte->second);
        const tcoups possibles = coupsPossibles(coups[i].avant, coups[i].qui);
        uint8_t meilleur = coups[i].colonne;
        if (un.joue != un.meilleur)
            for (int k = 0; k < possibles.nb_coups; ++k)
                if (possibles.coups[std::size_t(k)] != coups[i].colonne)
                    meilleur = possibles.coups[std::size_t(k)];
        ajouterCoup(un.meilleurs, meilleur);
        j.push_back(un);
    }
    return j;
}

// The game kept, and, with judgements, reviewed: its id.
inline qint64 ajouter(bibliotheque::tbase& base, const tpartieEnregistree& p,
                      const QDateTime& terminee, const std::vector<tjugement>* jugements) {
    const auto ajout = base.ajouter(p, terminee);
    const qint64 id = std::get<qint64>(ajout);
    if (jugements) {
        const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
        const std::vector<tcoupAJuger> coups = coupsDeLaPartie(p);
        base.ajouterJugements(id, m, 0, *jugements);
        base.finirRevue(id, m, bilan(coups, *jugements, bas), bilan(coups, *jugements, haut));
    }
    return id;
}

// A reviewed game against the computer whose review summary for bas is given outright.
inline qint64 ajouterAvecBilan(bibliotheque::tbase& base, const tpartieEnregistree& p,
                               const QDateTime& terminee, const tbilan& bas_) {
    const qint64 id = std::get<qint64>(base.ajouter(p, terminee));
    base.finirRevue(id, bibliotheque::methodeActuelle(), bas_, tbilan{});
    return id;
}

// The first moves of bas in the game, by their place in it.
inline std::vector<std::size_t> rangsDe(const tpartieEnregistree& p, int32_t qui, std::size_t n) {
    std::vector<std::size_t> rangs;
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(p);
    for (std::size_t i = 0; i < coups.size() && rangs.size() < n; ++i)
        if (coups[i].qui == qui)
            rangs.push_back(i);
    return rangs;
}

} // namespace essai_progres
