// The steps a window shows of a move, held to jouer: on hand-picked moves whose steps a person can
// list, and on every pit of every position of many random games, where replaying the steps must
// give jouer's position exactly and each step must be the one the rules say comes next.
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/perft.h"
#include "rules/sowing_steps.h"

#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using G = tgenre_etape;

} // namespace

// Read in a failure as a person lists the steps.
void PrintTo(const tetape& e, std::ostream* os) {
    const char* noms[] = {"leve", "seme", "prise", "rendu", "marque"};
    *os << noms[int(e.genre)] << "(" << e.trou.colonne << ", " << e.trou.rangee << ", " << e.graines
        << ")";
}

namespace {

tetape pas(G genre, int colonne, int ligne, int32_t graines) {
    return {genre, {colonne, ligne}, graines, {}};
}
tetape seme(int colonne, int ligne) {
    return pas(G::seme, colonne, ligne, 1);
}

tjeu rejouer(tjeu jeu, int joueur, const std::vector<tetape>& etapes) {
    for (const tetape& e : etapes)
        appliquerEtape(jeu, joueur, e);
    return jeu;
}

struct tcas {
    const char* nom;
    tjeu avant;
    int joueur;
    int colonne;
    std::vector<tetape> etapes;
};

void PrintTo(const tcas& c, std::ostream* os) {
    *os << c.nom;
}

tetape rendu(int ligne, int32_t graines, std::array<int32_t, 6> rangee) {
    return {G::rendu, {0, ligne}, graines, rangee};
}

const tcas cas[] = {
    {"haut_from_the_start_sows_four_pits_and_takes_nothing",
     positionDepart(),
     haut,
     2,
     {pas(G::leve, 2, 0, 4), seme(1, 0), seme(0, 0), seme(0, 1), seme(1, 1)}},
    {"twelve_seeds_pass_over_the_emptied_pit_then_take_the_lap_end",
     position({12, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1}),
     haut,
     0,
     {pas(G::leve, 0, 0, 12), seme(0, 1), seme(1, 1), seme(2, 1), seme(3, 1), seme(4, 1),
      seme(5, 1), seme(5, 0), seme(4, 0), seme(3, 0), seme(2, 0), seme(1, 0), seme(0, 1),
      pas(G::prise, 0, 1, 2), pas(G::marque, 0, 0, 2)}},
    {"the_last_pit_then_the_look_back_nearest_first",
     position({4, 1, 2, 4, 4, 4}, {4, 4, 4, 4, 4, 5}),
     bas,
     5,
     {pas(G::leve, 5, 1, 5), seme(5, 0), seme(4, 0), seme(3, 0), seme(2, 0), seme(1, 0),
      pas(G::prise, 1, 0, 2), pas(G::prise, 2, 0, 3), pas(G::marque, 0, 1, 5)}},
    {"the_look_back_runs_when_the_last_pit_stays",
     position({2, 4, 4, 4, 4, 4}, {1, 5, 4, 4, 4, 4}),
     haut,
     0,
     {pas(G::leve, 0, 0, 2), seme(0, 1), seme(1, 1), pas(G::prise, 0, 1, 2),
      pas(G::marque, 0, 0, 2)}},
    {"taking_every_seed_gives_the_row_back_and_scores_what_was_sown",
     position({2, 4, 4, 4, 4, 4}, {1, 1, 0, 0, 0, 0}),
     haut,
     0,
     {pas(G::leve, 0, 0, 2), seme(0, 1), seme(1, 1), pas(G::prise, 1, 1, 2), pas(G::prise, 0, 1, 2),
      rendu(1, 2, {1, 1, 0, 0, 0, 0}), pas(G::marque, 0, 0, 2)}},
    {"an_empty_pit_has_no_step", position({4, 4, 4, 4, 4, 4}, {0, 4, 4, 4, 4, 4}), bas, 0, {}},
};

class Steps : public testing::TestWithParam<tcas> {};

TEST_P(Steps, AreTheMoveAsAPersonSeesIt) {
    const tcas& c = GetParam();
    const tjeu& avant = c.avant;
    const std::vector<tetape> etapes = etapesCoup(avant, c.joueur, uint8_t(c.colonne));
    EXPECT_EQ(etapes, c.etapes);
    EXPECT_EQ(rejouer(avant, c.joueur, etapes), jouer(avant, c.joueur, uint8_t(c.colonne)).jeu);
}

INSTANTIATE_TEST_SUITE_P(Moves, Steps, testing::ValuesIn(cas),
                         [](const auto& infos) { return std::string(infos.param.nom); });

// What the random games met, so that the test fails if they stop reaching the hard cases.
struct tvus {
    int tours = 0;   // sowings of 12 seeds or more
    int regards = 0; // captures of a pit other than the last one
    int rendus = 0;  // rows given back
    int coups = 0;
};

// Each step is the one the rules give next; the test's own walk of the pits, not the function's.
void verifierOrdre(const tjeu& avant, int joueur, int colonne, const std::vector<tetape>& etapes,
                   const tresultat& r, tvus& vus) {
    const int autre = adversaire(joueur);
    const int32_t graines = avant.tableau[rangee(joueur)][colonne];
    ASSERT_GE(etapes.size(), size_t(1 + graines));
    ASSERT_EQ(etapes[0], pas(G::leve, colonne, rangee(joueur), graines));
    int c = colonne;
    int qui = joueur;
    for (int k = 1; k <= graines; ++k) {
        caseSuivante(c, qui, c, qui);
        if (c == colonne && qui == joueur)
            caseSuivante(c, qui, c, qui);
        ASSERT_EQ(etapes[k], seme(c, rangee(qui))) << "seed " << k;
    }
    if (graines >= 12)
        ++vus.tours;

    size_t i = size_t(1 + graines);
    tjeu jeu = rejouer(avant, joueur, {etapes.begin(), etapes.begin() + long(i)});
    int attendue = c; // the next pit a capture may take, walking back along the sowing
    const int recul = joueur == haut ? -1 : 1;
    for (; i < etapes.size() && etapes[i].genre == G::prise; ++i) {
        ASSERT_EQ(qui, autre) << "a capture after a sowing that ended on the mover's row";
        ASSERT_EQ(etapes[i].trou.rangee, rangee(autre));
        if (etapes[i].trou.colonne != attendue) {
            // The last pit may stay while the look-back goes on from the pit before it.
            ASSERT_EQ(attendue, c);
            ASSERT_EQ(etapes[i].trou.colonne, c + recul);
            ASSERT_NE(c, joueur == haut ? 5 : 0) << "a look-back from the row's far edge";
        }
        const int32_t la = jeu.tableau[rangee(autre)][etapes[i].trou.colonne];
        ASSERT_TRUE(la == 2 || la == 3);
        ASSERT_EQ(etapes[i].graines, la);
        if (etapes[i].trou.colonne != c)
            ++vus.regards;
        attendue = etapes[i].trou.colonne + recul;
        appliquerEtape(jeu, joueur, etapes[i]);
    }
    const bool rend = i < etapes.size() && etapes[i].genre == G::rendu;
    ASSERT_EQ(rend, r.prend_toutes_graines_adversaire);
    if (rend) {
        ASSERT_EQ(etapes[i].rangee_rendue, avant.tableau[rangee(autre)]);
        ++vus.rendus;
        ++i;
    }
    const int32_t gain = joueur == haut ? r.jeu.score.score_haut - avant.score.score_haut
                                        : r.jeu.score.score_bas - avant.score.score_bas;
    if (gain != 0) {
        ASSERT_LT(i, etapes.size());
        ASSERT_EQ(etapes[i], pas(G::marque, 0, rangee(joueur), gain));
        ++i;
    }
    ASSERT_EQ(i, etapes.size()) << "steps after the score";
}

// Every pit of the mover (not only the legal ones: the window shows whatever jouer is given),
// in every position of the games, then one legal move at random.
TEST(StepsInRandomGames, ReplayToJouerExactlyAndFollowTheRulesOrder) {
    std::mt19937 hasard(20270104);
    tvus vus;
    for (int partie = 0; partie < 3000; ++partie) {
        tjeu jeu = positionDepart();
        int joueur = partie % 2 ? haut : bas;
        for (int pli = 0; pli < 300 && !partieFinie(jeu.tableau, uint8_t(joueur)); ++pli) {
            for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
                const tresultat r = jouer(jeu, joueur, uint8_t(colonne));
                const std::vector<tetape> etapes = etapesCoup(jeu, joueur, uint8_t(colonne));
                ASSERT_EQ(etapes.empty(), !r.a_joue);
                if (!r.a_joue)
                    continue;
                ASSERT_EQ(rejouer(jeu, joueur, etapes), r.jeu) << decrire(jeu) << " " << colonne;
                verifierOrdre(jeu, joueur, colonne, etapes, r, vus);
                if (testing::Test::HasFatalFailure())
                    FAIL() << decrire(jeu) << " joueur " << joueur << " colonne " << colonne;
                ++vus.coups;
            }
            const tcoups coups = coupsPossibles(jeu, joueur);
            ASSERT_GT(coups.nb_coups, 0);
            jeu = jouer(jeu, joueur, coups.coups[hasard() % coups.nb_coups]).jeu;
            joueur = adversaire(joueur);
        }
    }
    EXPECT_GT(vus.coups, 100000);
    EXPECT_GT(vus.tours, 100);
    EXPECT_GT(vus.regards, 1000);
    EXPECT_GT(vus.rendus, 100);
}

} // namespace
