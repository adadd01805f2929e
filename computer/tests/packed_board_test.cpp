#include "computer/packed_board.h"

#include "computer/testing/random_games.h"
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace recherche_rapide;

std::string decrire(const tjeu& jeu, int joueur) {
    return (joueur == haut ? "haut to move on " : "bas to move on ") + decrire(jeu);
}

// Whatever the position, the packed board plays the same moves as the rules, to the same
// positions, and takes the seeds the rules add to the mover's score.
void attendreMemesCoups(const tjeu& jeu, int joueur) {
    const std::string ou = decrire(jeu, joueur);
    const tcoups attendus = coupsPossibles(jeu, joueur);
    tenfants joues;
    coupsJoues(versPlateau(jeu), joueur, joues);
    ASSERT_EQ(joues.nb, attendus.nb_coups) << ou;
    for (int i = 0; i < joues.nb; ++i) {
        const tenfant& e = joues.liste[i];
        ASSERT_EQ(e.colonne, attendus.coups[i]) << ou;
        const tjeu apres = jouer(jeu, joueur, e.colonne).jeu;
        EXPECT_EQ(e.plateau, versPlateau(apres)) << ou << "column " << int(e.colonne);
        const int32_t gain = joueur == haut ? apres.score.score_haut - jeu.score.score_haut
                                            : apres.score.score_bas - jeu.score.score_bas;
        EXPECT_EQ(e.prises, gain) << ou << "column " << int(e.colonne);
        EXPECT_EQ(e.graines, jeu.tableau[rangee(joueur)][e.colonne]) << ou;
    }
}

TEST(PackedBoard, PlaysWhatTheRulesPlayInPositionsOfGames) {
    for (const tposition_tiree& t : positionsAleatoires(7, 3000, 120))
        for (int joueur : {haut, bas})
            attendreMemesCoups(t.jeu, joueur);
}

// Boards no game may reach soon: large pits that lap the board, rows of ones, twos and threes
// that invite long runs of captures, and empty rows.
TEST(PackedBoard, PlaysWhatTheRulesPlayOnAnyBoard) {
    std::mt19937 hasard(11);
    for (int i = 0; i < 20000; ++i) {
        tjeu jeu;
        int reste = nb_graines_total;
        const int maximum = hasard() % 2 ? 4 : 30;
        for (auto& ligne : jeu.tableau)
            for (int32_t& g : ligne) {
                g = std::min<int>(reste, int(hasard() % (maximum + 1)));
                if (hasard() % 4 == 0)
                    g = 0;
                reste -= g;
            }
        jeu.score = {int32_t(hasard() % 20), int32_t(hasard() % 20)};
        for (int joueur : {haut, bas})
            attendreMemesCoups(jeu, joueur);
    }
}

TEST(PackedBoard, KnowsWhichPositionsItCanHold) {
    EXPECT_TRUE(representable(position({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 48, 0)));
    EXPECT_TRUE(representable(position({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 48}, 0, 79)));
    EXPECT_FALSE(representable(position({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 48}, 0, 80)));
    EXPECT_FALSE(representable(position({49, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(representable(position({5, 0, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 0})));
}

} // namespace
