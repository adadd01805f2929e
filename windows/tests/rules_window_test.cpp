// The rules window: every example it shows is played with the rules and must end where the
// window says, every part of the rules shows its examples, and the window opens with F1 from the
// start window, closes with Escape and leaves the game as it was.
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "windows/Unit1.h"
#include "windows/geometry.h"
#include "windows/rules_examples.h"
#include "windows/rules_window.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <vector>

namespace {

std::vector<uint8_t> liste(const tcoups& coups) {
    return {coups.coups.begin(), coups.coups.begin() + coups.nb_coups};
}

QString decrire(const tjeu& jeu) {
    QString s = QString("scores %1/%2, rows").arg(jeu.score.score_haut).arg(jeu.score.score_bas);
    for (const auto& ligne : jeu.tableau) {
        s += " |";
        for (int32_t g : ligne)
            s += QString(" %1").arg(g);
    }
    return s;
}

// A game in its middle, as a window opened over the board would find it.
void mettrePartieEnCours() {
    reinitialiserEtat();
    choisirContreOrdinateur(true, 5);
    choisirDifficulte(60);
    preparerPartie();
    jouerCoup(2);
    placerScore({6, 4});
}

std::vector<tfenetreRegles*> fenetresRegles() {
    std::vector<tfenetreRegles*> trouvees;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<tfenetreRegles*>(w))
            trouvees.push_back(f);
    return trouvees;
}

bool estRouge(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

} // namespace

class RulesWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void examplesPlayAsTheRulesDo_data();
    void examplesPlayAsTheRulesDo();
    void everyPartOfTheRulesHasAnExampleAndEveryExampleIsShown();
    void thePlayedPitIsRedOnTheExamplesPictures();
    void f1OnTheStartWindowOpensTheRulesAndEscapeClosesThem();
    void openingAgainRaisesTheSameWindow();
};

void RulesWindowTest::examplesPlayAsTheRulesDo_data() {
    QTest::addColumn<int>("numero");
    const auto& exemples = exemplesDesRegles();
    for (size_t i = 0; i < exemples.size(); ++i)
        QTest::addRow("%zu: %.40s", i, exemples[i].explication) << int(i);
}

void RulesWindowTest::examplesPlayAsTheRulesDo() {
    QFETCH(int, numero);
    const texemple& e = exemplesDesRegles()[size_t(numero)];
    QCOMPARE(liste(coupsPossibles(e.avant, e.joueur)), e.permis);

    tjeu jeu = e.avant;
    int qui = e.joueur;
    std::vector<ttab> historique;
    const size_t nb_coups = e.coups.size() * size_t(e.tours);
    for (size_t k = 0; k < nb_coups; ++k) {
        const uint8_t colonne = e.coups[k % e.coups.size()];
        const std::vector<uint8_t> permis = liste(coupsPossibles(jeu, qui));
        QVERIFY2(std::find(permis.begin(), permis.end(), colonne) != permis.end(),
                 qPrintable(QString("move %1 is not allowed").arg(k)));
        const tresultat r = jouer(jeu, qui, colonne);
        QVERIFY(r.a_joue);
        jeu = r.jeu;
        historique.push_back(jeu.tableau);
        qui = adversaire(qui);
        const bool finie = partieFinie(jeu.tableau, uint8_t(qui)) || cycleTrouve(historique);
        if (k + 1 < nb_coups)
            QVERIFY2(!finie, qPrintable(QString("the game ended at move %1").arg(k)));
        else
            QCOMPARE(finie, e.fin);
    }
    QVERIFY2(jeu == e.apres, qPrintable(decrire(jeu) + " instead of " + decrire(e.apres)));

    if (!e.fin)
        return;
    reinitialiserEtat();
    placerTableau(e.apres.tableau);
    placerScore(e.apres.score);
    tenregistreur enregistreur;
    messageFin();
    QCOMPARE(score, e.scores_finaux);
    QCOMPARE(enregistreur.messages, std::vector<std::string>{e.annonce});
}

void RulesWindowTest::everyPartOfTheRulesHasAnExampleAndEveryExampleIsShown() {
    QWidget parent;
    tfenetreRegles fenetre(&parent);
    const QString texte = fenetre.texte->toPlainText();
    for (tsujet sujet :
         {tsujet::semailles, tsujet::prises, tsujet::rangee_rendue, tsujet::adversaire_sans_graines,
          tsujet::fin_rangee_vide, tsujet::fin_repetition})
        QVERIFY(std::any_of(exemplesDesRegles().begin(), exemplesDesRegles().end(),
                            [&](const texemple& e) { return e.sujet == sujet; }));
    for (const texemple& e : exemplesDesRegles()) {
        QVERIFY2(texte.contains(e.explication), e.explication);
        if (e.fin)
            QVERIFY(texte.contains(e.annonce));
    }
}

// The first example is a single move of bas from column 3; its two pictures (before, after) mark
// that pit's count in red, and no other pit of bas's row.
void RulesWindowTest::thePlayedPitIsRedOnTheExamplesPictures() {
    const texemple& e = exemplesDesRegles().front();
    QCOMPARE(e.joueur, bas);
    QCOMPARE(e.coups, std::vector<uint8_t>{3});
    QWidget parent;
    tfenetreRegles fenetre(&parent);
    for (const char* nom : {"plateau-0", "plateau-1"}) {
        const QImage image = fenetre.texte->document()
                                 ->resource(QTextDocument::ImageResource, QUrl(nom))
                                 .value<QImage>();
        QVERIFY(!image.isNull());
        const double echelle = image.width() / 1240.0;
        for (int colonne = 0; colonne < 6; ++colonne) {
            // The count is drawn inside its pit's circle.
            const QRect cercle = cercleDeCase({colonne, rangee(bas)});
            const QRect reduite(
                QPoint(int(cercle.left() * echelle), int(cercle.top() * echelle)),
                QPoint(int(cercle.right() * echelle), int(cercle.bottom() * echelle)));
            bool rouge = false;
            for (int y = reduite.top(); y <= reduite.bottom(); ++y)
                for (int x = reduite.left(); x <= reduite.right(); ++x)
                    rouge = rouge || estRouge(image.pixel(x, y));
            QCOMPARE(rouge, colonne == 3);
        }
    }
}

void RulesWindowTest::f1OnTheStartWindowOpensTheRulesAndEscapeClosesThem() {
    mettrePartieEnCours();
    // Everything of the game that a window could change by mistake.
    const etat_interne::tetat avant = etatComplet();
    TForm1 form1;
    form1.show();
    QVERIFY(QTest::qWaitForWindowActive(&form1));

    QTest::keyClick(&form1, Qt::Key_F1);

    QCOMPARE(fenetresRegles().size(), size_t(1));
    tfenetreRegles* regles = fenetresRegles().front();
    QVERIFY(regles->isVisible());
    QCOMPARE(regles->windowTitle(), QString("Règles du jeu"));
    QVERIFY(!regles->isModal());
    // The rules window comes to the front, ready for the keyboard.
    QTRY_COMPARE(QApplication::activeWindow(), regles);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!regles->isVisible());
    QVERIFY(form1.isVisible());
    QVERIFY(etatComplet() == avant);
}

void RulesWindowTest::openingAgainRaisesTheSameWindow() {
    QWidget depart;
    QWidget plateau;
    montrerRegles(&depart);
    QCOMPARE(fenetresRegles().size(), size_t(1));
    tfenetreRegles* premiere = fenetresRegles().front();
    montrerRegles(&plateau);
    QCOMPARE(fenetresRegles(), std::vector<tfenetreRegles*>{premiere});
    QVERIFY(premiere->isVisible());

    // Closed and opened from another window, it is the same one, now over that window.
    premiere->reject();
    montrerRegles(&plateau);
    QCOMPARE(fenetresRegles(), std::vector<tfenetreRegles*>{premiere});
    QCOMPARE(premiere->parentWidget(), &plateau);
    QVERIFY(premiere->isVisible());
}

QTEST_MAIN(RulesWindowTest)
#include "rules_window_test.moc"
