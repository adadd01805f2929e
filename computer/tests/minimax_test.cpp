#include "computer/minimax.h"

#include "rules/testing/boards.h"

#include <gtest/gtest.h>

namespace {

struct tcas {
    const char* nom;
    tjeu jeu;
    int32_t prof;
    bool est_max;
    int32_t valeur;
};

void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

const tcas cas[] = {
    {"depth_0_is_the_score_difference", position({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 7, 3), 0,
     true, 4},
    {"empty_computer_row_with_a_lead", position({0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, 25, 19), 0,
     false, 10000},
    {"empty_computer_row_behind", position({0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, 19, 25), 5, true,
     -10000},
    {"empty_computer_row_level_has_no_move",
     position({0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, 20, 20), 3, true, 0},
    // Column 0 takes 3 from bas's column 0; the other moves take nothing.
    {"depth_1_computer_takes_the_capture", position({1, 0, 0, 0, 0, 1}, {2, 4, 4, 4, 4, 4}, 5, 3),
     1, true, 5},
    // Bas has no seed and so no move: the evaluation stands, whatever the depth.
    {"empty_person_row_has_no_move", position({1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, 10, 14), 4,
     false, -4},
    // Bas's column 5 (1 seed) makes haut's column 5 hold 2 and takes it; column 4 takes nothing.
    {"depth_1_person_takes_the_smallest", position({3, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 1}, 0, 0), 1,
     false, -2},
};

class LiteralMinimax : public testing::TestWithParam<tcas> {};

TEST_P(LiteralMinimax, ValuesThePositionForTheComputer) {
    const tcas& c = GetParam();
    EXPECT_EQ(ValeurMinMaxLitterale(c.jeu, c.prof, c.est_max), c.valeur);
}

INSTANTIATE_TEST_SUITE_P(Positions, LiteralMinimax, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

} // namespace
