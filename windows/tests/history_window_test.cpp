// The list of moves, used as a person would: it follows the game, shows where the board is, and
// choosing a row goes there by undo and redo; against the computer, only the person's turns.
#include "fixture.h"

#include "rules/testing/saved_games.h"
#include "rules/testing/snapshot.h"
#include "windows/board/history_placement.h"
#include "windows/board/history_window.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>

#include <random>

namespace {

// Reads the display text from the model, not from the painted cell, so a test sees a row that is
// scrolled out of view as well.
QString texte(const QTableView& table, int r, int c) {
    return table.model()->index(r, c).data().toString();
}

QStringList ligne(const QTableView& table, int r) {
    QStringList textes;
    for (int c = 0; c < table.model()->columnCount(); ++c)
        textes << texte(table, r, c);
    return textes;
}

// Only column 0 is asked for its font, which stands for the whole row. Where the model supplies
// none, value gives a default QFont, so a plain row reads as neither bold nor italic by default.
QFont police(const QTableView& table, int r) {
    return table.model()->index(r, 0).data(Qt::FontRole).value<QFont>();
}

// Asks the model's flags, not the view's selection: a row can be refused here and still be on
// screen, and a click on it is then expected to do nothing.
bool choisissable(const QTableView& table, int r) {
    return table.model()->flags(table.model()->index(r, 0)) & Qt::ItemIsSelectable;
}

// Goes through a real mouse click, so that the view's own handling is tested too. The scroll comes
// first because visualRect is in viewport coordinates: a row out of view would give a point
// outside it, and the click would miss. The click goes to the viewport because that is the widget
// which receives a table's mouse events.
void choisirLigne(QTableView& table, int r) {
    table.scrollTo(table.model()->index(r, 0));
    const QRect cellule = table.visualRect(table.model()->index(r, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellule.center());
}

} // namespace

// Each test that needs windows builds its own tfenetresDeTest, then compares two sides: the rows
// of the list's table, and the game itself, read through coups_, joueur or a snapshot. Row r
// stands for the position after r moves, row 0 being the start, so a game of n moves has n + 1
// rows.
class HistoryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void listsTheMovesAndFollowsTheGame();
    void choosingARowGoesThereByUndoAndRedo();
    void theArrowsTakeTheBoardAlong();
    void againstTheComputerOnlyThePersonsTurnsCanBeChosen();
    void fromAnyCurrentRowEveryRowLooksAndChoosesAsAfterARebuild();
    void theBoardsShortcutsWorkFromTheList();
    void theComputersOpeningIsShownAsSuch();
    void keysOneToSixPlayFromTheList();
    void theListStaysAboveTheBoardAndFitsItsColumns();
    void eachChangeRunsOnlyItsFollowers();
    // Qt Test pairs a slot with the one of the same name ending in _data: it runs that one first,
    // then the test once for each row it added.
    void theReviewsWordsAgreeWithTheirNumbers_data();
    void theReviewsWordsAgreeWithTheirNumbers();
    void theListStandsBesideTheBoardOrHidesTheLeastOfIt_data();
    void theListStandsBesideTheBoardOrHidesTheLeastOfIt();
};

void HistoryWindowTest::listsTheMovesAndFollowsTheGame() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    QVERIFY(f.form2.historique->isVisible());
    // Before any move the list already holds row 0, the starting position, so there is always a
    // row to go back to.
    QCOMPARE(table.model()->rowCount(), 1);

    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{0, 0});
    QCOMPARE(table.model()->rowCount(), 3);
    // Cases are counted from 0 and shown from 1: tcase{2, 1} is column 2 of bas's row, hence "3",
    // and tcase{0, 0} below is haut's pit "1".
    QCOMPARE(ligne(table, 1), (QStringList{"1", "bas", "3", "0", "haut 0, bas 0", "", ""}));
    QCOMPARE(ligne(table, 2).mid(0, 3), (QStringList{"2", "haut", "1"}));
    QCOMPARE(table.currentIndex().row(), 2);
    QVERIFY(police(table, 2).bold());

    // Undoing removes no row: the count stays at 3 and only the current row goes from 2 to 1, so
    // the undone move can still be chosen to play it again.
    f.form2.menu.annuler->trigger();
    QCOMPARE(table.model()->rowCount(), 3);
    QCOMPARE(table.currentIndex().row(), 1);
    QVERIFY(police(table, 2).italic()); // to play again, shown apart
    QVERIFY(!police(table, 1).italic());
    QCOMPARE(QAccessible::queryAccessibleInterface(&table)->text(QAccessible::Name),
             QString("Coups de la partie"));

    // The list is closed by nothing but the board's own closing here: it must not outlive the game
    // it shows.
    f.form2.close();
    QVERIFY(!f.form2.historique->isVisible());
}

void HistoryWindowTest::choosingARowGoesThereByUndoAndRedo() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    // Whole snapshots are compared, not just the number of moves, so a wrong position reached with
    // the right count would still fail.
    const tinstantane debut = instantane();
    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{0, 0});
    f.cliquer(tcase{4, 1});
    const tinstantane fin = instantane();
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    // The clicks below are aimed by the geometry of the cells, so the window has to be on screen
    // and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));

    choisirLigne(table, 0);
    QVERIFY(instantane() == debut);
    // The moves are still there to be played again, which shows that row 0 was reached by undoing
    // and not by starting a new game.
    QVERIFY(f.form2.menu.retablir->isEnabled());
    choisirLigne(table, 3);
    QVERIFY(instantane() == fin);
    // From three moves down to one: two undos in a single click, leaving one move on the board and
    // row 1 current.
    choisirLigne(table, 1);
    QCOMPARE(coups_.size(), 1u);
    QCOMPARE(table.currentIndex().row(), 1);
}

void HistoryWindowTest::againstTheComputerOnlyThePersonsTurnsCanBeChosen() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(true, 1);
    const tinstantane debut = instantane();
    f.cliquer(tcase{2, 1});
    // The computer answers through the event loop, which this wait keeps running. Without it the
    // next click could arrive while it is still the computer's turn.
    QTRY_VERIFY(!f.form2.reflechit());
    f.cliquer(tcase{3, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    const tinstantane fin = instantane();
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    // The start, then person, computer, person, computer: rows 0 to 4. The person plays first, so
    // it is the person's turn on rows 0, 2 and 4.
    QCOMPARE(table.model()->rowCount(), 5);

    choisirLigne(table, 3); // the person's move: the computer would be to move
    // The refused click must leave the board at the last position, with nothing undone on the way.
    QVERIFY(instantane() == fin);
    QVERIFY(!choisissable(table, 3));
    choisirLigne(table, 2);
    // Row 2 keeps the person's first move and the computer's reply, so bas, the person, is to
    // move.
    QCOMPARE(coups_.size(), 2u);
    QCOMPARE(joueur, bas);
    choisirLigne(table, 0);
    QVERIFY(instantane() == debut);
    choisirLigne(table, 4);
    QVERIFY(instantane() == fin);
    // Moving through the game must not set the computer searching again, which could add a move to
    // the position just chosen.
    QVERIFY(!f.form2.reflechit());
}

// The arrows move the board with the highlight, as a click does, skipping the computer's turns;
// Début and Fin go to the first and the last position.
void HistoryWindowTest::theArrowsTakeTheBoardAlong() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(true, 1);
    const tinstantane debut = instantane();
    f.cliquer(tcase{2, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    f.cliquer(tcase{3, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    const tinstantane fin = instantane();
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    // The list was opened after the moves were played, yet it starts on the last position. The
    // steps below count on that: Up leaves from row 4.
    QCOMPARE(table.currentIndex().row(), 4);

    QTest::keyClick(&table, Qt::Key_Up); // over the person's move, to the person's turn
    QCOMPARE(coups_.size(), 2u);
    QCOMPARE(table.currentIndex().row(), 2);
    QCOMPARE(joueur, bas);
    QTest::keyClick(&table, Qt::Key_Home);
    QVERIFY(instantane() == debut);
    QCOMPARE(table.currentIndex().row(), 0);
    QTest::keyClick(&table, Qt::Key_Up); // nothing above
    QCOMPARE(table.currentIndex().row(), 0);
    // From row 0 the next choosable row is 2, since row 1 is the computer's turn: one key press
    // plays two moves again.
    QTest::keyClick(&table, Qt::Key_Down);
    QCOMPARE(table.currentIndex().row(), 2);
    QCOMPARE(coups_.size(), 2u);
    QTest::keyClick(&table, Qt::Key_End);
    QVERIFY(instantane() == fin);
    QCOMPARE(table.currentIndex().row(), 4);
    QVERIFY(!f.form2.reflechit());
}

// The rows are updated in place: wherever the board goes, each row is choosable exactly on the
// person's turns, the current one alone is bold, and only the moves to play again are italic.
void HistoryWindowTest::fromAnyCurrentRowEveryRowLooksAndChoosesAsAfterARebuild() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(true, 1);
    // A fixed seed gives the same sequence of draws on each run, so a failure can be played again.
    std::mt19937 hasard(3);
    for (int i = 0; i < 5; ++i) {
        const int c = coupQuiContinue(hasard);
        // A negative result means no move to click. Stopping here keeps the cause visible;
        // otherwise the row count further down would fail without saying why.
        QVERIFY(c >= 0);
        f.cliquer(tcase{c, rangee(bas)});
        QTRY_VERIFY(!f.form2.reflechit());
    }
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    // Five rounds of two moves, the person's and the computer's, make ten moves, plus the starting
    // row.
    QCOMPARE(table.model()->rowCount(), 11);
    // Starts with the row already current, then jumps both ways over different distances: 10 to 4
    // undoes six moves, 0 to 8 plays eight again. Rows updated in place could keep a stale look
    // from an earlier stop, which is why several stops are needed.
    for (const int courante : {10, 4, 0, 8, 2, 10, 6}) {
        choisirLigne(table, courante);
        QCOMPARE(int(coupsJoues().size()), courante);
        for (int r = 0; r < table.model()->rowCount(); ++r) {
            // With row 4 current, for example, rows 0, 2, 4, 6, 8 and 10 can be chosen, row 4
            // alone is bold, and rows 5 to 10 are italic.
            QCOMPARE(choisissable(table, r), r % 2 == 0);
            QCOMPARE(police(table, r).bold(), r == courante);
            QCOMPARE(police(table, r).italic(), r > courante);
        }
    }
}

void HistoryWindowTest::theBoardsShortcutsWorkFromTheList() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    f.form2.menu.historique->trigger();
    f.form2.historique->activateWindow();
    // Qt matches a window's shortcuts against the active window, so being visible is not enough:
    // the list must be active for the keys to take the path they take for a person typing there.
    QVERIFY(QTest::qWaitForWindowActive(f.form2.historique));
    QTest::keyClick(f.form2.historique->table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(coups_.empty());
    // Ctrl+Shift+Z brings back the move that Ctrl+Z took away, so both directions are tried from
    // the list.
    QTest::keyClick(f.form2.historique->table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(coups_.size(), 1u);
}

void HistoryWindowTest::theComputersOpeningIsShownAsSuch() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(false, 1);
    QTRY_VERIFY(!f.form2.reflechit());
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    // The computer has already opened, but its opening adds no row: it is written on row 0, the
    // starting one.
    QCOMPARE(table.model()->rowCount(), 1);
    // The opening is dereferenced, so it must have been played by now; the wait above sees to
    // that. It is counted from 0 and shown from 1.
    const int ouverture = int(*ouvertureJouee()) + 1;
    QCOMPARE(ligne(table, 0).mid(1, 2),
             (QStringList{"haut (ouverture)", QString::number(ouverture)}));
    f.cliquer(tcase{0, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    QCOMPARE(table.model()->rowCount(), 3);
    // The person's first move is numbered 1: the opening takes no number of its own.
    QCOMPARE(ligne(table, 1)[0], QString("1"));
}

// As on the board, refusals included; the table's search by first letter never sees them.
void HistoryWindowTest::keysOneToSixPlayFromTheList() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.form2.menu.historique->trigger();
    QTableView& table = *f.form2.historique->table;
    QTest::keyClick(&table, Qt::Key_3);
    QCOMPARE(coups_.size(), 1u);
    // Key 3 plays case 2, counted from 0, for the player to move. The same row of keys then serves
    // haut, whose turn follows.
    QCOMPARE(derniere_case, 2);
    QCOMPARE(dernier_joueur, bas);
    // The French keyboard's unshifted 1 is "&": haut's first pit.
    QTest::keyClick(&table, Qt::Key_Ampersand);
    QCOMPARE(coups_.size(), 2u);
    QCOMPARE(derniere_case, 0);
    QCOMPARE(table.model()->rowCount(), 3);
    QCOMPARE(table.currentIndex().row(), 2);
}

void HistoryWindowTest::theListStaysAboveTheBoardAndFitsItsColumns() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(false, 1);
    QTRY_VERIFY(!f.form2.reflechit());
    f.form2.menu.historique->trigger();
    thistorique& liste = *f.form2.historique;
    // The board as parent and the Tool type work together: Qt keeps a tool window above its
    // parent, and hides it with it.
    QCOMPARE(liste.parentWidget(), &f.form2);
    QCOMPARE(liste.windowType(), Qt::Tool);
    QTableView& table = *liste.table;
    int colonnes = 0;
    // The current row is drawn in bold, which is usually wider. Measuring each text in bold means
    // that a column need not change width as the current row moves.
    QFont gras = table.font();
    gras.setBold(true);
    for (int c = 0; c < table.model()->columnCount(); ++c) {
        colonnes += table.columnWidth(c);
        // Every text of the column shows whole, in bold too.
        for (int r = 0; r < table.model()->rowCount(); ++r)
            QVERIFY(table.columnWidth(c) >=
                    QFontMetrics(gras).horizontalAdvance(texte(table, r, c)));
    }
    // Beside the board, the window is as wide as the table; below it, the table keeps its width.
    QVERIFY2(table.width() >= colonnes && table.width() <= colonnes + 60,
             qPrintable(QString("%1 for %2").arg(table.width()).arg(colonnes)));
    // Either the list hugs its columns or the screen has no room for it beside the board. With
    // columns of 440 in all, the list may be at most 500 wide unless the screen is narrower than
    // the board's frame plus 508.
    QVERIFY(liste.width() <= colonnes + 60 || liste.screen()->availableGeometry().width() <
                                                  f.form2.frameGeometry().width() + colonnes + 68);
}

// With the real searches: a review filling in changes one row of the list at a time and never the
// board; an analysis deepening touches its band alone.
void HistoryWindowTest::eachChangeRunsOnlyItsFollowers() {
    using s = TForm2::tsuiveur;
    tfenetresDeTest f;
    std::mt19937 hasard(41);
    tpartieVoulue voulue;
    voulue.coups = 20;
    voulue.profondeur = 4;
    jouerPartie(voulue, hasard);
    f.form2.flux().commencerPartieChargee(*partieEnCours());
    f.form2.menu.historique->trigger();
    const tmodeleCoups& modele = *f.form2.historique->modele;
    // The spies are set once the game is loaded and the list is open, so the signals of that
    // filling are not counted; whatever they record comes from the review or the analysis.
    QSignalSpy lignes(&modele, &QAbstractItemModel::dataChanged);
    QSignalSpy inserees(&modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retirees(&modele, &QAbstractItemModel::rowsRemoved);
    QSignalSpy refaites(&modele, &QAbstractItemModel::modelReset);
    // Gives how many times a follower has run so far. The tests keep the number before a change
    // and compare after it: an equal number means that the follower did not run at all.
    const auto appels = [&f](s suiveur) { return f.form2.appelsDuSuiveur(suiveur); };
    const int plateau = appels(s::plateau), bande = appels(s::bande_analyse),
              description = appels(s::description);
    // The keeper follows the flow in the programme, for the same changes as before.
    const int garde = f.programme.appelsDuGardien();

    // The list neither moves nor widens as the review fills in, nor do its columns.
    const QRect place = f.form2.historique->frameGeometry();
    QList<int> largeurs;
    for (int c = 0; c < modele.columnCount(); ++c)
        largeurs << f.form2.historique->table->columnWidth(c);

    f.form2.menu.revoir->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), 60000);
    QCOMPARE(f.form2.flux().jugements().size(), std::size_t(20));
    QCOMPARE(f.form2.historique->frameGeometry(), place);
    for (int c = 0; c < modele.columnCount(); ++c)
        QCOMPARE(f.form2.historique->table->columnWidth(c), largeurs[c]);
    QCOMPARE(modele.coupsJuges(), 20);
    // Each judged move changes its own row, once: moves judged within one frame are told together.
    std::vector<int> changees(std::size_t(modele.rowCount()), 0);
    // A dataChanged signal carries its first and last index, so one covering rows 3 to 5 adds one
    // to each of the three. Row 0 stays at 0, since no move leads to it.
    for (const QList<QVariant>& signal : lignes)
        for (int r = signal.at(0).value<QModelIndex>().row();
             r <= signal.at(1).value<QModelIndex>().row(); ++r)
            ++changees[std::size_t(r)];
    QCOMPARE(changees,
             (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // No insertion, removal or reset: the review must fill the existing rows, not rebuild the list
    // under the person's selection.
    QCOMPARE(inserees.count() + retirees.count() + refaites.count(), 0);
    for (const auto& [suiveur, avant] :
         {std::pair{s::plateau, plateau}, {s::bande_analyse, bande}, {s::description, description}})
        QCOMPARE(appels(suiveur), avant);
    QCOMPARE(f.programme.appelsDuGardien(), garde);
    // At least, not exactly: the follower may run without having a row to change, but each change
    // of rows must come from one of its runs.
    QVERIFY(appels(s::revue) >= lignes.count());

    // Only this spy is emptied, as the other three have just been found at zero. The sum at the
    // end therefore counts the analysis alone.
    lignes.clear();
    // Read again here because the review has just made its own follower run; the earlier counts of
    // the others still hold, as checked above.
    const int historique = appels(s::historique), revue = appels(s::revue);
    f.form2.menu.analyse->setChecked(true);
    // Both halves are needed: before the analysis is shown it is not under way either, so the
    // second alone could be true at once.
    QTRY_VERIFY_WITH_TIMEOUT(f.form2.analyseAffichee() && !f.form2.analyseEnCours(), 60000);
    QVERIFY(appels(s::bande_analyse) >= bande + 2); // shown, then each depth
    for (const auto& [suiveur, avant] : {std::pair{s::plateau, plateau},
                                         {s::historique, historique},
                                         {s::revue, revue},
                                         {s::description, description}})
        QCOMPARE(appels(suiveur), avant);
    QCOMPARE(f.programme.appelsDuGardien(), garde);
    QCOMPARE(lignes.count() + inserees.count() + retirees.count() + refaites.count(), 0);
    f.form2.close();
}

void HistoryWindowTest::theReviewsWordsAgreeWithTheirNumbers_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // The order here is moves, best moves, seeds lost, while the sentence names the best moves
    // first: 47, 37, 23 gives "37 fois sur 47" and 23 seeds.
    const auto bilan = [](int32_t coups, int32_t meilleurs, int32_t perte) {
        return ligneDeBilan("Vous (bas)", {coups, meilleurs, perte});
    };
    // The value of the move played comes first, then the best value: -1 and 3 are shown as "(−1)"
    // and "(+3)". Best move 3 and played case 1, counted from 0, become pits 4 and 2.
    tjugement un_meilleur{-1, 3, {}};
    un_meilleur.meilleurs.coups[0] = 3;
    un_meilleur.meilleurs.nb_coups = 1;
    tjugement trois_meilleurs{0, 0, {}};
    trois_meilleurs.meilleurs.coups = {0, 2, 3};
    // The count must agree with the moves filled in: three entries, 0, 2 and 3, read as "trous 1,
    // 3 ou 4", with "ou" before the last one only.
    trois_meilleurs.meilleurs.nb_coups = 3;
    QTest::addRow("one move") << texteDeProgres(1, 61, false) << "Revue\u00a0: 1 coup sur 61";
    // French keeps the singular for zero as for one, so a test on "different from 1" would give
    // the wrong word here.
    QTest::addRow("no move") << texteDeProgres(0, 61, false) << "Revue\u00a0: 0 coup sur 61";
    QTest::addRow("moves") << texteDeProgres(23, 61, false) << "Revue\u00a0: 23 coups sur 61";
    QTest::addRow("stopped") << texteDeProgres(23, 61, true)
                             << "Revue arrêtée\u00a0: 23 coups sur 61";
    QTest::addRow("a summary") << bilan(47, 37, 23)
                               << "Vous (bas)\u00a0: meilleur coup 37 fois sur 47\u00a0; perte "
                                  "totale\u00a0: 23 graines.";
    QTest::addRow("one seed lost") << bilan(2, 1, 1)
                                   << "Vous (bas)\u00a0: meilleur coup 1 fois sur 2\u00a0; perte "
                                      "totale\u00a0: 1 graine.";
    // The expected text has the true minus sign, U+2212, not the hyphen that a plain number
    // conversion gives.
    QTest::addRow("a tooltip, the minus sign")
        << texteDeBulle(un_meilleur, 1)
        << "Meilleur\u00a0: trou 4 (+3)\nJoué\u00a0: trou 2 (\u22121)";
    QTest::addRow("a tooltip, three best moves")
        << texteDeBulle(trois_meilleurs, 0)
        << "Meilleur\u00a0: trous 1, 3 ou 4 (0)\nJoué\u00a0: trou 1 (0)";
}
void HistoryWindowTest::theReviewsWordsAgreeWithTheirNumbers() {
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(texte, attendu);
}

// A board window of 1323 x 570 pixels with its frame, centred as it opens, an analysis band of 140
// below it, and a list of 500 x 480.
void HistoryWindowTest::theListStandsBesideTheBoardOrHidesTheLeastOfIt_data() {
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QString>("ou");
    // The board is 1323 wide and the list needs 508 with its gap. Centred on 1920, the board
    // leaves 299 pixels at most on one side, so it must shift; on 2560 it leaves 619 and can stay.
    QTest::addRow("1920 x 1080: beside") << QRect(0, 0, 1920, 1080) << "beside";
    QTest::addRow("2560 x 1440: beside, the board unmoved") << QRect(0, 0, 2560, 1440) << "beside";
    // Too narrow for the list beside the board, so height decides. Board and band take 710: a
    // screen of 1000 leaves 290 below them, while the next one, of 900, leaves 190 and expects the
    // list over the band.
    QTest::addRow("1600 x 1000: below the board and its band")
        << QRect(0, 0, 1600, 1000) << "below";
    // This screen starts at x = 1920, so a placement reckoned from 0 instead of the screen's own
    // edge would fail; the next one does the same for y, with 24.
    QTest::addRow("second screen, 1600 x 900: over the band")
        << QRect(1920, 0, 1600, 900) << "over the band";
    QTest::addRow("1366 x 768, a panel of 24: over the band")
        << QRect(0, 24, 1366, 744) << "over the band";
    // The board is wider than this screen, so no move could bring it wholly inside.
    QTest::addRow("1024 x 600: a corner") << QRect(0, 0, 1024, 600) << "corner";
}
void HistoryWindowTest::theListStandsBesideTheBoardOrHidesTheLeastOfIt() {
    QFETCH(QRect, ecran);
    QFETCH(QString, ou);
    const QSize taille(1323, 570);
    constexpr int bande = 140;
    const QRect plateau(ecran.center() - QPoint(taille.width() / 2, taille.height() / 2), taille);
    const QSize liste(500, 480);
    // The pits of the board, its score and its turn label, as placed in the board window.
    const auto a_voir = [](const QPoint& fenetre) {
        // Reckoned from the window's corner, so the same rectangles can be asked for where the
        // board was and again where the placement puts it.
        const QPoint surface = fenetre + QPoint(1 + 48, 30 + 69);
        std::vector<QRect> r;
        for (int rangee = 0; rangee < 2; ++rangee)
            for (int colonne = 0; colonne < 6; ++colonne)
                r.push_back(cercleDeCase({colonne, rangee}).translated(surface));
        r.push_back(QRect(fenetre + QPoint(1 + 488, 30 + 30), QSize(259, 33)));
        // The turn label has to stay last: the corner case takes it with back().
        r.push_back(QRect(fenetre + QPoint(1 + 872, 30 + 30), QSize(230, 23)));
        return r;
    };

    const tplacesHistorique p =
        placerHistorique(ecran, plateau, bande, liste, a_voir(plateau.topLeft()));
    const QRect place_plateau(p.plateau, taille);
    // The band lies under the board, so only the bottom edge goes down: 570 becomes 710.
    const QRect avec_bande = place_plateau.adjusted(0, 0, 0, bande);
    QVERIFY(ou == "corner" || ecran.contains(place_plateau));
    QVERIFY(ecran.contains(p.liste));
    // The list may be made lower than asked only when it lies under the board or over the band;
    // there a minimum height is checked instead.
    QVERIFY(p.liste.height() >= liste.height() || ou == "below" || ou == "over the band");
    QCOMPARE(p.en_largeur, ou == "below" || ou == "over the band");
    if (ou == "beside") {
        QVERIFY(!p.liste.intersects(avec_bande));
        // Making room beside the board moves it sideways only.
        QCOMPARE(place_plateau.top(), plateau.top());
        QCOMPARE(p.liste.width(), liste.width());
        // The board moved no more than the list needed.
        const int libre = std::max(ecran.right() - plateau.right(), plateau.left() - ecran.left());
        const int deplacement = std::abs(place_plateau.left() - plateau.left());
        // On 1920 pixels the board spans 298 to 1620, leaving 298 on the left and 299 on the
        // right. The list needs 500 + 8, so the board must move by exactly 508 - 299 = 209.
        QCOMPARE(deplacement, std::max(0, liste.width() + 8 - libre));
    } else if (ou == "below") {
        // Nothing of the board, its labels or its band is covered.
        QVERIFY(ecran.contains(avec_bande));
        QVERIFY(!p.liste.intersects(avec_bande));
        QVERIFY(p.liste.height() >= hauteur_minimale_dessous);
    } else if (ou == "over the band") {
        // Not one pit, count, the score or the turn label covered.
        for (const QRect& r : a_voir(p.plateau))
            QVERIFY(!p.liste.intersects(r));
        // The band may be hidden, but the list must still be high enough to use, and it takes the
        // whole width of the screen in exchange.
        QVERIFY(p.liste.height() >= hauteur_minimale_dessous);
        QCOMPARE(p.liste.width(), ecran.width());
    } else {
        QCOMPARE(place_plateau, plateau);                       // the board stays where it is
        QVERIFY(!p.liste.intersects(a_voir(p.plateau).back())); // the turn label
    }
}

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
