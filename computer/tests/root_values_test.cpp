// The analysis of every move: each value must be the literal minimax's, the best values the ones an
// engine written apart found, each move of the line a best move of its side, and the reports and
// the stop must behave as the windows expect of a search that runs beside them.
#include "computer/analysis.h"
#include "computer/hint.h"
#include "computer/minimax.h"
#include "computer/search.h"
#include "computer/testing/random_games.h"
#include "computer/tests/known_answers.h"
#include "computer/tools/reading.h"
#include "computer/tools/writing.h"
#include "rules/testing/boards.h"
#include "rules/testing/moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

namespace {

const std::atomic<bool> jamais{false};

std::string decrire(const tjeu& jeu, int prof) {
    return decrire(jeu) + " at depth " + std::to_string(prof);
}

std::string decrireLigne(const std::vector<uint8_t>& ligne) {
    std::string s;
    for (uint8_t c : ligne)
        s += std::to_string(c) + " ";
    return s;
}

// The literal value of each move of `joueur` at `jeu`, `reste` plies below it, from the top row's
// side.
std::vector<std::pair<uint8_t, int32_t>> valeursDesCoups(const tjeu& jeu, int joueur,
                                                         int32_t reste) {
    std::vector<std::pair<uint8_t, int32_t>> valeurs;
    const tcoups coups = coupsPossibles(jeu, joueur);
    for (int i = 0; i < coups.nb_coups; ++i)
        valeurs.emplace_back(
            coups.coups[i],
            ValeurMinMaxLitterale(jouer(jeu, joueur, coups.coups[i]).jeu, reste, joueur == bas));
    return valeurs;
}

// Each move of the line is one of the literal minimax's best moves for its side at the depth left,
// and the line goes on as long as the literal minimax looks below it.
void attendreLigneLitterale(const tjeu& depart, int32_t prof, const std::vector<uint8_t>& ligne) {
    const std::string ou = decrire(depart, prof) + ", line " + decrireLigne(ligne);
    tjeu jeu = depart;
    int joueur = haut;
    int32_t reste = prof;
    for (std::size_t i = 0;; ++i) {
        const bool fin =
            (partieFinie(jeu.tableau, haut) && jeu.score.score_haut != jeu.score.score_bas) ||
            (i > 0 && reste < 0) || coupsPossibles(jeu, joueur).nb_coups == 0;
        if (i == ligne.size()) {
            EXPECT_TRUE(fin) << ou << ": ends early, after " << i << " moves";
            return;
        }
        ASSERT_FALSE(fin) << ou << ": goes on beyond the end, at move " << i;
        const auto valeurs = valeursDesCoups(jeu, joueur, reste);
        int32_t meilleure = joueur == haut ? -10001 : 10001; // beyond every value
        for (const auto& [c, v] : valeurs)
            meilleure = joueur == haut ? std::max(meilleure, v) : std::min(meilleure, v);
        const auto coup =
            std::ranges::find(valeurs, ligne[i], [](const auto& x) { return x.first; });
        ASSERT_NE(coup, valeurs.end()) << ou << ": move " << i << " is not legal";
        ASSERT_EQ(coup->second, meilleure) << ou << ": move " << i << " is not a best move";
        jeu = jouer(jeu, joueur, ligne[i]).jeu;
        joueur = adversaire(joueur);
        --reste;
    }
}

void attendreValeursLitterales(trecherche& recherche, const tjeu& jeu, int32_t prof) {
    const tvaleurs_racine rapide = recherche.analyserTout(jeu, prof, jamais);
    const tvaleurs_racine litterale = valeursLitterales(jeu, prof);
    const std::string ou = decrire(jeu, prof);
    ASSERT_TRUE(rapide.complete) << ou;
    EXPECT_EQ(rapide.profondeur, prof) << ou;
    EXPECT_EQ(rapide.jouable, litterale.jouable) << ou;
    for (int c = 0; c < nb_colonnes; ++c)
        if (litterale.jouable[c]) {
            EXPECT_EQ(rapide.valeurs[c], litterale.valeurs[c]) << ou << ", column " << c;
        }
    EXPECT_EQ(rapide.analyse.max, litterale.analyse.max) << ou;
    EXPECT_EQ(colonnes(rapide.analyse.meilleursCoups), colonnes(litterale.analyse.meilleursCoups))
        << ou;
    EXPECT_EQ(rapide.analyse.max2, litterale.analyse.max2) << ou;
    EXPECT_EQ(colonnes(rapide.analyse.meilleursCoups2), colonnes(litterale.analyse.meilleursCoups2))
        << ou;
    if (litterale.analyse.meilleursCoups.nb_coups > 0) {
        EXPECT_EQ(rapide.ligne.front(), litterale.analyse.meilleursCoups.coups[0]) << ou;
    }
    attendreLigneLitterale(jeu, prof, rapide.ligne);
}

// Either side to move, the bottom row analysed on the turned board as the hint does.
TEST(EveryMove, IsValuedAsTheLiteralSearchValuesItForEitherSide) {
#ifdef GRENALO_SLOW_BUILD
    const int nombres[7] = {60, 60, 60, 60, 40, 20, 8};
#else
    const int nombres[7] = {300, 300, 300, 300, 300, 200, 100};
#endif
    trecherche recherche(std::size_t(1) << 20);
    for (int prof = 0; prof <= 6; ++prof)
        for (const tposition_tiree& t :
             positionsAleatoires(700 + uint32_t(prof), nombres[prof], 70))
            attendreValeursLitterales(recherche, positionAAnalyser(t.jeu, t.joueur), prof);
}

// Endgames are small enough for the literal minimax at the depths where the table is in use.
TEST(TheLine, IsMadeOfBestMovesInEndgamesWhereTheTableIsUsed) {
#ifdef GRENALO_SLOW_BUILD
    const int nombre = 3;
#else
    const int nombre = 12;
#endif
    trecherche recherche;
    std::mt19937 hasard(5);
    for (int prof = 8; prof <= 10; ++prof)
        for (int examinees = 0; examinees < nombre;) {
            const tposition_tiree t = partieAleatoire(hasard, 40 + int(hasard() % 40));
            const tjeu jeu = positionAAnalyser(t.jeu, t.joueur);
            if (nombreGraines(jeu.tableau, haut) + nombreGraines(jeu.tableau, bas) > 14 ||
                partieFinie(jeu.tableau, haut))
                continue;
            const tvaleurs_racine r = recherche.analyserTout(jeu, prof, jamais);
            ASSERT_TRUE(r.complete);
            attendreLigneLitterale(jeu, prof, r.ligne);
            ++examinees;
        }
}

TEST(BestValues, AreTheGoldenAnswers) {
#ifdef GRENALO_SLOW_BUILD
    const int32_t prof_max = 12;
#else
    const int32_t prof_max = 20;
#endif
    ASSERT_EQ(connues().size(), 90u);
    trecherche recherche;
    for (const tconnue& c : connues()) {
        if (c.prof > prof_max)
            continue;
        const tvaleurs_racine r = recherche.analyserTout(c.jeu, c.prof, jamais);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(ligneDeSortie(r.analyse), c.reponse) << decrire(c.jeu, c.prof);
    }
}

// From depth 10 the threads share the root moves and spread below them; whichever values a move,
// its value is the same.
TEST(EveryMove, HasTheSameValueWithTwoThreads) {
#ifdef GRENALO_SLOW_BUILD
    const int prof = 10;
#else
    const int prof = 14;
#endif
    trecherche deux(std::size_t(4) << 20, 2);
    trecherche un(std::size_t(4) << 20, 1);
    for (const tjeu& jeu : positionsDuBanc()) {
        const tvaleurs_racine a = deux.analyserTout(jeu, prof, jamais);
        const tvaleurs_racine b = un.analyserTout(jeu, prof, jamais);
        EXPECT_EQ(a.jouable, b.jouable) << decrire(jeu, prof);
        EXPECT_EQ(a.valeurs, b.valeurs) << decrire(jeu, prof);
    }
}

TEST(Reports, ComeOncePerDepthDeeperEachTimeTheLastBeingTheResult) {
    trecherche recherche;
    std::vector<tvaleurs_racine> rapports;
    const tjeu jeu = positionsDuBanc()[3];
    const tvaleurs_racine r = recherche.analyserTout(
        jeu, 11, jamais, [&](const tvaleurs_racine& x) { rapports.push_back(x); });
    std::vector<int32_t> profondeurs;
    for (const tvaleurs_racine& x : rapports) {
        profondeurs.push_back(x.profondeur);
        EXPECT_EQ(x.complete, x.profondeur == 11);
        EXPECT_EQ(x.ligne.front(), x.analyse.meilleursCoups.coups[0]);
    }
    EXPECT_EQ(profondeurs, (std::vector<int32_t>{3, 7, 11}));
    ASSERT_FALSE(rapports.empty());
    EXPECT_EQ(rapports.back().valeurs, r.valeurs);
    EXPECT_EQ(rapports.back().ligne, r.ligne);
    EXPECT_EQ(rapports.back().analyse.max, r.analyse.max);
    EXPECT_TRUE(r.complete);
}

TEST(Reports, GiveEveryMoveTheLiteralValueAtTheirDepth) {
    trecherche recherche;
    const tjeu jeu = positionsDuBanc()[5];
    int nb = 0;
    recherche.analyserTout(jeu, 6, jamais, [&](const tvaleurs_racine& x) {
        ++nb;
        EXPECT_EQ(x.valeurs, valeursLitterales(jeu, x.profondeur).valeurs) << x.profondeur;
    });
    EXPECT_EQ(nb, 2); // depths 2 and 6
}

// A depth-20 analysis from the start takes far longer than the pause before the stop.
TEST(Stop, ReturnsSoonWithTheLastDepthFinished) {
    trecherche recherche;
    std::atomic<bool> arret{false};
    std::vector<int32_t> profondeurs;
    std::future<tvaleurs_racine> resultat = std::async(std::launch::async, [&] {
        return recherche.analyserTout(positionDepart(), 20, arret, [&](const tvaleurs_racine& x) {
            profondeurs.push_back(x.profondeur);
        });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    arret = true;
    ASSERT_EQ(resultat.wait_for(std::chrono::minutes(1)), std::future_status::ready);
    const tvaleurs_racine r = resultat.get();
    EXPECT_FALSE(r.complete);
    EXPECT_LT(r.profondeur, 20);
    EXPECT_EQ(r.profondeur, profondeurs.empty() ? -1 : profondeurs.back());

    // Nothing half-searched was left in the table.
    attendreValeursLitterales(recherche, positionsDuBanc()[1], 5);
}

TEST(Stop, RequestedBeforehandGivesNoDepth) {
    trecherche recherche;
    const std::atomic<bool> arret{true};
    int nb = 0;
    const tvaleurs_racine r =
        recherche.analyserTout(positionDepart(), 12, arret, [&](const tvaleurs_racine&) { ++nb; });
    EXPECT_EQ(r.profondeur, -1);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(r.jouable, (std::array<bool, nb_colonnes>{true, true, true, true, true, true}));
}

TEST(EveryMove, IsForbiddenWhenItCannotBePlayed) {
    trecherche recherche;
    // Columns 1 and 3 are empty; the rest can all be played.
    const tjeu jeu = position({2, 0, 1, 0, 5, 1}, {1, 1, 1, 0, 0, 0}, 10, 12);
    const tvaleurs_racine r = recherche.analyserTout(jeu, 4, jamais);
    EXPECT_EQ(r.jouable, (std::array<bool, nb_colonnes>{true, false, true, false, true, true}));
    const tvaleurs_racine sans_coup =
        recherche.analyserTout(position({0, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4}, 10, 14), 6, jamais);
    EXPECT_EQ(sans_coup.jouable, (std::array<bool, nb_colonnes>{}));
    EXPECT_TRUE(sans_coup.ligne.empty());
    EXPECT_TRUE(sans_coup.complete);
}

// No game reaches such boards; the literal minimax values them instead.
TEST(EveryMove, OfABoardBeyondTheGamesSeedsIsValuedLiterally) {
    trecherche recherche;
    attendreValeursLitterales(recherche, position({9, 9, 9, 9, 9, 9}, {4, 4, 4, 4, 4, 4}, 0, 3), 3);
}

TEST(TheLine, InTheGamesTermsAlternatesFromThePlayerAnalysed) {
    const std::vector<uint8_t> ligne{0, 4, 5};
    EXPECT_EQ(ligneDuJeu(ligne, haut),
              (std::vector<tcoup_de_ligne>{{haut, 0}, {bas, 4}, {haut, 5}}));
    EXPECT_EQ(ligneDuJeu(ligne, bas), (std::vector<tcoup_de_ligne>{{bas, 5}, {haut, 1}, {bas, 0}}));
}

// The bottom row's line, found on the turned board and turned back, is played on the real board
// from the hint's pit, every move legal for the player it names.
TEST(TheLine, OfTheBottomRowStartsAtTheHintAndPlaysOnTheRealBoard) {
    trecherche recherche;
    int examinees = 0;
    for (const tposition_tiree& t : positionsAleatoires(31, 200, 60)) {
        if (t.joueur != bas || partieFinie(t.jeu.tableau, bas))
            continue;
        ++examinees;
        const tvaleurs_racine r =
            recherche.analyserTout(demiTour(t.jeu), 5, jamais, {}, ttete_de_ligne::dernier);
        const std::vector<tcoup_de_ligne> ligne = ligneDuJeu(r.ligne, bas);
        ASSERT_FALSE(ligne.empty());
        EXPECT_EQ(ligne.front().colonne, colonneConseillee(r.analyse, bas)) << decrire(t.jeu);
        tjeu jeu = t.jeu;
        for (const tcoup_de_ligne& coup : ligne) {
            const std::vector<int> legaux = colonnes(coupsPossibles(jeu, coup.joueur));
            ASSERT_NE(std::ranges::find(legaux, coup.colonne), legaux.end()) << decrire(t.jeu);
            jeu = jouer(jeu, coup.joueur, uint8_t(coup.colonne)).jeu;
        }
    }
    EXPECT_GT(examinees, 50);
}

} // namespace
