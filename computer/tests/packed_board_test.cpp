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

// Boards no game may reach soon: large pits that lap the board, or do so after one more seed, rows
// of ones, twos and threes that invite long runs of captures, and empty rows.
tjeu plateauQuelconque(std::mt19937& hasard) {
    tjeu jeu;
    int reste = nb_graines_total;
    constexpr int maximums[] = {4, 13, 30}; // pits that lap the board when sown twice, once
    const int maximum = maximums[hasard() % 3];
    for (auto& ligne : jeu.tableau)
        for (int32_t& g : ligne) {
            g = std::min<int>(reste, int(hasard() % (maximum + 1)));
            if (hasard() % 4 == 0)
                g = 0;
            reste -= g;
        }
    jeu.score = {int32_t(hasard() % 20), int32_t(hasard() % 20)};
    return jeu;
}

TEST(PackedBoard, PlaysWhatTheRulesPlayOnAnyBoard) {
    std::mt19937 hasard(11);
    for (int i = 0; i < 20000; ++i) {
        const tjeu jeu = plateauQuelconque(hasard);
        for (int joueur : {haut, bas})
            attendreMemesCoups(jeu, joueur);
    }
}

int32_t scoreDe(const tjeu& jeu, int joueur) {
    return joueur == haut ? jeu.score.score_haut : jeu.score.score_bas;
}

// What each move of `joueur` from any pit takes, put-aside moves included.
std::vector<int32_t> prisesDesCoups(const tjeu& jeu, int joueur,
                                    std::vector<tjeu>* apres = nullptr) {
    std::vector<int32_t> prises;
    for (uint8_t c = 0; c < nb_colonnes; ++c) {
        const tresultat r = jouer(jeu, joueur, c);
        if (!r.a_joue)
            continue;
        prises.push_back(scoreDe(r.jeu, joueur) - scoreDe(jeu, joueur));
        if (apres)
            apres->push_back(r.jeu);
    }
    return prises;
}

// The search skips moves by these two bounds: no move of the opponent of `joueur`, and no move of
// `joueur` after any reply, takes more.
template <int joueur> void attendreBornesDePrisesPour(const tjeu& jeu) {
    constexpr int autre = adversaire(joueur);
    const tplateau p = versPlateau(jeu);
    const uint64_t mienne = p.rangees[rangee(joueur)];
    const uint64_t sienne = p.rangees[rangee(autre)];
    const std::string ou = decrire(jeu, joueur);

    std::vector<tjeu> reponses;
    for (int32_t prises : prisesDesCoups(jeu, autre, &reponses))
        ASSERT_LE(prises, int32_t(prisesAuPlus<autre>(mienne, sienne))) << ou;
    for (const tjeu& reponse : reponses)
        for (int32_t prises : prisesDesCoups(reponse, joueur))
            ASSERT_LE(prises, int32_t(prisesAuPlusApresReponse<joueur>(sienne, mienne)))
                << ou << ", after the reply " << decrire(reponse);
}

void attendreBornesDePrises(const tjeu& jeu) {
    attendreBornesDePrisesPour<haut>(jeu);
    attendreBornesDePrisesPour<bas>(jeu);
}

TEST(PackedBoard, TakesNoMoreThanTheBoundsOnCapturesSay) {
    std::mt19937 hasard(12);
    for (int i = 0; i < 20000; ++i)
        attendreBornesDePrises(i % 2 ? plateauQuelconque(hasard)
                                     : partieAleatoire(hasard, int(hasard() % 60)).jeu);
}

// Where a pit grows by one seed into a sowing that laps the board, and a pit is sown twice.
TEST(PackedBoard, TakesNoMoreThanTheBoundsOnCapturesSayWhenASowingLaps) {
    // Haut's 7 seeds reach its own column 5 and bas's column 5 then holds 12: sown from there,
    // they reach haut's column 5 twice, which then holds 3.
    attendreBornesDePrises(position({7, 3, 3, 3, 3, 0}, {3, 3, 3, 3, 3, 11}));
    // Haut's 12 seeds reach its own column 4 twice, and bas's 2 seeds then make it 3.
    attendreBornesDePrises(position({3, 3, 3, 3, 0, 12}, {3, 3, 3, 3, 3, 1}));
    // Bas empties its column 2 (7 seeds); haut's 17 then lap the board and take a run through it.
    attendreBornesDePrises(position({15, 2, 0, 17, 0, 4}, {3, 0, 7, 0, 0, 0}, 7, 19));
    // Bas's 12 seeds reach haut's column 5 twice, which then holds 2.
    attendreBornesDePrises(position({4, 4, 4, 4, 4, 0}, {3, 3, 3, 3, 3, 12}));
}

// The table of captures by their last pit gives what the pit by pit loop gives, for every row
// the bounds can give it (pits 0..4 holding 0, 2 or 3, the far end pit 0 to 3) and every set of
// last pits.
TEST(PackedBoard, BoundsCapturesByTableAsPitByPit) {
    using namespace semis_detail;
    const uint64_t valeurs[] = {0, 2, 3};
    for (int motif = 0; motif < 729; ++motif) {
        uint64_t au_plus = 0;
        for (int k = 0, m = motif; k < nb_colonnes; ++k, m /= 3)
            au_plus |= valeurs[m % 3] << (8 * k);
        for (uint64_t bout : {uint64_t(0), uint64_t(1), uint64_t(3)}) {
            const uint64_t rangee = (au_plus & ~unOctet(5)) | bout << 40;
            for (uint32_t derniers = 0; derniers < 64; ++derniers)
                ASSERT_EQ(plusGrandePriseFinissantA(rangee, derniers),
                          plusGrandePriseFinissantAPasAPas(rangee, derniers))
                    << std::hex << rangee << " " << derniers;
        }
    }
}

// The table of captures with one more pit gives what the pit by pit loop gives, for every row of
// pits holding 0 to 4 seeds.
TEST(PackedBoard, BoundsCapturesWithOneMorePitByTableAsPitByPit) {
    using namespace semis_detail;
    for (int motif = 0; motif < 15625; ++motif) {
        uint64_t rangee = 0;
        for (int k = 0, m = motif; k < nb_colonnes; ++k, m /= 5)
            rangee |= uint64_t(m % 5) << (8 * k);
        ASSERT_EQ(plusGrandePriseATrois(rangee),
                  plusGrandePriseAvecUnPuitsDePlus(troisSiAuPlusDeux(rangee)))
            << std::hex << rangee;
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
