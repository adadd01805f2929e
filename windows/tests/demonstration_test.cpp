// The demonstration, watched as a person would: the computer plays both rows to the end of the
// game, every move legal, and a click, a key or closing the window stops it.
#include "fixture.h"

#include "windows/board/demonstration_band.h"

#include <QAction>
#include <QSignalSpy>

namespace {

struct tpositionVue {
    tjeu jeu;
    int32_t joueur;
    std::size_t nb_coups;
};

tpositionVue vue() {
    return {positionCourante(), joueur, coups_.size()};
}

bool coupPermisA(const tpositionVue& avant, int colonne) {
    const tcoups coups = coupsPossibles(avant.jeu, avant.joueur);
    return std::find(coups.coups.begin(), coups.coups.begin() + coups.nb_coups, colonne) !=
           coups.coups.begin() + coups.nb_coups;
}

} // namespace

class DemonstrationTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { tderoulement::pause_demonstration = std::chrono::milliseconds(0); }
    void playsAWholeGameOfLegalMovesToItsEnd();
    void aClickAKeyOrClosingStopsIt_data();
    void aClickAKeyOrClosingStopsIt();
    void aModifierAloneDoesNotStopIt();
    void itWaitsBetweenTwoMoves();
};

void DemonstrationTest::playsAWholeGameOfLegalMovesToItsEnd() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(2);
    f.form1.menu.demonstration->trigger();
    QVERIFY(!f.form1.isVisible());
    QVERIFY(f.form2.isVisible());
    QCOMPARE(f.form2.phase(), tphase::demonstration);
    QCOMPARE(joueur, bas);

    // Each move seen as it is shown: legal for the player who was to move, and played as the
    // rules play it.
    tpositionVue avant = vue();
    int coups = 0;
    bool tous_permis = true;
    connect(&f.form2, &TForm2::descriptionChangee, &f.form2, [&] {
        if (coups_.size() != avant.nb_coups + 1)
            return;
        const tpositionVue apres = vue();
        // The history keeps the board the move left, even once the end has emptied it.
        tous_permis =
            tous_permis && dernier_joueur == avant.joueur && coupPermisA(avant, derniere_case) &&
            jouer(avant.jeu, avant.joueur, uint8_t(derniere_case)).jeu.tableau == coups_.back();
        avant = apres;
        ++coups;
    });

    QTRY_VERIFY_WITH_TIMEOUT(f.departRevenu(), 60000);
    QVERIFY(tous_permis);
    QVERIFY(coups > 10);
    QCOMPARE(std::size_t(coups), coups_.size()); // every move was seen
    QCOMPARE(f.resultats(), 1L);
    QCOMPARE(f.enregistreur.retours, 1);
    QCOMPARE(f.form2.phase(), tphase::sans_partie);
    QCOMPARE(grainesEnJeu(), 48);
}

void DemonstrationTest::aClickAKeyOrClosingStopsIt_data() {
    QTest::addColumn<int>("geste");
    QTest::addRow("a click on the board") << 0;
    QTest::addRow("a key") << 1;
    QTest::addRow("Fermer") << 2;
    QTest::addRow("the close button") << 3;
    QTest::addRow("a click on the line below the board") << 4;
}

void DemonstrationTest::aClickAKeyOrClosingStopsIt() {
    QFETCH(int, geste);
    tderoulement::pause_demonstration = std::chrono::milliseconds(60000);
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(2);
    f.form1.menu.demonstration->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form2));
    // The line below the board's area says what this is and how to stop it; the caption stays.
    QVERIFY(f.form2.bande_demonstration->isVisible());
    QCOMPARE(f.form2.bande_demonstration->text(),
             QString("Démonstration\u00a0: l'ordinateur joue des deux côtés. Un clic ou une "
                     "touche l'arrête."));
    QCOMPARE(f.form2.windowTitle(), QString("Grenalo"));
    QVERIFY(f.form2.bande_demonstration->geometry().top() >=
            f.form2.zone_client->geometry().bottom());
    if (geste == 4)
        QTest::mouseClick(f.form2.bande_demonstration, Qt::LeftButton);
    else if (geste == 0)
        f.cliquer(tcase{0, 1});
    else if (geste == 1)
        QTest::keyClick(f.form2.PaintBox1, Qt::Key_Space);
    else if (geste == 2)
        f.form2.menu.fermer->trigger();
    else
        f.form2.close();
    QVERIFY(f.departRevenu());
    QCOMPARE(f.form2.phase(), tphase::sans_partie);
    QVERIFY(!f.form2.reflechit());
    QVERIFY(coups_.empty()); // the long pause: no move was played
    QVERIFY(f.enregistreur.messages.empty());
    // A game that follows shows no such line.
    f.ouvrirDeuxPersonnes();
    QVERIFY(!f.form2.bande_demonstration->isVisible());
}

// Pressing a modifier alone, as a person does on the way to a shortcut, goes on with the
// demonstration; the key it modifies stops it.
void DemonstrationTest::aModifierAloneDoesNotStopIt() {
    tderoulement::pause_demonstration = std::chrono::milliseconds(60000);
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(2);
    f.form1.menu.demonstration->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form2));
    for (const Qt::Key touche : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) {
        QTest::keyClick(f.form2.PaintBox1, touche);
        QCOMPARE(f.form2.phase(), tphase::demonstration);
    }
    QTest::keyClick(f.form2.PaintBox1, Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(f.form2.phase(), tphase::sans_partie);
    QVERIFY(f.departRevenu());
}

void DemonstrationTest::itWaitsBetweenTwoMoves() {
    tderoulement::pause_demonstration = std::chrono::milliseconds(300);
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(1);
    f.form1.menu.demonstration->trigger();
    QElapsedTimer montre;
    montre.start();
    QTRY_COMPARE(coups_.size(), 2u);
    QVERIFY(montre.elapsed() >= 2 * 300 - 50);
    f.form2.close();
}

QTEST_MAIN(DemonstrationTest)
#include "demonstration_test.moc"
