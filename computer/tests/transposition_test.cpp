#include "computer/transposition.h"

#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace recherche_rapide;

tcle cleDeJeu(const tjeu& jeu, int joueur = haut) {
    return cleDe(versPlateau(jeu), joueur);
}

// Positions that differ in one pit only, kept in the slot's first word: top column 0 holds i.
tcle cleNumero(int i) {
    return cleDeJeu(position({i, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 1}));
}

TEST(Table, GivesBackWhatWasStored) {
    ttable table(std::size_t(1) << 20);
    const tcle cle = cleDeJeu(position({48, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 48));
    table.ranger(cle, 20, -10000, tborne::superieure, 5);
    tentree e;
    ASSERT_TRUE(table.trouver(cle, e));
    EXPECT_EQ(e.cle, cle);
    EXPECT_EQ(e.valeur, -10000);
    EXPECT_EQ(e.prof, 20);
    EXPECT_EQ(e.borne, tborne::superieure);
    EXPECT_EQ(e.coup, 5);
}

TEST(Table, TellsApartPositionsThatDifferInOneThing) {
    const tjeu jeu = position({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 10, 3);
    const tjeu voisins[] = {position({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 2}, 10, 3),
                            position({2, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 10, 3),
                            position({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 11, 3)};
    ttable table(64); // a single line: every position competes for the same slots
    table.ranger(cleDeJeu(jeu), 6, 7, tborne::exacte, 1);
    tentree e;
    EXPECT_FALSE(table.trouver(cleDeJeu(jeu, bas), e)) << "the other side to move";
    for (const tjeu& voisin : voisins)
        EXPECT_FALSE(table.trouver(cleDeJeu(voisin), e));
    EXPECT_TRUE(table.trouver(cleDeJeu(jeu), e));
}

TEST(Table, ANewPositionTakesTheShallowestSlotAndAPositionKeepsItsOwn) {
    ttable table(64);
    table.ranger(cleNumero(0), 9, 0, tborne::exacte, 0);
    table.ranger(cleNumero(1), 5, 0, tborne::exacte, 0);
    table.ranger(cleNumero(2), 7, 0, tborne::exacte, 0);
    table.ranger(cleNumero(2), 6, 1, tborne::exacte, 0); // its own slot, nothing else goes
    table.ranger(cleNumero(3), 8, 0, tborne::exacte, 0); // takes the depth-5 slot
    tentree e;
    EXPECT_TRUE(table.trouver(cleNumero(0), e));
    EXPECT_FALSE(table.trouver(cleNumero(1), e));
    ASSERT_TRUE(table.trouver(cleNumero(2), e));
    EXPECT_EQ(e.valeur, 1);
    EXPECT_TRUE(table.trouver(cleNumero(3), e));
}

TEST(Table, AnEarlierSearchsSlotGoesBeforeAShallowerOneOfTheCurrentSearch) {
    ttable table(64);
    table.ranger(cleNumero(0), 12, 0, tborne::exacte, 0);
    table.nouvelleRecherche();
    table.ranger(cleNumero(1), 5, 0, tborne::exacte, 0);
    table.ranger(cleNumero(2), 6, 0, tborne::exacte, 0);
    table.ranger(cleNumero(3), 5, 0, tborne::exacte, 0);
    tentree e;
    EXPECT_FALSE(table.trouver(cleNumero(0), e));
    EXPECT_TRUE(table.trouver(cleNumero(1), e));
}

TEST(Table, IsEmptyOnceCleared) {
    ttable table(std::size_t(1) << 16);
    table.ranger(cleNumero(4), 6, 3, tborne::inferieure, 2);
    table.vider();
    tentree e;
    EXPECT_FALSE(table.trouver(cleNumero(4), e));
}

// Two writers keep overwriting the slots of one line with positions that differ only in the
// slot's first word, each with a value of its own; a reader must never see one position's key
// with another's value.
TEST(Table, AReaderNeverSeesHalfOfOneWriteAndHalfOfAnother) {
    ttable table(64);
    for (int i = 0; i < 3; ++i) // something to find even before the writers get the processor
        table.ranger(cleNumero(i), 0, i * 100, tborne::exacte, 0);
    std::atomic<bool> fin{false};
    auto ecrivain = [&](int premier) {
        for (int tour = 0; !fin; ++tour)
            for (int i = premier; i < 12; i += 2)
                table.ranger(cleNumero(i), tour % 20, i * 100, tborne::exacte, 0);
    };
    std::thread a(ecrivain, 0);
    std::thread b(ecrivain, 1);
    int trouves = 0;
    int melanges = 0;
    for (int essai = 0; essai < 200000 || (trouves < 1000 && essai < 20000000); ++essai) {
        const int i = essai % 12;
        tentree e;
        if (table.trouver(cleNumero(i), e)) {
            ++trouves;
            melanges += e.valeur != i * 100;
        }
    }
    fin = true;
    a.join();
    b.join();
    EXPECT_GT(trouves, 0);
    EXPECT_EQ(melanges, 0);
}

} // namespace
