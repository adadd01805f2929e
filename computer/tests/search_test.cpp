#include "computer/search.h"

#include "computer/minimax.h"
#include "computer/testing/random_games.h"
#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

std::vector<int> colonnes(const tcoups& c) {
    return std::vector<int>(c.coups.begin(), c.coups.begin() + c.nb_coups);
}

void attendreEgales(const tanalyse& rapide, const tanalyse& litterale, const std::string& ou) {
    EXPECT_TRUE(rapide.utilisable) << ou;
    EXPECT_EQ(rapide.max, litterale.max) << ou;
    EXPECT_EQ(colonnes(rapide.meilleursCoups), colonnes(litterale.meilleursCoups)) << ou;
    EXPECT_EQ(rapide.max2, litterale.max2) << ou;
    EXPECT_EQ(colonnes(rapide.meilleursCoups2), colonnes(litterale.meilleursCoups2)) << ou;
}

std::string decrire(const tjeu& jeu, int prof) {
    std::string s;
    for (const auto& ligne : jeu.tableau)
        for (int32_t g : ligne)
            s += std::to_string(g) + " ";
    return s + std::to_string(jeu.score.score_haut) + " " + std::to_string(jeu.score.score_bas) +
           " at depth " + std::to_string(prof);
}

// Positions of games of every length, from the opening to the last seeds.
const std::vector<tposition_tiree>& positionsDeParties() {
    static const std::vector<tposition_tiree> positions = positionsAleatoires(20261215, 2000, 80);
    return positions;
}

class SameValuesAsTheLiteralSearch : public testing::TestWithParam<int> {};

TEST_P(SameValuesAsTheLiteralSearch, ForTheTurnAndForEitherSideToMove) {
    const int prof = GetParam();
    trecherche recherche(std::size_t(4) << 20);
    const std::atomic<bool> jamais{false};
    for (const tposition_tiree& t : positionsDeParties()) {
        const std::string ou = decrire(t.jeu, prof);
        attendreEgales(recherche.analyser(t.jeu, prof, jamais), analyseLitterale(t.jeu, prof), ou);
        for (bool est_max : {true, false})
            ASSERT_EQ(ValeurMinMax(t.jeu, prof, est_max),
                      ValeurMinMaxLitterale(t.jeu, prof, est_max))
                << ou << (est_max ? ", computer to move" : ", person to move");
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SameValuesAsTheLiteralSearch, testing::Range(0, 8),
                         [](const auto& info) { return "depth_" + std::to_string(info.param); });

} // namespace
