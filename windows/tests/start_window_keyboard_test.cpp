// The start window used from the keyboard: it opens on the first button of the tab order, Return
// and Enter press the focused button and nothing else, and the depth box takes a typed minus sign
// and reads a negative depth as 0.
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"
#include "windows/widgets/spin_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Drives a real TForm1 with simulated keys and reads the outcome from the plateauDemande signal,
// the window's visibility and the globals mode and profmax. Those globals outlive a window, so
// init runs before each test function and each data row. The focus tests wait for the window to
// become active, since Qt has no focus widget for it before that, then reach a control by a number
// of Tab presses counted from Button1. The depth test types straight into the box and presses
// Button2 to have the depth read.
class StartWindowKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { reinitialiserEtat(); }
    void opensWithTheFocusOnTheTwoPeopleButton();
    void returnAndEnterPressTheFocusedButton_data();
    void returnAndEnterPressTheFocusedButton();
    void returnOnAControlThatIsNoButtonStartsNothing_data();
    void returnOnAControlThatIsNoButtonStartsNothing();
    void typedDepth_data();
    void typedDepth();
};

void StartWindowKeyboardTest::opensWithTheFocusOnTheTwoPeopleButton() {
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    QCOMPARE(QApplication::focusWidget(), form1.Button1);
}

void StartWindowKeyboardTest::returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<int>("tabulations");
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("contre_ordinateur");
    QTest::addRow("Return on the two people button") << 0 << int(Qt::Key_Return) << false;
    QTest::addRow("Enter on the two people button") << 0 << int(Qt::Key_Enter) << false;
    // Tab order: Button1, track, Button2.
    QTest::addRow("Return on the computer button") << 2 << int(Qt::Key_Return) << true;
    QTest::addRow("Enter on the computer button") << 2 << int(Qt::Key_Enter) << true;
}

void StartWindowKeyboardTest::returnAndEnterPressTheFocusedButton() {
    QFETCH(int, tabulations);
    QFETCH(int, touche);
    QFETCH(bool, contre_ordinateur);
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    // The focus widget is looked up again at each turn, because each Tab moves it.
    for (int i = 0; i < tabulations; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Checked before the key is sent, so that a changed tab order fails here and not as a missing
    // request.
    QCOMPARE(QApplication::focusWidget(), contre_ordinateur ? form1.Button2 : form1.Button1);
    QSignalSpy demandes(&form1, &TForm1::plateauDemande);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));

    // Exactly one request: a key handled by both the button and the window would give two.
    QCOMPARE(demandes.count(), 1);
    QVERIFY(!form1.isVisible());
    QCOMPARE(mode, contre_ordinateur);
}

// Tabs counted from Button1: 1 is the track bar, 3 the check box, 4 the depth box. 2 is left out
// because it lands on Button2.
void StartWindowKeyboardTest::returnOnAControlThatIsNoButtonStartsNothing_data() {
    QTest::addColumn<int>("tabulations");
    QTest::addRow("the track bar") << 1;
    QTest::addRow("the check box") << 3;
    QTest::addRow("the depth box") << 4;
}

void StartWindowKeyboardTest::returnOnAControlThatIsNoButtonStartsNothing() {
    QFETCH(int, tabulations);
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    for (int i = 0; i < tabulations; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!qobject_cast<QPushButton*>(QApplication::focusWidget()));
    QSignalSpy demandes(&form1, &TForm1::plateauDemande);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);

    QCOMPARE(demandes.count(), 0);
    QVERIFY(form1.isVisible());
    QVERIFY(form1.CheckBox1->isChecked());
}

// Each row gives the keys typed, the text the box then holds, and the depth read from it once
// Button2 is pressed.
void StartWindowKeyboardTest::typedDepth_data() {
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("texte_attendu");
    QTest::addColumn<int>("profondeur");
    QTest::addRow("minus three reads as 0") << "-3"
                                            << "-3" << 0;
    QTest::addRow("a minus sign alone reads as 0") << "-"
                                                   << "-" << 0;
    QTest::addRow("minus zero") << "-0"
                                << "-0" << 0;
    // Below what a 32-bit int can hold, so the reading must cope with a number that does not
    // convert, and still give 0.
    QTest::addRow("a large negative number") << "-9999999999"
                                             << "-9999999999" << 0;
    // Keys are refused one by one: the 3 stays, the minus sign is dropped, and the depth is 3.
    QTest::addRow("a minus sign after a digit is refused") << "3-"
                                                           << "3" << 3;
    QTest::addRow("a letter is refused") << "x5"
                                         << "5" << 5;
}

void StartWindowKeyboardTest::typedDepth() {
    QFETCH(QString, frappe);
    QFETCH(QString, texte_attendu);
    QFETCH(int, profondeur);
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    // The typed text replaces the starting depth instead of being inserted into it.
    form1.SpinEdit1->selectAll();
    QTest::keyClicks(form1.SpinEdit1, frappe);
    // Compared before the click: "-3" stays as typed while the box is edited, and becomes 0 when
    // the button reads it.
    QCOMPARE(form1.SpinEdit1->text(), texte_attendu);

    QTest::mouseClick(form1.Button2, Qt::LeftButton);

    QCOMPARE(profmax, profondeur);
    QCOMPARE(form1.SpinEdit1->value(), profondeur);
}

QTEST_MAIN(StartWindowKeyboardTest)
#include "start_window_keyboard_test.moc"
