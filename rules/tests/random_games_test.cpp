// Many random games from the start: whatever happens, seeds are never created nor destroyed, no
// pit goes negative, and a player with a seed always has a move.
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/perft.h"

#include <gtest/gtest.h>

#include <random>

namespace {

int total(const tjeu& jeu) {
    return nombreGraines(jeu.tableau, haut) + nombreGraines(jeu.tableau, bas) +
           jeu.score.score_haut + jeu.score.score_bas;
}

TEST(RandomGames, KeepFortyEightSeedsAndAlwaysOfferAMove) {
    std::mt19937 hasard(20261215);
    int coups_joues = 0;
    for (int partie = 0; partie < 2000; ++partie) {
        tjeu jeu = positionDepart();
        int joueur = bas;
        for (int pli = 0; pli < 300 && !partieFinie(jeu.tableau, uint8_t(joueur)); ++pli) {
            const tcoups coups = coupsPossibles(jeu, joueur);
            ASSERT_GT(coups.nb_coups, 0);
            const uint8_t coup = coups.coups[hasard() % coups.nb_coups];
            const tresultat r = jouer(jeu, joueur, coup);
            ASSERT_TRUE(r.a_joue);
            jeu = r.jeu;
            for (const auto& ligne : jeu.tableau)
                for (int32_t graines : ligne)
                    ASSERT_GE(graines, 0);
            ASSERT_EQ(total(jeu), 48);
            joueur = adversaire(joueur);
            ++coups_joues;
        }
    }
    EXPECT_GT(coups_joues, 2000 * 20);
}

} // namespace
