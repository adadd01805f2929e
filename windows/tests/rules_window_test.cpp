// The rules window: every example it shows is played with the rules and must end where the
// window says, and what the sentences around them claim holds too; every part of the rules shows
// its examples, every picture has words a screen reader reads, every command of the menus is
// listed with its shortcut, the spacing is French; and the window opens with F1 from the start
// window, closes with Escape and leaves the game as it was.
#include "fixture.h"
#include "french_spacing.h"
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "windows/drawing/geometry.h"
#include "windows/help/rules_examples.h"
#include "windows/help/rules_window.h"
#include "windows/help/typography.h"
#include "windows/program/application.h"
#include "windows/start/Unit1.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QTranslator>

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

const texemple& premierExemple(tsujet sujet) {
    for (const texemple& e : exemplesDesRegles())
        if (e.sujet == sujet)
            return e;
    qFatal("no example of that part of the rules");
}

// The text alternative of every picture of the document, in order.
QStringList alternativesDesImages(const QTextDocument& document) {
    QStringList alternatives;
    for (QTextBlock b = document.begin(); b != document.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
                alternatives << f.stringProperty(QTextFormat::ImageAltText);
    return alternatives;
}

// The cells of every table row of the document, as a person reads them.
std::vector<QStringList> lignesDesTableaux(QTextDocument& document) {
    std::vector<QStringList> lignes;
    for (QTextFrame* cadre : document.rootFrame()->childFrames())
        if (auto* tableau = qobject_cast<QTextTable*>(cadre))
            for (int l = 0; l < tableau->rows(); ++l) {
                QStringList cellules;
                for (int c = 0; c < tableau->columns(); ++c) {
                    const QTextTableCell cellule = tableau->cellAt(l, c);
                    QTextCursor curseur = cellule.firstCursorPosition();
                    curseur.setPosition(cellule.lastPosition(), QTextCursor::KeepAnchor);
                    cellules << curseur.selectedText();
                }
                lignes.push_back(cellules);
            }
    return lignes;
}

// Every command of the menu bars of a window: its name as the menu shows it, and its shortcut.
std::vector<std::pair<QString, QString>> commandesDesMenus(const QWidget& fenetre) {
    std::vector<std::pair<QString, QString>> commandes;
    for (const QMenuBar* barre : fenetre.findChildren<QMenuBar*>())
        for (const QAction* menu : barre->actions())
            if (menu->menu())
                for (const QAction* a : menu->menu()->actions())
                    if (!a->isSeparator() && !a->menu())
                        commandes.emplace_back(QString(a->text()).remove('&'),
                                               a->shortcut().toString(QKeySequence::NativeText));
    return commandes;
}

} // namespace

class RulesWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void examplesPlayAsTheRulesDo_data();
    void examplesPlayAsTheRulesDo();
    void everyPartOfTheRulesHasAnExampleAndEveryExampleIsShown();
    void thePlayedPitIsRedOnTheExamplesPictures();
    void everyPictureHasATextAlternativeThatIsRead();
    void theForbiddenMoveWouldTakeAllFourSeedsOfTheOpponent();
    void inTheRepetitionEveryMoveIsTheOnlyOneAllowed();
    void theGamesOwnTextsAreQuotedAsTheWindowsShowThem();
    void spacesBeforePunctuationAndInsideQuotesAreNonBreaking();
    void everyCommandOfTheMenusIsListedWithItsShortcut();
    void f1OnTheStartWindowOpensTheRulesAndEscapeClosesThem();
    void openingAgainRaisesTheSameWindow();
    void theRulesAndPlayingWithGrenaloAreTheTwoParts();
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

// Two pictures for each example, each with words that say what it shows, also written in the
// text, where a screen reader reads them.
void RulesWindowTest::everyPictureHasATextAlternativeThatIsRead() {
    QWidget parent;
    tfenetreRegles fenetre(&parent);
    const QStringList alternatives = alternativesDesImages(*fenetre.texte->document());
    QCOMPARE(alternatives.size(), qsizetype(2 * exemplesDesRegles().size()));
    const QString texte = fenetre.texte->document()->toRawText();
    for (const QString& a : alternatives) {
        QVERIFY(a.contains("Rangée de haut") && a.contains("Rangée de bas"));
        QVERIFY2(texte.contains(a), qPrintable(a));
    }
    // The first example's pictures say which pit is red.
    QVERIFY2(alternatives[0].contains("Le trou 4 de bas est en rouge"),
             qPrintable(alternatives[0]));
}

// The example of a move forbidden because it would take every seed of the opponent: the pit it
// names holds seeds, is not allowed, and would take four seeds, as the text says.
void RulesWindowTest::theForbiddenMoveWouldTakeAllFourSeedsOfTheOpponent() {
    const texemple& e = premierExemple(tsujet::rangee_rendue);
    std::vector<uint8_t> interdits;
    for (uint8_t c = 0; c < 6; ++c)
        if (e.avant.tableau[rangee(e.joueur)][c] > 0 &&
            std::find(e.permis.begin(), e.permis.end(), c) == e.permis.end())
            interdits.push_back(c);
    QCOMPARE(interdits.size(), size_t(1));
    const uint8_t interdit = interdits.front();
    QVERIFY(QString(e.explication).contains(QString("Le trou %1 de haut").arg(interdit + 1)));

    const tresultat r = jouer(e.avant, e.joueur, interdit);
    QVERIFY(r.prend_toutes_graines_adversaire);
    // Given back, Bas keeps its seeds and Haut scores only those it sowed there: what the move
    // would have taken is both together.
    const int semees = r.jeu.score.score_haut - e.avant.score.score_haut;
    QCOMPARE(semees + nombreGraines(e.avant.tableau, bas), 4);
    QVERIFY(QString(e.explication).contains("les quatre graines"));
}

// Each player has one move at each turn; at the fifth move Haut's seed goes over to Bas, who
// then has two and may only feed Haut.
void RulesWindowTest::inTheRepetitionEveryMoveIsTheOnlyOneAllowed() {
    const texemple& e = premierExemple(tsujet::fin_repetition);
    QVERIFY(QString(e.explication).contains("Au cinquième coup"));
    tjeu jeu = e.avant;
    int qui = e.joueur;
    for (size_t k = 0; k < e.coups.size(); ++k) {
        QCOMPARE(liste(coupsPossibles(jeu, qui)), std::vector<uint8_t>{e.coups[k]});
        jeu = jouer(jeu, qui, e.coups[k]).jeu;
        qui = adversaire(qui);
        if (k + 1 == 5) {
            QCOMPARE(nombreGraines(jeu.tableau, haut), 0);
            QCOMPARE(nombreGraines(jeu.tableau, bas), 2);
            QCOMPARE(liste(coupsPossibles(jeu, bas)), std::vector<uint8_t>{5});
        }
    }
}

// The messages and labels the rules quote are byte for byte those of the windows, between marks
// that do not break from them.
void RulesWindowTest::theGamesOwnTextsAreQuotedAsTheWindowsShowThem() {
    QWidget parent;
    tfenetreRegles fenetre(&parent);
    const QString texte = fenetre.texte->document()->toRawText();
    QStringList cites = {refus,
                         "C'est à bas de jouer !",
                         "C'est à haut de jouer !",
                         "Score : haut : 0, bas : 0",
                         "Haut a gagné !",
                         "Bas a gagné !",
                         "Egalité !",
                         "Le jeu va se terminer car les mêmes coups se reproduisent !"};
    for (const texemple& e : exemplesDesRegles())
        if (e.fin)
            cites << e.annonce;
    for (const QString& c : cites) {
        QVERIFY2(texte.contains(citer(c)), qPrintable(c));
        // Only a space before the "!" is held to it, which the display needs.
        QCOMPARE(QString(citer(c)).replace(QChar::Nbsp, ' '), "« " + c + " »");
    }
    // An announcement ends its sentence: no period after its "!".
    QVERIFY(!texte.contains(QString("!") + QChar::Nbsp + "»."));
}

void RulesWindowTest::spacesBeforePunctuationAndInsideQuotesAreNonBreaking() {
    QWidget parent;
    tfenetreRegles fenetre(&parent);
    const QStringList fautes = fautesDEspacement(fenetre.texte->document()->toRawText());
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join("\n")));
}

// What the menus of both windows hold, with the shortcuts' names in French as the menus show them.
void RulesWindowTest::everyCommandOfTheMenusIsListedWithItsShortcut() {
    const std::unique_ptr<QTranslator> francais(traduireQt());
    QVERIFY(francais);
    tfenetresDeTest f;
    auto commandes = commandesDesMenus(f.form2);
    const auto du_depart = commandesDesMenus(f.form1);
    commandes.insert(commandes.end(), du_depart.begin(), du_depart.end());
    QVERIFY(!commandes.empty());

    QWidget parent;
    tfenetreRegles fenetre(&parent);
    const std::vector<QStringList> lignes = lignesDesTableaux(*fenetre.texte->document());
    for (const auto& [nom, raccourci] : commandes) {
        const bool listee = std::any_of(lignes.begin(), lignes.end(), [&](const QStringList& l) {
            return l.size() == 4 && l[1] == nom && l[2] == raccourci;
        });
        QVERIFY2(listee, qPrintable(nom + " " + raccourci));
    }
}

void RulesWindowTest::f1OnTheStartWindowOpensTheRulesAndEscapeClosesThem() {
    mettrePartieEnCours();
    // Everything of the game that a window could change by mistake.
    const etat_interne::tetat avant = etatComplet();
    tprogramme programme;
    TForm1 form1{programme};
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
    QWidget fenetre_depart;
    QWidget plateau;
    montrerRegles(&fenetre_depart);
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

// Two parts, each with its own heading above the sections' headings; the pictures' captions are at
// the body's size.
void RulesWindowTest::theRulesAndPlayingWithGrenaloAreTheTwoParts() {
    QWidget parent;
    tfenetreRegles fenetre(&parent);
    QStringList parties;
    int sections = 0;
    const QTextDocument& document = *fenetre.texte->document();
    const qreal corps = document.defaultFont().pointSizeF();
    int legendes = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 2)
            parties << b.text();
        sections += b.blockFormat().headingLevel() == 3;
        if (b.text().startsWith("Avant le coup.") || b.text().startsWith("Après le coup.")) {
            ++legendes;
            for (QTextBlock::iterator f = b.begin(); !f.atEnd(); ++f) {
                const QTextCharFormat format = f.fragment().charFormat();
                QCOMPARE(format.intProperty(QTextFormat::FontSizeAdjustment), 0);
                QVERIFY(!format.hasProperty(QTextFormat::FontPointSize) ||
                        format.fontPointSize() == corps);
            }
        }
    }
    QVERIFY(legendes > 4);
    QCOMPARE(parties, (QStringList{"Les règles", "Jouer avec Grenalo"}));
    QVERIFY(sections > 8);
}

QTEST_MAIN(RulesWindowTest)
#include "rules_window_test.moc"
