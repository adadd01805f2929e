// The game's owner: a move is played, recorded, judged, and can be taken back and played again
// exactly.
#include "rules/current_game.h"
#include "rules/testing/saved_games.h"

#include "rules/game.h"
#include "rules/testing/boards.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "rules/testing/snapshot.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Bas's only seed goes from column 4 to column 5 and back: the history already shows five boards
// of the cycle, and bas's column 4 makes the sixth.
void placerCycleAUnCoupPres() {
    const ttab avant = position({0, 0, 0, 9, 0, 0}, {0, 0, 0, 0, 1, 0}).tableau;
    const ttab apres = position({0, 0, 0, 9, 0, 0}, {0, 0, 0, 0, 0, 1}).tableau;
    placerTableau(avant);
    placerHistorique({avant, apres, avant, apres, avant});
}

class CurrentGame : public testing::Test {
  protected:
    void SetUp() override {
        reinitialiserEtat();
        choisirDeuxPersonnes(true, 0);
        preparerPartie();
    }
    tenregistreur fenetres;
};

TEST_F(CurrentGame, AMovePlaysRecordsMarksAndTurns) {
    EXPECT_EQ(jouerCoup(3), tsuite::continue_partie);
    EXPECT_EQ(tableau, jouer(positionDepart(), bas, 3).jeu.tableau);
    EXPECT_EQ(joueur, haut);
    EXPECT_EQ(dernier_joueur, bas);
    EXPECT_EQ(derniere_case, 3);
    EXPECT_EQ(coups_, std::vector<ttab>{tableau});
    EXPECT_TRUE(peutAnnuler());
    EXPECT_FALSE(peutRetablir());
    EXPECT_TRUE(fenetres.evenements.empty()); // the caller shows the move
}

TEST_F(CurrentGame, SaysWhenTheBoardsRepeat) {
    placerCycleAUnCoupPres();
    EXPECT_EQ(jouerCoup(4), tsuite::coups_repetes);
    EXPECT_TRUE(fenetres.messages.empty());
}

TEST_F(CurrentGame, SaysWhenThePlayerToMoveHasNoSeed) {
    // Haut's row is empty and bas's only move cannot feed it.
    placerTableau(position({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}).tableau);
    EXPECT_EQ(jouerCoup(0), tsuite::sans_graine);
    EXPECT_EQ(joueur, haut);
    EXPECT_EQ(tableau, position({0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}).tableau);
}

TEST_F(CurrentGame, OnlyTheLegalMovesOfThePlayerToMoveArePermitted) {
    placerTableau(position({4, 4, 4, 4, 4, 4}, {0, 3, 0, 1, 0, 0}).tableau);
    for (int colonne = 0; colonne < nb_colonnes; ++colonne)
        EXPECT_EQ(coupPermis(colonne), colonne == 1 || colonne == 3) << colonne;
}

TEST_F(CurrentGame, TheComputersOpeningIsNeitherMarkedKeptNorTakenBack) {
    choisirContreOrdinateur(false, 2);
    preparerPartie();
    jouerCoup(2);
    oublierOuverture();
    EXPECT_EQ(derniere_case, -1);
    EXPECT_EQ(dernier_joueur, haut);
    EXPECT_EQ(joueur, bas);
    EXPECT_TRUE(coups_.empty());
    EXPECT_FALSE(peutAnnuler());
}

// A finished game set up from its record, to be reviewed, goes back and forth like any other; once
// its result is announced on the board, nothing of it is left to take back.
TEST_F(CurrentGame, AnEndedGameIsTakenBackOnlyWhenSetUpToBeReviewed) {
    std::mt19937 hasard(2);
    const tpartieEnregistree finie = partieTermineeAuHasard(hasard, false, false, 0);
    chargerPartie(finie);
    EXPECT_EQ(partieJouee(), finie);
    EXPECT_FALSE(partieEnCours());
    ASSERT_TRUE(peutAnnuler());
    annulerCoup();
    EXPECT_TRUE(partieEnCours().has_value());
    ASSERT_TRUE(peutRetablir());
    EXPECT_NE(retablirCoup(), tsuite::continue_partie);
    EXPECT_EQ(partieJouee(), finie);
    terminerPartie();
    EXPECT_FALSE(peutAnnuler());
    EXPECT_FALSE(peutRetablir());
}

// Random games, each move taken back one by one to the start and played again to the end.
TEST_F(CurrentGame, TakingBackAndPlayingAgainRestoresEveryStateExactly) {
    std::mt19937 hasard(7);
    for (int partie = 0; partie < 200; ++partie) {
        preparerPartie();
        std::vector<tinstantane> etats{instantane()};
        const int longueur = std::uniform_int_distribution(1, 80)(hasard);
        for (int i = 0; i < longueur; ++i) {
            const tcoups coups = coupsPossibles(positionCourante(), joueur);
            if (coups.nb_coups == 0)
                break;
            const int k = std::uniform_int_distribution(0, coups.nb_coups - 1)(hasard);
            const tsuite suite = jouerCoup(coups.coups[k]);
            etats.push_back(instantane());
            if (suite != tsuite::continue_partie)
                break;
        }
        for (std::size_t i = etats.size() - 1; i > 0; --i) {
            ASSERT_TRUE(peutAnnuler());
            annulerCoup();
            ASSERT_EQ(instantane(), etats[i - 1]) << "game " << partie << ", move " << i;
        }
        EXPECT_FALSE(peutAnnuler());
        for (std::size_t i = 1; i < etats.size(); ++i) {
            ASSERT_TRUE(peutRetablir());
            retablirCoup();
            ASSERT_EQ(instantane(), etats[i]) << "game " << partie << ", move " << i;
        }
        EXPECT_FALSE(peutRetablir());
    }
}

TEST_F(CurrentGame, ANewMoveAfterTakingBackForgetsWhatCouldBePlayedAgain) {
    jouerCoup(0);
    jouerCoup(0);
    annulerCoup();
    ASSERT_TRUE(peutRetablir());
    jouerCoup(1);
    EXPECT_FALSE(peutRetablir());
    EXPECT_EQ(coups_.size(), 2u);
}

TEST_F(CurrentGame, ARepetitionIsNoLongerFoundOnceItsMoveIsTakenBack) {
    placerCycleAUnCoupPres();
    ASSERT_EQ(jouerCoup(4), tsuite::coups_repetes);
    annulerCoup();
    EXPECT_EQ(coups_.size(), 5u);
    EXPECT_FALSE(cycleTrouve(coups_));
    EXPECT_EQ(retablirCoup(), tsuite::coups_repetes);
}

} // namespace
