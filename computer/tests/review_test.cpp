// The review of a game: every move's value, the best value and the best moves must be the literal
// player's value's at the review's aligned depths, for both players, in both modes, with and
// without the computer's opening; the player's known answers hold through it at the depths people
// play, its table kept; the kept table never changes a value and saves nodes; a review asked
// again searches only the moves it has not judged yet, keeps what it judged when it is stopped,
// never a search it stopped in the middle, and reports its progress; a game between computers
// draws a curve without saw-teeth; and the marks weigh the loss and what the move changed.
#include "computer/hint.h"
#include "computer/review.h"
#include "computer/testing/random_games.h"
#include "computer/tests/known_answers.h"
#include "rules/legal_moves.h"
#include "rules/perft.h"
#include "rules/replay.h"
#include "rules/testing/boards.h"
#include "rules/testing/moves.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <random>
#include <sstream>
#include <thread>

namespace {

const std::atomic<bool> jamais{false};

// The nodes of Review.KeepsItsTableFromOnePositionToTheNext.
constexpr uint64_t noeuds_de_la_revue_courte = 129798;

std::string decrire(const tjugement& j) {
    std::ostringstream s;
    s << "joue " << j.joue << ", meilleur " << j.meilleur << ", meilleurs";
    for (int i = 0; i < j.meilleurs.nb_coups; ++i)
        s << " " << int(j.meilleurs.coups[i]);
    return s.str();
}

struct tmode {
    const char* nom;
    bool contre_ordinateur;
    bool ouverture; // the computer opened
};

void PrintTo(const tmode& m, std::ostream* os) {
    *os << m.nom;
}

constexpr tmode modes[] = {
    {"two_people", false, false},
    {"computer_without_opening", true, false},
    {"computer_with_opening", true, true},
};

// A game of random legal moves, up to `nb_coups` after the opening, that stops at the move that
// ends it when one does.
tpartieEnregistree partieAuHasard(std::mt19937& hasard, const tmode& mode, int nb_coups) {
    tpartieEnregistree p;
    p.contre_ordinateur = mode.contre_ordinateur;
    p.commencer = !mode.ouverture;
    trejeu r;
    if (mode.ouverture) {
        p.ouverture = uint8_t(hasard() % nb_colonnes);
        r.donnerLaMain(haut);
        r.jouerCoup(*p.ouverture);
        r.oublierHistorique();
    }
    for (int i = 0; i < nb_coups; ++i) {
        const tcoups coups = coupsPossibles(r.jeu(), r.joueur());
        const uint8_t c = coups.coups[hasard() % uint32_t(coups.nb_coups)];
        p.coups.push_back(c);
        if (r.jouerCoup(c) != tsuite::continue_partie)
            break;
    }
    return p;
}

void attendreLitteral(const std::vector<tcoupAJuger>& coups,
                      const std::vector<tjugement>& jugements, int32_t prof) {
    ASSERT_EQ(jugements.size(), coups.size());
    for (std::size_t i = 0; i < coups.size(); ++i) {
        const tjugement attendu = jugerCoupLitteral(coups[i], prof);
        EXPECT_EQ(jugements[i], attendu)
            << "move " << i << " (" << (coups[i].qui == haut ? "haut" : "bas") << ", column "
            << int(coups[i].colonne) << ") of " << decrire(coups[i].avant) << " at depth " << prof
            << ": " << decrire(jugements[i]) << ", expected " << decrire(attendu);
    }
}

#ifdef GRENALO_SLOW_BUILD
constexpr int32_t prof_max_litterale = 4;
#else
constexpr int32_t prof_max_litterale = 6;
#endif

class ReviewAgainstTheLiteralMinimax : public testing::TestWithParam<tmode> {};

TEST_P(ReviewAgainstTheLiteralMinimax, EveryMoveAtDepthsZeroToSix) {
    std::mt19937 hasard(7);
    for (int32_t prof = 0; prof <= prof_max_litterale; ++prof)
        for (int partie = 0; partie < 2; ++partie) {
            const std::vector<tcoupAJuger> coups =
                coupsDeLaPartie(partieAuHasard(hasard, GetParam(), 40));
            ASSERT_FALSE(coups.empty());
            trevue revue(std::size_t(1) << 20, 1 + partie);
            attendreLitteral(coups, revue.revoir(coups, prof, jamais), prof);
        }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReviewAgainstTheLiteralMinimax, testing::ValuesIn(modes),
                         [](const auto& infos) { return std::string(infos.param.nom); });

// Both players' moves come out of the game: the opening is haut's and numbered first.
TEST(Review, TakesTheOpeningAndEveryMoveButThoseToRedo) {
    tpartieEnregistree p;
    p.contre_ordinateur = true;
    p.commencer = false;
    p.ouverture = 2;
    p.coups = {0, 5, 1};
    p.a_retablir = {4};
    std::size_t a_retablir = 0;
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(p, &a_retablir);
    ASSERT_EQ(coups.size(), 5u);
    EXPECT_EQ(a_retablir, 4u);
    const int32_t qui[] = {haut, bas, haut, bas, haut};
    const uint8_t colonnes[] = {2, 0, 5, 1, 4};
    for (std::size_t i = 0; i < coups.size(); ++i) {
        EXPECT_EQ(coups[i].qui, qui[i]) << "move " << i;
        EXPECT_EQ(coups[i].colonne, colonnes[i]) << "move " << i;
    }
    EXPECT_EQ(coups[0].avant, positionDepart());
}

// The columns of `joueur`'s row that columns of the analysed top row stand for, increasing.
tcoups colonnesDuJoueur(const tcoups& analysees, int32_t joueur) {
    std::array<bool, nb_colonnes> pris{};
    for (int i = 0; i < analysees.nb_coups; ++i)
        pris[colonneDuJoueur(analysees.coups[i], joueur)] = true;
    tcoups l;
    for (int c = 0; c < nb_colonnes; ++c)
        if (pris[c])
            ajouterCoup(l, c);
    return l;
}

#ifdef GRENALO_SLOW_BUILD
constexpr int32_t prof_connue_max = 16;
#else
constexpr int32_t prof_connue_max = 20;
#endif

template <class T> std::vector<T> debut(const std::vector<T>& v, std::size_t n) {
    return {v.begin(), v.begin() + std::ptrdiff_t(n)};
}

// "-3 -3 -2 - -3 -1": the six columns' values of a known answer of the player's value,
// pas_de_valeur where a move is not allowed.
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

// The known answers of the player's value, the top row to move D plies below each move, through
// one review whose table is kept from one position to the next: at depth D every position given
// to bas (turned half a turn, which the review turns back), and at depth D + 1 to haut, which a
// review searches one ply shallower. The move played goes round each position's legal moves, so
// that most values are somewhere the value of the move played.
TEST(Review, GivesThePlayersKnownAnswersWithItsTableKeptForEitherPlayerAndAnyThreads) {
    for (int32_t prof : {12, 16, 20}) {
        if (prof > prof_connue_max)
            continue;
        for (int32_t qui : {bas, haut}) {
            std::vector<tcoupAJuger> coups;
            std::vector<tjugement> attendus;
            for (const tconnue& c : connuesDuJoueur()) {
                if (c.prof != prof)
                    continue;
                const std::array<int32_t, nb_colonnes> valeurs = lireSixValeurs(c.reponse);
                std::vector<int> legaux;
                tjugement attendu;
                attendu.meilleur = pas_de_valeur;
                for (int col = 0; col < nb_colonnes; ++col)
                    if (valeurs[col] != pas_de_valeur) {
                        legaux.push_back(col);
                        attendu.meilleur = std::max(attendu.meilleur, valeurs[col]);
                    }
                tcoups meilleurs;
                for (int col : legaux)
                    if (valeurs[col] == attendu.meilleur)
                        ajouterCoup(meilleurs, col);
                const int joue = legaux[coups.size() % legaux.size()];
                attendu.joue = valeurs[joue];
                attendu.meilleurs = colonnesDuJoueur(meilleurs, qui);
                const tjeu avant = qui == bas ? demiTour(c.jeu) : c.jeu;
                attendu.decidee = partieDecidee(avant);
                coups.push_back({qui, uint8_t(colonneDuJoueur(joue, qui)), avant});
                attendus.push_back(attendu);
            }
            ASSERT_EQ(coups.size(), 30u);
            const int32_t prof_de_revue = qui == bas ? prof : prof + 1;
            for (int fils : {1, 2, 4}) {
                trevue revue(trecherche::taille_table_par_defaut, fils);
                const std::vector<tjugement> jugements = revue.revoir(coups, prof_de_revue, jamais);
                ASSERT_EQ(jugements.size(), coups.size());
                for (std::size_t i = 0; i < coups.size(); ++i)
                    EXPECT_EQ(jugements[i], attendus[i])
                        << "depth " << prof << ", " << (qui == bas ? "bas" : "haut") << ", " << fils
                        << " thread(s), position " << decrire(coups[i].avant) << ": "
                        << decrire(jugements[i]) << ", expected " << decrire(attendus[i]);
            }
        }
    }
}

// A game between two computers from the start, bas first: each side plays the hint's move by the
// computer's valuation at depth `prof`, to the game's end or `plis_max` moves.
std::vector<tcoupAJuger> partieEntreOrdinateurs(int32_t prof, std::size_t plis_max) {
    trecherche recherche(std::size_t(1) << 20, 1);
    tpartieEnregistree partie;
    trejeu r;
    tsuite suite = tsuite::continue_partie;
    while (suite == tsuite::continue_partie && partie.coups.size() < plis_max) {
        const tanalyse a = recherche.analyser(positionAAnalyser(r.jeu(), r.joueur()), prof, jamais);
        const uint8_t c = uint8_t(colonneConseillee(a, r.joueur()));
        partie.coups.push_back(c);
        suite = r.jouerCoup(c);
    }
    return coupsDeLaPartie(partie);
}

// What a fresh search of the move's position, on a new table, says of it at the review's depth.
tjugement jugementFrais(const tcoupAJuger& coup, int32_t prof) {
    trecherche recherche(std::size_t(1) << 20, 1, tbareme::joueur);
    const tvaleurs_racine r = recherche.analyserTout(positionAAnalyser(coup.avant, coup.qui),
                                                     profondeurDeRevue(coup.qui, prof), jamais);
    tjugement j;
    j.joue = r.valeurs[colonneDuJoueur(coup.colonne, coup.qui)];
    j.meilleur = r.analyse.max;
    j.meilleurs = colonnesDuJoueur(r.analyse.meilleursCoups, coup.qui);
    j.decidee = partieDecidee(coup.avant);
    return j;
}

#ifdef GRENALO_SLOW_BUILD
constexpr int32_t prof_partie_max = 11;
#else
constexpr int32_t prof_partie_max = 14;
#endif

// What one position leaves in the kept table never changes the next one's values.
TEST(Review, WithItsTableKeptEqualsAFreshSearchOfEachPositionOfARealGame) {
    const std::vector<tcoupAJuger> partie = partieEntreOrdinateurs(6, 120);
    ASSERT_GE(partie.size(), 40u);
    for (int32_t prof = 10; prof <= prof_partie_max; ++prof) {
        trevue revue(std::size_t(1) << 20, 2);
        const std::vector<tjugement> jugements = revue.revoir(partie, prof, jamais);
        ASSERT_EQ(jugements.size(), partie.size());
        for (std::size_t i = 0; i < partie.size(); ++i)
            ASSERT_EQ(jugements[i], jugementFrais(partie[i], prof))
                << "move " << i << " at depth " << prof << ": " << decrire(jugements[i]);
    }
}

// The kept table is what makes a review cheap: a short review with one thread searches fewer
// nodes than a fresh search of each of its positions, and exactly as many as when this was
// written (as the search's signature pins the search's nodes: a change meant to change the
// review's order or table updates the number, with the reason).
TEST(Review, KeepsItsTableFromOnePositionToTheNext) {
    const std::vector<tcoupAJuger> partie = partieEntreOrdinateurs(4, 30);
    ASSERT_EQ(partie.size(), 30u);
    constexpr int32_t prof = 10;
    trevue revue(std::size_t(1) << 20, 1);
    ASSERT_EQ(revue.revoir(partie, prof, jamais).size(), partie.size());
    uint64_t frais = 0;
    for (const tcoupAJuger& coup : partie) {
        trecherche recherche(std::size_t(1) << 20, 1, tbareme::joueur);
        frais += recherche
                     .revoirCoup(positionAAnalyser(coup.avant, coup.qui),
                                 uint8_t(colonneDuJoueur(coup.colonne, coup.qui)),
                                 profondeurDeRevue(coup.qui, prof), jamais)
                     .analyse.noeuds;
    }
    EXPECT_LT(revue.noeudsCherches(), frais);
    EXPECT_EQ(revue.noeudsCherches(), noeuds_de_la_revue_courte);
}

// A review stopped in the middle of a position's search keeps only the moves it finished: the
// stop comes a few milliseconds into the second position's search at depth 18 (12 in the slow
// builds), which takes far longer. Asked again, it judges the rest as a fresh search would.
TEST(Review, StoppedInTheMiddleOfASearchKeepsNoJudgementOfIt) {
    const std::vector<tcoupAJuger> partie = partieEntreOrdinateurs(4, 6);
#ifdef GRENALO_SLOW_BUILD
    constexpr int32_t prof = 12;
#else
    constexpr int32_t prof = 18;
#endif
    trevue revue(std::size_t(1) << 20, 1);
    std::atomic<bool> arret{false};
    std::atomic<bool> premier_fait{false};
    std::jthread arreter([&](std::stop_token fin) {
        while (!premier_fait && !fin.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        arret = true;
    });
    const std::vector<tjugement> arretes =
        revue.revoir(partie, prof, arret, [&](std::size_t, std::size_t) { premier_fait = true; });
    arreter.join();
    ASSERT_LT(arretes.size(), partie.size());
    EXPECT_EQ(arretes.size(), revue.positionsCherchees());
    arret = false;
    const std::vector<tjugement> tous = revue.revoir(debut(partie, 3), prof, arret);
    ASSERT_EQ(tous.size(), 3u);
    for (std::size_t i = 0; i < tous.size(); ++i)
        EXPECT_EQ(tous[i], jugementFrais(partie[i], prof)) << "move " << i;
}

// The value after each move played, from bas's side, as the curve draws it.
std::vector<int32_t> courbe(const std::vector<tcoupAJuger>& coups,
                            const std::vector<tjugement>& jugements) {
    std::vector<int32_t> c;
    for (std::size_t i = 0; i < jugements.size(); ++i)
        c.push_back(coups[i].qui == bas ? jugements[i].joue : -jugements[i].joue);
    return c;
}

// The share of plies whose step the next ply reverses.
double dentsDeScie(const std::vector<int32_t>& c) {
    int dents = 0;
    for (std::size_t i = 2; i < c.size(); ++i)
        if ((c[i - 1] - c[i - 2]) * (c[i] - c[i - 1]) < 0)
            ++dents;
    return c.size() > 2 ? double(dents) / double(c.size() - 2) : 0.0;
}

// With aligned horizons every value is taken after a move of haut, so the curve of a game between
// two computers moves where the game turns, not from one ply to the next.
TEST(Review, DrawsACurveWithoutSawTeethForAGameBetweenTwoComputers) {
    const std::vector<tcoupAJuger> partie = partieEntreOrdinateurs(8, 120);
    ASSERT_GE(partie.size(), 40u);
    trevue revue(std::size_t(4) << 20, 2);
    const std::vector<int32_t> c = courbe(partie, revue.revoir(partie, 10, jamais));
    ASSERT_EQ(c.size(), partie.size());
    std::ostringstream valeurs;
    for (int32_t v : c)
        valeurs << v << ' ';
    EXPECT_LT(dentsDeScie(c), 0.10) << valeurs.str();
    // The measure itself: a curve that alternates is all teeth.
    EXPECT_EQ(dentsDeScie({0, 2, 0, 2, 0, 2}), 1.0);
    EXPECT_EQ(dentsDeScie({0, 1, 1, 2, 3, 3}), 0.0);
}

struct tcas_marque {
    const char* nom;
    int32_t meilleur;
    int32_t joue;
    bool decidee;
    tmarque marque;
};

void PrintTo(const tcas_marque& c, std::ostream* os) {
    *os << c.nom;
}

// The thresholds in seeds, one seed either side of each; a lead given away; a decided game.
constexpr tcas_marque cas_marques[] = {
    {"best_move", 4, 4, false, tmarque::aucune},
    {"loss_1", 9, 8, false, tmarque::imprecision},
    {"loss_2", 9, 7, false, tmarque::imprecision},
    {"loss_3", 9, 6, false, tmarque::erreur},
    {"loss_5", 9, 4, false, tmarque::erreur},
    {"loss_6", 9, 3, false, tmarque::gaffe},
    {"loss_2_behind", -3, -5, false, tmarque::imprecision},
    {"lead_to_draw", 1, 0, false, tmarque::erreur},
    {"lead_to_deficit", 1, -1, false, tmarque::erreur},
    {"draw_to_deficit", 0, -1, false, tmarque::erreur},
    {"lead_to_deficit_by_7", 2, -5, false, tmarque::gaffe},
    {"lead_kept", 2, 1, false, tmarque::imprecision},
    {"decided_loss_1", 12, 11, true, tmarque::imprecision},
    {"decided_loss_8", 12, 4, true, tmarque::imprecision},
    {"decided_best_move", 12, 12, true, tmarque::aucune},
    {"decided_lead_to_deficit", 3, -4, true, tmarque::imprecision},
};

class Marks : public testing::TestWithParam<tcas_marque> {};

TEST_P(Marks, WeighTheLossAndWhatTheMoveChanged) {
    tjugement j;
    j.meilleur = GetParam().meilleur;
    j.joue = GetParam().joue;
    j.decidee = GetParam().decidee;
    EXPECT_EQ(marqueDe(j), GetParam().marque);
}

INSTANTIATE_TEST_SUITE_P(Losses, Marks, testing::ValuesIn(cas_marques),
                         [](const auto& infos) { return std::string(infos.param.nom); });

// The review tells a decided game from the scores before the move: more than 24 seeds captured
// by either player.
TEST(Review, MarksADecidedGameFromTheScoresBeforeTheMove) {
    // bas has 25: whatever bas plays, at most an imprecision; one seed less, not decided.
    for (const auto& [bas_prend, decidee] : {std::pair{25, true}, std::pair{24, false}}) {
        const tjeu avant = position({2, 2, 0, 1, 0, 0}, {1, 0, 3, 0, 0, 2}, 13, bas_prend);
        trevue revue(std::size_t(1) << 20, 1);
        const tcoups legaux = coupsPossibles(avant, bas);
        ASSERT_GT(legaux.nb_coups, 1);
        for (int i = 0; i < legaux.nb_coups; ++i) {
            const uint8_t c = legaux.coups[i];
            const std::vector<tjugement> j = revue.revoir({{bas, c, avant}}, 6, jamais);
            ASSERT_EQ(j.size(), 1u);
            EXPECT_EQ(j[0].decidee, decidee);
            if (decidee) {
                EXPECT_LE(marqueDe(j[0]), tmarque::imprecision) << "column " << int(c);
            }
        }
    }
}

// A move of a real ending that turns the lead into a deficit for a loss below the error's
// threshold is marked an error all the same.
TEST(Review, MarksAMoveThatGivesAwayTheLeadAnErrorAtLeast) {
    std::mt19937 hasard(3);
    int trouves = 0;
    trevue revue(std::size_t(1) << 20, 1);
    for (int essai = 0; essai < 400 && trouves < 3; ++essai) {
        const tposition_tiree t = partieAleatoire(hasard, 30 + int(hasard() % 40));
        if (partieFinie(t.jeu.tableau, uint8_t(t.joueur)) || partieDecidee(t.jeu))
            continue;
        const tcoups legaux = coupsPossibles(t.jeu, t.joueur);
        for (int i = 0; i < legaux.nb_coups; ++i) {
            const uint8_t c = legaux.coups[i];
            const std::vector<tjugement> j = revue.revoir({{t.joueur, c, t.jeu}}, 4, jamais);
            ASSERT_EQ(j.size(), 1u);
            if (j[0].meilleur > 0 && j[0].joue <= 0 && j[0].perte() < 3) {
                EXPECT_EQ(marqueDe(j[0]), tmarque::erreur) << decrire(j[0]);
                ++trouves;
            }
        }
    }
    EXPECT_GE(trouves, 3);
}

// A game of that many moves between two people, reviewed at depth 4.
std::vector<tcoupAJuger> partieDeDeuxPersonnes(uint32_t graine, int nb_coups) {
    std::mt19937 hasard(graine);
    return coupsDeLaPartie(partieAuHasard(hasard, modes[0], nb_coups));
}

TEST(Review, AskedAgainSearchesOnlyTheMovesNotJudgedYet) {
    const std::vector<tcoupAJuger> partie = partieDeDeuxPersonnes(3, 30);
    ASSERT_GE(partie.size(), 20u);
    trevue revue(std::size_t(1) << 20, 1);
    const std::vector<tjugement> premiers = revue.revoir(debut(partie, 12), 4, jamais);
    EXPECT_EQ(revue.positionsCherchees(), 12u);
    // The game played on: only its new moves are searched.
    const std::vector<tjugement> tous = revue.revoir(partie, 4, jamais);
    ASSERT_EQ(tous.size(), partie.size());
    EXPECT_EQ(debut(tous, 12), premiers);
    std::size_t cherchees = partie.size();
    EXPECT_EQ(revue.positionsCherchees(), cherchees);

    // Moves taken back: the moves still in the game keep their values, nothing is searched.
    const std::vector<tjugement> apres_annulation = revue.revoir(debut(partie, 15), 4, jamais);
    EXPECT_EQ(apres_annulation, debut(tous, 15));
    EXPECT_EQ(revue.positionsCherchees(), cherchees);
    // The same moves played again are known still.
    EXPECT_EQ(revue.revoir(debut(partie, 17), 4, jamais), debut(tous, 17));
    EXPECT_EQ(revue.positionsCherchees(), cherchees);

    // Another move in their place: it and the moves after it are new.
    std::vector<tcoupAJuger> autre = debut(partie, 16);
    const tcoups possibles = coupsPossibles(autre[15].avant, autre[15].qui);
    ASSERT_GT(possibles.nb_coups, 1);
    autre[15].colonne =
        possibles.coups[0] == autre[15].colonne ? possibles.coups[1] : possibles.coups[0];
    trejeu apres(autre[15].avant, autre[15].qui);
    apres.jouerCoup(autre[15].colonne);
    const tcoups suivants = coupsPossibles(apres.jeu(), apres.joueur());
    ASSERT_GT(suivants.nb_coups, 0);
    autre.push_back({apres.joueur(), suivants.coups[0], apres.jeu()});
    const std::vector<tjugement> revus = revue.revoir(autre, 4, jamais);
    cherchees += 2;
    EXPECT_EQ(revue.positionsCherchees(), cherchees);
    EXPECT_EQ(debut(revus, 15), debut(tous, 15));
    attendreLitteral(autre, revus, 4);

    // Another depth: every move again.
    attendreLitteral(autre, revue.revoir(autre, 3, jamais), 3);
    EXPECT_EQ(revue.positionsCherchees(), cherchees + autre.size());
}

TEST(Review, StoppedKeepsTheMovesJudgedAndReportsItsProgress) {
    const std::vector<tcoupAJuger> partie = partieDeDeuxPersonnes(5, 12);
    ASSERT_EQ(partie.size(), 12u);
    trevue revue(std::size_t(1) << 20, 1);
    std::atomic<bool> arret{false};
    std::vector<std::pair<std::size_t, std::size_t>> progres;
    const auto suivre = [&](std::size_t faits, std::size_t total) {
        progres.emplace_back(faits, total);
        if (faits == 5)
            arret = true;
    };
    const std::vector<tjugement> arretes = revue.revoir(partie, 4, arret, suivre);
    EXPECT_EQ(arretes.size(), 5u);
    EXPECT_EQ(revue.positionsCherchees(), 5u);
    attendreLitteral(debut(partie, 5), arretes, 4);

    // Stopped before it starts: what was judged, nothing searched.
    EXPECT_EQ(revue.revoir(partie, 4, arret), arretes);
    EXPECT_EQ(revue.positionsCherchees(), 5u);

    arret = false;
    progres.clear();
    const std::vector<tjugement> tous = revue.revoir(partie, 4, arret, suivre);
    EXPECT_EQ(tous.size(), partie.size());
    EXPECT_EQ(revue.positionsCherchees(), partie.size());
    EXPECT_EQ(debut(tous, 5), arretes);
    ASSERT_EQ(progres.size(), partie.size() - 5);
    EXPECT_EQ(progres.front(), std::make_pair(std::size_t(6), partie.size()));
    EXPECT_EQ(progres.back(), std::make_pair(partie.size(), partie.size()));
}

} // namespace
