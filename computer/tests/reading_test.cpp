/*
 * Feeds text to the two parsers of the analysis tool and checks the values they return. One turns
 * an input line into a position, nothing or an error; the other turns arguments into options. Both
 * report bad input as text in their result, so a test looks at the kind or the error before it
 * relies on the rest. The cases share no state and can run in any order.
 */
#include "computer/tools/reading.h"

#include <gtest/gtest.h>

namespace {

// Tabs and runs of spaces separate numbers alike, and spaces at either end count for nothing.
TEST(Reading, APositionIsTwelvePitsThenTheTwoScores) {
    const tligne l = lireLigne(" 1 2 3 4 5 6\t0 0 0 0 0 1   7 8 ");
    ASSERT_EQ(l.genre, tligne::position) << l.message;
    EXPECT_EQ(l.jeu.tableau[0], (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(l.jeu.tableau[1], (std::array<int32_t, 6>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(l.jeu.score, (tscores{7, 8}));
}

TEST(Reading, BlankLinesAndCommentsAreSkipped) {
    for (const char* ligne : {"", "   \t", "# the start", "#4 4 4"})
        EXPECT_EQ(lireLigne(ligne).genre, tligne::rien) << ligne;
}

struct tmauvaise {
    const char* nom;
    const char* ligne;
    const char* message; // a part of the error message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the raw bytes of the struct.
void PrintTo(const tmauvaise& c, std::ostream* os) {
    *os << c.nom;
}

// Numbers run through haut's columns 0 to 5, bas's 0 to 5, then the scores: the ninth, index 8, is
// bas's column 8 - 6 = 2. Several rows pass the narrower checks to reach a wider one: ten pits of
// 5 make 50, though none exceeds 48. 4294967296 is 2^32, which cut to 32 bits would pass as a
// score of 0.
const tmauvaise mauvaises[] = {
    {"too_few_numbers", "4 4 4 4 4 4 4 4 4 4 4 4 0", "14 entiers attendus"},
    {"too_many_numbers", "4 4 4 4 4 4 4 4 4 4 4 4 0 0 0", "14 entiers attendus"},
    {"letters", "4 4 4 4 4 4 4 4 4 4 4 4 a 0", "pas un entier\u00a0: «\u00a0a\u00a0»"},
    {"garbage_after_a_number", "4 4 4 4 4x 4 4 4 4 4 4 4 0 0",
     "pas un entier\u00a0: «\u00a04x\u00a0»"},
    {"decimal", "4 4 4 4 4 4 4 4 4 4 4 4 0.5 0", "pas un entier\u00a0: «\u00a00.5\u00a0»"},
    {"huge_number", "4 4 4 4 4 4 4 4 4 4 4 4 0 99999999999999999999999", "hors limites"},
    {"beyond_32_bits", "4 4 4 4 4 4 4 4 4 4 4 4 0 4294967296", "hors limites"},
    {"negative_pit", "4 4 4 4 4 4 4 4 -1 4 4 4 0 0", "la colonne 2 du bas a un nombre négatif"},
    {"pit_beyond_48", "49 0 0 0 0 0 0 0 0 0 0 0 0 0", "la colonne 0 du haut a 49 graines"},
    {"board_beyond_48", "5 5 5 5 5 5 5 5 5 5 0 0 0 0", "le plateau a 50 graines"},
    {"negative_score", "4 4 4 4 4 4 4 4 4 4 4 0 -1 0",
     "le score du haut, \u22121, n'est pas entre 0 et 48"},
    {"score_beyond_48", "0 0 0 0 0 0 0 0 0 0 0 0 0 49",
     "le score du bas, 49, n'est pas entre 0 et 48"},
    {"board_and_scores_beyond_48", "4 4 4 4 4 4 4 4 4 4 4 4 1 0",
     "le plateau et les scores ont 49"},
};

class BadLine : public testing::TestWithParam<tmauvaise> {};

TEST_P(BadLine, IsRefusedWithItsReason) {
    const tligne l = lireLigne(GetParam().ligne);
    ASSERT_EQ(l.genre, tligne::erreur);
    // The search compares bytes, so the no-break spaces and the minus sign U+2212 must match
    // exactly.
    EXPECT_NE(l.message.find(GetParam().message), std::string::npos) << l.message;
}

INSTANTIATE_TEST_SUITE_P(Reading, BadLine, testing::ValuesIn(mauvaises),
                         [](const auto& infos) { return std::string(infos.param.nom); });

TEST(Options, DefaultToTheFastSearchAtDepthEight) {
    const tlecture_options o = lireOptions({});
    EXPECT_TRUE(o.erreur.empty());
    EXPECT_EQ(o.options.profondeur, 8);
    EXPECT_FALSE(o.options.litterale);
    EXPECT_FALSE(o.options.perft);
}

TEST(Options, ReadDepthPlainAllThreadsAndPerft) {
    EXPECT_EQ(lireOptions({"--depth", "20"}).options.profondeur, 20);
    EXPECT_EQ(lireOptions({"--depth=0"}).options.profondeur, 0);
    EXPECT_TRUE(lireOptions({"--plain", "--depth", "3"}).options.litterale);
    EXPECT_TRUE(lireOptions({"--all"}).options.toutes);
    EXPECT_EQ(lireOptions({"--perft", "5"}).options.perft, 5);
    EXPECT_EQ(lireOptions({"--threads", "1"}).options.fils, 1);
    EXPECT_EQ(lireOptions({"--threads", "4"}).options.fils, 4);
    EXPECT_EQ(lireOptions({"--partie", "a.grenalo"}).options.partie, "a.grenalo");
    // A game is reviewed at its own depth unless one is asked for.
    EXPECT_FALSE(lireOptions({"--partie=a.grenalo"}).options.profondeur_choisie);
    // Depth 8 is also the default, so only the flag can tell that it was asked for.
    EXPECT_TRUE(lireOptions({"--partie=a.grenalo", "--depth", "8"}).options.profondeur_choisie);
}

// Depths 21 and -1 lie just outside the accepted 0 to 20. The last entry joins two options that
// are each accepted alone.
TEST(Options, RefuseWhatTheyCannotUse) {
    const std::vector<std::vector<std::string_view>> refusees = {
        {"--depth", "21"},  {"--depth", "-1"},
        {"--depth", "8x"},  {"--depth"},
        {"--depth=abc"},    {"--perft", "-2"},
        {"--threads", "0"}, {"--threads", "65"},
        {"--fast"},         {"8"},
        {"--partie"},       {"--partie", "a.grenalo", "--all"}};
    for (const auto& arguments : refusees)
        EXPECT_FALSE(lireOptions(arguments).erreur.empty()) << arguments.front();
}

} // namespace
