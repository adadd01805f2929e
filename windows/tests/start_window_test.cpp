// The start window: its settings as the program starts, the difficulty track bar, and what each
// button writes before it asks for the board window.
#include "fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

class StartWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithFullDifficultyAndDepth8();
    void trackBarSetsTheDifficultyAndItsLabel();
    void buttonsWriteTheSettings_data();
    void buttonsWriteTheSettings();
    void typedDepthAboveTheRangeGives20();
    void everyControlHasAnAccessibleName();
};

void StartWindowTest::startsWithFullDifficultyAndDepth8() {
    tetatDeDepart etat;
    TForm1 form1;
    QCOMPARE(form1.Label1->text(), QString("Difficulté :  100 %"));
    QCOMPARE(form1.track->value(), 100);
    QCOMPARE(difficulte, 100);
    QCOMPARE(form1.SpinEdit1->value(), 8);
    QVERIFY(form1.CheckBox1->isChecked());
    QCOMPARE(commencer, true);
    QCOMPARE(form1.Label2->text(), QString("Grenalo"));
}

void StartWindowTest::trackBarSetsTheDifficultyAndItsLabel() {
    tetatDeDepart etat;
    TForm1 form1;
    form1.show();
    form1.track->setValue(37);
    QCOMPARE(form1.Label1->text(), QString("Difficulté : 37 %"));
    QCOMPARE(difficulte, 37);
    // The label grows with its text instead of cutting it.
    form1.track->setValue(100);
    QCOMPARE(form1.Label1->text(), QString("Difficulté : 100 %"));
    QCOMPARE(form1.Label1->width(), form1.Label1->sizeHint().width());
}

void StartWindowTest::buttonsWriteTheSettings_data() {
    QTest::addColumn<bool>("contre_ordinateur");
    QTest::addColumn<bool>("coche");
    QTest::addColumn<bool>("mode_attendu");
    QTest::addColumn<int>("joueur_attendu");
    QTest::addRow("two people") << false << true << false << bas;
    QTest::addRow("two people, Commencer unchecked: bas still first")
        << false << false << false << bas;
    QTest::addRow("computer, the person first") << true << true << true << bas;
    QTest::addRow("computer, the computer first") << true << false << true << haut;
}

void StartWindowTest::buttonsWriteTheSettings() {
    QFETCH(bool, contre_ordinateur);
    QFETCH(bool, coche);
    QFETCH(bool, mode_attendu);
    QFETCH(int, joueur_attendu);
    tetatDeDepart etat;
    TForm1 form1;
    form1.show();
    QSignalSpy demandes(&form1, &TForm1::plateauDemande);
    form1.CheckBox1->setChecked(coche);
    form1.SpinEdit1->setValue(5);

    QTest::mouseClick(contre_ordinateur ? form1.Button2 : form1.Button1, Qt::LeftButton);

    QCOMPARE(demandes.count(), 1);
    QVERIFY(!form1.isVisible());
    QCOMPARE(mode, mode_attendu);
    QCOMPARE(commencer, coche);
    QCOMPARE(joueur, joueur_attendu);
    if (contre_ordinateur) {
        QCOMPARE(couleur_humain, bas);
        QCOMPARE(couleur_cpu, haut);
        QCOMPARE(profmax, 5);
    }
}

void StartWindowTest::typedDepthAboveTheRangeGives20() {
    tetatDeDepart etat;
    TForm1 form1;
    form1.show();
    form1.SpinEdit1->selectAll();
    QTest::keyClicks(form1.SpinEdit1, "50");
    QCOMPARE(form1.SpinEdit1->text(), QString("50"));
    QTest::mouseClick(form1.Button2, Qt::LeftButton);
    QCOMPARE(profmax, 20);
    QCOMPARE(form1.SpinEdit1->value(), 20);
}

void StartWindowTest::everyControlHasAnAccessibleName() {
    tetatDeDepart etat;
    TForm1 form1;
    const std::pair<QWidget*, QString> attendus[] = {
        {form1.SpinEdit1, "Profondeur"},
        {form1.track, "Difficulté"},
        {form1.Button1, "Jeu humain contre humain"},
        {form1.Button2, "Jeu humain contre ordinateur"},
        {form1.CheckBox1, "Commencer"},
    };
    for (const auto& [controle, nom] : attendus)
        QCOMPARE(QAccessible::queryAccessibleInterface(controle)->text(QAccessible::Name), nom);
}

QTEST_MAIN(StartWindowTest)
#include "start_window_test.moc"
