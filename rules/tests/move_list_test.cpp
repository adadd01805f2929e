// The moves read back: what each took and the scores after it, the moves taken back included.
#include "rules/move_list.h"

#include "rules/game.h"
#include "rules/testing/boards.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveList, ListsThePlayedMovesThenThoseToPlayAgain) {
    reinitialiserEtat();
    tenregistreur fenetres;
    choisirDeuxPersonnes(true, 0);
    preparerPartie();
    // Haut's two seeds of column 0 make bas's columns 0 and 1 hold 2 and 3: both are taken.
    placerPosition(position({2, 0, 0, 0, 0, 4}, {1, 2, 4, 4, 4, 4}, 10, 12));
    donnerLaMain(haut);
    jouerCoup(0);
    jouerCoup(5);
    jouerCoup(5);
    const tligneCoup prise{haut, 0, 5, {15, 12}, false};
    const tligneCoup reponse{bas, 5, 0, {15, 12}, false};
    const tligneCoup troisieme{haut, 5, 0, {15, 12}, false};
    EXPECT_EQ(listeDesCoups(), (std::vector<tligneCoup>{prise, reponse, troisieme}));

    annulerCoup();
    annulerCoup();
    annulerCoup();
    auto a_retablir = [](tligneCoup l) {
        l.a_retablir = true;
        return l;
    };
    EXPECT_EQ(listeDesCoups(), (std::vector<tligneCoup>{a_retablir(prise), a_retablir(reponse),
                                                        a_retablir(troisieme)}));
    retablirCoup();
    EXPECT_EQ(listeDesCoups(),
              (std::vector<tligneCoup>{prise, a_retablir(reponse), a_retablir(troisieme)}));
}

} // namespace
