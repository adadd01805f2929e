#include "computer/turn.h"

#include "computer/difficulty.h"
#include "computer/random.h"
#include "computer/search.h"
#include "rules/game.h"
#include "rules/testing/boards.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/moves.h"
#include "rules/testing/recorder.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>

namespace {

// Hands out the given draws in order and remembers the bounds they were asked for.
class ttirages {
  public:
    explicit ttirages(std::deque<int32_t> valeurs) : valeurs_(std::move(valeurs)) {
        installerTirages([this](int32_t n) {
            bornes.push_back(n);
            const int32_t v = valeurs_.front();
            valeurs_.pop_front();
            return v;
        });
    }
    ~ttirages() { installerTirages({}); }
    std::vector<int32_t> bornes;

  private:
    std::deque<int32_t> valeurs_;
};

tanalyse analyse(std::initializer_list<int> meilleurs, std::initializer_list<int> seconds) {
    tanalyse a;
    a.max = 5;
    a.meilleursCoups = liste(meilleurs);
    a.max2 = seconds.size() > 0 ? 3 : pas_de_valeur;
    a.meilleursCoups2 = liste(seconds);
    a.utilisable = true;
    return a;
}

// The count of draws 0..99 that pick a best move is the count of r with r * r < 100 * d, but for
// 9 and 36, whose extended-precision threshold lies just above 30 and 60. This holds whatever the
// compiler's long double, since the game reads the table.
TEST(Choice, ShareOfBestMovesFollowsTheSquareRootOfTheDifficulty) {
    for (int32_t d = 0; d <= 100; ++d) {
        int meilleurs = 0;
        for (int32_t r = 0; r < 100; ++r) {
            ttirages t({r, 0});
            meilleurs += choisirCoup(analyse({4}, {1}), d) == 4;
        }
        int attendu = 0;
        while (attendu < 100 && attendu * attendu < 100 * d)
            ++attendu;
        if (d == 9 || d == 36)
            ++attendu;
        EXPECT_EQ(meilleurs, attendu) << "difficulty " << d;
    }
}

// The table the game reads is the extended-precision rule's outcome, where long double has the
// 64-bit mantissa that rule is written for.
TEST(Choice, TheTableHoldsWhatTheExtendedPrecisionThresholdGives) {
    if (std::numeric_limits<long double>::digits != 64)
        GTEST_SKIP() << "long double has no 64-bit mantissa here";
    for (int32_t d = 0; d <= 100; ++d) {
        int sous_le_seuil = 0;
        for (int32_t r = 0; r < 100; ++r)
            sous_le_seuil += static_cast<long double>(r) < seuilDifficulte(d);
        EXPECT_EQ(tirages_meilleurs[d], sous_le_seuil) << "difficulty " << d;
    }
}

struct tcas {
    const char* nom;
    int32_t difficulte;
    std::deque<int32_t> tirages;
    std::vector<int32_t> bornes;
    int coup;
};

void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

const tcas cas[] = {
    {"difficulty_100_always_best", 100, {99, 1}, {100, 2}, 2},
    {"difficulty_0_always_second", 0, {0, 1}, {100, 2}, 3},
    {"difficulty_9_draw_30_is_best", 9, {30, 0}, {100, 2}, 0},
    {"difficulty_9_draw_31_is_second", 9, {31, 0}, {100, 2}, 1},
    {"difficulty_36_draw_60_is_best", 36, {60, 1}, {100, 2}, 2},
    {"difficulty_36_draw_61_is_second", 36, {61, 1}, {100, 2}, 3},
};

class FixedDraws : public testing::TestWithParam<tcas> {};

// Values 5, 3, 5, 3 for columns 0..3: best 0 and 2, second-best 1 and 3.
TEST_P(FixedDraws, PickTheMoveTheDrawsName) {
    ttirages t(GetParam().tirages);
    EXPECT_EQ(choisirCoup(analyse({0, 2}, {1, 3}), GetParam().difficulte), GetParam().coup);
    EXPECT_EQ(t.bornes, GetParam().bornes);
}

INSTANTIATE_TEST_SUITE_P(Choice, FixedDraws, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

TEST(Choice, WhenAllMovesTieABestMoveIsTakenWhateverTheDifficulty) {
    ttirages t({99, 2});
    EXPECT_EQ(choisirCoup(analyse({1, 3, 5}, {}), 0), 5);
    EXPECT_EQ(t.bornes, (std::vector<int32_t>{100, 3}));
}

TEST(Analysis, SplitsBestFromSecondBestMoves) {
    // At depth 0 each move is worth its capture: haut's column 0 (1 seed) makes bas's column 0
    // hold 3 and takes it; columns 2 and 5 land on haut's own row and take nothing.
    const tanalyse a = analyseLitterale(position({1, 0, 1, 0, 0, 3}, {2, 0, 1, 0, 0, 4}), 0);
    EXPECT_EQ(a.max, 3);
    EXPECT_EQ(colonnes(a.meilleursCoups), std::vector<int>{0});
    EXPECT_EQ(a.max2, 0);
    EXPECT_EQ(colonnes(a.meilleursCoups2), (std::vector<int>{2, 5}));
}

TEST(Analysis, AnEmptyingCaptureAtDepthZeroIsWorthTenThousand) {
    const tanalyse a =
        analyseLitterale(position({2, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 25, 15), 0);
    EXPECT_EQ(a.max, 10000);
    EXPECT_EQ(colonnes(a.meilleursCoups), std::vector<int>{0});
}

class ComputerTurn : public testing::Test {
  protected:
    void SetUp() override {
        reinitialiserEtat();
        choisirContreOrdinateur(true, 0);
    }
    tenregistreur fenetres;
    trecherche recherche;
};

TEST_F(ComputerTurn, WithoutSeedsEndsTheGameOnceAndRecordsNothing) {
    placerPosition(position({0, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4}, 10, 14));
    joueCPU(recherche);
    EXPECT_EQ(fenetres.messages, std::vector<std::string>{"Bas a gagné !"});
    EXPECT_EQ(fenetres.retours, 1);
    EXPECT_TRUE(coups_.empty());
    EXPECT_EQ(score, (tscores{10, 38}));
}

TEST_F(ComputerTurn, PlaysRecordsAndHandsTheTurnBack) {
    choisirContreOrdinateur(true, 2);
    placerPosition(positionDepart());
    ttirages t({0, 0, 0});
    joueCPU(recherche);
    EXPECT_EQ(joueur, bas);
    EXPECT_EQ(dernier_joueur, haut);
    ASSERT_GE(derniere_case, 0);
    EXPECT_EQ(tableau[0][derniere_case], 0);
    ASSERT_EQ(coups_.size(), 1u);
    EXPECT_EQ(coups_.back(), tableau);
    EXPECT_EQ(fenetres.evenements, std::vector<std::string>{"repeindre"});
}

TEST_F(ComputerTurn, ARepetitionAfterItsMoveEndsTheGame) {
    // Haut's only seed goes from column 1 to column 0; the history already shows the cycle.
    const ttab avant = position({0, 1, 0, 0, 0, 0}, {0, 0, 0, 9, 0, 0}).tableau;
    const ttab apres = position({1, 0, 0, 0, 0, 0}, {0, 0, 0, 9, 0, 0}).tableau;
    placerTableau(avant);
    placerHistorique({avant, apres, avant, apres, avant});
    ttirages t({0, 0, 0});
    joueCPU(recherche);
    EXPECT_EQ(coups_.size(), 6u);
    ASSERT_EQ(fenetres.messages.size(), 2u);
    EXPECT_EQ(fenetres.messages.front(),
              "Le jeu va se terminer car les mêmes coups se reproduisent !");
    EXPECT_EQ(fenetres.retours, 1);
}

} // namespace
