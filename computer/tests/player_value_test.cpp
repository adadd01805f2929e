// The player's value, the valuation of everything a person reads (computer/valuation.h): the fast
// search held to the literal negamax where it differs most from the computer's valuation, near
// a game's end, where either row empties within the horizon and the seeds left on the rows
// count; held to the known answers of an engine written apart at the depths people play, with
// any number of threads; and the computer's own valuation checked apart, so that the one search
// with its two modes never mixes them.
#include "computer/analysis.h"
#include "computer/hint.h"
#include "computer/minimax.h"
#include "computer/search.h"
#include "computer/testing/engine_value.h"
#include "computer/testing/random_games.h"
#include "computer/tests/known_answers.h"
#include "rules/testing/boards.h"
#include "rules/testing/moves.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

namespace {

const std::atomic<bool> jamais{false};

#ifdef GRENALO_SLOW_BUILD
constexpr int32_t prof_max_litterale = 4;
#else
constexpr int32_t prof_max_litterale = 9;
#endif

int32_t surLePlateau(const tjeu& jeu) {
    return nombreGraines(jeu.tableau, haut) + nombreGraines(jeu.tableau, bas);
}

// Random games played on until 3 to 12 seeds are left on the board, either side to move with a
// seed: positions where rows empty within a few plies.
std::vector<tposition_tiree> positionsDeFin(uint32_t graine, int nombre) {
    std::mt19937 hasard(graine);
    std::vector<tposition_tiree> positions;
    while (int(positions.size()) < nombre) {
        const int32_t voulues = 3 + int32_t(hasard() % 10);
        tposition_tiree t{positionDepart(), int(hasard() % 2) ? haut : bas};
        for (int pli = 0; pli < 400 && surLePlateau(t.jeu) > voulues; ++pli) {
            const tcoups coups = coupsPossibles(t.jeu, t.joueur);
            if (coups.nb_coups == 0)
                break;
            t.jeu = jouer(t.jeu, t.joueur, coups.coups[hasard() % uint32_t(coups.nb_coups)]).jeu;
            t.joueur = adversaire(t.joueur);
        }
        if (!partieFinie(t.jeu.tableau, uint8_t(t.joueur)) && surLePlateau(t.jeu) <= voulues)
            positions.push_back(t);
    }
    return positions;
}

int nombreDePositions(int32_t prof) {
    return prof <= 6 ? 120 : 40;
}

// Who is to move where the literal line ends the game, none where it does not.
int sansGraineAuBout(const tjeu& analysee, const tvaleurs_racine& r) {
    tjeu jeu = analysee;
    int joueur = haut;
    for (uint8_t c : r.ligne) {
        jeu = jouer(jeu, joueur, c).jeu;
        joueur = adversaire(joueur);
    }
    return partieFinie(jeu.tableau, uint8_t(joueur)) ? joueur : 0;
}

class PlayerValueNearTheEnd : public testing::TestWithParam<int32_t> {};

// Below the root, for either side to move, where the end test and the bounds on captures live.
TEST_P(PlayerValueNearTheEnd, EngineEqualsTheLiteralNegamaxForEitherSideToMove) {
    const int32_t prof = GetParam();
    for (const tposition_tiree& t : positionsDeFin(100 + uint32_t(prof), nombreDePositions(prof)))
        ASSERT_EQ(valeurDuJoueurDuMoteur(t.jeu, t.joueur, prof),
                  valeurDuJoueurLitterale(t.jeu, t.joueur, prof))
            << decrire(t.jeu) << ", " << (t.joueur == haut ? "haut" : "bas") << " to move, depth "
            << prof;
}

// The root: every move's value, the line, and the game's end it shows, with one thread and two;
// the best and second-best values of the turn. The positions must reach the end of a game
// within the horizon through either row, or the test would prove little.
TEST_P(PlayerValueNearTheEnd, RootValuesLineAndEndEqualTheLiteralOnesWithAnyThreads) {
    const int32_t prof = GetParam();
    trecherche un(std::size_t(1) << 20, 1, tbareme::joueur);
    trecherche deux(std::size_t(1) << 20, 2, tbareme::joueur);
    std::array<int, 3> fins{}; // by who is to move at the line's end: none, haut, bas
    for (const tposition_tiree& t : positionsDeFin(200 + uint32_t(prof), nombreDePositions(prof))) {
        const tjeu analysee = positionAAnalyser(t.jeu, t.joueur);
        const tvaleurs_racine attendue =
            valeursLitterales(analysee, prof, ttete_de_ligne::premier, tbareme::joueur);
        for (trecherche* recherche : {&un, &deux}) {
            const tvaleurs_racine r = recherche->analyserTout(analysee, prof, jamais);
            ASSERT_EQ(r.jouable, attendue.jouable) << decrire(analysee);
            for (int c = 0; c < nb_colonnes; ++c) {
                if (attendue.jouable[c]) {
                    ASSERT_EQ(r.valeurs[c], attendue.valeurs[c])
                        << decrire(analysee) << ", column " << c << ", depth " << prof;
                }
            }
            ASSERT_EQ(r.ligne, attendue.ligne) << decrire(analysee) << ", depth " << prof;
            ASSERT_EQ(r.finDeLigne, attendue.finDeLigne) << decrire(analysee);
            ASSERT_TRUE(r.complete);
        }
        const tanalyse tour = un.analyser(analysee, prof, jamais);
        const tanalyse litterale = analyseLitterale(analysee, prof, tbareme::joueur);
        ASSERT_EQ(tour.max, litterale.max) << decrire(analysee);
        ASSERT_EQ(colonnes(tour.meilleursCoups), colonnes(litterale.meilleursCoups));
        ASSERT_EQ(tour.max2, litterale.max2) << decrire(analysee);
        ASSERT_EQ(colonnes(tour.meilleursCoups2), colonnes(litterale.meilleursCoups2));
        const int qui = sansGraineAuBout(analysee, attendue);
        ++fins[qui];
        if (qui != 0) // the line's end is the game's end, worth the best value
            ASSERT_EQ(attendue.finDeLigne, attendue.analyse.max) << decrire(analysee);
        else
            ASSERT_FALSE(attendue.finDeLigne.has_value());
    }
    if (prof >= 3) {
        EXPECT_GT(fins[haut], 0) << "no line ends on the top row empty at depth " << prof;
        EXPECT_GT(fins[bas], 0) << "no line ends on the bottom row empty at depth " << prof;
    }
}

std::string nomDeProfondeur(const testing::TestParamInfo<int32_t>& infos) {
    return "depth_" + std::to_string(infos.param);
}

INSTANTIATE_TEST_SUITE_P(Depths, PlayerValueNearTheEnd, testing::Range(0, prof_max_litterale + 1),
                         nomDeProfondeur);

// The literal player's value on boards small enough to read by hand.
TEST(PlayerValue, CountsTheRowsWhenTheMoverHasNoSeedAndOnlyTheLeadOtherwise) {
    // haut has no seed: the game is over, bas collects its 5: 10 - (12 + 5).
    const tjeu fini = position({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 4}, 10, 12);
    EXPECT_EQ(valeurDuJoueurLitterale(fini, haut, 0), -7);
    EXPECT_EQ(valeurDuJoueurLitterale(fini, haut, 5), -7);
    // bas to move with seeds: not an end, at depth 0 the lead alone.
    EXPECT_EQ(valeurDuJoueurLitterale(fini, bas, 0), 2);
    // At depth 1 bas must feed haut (column 5 sows into haut's row) rather than keep its seeds:
    // the put-aside rule, not the end, decides; bas 12 + 0 captured, haut 10.
    EXPECT_EQ(valeurDuJoueurLitterale(fini, bas, 1), 2);
    // haut's one seed leaves its row and nothing of bas's reaches it: both of bas's moves are
    // played and leave haut without a seed, which ends the game there, the last ply included:
    // bas collects its two seeds.
    const tjeu vide = position({1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, 20, 20);
    EXPECT_EQ(valeurDuJoueurLitterale(vide, haut, 1), 0);
    EXPECT_EQ(valeurDuJoueurLitterale(vide, haut, 2), -2);
    EXPECT_EQ(valeurDuJoueurDuMoteur(vide, haut, 2), -2);
}

// Values along the line of the best moves never leave the 48 seeds: no ±10000 by this valuation.
TEST(PlayerValue, StaysWithinTheSeedsOfAGame) {
    trecherche recherche(std::size_t(1) << 20, 1, tbareme::joueur);
    for (const tposition_tiree& t : positionsDeFin(7, 60)) {
        const tvaleurs_racine r =
            recherche.analyserTout(positionAAnalyser(t.jeu, t.joueur), 12, jamais);
        for (int c = 0; c < nb_colonnes; ++c) {
            if (r.jouable[c]) {
                ASSERT_LE(std::abs(r.valeurs[c]), nb_graines_total) << decrire(t.jeu);
            }
        }
    }
}

// A search made for one valuation keeps it: the computer's default search still gives the
// computer's values where the two differ, after a search of the player's value of the same
// position, which has a table of its own.
TEST(PlayerValue, IsASearchOfItsOwnBesideTheComputersValuation) {
    // haut's only move empties its row with a lead: 10000 for the computer, the margin for the
    // player.
    const tjeu jeu = position({3, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 1, 0}, 30, 10);
    trecherche joueur(std::size_t(1) << 20, 1, tbareme::joueur);
    trecherche ordinateur(std::size_t(1) << 20, 1);
    EXPECT_EQ(joueur.bareme(), tbareme::joueur);
    EXPECT_EQ(ordinateur.bareme(), tbareme::ordinateur);
    EXPECT_EQ(trecherche().bareme(), tbareme::ordinateur);
    for (int32_t prof : {0, 3, 8}) {
        const tanalyse par_le_joueur = joueur.analyser(jeu, prof, jamais);
        const tanalyse par_l_ordinateur = ordinateur.analyser(jeu, prof, jamais);
        EXPECT_EQ(par_le_joueur.max, analyseLitterale(jeu, prof, tbareme::joueur).max);
        EXPECT_EQ(par_l_ordinateur.max, analyseLitterale(jeu, prof).max);
        EXPECT_EQ(par_l_ordinateur.max, 10000);
        EXPECT_LT(par_le_joueur.max, 48);
    }
}

// "-3 -3 -2 - -3 -1": the six columns' values, pas_de_valeur where a move is not allowed.
std::array<int32_t, nb_colonnes> lireSixValeurs(const std::string& texte) {
    std::istringstream s(texte);
    std::array<int32_t, nb_colonnes> v{};
    for (int c = 0; c < nb_colonnes; ++c) {
        std::string mot;
        s >> mot;
        v[c] = mot == "-" ? pas_de_valeur : std::stoi(mot);
    }
    return v;
}

#ifdef GRENALO_SLOW_BUILD
constexpr int32_t prof_connue_max = 16;
#else
constexpr int32_t prof_connue_max = 20;
#endif

TEST(PlayerKnownAnswers, AreThirtyPositionsAtDepthsTwelveSixteenAndTwenty) {
    std::map<int32_t, int> par_profondeur;
    for (const tconnue& c : connuesDuJoueur())
        ++par_profondeur[c.prof];
    EXPECT_EQ(par_profondeur, (std::map<int32_t, int>{{12, 30}, {16, 30}, {20, 30}}));
}

class PlayerKnownAnswers : public testing::TestWithParam<int> {};

TEST_P(PlayerKnownAnswers, FromAFreshSearchForEachPosition) {
    const int fils = GetParam();
    for (const tconnue& c : connuesDuJoueur()) {
        if (c.prof > prof_connue_max)
            continue;
        trecherche recherche(trecherche::taille_table_par_defaut, fils, tbareme::joueur);
        const tvaleurs_racine r = recherche.analyserTout(c.jeu, c.prof, jamais);
        const std::array<int32_t, nb_colonnes> attendues = lireSixValeurs(c.reponse);
        for (int col = 0; col < nb_colonnes; ++col) {
            ASSERT_EQ(r.jouable[col], attendues[col] != pas_de_valeur) << "line " << c.ligne;
            if (r.jouable[col]) {
                EXPECT_EQ(r.valeurs[col], attendues[col])
                    << "line " << c.ligne << ": " << decrire(c.jeu) << " at depth " << c.prof
                    << ", column " << col << ", " << fils << " thread(s)";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, PlayerKnownAnswers, testing::Values(1, 2, 4),
                         [](const auto& infos) {
                             return std::to_string(infos.param) + "_threads";
                         });

} // namespace
