// The review of a game: every move's value, the best value and the best moves must be the literal
// minimax's, for both players, in both modes, with and without the computer's opening; the known
// answers hold through it at the depths people play; and a review asked again searches only the
// moves it has not judged yet, keeps what it judged when it is stopped, and reports its progress.
#include "computer/hint.h"
#include "computer/review.h"
#include "computer/tests/known_answers.h"
#include "rules/legal_moves.h"
#include "rules/perft.h"
#include "rules/replay.h"
#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <sstream>

namespace {

const std::atomic<bool> jamais{false};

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

// "4 1,4 2 0" into the best value, its moves, the second-best value and its moves; the second
// value is pas_de_valeur when every move ties ("- -").
struct treponse {
    int32_t max = pas_de_valeur;
    tcoups meilleurs;
    int32_t max2 = pas_de_valeur;
    tcoups seconds;
};

tcoups lireColonnes(const std::string& mot) {
    tcoups l;
    for (std::size_t i = 0; i < mot.size(); i += 2)
        ajouterCoup(l, mot[i] - '0');
    return l;
}

treponse lireReponse(const std::string& texte) {
    std::istringstream s(texte);
    std::string max, meilleurs, max2, seconds;
    s >> max >> meilleurs >> max2 >> seconds;
    treponse r;
    r.max = std::stoi(max);
    r.meilleurs = lireColonnes(meilleurs);
    if (max2 != "-") {
        r.max2 = std::stoi(max2);
        r.seconds = lireColonnes(seconds);
    }
    return r;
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

// The known positions, the top row to move, are reviewed at each depth as one game whose every
// other position is turned half a turn and given to bas: a second-best move played is worth the
// second-best value, and a best move the best value.
TEST(Review, GivesTheKnownAnswersForEitherPlayerAndAnyThreads) {
    for (int32_t prof : {12, 16, 20}) {
        if (prof > prof_connue_max)
            continue;
        std::vector<tcoupAJuger> coups;
        std::vector<treponse> reponses;
        for (const tconnue& c : connues()) {
            if (c.prof != prof || c.reponse == "no move")
                continue;
            const treponse r = lireReponse(c.reponse);
            const int32_t qui = coups.size() % 2 ? bas : haut;
            const uint8_t joue = r.seconds.nb_coups ? r.seconds.coups[0] : r.meilleurs.coups[0];
            coups.push_back(
                {qui, uint8_t(colonneDuJoueur(joue, qui)), positionAAnalyser(c.jeu, qui)});
            reponses.push_back(r);
        }
        ASSERT_EQ(coups.size(), 28u);
        for (int fils : {1, 2, 4}) {
            trevue revue(trecherche::taille_table_par_defaut, fils);
            const std::vector<tjugement> jugements = revue.revoir(coups, prof, jamais);
            ASSERT_EQ(jugements.size(), coups.size());
            for (std::size_t i = 0; i < coups.size(); ++i) {
                const treponse& r = reponses[i];
                tjugement attendu;
                attendu.meilleur = r.max;
                attendu.joue = r.seconds.nb_coups ? r.max2 : r.max;
                attendu.meilleurs = colonnesDuJoueur(r.meilleurs, coups[i].qui);
                EXPECT_EQ(jugements[i], attendu)
                    << "depth " << prof << ", " << fils << " thread(s), position "
                    << decrire(coups[i].avant) << ": " << decrire(jugements[i]) << ", expected "
                    << decrire(attendu);
            }
        }
    }
}

// A game of that many moves between two people, reviewed at depth 4.
std::vector<tcoupAJuger> partieDeDeuxPersonnes(uint32_t graine, int nb_coups) {
    std::mt19937 hasard(graine);
    return coupsDeLaPartie(partieAuHasard(hasard, modes[0], nb_coups));
}

template <class T> std::vector<T> debut(const std::vector<T>& v, std::size_t n) {
    return {v.begin(), v.begin() + std::ptrdiff_t(n)};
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
