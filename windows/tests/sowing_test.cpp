// Moves shown slowly on the board: what the board draws at each step, what a click or a key does
// meanwhile, what waits for the showing (the computer's answer, the game's end, the spoken
// description), what never animates, and "Revoir le coup". The boards are read from what the
// paint handler drew, step by step; a few pixels check the rings.
#include "fixture.h"

#include "rules/sowing_steps.h"
#include "rules/testing/saved_games.h"
#include "windows/board/history_window.h"
#include "windows/drawing/sowing_view.h"
#include "windows/program/application.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>

#include <chrono>
#include <random>
#include <vector>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(tetape)
Q_DECLARE_METATYPE(std::vector<tcase>)

namespace {

// bas lifts 13 seeds from its last pit: a lap over the emptied pit, ending on haut's column 4,
// which is taken with the column 5 before it (the look-back).
const tjeu treize = [] {
    tjeu j;
    j.tableau = plateau({4, 4, 4, 4, 1, 0}, {4, 4, 3, 3, 3, 13});
    j.score = {1, 0};
    return j;
}();

// Steps slow enough that nothing but the test ends a showing.
void pasSansFin() {
    tsemailles::pas = 1h;
    tsemailles::duree_max = 10h;
}

// What the board drew at each step of a move.
struct tdessins {
    std::vector<tvuePlateau> vues;
    std::vector<QString> scores;
    std::vector<QString> tours;
    std::vector<std::size_t> coups_joues; // how many moves the game had then
    std::vector<std::size_t> rangs;
    std::vector<std::size_t> nombres;

    explicit tdessins(TForm2& form2) {
        QObject::connect(&form2.flux(), &tderoulement::etapeSemailles, &form2, [this, &form2] {
            vues.push_back(form2.vueDessinee());
            scores.push_back(form2.scoreDessine());
            tours.push_back(form2.Label2->text());
            coups_joues.push_back(coupsJoues().size());
            rangs.push_back(form2.flux().semailles().rang());
            nombres.push_back(form2.flux().semailles().nombre());
        });
    }
};

// The views the steps of a move should draw, from the red pit and hint of the game's own view.
std::vector<tvuePlateau> vuesAttendues(const tjeu& avant, int qui, int colonne, tvuePlateau jeu) {
    std::vector<tvuePlateau> vues;
    tjeu position = avant;
    for (const tetape& e : etapesCoup(avant, qui, uint8_t(colonne))) {
        appliquerEtape(position, qui, e);
        vues.push_back(vueDEtape(jeu, position, e));
    }
    return vues;
}

void comparerVues(const std::vector<tvuePlateau>& dessinees,
                  const std::vector<tvuePlateau>& attendues) {
    QCOMPARE(dessinees.size(), attendues.size());
    for (std::size_t k = 0; k < attendues.size(); ++k) {
        QVERIFY2(dessinees[k].tableau == attendues[k].tableau, qPrintable(QString::number(k)));
        QVERIFY2(dessinees[k].entourees == attendues[k].entourees, qPrintable(QString::number(k)));
        QCOMPARE(dessinees[k].entourees_prises, attendues[k].entourees_prises);
        QCOMPARE(dessinees[k].derniere_case, attendues[k].derniere_case);
        QCOMPARE(dessinees[k].dernier_joueur, attendues[k].dernier_joueur);
    }
}

// The board drawn is the game's own, without a ring.
bool plateauDuJeu(const TForm2& form2) {
    return form2.vueDessinee().tableau == tableau && form2.vueDessinee().entourees.empty();
}

bool vert(QColor c) {
    return c.green() > 120 && c.red() < 60 && c.blue() < 110;
}

} // namespace

class SowingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { presenterApplication(); }
    void init() {
        tsemailles::pas = 1ms;
        tsemailles::duree_max = 1500ms;
        tderoulement::pause_demonstration = 0ms;
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear(); // every test starts as a first start
    }

    void thePaceKeepsEveryMoveWithinItsLongestShowing();
    void theOptionIsOffAtFirstStartAndRememberedAfter();
    void theBoardsDrawnDuringAMoveAreItsStepsInOrder();
    void aStepRingsWhatItTouches_data();
    void aStepRingsWhatItTouches();
    void aStepRingsItsPitInGreen();
    void aClickOrAKeyDuringAShowingEndsItAndPlaysNothing_data();
    void aClickOrAKeyDuringAShowingEndsItAndPlaysNothing();
    void anotherCommandEndsTheShowingThenActs();
    void theComputersAnswerIsShownOnlyAfterThePersonsMove();
    void eachMoveIsShownWholeBeforeTheNext_data();
    void eachMoveIsShownWholeBeforeTheNext();
    void theEndOfTheGameWaitsForItsLastMoveToBeShown();
    void theListAndTheSpokenDescriptionFollowOnceTheShowingEnds();
    void undoRedoJumpsAndOpeningNeverAnimate();
    void revoirLeCoupShowsTheMoveThatLedToTheBoard_data();
    void revoirLeCoupShowsTheMoveThatLedToTheBoard();
};

// About 120 ms a step, and faster for long moves so that none takes more than about 1.5 s.
void SowingTest::thePaceKeepsEveryMoveWithinItsLongestShowing() {
    tsemailles::pas = 120ms;
    tsemailles::duree_max = 1500ms;
    tsemailles s;
    s.montrer(positionDepart(), bas, 2); // 5 steps
    QCOMPARE(s.intervalle(), 120ms);
    s.montrer(treize, bas, 5); // 17 steps
    QCOMPARE(s.nombre(), std::size_t(17));
    QVERIFY(s.intervalle() < 120ms);
    QVERIFY(s.intervalle() * long(s.nombre()) <= 1500ms);
    QVERIFY(s.intervalle() * long(s.nombre()) > 1400ms);
    s.arreter();
}

void SowingTest::theOptionIsOffAtFirstStartAndRememberedAfter() {
    {
        tfenetresDeTest f;
        QVERIFY(!f.form2.menu.semailles->isChecked());
        f.ouvrirDeuxPersonnes();
        f.cliquer(tcase{2, 1});
        QVERIFY(!f.form2.flux().montreUnCoup()); // drawn at once, as always
        QCOMPARE(coupsJoues().size(), std::size_t(1));
        f.form2.menu.semailles->trigger();
        QVERIFY(f.form2.menu.semailles->isChecked());
    }
    tfenetresDeTest f;
    QVERIFY(f.form2.menu.semailles->isChecked());
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    QVERIFY(f.form2.flux().montreUnCoup());
}

// Each step draws the board as it leaves it, with its pit ringed; the turn and the red pit change
// as the showing starts, the score last; then the game's own board, without a ring.
void SowingTest::theBoardsDrawnDuringAMoveAreItsStepsInOrder() {
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    placerPosition(treize);
    tdessins d(f.form2);

    f.cliquer(tcase{5, 1});
    QVERIFY(f.form2.flux().montreUnCoup());
    QTRY_VERIFY(!f.form2.flux().montreUnCoup());

    const std::vector<tvuePlateau> attendues =
        vuesAttendues(treize, bas, 5, {tableau, bas, 5, std::nullopt});
    comparerVues(d.vues, attendues);
    const std::vector<tetape> etapes = etapesCoup(treize, bas, 5);
    QCOMPARE(etapes.size(), std::size_t(17)); // the lift, 13 seeds, 2 captures, the score
    QCOMPARE(etapes[15].genre, tgenre_etape::prise);
    for (std::size_t k = 0; k < d.tours.size(); ++k)
        QCOMPARE(d.tours[k], QString("C'est à haut de jouer !"));
    for (std::size_t k = 0; k + 1 < d.scores.size(); ++k)
        QCOMPARE(d.scores[k], QString("Score : haut : 1, bas : 0"));
    QCOMPARE(d.scores.back(), QString("Score : haut : 1, bas : 5"));
    QVERIFY(plateauDuJeu(f.form2));
    QCOMPARE(f.form2.scoreDessine(), QString("Score : haut : 1, bas : 5"));
    QCOMPARE(score, (tscores{1, 5}));
}

void SowingTest::aStepRingsWhatItTouches_data() {
    QTest::addColumn<tetape>("etape");
    QTest::addColumn<std::vector<tcase>>("entourees");
    QTest::addColumn<bool>("prises");
    const std::array<int32_t, 6> rangee{1, 1, 0, 0, 0, 0};
    QTest::addRow("the pit lifted")
        << tetape{tgenre_etape::leve, {3, 1}, 4, {}} << std::vector<tcase>{{3, 1}} << false;
    QTest::addRow("a pit sown") << tetape{tgenre_etape::seme, {0, 0}, 1, {}}
                                << std::vector<tcase>{{0, 0}} << false;
    QTest::addRow("a pit taken") << tetape{tgenre_etape::prise, {4, 0}, 3, {}}
                                 << std::vector<tcase>{{4, 0}} << true;
    QTest::addRow("the row given back")
        << tetape{tgenre_etape::rendu, {0, 1}, 2, rangee}
        << std::vector<tcase>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}} << true;
    QTest::addRow("the score") << tetape{tgenre_etape::marque, {0, 0}, 2, {}}
                               << std::vector<tcase>{} << false;
}

// The board of the step, the game's red pit and hint kept, and the rings of what it touches.
void SowingTest::aStepRingsWhatItTouches() {
    QFETCH(tetape, etape);
    QFETCH(std::vector<tcase>, entourees);
    QFETCH(bool, prises);
    const tvuePlateau jeu{depart, haut, 2, tcase{1, 1}};
    const tjeu position{{3, 4}, plateau({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1})};
    const tvuePlateau vue = vueDEtape(jeu, position, etape);
    QVERIFY(vue.tableau == position.tableau);
    QVERIFY(vue.entourees == entourees);
    QCOMPARE(vue.entourees_prises, prises);
    QCOMPARE(vue.derniere_case, 2);
    QCOMPARE(vue.dernier_joueur, haut);
    QCOMPARE(vue.conseil, std::optional(tcase{1, 1}));
}

void SowingTest::aStepRingsItsPitInGreen() {
    pasSansFin();
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1}); // the lift: bas's column 2 ringed
    const QPoint sur_anneau = centreDeCase({2, 1}) - QPoint(0, 81);
    QVERIFY(vert(f.form2.PaintBox1->grab().toImage().pixelColor(sur_anneau)));
    f.form2.flux().finirSemailles();
    QVERIFY(!vert(f.form2.PaintBox1->grab().toImage().pixelColor(sur_anneau)));
}

void SowingTest::aClickOrAKeyDuringAShowingEndsItAndPlaysNothing_data() {
    QTest::addColumn<int>("touche"); // none for a click
    QTest::addRow("a click on a pit of the player to move") << 0;
    QTest::addRow("the key of a pit of the player to move") << int(Qt::Key_3);
    QTest::addRow("a key that plays nothing") << int(Qt::Key_X);
}

void SowingTest::aClickOrAKeyDuringAShowingEndsItAndPlaysNothing() {
    QFETCH(int, touche);
    pasSansFin();
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    QVERIFY(f.form2.flux().montreUnCoup());
    QVERIFY(!plateauDuJeu(f.form2));
    const etat_interne::tetat apres_le_coup = etatComplet();

    if (touche)
        QTest::keyClick(f.form2.PaintBox1, Qt::Key(touche));
    else
        f.cliquer(tcase{2, 0});

    QVERIFY(!f.form2.flux().montreUnCoup());
    QVERIFY(etatComplet() == apres_le_coup);
    QVERIFY(f.enregistreur.messages.empty());
    QVERIFY(plateauDuJeu(f.form2));
    // The next one plays.
    f.cliquer(tcase{2, 0});
    QCOMPARE(coupsJoues().size(), std::size_t(2));
}

// Undo during a showing takes back the move, whose showing is over: the board is the game's.
void SowingTest::anotherCommandEndsTheShowingThenActs() {
    pasSansFin();
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    QVERIFY(f.form2.flux().montreUnCoup());
    f.form2.menu.annuler->trigger();
    QVERIFY(!f.form2.flux().montreUnCoup());
    QVERIFY(coupsJoues().empty());
    QCOMPARE(tableau, depart);
    QVERIFY(plateauDuJeu(f.form2));
    QVERIFY(f.form2.menu.retablir->isEnabled());
}

// The computer searches while the person's move is shown; its answer waits for the showing to
// end, and is shown in its turn.
void SowingTest::theComputersAnswerIsShownOnlyAfterThePersonsMove() {
    pasSansFin();
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirContreOrdinateur(true, 1);
    f.cliquer(tcase{2, 1});
    QTRY_VERIFY(f.form2.flux().reponseRetenue());
    QCOMPARE(coupsJoues().size(), std::size_t(1));
    const std::vector<tcase> levee_de_bas{tcase{2, 1}};
    QVERIFY(f.form2.vueDessinee().entourees == levee_de_bas);

    f.cliquer(tcase{0, 1});
    QCOMPARE(coupsJoues().size(), std::size_t(2));
    QCOMPARE(dernier_joueur, haut);
    QVERIFY(f.form2.flux().montreUnCoup());
    const std::vector<tcase> levee{tcase{derniere_case, rangee(haut)}};
    QVERIFY(f.form2.vueDessinee().entourees == levee);
    f.cliquer(tcase{0, 1});
    QVERIFY(!f.form2.flux().montreUnCoup());
    QCOMPARE(f.form2.phase(), tphase::main_personne);
    QCOMPARE(coupsJoues().size(), std::size_t(2));
}

void SowingTest::eachMoveIsShownWholeBeforeTheNext_data() {
    QTest::addColumn<bool>("demonstration");
    QTest::addRow("against the computer") << false;
    QTest::addRow("a demonstration") << true;
}

// At each step, the move shown is the last one played, and a new move's first step comes only
// after the previous move's last.
void SowingTest::eachMoveIsShownWholeBeforeTheNext() {
    QFETCH(bool, demonstration);
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    tdessins d(f.form2);
    if (demonstration) {
        f.form1.SpinEdit1->setValue(2);
        f.form1.menu.demonstration->trigger();
    } else {
        f.ouvrirContreOrdinateur(true, 1);
        f.cliquer(tcase{2, 1});
    }
    // A demonstration goes on: it is stopped once it has shown a few moves, maybe mid-move.
    const std::size_t coups_vus = demonstration ? 6 : 2;
    QTRY_VERIFY(!d.coups_joues.empty() && d.coups_joues.back() >= coups_vus &&
                (demonstration || !f.form2.flux().montreUnCoup()));
    if (demonstration)
        f.cliquer(tcase{0, 1});
    QVERIFY(!f.form2.flux().montreUnCoup());

    QCOMPARE(d.rangs.front(), std::size_t(0));
    for (std::size_t k = 1; k < d.rangs.size(); ++k) {
        const bool suivante =
            d.coups_joues[k] == d.coups_joues[k - 1] && d.rangs[k] == d.rangs[k - 1] + 1;
        const bool nouveau = d.coups_joues[k] == d.coups_joues[k - 1] + 1 && d.rangs[k] == 0 &&
                             d.rangs[k - 1] + 1 == d.nombres[k - 1];
        QVERIFY2(suivante || nouveau, qPrintable(QString("step %1").arg(k)));
    }
    if (!demonstration)
        QCOMPARE(d.rangs.back() + 1, d.nombres.back());
}

// The last move is shown, then the result is told as always and the start window comes back.
void SowingTest::theEndOfTheGameWaitsForItsLastMoveToBeShown() {
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    placerPosition({{30, 17}, plateau({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0})});
    f.cliquer(tcase{0, 1}); // it cannot feed haut, who then has no seed
    QVERIFY(f.form2.flux().montreUnCoup());
    QVERIFY(f.enregistreur.messages.empty());
    QVERIFY(f.form2.isVisible());

    QTRY_VERIFY(f.departRevenu());
    QCOMPARE(textes(f.enregistreur.messages), QStringList{"Haut a gagné !"});
    QCOMPARE(score, (tscores{30, 18}));
}

// The list of moves and the spoken description follow the board once the showing ends.
void SowingTest::theListAndTheSpokenDescriptionFollowOnceTheShowingEnds() {
    pasSansFin();
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    f.form2.menu.historique->trigger();
    const QAbstractItemModel& liste = *f.form2.historique->table->model();
    QCOMPARE(liste.rowCount(), 1);
    QSignalSpy dite(&f.form2, &TForm2::descriptionChangee);
    f.cliquer(tcase{2, 1});
    QCOMPARE(dite.count(), 0);
    QCOMPARE(liste.rowCount(), 1);
    f.cliquer(tcase{2, 0}); // ends the showing
    QCOMPARE(dite.count(), 1);
    QVERIFY(dite.at(0).at(0).toString().contains("haut"));
    QCOMPARE(liste.rowCount(), 2);
}

// Only moves played as the game goes are shown; the showing never starts for the others.
void SowingTest::undoRedoJumpsAndOpeningNeverAnimate() {
    tfenetresDeTest f;
    f.form2.menu.semailles->trigger();
    f.ouvrirDeuxPersonnes();
    for (const tcase c : {tcase{2, 1}, tcase{2, 0}, tcase{3, 1}}) {
        f.cliquer(c);
        QTRY_VERIFY(!f.form2.flux().montreUnCoup());
    }
    QSignalSpy etapes(&f.form2.flux(), &tderoulement::etapeSemailles);
    f.form2.menu.annuler->trigger();
    f.form2.menu.retablir->trigger();
    f.form2.flux().allerAuCoup(1);
    QCOMPARE(coupsJoues().size(), std::size_t(1));
    std::mt19937 hasard(41);
    f.form2.flux().commencerPartieChargee(partieTermineeAuHasard(hasard, false, false, 1));
    QVERIFY(f.form2.flux().enRevue());
    QCOMPARE(etapes.count(), 0);
    QVERIFY(plateauDuJeu(f.form2));
}

void SowingTest::revoirLeCoupShowsTheMoveThatLedToTheBoard_data() {
    QTest::addColumn<QString>("quand");
    QTest::addRow("after an undo") << "annulé";
    QTest::addRow("in a review, moves taken back") << "revue";
    QTest::addRow("at a finished game's last move") << "fin";
}

// Whatever the option says, the move shown slowly is the one that led to the board, and the board
// is left as it was.
void SowingTest::revoirLeCoupShowsTheMoveThatLedToTheBoard() {
    QFETCH(QString, quand);
    tfenetresDeTest f;
    if (quand == "annulé") {
        f.ouvrirDeuxPersonnes();
        for (const tcase c : {tcase{2, 1}, tcase{2, 0}, tcase{3, 1}})
            f.cliquer(c);
        f.form2.menu.annuler->trigger();
        QCOMPARE(coupsJoues().size(), std::size_t(2));
    } else {
        std::mt19937 hasard(7);
        const tpartieEnregistree finie = partieTermineeAuHasard(hasard, true, true, 1);
        f.form2.flux().commencerPartieChargee(finie);
        QVERIFY(f.form2.flux().enRevue());
        QVERIFY(QTest::qWaitForWindowExposed(&f.form2));
        if (quand == "revue")
            f.form2.flux().allerAuCoup(finie.coups.size() / 2);
    }
    QVERIFY(f.form2.menu.revoir_coup->isEnabled());
    const etat_interne::tetat avant = etatComplet();
    const tcoupJoue coup = coupsJoues().back();
    tdessins d(f.form2);

    // Where the keyboard is: the board, or the list of moves that opens for a review.
    QWidget* clavier = f.form2.historique;
    if (quand == "annulé")
        clavier = &f.form2;
    QVERIFY(QTest::qWaitForWindowActive(clavier));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(f.form2.flux().montreUnCoup());
    QTRY_VERIFY(!f.form2.flux().montreUnCoup());

    comparerVues(d.vues, vuesAttendues(coup.avant, coup.qui, coup.colonne,
                                       {tableau, dernier_joueur, derniere_case, std::nullopt}));
    QVERIFY(etatComplet() == avant);
    QVERIFY(plateauDuJeu(f.form2));
}

QTEST_MAIN(SowingTest)
#include "sowing_test.moc"
