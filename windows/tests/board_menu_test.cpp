// What sits around the board window's described area, driven as a person would: the menu bar and
// its shortcuts, taking turns back and playing them again, the hint, playing with keys 1 to 6, and
// the board as a screen reader hears it.
#include "fixture.h"
#include "windows/library/database.h"

#include "rules/testing/snapshot.h"

#include "computer/analysis.h"
#include "computer/hint.h"
#include "windows/drawing/board_drawing.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>

#include <map>
#include <optional>
#include <vector>

// The phases a game goes through, each set up as a person reaches it.
enum class tmoment { debut, apres_coup, apres_annulation, reflexion, ouverture, fermee };

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so tmoment and
// tcommandePlateau must be declared here before the data-driven tests below can use them as column
// types.
Q_DECLARE_METATYPE(QAction*)
Q_DECLARE_METATYPE(tmoment)
Q_DECLARE_METATYPE(tcommandePlateau)

namespace {

// A difficult position: a depth-20 search on it runs for a long while.
const ttab difficile = plateau({6, 5, 7, 3, 6, 5}, {2, 4, 3, 5, 1, 1});

// Paints the board into an image and looks for one pixel of exactly the hint's colour. Stepping by
// two in both directions reads a quarter of the pixels, so a line one pixel thick could be missed;
// a thicker one is found wherever it lies. The answer says that a ring is drawn, not around which
// pit: anneauAutourDe checks the place.
bool anneauVisible(TForm2& form2) {
    const QImage image = form2.PaintBox1->grab().toImage();
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y) == couleur_conseil)
                return true;
    return false;
}

// Counts the paintings of a widget: what a person sees changes only when it is painted again.
class tcompteurPeintures : public QObject {
  public:
    // The counter starts at zero when it is attached, so it must be created after the setup whose
    // paintings don't matter and before the action under test.
    explicit tcompteurPeintures(QWidget& cible) { cible.installEventFilter(this); }
    int peintures = 0;

  protected:
    // Only watches: the base class returns false, which lets the event go on to the widget.
    // Returning true would swallow the painting and the widget would never be redrawn.
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++peintures;
        return QObject::eventFilter(objet, event);
    }
};

// Where the ring shows: on the left of the advised pit's circle, level with its centre.
bool anneauAutourDe(TForm2& form2, tcase c) {
    const QImage image = form2.PaintBox1->grab().toImage();
    const QRect anneau = anneauDeConseil(c);
    // Seven pixels are read across the ring's left edge, three on each side of it, so the test
    // holds whatever the pen's exact thickness or rounding within that margin.
    for (int x = anneau.left() - 3; x <= anneau.left() + 3; ++x)
        if (image.pixelColor(x, anneau.center().y()) == couleur_conseil)
            return true;
    return false;
}

// Works out the hint independently of the window, by a direct search of the position now on the
// board for the player whose turn it is. It reads the global position, so it must be called before
// the next move changes the board or the turn.
tcase conseilAttendu(int prof) {
    const tanalyse a =
        analyseLitterale(positionAAnalyser(positionCourante(), joueur), prof, tbareme::joueur);
    return tcase{colonneConseillee(a, joueur), rangee(joueur)};
}

// Shortcuts and focus need an active window. A QVERIFY in a helper would only leave the helper and
// let the test go on, so a failure stops the whole program instead.
void activer(QWidget& fenetre) {
    fenetre.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre))
        qFatal("the window never became active");
}

} // namespace

// Qt Test finds the tests through the private slots, and a slot ending in _data supplies the rows
// for the slot of the same name. Each test builds its own tfenetresDeTest, but the position, the
// turn and the moves are globals, so a test opens a game before it reads them.
class BoardMenuTest : public QObject {
    Q_OBJECT

  private slots:
    void theMenuBarSitsAboveTheUnchangedBoardArea();
    void menuItemsHaveTheirTextsAndShortcuts_data();
    void menuItemsHaveTheirTextsAndShortcuts();
    void twoPeopleUndoAndRedoOneMove();
    void shortcutsUndoAndRedo();
    void againstTheComputerUndoGoesBackToThePersonsTurn();
    void theComputersOpeningIsNeverTakenBack();
    void undoDuringTheSearchStopsItAndRedoThinksAgain();
    void newGameKeepsTheChoicesAndSearchesTheOpening();
    void newGameDuringTheSearchStopsIt();
    void closeShowsTheStartWindow();
    void ctrlQOnTheBoardQuitsAsFromTheStartWindow();
    void helpOpensTheRulesAndTheAboutBoxOverAnUntouchedGame();
    void hintRingsThePitOfThePlayerToMove();
    void hintIsClearedByEscapeAndByAMove();
    void aMoveDuringTheHintsSearchCancelsIt();
    void hintIsDisabledWhileTheComputerThinks();
    void keysPlayThePitsOfThePlayerToMove_data();
    void keysPlayThePitsOfThePlayerToMove();
    void keysAreRefusedLikeClicksAndIgnoredWhileTheComputerThinks();
    void theBoardDescribesThePositionToAssistiveTechnology();
    void eachMenuItemIsEnabledExactlyWhenItsCommandActs_data();
    void eachMenuItemIsEnabledExactlyWhenItsCommandActs();
    void escapeLeavesTheMenuThenHidesTheHint();
    void restoringAMinimizedBoardKeepsTheGame();
    void aTwoPersonGameAfterOneAgainstTheComputerKeepsTheHintsDepth();
};

void BoardMenuTest::theMenuBarSitsAboveTheUnchangedBoardArea() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    TForm2& form2 = f.form2;
    // A native menu bar would live outside the window and take no height in it, and the checks on
    // heights below would then mean nothing.
    QVERIFY(!form2.barre->isNativeMenuBar());
    QCOMPARE(form2.zone_client->size(), QSize(1321, 538));
    // The described area begins just under the bar and the window grows by the bar's height.
    // Everything placed inside zone_client therefore keeps its coordinates, which is why the
    // board's parent is checked too: its rectangle is relative to that parent.
    QCOMPARE(form2.zone_client->y(), form2.barre->height());
    QVERIFY(form2.barre->height() > 0);
    QCOMPARE(form2.size(), QSize(1321, 538 + form2.barre->height()));
    QCOMPARE(form2.PaintBox1->geometry(), QRect(48, 69, 1241, 421));
    QCOMPARE(form2.Label1->pos(), QPoint(488, 30));
    QCOMPARE(form2.Label2->pos(), QPoint(872, 30));
    QCOMPARE(form2.PaintBox1->parentWidget(), form2.zone_client);
}

void BoardMenuTest::menuItemsHaveTheirTextsAndShortcuts_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QKeySequence>("raccourci");
    QTest::addRow("new game") << 0 << "&Nouvelle partie" << QKeySequence("Ctrl+N");
    QTest::addRow("undo") << 1 << "&Annuler le coup" << QKeySequence("Ctrl+Z");
    QTest::addRow("redo") << 2 << "&Rétablir le coup" << QKeySequence("Ctrl+Shift+Z");
    QTest::addRow("hint") << 3 << "&Conseil" << QKeySequence("H");
    QTest::addRow("close") << 4 << "&Fermer" << QKeySequence("Ctrl+W");
    QTest::addRow("rules") << 5 << "&Règles du jeu" << QKeySequence("F1");
    // An empty key sequence is expected here: this item has no shortcut.
    QTest::addRow("about") << 6 << "À &propos de Grenalo" << QKeySequence();
    QTest::addRow("moves") << 7 << "&Historique des coups" << QKeySequence("Ctrl+L");
    QTest::addRow("analysis") << 8 << "A&nalyse" << QKeySequence("A");
    QTest::addRow("open") << 9 << "&Ouvrir une partie…" << QKeySequence("Ctrl+O");
    QTest::addRow("save") << 10 << "&Enregistrer la partie…" << QKeySequence("Ctrl+S");
    QTest::addRow("quit") << 11 << "&Quitter" << QKeySequence("Ctrl+Q");
}

void BoardMenuTest::menuItemsHaveTheirTextsAndShortcuts() {
    QFETCH(int, numero);
    QFETCH(QString, texte);
    QFETCH(QKeySequence, raccourci);
    tfenetresDeTest f;
    const tmenuPlateau& m = f.form2.menu;
    // The order must follow the numero column of the rows above: 0 is the new game, 7 the list of
    // moves, 11 quitting. A new row needs its action at the same index here.
    const QAction* actions[] = {m.nouvelle_partie, m.annuler, m.retablir,    m.conseil,
                                m.fermer,          m.regles,  m.a_propos,    m.historique,
                                m.analyse,         m.ouvrir,  m.enregistrer, m.quitter};
    QCOMPARE(actions[numero]->text(), texte);
    QCOMPARE(actions[numero]->shortcut(), raccourci);
    const QList<QAction*> menus = f.form2.barre->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QString("&Partie"));
    QCOMPARE(menus[1]->text(), QString("A&ffichage"));
    QCOMPARE(menus[2]->text(), QString("&Aide"));
}

void BoardMenuTest::twoPeopleUndoAndRedoOneMove() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    const tmenuPlateau& m = f.form2.menu;
    const tinstantane debut = instantane();
    QVERIFY(!m.annuler->isEnabled());
    QVERIFY(!m.retablir->isEnabled());

    // A tcase is a column then a row, both from 0, with row 1 for bas and row 0 for haut. Bas
    // plays its third pit, then haut its fifth.
    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{4, 0});
    const tinstantane apres_deux = instantane();
    // Between two people one undo takes back one move. Haut's move is gone, so it is haut's turn
    // again and the last pit played is once more bas's, column 2.
    m.annuler->trigger();
    QCOMPARE(joueur, haut);
    QCOMPARE(derniere_case, 2);
    m.annuler->trigger();
    QVERIFY(instantane() == debut);
    QCOMPARE(f.form2.Label2->text(), QString("C'est à bas de jouer !"));
    QVERIFY(!m.annuler->isEnabled());
    QVERIFY(m.retablir->isEnabled());

    m.retablir->trigger();
    m.retablir->trigger();
    QVERIFY(instantane() == apres_deux);
    QVERIFY(!m.retablir->isEnabled());

    // A new move after an undo drops what could be played again.
    m.annuler->trigger();
    // The undo just above took back haut's move, so haut is to move and must play in row 0.
    // Choosing column 0 rather than 4 makes it a different move from the one that could be redone.
    f.cliquer(tcase{0, 0});
    QVERIFY(!m.retablir->isEnabled());
    QCOMPARE(derniere_case, 0);
    QVERIFY(f.enregistreur.messages.empty());
}

void BoardMenuTest::shortcutsUndoAndRedo() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    activer(f.form2);
    f.cliquer(tcase{3, 1});
    const tinstantane apres = instantane();
    // The keys go to the window and not to the actions, so this also proves that the shortcuts are
    // connected, which triggering the actions directly would not show.
    QTest::keyClick(&f.form2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(tableau, depart);
    QTest::keyClick(&f.form2, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(instantane() == apres);
}

void BoardMenuTest::againstTheComputerUndoGoesBackToThePersonsTurn() {
    tfenetresDeTest f;
    // Draws must be fixed before the game opens, so that the computer's choice among equal moves
    // is the same on every run.
    toujoursLePremier();
    f.ouvrirContreOrdinateur(true, 2);
    const tmenuPlateau& m = f.form2.menu;
    const tinstantane debut = instantane();
    f.cliquer(tcase{2, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    const tinstantane apres_reponse = instantane();
    // The person's move and the computer's answer are recorded as two moves. The single undo that
    // follows removes both, since stopping between them would leave the turn to the computer.
    QCOMPARE(apres_reponse.coups.size(), 2u);

    m.annuler->trigger();
    QVERIFY(instantane() == debut);
    QVERIFY(!m.annuler->isEnabled());

    // Another draw would choose another answer; the answer given is played again, not searched.
    installerTirages([](int32_t n) { return n - 1; });
    m.retablir->trigger();
    // Checked at once, without waiting: a search shows in reflechit() as soon as it starts, so
    // false here means that the recorded answer was replayed directly.
    QVERIFY(!f.form2.reflechit());
    QVERIFY(instantane() == apres_reponse);
    QVERIFY(m.annuler->isEnabled());
}

void BoardMenuTest::theComputersOpeningIsNeverTakenBack() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(false, 2);
    QTRY_VERIFY(!f.form2.reflechit());
    const tmenuPlateau& m = f.form2.menu;
    const tinstantane apres_ouverture = instantane();
    QVERIFY(!m.annuler->isEnabled());
    // Triggering a disabled QAction does nothing, so the position must stay as the opening left
    // it.
    m.annuler->trigger();
    QVERIFY(instantane() == apres_ouverture);

    f.cliquer(tcase{1, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    QVERIFY(m.annuler->isEnabled());
    // With a person's move on top of the opening, undo removes that move and the answer to it,
    // then stops at the opening and is disabled again.
    m.annuler->trigger();
    QVERIFY(instantane() == apres_ouverture);
    QVERIFY(!m.annuler->isEnabled());
}

void BoardMenuTest::undoDuringTheSearchStopsItAndRedoThinksAgain() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(true, 20);
    // The difficult position and depth 20 keep the search running through the checks that follow.
    // With a shallow search the answer could arrive first and the test would no longer cover an
    // interruption.
    placerTableau(difficile);
    const tinstantane avant = instantane();
    f.cliquer(tcase{1, 1});
    QVERIFY(f.form2.reflechit());
    QVERIFY(f.form2.menu.annuler->isEnabled());
    QVERIFY(!f.form2.menu.conseil->isEnabled());

    // No answer has been played yet, so there is only the person's move to take back. The cursor
    // is checked as well, because a stopped search must also give back the ordinary arrow.
    f.form2.menu.annuler->trigger();
    QVERIFY(!f.form2.reflechit());
    QVERIFY(instantane() == avant);
    QCOMPARE(f.form2.cursor().shape(), Qt::ArrowCursor);

    // The interrupted search left no answer to replay. Redo puts back the person's move alone, one
    // move in coups_ with haut to play, and a new search has to start.
    f.form2.menu.retablir->trigger();
    QVERIFY(f.form2.reflechit());
    QCOMPARE(joueur, haut);
    QCOMPARE(derniere_case, 1);
    QCOMPARE(coups_.size(), 1u);
    f.form2.close();
}

void BoardMenuTest::newGameKeepsTheChoicesAndSearchesTheOpening() {
    tfenetresDeTest f;
    toujoursLePremier();
    f.ouvrirContreOrdinateur(false, 2);
    QTRY_VERIFY(!f.form2.reflechit());
    f.cliquer(tcase{0, 1});
    QTRY_VERIFY(!f.form2.reflechit());
    f.form1.SpinEdit1->setValue(5); // not read again: the game keeps its choices

    f.form2.menu.nouvelle_partie->trigger();
    QVERIFY(f.form2.reflechit());
    // The opening is still being searched at this moment, so the board shows the starting position
    // and not yet the computer's move.
    QCOMPARE(tableau, depart);
    QTRY_VERIFY(!f.form2.reflechit());
    // The expected opening is the first of the best moves at depth 2, which matches
    // toujoursLePremier and the depth chosen when the game began. The 5 now in the spin box would
    // show up in profmax below.
    const int coup = analyseLitterale({{}, depart}, 2).meilleursCoups.coups[0];
    QCOMPARE(tableau, jouer({{}, depart}, haut, uint8_t(coup)).jeu.tableau);
    QCOMPARE(joueur, bas);
    // The computer's opening changes the board but is not recorded among the moves, which is what
    // leaves undo with nothing to take back.
    QVERIFY(coups_.empty());
    QCOMPARE(profmax, 2);
    QVERIFY(mode);
    QVERIFY(!f.form2.menu.annuler->isEnabled());
}

void BoardMenuTest::newGameDuringTheSearchStopsIt() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(true, 20);
    placerTableau(difficile);
    f.cliquer(tcase{1, 1});
    QVERIFY(f.form2.reflechit());

    f.form2.menu.nouvelle_partie->trigger();
    QVERIFY(!f.form2.reflechit());
    QCOMPARE(f.form2.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(tableau, depart);
    QCOMPARE(joueur, bas);
    // A move in the new game must start a search again: stopping the old one must not leave the
    // computer unable to think.
    f.cliquer(tcase{0, 1});
    QVERIFY(f.form2.reflechit());
    f.form2.close();
}

void BoardMenuTest::closeShowsTheStartWindow() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.form2.menu.fermer->trigger();
    QVERIFY(f.departRevenu());
}

// Both windows closed, which ends the program, and the game kept for the next run.
void BoardMenuTest::ctrlQOnTheBoardQuitsAsFromTheStartWindow() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    const tphase avant = f.form2.phase();
    QCOMPARE(avant, tphase::main_personne);
    activer(f.form2);
    QTest::keyClick(&f.form2, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!f.form2.isVisible());
    QVERIFY(!f.form1.isVisible());
    // Each try opens the database anew at its default path, so what counts is what was stored and
    // not what the windows still hold. It is retried because the record may not be there at the
    // first look.
    QTRY_VERIFY([] {
        bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
        return base.ouvrir() == bibliotheque::tetat::prete && !base.listerEnCours().empty();
    }());
}

void BoardMenuTest::helpOpensTheRulesAndTheAboutBoxOverAnUntouchedGame() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    const tinstantane avant = instantane();
    activer(f.form2);
    QTest::keyClick(&f.form2, Qt::Key_F1);
    f.form2.menu.a_propos->trigger();
    QStringList titres;
    // Besides the two main windows, exactly the rules and the about box must be showing. Qt gives
    // top-level widgets in no useful order, so the titles are sorted; "R" comes before "À" because
    // the comparison follows character codes.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &f.form1 && w != &f.form2)
            titres << w->windowTitle();
    titres.sort();
    QCOMPARE(titres, (QStringList{"Règles du jeu", "À propos de Grenalo"}));
    QVERIFY(instantane() == avant);
    QVERIFY(f.form2.isVisible());
}

void BoardMenuTest::hintRingsThePitOfThePlayerToMove() {
    tfenetresDeTest f;
    // The depth is set before the game opens, because opening a two-person game is when the hint's
    // depth is read from the spin box.
    f.form1.SpinEdit1->setValue(3);
    f.ouvrirDeuxPersonnes();
    QVERIFY(f.form2.isVisible());
    QVERIFY(!anneauVisible(f.form2));
    const tinstantane avant = instantane();

    // The first round advises bas and the second haut, so the ring is checked in both rows. The
    // expected pit is worked out before the hint is asked for and before the move, while the
    // position is still the one advised on.
    for (const tcase jouee : {tcase{2, 1}, tcase{4, 0}}) {
        const tcase attendu = conseilAttendu(3);
        f.form2.menu.conseil->trigger();
        QTRY_VERIFY(f.form2.conseilAffiche().has_value());
        QCOMPARE(*f.form2.conseilAffiche(), attendu);
        QVERIFY(anneauAutourDe(f.form2, attendu));
        f.cliquer(jouee);
    }
    QCOMPARE(coups_.size(), 2u);
    QVERIFY(avant.coups.empty());
}

void BoardMenuTest::hintIsClearedByEscapeAndByAMove() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(2);
    f.ouvrirDeuxPersonnes();
    activer(f.form2);
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_H);
    QTRY_VERIFY(f.form2.conseilAffiche().has_value());
    QVERIFY(f.form2.PaintBox1->accessibleDescription().contains("Conseil"));
    const tinstantane avec_conseil = instantane();
    // Attached before Escape is pressed and read before anneauVisible is called: grabbing the
    // widget paints it through the same filter and would raise the count by itself.
    const tcompteurPeintures compteur(*f.form2.PaintBox1);
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_Escape);
    QVERIFY(!f.form2.conseilAffiche());
    // The board is drawn again without the ring, and said again without the hint.
    QTRY_VERIFY(compteur.peintures > 0);
    QVERIFY(!anneauVisible(f.form2));
    QVERIFY(!f.form2.PaintBox1->accessibleDescription().contains("Conseil"));
    QVERIFY(instantane() == avec_conseil); // asking changed nothing of the game

    f.form2.menu.conseil->trigger();
    QTRY_VERIFY(f.form2.conseilAffiche().has_value());
    f.cliquer(tcase{0, 1});
    QVERIFY(!f.form2.conseilAffiche());
    QVERIFY(!anneauVisible(f.form2));

    f.form2.menu.conseil->trigger();
    QTRY_VERIFY(f.form2.conseilAffiche().has_value());
    // Undo changes the position just as a move does, so advice given for the old position must
    // disappear with it.
    f.form2.menu.annuler->trigger();
    QVERIFY(!f.form2.conseilAffiche());
}

void BoardMenuTest::aMoveDuringTheHintsSearchCancelsIt() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(20);
    f.ouvrirDeuxPersonnes();
    placerTableau(difficile);
    f.form2.menu.conseil->trigger();
    QVERIFY(f.form2.chercheConseil());
    f.cliquer(tcase{1, 1});
    QCOMPARE(derniere_case, 1);
    QVERIFY(!f.form2.chercheConseil());
    // Gives a result that was already queued when the search was cancelled its chance to arrive;
    // it must be ignored and not ring a pit of the new position.
    QCoreApplication::processEvents();
    QVERIFY(!f.form2.conseilAffiche());
    QVERIFY(!anneauVisible(f.form2));
}

void BoardMenuTest::hintIsDisabledWhileTheComputerThinks() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(false, 20);
    QVERIFY(f.form2.reflechit());
    QVERIFY(!f.form2.menu.conseil->isEnabled());
    // The computer is searching its opening and no person has moved, so there is nothing to take
    // back. During a search that follows a person's move, undo is enabled.
    QVERIFY(!f.form2.menu.annuler->isEnabled());
    f.form2.menu.conseil->trigger();
    QVERIFY(!f.form2.chercheConseil());
    f.form2.close();
}

void BoardMenuTest::keysPlayThePitsOfThePlayerToMove_data() {
    // The French keyboard gives & é " ' ( - on the unshifted keys 1 to 6, so each of these
    // characters must play the pit of the digit it shares a key with. The pave column adds the
    // keypad modifier, as for the keypad's 3.
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("pave");
    QTest::addColumn<int>("colonne");
    QTest::addRow("1 of the top row") << int(Qt::Key_1) << false << 0;
    QTest::addRow("6 of the top row") << int(Qt::Key_6) << false << 5;
    QTest::addRow("3 of the keypad") << int(Qt::Key_3) << true << 2;
    QTest::addRow("& on a French keyboard") << int(Qt::Key_Ampersand) << false << 0;
    QTest::addRow("é on a French keyboard") << int(Qt::Key_Eacute) << false << 1;
    QTest::addRow("\" on a French keyboard") << int(Qt::Key_QuoteDbl) << false << 2;
    QTest::addRow("' on a French keyboard") << int(Qt::Key_Apostrophe) << false << 3;
    QTest::addRow("( on a French keyboard") << int(Qt::Key_ParenLeft) << false << 4;
    QTest::addRow("- on a French keyboard") << int(Qt::Key_Minus) << false << 5;
}

void BoardMenuTest::keysPlayThePitsOfThePlayerToMove() {
    QFETCH(int, touche);
    QFETCH(bool, pave);
    QFETCH(int, colonne);
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    activer(f.form2);
    const Qt::KeyboardModifiers modificateurs = pave ? Qt::KeypadModifier : Qt::NoModifier;
    // The same key is pressed twice, first for bas and then for haut: it names a column, and the
    // row comes from the turn. Each result is compared with the rules applied to the position
    // copied just before.
    for (const int qui : {bas, haut}) {
        const tjeu avant = positionCourante();
        QTest::keyClick(f.form2.PaintBox1, Qt::Key(touche), modificateurs);
        QCOMPARE(derniere_case, colonne);
        QCOMPARE(dernier_joueur, qui);
        QCOMPARE(positionCourante(), jouer(avant, qui, uint8_t(colonne)).jeu);
    }
    QVERIFY(f.enregistreur.messages.empty());
}

void BoardMenuTest::keysAreRefusedLikeClicksAndIgnoredWhileTheComputerThinks() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(true, 20);
    activer(f.form2);
    // The second list is the row of bas, and its third pit is empty. Key 3 is therefore refused
    // with the same message as a click, while key 2 has 4 seeds to play.
    placerTableau(plateau({6, 5, 7, 3, 6, 5}, {2, 4, 0, 5, 1, 1}));
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_3);
    QCOMPARE(textes(f.enregistreur.messages), QStringList{refus});
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_7); // no pit
    // The minus sign plays the sixth pit only from the top row. From the keypad it is no digit
    // key, so it neither plays nor shows a message.
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_Minus, Qt::KeypadModifier);
    QVERIFY(coups_.empty());
    QCOMPARE(f.enregistreur.messages.size(), 1u);

    QTest::keyClick(f.form2.PaintBox1, Qt::Key_2);
    QVERIFY(f.form2.reflechit());
    // Pit 1 holds seeds, so only the running search can be the reason for ignoring this key. It is
    // dropped silently: no second move and no second message.
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_1);
    QCOMPARE(coups_.size(), 1u);
    QCOMPARE(f.enregistreur.messages.size(), 1u);
    f.form2.close();
}

void BoardMenuTest::theBoardDescribesThePositionToAssistiveTechnology() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    activer(f.form2);
    QVERIFY(f.form2.PaintBox1->hasFocus());
    QAccessibleInterface* plateau = QAccessible::queryAccessibleInterface(f.form2.PaintBox1);
    QVERIFY(plateau != nullptr);
    QCOMPARE(plateau->text(QAccessible::Name), QString("Plateau"));
    QCOMPARE(
        plateau->text(QAccessible::Description),
        QString("Rangée du haut\u00a0: 4, 4, 4, 4, 4, 4. Rangée du bas\u00a0: 4, 4, 4, 4, 4, 4. "
                "Score\u00a0: haut 0, bas 0. C'est à bas de jouer."));

    // The offscreen platform has no screen reader listening: the window's own signal says when
    // it told assistive technology.
    QSignalSpy annonces(&f.form2, &TForm2::descriptionChangee);
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_3);
    // Key 3 empties column 2 of bas. Its four seeds go one by one to columns 3, 4 and 5, then to
    // column 5 of the row above, so those four pits go from 4 to 5. The text counts pits from 1,
    // hence "trou 3".
    QCOMPARE(
        plateau->text(QAccessible::Description),
        QString(
            "Rangée du haut\u00a0: 4, 4, 4, 4, 4, 5. Rangée du bas\u00a0: 4, 4, 0, 5, 5, 5. "
            "Score\u00a0: haut 0, bas 0. C'est à haut de jouer. Dernier coup\u00a0: bas, trou 3."));
    // One move must be announced once, with the whole new description as the signal's argument; a
    // second signal would make a screen reader repeat itself.
    QCOMPARE(annonces.count(), 1);
    QCOMPARE(annonces.at(0).at(0).toString(), plateau->text(QAccessible::Description));

    f.form2.menu.conseil->trigger();
    QTRY_VERIFY(f.form2.conseilAffiche().has_value());
    QVERIFY(plateau->text(QAccessible::Description)
                .endsWith(QString("Conseil\u00a0: jouer le trou %1.")
                              .arg(f.form2.conseilAffiche()->colonne + 1)));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.form2.Label1)->text(QAccessible::Name),
             QString("Score"));
}

void BoardMenuTest::eachMenuItemIsEnabledExactlyWhenItsCommandActs_data() {
    QTest::addColumn<tmoment>("moment");
    QTest::addColumn<tcommandePlateau>("commande");
    const std::pair<const char*, tmoment> moments[] = {
        {"start", tmoment::debut},
        {"after a move", tmoment::apres_coup},
        {"after an undo", tmoment::apres_annulation},
        {"computer thinking", tmoment::reflexion},
        {"opening searched", tmoment::ouverture},
        {"closed", tmoment::fermee},
    };
    const std::pair<const char*, tcommandePlateau> commandes[] = {
        {"new game", tcommandePlateau::nouvelle_partie},
        {"undo", tcommandePlateau::annuler},
        {"redo", tcommandePlateau::retablir},
        {"hint", tcommandePlateau::conseil},
        {"close", tcommandePlateau::fermer},
        {"open", tcommandePlateau::ouvrir},
        {"save", tcommandePlateau::enregistrer},
    };
    // Every phase is crossed with every command, 6 times 7, or 42 rows, with names such as "after
    // a move, undo".
    for (const auto& [nom_moment, moment] : moments)
        for (const auto& [nom_commande, commande] : commandes)
            QTest::addRow("%s, %s", nom_moment, nom_commande) << moment << commande;
}

// Acting is seen from outside: the game's state, the computer's or the hint's search, the
// windows shown.
void BoardMenuTest::eachMenuItemIsEnabledExactlyWhenItsCommandActs() {
    QFETCH(tmoment, moment);
    QFETCH(tcommandePlateau, commande);
    tfenetresDeTest f;
    toujoursLePremier();
    TForm2& form2 = f.form2;
    const bool contre_ordinateur = moment == tmoment::reflexion || moment == tmoment::ouverture;
    // The first argument says whether the person begins. False makes the computer search its
    // opening at once; true leaves the first move to the person, and the click below then starts
    // the search. Depth 20 keeps either search running until the command is tried.
    if (contre_ordinateur)
        f.ouvrirContreOrdinateur(moment != tmoment::ouverture, 20);
    else
        f.ouvrirDeuxPersonnes();
    if (moment == tmoment::reflexion) {
        placerTableau(difficile);
        f.cliquer(tcase{1, 1});
    }
    if (moment == tmoment::apres_coup || moment == tmoment::apres_annulation)
        f.cliquer(tcase{2, 1});
    if (moment == tmoment::apres_annulation)
        form2.menu.annuler->trigger();
    if (moment == tmoment::fermee)
        form2.close();

    const tmenuPlateau& m = form2.menu;
    const std::map<tcommandePlateau, QAction*> actions = {
        {tcommandePlateau::nouvelle_partie, m.nouvelle_partie},
        {tcommandePlateau::annuler, m.annuler},
        {tcommandePlateau::retablir, m.retablir},
        {tcommandePlateau::conseil, m.conseil},
        {tcommandePlateau::fermer, m.fermer},
        {tcommandePlateau::ouvrir, m.ouvrir},
        {tcommandePlateau::enregistrer, m.enregistrer},
    };
    QAction* action = actions.at(commande);
    const bool permis = action->isEnabled();
    // The item's state and the window's own answer must agree before the command is tried, so the
    // later comparison with permis judges both.
    QCOMPARE(permis, form2.peutAgir(commande));

    bool fichier_demande = false; // opening and saving act by asking for a file first
    f.reponses.fichier = [&](bool) {
        fichier_demande = true;
        return QString();
    };
    const tinstantane avant = instantane();
    const bool reflechissait = form2.reflechit();
    const bool visible = form2.isVisible();
    const bool depart_visible = f.form1.isVisible();
    // A disabled item's handler is called all the same, as a stray shortcut would.
    action->setEnabled(true);
    action->trigger();
    // Any one visible change counts as acting. A new game asked for at the very start can leave
    // the snapshot and the windows as they were, so that command is judged by whether a game is
    // under way afterwards.
    const bool a_agi =
        !(instantane() == avant) || form2.reflechit() != reflechissait || form2.chercheConseil() ||
        form2.isVisible() != visible || f.form1.isVisible() != depart_visible || fichier_demande ||
        (commande == tcommandePlateau::nouvelle_partie && form2.phase() != tphase::sans_partie);
    QCOMPARE(a_agi, permis);
    form2.close();
}

// One Escape closes the menu opened from the keyboard; the menu bar keeps the keyboard, and the
// next Escape hides the hint.
void BoardMenuTest::escapeLeavesTheMenuThenHidesTheHint() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(2);
    f.ouvrirDeuxPersonnes();
    activer(f.form2);
    f.form2.menu.conseil->trigger();
    QTRY_VERIFY(f.form2.conseilAffiche().has_value());

    // Alt+P is the mnemonic of "&Partie" and opens that menu from the keyboard. Its popup takes
    // the keys, so the first Escape is sent to the popup and must leave the hint in place.
    QTest::keyClick(&f.form2, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(f.form2.conseilAffiche().has_value());

    // Sent to whichever widget holds the focus and not to the board, because after the menu closes
    // the keyboard can still belong to the menu bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.form2.conseilAffiche());
}

void BoardMenuTest::restoringAMinimizedBoardKeepsTheGame() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{4, 0});
    const tinstantane avant = instantane();
    f.form2.showMinimized();
    QVERIFY(f.form2.isMinimized());
    f.form2.showNormal();
    // Showing the window again must not start a game: that would empty the moves, change the
    // snapshot and disable undo.
    f.form2.show();
    QVERIFY(!f.form2.isMinimized());
    QVERIFY(instantane() == avant);
    QVERIFY(f.form2.menu.annuler->isEnabled());
}

void BoardMenuTest::aTwoPersonGameAfterOneAgainstTheComputerKeepsTheHintsDepth() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(true, 3);
    f.form2.close();
    // The earlier game used depth 3. Opening the two-person game must take the 5 set here for its
    // hints, and a new game from the menu must keep it and not fall back to 3.
    f.form1.SpinEdit1->setValue(5);
    f.ouvrirDeuxPersonnes();
    QCOMPARE(prof_conseil, 5);
    f.form2.menu.nouvelle_partie->trigger();
    QCOMPARE(prof_conseil, 5);
    f.form2.menu.conseil->trigger();
    QTRY_VERIFY(f.form2.conseilAffiche().has_value());
    // Asking for a hint plays nothing, so the position can still be searched afterwards, at depth
    // 5, to find the expected pit.
    QCOMPARE(*f.form2.conseilAffiche(), conseilAttendu(5));
}

// Creates the application object and runs every test slot. The class with Q_OBJECT is defined in a
// .cpp file, so its generated moc code has to be included here, after the class.
QTEST_MAIN(BoardMenuTest)
#include "board_menu_test.moc"
