/*
 * Checks the board's basic rules on local boards, without the game's owner or its shared state:
 * filling, counting the seeds of a row, the empty-row test, and the step from one pit to the next.
 */
#include "rules/board.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

TEST(Board, FilledBoardGivesEachPlayerTwentyFourSeeds) {
    ttab tableau{};
    videTableau(tableau);
    for (int joueur : {haut, bas}) {
        EXPECT_EQ(nombreGraines(tableau, uint8_t(joueur)), 24);
        EXPECT_FALSE(partieFinie(tableau, uint8_t(joueur)));
    }
}

TEST(Board, EmptyTopRowEndsOnlyTheTopPlayer) {
    ttab tableau{};
    // Row 1 is bas's. Its single seed keeps bas in the game while row 0, haut's, is empty.
    tableau[1] = {0, 0, 0, 0, 0, 1};
    EXPECT_TRUE(partieFinie(tableau, haut));
    EXPECT_FALSE(partieFinie(tableau, bas));
    EXPECT_EQ(nombreGraines(tableau, bas), 1);
}

TEST(Board, SowingOrderIsCounterClockwiseAsDrawn) {
    // From haut's column 3: haut 2, 1, 0, bas 0..5, haut 5, 4, 3.
    const std::pair<int, int> attendu[] = {{2, haut}, {1, haut}, {0, haut}, {0, bas},
                                           {1, bas},  {2, bas},  {3, bas},  {4, bas},
                                           {5, bas},  {5, haut}, {4, haut}, {3, haut}};
    int colonne = 3, joueur = haut;
    for (const auto& [c, j] : attendu) {
        // The same variables are both start and result, so the step must also work in place.
        caseSuivante(colonne, joueur, colonne, joueur);
        EXPECT_EQ(colonne, c);
        EXPECT_EQ(joueur, j);
    }
}

TEST(Board, TwelveStepsVisitEveryPitOnceFromAnyPit) {
    for (int depart_joueur : {haut, bas})
        for (int depart = 0; depart < 6; ++depart) {
            std::set<std::pair<int, int>> vues;
            int colonne = depart, joueur = depart_joueur;
            for (int k = 0; k < 12; ++k) {
                caseSuivante(colonne, joueur, colonne, joueur);
                vues.insert({colonne, joueur});
            }
            // Twelve distinct pits in twelve steps, ending at the start, make one closed cycle.
            EXPECT_EQ(vues.size(), 12u);
            EXPECT_EQ(colonne, depart);
            EXPECT_EQ(joueur, depart_joueur);
        }
}

TEST(Board, UnknownPlayerLeavesThePitWhereItWas) {
    // -7 is neither column nor player, so the checks fail if either result is left unwritten.
    int colonne = -7, joueur = -7;
    caseSuivante(3, 0, colonne, joueur);
    EXPECT_EQ(colonne, 3);
    EXPECT_EQ(joueur, 0);
}
