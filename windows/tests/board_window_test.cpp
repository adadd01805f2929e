// The board window, driven as a person would: clicks at points of the paint box, games that end,
// closing and reopening, the computer answering from its worker, and a few pixels of the drawing.
#include "fixture.h"

#include "computer/analysis.h"
#include "windows/board/analysis_band.h"
#include "windows/program/application.h"
#include "windows/program/platform_qt.h"
#include "windows/widgets/message_box.h"
#include "windows/widgets/placement.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <optional>
#include <vector>

// Plays games through real window objects, then compares the shared game state (tableau, score,
// joueur, coups_, derniere_case) with what the widgets show. Opening a game resets that state, so
// a test that needs a special position opens first and places it afterwards. The computer's move
// comes back from a worker through the event loop, so it is awaited with the QTRY macros, while
// plain checks right after a call prove what is already done when it returns. One fixture records
// messages as text; the other shows real modal boxes, which a timer armed beforehand has to
// answer. The metatype declarations let these types be columns of test data.
Q_DECLARE_METATYPE(ttab)
Q_DECLARE_METATYPE(tscores)
Q_DECLARE_METATYPE(std::optional<tcase>)

namespace {

// Shown before the result when a game ends by repetition, so the rows that expect it list two
// messages instead of one.
const QString repetee = "Le jeu va se terminer car les mêmes coups se reproduisent !";

// The thresholds separate the highlight from the board's own colours: maroon (128, 0, 0) fails on
// red, and yellow (255, 255, 0) fails on green.
bool estRouge(QColor c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

// The pits whose count has red in it, looking at where the count is written.
std::vector<tcase> casesEnRouge(const QImage& image) {
    // Filled column by column, top pit before bottom pit. Comparisons with an expected vector
    // depend on that order.
    std::vector<tcase> rouges;
    for (int colonne = 0; colonne < nb_colonnes; ++colonne)
        for (int r = 0; r < 2; ++r) {
            const tcase c{colonne, r};
            // The intersection keeps the scan within the pit's own box, so a neighbour's red is
            // not credited to this pit. QRect's bottom() and right() are the last pixels inside,
            // hence the <= in the loops; an empty intersection simply scans nothing.
            const QRect zone = QRect(positionNombre(c), QSize(70, 90)) & cercleDeCase(c);
            bool rouge = false;
            for (int y = zone.top(); y <= zone.bottom() && !rouge; ++y)
                for (int x = zone.left(); x <= zone.right() && !rouge; ++x)
                    rouge = estRouge(image.pixelColor(x, y));
            if (rouge)
                rouges.push_back(c);
        }
    return rouges;
}

// grab() paints the widget afresh into an image, so the result reflects the current state even if
// no repaint has reached the screen yet.
std::vector<tcase> casesEnRouge(TForm2& form2) {
    return casesEnRouge(form2.PaintBox1->grab().toImage());
}

// Answers the next modal box once it shows, after letting the test look at it. The polling timer
// belongs to one of the test's own windows, so it never outlives the test.
void repondreALaBoite(QObject& proprietaire, std::function<void(QMessageBox&)> regarder) {
    auto* minuteur = new QTimer(&proprietaire);
    minuteur->setInterval(10);
    QObject::connect(minuteur, &QTimer::timeout, [minuteur, regarder] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Null both when nothing modal is open and when the modal window is not a message box; the
        // timer then tries again 10 ms later.
        if (boite == nullptr)
            return;
        // Stopped before the box is touched, so one call answers one box even if looking at it or
        // clicking lets further events run.
        minuteur->stop();
        // Deferred because this lambda belongs to the timer's connection: deleting the timer here
        // would destroy regarder just before it is called.
        minuteur->deleteLater();
        regarder(*boite);
        boite->button(QMessageBox::Ok)->click();
    });
    minuteur->start();
}

} // namespace

class BoardWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once, ahead of the first test.
    void initTestCase() { presenterApplication(); }

    void hitTestFindsThePitUnderThePoint_data();
    void hitTestFindsThePitUnderThePoint();
    void refusedClicksChangeNothing_data();
    void refusedClicksChangeNothing();
    void twoPeopleTakeTurnsAndOnlyTheLastPitIsRed();
    void doubleClickIsTwoPresses();
    void gameEndsOnceAndTheStartWindowComesBack_data();
    void gameEndsOnceAndTheStartWindowComesBack();
    void closingAbandonsTheGameAndReopeningStartsAfresh();
    void boardIsDrawnInItsColours();
    void computerAnswersThePersonFromItsWorker();
    void computerOpensFromANewGameWithoutHighlightOrHistory();
    void closingDuringALongSearchReturnsAtOnce();
    void aStoppedSearchNeverDeliversItsMove();
    void messagesAreModalBoxesTitledWithTheApplication();
    void aMessageStaysAboveTheWindowItSpeaksOf();
    void closingTheBoardOrAMessageLeavesTheProgramRunning_data();
    void closingTheBoardOrAMessageLeavesTheProgramRunning();
    void aGameEndingWhileMinimizedShowsTheBoardBehindTheResult();
    void aNewGameShowsAMinimizedBoardAgain();
    void theBandFollowsTheRepeatedBoardUnderTheRepetitionBox();
    void theWindowLiesWithinItsScreen_data();
    void theWindowLiesWithinItsScreen();
};

void BoardWindowTest::hitTestFindsThePitUnderThePoint_data() {
    // The rows follow from centres at x = 120 + 200 * column and y = 100 or 300, with a strict
    // radius of 80. So 199 - 120 = 79 hits and 200 - 120 = 80 misses, and x = 220 is 100 away from
    // both 120 and 320. The point (120, 380) is exactly 80 below its centre, which also misses.
    QTest::addColumn<QPoint>("point");
    // QFETCH needs the stored type to match exactly, so the rows stream std::optional<tcase> even
    // where a pit is certain.
    QTest::addColumn<std::optional<tcase>>("attendue");
    QTest::addRow("centre of the first top pit") << QPoint(120, 100) << std::optional(tcase{0, 0});
    QTest::addRow("centre of the first bottom pit")
        << QPoint(120, 300) << std::optional(tcase{0, 1});
    QTest::addRow("inside the second top pit") << QPoint(250, 100) << std::optional(tcase{1, 0});
    QTest::addRow("last bottom pit") << QPoint(1120, 300) << std::optional(tcase{5, 1});
    QTest::addRow("79 from a centre is inside") << QPoint(199, 100) << std::optional(tcase{0, 0});
    QTest::addRow("80 from a centre is outside") << QPoint(200, 100) << std::optional<tcase>();
    QTest::addRow("halfway between two pits") << QPoint(220, 100) << std::optional<tcase>();
    QTest::addRow("bottom of a pit's box") << QPoint(120, 380) << std::optional<tcase>();
}

void BoardWindowTest::hitTestFindsThePitUnderThePoint() {
    QFETCH(QPoint, point);
    QFETCH(std::optional<tcase>, attendue);
    QCOMPARE(caseSousPoint(point), attendue);
}

void BoardWindowTest::refusedClicksChangeNothing_data() {
    QTest::addColumn<ttab>("avant");
    QTest::addColumn<QPoint>("point");
    QTest::addRow("outside every pit") << depart << QPoint(220, 100);
    QTest::addRow("bottom of a pit's box") << depart << QPoint(120, 380);
    // Bas opens a two-person game, so a pit of row 0 belongs to the opponent.
    QTest::addRow("on the other player's row") << depart << centreCase({0, 0});
    QTest::addRow("an empty pit of one's own row")
        << plateau({4, 4, 4, 4, 4, 4}, {4, 4, 0, 4, 4, 4}) << centreCase({2, 1});
    QTest::addRow("a pit that would not feed the seedless opponent")
        << plateau({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 5}) << centreCase({0, 1});
}

void BoardWindowTest::refusedClicksChangeNothing() {
    QFETCH(ttab, avant);
    QFETCH(QPoint, point);
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    // Placed after opening, because opening a game puts the starting board back.
    placerTableau(avant);

    f.cliquer(point);

    // Exactly one refusal, then each part of the state is compared, so a move that was half
    // applied before being refused would show up.
    QCOMPARE(textes(f.enregistreur.messages), QStringList{refus});
    QCOMPARE(tableau, avant);
    QCOMPARE(joueur, bas);
    QCOMPARE(score, tscores{});
    QVERIFY(coups_.empty());
    QVERIFY(f.form2.isVisible());
}

void BoardWindowTest::twoPeopleTakeTurnsAndOnlyTheLastPitIsRed() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    QTRY_COMPARE(f.form2.Label2->text(), QString("C'est à bas de jouer !"));
    QCOMPARE(f.form2.Label1->text(), QString("Score : haut : 0, bas : 0"));
    QVERIFY(casesEnRouge(f.form2).empty());

    f.cliquer(tcase{3, 1});
    QCOMPARE(f.form2.Label2->text(), QString("C'est à haut de jouer !"));
    QCOMPARE(joueur, haut);
    // tableau is indexed by row and then column, the reverse of tcase{column, row}: this is the
    // pit {3, 1} just clicked.
    QCOMPARE(tableau[1][3], 0);
    QCOMPARE(casesEnRouge(f.form2), (std::vector<tcase>{{3, 1}}));

    f.cliquer(tcase{1, 0});
    QCOMPARE(f.form2.Label2->text(), QString("C'est à bas de jouer !"));
    // The whole list is compared, so this also proves that the red left {3, 1} when haut played.
    QCOMPARE(casesEnRouge(f.form2), (std::vector<tcase>{{1, 0}}));
    QCOMPARE(coups_.size(), 2u);
    QVERIFY(f.enregistreur.messages.empty());
}

void BoardWindowTest::doubleClickIsTwoPresses() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    const QPoint p = centreCase({2, 1});
    QTest::mousePress(f.form2.PaintBox1, Qt::LeftButton, {}, p);
    QTest::mouseRelease(f.form2.PaintBox1, Qt::LeftButton, {}, p);
    // Qt delivers the second press of a double click as a double-click event instead of a press,
    // so a window that handled presses alone would lose it. Here the first press plays bas's
    // column 2, and the second finds haut to play and is refused: one move, one message.
    QTest::mouseDClick(f.form2.PaintBox1, Qt::LeftButton, {}, p);
    QTest::mouseRelease(f.form2.PaintBox1, Qt::LeftButton, {}, p);

    QCOMPARE(coups_.size(), 1u);
    QCOMPARE(joueur, haut);
    QCOMPARE(textes(f.enregistreur.messages), QStringList{refus});
}

// Each row: the position before the person's click on a bottom pit, and the history before it.
void BoardWindowTest::gameEndsOnceAndTheStartWindowComesBack_data() {
    QTest::addColumn<bool>("contre_ordinateur");
    QTest::addColumn<ttab>("avant");
    QTest::addColumn<tscores>("scores");
    QTest::addColumn<QList<ttab>>("historique");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<tscores>("scores_finals");

    // The single seed goes from column 0 to column 1 and haut still has none. Bas keeps the seed
    // left on its row, so 27 becomes 28, and 20 + 28 accounts for all 48 seeds.
    const ttab seul = plateau({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0});
    QTest::addRow("two people: haut has no seed after bas's move")
        << false << seul << tscores{20, 27} << QList<ttab>{} << 0 << QStringList{"Bas a gagné !"}
        << tscores{20, 28};

    // Computed with the game's own rules, so the history holds exactly the board that the click
    // will produce.
    const ttab apres = jouer({{}, depart}, bas, 2).jeu.tableau;
    // The click adds a sixth board to five that already alternate. Sowing column 2 leaves 4 + 4 +
    // 0 + 5 + 5 + 5 = 23 seeds on bas's row and 25 on haut's, and each side takes its own row.
    QTest::addRow("two people: the boards repeat")
        << false << depart << tscores{} << QList<ttab>{depart, apres, depart, apres, depart} << 2
        << QStringList{repetee, "Haut a gagné !"} << tscores{25, 23};

    // The same position as in the first row, but the end must be found before the computer has to
    // choose a move it does not have.
    QTest::addRow("computer: its row is empty when its turn comes")
        << true << seul << tscores{20, 27} << QList<ttab>{} << 0 << QStringList{"Bas a gagné !"}
        << tscores{20, 28};

    // The person's last seed lands in haut's column 5. Haut then holds one seed in column 4 and
    // one in column 5, and either move stays on its own row, so the person cannot be fed. Haut
    // takes both seeds: 23 + 2 = 25.
    QTest::addRow("computer: its move leaves the person no seed")
        << true << plateau({0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}) << tscores{23, 23}
        << QList<ttab>{} << 5 << QStringList{"Haut a gagné !"} << tscores{25, 23};

    // The computer's one legal move feeds the person, and brings back the board of two moves ago.
    const tjeu avant_cycle{{23, 23}, plateau({1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1})};
    // Bas's seed moves to haut's column 5 and empties bas's row. Haut must feed, and column 0 is
    // the one pit that reaches bas, so the reply is forced whatever the search prefers.
    const tjeu personne = jouer(avant_cycle, bas, 5).jeu;
    const tjeu ordinateur = jouer(personne, haut, 0).jeu;
    // The final score shows when the game stopped. After the computer's move each side has one
    // seed, giving 24 to 24; stopping after the person's click would have given haut both, 25 to
    // 23.
    QTest::addRow("computer: its move repeats the boards")
        << true << avant_cycle.tableau << avant_cycle.score
        << QList<ttab>{personne.tableau, ordinateur.tableau, personne.tableau, ordinateur.tableau}
        << 5 << QStringList{repetee, "Egalité !"} << tscores{24, 24};
}

void BoardWindowTest::gameEndsOnceAndTheStartWindowComesBack() {
    QFETCH(bool, contre_ordinateur);
    QFETCH(ttab, avant);
    QFETCH(tscores, scores);
    QFETCH(QList<ttab>, historique);
    QFETCH(int, colonne);
    QFETCH(QStringList, messages);
    QFETCH(tscores, scores_finals);
    tfenetresDeTest f;
    toujoursLePremier();
    contre_ordinateur ? f.ouvrirContreOrdinateur(true, 2) : f.ouvrirDeuxPersonnes();
    // Board, score and history all go in after the opening, which would otherwise wipe them, and
    // before the click that ends the game.
    placerTableau(avant);
    placerScore(scores);
    placerHistorique({historique.begin(), historique.end()});

    f.cliquer(tcase{colonne, 1});

    // The computer's rows finish only once its worker's answer has been handled, so this runs the
    // event loop until the start window is back.
    QTRY_VERIFY(f.departRevenu());
    QVERIFY(!f.form2.reflechit());
    QCoreApplication::processEvents(); // nothing more may come
    QCOMPARE(textes(f.enregistreur.messages), messages);
    // Counted as well as seen: an ending handled twice would leave the same windows visible but
    // return here twice.
    QCOMPARE(f.enregistreur.retours, 1);
    QCOMPARE(score, scores_finals);
    // The seeds left on the board have moved into the scores, so nothing remains in the pits.
    QCOMPARE(tableau, ttab{});
}

void BoardWindowTest::closingAbandonsTheGameAndReopeningStartsAfresh() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{1, 1});
    f.cliquer(tcase{4, 0});

    // Closed in the middle of a game, with two moves played, so there is a state to forget. No
    // result may be announced for an abandoned game.
    f.form2.close();
    QVERIFY(f.departRevenu());
    QVERIFY(f.enregistreur.messages.empty());

    f.ouvrirDeuxPersonnes();
    QVERIFY(f.form2.isVisible());
    QCOMPARE(tableau, depart);
    QCOMPARE(score, tscores{});
    QCOMPARE(joueur, bas);
    // -1 stands for no last move, which is why no count may be red below.
    QCOMPARE(derniere_case, -1);
    QVERIFY(coups_.empty());
    QVERIFY(casesEnRouge(f.form2).empty());
}

void BoardWindowTest::boardIsDrawnInItsColours() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    // The points are chosen from the pit geometry: (220, 100) is 100 from two centres and so
    // outside both circles of radius 80, while (120, 170) is 70 below a centre and so inside.
    // (1140, 395) is about 97 from the last bottom centre, hence bar and not pit.
    const QImage image = f.form2.PaintBox1->grab().toImage();
    const QColor marron(128, 0, 0);
    const QColor jaune(255, 255, 0);
    QCOMPARE(image.pixelColor(220, 100), marron); // between two top pits
    QCOMPARE(image.pixelColor(20, 300), marron);  // in the round end of the bottom bar
    QCOMPARE(image.pixelColor(1140, 395), marron);
    QCOMPARE(image.pixelColor(120, 170), jaune); // below a count, inside its pit
    QCOMPARE(image.pixelColor(1120, 370), jaune);
    QCOMPARE(image.pixelColor(2, 2), f.form2.palette().color(QPalette::Window)); // outside the bar
    QCOMPARE(image.pixelColor(620, 0), QColor(Qt::black));                       // the top edge
}

void BoardWindowTest::computerAnswersThePersonFromItsWorker() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(true, 2);
    f.cliquer(tcase{2, 1});

    // The click has returned, and the computer is still thinking.
    QVERIFY(f.form2.reflechit());
    QCOMPARE(joueur, haut);
    QCOMPARE(f.form2.cursor().shape(), Qt::WaitCursor);
    QCOMPARE(f.form2.Label2->text(), QString("C'est à haut de jouer !"));
    // Taken now, while the computer's move is not yet on the board, because the expected reply is
    // worked out from this position below.
    const tjeu apres_personne = positionCourante();
    f.cliquer(tcase{0, 1}); // not the person's turn: not a move, and no message
    QCOMPARE(coups_.size(), 1u);

    QTRY_VERIFY(!f.form2.reflechit());
    // The expected move comes from a separate analysis at the same depth, 2, as the game was
    // opened with. Taking coups[0] relies on toujoursLePremier() above, since several moves may be
    // equally good.
    const int coup = analyseLitterale(apres_personne, 2).meilleursCoups.coups[0];
    QCOMPARE(tableau, jouer(apres_personne, haut, uint8_t(coup)).jeu.tableau);
    QCOMPARE(joueur, bas);
    QCOMPARE(derniere_case, coup);
    QCOMPARE(coups_.size(), 2u);
    QCOMPARE(f.form2.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(f.form2.Label2->text(), QString("C'est à bas de jouer !"));
    QCOMPARE(casesEnRouge(f.form2), (std::vector<tcase>{{coup, 0}}));
    QVERIFY(f.enregistreur.messages.empty());
}

void BoardWindowTest::computerOpensFromANewGameWithoutHighlightOrHistory() {
    tfenetresDeTest f;
    toujoursLePremier();
    placerScore({30, 18}); // what the last game left

    // Attached before the game opens, so that a description sent during the opening itself would
    // be counted too.
    QSignalSpy paroles(&f.form2, &TForm2::descriptionChangee);
    f.ouvrirContreOrdinateur(false, 2);

    // The start window is gone, and the board shows only once the opening is played on it; the
    // new game's scores are what the search starts from.
    QVERIFY(!f.form1.isVisible());
    QVERIFY(!f.form2.isVisible());
    QVERIFY(f.form2.reflechit());
    QCOMPARE(tableau, depart);
    QCOMPARE(score, tscores{});

    QTRY_VERIFY(!f.form2.reflechit());
    QVERIFY(f.form2.isVisible());
    // The starting position with no score: a search begun from the 30 to 18 left above would not
    // be the one compared here.
    const int coup = analyseLitterale({{}, depart}, 2).meilleursCoups.coups[0];
    QCOMPARE(tableau, jouer({{}, depart}, haut, uint8_t(coup)).jeu.tableau);
    QCOMPARE(joueur, bas);
    // Unlike a reply during the game, which sets derniere_case and adds to coups_, the computer's
    // opening leaves both as in a new game.
    QCOMPARE(derniere_case, -1);
    QVERIFY(coups_.empty());
    QVERIFY(casesEnRouge(f.form2).empty());
    QCOMPARE(f.form2.Label2->text(), QString("C'est à bas de jouer !"));
    // A screen reader hears the board with the opening on it, and never of it as a last move.
    QCOMPARE(paroles.count(), 1);
    QVERIFY(!paroles.at(0).at(0).toString().contains("Dernier coup"));
}

void BoardWindowTest::closingDuringALongSearchReturnsAtOnce() {
    tfenetresDeTest f;
    // Depth 20 on a crowded board keeps the search busy long after the window is closed, which is
    // the situation under test.
    f.ouvrirContreOrdinateur(true, 20);
    placerTableau(plateau({6, 5, 7, 3, 6, 5}, {2, 4, 3, 5, 1, 1}));
    f.cliquer(tcase{1, 1});
    QVERIFY(f.form2.reflechit());

    f.form2.close();

    // Checked without waiting: close() itself must bring the start window back and end the
    // thinking state, not some later event.
    QVERIFY(f.departRevenu());
    QVERIFY(!f.form2.reflechit());
    QCOMPARE(f.form2.cursor().shape(), Qt::ArrowCursor);
    // A new game at once, which the stopped search never reaches.
    f.ouvrirDeuxPersonnes();
    QCOMPARE(tableau, depart);
    QVERIFY(f.enregistreur.messages.empty());
}

void BoardWindowTest::aStoppedSearchNeverDeliversItsMove() {
    // Used here without a window, to follow two searches in a row on one object. The callback
    // records each analysis it receives, whichever search it comes from, so a stray one from the
    // abandoned search would be seen.
    treflexion reflexion;
    std::vector<tanalyse> trouvees;
    reflexion.surAnalyse = [&](tchercheur::tnumero, const tanalyse& a) { trouvees.push_back(a); };
    reflexion.lancer({{}, plateau({6, 5, 7, 3, 6, 5}, {2, 4, 3, 5, 1, 1})}, 20);
    reflexion.abandonner();
    // Another position and another depth than the abandoned search, so the contents compared at
    // the end tell which of the two answered.
    reflexion.lancer({{}, depart}, 3);

    QTRY_COMPARE(trouvees.size(), std::size_t(1));
    // The workers must finish before the events are processed; otherwise an abandoned one could
    // post its result after the last check and go unnoticed.
    reflexion.attendreTravailleurs();
    QCoreApplication::processEvents(); // whatever the stopped search posted is handled now
    QCOMPARE(trouvees.size(), std::size_t(1));
    const tanalyse trouvee = trouvees.front();
    const tanalyse attendue = analyseLitterale({{}, depart}, 3);
    QCOMPARE(trouvee.max, attendue.max);
    QCOMPARE(trouvee.meilleursCoups.nb_coups, attendue.meilleursCoups.nb_coups);
    QCOMPARE(trouvee.meilleursCoups.coups, attendue.meilleursCoups.coups);
}

namespace {

// The windows as the program wires them, real message boxes included, a two-person game open.
struct tpartieAvecVraiesBoites : tetatDeDepart {
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tfenetresQt fenetres{programme, form1, form2};

    tpartieAvecVraiesBoites() {
        form1.show();
        QTest::mouseClick(form1.Button1, Qt::LeftButton);
    }
};

} // namespace

void BoardWindowTest::messagesAreModalBoxesTitledWithTheApplication() {
    tpartieAvecVraiesBoites partie;
    QString titre, texte;
    int boutons = 0;
    QWidget* parent = nullptr;
    // Armed before the click, which returns only once the box is answered. The values are copied
    // out because the box itself is no longer there to ask afterwards.
    repondreALaBoite(partie.form2, [&](QMessageBox& boite) {
        parent = boite.parentWidget();
        titre = boite.windowTitle();
        texte = boite.text();
        boutons = int(boite.buttons().size());
    });

    // A point between two pits, the simplest way to get a refusal from a new game.
    QTest::mouseClick(partie.form2.PaintBox1, Qt::LeftButton, {}, QPoint(220, 100));

    QCOMPARE(titre, QString("Grenalo"));
    QCOMPARE(texte, QString(refus));
    QCOMPARE(boutons, 1);
    QCOMPARE(parent, &partie.form2); // above the board it speaks of
    QVERIFY(coups_.empty());
}

// A result that comes while a dialog is open over the board (a demonstration ending under a file
// dialog) goes above that dialog; with the board gone, above the start window.
void BoardWindowTest::aMessageStaysAboveTheWindowItSpeaksOf() {
    tpartieAvecVraiesBoites partie;
    QCOMPARE(fenetreDuMessage(partie.form1, partie.form2), &partie.form2);
    QDialog dialogue(&partie.form2);
    dialogue.setModal(true);
    dialogue.show();
    QCOMPARE(fenetreDuMessage(partie.form1, partie.form2), &dialogue);
    dialogue.hide();
    partie.form2.close();
    QVERIFY(partie.form1.isVisible());
    QCOMPARE(fenetreDuMessage(partie.form1, partie.form2), &partie.form1);
}

void BoardWindowTest::closingTheBoardOrAMessageLeavesTheProgramRunning_data() {
    QTest::addColumn<bool>("fermer_le_plateau");
    QTest::addRow("answering a message while the board is the only window") << false;
    QTest::addRow("closing the board window") << true;
}

// Under the program's own event loop, where Qt ends the program once its last window closes.
void BoardWindowTest::closingTheBoardOrAMessageLeavesTheProgramRunning() {
    QFETCH(bool, fermer_le_plateau);
    tpartieAvecVraiesBoites partie;
    TForm1& form1 = partie.form1;
    TForm2& form2 = partie.form2;
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    // Stays false if the loop ends before the inner timer fires, so a program that quits too early
    // fails the test instead of hanging it.
    bool toujours_la = false;
    if (!fermer_le_plateau)
        repondreALaBoite(form2, [](QMessageBox&) {});
    // Runs as soon as exec() starts. Acting before that would prove nothing, as a request to quit
    // has an effect only on a running loop.
    QTimer::singleShot(0, &form2, [&] {
        if (fermer_le_plateau)
            form2.close();
        else
            QTest::mouseClick(form2.PaintBox1, Qt::LeftButton, {}, QPoint(220, 100));
        // Queued after anything the closing posted, a request to quit included.
        QTimer::singleShot(0, &form2, [&] {
            toujours_la = form1.isVisible() || form2.isVisible();
            QCoreApplication::quit();
        });
    });

    // Returns either through the quit() in the inner timer, with toujours_la set, or early because
    // Qt saw the last window close.
    QApplication::exec();

    QVERIFY(toujours_la);
}

// The board minimized while the computer thinks; the computer's move leaves the person without a
// seed, and the result is shown over the board, not over nothing.
void BoardWindowTest::aGameEndingWhileMinimizedShowsTheBoardBehindTheResult() {
    tetatDeDepart etat;
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tfenetresQt fenetres{programme, form1, form2};
    form1.show();
    form1.SpinEdit1->setValue(2);
    QTest::mouseClick(form1.Button2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&form2));
    placerTableau(plateau({0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}));
    std::vector<bool> reduite_au_message;
    repondreALaBoite(form2,
                     [&](QMessageBox&) { reduite_au_message.push_back(form2.isMinimized()); });

    QTest::mouseClick(form2.PaintBox1, Qt::LeftButton, {}, centreCase({5, 1}));
    QVERIFY(form2.reflechit());
    form2.showMinimized();
    QVERIFY(form2.isMinimized());

    QTRY_VERIFY(form1.isVisible() && !form2.isVisible());
    QCOMPARE(reduite_au_message, std::vector<bool>{false});
}

// Bas's move brings back the boards of four and eight moves ago: while the box says so, the band
// speaks of the board it covers, haut to move, not of bas's position before the move.
void BoardWindowTest::theBandFollowsTheRepeatedBoardUnderTheRepetitionBox() {
    tpartieAvecVraiesBoites partie;
    QVERIFY(QTest::qWaitForWindowExposed(&partie.form2));
    const ttab apres = jouer({{}, depart}, bas, 2).jeu.tableau;
    placerHistorique({depart, apres, depart, apres, depart});
    partie.form2.menu.analyse->trigger();
    QTRY_VERIFY(partie.form2.bande_analyse->titre->text().startsWith("Analyse pour bas, "));
    QStringList textes;
    QString titre;
    ttab sous_la_boite{};
    repondreALaBoite(partie.form2, [&](QMessageBox& boite) {
        textes << boite.text();
        if (textes.size() == 1) {
            titre = partie.form2.bande_analyse->titre->text();
            sous_la_boite = tableau;
            repondreALaBoite(partie.form2, [&](QMessageBox& fin) { textes << fin.text(); });
        }
    });

    QTest::mouseClick(partie.form2.PaintBox1, Qt::LeftButton, {}, centreCase({2, 1}));

    QTRY_VERIFY(partie.form1.isVisible() && !partie.form2.isVisible());
    QCOMPARE(textes, (QStringList{repetee, "Haut a gagné !"}));
    QCOMPARE(sous_la_boite, apres);
    QVERIFY2(titre.startsWith("Analyse pour haut"), qPrintable(titre));
}

void BoardWindowTest::aNewGameShowsAMinimizedBoardAgain() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    // Qt keeps the minimized state of a window through close(), so merely showing it again for the
    // next game would bring it back minimized.
    f.form2.showMinimized();
    f.form2.close();
    QVERIFY(f.departRevenu());
    f.ouvrirDeuxPersonnes();
    QVERIFY(f.form2.isVisible());
    QVERIFY(!f.form2.isMinimized());
}

// The board window's frame (1321 x 538 with its menu bar and title, 1323 x 586) opens centred
// where it fits and on the screen where it does not; grown by the analysis band (156), it moves
// up only as far as the screen needs.
void BoardWindowTest::theWindowLiesWithinItsScreen_data() {
    QTest::addColumn<QRect>("zone");
    QTest::addColumn<QSize>("cadre");
    QTest::addColumn<QPoint>("ouverte");
    QTest::addColumn<QPoint>("agrandie");
    const QSize plateau(1323, 586);
    QTest::addRow("1366 x 768") << QRect(0, 0, 1366, 768) << plateau << QPoint(21, 91)
                                << QPoint(21, 26);
    QTest::addRow("1366 x 768, a panel of 24 on top")
        << QRect(0, 24, 1366, 744) << plateau << QPoint(21, 103) << QPoint(21, 26);
    QTest::addRow("1920 x 1080: it stays where it opened")
        << QRect(0, 0, 1920, 1080) << plateau << QPoint(298, 247) << QPoint(298, 247);
    QTest::addRow("1280 x 560: too small even without the band, at the top")
        << QRect(0, 0, 1280, 560) << plateau << QPoint(0, 0) << QPoint(0, 0);
}
void BoardWindowTest::theWindowLiesWithinItsScreen() {
    QFETCH(QRect, zone);
    QFETCH(QSize, cadre);
    QFETCH(QPoint, ouverte);
    QFETCH(QPoint, agrandie);
    QCOMPARE(placeInitiale(zone, cadre), ouverte);
    const QRect avec_bande(ouverte, cadre + QSize(0, 156));
    const QPoint deplacee = dansLaZone(zone, avec_bande);
    QCOMPARE(deplacee, agrandie);
    if (avec_bande.height() <= zone.height())
        QVERIFY(zone.contains(QRect(deplacee, avec_bande.size())));
}

// Provides main() with the Qt application object that the widgets need. The .moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(BoardWindowTest)
#include "board_window_test.moc"
