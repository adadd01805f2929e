// The game's flow without a window: searches answered by hand, late, twice or for a position that
// has gone, and the windows replaced by a recorder that goes back to the start as the board window
// does. Each row sets a phase up, makes one event happen, and says where the game stands after.
#include "computer/analysis.h"
#include "computer/hint.h"
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "rules/testing/saved_games.h"
#include "windows/flow/game_flow.h"
#include "windows/programme/programme.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

// A search that answers only when the test says so: the literal search's answer for what it was
// asked, under whatever number the test chooses.
class tchercheurManuel final : public tchercheur {
  public:
    struct tdemandeRecue {
        tnumero numero = 0;
        tjeu position;
        int32_t prof = 0;
    };

    std::vector<tdemandeRecue> demandes;
    std::optional<tnumero> en_cours;

    void nouvellePartie() override { en_cours.reset(); }
    tnumero lancer(const tjeu& position, int32_t prof) override { return demander(position, prof); }
    tnumero lancerTout(const tjeu& position, int32_t prof, ttete_de_ligne) override {
        return demander(position, prof);
    }
    void abandonner() override { en_cours.reset(); }

    tnumero derniere() const { return demandes.back().numero; }
    // A search that answers is over.
    void repondre(tnumero numero) {
        const tdemandeRecue& d = demandes.at(numero - 1);
        if (en_cours == numero)
            en_cours.reset();
        surAnalyse(numero, analyseLitterale(d.position, d.prof));
    }
    void repondreValeurs(tnumero numero) {
        const tdemandeRecue& d = demandes.at(numero - 1);
        if (en_cours == numero)
            en_cours.reset();
        surValeurs(numero, valeursLitterales(d.position, d.prof));
    }

  private:
    tnumero demander(const tjeu& position, int32_t prof) {
        demandes.push_back({tnumero(demandes.size() + 1), position, prof});
        en_cours = demandes.back().numero;
        return demandes.back().numero;
    }
};

// A review that answers only when the test says so, with the literal search's judgements.
class treviseurManuel final : public treviseur {
  public:
    struct tdemandeRecue {
        tnumero numero = 0;
        std::vector<tcoupAJuger> coups;
        int32_t prof = 0;
    };

    std::vector<tdemandeRecue> demandes;
    std::optional<tnumero> en_cours;

    tnumero lancer(const std::vector<tcoupAJuger>& coups, int32_t prof) override {
        demandes.push_back({tnumero(demandes.size() + 1), coups, prof});
        en_cours = demandes.back().numero;
        return demandes.back().numero;
    }
    void abandonner() override { en_cours.reset(); }
    tnumero derniere() const { return demandes.back().numero; }

    // The first n moves of a request judged, all of them by default.
    void repondre(tnumero numero, std::optional<std::size_t> n = std::nullopt) {
        const tdemandeRecue& d = demandes.at(numero - 1);
        std::vector<tjugement> faits;
        for (std::size_t i = 0; i < n.value_or(d.coups.size()); ++i)
            faits.push_back(jugerCoupLitteral(d.coups[i], d.prof));
        if (faits.size() == d.coups.size() && en_cours == numero)
            en_cours.reset();
        surJugements(numero, faits, d.coups.size());
    }
};

// The rules' seam as the windows fill it: the game's end goes back to the programme.
class tfenetresDuFlux final : public tenregistreur {
  public:
    explicit tfenetresDuFlux(tprogramme& programme) : programme_(programme) {}
    void retourDepart() override {
        tenregistreur::retourDepart();
        programme_.finDePartie();
    }
    // A message box lets queued answers through while it shows: the test says which.
    void message(const std::string& texte) override {
        tenregistreur::message(texte);
        if (pendant_message)
            std::exchange(pendant_message, nullptr)();
    }
    std::function<void()> pendant_message;

  private:
    tprogramme& programme_;
};

// The flow as the programme holds it, its searches driven by hand, the library and the games on
// disk in folders of the test's own.
struct tbanc {
    tchercheurManuel coup, conseil, analyse;
    treviseurManuel revue;
    QTemporaryDir dossier;
    tprogramme programme{dossier.filePath("bibliotheque.sqlite"), std::size_t(1) << 20,
                         tchercheurs{coup, conseil, analyse, revue}};
    tderoulement& flux = programme.flux();
    tfenetresDuFlux fenetres{programme};

    tbanc() {
        reinitialiserEtat();
        tderoulement::pause_demonstration = std::chrono::milliseconds(0);
    }
};

enum class tmiseEnPlace : uint8_t {
    sans_partie,
    deux_personnes,
    personne_contre_ordinateur,
    ordinateur_reflechit,
    ordinateur_ouvre,
    demonstration,
};

enum class tevenement : uint8_t {
    clic,                 // on a pit the player to move may play
    clic_refuse,          // beside every pit
    reponse,              // the computer's search answers
    reponse_deux_fois,    // ... and the same answer comes again
    reponse_inconnue,     // an answer to a request never made
    annuler,              // undo, while the search runs if it does
    annuler_puis_reponse, // undo, then the stopped search's answer comes all the same
    fermer,               // the board closed
    fermer_puis_reponse,  // the board closed, then the search's answer comes all the same
};

void installer(tbanc& b, tmiseEnPlace depart) {
    switch (depart) {
    case tmiseEnPlace::sans_partie:
        return;
    case tmiseEnPlace::deux_personnes:
        choisirDeuxPersonnes(true, 2);
        return b.flux.commencerPartie();
    case tmiseEnPlace::personne_contre_ordinateur:
        choisirContreOrdinateur(true, 2);
        return b.flux.commencerPartie();
    case tmiseEnPlace::ordinateur_reflechit:
        choisirContreOrdinateur(true, 2);
        b.flux.commencerPartie();
        return b.flux.jouerCase(tcase{2, rangee(bas)});
    case tmiseEnPlace::ordinateur_ouvre:
        choisirContreOrdinateur(false, 2);
        return b.flux.commencerPartie();
    case tmiseEnPlace::demonstration:
        choisirDeuxPersonnes(true, 1);
        return b.flux.commencerDemonstration();
    }
}

void provoquer(tbanc& b, tevenement evenement) {
    const auto repondre = [&b] {
        if (!b.coup.demandes.empty())
            b.coup.repondre(b.coup.derniere());
        QCoreApplication::processEvents(); // a demonstration plays once its pause is over
    };
    switch (evenement) {
    case tevenement::clic:
        return b.flux.jouerCase(tcase{2, rangee(joueur)});
    case tevenement::clic_refuse:
        return b.flux.jouerCase(std::nullopt);
    case tevenement::reponse:
        return repondre();
    case tevenement::reponse_deux_fois: {
        const tchercheur::tnumero numero = b.coup.derniere();
        b.coup.repondre(numero);
        return b.coup.repondre(numero);
    }
    case tevenement::reponse_inconnue:
        return b.coup.surAnalyse(1000, analyseLitterale(positionCourante(), 1));
    case tevenement::annuler:
        return b.flux.annuler();
    case tevenement::annuler_puis_reponse:
        b.flux.annuler();
        return repondre();
    case tevenement::fermer:
        return b.flux.abandonner();
    case tevenement::fermer_puis_reponse:
        b.flux.abandonner();
        return repondre();
    }
}

} // namespace

Q_DECLARE_METATYPE(tmiseEnPlace)
Q_DECLARE_METATYPE(tevenement)
Q_DECLARE_METATYPE(tphase)

class GameFlowTest : public QObject {
    Q_OBJECT

  private slots:
    // The games kept on disk go to Qt's test folders, never the player's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void eachEventLeavesTheExpectedPhaseAndGame_data();
    void eachEventLeavesTheExpectedPhaseAndGame();
    void goingBackManyMovesIsOneChange();
    void aHintShowsOnlyOnThePositionItWasAskedFor();
    void theAnalysisFollowsThePositionAndStopsWhileTheComputerThinks();
    void theAnswerOfAnEarlierGameNeverReachesTheNewOne();
    void aFinishedGameIsReviewedNotPlayed();
    void theReviewAsksOnlyForMovesItLacksAndKeepsThoseStillInTheGame();
    void theReviewWaitsWhileTheComputerThinks();
    void stoppingTheReviewKeepsTheMovesJudged();
    void theLastFinishedGameIsKeptButNeverADemonstration();
    void eachCommandSaysWhatItChanged_data();
    void eachCommandSaysWhatItChanged();
    void aCommandInsideAnotherEmitsNothingOfItsOwn();
    void theReviewsMovesAreTheGamesRecord_data();
    void theReviewsMovesAreTheGamesRecord();
};

void GameFlowTest::eachEventLeavesTheExpectedPhaseAndGame_data() {
    QTest::addColumn<tmiseEnPlace>("depart");
    QTest::addColumn<tevenement>("evenement");
    QTest::addColumn<tphase>("phase");
    QTest::addColumn<int>("coups");      // the moves on the board, the opening apart
    QTest::addColumn<bool>("ouverture"); // the computer's opening is on the board
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("recherche"); // the computer's search runs

    using d = tmiseEnPlace;
    using e = tevenement;
    using p = tphase;
    // clang-format off
    QTest::addRow("no game, click")             << d::sans_partie << e::clic        << p::sans_partie   << 0 << false << 0 << false;
    QTest::addRow("no game, undo")              << d::sans_partie << e::annuler     << p::sans_partie   << 0 << false << 0 << false;
    QTest::addRow("no game, unknown answer")    << d::sans_partie << e::reponse_inconnue << p::sans_partie << 0 << false << 0 << false;

    QTest::addRow("two people, click")          << d::deux_personnes << e::clic        << p::main_personne << 1 << false << 0 << false;
    QTest::addRow("two people, refused click")  << d::deux_personnes << e::clic_refuse << p::main_personne << 0 << false << 1 << false;
    QTest::addRow("two people, unknown answer") << d::deux_personnes << e::reponse_inconnue << p::main_personne << 0 << false << 0 << false;
    QTest::addRow("two people, undo")           << d::deux_personnes << e::annuler     << p::main_personne << 0 << false << 0 << false;
    QTest::addRow("two people, close")          << d::deux_personnes << e::fermer      << p::sans_partie   << 0 << false << 0 << false;

    QTest::addRow("person to move, click")      << d::personne_contre_ordinateur << e::clic << p::reflexion << 1 << false << 0 << true;
    QTest::addRow("person to move, refused")    << d::personne_contre_ordinateur << e::clic_refuse << p::main_personne << 0 << false << 1 << false;

    QTest::addRow("thinking, click")            << d::ordinateur_reflechit << e::clic              << p::reflexion     << 1 << false << 0 << true;
    QTest::addRow("thinking, answer")           << d::ordinateur_reflechit << e::reponse           << p::main_personne << 2 << false << 0 << false;
    QTest::addRow("thinking, answer twice")     << d::ordinateur_reflechit << e::reponse_deux_fois << p::main_personne << 2 << false << 0 << false;
    QTest::addRow("thinking, unknown answer")   << d::ordinateur_reflechit << e::reponse_inconnue  << p::reflexion     << 1 << false << 0 << true;
    QTest::addRow("thinking, undo")             << d::ordinateur_reflechit << e::annuler           << p::main_personne << 0 << false << 0 << false;
    QTest::addRow("thinking, undo, late answer")<< d::ordinateur_reflechit << e::annuler_puis_reponse << p::main_personne << 0 << false << 0 << false;
    QTest::addRow("thinking, close")            << d::ordinateur_reflechit << e::fermer            << p::sans_partie   << 1 << false << 0 << false;
    QTest::addRow("thinking, close, late answer") << d::ordinateur_reflechit << e::fermer_puis_reponse << p::sans_partie << 1 << false << 0 << false;

    QTest::addRow("opening, click")             << d::ordinateur_ouvre << e::clic              << p::ouverture     << 0 << false << 0 << true;
    QTest::addRow("opening, answer")            << d::ordinateur_ouvre << e::reponse           << p::main_personne << 0 << true  << 0 << false;
    QTest::addRow("opening, answer twice")      << d::ordinateur_ouvre << e::reponse_deux_fois << p::main_personne << 0 << true  << 0 << false;
    QTest::addRow("opening, undo")              << d::ordinateur_ouvre << e::annuler           << p::ouverture     << 0 << false << 0 << true;
    QTest::addRow("opening, close, late answer")<< d::ordinateur_ouvre << e::fermer_puis_reponse << p::sans_partie << 0 << false << 0 << false;

    QTest::addRow("demonstration, answer")      << d::demonstration << e::reponse     << p::demonstration << 1 << false << 0 << true;
    QTest::addRow("demonstration, click")       << d::demonstration << e::clic        << p::sans_partie   << 0 << false << 0 << false;
    QTest::addRow("demonstration, undo")        << d::demonstration << e::annuler     << p::demonstration << 0 << false << 0 << true;
    QTest::addRow("demonstration, close, late answer") << d::demonstration << e::fermer_puis_reponse << p::sans_partie << 0 << false << 0 << false;
    // clang-format on
}

void GameFlowTest::eachEventLeavesTheExpectedPhaseAndGame() {
    QFETCH(tmiseEnPlace, depart);
    QFETCH(tevenement, evenement);
    QFETCH(tphase, phase);
    QFETCH(int, coups);
    QFETCH(bool, ouverture);
    QFETCH(int, messages);
    QFETCH(bool, recherche);
    tbanc b;
    installer(b, depart);

    provoquer(b, evenement);

    QCOMPARE(b.flux.phase(), phase);
    QCOMPARE(int(coupsJoues().size()), coups);
    QCOMPARE(ouvertureJouee().has_value(), ouverture);
    QCOMPARE(int(b.fenetres.messages.size()), messages);
    if (messages > 0)
        QCOMPARE(b.fenetres.messages.back(), std::string("Vous ne pouvez pas jouer là !"));
    QCOMPARE(b.coup.en_cours.has_value(), recherche);
    QCOMPARE(b.flux.reflechit(), phase == tphase::reflexion || phase == tphase::ouverture);
    // Closing acts exactly while a game is on the board; the review is asked for while a person
    // plays, the computer thinking or not (it then waits).
    QCOMPARE(b.flux.peutAgir(tcommandePlateau::fermer), phase != tphase::sans_partie);
    QCOMPARE(b.flux.peutAgir(tcommandePlateau::revoir),
             phase == tphase::main_personne || phase == tphase::reflexion);
}

namespace {

tchangements changementsVus(const QSignalSpy& espion) {
    tchangements tous;
    for (const QList<QVariant>& signal : espion)
        tous |= signal.at(0).value<tchangements>();
    return tous;
}

} // namespace

Q_DECLARE_METATYPE(tchangements)

// Each command emits once, naming what it changed, so that the followers of anything else skip it.
void GameFlowTest::eachCommandSaysWhatItChanged_data() {
    QTest::addColumn<int>("cas");
    QTest::addColumn<tchangements>("attendus");
    using enum tchangement;
    QTest::addRow("an analysis depth") << 0 << tchangements(analyse);
    QTest::addRow("a move, the analysis shown") << 1 << (position | analyse);
    QTest::addRow("a hint asked for") << 2 << tchangements(conseil);
    QTest::addRow("a move judged") << 3 << tchangements(revue);
    QTest::addRow("a game set up") << 4 << tout_change;
    QTest::addRow("undo while the computer thinks") << 5 << (position | phase);
    QTest::addRow("the review asked for") << 6 << tchangements(revue);
    QTest::addRow("the hint shown, cleared") << 7 << tchangements(conseil);
}
void GameFlowTest::eachCommandSaysWhatItChanged() {
    QFETCH(int, cas);
    QFETCH(tchangements, attendus);
    tbanc b;
    choisirDeuxPersonnes(true, 2);
    b.flux.commencerPartie();
    b.flux.montrerAnalyse(true);
    if (cas == 3) {
        b.flux.revoirPartie();
        b.flux.jouerCase(tcase{2, rangee(bas)});
    }
    if (cas == 7) {
        b.flux.demanderConseil();
        b.conseil.repondre(b.conseil.derniere());
        QVERIFY(b.flux.conseilAffiche());
    }
    if (cas == 5) {
        b.flux.montrerAnalyse(false);
        choisirContreOrdinateur(true, 2);
        b.flux.commencerPartie();
        b.flux.jouerCase(tcase{2, rangee(bas)});
    }
    QSignalSpy changements(&b.flux, &tderoulement::changement);
    switch (cas) {
    case 0:
        b.analyse.repondreValeurs(b.analyse.derniere());
        break;
    case 1:
        b.flux.jouerCase(tcase{2, rangee(bas)});
        break;
    case 2:
        b.flux.demanderConseil();
        break;
    case 3:
        b.revue.repondre(b.revue.derniere());
        break;
    case 4:
        b.flux.recommencer();
        break;
    case 5:
        b.flux.annuler();
        break;
    case 6:
        b.flux.revoirPartie();
        break;
    case 7:
        b.flux.effacerConseil();
        break;
    }
    QCOMPARE(changements.count(), 1);
    QCOMPARE(changementsVus(changements), attendus);
}

// A message box of a command lets a search's answer through: the answer's own command adds to the
// outer one's signal, emitted once when the outer command ends, never while the box shows.
void GameFlowTest::aCommandInsideAnotherEmitsNothingOfItsOwn() {
    tbanc b;
    choisirDeuxPersonnes(true, 2);
    b.flux.commencerPartie();
    b.flux.montrerAnalyse(true);
    QSignalSpy changements(&b.flux, &tderoulement::changement);
    int pendant = -1;
    b.fenetres.pendant_message = [&] {
        b.analyse.repondreValeurs(b.analyse.derniere());
        pendant = int(changements.count());
    };
    b.flux.jouerCase(std::nullopt); // refused: a message
    QCOMPARE(b.fenetres.messages.size(), std::size_t(1));
    QCOMPARE(pendant, 0);
    QVERIFY(b.flux.analyseAffichee().has_value());
    QCOMPARE(changements.count(), 1);
    QCOMPARE(changementsVus(changements), tchangements(tchangement::analyse));
}

// The review's moves come from the game's own lists: they are the record's, the opening first and
// the moves to redo last, after plays, undos, redos and jumps, and for a finished game.
void GameFlowTest::theReviewsMovesAreTheGamesRecord_data() {
    QTest::addColumn<bool>("ouverture");
    QTest::addColumn<bool>("finie");
    QTest::addColumn<QList<int>>("aller"); // the positions jumped to, in turn
    QTest::addRow("two people, back and forth") << false << false << QList<int>{12, 3, 7, 0, 12};
    QTest::addRow("the computer's opening") << true << false << QList<int>{4, 0, 9};
    QTest::addRow("a finished game") << false << true << QList<int>{0, 5, 1000};
}
void GameFlowTest::theReviewsMovesAreTheGamesRecord() {
    QFETCH(bool, ouverture);
    QFETCH(bool, finie);
    QFETCH(QList<int>, aller);
    tbanc b;
    std::mt19937 hasard(12);
    tpartieEnregistree partie;
    if (finie) {
        partie = partieTermineeAuHasard(hasard, false, false, 1);
    } else {
        tpartieVoulue voulue;
        voulue.coups = 12;
        voulue.contre_ordinateur = ouverture;
        voulue.personne_commence = !ouverture;
        jouerPartie(voulue, hasard);
        partie = *partieEnCours();
    }
    b.flux.commencerPartieChargee(partie);
    QCOMPARE(ouvertureJouee().has_value(), ouverture);
    b.flux.revoirPartie();
    for (const int n : aller) {
        b.flux.allerAuCoup(std::size_t(n));
        std::size_t premier_a_retablir = 0;
        QCOMPARE(b.flux.coupsDeLaRevue(), coupsDeLaPartie(*partieJouee(), &premier_a_retablir));
        QCOMPARE(b.flux.coupsCourants(), premier_a_retablir);
        // Only the moves on the board are asked for, never the moves to redo.
        if (b.revue.en_cours)
            QCOMPARE(b.revue.demandes.back().coups.size(), b.flux.coupsCourants());
    }
    // A move in place of the moves to redo.
    if (!finie) {
        b.flux.allerAuCoup(2);
        b.flux.jouerCase(tcase{coupQuiContinue(hasard), rangee(joueur)});
        QCOMPARE(b.flux.coupsDeLaRevue(), coupsDeLaPartie(*partieJouee()));
    }
}

// Forty moves taken back from the list are one change for everything that follows the game.
void GameFlowTest::goingBackManyMovesIsOneChange() {
    tbanc b;
    std::mt19937 hasard(7);
    tpartieVoulue voulue;
    voulue.coups = 40;
    jouerPartie(voulue, hasard);
    const tpartieEnregistree partie = *partieEnCours();
    b.flux.commencerPartieChargee(partie);
    QCOMPARE(coupsJoues().size(), partie.coups.size());
    QSignalSpy changements(&b.flux, &tderoulement::changement);

    b.flux.allerAuCoup(0);

    QCOMPARE(coupsJoues().size(), std::size_t(0));
    QCOMPARE(coupsARetablir().size(), partie.coups.size());
    QCOMPARE(changements.count(), 1);
}

void GameFlowTest::aHintShowsOnlyOnThePositionItWasAskedFor() {
    tbanc b;
    choisirDeuxPersonnes(true, 2);
    b.flux.commencerPartie();
    b.flux.demanderConseil();
    QVERIFY(b.flux.chercheConseil());
    const tchercheur::tnumero premiere = b.conseil.derniere();
    b.conseil.repondre(premiere);
    const std::optional<tcase> conseil = b.flux.conseilAffiche();
    QVERIFY(conseil.has_value());
    QCOMPARE(conseil->rangee, rangee(bas));

    // Asked again, then the position changes before the answer: it never shows, even delivered.
    b.flux.demanderConseil();
    b.flux.jouerCase(tcase{0, rangee(bas)});
    QVERIFY(!b.flux.chercheConseil());
    b.conseil.repondre(b.conseil.derniere());
    QVERIFY(!b.flux.conseilAffiche());

    // Back on the position of the first hint, the first hint shows again.
    b.flux.annuler();
    QCOMPARE(b.flux.conseilAffiche(), std::nullopt); // the second request replaced it
    b.flux.demanderConseil();
    b.conseil.repondre(premiere); // an answer to an older request
    QVERIFY(!b.flux.conseilAffiche());
    b.conseil.repondre(b.conseil.derniere());
    QCOMPARE(b.flux.conseilAffiche(), conseil);
}

void GameFlowTest::theAnalysisFollowsThePositionAndStopsWhileTheComputerThinks() {
    tbanc b;
    choisirContreOrdinateur(true, 2);
    b.flux.commencerPartie();
    QSignalSpy changements(&b.flux, &tderoulement::changement);
    b.flux.montrerAnalyse(true);
    QCOMPARE(changements.count(), 1);
    QVERIFY(b.flux.analyseEnCours());
    const tjeu analysee = b.analyse.demandes.back().position;
    QCOMPARE(analysee, positionAAnalyser(positionCourante(), bas));
    b.analyse.repondreValeurs(b.analyse.derniere());
    QVERIFY(b.flux.analyseAffichee().has_value());
    QVERIFY(!b.flux.analyseEnCours());
    // The hint of the depth the analysis finished is its best move, without a search of its own.
    const std::size_t conseils = b.conseil.demandes.size();
    b.flux.demanderConseil();
    QCOMPARE(b.conseil.demandes.size(), conseils);
    QVERIFY(b.flux.conseilAffiche().has_value());

    const tchercheur::tnumero avant = b.analyse.derniere();
    b.flux.jouerCase(tcase{2, rangee(bas)});
    QCOMPARE(b.flux.phase(), tphase::reflexion);
    QVERIFY(!b.flux.analyseEnCours());
    QVERIFY(!b.flux.analyseAffichee());
    b.analyse.repondreValeurs(avant); // late: the position has gone
    QVERIFY(!b.flux.analyseAffichee());

    b.coup.repondre(b.coup.derniere());
    QCOMPARE(b.flux.phase(), tphase::main_personne);
    QVERIFY(b.flux.analyseEnCours());
    QVERIFY(b.analyse.derniere() > avant);
}

void GameFlowTest::theAnswerOfAnEarlierGameNeverReachesTheNewOne() {
    tbanc b;
    choisirContreOrdinateur(false, 2);
    b.flux.commencerPartie();
    const tchercheur::tnumero ancienne = b.coup.derniere();
    // The same opening position searched again in a new game, at another depth.
    choisirContreOrdinateur(false, 4);
    b.flux.commencerPartie();
    b.coup.repondre(ancienne);
    QCOMPARE(b.flux.phase(), tphase::ouverture);
    QVERIFY(!ouvertureJouee());
    b.coup.repondre(b.coup.derniere());
    QCOMPARE(b.flux.phase(), tphase::main_personne);
    QVERIFY(ouvertureJouee().has_value());
}

// Clicks play nothing and say nothing; moves go back and forth and never end the game again; the
// review starts by itself, on every move up to the one on the board.
void GameFlowTest::aFinishedGameIsReviewedNotPlayed() {
    tbanc b;
    std::mt19937 hasard(3);
    const tpartieEnregistree finie = partieTermineeAuHasard(hasard, true, true, 3);
    b.flux.commencerPartieChargee(finie);
    QCOMPARE(b.flux.phase(), tphase::revue);
    QVERIFY(b.flux.resultat().has_value());
    QCOMPARE(b.flux.resultat()->score_haut + b.flux.resultat()->score_bas, nb_graines_total);
    QCOMPARE(coupsJoues().size(), finie.coups.size());
    const std::size_t nb_coups = finie.coups.size() + 1; // the opening too
    QCOMPARE(b.revue.demandes.size(), std::size_t(1));
    QCOMPARE(b.revue.demandes.back().coups.size(), nb_coups);
    QCOMPARE(b.revue.demandes.back().prof, 3);

    const tjeu fin = positionCourante();
    for (int colonne = 0; colonne < nb_colonnes; ++colonne)
        b.flux.jouerCase(tcase{colonne, rangee(joueur)});
    QCOMPARE(positionCourante(), fin);
    QVERIFY(b.fenetres.messages.empty());
    QVERIFY(!b.flux.peutAgir(tcommandePlateau::conseil));
    QVERIFY(b.flux.peutAgir(tcommandePlateau::enregistrer));
    QCOMPARE(partieJouee(), finie);

    b.flux.allerAuCoup(0);
    QCOMPARE(coupsJoues().size(), std::size_t(0));
    QCOMPARE(b.flux.phase(), tphase::revue);
    b.flux.allerAuCoup(finie.coups.size());
    QCOMPARE(positionCourante(), fin);
    QCOMPARE(b.flux.phase(), tphase::revue);
    QVERIFY(b.fenetres.messages.empty());
    QCOMPARE(b.fenetres.retours, 0);
}

void GameFlowTest::theReviewAsksOnlyForMovesItLacksAndKeepsThoseStillInTheGame() {
    tbanc b;
    std::mt19937 hasard(8);
    tpartieVoulue voulue;
    voulue.coups = 12;
    voulue.profondeur = 2;
    jouerPartie(voulue, hasard);
    b.flux.commencerPartieChargee(*partieEnCours());
    QVERIFY(b.revue.demandes.empty()); // not asked for
    b.flux.revoirPartie();
    QCOMPARE(b.revue.demandes.size(), std::size_t(1));
    QCOMPARE(b.revue.demandes.back().coups.size(), std::size_t(12));
    b.revue.repondre(b.revue.derniere());
    QCOMPARE(b.flux.jugements().size(), std::size_t(12));
    QVERIFY(!b.flux.revueEnCours());
    for (std::size_t i = 0; i < 12; ++i)
        QCOMPARE(b.flux.jugements()[i],
                 jugerCoupLitteral(b.flux.coupsDeLaRevue()[i], voulue.profondeur));

    // A new move: the review is asked again, and the twelve judged stay.
    b.flux.jouerCase(tcase{coupQuiContinue(hasard), rangee(joueur)});
    QCOMPARE(b.revue.demandes.size(), std::size_t(2));
    QCOMPARE(b.revue.demandes.back().coups.size(), std::size_t(13));
    QCOMPARE(b.flux.jugements().size(), std::size_t(12));
    b.revue.repondre(b.revue.derniere());
    QCOMPARE(b.flux.jugements().size(), std::size_t(13));

    // Undo keeps every judgement, the moves to redo included; nothing is left to ask.
    b.flux.allerAuCoup(5);
    QCOMPARE(b.flux.coupsCourants(), std::size_t(5));
    QCOMPARE(b.flux.jugements().size(), std::size_t(13));
    QCOMPARE(b.revue.demandes.size(), std::size_t(2));
    // Another move in their place: only the five still in the game stay.
    b.flux.jouerCase(tcase{coupQuiContinue(hasard), rangee(joueur)});
    QVERIFY(b.flux.jugements().size() <= std::size_t(5));
    QCOMPARE(b.revue.demandes.back().coups.size(), std::size_t(6));
}

void GameFlowTest::theReviewWaitsWhileTheComputerThinks() {
    tbanc b;
    choisirContreOrdinateur(true, 2);
    b.flux.commencerPartie();
    b.flux.revoirPartie();
    b.flux.jouerCase(tcase{2, rangee(bas)});
    QCOMPARE(b.flux.phase(), tphase::reflexion);
    QVERIFY(!b.revue.en_cours.has_value());
    QVERIFY(!b.flux.revueEnCours());
    b.coup.repondre(b.coup.derniere());
    QCOMPARE(b.flux.phase(), tphase::main_personne);
    QVERIFY(b.revue.en_cours.has_value());
    QCOMPARE(b.revue.demandes.back().coups.size(), std::size_t(2)); // the answer too
}

void GameFlowTest::stoppingTheReviewKeepsTheMovesJudged() {
    tbanc b;
    std::mt19937 hasard(9);
    tpartieVoulue voulue;
    voulue.coups = 10;
    jouerPartie(voulue, hasard);
    b.flux.commencerPartieChargee(*partieEnCours());
    b.flux.revoirPartie();
    const treviseur::tnumero premiere = b.revue.derniere();
    b.revue.repondre(premiere, 4);
    QCOMPARE(b.flux.jugements().size(), std::size_t(4));
    QVERIFY(b.flux.revueEnCours());
    b.flux.arreterRevue();
    QVERIFY(!b.flux.revueVoulue());
    QVERIFY(!b.revue.en_cours.has_value());
    b.revue.repondre(premiere); // late
    QCOMPARE(b.flux.jugements().size(), std::size_t(4));
    // Asked again, the review goes on from there.
    b.flux.revoirPartie();
    QCOMPARE(b.revue.demandes.size(), std::size_t(2));
    b.revue.repondre(b.revue.derniere());
    QCOMPARE(b.flux.jugements().size(), std::size_t(10));
}

void GameFlowTest::theLastFinishedGameIsKeptButNeverADemonstration() {
    tbanc b;
    std::mt19937 hasard(4);
    tpartieEnregistree finie = partieTermineeAuHasard(hasard, false, false, 1);
    const uint8_t dernier = finie.coups.back();
    finie.coups.pop_back();
    b.flux.commencerPartieChargee(finie);
    QCOMPARE(b.flux.phase(), tphase::main_personne);
    b.flux.jouerCase(tcase{dernier, rangee(joueur)});
    QVERIFY(b.flux.finieEnJouant());
    finie.coups.push_back(dernier);
    QCOMPARE(b.flux.derniereTerminee(), finie);

    choisirDeuxPersonnes(true, 0);
    b.flux.commencerDemonstration();
    for (int i = 0; i < 500 && !b.flux.finieEnJouant(); ++i)
        provoquer(b, tevenement::reponse);
    QVERIFY(b.flux.finieEnJouant());
    QCOMPARE(b.flux.derniereTerminee(), finie);
}

QTEST_GUILESS_MAIN(GameFlowTest)
#include "game_flow_test.moc"
