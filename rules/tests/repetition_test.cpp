/*
 * Checks that a history ending in three identical runs of boards is recognized as a cycle.
 * Histories are written as letters, which historique turns into boards through plateau, so the
 * table can be read at a glance. Most cases pass such a history straight to cycleTrouve; the last
 * test places it in the shared state and calls repetition, which also shows a message.
 */
#include "rules/repetition.h"

#include "rules/state.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "rules/testing/repetition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A distinct board for each letter, so a history reads as a string of letters, oldest first.
ttab plateau(char lettre) {
    ttab t{};
    // 'A' gives 1, so no capital letter produces the empty board.
    t[0][0] = lettre - 'A' + 1;
    return t;
}

std::vector<ttab> historique(const std::string& lettres) {
    std::vector<ttab> h;
    for (char c : lettres)
        h.push_back(plateau(c));
    return h;
}

// Three times the run of the first `longueur` letters of the alphabet.
std::string triple(int longueur, const std::string& avant = "") {
    std::string run;
    for (int i = 0; i < longueur; ++i)
        run += char('A' + i);
    return avant + run + run + run;
}

TEST(Repetition, BoardsAreEqualPitByPit) {
    EXPECT_TRUE(egaliteTableaux(plateau('C'), plateau('C')));
    ttab autre = plateau('C');
    // Changes a pit of the second row, which plateau leaves at zero, so a comparison of the first
    // row alone would fail here.
    autre[1][5] = 1;
    EXPECT_FALSE(egaliteTableaux(plateau('C'), autre));
}

struct tcas {
    const char* nom;
    std::string lettres;
    bool cycle;
};

void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

// In ABCDXBCDABCD the first and last runs of four agree but the middle one starts with X, so
// comparing only the outer runs would wrongly pass. In ABABABC the newest board, C, breaks the
// cycle.
const tcas cas[] = {
    {"empty_history", "", false},
    {"five_boards_are_too_few", "ABABA", false},
    {"ABABAB_is_a_cycle_of_two", "ABABAB", true},
    {"ABABAC_is_not", "ABABAC", false},
    {"ABCABCABC_is_a_cycle_of_three", "ABCABCABC", true},
    {"a_cycle_after_other_boards", "XYZWABABAB", true},
    {"an_older_cycle_does_not_count", "ABABABC", false},
    {"a_differing_middle_run_is_no_cycle", "ABCDXBCDABCD", false},
    {"two_runs_of_two_are_not_three", "CDABAB", false},
    {"two_runs_of_three_are_not_three", "XYZABCABC", false},
    {"cycle_of_eleven_with_33_boards", triple(11), true},
    {"cycle_of_twelve_needs_36_boards", triple(12), true},
    {"35_boards_of_a_cycle_of_twelve_are_not_enough", triple(12).substr(1), false},
    {"thirteen_is_never_tried", triple(13), false},
};

class Cycles : public testing::TestWithParam<tcas> {};

TEST_P(Cycles, AreFoundInTheNewestBoards) {
    EXPECT_EQ(cycleTrouve(historique(GetParam().lettres)), GetParam().cycle);
}

INSTANTIATE_TEST_SUITE_P(Histories, Cycles, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

TEST(Repetition, EveryLengthFromTwoToTwelveIsFoundWithExactlyThreeRuns) {
    for (int i = 2; i <= 12; ++i) {
        EXPECT_TRUE(cycleTrouve(historique(triple(i)))) << i;
        // Without its oldest board the history holds 3 × i - 1 boards, one too few; the letters
        // within a run all differ, so no shorter cycle can match instead.
        EXPECT_FALSE(cycleTrouve(historique(triple(i).substr(1)))) << i;
    }
}

TEST(Repetition, ACycleIsAnnouncedOnceAndChangesNothing) {
    tenregistreur fenetres;
    reinitialiserEtat();
    placerHistorique(historique("ABABAB"));
    EXPECT_TRUE(repetition());
    EXPECT_EQ(
        fenetres.messages,
        std::vector<std::string>{"Le jeu va se terminer car les mêmes coups se reproduisent !"});
    // The six boards are still there: announcing the cycle does not clear the history.
    EXPECT_EQ(coups_.size(), 6u);

    placerHistorique(historique("ABABAC"));
    EXPECT_FALSE(repetition());
    // Still the single message from the first call, so a history without a cycle announces
    // nothing.
    EXPECT_EQ(fenetres.messages.size(), 1u);
}

} // namespace
