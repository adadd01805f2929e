// The start window: its settings as the program starts, the difficulty track bar, and what each
// button writes before it asks for the board window.
#include "fixture.h"

#include "windows/start/interrupted_dialog.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>

// Builds the start window afresh in each test that needs it, acts on its controls, then compares
// both the widgets and the globals the game reads, such as mode, joueur, difficulte and profmax.
// Settings travel from a control to a global, at once for the track bar and by the press of a
// button for the depth; a signal then asks for the next step. In those tests etat is declared
// first and form1 last, so the window is destroyed before the programme it refers to. One test
// checks the dialog of interrupted games instead, without a start window.
class StartWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void everyInterruptedGameShowsWhole();
    void startsWithFullDifficultyAndDepth8();
    void trackBarSetsTheDifficultyAndItsLabel();
    void buttonsWriteTheSettings_data();
    void buttonsWriteTheSettings();
    void typedDepthAboveTheRangeGives20();
    void everyControlHasAnAccessibleName();
    void theMenuBarSitsAboveTheUnchangedClientArea();
    void menuItemsHaveTheirTextsAndShortcuts();
    void resumingIsOfferedOnlyWhileAGameIsKept();
};

// "Parties interrompues…" as wide as its longest line, within the screen.
void StartWindowTest::everyInterruptedGameShowsWhole() {
    tdialogueInterrompues dialogue(nullptr);
    // The first game is given a long line, with the computer, a two-digit depth, 187 moves and a
    // two-digit score; the second keeps its defaults and a single move.
    std::vector<tpartieInterrompue> parties(2);
    parties[0].premier_coup = QDateTime(QDate(2027, 1, 3), QTime(22, 9));
    parties[0].partie.contre_ordinateur = true;
    parties[0].partie.profondeur = 20;
    parties[0].nb_coups = 187;
    parties[0].score = {23, 21};
    parties[1].premier_coup = QDateTime(QDate(2027, 1, 2), QTime(8, 5));
    parties[1].nb_coups = 1;
    dialogue.afficher(parties);
    dialogue.show();
    // Sizes are read once the dialog is on screen, when its layout and its frame are settled.
    QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
    const QRect ecran = dialogue.screen()->availableGeometry();
    QVERIFY(ecran.contains(dialogue.frameGeometry()));
    for (int ligne = 0; ligne < dialogue.liste->count(); ++ligne) {
        const int largeur =
            dialogue.liste->fontMetrics().horizontalAdvance(dialogue.liste->item(ligne)->text());
        // A line is checked only if the screen has room for it plus 100 pixels for what surrounds
        // the text. On a screen 800 pixels wide, a line of 700 or more is skipped, since the
        // dialog may not outgrow the screen.
        if (largeur + 100 < ecran.width())
            QVERIFY2(largeur < dialogue.liste->viewport()->width(),
                     qPrintable(dialogue.liste->item(ligne)->text()));
    }
}

void StartWindowTest::startsWithFullDifficultyAndDepth8() {
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    // The starting text has two spaces before 100; the text written when the track bar moves has
    // one.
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
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    // Leaving 100 first matters: a slider set to the value it already has signals no change, so
    // the later return to 100 would not rewrite the label.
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
    // Between two people the check box does not choose who starts: joueur is bas in both rows,
    // though commencer still records the box.
    QTest::addRow("two people, Commencer unchecked: bas still first")
        << false << false << false << bas;
    QTest::addRow("computer, the person first") << true << true << true << bas;
    // The computer plays haut, so leaving the box unchecked makes haut the first to move.
    QTest::addRow("computer, the computer first") << true << false << true << haut;
}

void StartWindowTest::buttonsWriteTheSettings() {
    QFETCH(bool, contre_ordinateur);
    QFETCH(bool, coche);
    QFETCH(bool, mode_attendu);
    QFETCH(int, joueur_attendu);
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    QSignalSpy demandes(&form1, &TForm1::plateauDemande);
    form1.CheckBox1->setChecked(coche);
    // Differs from the starting depth of 8, so a profmax of 5 can only come from the box.
    form1.SpinEdit1->setValue(5);

    QTest::mouseClick(contre_ordinateur ? form1.Button2 : form1.Button1, Qt::LeftButton);

    QCOMPARE(demandes.count(), 1);
    QVERIFY(!form1.isVisible());
    QCOMPARE(mode, mode_attendu);
    QCOMPARE(commencer, coche);
    QCOMPARE(joueur, joueur_attendu);
    // The sides do not depend on the check box: the person is bas and the computer haut in both
    // rows, and only joueur changes. The rows for two people leave these values unchecked.
    if (contre_ordinateur) {
        QCOMPARE(couleur_humain, bas);
        QCOMPARE(couleur_cpu, haut);
        QCOMPARE(profmax, 5);
    }
}

void StartWindowTest::typedDepthAboveTheRangeGives20() {
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    form1.SpinEdit1->selectAll();
    QTest::keyClicks(form1.SpinEdit1, "50");
    // The box accepts 50 while it is being typed; the limit of 20 applies when the button reads
    // it, and the box then shows 20 too.
    QCOMPARE(form1.SpinEdit1->text(), QString("50"));
    QTest::mouseClick(form1.Button2, Qt::LeftButton);
    QCOMPARE(profmax, 20);
    QCOMPARE(form1.SpinEdit1->value(), 20);
}

void StartWindowTest::everyControlHasAnAccessibleName() {
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    const std::pair<QWidget*, QString> attendus[] = {
        {form1.SpinEdit1, "Profondeur"},
        {form1.track, "Difficulté"},
        {form1.Button1, "Jeu humain contre humain"},
        {form1.Button2, "Jeu humain contre ordinateur"},
        {form1.CheckBox1, "Commencer"},
    };
    // Asks the interface a screen reader would use, so a name that Qt takes from a button's own
    // text counts as well as one set explicitly.
    for (const auto& [controle, nom] : attendus)
        QCOMPARE(QAccessible::queryAccessibleInterface(controle)->text(QAccessible::Name), nom);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
// The tests defined below it run too, since they are declared as slots in the class.
QTEST_MAIN(StartWindowTest)
#include "start_window_test.moc"

void StartWindowTest::theMenuBarSitsAboveTheUnchangedClientArea() {
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1));
    // A native bar would be drawn outside the window and take no height from it, and the sums
    // below would not hold.
    QVERIFY(!form1.barre->isNativeMenuBar());
    QVERIFY(form1.barre->height() > 0);
    // The bar's height is added to the window, not taken from the controls: a bar of 22 pixels
    // gives a client area starting at y = 22 and a window 321 high.
    QCOMPARE(form1.zone_client->geometry(), QRect(0, form1.barre->height(), 635, 299));
    QCOMPARE(form1.size(), QSize(635, 299 + form1.barre->height()));
    // Positions are relative to zone_client, so the bar's height does not enter them. Label3 is
    // compared with its own width and height, which leaves only its position tested.
    const std::pair<QWidget*, QRect> controles[] = {
        {form1.Label3, QRect(405, 35, form1.Label3->width(), form1.Label3->height())},
        {form1.SpinEdit1, QRect(472, 32, 121, 22)},
        {form1.track, QRect(56, 128, 505, 45)},
        {form1.Button1, QRect(24, 224, 169, 49)},
        {form1.CheckBox1, QRect(264, 240, 97, 17)},
        {form1.Button2, QRect(424, 224, 169, 49)},
    };
    for (const auto& [controle, geometrie] : controles) {
        QCOMPARE(controle->parentWidget(), form1.zone_client);
        QCOMPARE(controle->geometry(), geometrie);
    }
}

void StartWindowTest::menuItemsHaveTheirTextsAndShortcuts() {
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    const QList<QAction*> menus = form1.barre->actions();
    // QCOMPARE leaves the test on failure, so a shorter list is never indexed below.
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QString("&Partie"));
    QCOMPARE(menus[1]->text(), QString("&Aide"));
    // An empty sequence means the item must have no shortcut. The texts include the & that marks
    // the access key.
    const std::tuple<QAction*, QString, QKeySequence> items[] = {
        {form1.menu.reprendre, "&Reprendre la partie", {}},
        {form1.menu.ouvrir, "&Ouvrir une partie…", QKeySequence("Ctrl+O")},
        {form1.menu.demonstration, "&Démonstration", {}},
        {form1.menu.quitter, "&Quitter", QKeySequence("Ctrl+Q")},
        {form1.menu.regles, "&Règles du jeu", QKeySequence("F1")},
        {form1.menu.a_propos, "À &propos de Grenalo", {}},
    };
    for (const auto& [action, texte, raccourci] : items) {
        QCOMPARE(action->text(), texte);
        QCOMPARE(action->shortcut(), raccourci);
    }
}

void StartWindowTest::resumingIsOfferedOnlyWhileAGameIsKept() {
    tetatDeDepart etat;
    tprogramme programme;
    TForm1 form1{programme};
    // Shown first, because isVisible is false for any child of a hidden window and the checks on
    // the button would prove nothing.
    form1.show();
    QVERIFY(!form1.menu.reprendre->isEnabled());
    QVERIFY(!form1.menu.bouton_reprendre->isVisible());
    form1.montrerPartieGardee(true);
    QVERIFY(form1.menu.reprendre->isEnabled());
    QVERIFY(form1.menu.bouton_reprendre->isVisible());
    QSignalSpy reprises(&form1, &TForm1::repriseDemandee);
    QTest::mouseClick(form1.menu.bouton_reprendre, Qt::LeftButton);
    form1.montrerPartieGardee(true); // the programme found no game to resume, and said so
    form1.menu.reprendre->trigger();
    // One request from the button and one from the menu item: both end in the same signal.
    QCOMPARE(reprises.count(), 2);
}
