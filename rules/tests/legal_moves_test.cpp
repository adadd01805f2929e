/*
 * Runs coupsPossibles over a table of positions and compares the playable columns with an expected
 * list. Each row gives a name, a board, the player to move and the columns expected; the name also
 * labels the generated test. The lists are compared as vectors, so order counts as well as
 * content.
 */
#include "rules/legal_moves.h"

#include "rules/testing/boards.h"
#include "rules/testing/moves.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct tcas {
    const char* nom;
    tjeu jeu;
    int joueur;
    std::vector<int> attendu;
};

void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

// In must_feed_a_starving_opponent, bas's seed in column 0 would stop in bas's own column 1, while
// the one in column 5 crosses into haut's empty row, so only 5 is expected.
const tcas cas[] = {
    {"start_haut", position({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}), haut, {0, 1, 2, 3, 4, 5}},
    {"start_bas", position({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}), bas, {0, 1, 2, 3, 4, 5}},
    {"empty_row_has_no_move", position({0, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4}), haut, {}},
    {"empty_pits_are_skipped", position({0, 3, 0, 1, 0, 0}, {4, 4, 4, 4, 4, 4}), haut, {1, 3}},
    {"must_feed_a_starving_opponent", position({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1}), bas, {5}},
    {"any_pit_when_none_can_feed", position({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}), bas, {0}},
    {"all_pits_when_none_can_feed", position({0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}), bas, {0, 1}},
    // Column 0 would take both of bas's pits; column 3 is a quiet move.
    {"taking_everything_is_avoided", position({2, 0, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 0}), haut, {3}},
    {"taking_everything_when_alone", position({2, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}), haut, {0}},
};

class LegalMoves : public testing::TestWithParam<tcas> {};

TEST_P(LegalMoves, ListsThePlayablePitsInOrder) {
    EXPECT_EQ(colonnes(coupsPossibles(GetParam().jeu, GetParam().joueur)), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Positions, LegalMoves, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

} // namespace
