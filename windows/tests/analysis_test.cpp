// The analysis below the board, as a person uses it: every pit of the player to move with its
// exact value, "vide" or "interdit", the best marked, the line, the depth reached; it follows the
// game, hides while the computer thinks, and the hint agrees with it.
#include "fixture.h"
#include "held_search.h"

#include "computer/hint.h"
#include "windows/board/analysis_band.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>

Q_DECLARE_METATYPE(ttab)

namespace {

// What the band should say of each pit, from the literal search.
QStringList textesAttendus(int prof) {
    const tvaleurs_racine v = valeursLitterales(
        positionAAnalyser(positionCourante(), joueur), prof,
        joueur == haut ? ttete_de_ligne::premier : ttete_de_ligne::dernier, tbareme::joueur);
    QStringList textes;
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        const size_t c = size_t(colonneDuJoueur(colonne, joueur));
        const bool vide = tableau[size_t(rangee(joueur))][size_t(colonne)] == 0;
        textes << (v.jouable[c] ? texteDeValeur(v.valeurs[c]) : vide ? "vide" : "interdit");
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
    void theTitleSaysTheDepthReachedOfTheDepthAskedWhileTheSearchGoesOn();
    void everyPitIsMarkedAsItsValueAndTheRulesSay_data();
    void everyPitIsMarkedAsItsValueAndTheRulesSay();
    void aHintAskedBeforeTheAnalysisReachesItsDepthSearchesItsOwn();
    void theLineGoesOnThroughARowEmptiedWithEqualScores();
    void aLineThatEndsTheGameSaysSoWithTheFinalMargin();
    void theValuesAreExplainedWhereTheyAreRead();
    void offLeavesTheBoardWindowAsItWas();
    void atAFinishedGamesLastPositionTheBandSaysTheGameIsOver();
};

// A finished game reviewed to its end: the player to move has no seed, and the band says the game
// is over there, not a depth over six empty pits.
void AnalysisTest::atAFinishedGamesLastPositionTheBandSaysTheGameIsOver() {
    tbandeAnalyse bande(nullptr);
    tanalyseAffichee a;
    a.joueur = haut;
    a.prof_demandee = 12;
    a.valeurs.profondeur = 12;
    a.valeurs.complete = true;
    a.plateau = plateau({0, 0, 0, 0, 0, 0}, {0, 3, 0, 1, 0, 0});
    bande.afficher(a);
    QCOMPARE(bande.titre->text(),
             QString("La partie est terminée à cette position\u00a0: haut n'a plus de coup à "
                     "jouer."));
    for (const QLabel* trou : bande.trous)
        QVERIFY(trou->text().isEmpty());
}

void AnalysisTest::valuesAreWrittenAsAPersonReadsThem() {
    QCOMPARE(texteDeValeur(3), QString("+3"));
    QCOMPARE(texteDeValeur(0), QString("0"));
    QCOMPARE(texteDeValeur(-7), QString("\u22127"));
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
    QCOMPARE(textesAffiches(f.form2)[0], QString("vide")); // bas's first pit is empty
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
        colonneConseillee(
            analyseLitterale(positionAAnalyser(positionCourante(), bas), 6, tbareme::joueur), bas));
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

// Midway, the depth the values hold for comes first, then the depth asked for. The analysis is
// held at its first depth short of 20.
void AnalysisTest::theTitleSaysTheDepthReachedOfTheDepthAskedWhileTheSearchGoesOn() {
    tfenetresDeTest f;
    tretenueRecherche retenue([](const tretenueRecherche::tetape& e) { return e.analyse; });
    f.form1.SpinEdit1->setValue(20);
    f.ouvrirDeuxPersonnes();
    f.form2.menu.analyse->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f.form2.analyseAffichee(), 20000);
    QVERIFY(!analyseFinie(f.form2));
    const int atteinte = f.form2.analyseAffichee()->profondeur;
    QVERIFY(atteinte < 20);
    QVERIFY2(
        f.form2.bande_analyse->titre->text().startsWith(
            QString("Analyse pour bas, profondeur %1 sur 20 (recherche en cours)").arg(atteinte)),
        qPrintable(f.form2.bande_analyse->titre->text()));
    f.form2.close();
}

// Each pit's label, for bas at depth 0: "vide" for an empty pit, "interdit" for a move the rules
// exclude, and "meilleur" on exactly the playable pits of the best value, here 0.
void AnalysisTest::everyPitIsMarkedAsItsValueAndTheRulesSay_data() {
    QTest::addColumn<ttab>("position");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QList<bool>>("meilleurs");
    QTest::addRow("all moves worth 0, one pit empty")
        << plateau({4, 4, 4, 4, 4, 4}, {0, 4, 4, 4, 4, 4})
        << QStringList{"vide", "0", "0", "0", "0", "0"}
        << QList<bool>{false, true, true, true, true, true};
    QTest::addRow("haut must be given seeds")
        << plateau({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1})
        << QStringList{"interdit", "vide", "vide", "vide", "vide", "0"}
        << QList<bool>{false, false, false, false, false, true};
}
void AnalysisTest::everyPitIsMarkedAsItsValueAndTheRulesSay() {
    QFETCH(ttab, position);
    QFETCH(QStringList, textes);
    QFETCH(QList<bool>, meilleurs);
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(0);
    f.ouvrirDeuxPersonnes();
    placerTableau(position);
    f.form2.menu.analyse->trigger();
    QTRY_VERIFY(analyseFinie(f.form2));
    QCOMPARE(textesAffiches(f.form2), textes);
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        const QLabel* trou = f.form2.bande_analyse->trous[size_t(colonne)];
        QCOMPARE(trou->text().contains("meilleur"), meilleurs[colonne]);
        QCOMPARE(trou->accessibleDescription().endsWith(", meilleur"), meilleurs[colonne]);
    }
}

// The analysis has only reached a shallower depth: the hint does not take it, but searches the
// whole depth, and then agrees with the finished analysis. The analysis is held at its first depth
// short of 20 until the hint is found.
void AnalysisTest::aHintAskedBeforeTheAnalysisReachesItsDepthSearchesItsOwn() {
    tfenetresDeTest f;
    tretenueRecherche retenue([](const tretenueRecherche::tetape& e) { return e.analyse; });
    f.form1.SpinEdit1->setValue(20);
    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, 1});
    f.cliquer(tcase{4, 0});
    f.form2.menu.analyse->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f.form2.analyseAffichee(), 20000);
    QVERIFY(!analyseFinie(f.form2));
    QVERIFY(f.form2.analyseAffichee()->profondeur < 20);
    f.form2.menu.conseil->trigger();
    QVERIFY(!f.form2.conseilAffiche());
    QVERIFY(f.form2.chercheConseil());
    QTRY_VERIFY_WITH_TIMEOUT(f.form2.conseilAffiche(), 120000);
    QVERIFY(!analyseFinie(f.form2)); // the hint did not wait for the analysis
    retenue.lacher();
    QTRY_VERIFY_WITH_TIMEOUT(analyseFinie(f.form2), 120000);
    const tvaleurs_racine v = *f.form2.analyseAffichee();
    QCOMPARE(v.profondeur, 20);
    QCOMPARE(f.form2.conseilAffiche()->colonne, colonneConseillee(v.analyse, bas));
    f.form2.close();
}

// bas's only move empties bas's row: the game goes on, haut must give it seeds, and the line goes
// on too, as long as the depth, as the literal search of the player's value finds it.
void AnalysisTest::theLineGoesOnThroughARowEmptiedWithEqualScores() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(3);
    f.ouvrirDeuxPersonnes();
    placerTableau(plateau({2, 1, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 1}));
    placerScore({10, 10});
    f.form2.menu.analyse->trigger();
    QTRY_VERIFY(analyseFinie(f.form2));
    const tvaleurs_racine attendu = valeursLitterales(positionAAnalyser(positionCourante(), bas), 3,
                                                      ttete_de_ligne::dernier, tbareme::joueur);
    QCOMPARE(attendu.ligne.size(), 4u);
    QVERIFY(!attendu.finDeLigne);
    QCOMPARE(f.form2.analyseAffichee()->ligne, attendu.ligne);
    QVERIFY2(f.form2.bande_analyse->ligne->text().startsWith("Ligne\u00a0: bas 6, haut 1, bas "),
             qPrintable(f.form2.bande_analyse->ligne->text()));
    QVERIFY(!f.form2.bande_analyse->ligne->text().contains("fin de partie"));
}

// bas feeds haut with its last seed, haut cannot feed bas back, and bas, to move without a seed,
// ends the game: haut collects its seed and bas wins by 6. The line says so, with the final margin
// that is its value.
void AnalysisTest::aLineThatEndsTheGameSaysSoWithTheFinalMargin() {
    tfenetresDeTest f;
    f.form1.SpinEdit1->setValue(4);
    f.ouvrirDeuxPersonnes();
    placerTableau(plateau({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}));
    placerScore({20, 27});
    f.form2.menu.analyse->trigger();
    QTRY_VERIFY(analyseFinie(f.form2));
    const tvaleurs_racine v = *f.form2.analyseAffichee();
    QCOMPARE(v.finDeLigne, std::optional<int32_t>(6));
    QCOMPARE(textesAffiches(f.form2)[5], QString("+6"));
    QCOMPARE(f.form2.bande_analyse->ligne->text(),
             QString("Ligne\u00a0: bas 6, haut 6\u00a0; fin de partie\u00a0: +6"));
}

// The band says what its numbers are, where a person points at them.
void AnalysisTest::theValuesAreExplainedWhereTheyAreRead() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    f.form2.menu.analyse->trigger();
    const QString aide = f.form2.bande_analyse->toolTip();
    QVERIFY(aide.contains("avance en graines du joueur qui doit jouer"));
    QVERIFY(aide.contains("l'écart final"));
    QVERIFY(aide.contains("Les graines encore sur le plateau ne sont pas comptées"));
    QVERIFY(f.form2.bande_analyse->titre->text().isEmpty() ||
            f.form2.bande_analyse->titre->text().startsWith("Analyse pour bas"));
    QTRY_VERIFY(analyseFinie(f.form2));
    QVERIFY(f.form2.bande_analyse->titre->text().contains(
        "avance de bas en graines au bout de la ligne"));
}

QTEST_MAIN(AnalysisTest)
#include "analysis_test.moc"
