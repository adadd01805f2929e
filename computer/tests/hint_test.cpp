// The hint reads the board turned half a turn for bas: the turned board must be the same game seen
// from the other side, and the advised pit the lowest of the best moves by the literal player's
// value.
#include "computer/hint.h"

#include "computer/search.h"
#include "computer/testing/random_games.h"
#include "rules/testing/boards.h"
#include "rules/testing/moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace {

std::vector<int> enFace(std::vector<int> colonnes) {
    for (int& c : colonnes)
        c = nb_colonnes - 1 - c;
    std::sort(colonnes.begin(), colonnes.end());
    return colonnes;
}

TEST(HalfTurn, SwapsTheRowsBackwardsAndTheScores) {
    const tjeu jeu = position({1, 2, 3, 4, 5, 6}, {7, 8, 9, 0, 1, 2}, 3, 5);
    EXPECT_EQ(demiTour(jeu), position({2, 1, 0, 9, 8, 7}, {6, 5, 4, 3, 2, 1}, 5, 3));
    EXPECT_EQ(demiTour(demiTour(jeu)), jeu);
}

// Every move of bas is the turned move of haut on the turned board, with the turned outcome.
TEST(HalfTurn, IsTheSameGameSeenFromTheOtherSide) {
    for (const tposition_tiree& t : positionsAleatoires(11, 500, 60)) {
        const tjeu tourne = demiTour(t.jeu);
        ASSERT_EQ(colonnes(coupsPossibles(t.jeu, bas)),
                  enFace(colonnes(coupsPossibles(tourne, haut))));
        for (int c = 0; c < nb_colonnes; ++c) {
            ASSERT_EQ(demiTour(jouer(t.jeu, bas, uint8_t(c)).jeu),
                      jouer(tourne, haut, uint8_t(nb_colonnes - 1 - c)).jeu);
            // A column chosen on the turned board is played on bas's row where it stands for.
            ASSERT_EQ(jouer(t.jeu, bas, uint8_t(colonneDuJoueur(c, bas))).jeu,
                      demiTour(jouer(tourne, haut, uint8_t(c)).jeu));
            ASSERT_EQ(colonneDuJoueur(c, haut), c);
        }
    }
}

TEST(Hint, AdvisesTheCaptureOfThePlayerToMove) {
    // At depth 0 each move is worth its capture: bas's column 5 (1 seed) makes haut's column 5
    // hold 3 and takes it; bas's column 0 lands on bas's own row.
    const tjeu jeu = position({4, 0, 1, 0, 0, 2}, {1, 0, 0, 0, 0, 1});
    const std::atomic<bool> jamais{false};
    trecherche recherche(std::size_t(1) << 20, 1, tbareme::joueur);
    EXPECT_EQ(colonneConseillee(recherche.analyser(positionAAnalyser(jeu, bas), 0, jamais), bas),
              5);
    EXPECT_EQ(colonneConseillee(recherche.analyser(positionAAnalyser(jeu, haut), 0, jamais), haut),
              analyseLitterale(jeu, 0, tbareme::joueur).meilleursCoups.coups[0]);
}

// Late in games the hint follows the game's real outcome, the literal player's value's best moves,
// not the computer's valuation, which counts an emptied row as 10000 and no seed left on the
// board: on these positions the two advise different pits somewhere.
TEST(Hint, AdvisesByTheGamesRealOutcomeNearItsEnd) {
    const std::atomic<bool> jamais{false};
    int differents = 0;
    trecherche joueur(std::size_t(1) << 20, 1, tbareme::joueur);
    trecherche ordinateur(std::size_t(1) << 20, 1);
    for (const tposition_tiree& t : positionsAleatoires(13, 600, 120)) {
        if (partieFinie(t.jeu.tableau, uint8_t(t.joueur)))
            continue;
        const tjeu analysee = positionAAnalyser(t.jeu, t.joueur);
        const tanalyse a = joueur.analyser(analysee, 4, jamais);
        const tanalyse litterale = analyseLitterale(analysee, 4, tbareme::joueur);
        ASSERT_EQ(colonnes(a.meilleursCoups), colonnes(litterale.meilleursCoups));
        const tanalyse o = ordinateur.analyser(analysee, 4, jamais);
        if (colonneConseillee(a, t.joueur) != colonneConseillee(o, t.joueur))
            ++differents;
    }
    // Where rows empty the two valuations advise differently; the hint is the player's.
    EXPECT_GT(differents, 0);
}

// The game's fast search on the analysed board, against the literal one, for either side.
TEST(Hint, IsTheLowestOfTheLiteralBestMovesOfThePlayersRow) {
    const std::atomic<bool> jamais{false};
    trecherche recherche(trecherche::taille_table_par_defaut, 1, tbareme::joueur);
    int examinees = 0;
    for (const tposition_tiree& t : positionsAleatoires(12, 300, 50)) {
        if (partieFinie(t.jeu.tableau, uint8_t(t.joueur)))
            continue;
        const int prof = examinees++ % 5;
        const tjeu analysee = positionAAnalyser(t.jeu, t.joueur);
        const tanalyse rapide = recherche.analyser(analysee, prof, jamais);
        const tanalyse litterale = analyseLitterale(analysee, prof, tbareme::joueur);
        ASSERT_EQ(rapide.max, litterale.max);
        ASSERT_EQ(colonnes(rapide.meilleursCoups), colonnes(litterale.meilleursCoups));
        std::vector<int> meilleurs = colonnes(litterale.meilleursCoups);
        if (t.joueur == bas)
            meilleurs = enFace(meilleurs);
        const int conseil = colonneConseillee(rapide, t.joueur);
        EXPECT_EQ(conseil, meilleurs.front());
        const std::vector<int> legaux = colonnes(coupsPossibles(t.jeu, t.joueur));
        EXPECT_NE(std::ranges::find(legaux, conseil), legaux.end());
    }
    EXPECT_GT(examinees, 200);
}

} // namespace
