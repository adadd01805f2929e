/*
 * Plays single moves with jouer and checks the resulting board, scores and flags. A table of
 * before and after positions drives the parameterized test, covering sowing, laps, captures and
 * feeding. Two separate tests then cover the refusal of an empty pit and the adding of captures to
 * a score that is already under way.
 */
#include "rules/move.h"
#include "rules/perft.h"

#include "rules/testing/boards.h"

#include <gtest/gtest.h>

namespace {

struct tcas {
    const char* nom;
    tjeu avant;
    int joueur;
    int colonne;
    tjeu apres;
    bool prend_tout;
    // In this table it is true exactly when the opponent's row ends with more seeds than it had
    // before the move.
    bool donne;
};

void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

// Must stay above cas, whose first rows copy it: globals of one file are initialized in the order
// they are defined.
const tjeu depart = positionDepart();

// In look_back_stops_at_first_other_count, haut's three seeds turn bas's 5, 1, 1 into 6, 2, 2; the
// last two pits are taken for 4 points and the 6 ends the look back. In the twelve-seed row for
// haut, eleven seeds fill the other pits and the twelfth passes over column 0 to land in bas's
// column 0, making 2, which is taken.
const tcas cas[] = {
    {"haut_sows_left_then_into_bas_row", depart, haut, 2,
     position({5, 5, 0, 4, 4, 4}, {5, 5, 4, 4, 4, 4}), false, true},
    {"bas_sows_right_then_into_haut_row", depart, bas, 3,
     position({4, 4, 4, 4, 5, 5}, {4, 4, 4, 0, 5, 5}), false, true},
    {"eleven_seeds_fill_every_other_pit", position({11, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}), haut,
     0, position({0, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 2}), false, true},
    {"twelve_seeds_skip_the_emptied_pit_and_take_the_lap_end",
     position({12, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1}), haut, 0,
     position({0, 1, 1, 1, 1, 1}, {0, 2, 2, 2, 2, 2}, 2), false, true},
    {"bas_twelve_seeds_from_column_5", position({1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 12}), bas, 5,
     position({2, 2, 2, 2, 2, 0}, {1, 1, 1, 1, 1, 0}, 0, 2), false, true},
    {"last_pit_and_look_back_taken", position({2, 4, 4, 4, 4, 4}, {1, 2, 4, 4, 4, 4}), haut, 0,
     position({0, 4, 4, 4, 4, 4}, {0, 0, 4, 4, 4, 4}, 5), false, false},
    {"look_back_runs_when_last_pit_stays", position({2, 4, 4, 4, 4, 4}, {1, 5, 4, 4, 4, 4}), haut,
     0, position({0, 4, 4, 4, 4, 4}, {0, 6, 4, 4, 4, 4}, 2), false, false},
    {"no_look_back_from_column_5_for_haut", position({6, 4, 4, 4, 4, 4}, {0, 0, 0, 0, 1, 1}), haut,
     0, position({0, 4, 4, 4, 4, 4}, {1, 1, 1, 1, 2, 0}, 2), false, true},
    {"bas_look_back_runs_rightwards", position({4, 1, 2, 4, 4, 4}, {4, 4, 4, 4, 4, 5}), bas, 5,
     position({4, 0, 0, 5, 5, 5}, {4, 4, 4, 4, 4, 0}, 0, 5), false, false},
    {"no_look_back_from_column_0_for_bas", position({1, 1, 4, 4, 4, 4}, {0, 0, 0, 0, 0, 6}), bas, 5,
     position({0, 2, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, 0, 2), false, true},
    {"look_back_stops_at_first_other_count", position({3, 4, 4, 4, 4, 4}, {5, 1, 1, 9, 9, 9}), haut,
     0, position({0, 4, 4, 4, 4, 4}, {6, 0, 0, 9, 9, 9}, 4), false, false},
    {"taking_every_seed_gives_the_row_back", position({2, 4, 4, 4, 4, 4}, {1, 1, 0, 0, 0, 0}), haut,
     0, position({0, 4, 4, 4, 4, 4}, {1, 1, 0, 0, 0, 0}, 2), true, false},
    {"feeding_an_empty_row", position({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}), bas, 5,
     position({0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}), false, true},
};

class Sowing : public testing::TestWithParam<tcas> {};

TEST_P(Sowing, GivesTheExpectedPositionAndFlags) {
    const tcas& c = GetParam();
    const tresultat r = jouer(c.avant, c.joueur, uint8_t(c.colonne));
    // Stops the case here when the move was refused, since the comparisons below only make sense
    // for a played move.
    ASSERT_TRUE(r.a_joue);
    EXPECT_EQ(r.jeu.tableau, c.apres.tableau);
    EXPECT_EQ(r.jeu.score, c.apres.score);
    EXPECT_EQ(r.prend_toutes_graines_adversaire, c.prend_tout);
    EXPECT_EQ(r.donne_graine_adversaire, c.donne);
}

INSTANTIATE_TEST_SUITE_P(Moves, Sowing, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

TEST(Move, EmptyPitIsNotPlayedAndChangesNothing) {
    // The scores are not zero, so a refusal that reset them would show.
    const tjeu avant = position({0, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 3, 5);
    const tresultat r = jouer(avant, haut, 0);
    EXPECT_FALSE(r.a_joue);
    EXPECT_EQ(r.jeu, avant);
}

TEST(Move, ScoresAddToTheMoverOnly) {
    // Bas's pits become 2 and 3, both taken: 10 + 5 = 15, while bas keeps 7.
    const tjeu avant = position({2, 4, 4, 4, 4, 4}, {1, 2, 4, 4, 4, 4}, 10, 7);
    const tresultat r = jouer(avant, haut, 0);
    EXPECT_EQ(r.jeu.score.score_haut, 15);
    EXPECT_EQ(r.jeu.score.score_bas, 7);
}

} // namespace
