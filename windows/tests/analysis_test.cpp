// The analysis below the board, as a person uses it: every pit of the player to move with its
// exact value or "interdit", the best marked, the line, the depth reached; it follows the game,
// hides while the computer thinks, and the hint agrees with it.
#include "fixture.h"

#include "computer/hint.h"
#include "windows/board/analysis_band.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>

namespace {

// What the band should say of each pit, from the literal search.
QStringList textesAttendus(int prof) {
    const tvaleurs_racine v =
        valeursLitterales(positionAAnalyser(positionCourante(), joueur), prof,
                          joueur == haut ? ttete_de_ligne::premier : ttete_de_ligne::dernier);
    QStringList textes;
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        const size_t c = size_t(colonneDuJoueur(colonne, joueur));
        textes << (v.jouable[c] ? texteDeValeur(v.valeurs[c]) : QString("interdit"));
    }
    return textes;
}

QStringList textesAffiches(const TForm2& form2) {
    QStringList textes;
    for (const QLabel* trou : form2.bande_analyse->trous)
        textes << trou->accessibleDescription().section("\u00a0: ", 1).section(", meilleur", 0, 0);
    return textes;
}

bool analyseFinie(const TForm2& form2) {
    const std::optional<tvaleurs_racine> v = form2.analyseAffichee();
    return v && v->complete;
}

} // namespace

class AnalysisTest : public QObject {
    Q_OBJECT

  private slots:
    void valuesAreWrittenAsAPersonReadsThem();
    void showsEveryPitOfThePlayerToMoveAndFollowsTheGame();
    void hiddenWhileTheComputerThinks();
    void theHintTakesTheFinishedAnalysis();
    void offLeavesTheBoardWindowAsItWas();
};

void AnalysisTest::valuesAreWrittenAsAPersonReadsThem() {
    QCOMPARE(texteDeValeur(3), QString("+3"));
    QCOMPARE(texteDeValeur(0), QString("0"));
    QCOMPARE(texteDeValeur(-7), QString("-7"));
    QCOMPARE(texteDeValeur(10000), QString("rangée vide, en tête"));
    QCOMPARE(texteDeValeur(-10000), QString("rangée vide, mené"));
}

void AnalysisTest::showsEveryPitOfThePlayerToMoveAndFollowsTheGame() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(4);
    f.ouvrirDeuxPersonnes();
    placerTableau(plateau({3, 0, 5, 1, 0, 2}, {0, 4, 1, 6, 2, 0}));
    f.form2.menu.analyse->trigger();
    QVERIFY(f.form2.bande_analyse->isVisible());
    QTRY_VERIFY(analyseFinie(f.form2));
    QCOMPARE(textesAffiches(f.form2), textesAttendus(4));
    QCOMPARE(textesAffiches(f.form2)[0], QString("interdit")); // bas's first pit is empty
    QVERIFY(
        f.form2.bande_analyse->titre->text().startsWith("Analyse pour bas, profondeur 4 sur 4"));
    const tvaleurs_racine v = *f.form2.analyseAffichee();
    const int premier = ligneDuJeu(v.ligne, bas).front().colonne;
    QVERIFY(f.form2.bande_analyse->ligne->text().startsWith(
        QString("Ligne\u00a0: bas %1, haut").arg(premier + 1)));
    QVERIFY(f.form2.bande_analyse->trous[size_t(premier)]->text().contains("meilleur"));

    f.cliquer(tcase{premier, 1});
    QTRY_VERIFY(analyseFinie(f.form2));
    QVERIFY(f.form2.bande_analyse->titre->text().startsWith("Analyse pour haut"));
    QCOMPARE(textesAffiches(f.form2), textesAttendus(4));
}

void AnalysisTest::hiddenWhileTheComputerThinks() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(true, 20);
    f.form2.menu.analyse->trigger();
    placerTableau(plateau({6, 5, 7, 3, 6, 5}, {2, 4, 3, 5, 1, 1}));
    f.cliquer(tcase{1, 1});
    QVERIFY(f.form2.reflechit());
    QVERIFY(!f.form2.analyseEnCours());
    QVERIFY(!f.form2.analyseAffichee());
    QCOMPARE(f.form2.bande_analyse->titre->text(), QString("L'ordinateur réfléchit."));
    for (const QLabel* trou : f.form2.bande_analyse->trous)
        QVERIFY(trou->text().isEmpty());
    f.form2.close();
    QVERIFY(!f.form2.analyseEnCours());
}

void AnalysisTest::theHintTakesTheFinishedAnalysis() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(6);
    f.ouvrirDeuxPersonnes();
    f.form2.menu.analyse->trigger();
    QTRY_VERIFY(analyseFinie(f.form2));
    f.form2.menu.conseil->trigger();
    QVERIFY(!f.form2.chercheConseil()); // no search of its own: the analysis has the answer
    QVERIFY(f.form2.conseilAffiche().has_value());
    const tvaleurs_racine v = *f.form2.analyseAffichee();
    QCOMPARE(f.form2.conseilAffiche()->colonne, ligneDuJeu(v.ligne, bas).front().colonne);
    QCOMPARE(
        f.form2.conseilAffiche()->colonne,
        colonneConseillee(analyseLitterale(positionAAnalyser(positionCourante(), bas), 6), bas));
}

void AnalysisTest::offLeavesTheBoardWindowAsItWas() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form2));
    const QSize avant = f.form2.size();
    f.form2.menu.analyse->trigger();
    QTRY_COMPARE(f.form2.height(), avant.height() + f.form2.bande_analyse->height());
    QCOMPARE(f.form2.zone_client->geometry(), QRect(0, f.form2.barre->height(), 1321, 538));
    f.form2.menu.analyse->trigger();
    QVERIFY(!f.form2.bande_analyse->isVisible());
    QVERIFY(!f.form2.analyseEnCours());
    QTRY_COMPARE(f.form2.size(), avant);
}

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
