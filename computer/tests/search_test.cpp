// The fast search must give exactly the literal minimax's values: on thousands of positions of
// random games at every small depth, on the benchmark's positions, and after a stopped search.
#include "computer/search.h"

#include "computer/minimax.h"
#include "computer/testing/engine_value.h"
#include "computer/testing/random_games.h"
#include "rules/testing/boards.h"
#include "rules/testing/moves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

std::string decrire(const tjeu& jeu, int prof) {
    return decrire(jeu) + " at depth " + std::to_string(prof);
}

void attendreLitterale(trecherche& recherche, const tjeu& jeu, int prof) {
    const std::atomic<bool> jamais{false};
    const tanalyse rapide = recherche.analyser(jeu, prof, jamais);
    const tanalyse litterale = analyseLitterale(jeu, prof);
    const std::string ou = decrire(jeu, prof);
    EXPECT_TRUE(rapide.utilisable) << ou;
    EXPECT_EQ(rapide.max, litterale.max) << ou;
    EXPECT_EQ(colonnes(rapide.meilleursCoups), colonnes(litterale.meilleursCoups)) << ou;
    EXPECT_EQ(rapide.max2, litterale.max2) << ou;
    EXPECT_EQ(colonnes(rapide.meilleursCoups2), colonnes(litterale.meilleursCoups2)) << ou;
}

// Positions of games of every length, from the opening to the last seeds, either side to move.
const std::vector<tposition_tiree>& positionsDeParties() {
    static const std::vector<tposition_tiree> positions = positionsAleatoires(20261215, 2000, 80);
    return positions;
}

// The literal minimax grows six times slower a ply; the deepest depths are split in parts that
// run side by side. Debug and sanitizer builds run it many times slower still, and there the
// deepest depths see only the first positions.
struct tpart {
    int prof;
    std::size_t debut;
    std::size_t fin;
};

void PrintTo(const tpart& p, std::ostream* os) {
    *os << "depth " << p.prof;
}

std::vector<tpart> parts() {
#ifdef GRENALO_SLOW_BUILD
    const std::size_t jusqua[8] = {2000, 2000, 2000, 2000, 2000, 2000, 400, 100};
#else
    const std::size_t jusqua[8] = {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
#endif
    const std::size_t nb_parts[8] = {1, 1, 1, 1, 1, 2, 2, 8};
    std::vector<tpart> p;
    for (int prof = 0; prof < 8; ++prof)
        for (std::size_t i = 0; i < nb_parts[prof]; ++i)
            p.push_back(
                {prof, jusqua[prof] * i / nb_parts[prof], jusqua[prof] * (i + 1) / nb_parts[prof]});
    return p;
}

class SameValuesAsTheLiteralSearch : public testing::TestWithParam<tpart> {};

TEST_P(SameValuesAsTheLiteralSearch, ForTheTurnAndForEitherSideToMove) {
    const tpart& part = GetParam();
    trecherche recherche(std::size_t(4) << 20);
    for (std::size_t i = part.debut; i < part.fin; ++i) {
        const tjeu& jeu = positionsDeParties()[i].jeu;
        attendreLitterale(recherche, jeu, part.prof);
        for (bool est_max : {true, false})
            ASSERT_EQ(ValeurMinMax(jeu, part.prof, est_max),
                      ValeurMinMaxLitterale(jeu, part.prof, est_max))
                << decrire(jeu, part.prof) << (est_max ? ", computer to move" : ", person to move");
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SameValuesAsTheLiteralSearch, testing::ValuesIn(parts()),
                         [](const auto& infos) {
                             return "depth_" + std::to_string(infos.param.prof) + "_from_" +
                                    std::to_string(infos.param.debut);
                         });

TEST(Search, GivesTheBenchmarksValues) {
#ifdef GRENALO_SLOW_BUILD
    const int prof = 5;
#else
    const int prof = 8;
#endif
    trecherche recherche;
    for (const tjeu& jeu : positionsDuBanc())
        attendreLitterale(recherche, jeu, prof);
}

// From depth 10 the threads share the root moves and spread below them; whichever finishes first,
// the values are the same. Endgames are small enough for the literal minimax to check them at that
// depth.
TEST(Search, TwoThreadsGiveTheLiteralValuesOfEndgames) {
    trecherche recherche(std::size_t(4) << 20, 2);
    std::mt19937 hasard(3);
    int comparees = 0;
    while (comparees < 20) {
        const tposition_tiree t = partieAleatoire(hasard, 40 + int(hasard() % 40));
        const int sur_plateau =
            nombreGraines(t.jeu.tableau, haut) + nombreGraines(t.jeu.tableau, bas);
        if (sur_plateau > 16 || partieFinie(t.jeu.tableau, haut))
            continue;
        attendreLitterale(recherche, t.jeu, 10);
        ++comparees;
    }
}

TEST(Search, TwoThreadsGiveWhatOneGives) {
    const std::atomic<bool> jamais{false};
    trecherche deux(std::size_t(4) << 20, 2);
    trecherche un(std::size_t(4) << 20, 1);
#ifdef GRENALO_SLOW_BUILD
    const int prof = 10;
#else
    const int prof = 14;
#endif
    for (const tjeu& jeu : positionsDuBanc()) {
        const tanalyse a = deux.analyser(jeu, prof, jamais);
        const tanalyse b = un.analyser(jeu, prof, jamais);
        const std::string ou = decrire(jeu, prof);
        EXPECT_EQ(a.max, b.max) << ou;
        EXPECT_EQ(colonnes(a.meilleursCoups), colonnes(b.meilleursCoups)) << ou;
        EXPECT_EQ(a.max2, b.max2) << ou;
        EXPECT_EQ(colonnes(a.meilleursCoups2), colonnes(b.meilleursCoups2)) << ou;
    }
}

TEST(Search, WithoutAMoveForTheComputerThereIsNothingToChoose) {
    trecherche recherche;
    const std::atomic<bool> jamais{false};
    const tanalyse a =
        recherche.analyser(position({0, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4}, 10, 14), 6, jamais);
    EXPECT_TRUE(a.utilisable);
    EXPECT_EQ(a.meilleursCoups.nb_coups, 0);
    EXPECT_EQ(a.max, pas_de_valeur);
}

// No game reaches such boards; the packed board cannot hold them, and the literal minimax values
// them instead.
TEST(Search, ValuesBoardsBeyondTheGamesSeedsLikeTheLiteralSearch) {
    const tjeu jeu = position({9, 9, 9, 9, 9, 9}, {4, 4, 4, 4, 4, 4}, 0, 3);
    trecherche recherche;
    attendreLitterale(recherche, jeu, 3);
    EXPECT_EQ(ValeurMinMax(jeu, 3, false), ValeurMinMaxLitterale(jeu, 3, false));
}

// No game reaches the opening board with a lead, but the packed board takes any lead up to 79.
TEST(Search, ValuesTheOpeningBoardUnderALargeLead) {
    trecherche recherche;
    tjeu jeu = positionDepart();
    jeu.score = {40, 8};
    attendreLitterale(recherche, jeu, 6);
}

TEST(Search, ForgetsNothingItShouldKnowAfterANewGame) {
    trecherche recherche(std::size_t(1) << 20);
    attendreLitterale(recherche, positionDepart(), 7);
    recherche.nouvellePartie();
    attendreLitterale(recherche, positionDepart(), 7);
}

TEST(Search, AStopRequestedBeforehandGivesNothingUsable) {
    trecherche recherche;
    const std::atomic<bool> arret{true};
    EXPECT_FALSE(recherche.analyser(positionDepart(), 20, arret).utilisable);
}

// A depth-20 search from the start takes far longer than the pause before the stop.
TEST(Search, StopsWhenAskedAndStaysExactAfterwards) {
    trecherche recherche;
    std::atomic<bool> arret{false};
    std::future<tanalyse> resultat = std::async(
        std::launch::async, [&] { return recherche.analyser(positionDepart(), 20, arret); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    arret = true;
    ASSERT_EQ(resultat.wait_for(std::chrono::minutes(1)), std::future_status::ready);
    EXPECT_FALSE(resultat.get().utilisable);

    // Nothing half-searched was left in the table.
    for (const tjeu& jeu : positionsDuBanc())
        attendreLitterale(recherche, jeu, 6);
}

} // namespace
