// Taking turns back and playing them again over whole random games, in both modes, the computer
// answering at depth 2 with its real turn: every state comes back exactly, and the computer's
// answers are replayed, never drawn again.
#include "computer/random.h"
#include "computer/search.h"
#include "computer/turn.h"
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/snapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace {

class UndoOverRandomGames : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        reinitialiserEtat();
        installerTirages([this](int32_t n) { return int32_t(hasard_() % uint32_t(n)); });
    }
    void TearDown() override { installerTirages({}); }

    uint8_t coupAuHasard() {
        const tcoups coups = coupsPossibles(positionCourante(), joueur);
        return coups.coups[hasard_() % uint32_t(coups.nb_coups)];
    }

    // The computer's real analysis and choice, played through the game's owner like the
    // board window's answer, but without ending the game.
    tsuite repondre(trecherche& recherche) {
        donnerLaMain(couleur_cpu);
        const std::atomic<bool> jamais{false};
        return jouerCoup(
            choisirCoup(recherche.analyser(positionCourante(), profmax, jamais), difficulte));
    }

    // The person's (or, between two people, the player's) turn, and the computer's answer. A turn
    // that would end the game is taken back at once, and the game stops there: false.
    bool jouerUnTour(trecherche& recherche) {
        if (partieFinie(tableau, uint8_t(joueur)))
            return false;
        tsuite suite = jouerCoup(coupAuHasard());
        if (mode && suite == tsuite::continue_partie)
            suite = repondre(recherche);
        if (suite == tsuite::continue_partie)
            return true;
        annulerTour();
        EXPECT_FALSE(cycleTrouve(coups_)); // a repetition the turn made is gone with it
        return false;
    }

    std::mt19937 hasard_{2024};
};

TEST_P(UndoOverRandomGames, RestoresTheStartAndReplaysToTheEnd) {
    const bool contre_ordinateur = GetParam();
    trecherche recherche(std::size_t(1) << 20, 1);
    int tours_annules = 0;
    for (int partie = 0; partie < 200; ++partie) {
        const bool personne_commence = !contre_ordinateur || partie % 2 == 0;
        if (contre_ordinateur)
            choisirContreOrdinateur(personne_commence, 2);
        else
            choisirDeuxPersonnes(true, 2);
        preparerPartie();
        if (!personne_commence) {
            repondre(recherche);
            oublierOuverture();
        }
        const tinstantane depart = instantane();
        const int voulus = 1 + int(hasard_() % 40);
        std::vector<tinstantane> etats{depart};
        bool arretee = false;
        for (int i = 0; i < voulus && !arretee; ++i) {
            arretee = !jouerUnTour(recherche);
            if (!arretee)
                etats.push_back(instantane());
        }
        const tinstantane fin = instantane();
        const std::size_t tours = etats.size() - 1;
        for (std::size_t i = tours; i > 0; --i) {
            ASSERT_TRUE(peutAnnuler());
            annulerTour();
            ASSERT_EQ(instantane(), etats[i - 1]) << "game " << partie << ", turn " << i;
            EXPECT_EQ(cycleTrouve(coups_), false);
        }
        EXPECT_FALSE(peutAnnuler());
        EXPECT_EQ(instantane(), depart);
        for (std::size_t i = 1; i <= tours; ++i) {
            ASSERT_TRUE(peutRetablir());
            retablirTour();
            ASSERT_EQ(instantane(), etats[i]) << "game " << partie << ", turn " << i;
        }
        EXPECT_EQ(instantane(), fin);
        // Only the turn that would have ended the game is left to play again.
        EXPECT_EQ(peutRetablir(), arretee);
        tours_annules += int(tours);
    }
    EXPECT_GT(tours_annules, 1000);
}

INSTANTIATE_TEST_SUITE_P(Modes, UndoOverRandomGames, testing::Values(false, true),
                         [](const auto& infos) {
                             return std::string(infos.param ? "AgainstTheComputer" : "TwoPeople");
                         });

} // namespace
