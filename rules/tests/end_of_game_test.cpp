/*
 * Checks the closing of a game: a score and a board are placed in the shared state, the end is
 * announced, and the recorder tells which window events followed and in which order. One table
 * drives the collecting of the seeds left; a separate test covers the return to the start window.
 */
#include "rules/end_of_game.h"

#include "rules/state.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"

#include <gtest/gtest.h>

namespace {

struct tcas {
    const char* nom;
    tscores avant;
    ttab tableau;
    tscores apres;
    const char* message;
};

// GoogleTest finds this by its argument's type and prints the case's name in a failure.
void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

// Scores and seeds add up to 48 before and after: for bas_wins, 10 + 2 = 12 and 20 + 16 = 36.
const tcas cas[] = {
    {"seeds_left_go_to_their_row_owner",
     {20, 22},
     {{{6, 0, 0, 0, 0, 0}, {}}},
     {26, 22},
     "Haut a gagné !"},
    {"bas_wins", {10, 20}, {{{1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 16}}}, {12, 36}, "Bas a gagné !"},
    {"draw_on_an_empty_board", {24, 24}, {}, {24, 24}, "Egalité !"},
    {"draw_after_collecting", {20, 24}, {{{4, 0, 0, 0, 0, 0}, {}}}, {24, 24}, "Egalité !"},
};

class EndOfGame : public testing::TestWithParam<tcas> {};

TEST_P(EndOfGame, CollectsEmptiesRepaintsThenAnnouncesOnce) {
    tenregistreur fenetres;
    reinitialiserEtat();
    placerScore(GetParam().avant);
    placerTableau(GetParam().tableau);
    messageFin();
    EXPECT_EQ(score, GetParam().apres);
    EXPECT_EQ(tableau, ttab{});
    const std::vector<std::string> attendu = {"repeindre",
                                              std::string("message: ") + GetParam().message};
    EXPECT_EQ(fenetres.evenements, attendu);
}

INSTANTIATE_TEST_SUITE_P(Results, EndOfGame, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

TEST(EndOfGame, EndingTheGameReturnsToTheStartWindowAfterTheMessage) {
    tenregistreur fenetres;
    reinitialiserEtat();
    placerScore({30, 18});
    terminerPartie();
    const std::vector<std::string> attendu = {"repeindre", "message: Haut a gagné !", "retour"};
    EXPECT_EQ(fenetres.evenements, attendu);
}

} // namespace
