// The list of moves, used as a person would: it follows the game, shows where the board is, and
// choosing a row goes there by undo and redo; against the computer, only the person's turns.
#include "fixture.h"

#include "rules/testing/saved_games.h"
#include "rules/testing/snapshot.h"
#include "windows/board/history_window.h"

#include <QAccessible>
#include <QAction>
#include <QTableWidget>

#include <random>

namespace {

QStringList ligne(const QTableWidget& table, int r) {
    QStringList textes;
    for (int c = 0; c < table.columnCount(); ++c)
        textes << table.item(r, c)->text();
    return textes;
}

void choisirLigne(QTableWidget& table, int r) {
    const QRect cellule = table.visualItemRect(table.item(r, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellule.center());
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void listsTheMovesAndFollowsTheGame();
    void choosingARowGoesThereByUndoAndRedo();
    void againstTheComputerOnlyThePersonsTurnsCanBeChosen();
    void fromAnyCurrentRowEveryRowLooksAndChoosesAsAfterARebuild();
    void theBoardsShortcutsWorkFromTheList();
    void theComputersOpeningIsShownAsSuch();
};

void HistoryWindowTest::listsTheMovesAndFollowsTheGame() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.form2.menu.historique->trigger();
    QTableWidget& table = *f.form2.historique->table;
    QVERIFY(f.form2.historique->isVisible());
    QCOMPARE(table.rowCount(), 1);

    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{0, 0});
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(ligne(table, 1), (QStringList{"1", "bas", "3", "0", "haut 0, bas 0"}));
    QCOMPARE(ligne(table, 2).mid(0, 3), (QStringList{"2", "haut", "1"}));
    QCOMPARE(table.currentRow(), 2);
    QVERIFY(table.item(2, 0)->font().bold());

    f.form2.menu.annuler->trigger();
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.currentRow(), 1);
    QVERIFY(table.item(2, 0)->font().italic()); // to play again, shown apart
    QVERIFY(!table.item(1, 0)->font().italic());
    QCOMPARE(QAccessible::queryAccessibleInterface(&table)->text(QAccessible::Name),
             QString("Coups de la partie"));

    f.form2.close();
    QVERIFY(!f.form2.historique->isVisible());
}

void HistoryWindowTest::choosingARowGoesThereByUndoAndRedo() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    const tinstantane debut = instantane();
    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{0, 0});
    f.cliquer(tcase{4, 1});
    const tinstantane fin = instantane();
    f.form2.menu.historique->trigger();
    QTableWidget& table = *f.form2.historique->table;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));

    choisirLigne(table, 0);
    QVERIFY(instantane() == debut);
    QVERIFY(f.form2.menu.retablir->isEnabled());
    choisirLigne(table, 3);
    QVERIFY(instantane() == fin);
    choisirLigne(table, 1);
    QCOMPARE(coups_.size(), 1u);
    QCOMPARE(table.currentRow(), 1);
}

void HistoryWindowTest::againstTheComputerOnlyThePersonsTurnsCanBeChosen() {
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
    QTableWidget& table = *f.form2.historique->table;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    QCOMPARE(table.rowCount(), 5);

    choisirLigne(table, 3); // the person's move: the computer would be to move
    QVERIFY(instantane() == fin);
    QVERIFY(!(table.item(3, 0)->flags() & Qt::ItemIsSelectable));
    choisirLigne(table, 2);
    QCOMPARE(coups_.size(), 2u);
    QCOMPARE(joueur, bas);
    choisirLigne(table, 0);
    QVERIFY(instantane() == debut);
    choisirLigne(table, 4);
    QVERIFY(instantane() == fin);
    QVERIFY(!f.form2.reflechit());
}

// The rows are updated in place: wherever the board goes, each row is choosable exactly on the
// person's turns, the current one alone is bold, and only the moves to play again are italic.
void HistoryWindowTest::fromAnyCurrentRowEveryRowLooksAndChoosesAsAfterARebuild() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(true, 1);
    std::mt19937 hasard(3);
    for (int i = 0; i < 5; ++i) {
        const int c = coupQuiContinue(hasard);
        QVERIFY(c >= 0);
        f.cliquer(tcase{c, rangee(bas)});
        QTRY_VERIFY(!f.form2.reflechit());
    }
    f.form2.menu.historique->trigger();
    QTableWidget& table = *f.form2.historique->table;
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    QCOMPARE(table.rowCount(), 11);
    for (const int courante : {10, 4, 0, 8, 2, 10, 6}) {
        choisirLigne(table, courante);
        QCOMPARE(int(coupsJoues().size()), courante);
        for (int r = 0; r < table.rowCount(); ++r) {
            const QTableWidgetItem& cellule = *table.item(r, 0);
            QCOMPARE(bool(cellule.flags() & Qt::ItemIsSelectable), r % 2 == 0);
            QCOMPARE(cellule.font().bold(), r == courante);
            QCOMPARE(cellule.font().italic(), r > courante);
        }
    }
}

void HistoryWindowTest::theBoardsShortcutsWorkFromTheList() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    f.form2.menu.historique->trigger();
    f.form2.historique->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form2.historique));
    QTest::keyClick(f.form2.historique->table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(coups_.empty());
    QTest::keyClick(f.form2.historique->table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(coups_.size(), 1u);
}

void HistoryWindowTest::theComputersOpeningIsShownAsSuch() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(false, 1);
    QTRY_VERIFY(!f.form2.reflechit());
    f.form2.menu.historique->trigger();
    QTableWidget& table = *f.form2.historique->table;
    QCOMPARE(table.rowCount(), 1);
    const int ouverture = int(*ouvertureJouee()) + 1;
    QCOMPARE(ligne(table, 0).mid(1, 2),
             (QStringList{"ouverture\u00a0: haut", QString::number(ouverture)}));
    f.cliquer(tcase{0, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(ligne(table, 1)[0], QString("1"));
}

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
