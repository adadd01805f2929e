// The windows of the progress and the exercises under Qt's offscreen platform, over a library
// written through its own API in a folder of the test's own: "Progrès" with a dozen games at two
// depths, its counts and its curve's points, one depth at a time; "Exercices" with an exercise
// answered wrongly, by a click on a pit the review never valued, then rightly, by its key, once
// it comes back, each answer kept in the schedule, and the best line asked for.
#include "chart_labels.h"
#include "progress_fixture.h"

#include "rules/legal_moves.h"
#include "windows/library/library.h"
#include "windows/library_windows/exercise_board.h"
#include "windows/library_windows/exercises_dialog.h"
#include "windows/library_windows/games_dialog.h"
#include "windows/library_windows/progress_dialog.h"
#include "windows/progress/notebook.h"
#include "windows/progress/notebook_worker.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace essai_progres;
using namespace progres;

namespace {

bool contient(const tcoups& coups, uint8_t c) {
    for (int i = 0; i < coups.nb_coups; ++i)
        if (coups.coups[std::size_t(i)] == c)
            return true;
    return false;
}

// The library opened by the program's own class, once its writer is done.
void attendreOuverture(bibliotheque::tbibliotheque& b) {
    b.attendre();
    QCoreApplication::processEvents();
}

// A pit of the exercise's position that the review did not value: neither played nor best.
std::optional<uint8_t> pitNonValue(const texercice& e) {
    const tcoups permis = coupsPossibles(e.coup.avant, bas);
    for (int i = 0; i < permis.nb_coups; ++i)
        if (const uint8_t c = permis.coups[std::size_t(i)];
            c != e.coup.colonne && !contient(e.jugement.meilleurs, c))
            return c;
    return std::nullopt;
}

// A game against the computer at depth 4 reviewed as the background review does, whose review
// finds a mistake of bas where a third pit is left to search: the game and its judgements.
std::pair<tpartieEnregistree, std::vector<tjugement>> partieRevueAvecFaute() {
    const std::atomic<bool> arret{false};
    for (uint32_t graine = 1;; ++graine) {
        const tpartieEnregistree p = partie(graine, true, 4);
        trevue revue(std::size_t(1) << 20, 1);
        std::vector<tjugement> j = revue.revoir(coupsDeLaPartie(p), 4, arret);
        const std::vector<texercice> e = exercicesDeLaPartie(1, p, j);
        if (!e.empty() && pitNonValue(e.front()))
            return {p, j};
    }
}

} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // "Mes parties…" and "Progrès…" read one model of the library's games: a game it holds shows
    // in both, though the library they are given holds none.
    void mesPartiesAndProgressReadOneModel() {
        QTemporaryDir d, ailleurs;
        std::optional<bibliotheque::tligne> ligne;
        {
            bibliotheque::tbase vide(cheminBase(d));
            QCOMPARE(vide.ouvrir(), bibliotheque::tetat::prete);
            bibliotheque::tbase autre(cheminBase(ailleurs));
            QCOMPARE(autre.ouvrir(), bibliotheque::tetat::prete);
            const qint64 id = ajouterAvecBilan(autre, partie(7, true, 6),
                                               QDateTime::currentDateTime(), {10, 0, 8});
            ligne = autre.ligne(id);
        }
        QVERIFY(ligne.has_value());
        bibliotheque::tbibliotheque b(cheminBase(d));
        attendreOuverture(b);
        bibliotheque::tmodeleParties parties;
        treponsesAbsentes reponses;
        bibliotheque::tfenetreParties mes_parties(b, reponses, nullptr, &parties);
        QCOMPARE(mes_parties.table().model()->rowCount(), 0);

        parties.mettreAJour(*ligne);
        QCOMPARE(mes_parties.table().model()->rowCount(), 1);
        QCOMPARE(
            mes_parties.table().model()->index(0, bibliotheque::tmodeleParties::profondeur).data(),
            QVariant("6"));
        tfenetreProgres progres(parties, QString());
        QCOMPARE(progres.tableau().rowCount(), 1);
        QCOMPARE(progres.tableau().item(0, 0)->text(), QString("6"));
        QCOMPARE(progres.tableau().item(0, 1)->text(), QString("1"));
    }

    void progressShowsTheCountsAndOneDepthsCurve() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDateTime t(QDate(2026, 10, 1), QTime(18, 0));
        // Eight reviewed games at depth 6 (difficulty 100), three at depth 10 (two difficulties),
        // one not reviewed at 10, and one between two people.
        int k = 0;
        for (int i = 0; i < 8; ++i, ++k)
            ajouterAvecBilan(base, partie(100 + uint32_t(k), true, 6), t.addDays(k),
                             {10, 0, 10 - i});
        for (int i = 0; i < 3; ++i, ++k) {
            tpartieEnregistree p = partie(100 + uint32_t(k), true, 10);
            p.difficulte = i == 0 ? 60 : 100;
            ajouterAvecBilan(base, p, t.addDays(k), {4, 0, 8});
        }
        ajouter(base, partie(200, true, 10), t.addDays(k), nullptr);
        ajouterAvecBilan(base, partie(201, false, 6), t.addDays(k + 1), {1, 0, 9});

        bibliotheque::tbibliotheque b(cheminBase(d));
        attendreOuverture(b);
        tfenetreProgres f(b);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // The games' ends at depth 6, bas against haut: 20-28, 26-22, 30-18, 15-33, 20-28, 22-26,
        // 28-20 and 24-24; at depth 10, 28-20, 26-22, 34-14 and the one not reviewed, 26-22.
        QCOMPARE(f.tableau().rowCount(), 2);
        const QStringList attendus[] = {{"6", "8", "3", "1", "4"}, {"10", "4", "4", "0", "0"}};
        for (int rangee = 0; rangee < 2; ++rangee) {
            QStringList lu;
            for (int colonne = 0; colonne < 5; ++colonne)
                lu << f.tableau().item(rangee, colonne)->text();
            QCOMPARE(lu, attendus[rangee]);
        }
        QCOMPARE(f.tableau().item(0, 1)->text(), QString("8"));
        QCOMPARE(f.tableau().item(1, 1)->text(), QString("4"));

        // The newest reviewed game is at depth 10: its curve shows first.
        QCOMPARE(f.choixProfondeur().count(), 2);
        QCOMPARE(f.choixProfondeur().currentData().toInt(), 10);
        QCOMPARE(f.pertes().points(), (QList<QPointF>{{1, 2.0}, {2, 2.0}, {3, 2.0}}));
        QCOMPARE(f.difficulte().text(), QString("Difficulté\u00a0: de 60\u00a0% à 100\u00a0%"));

        f.choixProfondeur().setCurrentIndex(f.choixProfondeur().findData(6));
        const QList<QPointF> pertes = f.pertes().points();
        const QList<QPointF> moyennes = f.moyennes().points();
        QCOMPARE(pertes.size(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(pertes[i], QPointF(i + 1, (10 - i) / 10.0));
            // The mean of this game and up to four before it.
            double somme = 0;
            const int debut = std::max(0, i - fenetre_moyenne + 1);
            for (int j = debut; j <= i; ++j)
                somme += (10 - j) / 10.0;
            QCOMPARE(moyennes[i].y(), somme / (i - debut + 1));
        }
        QCOMPARE(f.difficulte().text(), QString("Difficulté\u00a0: 100\u00a0%"));
    }

    // Fourteen games: the ticks below the curve are whole numbers a round step apart, each game
    // number once, and the losses are written with a decimal comma.
    void fourteenGamesAreNumberedInWholeTicksAndLossesInFrenchDecimals() {
        QTemporaryDir d;
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            const QDateTime t(QDate(2026, 10, 1), QTime(18, 0));
            for (int i = 0; i < 14; ++i)
                ajouterAvecBilan(base, partie(300 + uint32_t(i), true, 6), t.addDays(i),
                                 {10, 0, i % 7});
        }
        bibliotheque::tbibliotheque b(cheminBase(d));
        attendreOuverture(b);
        tfenetreProgres f(b);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.pertes().count(), 14);
        tetiquettesDesAxes e;
        QTRY_VERIFY((e = etiquettesDesAxes(f.courbe())).bas.size() > 1);
        QCOMPARE(e.bas, (QStringList{"2", "4", "6", "8", "10", "12", "14"}));
        QVERIFY(e.gauche.size() > 2);
        for (const QString& l : e.gauche)
            QVERIFY2(QRegularExpression("^\\d+,\\d$").match(l).hasMatch(), qPrintable(l));
    }

    void anExerciseAnsweredWronglyThenRightly() {
        QTemporaryDir d;
        const auto [p, jugements] = partieRevueAvecFaute();
        qint64 id = 0;
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            id = ajouter(base, p, QDateTime::currentDateTime(), &jugements);
        }
        const std::size_t nb = exercicesDeLaPartie(id, p, jugements).size();

        tcarnetEnFond carnet(cheminBase(d));
        QSignalSpy a_faire(&carnet, &tcarnetEnFond::aFaire);
        trechercheExercice recherche;
        tfenetreExercices f(carnet, recherche);
        QSignalSpy pret(&f, &tfenetreExercices::pret);
        QSignalSpy reponse(&f, &tfenetreExercices::reponseMontree);
        QSignalSpy commencees(&f, &tfenetreExercices::rechercheCommencee);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(pret.count() == 1 || pret.wait(30'000));
        QCOMPARE(a_faire.count(), 1);
        QCOMPARE(a_faire.front().front().toInt(), int(nb)); // the start window's count
        QVERIFY(f.exercice());
        const texercice e = *f.exercice();
        QCOMPARE(f.restants(), nb - 1);

        // Wrong: a pit neither played in the game nor best, which only a search values.
        QVERIFY(pitNonValue(e));
        const int faux = *pitNonValue(e);
        QTest::mouseClick(&f.plateau(), Qt::LeftButton, {}, f.plateau().centreDeCaseBas(faux));
        QVERIFY(reponse.wait(60'000));
        tcoupAJuger joue = e.coup;
        joue.colonne = uint8_t(faux);
        const tjugement litteral = jugerCoupLitteral(joue, e.profondeur);
        // One best move is "le meilleur coup", and it is named with its value.
        const bool un_seul = litteral.meilleurs.nb_coups == 1;
        QVERIFY2(
            f.verdict().text().startsWith(
                QString("Le trou %1 n'est pas %2\u00a0: il vaut %3\u00a0; %4 %5 %6.")
                    .arg(faux + 1)
                    .arg(un_seul ? "le meilleur coup" : "l'un des meilleurs coups",
                         texteValeurGraines(litteral.joue),
                         (un_seul ? "le " : "les ") + texteTrous(litteral.meilleurs),
                         un_seul ? "en vaut" : "en valent", texteValeurGraines(litteral.meilleur))),
            qPrintable(f.verdict().text()));
        QCOMPARE(commencees.count(), 1);
        carnet.attendre();
        tcarnet lu(cheminBase(d));
        QVERIFY(lu.ouvrir());
        const QDate jour = QDate::currentDate();
        QCOMPARE(lu.place(e.partie, e.rang), (tplace{0, jour}));
        QCOMPARE(lu.nombreAFaire(jour), int(nb));
        QCOMPARE(f.restants(), nb); // it comes back today, after the others

        // The best line: bas's first move is one of the best.
        QTest::mouseClick(&f.boutonSuite(), Qt::LeftButton);
        QVERIFY(reponse.wait(60'000));
        const QString meilleure = QString("Meilleure suite\u00a0: bas ");
        QVERIFY2(f.suite().text().startsWith(meilleure), qPrintable(f.suite().text()));
        const int premier = f.suite().text().mid(meilleure.size(), 1).toInt() - 1;
        QVERIFY(contient(e.jugement.meilleurs, uint8_t(premier)));

        // The others, answered rightly by their best pit, until the failed one comes back.
        for (std::size_t i = 1; i < nb; ++i) {
            QTest::mouseClick(&f.boutonSuivant(), Qt::LeftButton);
            QTest::keyClick(&f.plateau(), char('1' + f.exercice()->jugement.meilleurs.coups[0]));
            QVERIFY(f.verdict().text().startsWith("Bien joué"));
        }
        QTest::mouseClick(&f.boutonSuivant(), Qt::LeftButton);
        QVERIFY(f.exercice());
        QCOMPARE(f.exercice()->partie, e.partie);
        QCOMPARE(f.exercice()->rang, e.rang);
        const int bon = e.jugement.meilleurs.coups[0];
        QTest::keyClick(&f.plateau(), char('1' + bon));
        QVERIFY2(f.verdict().text().startsWith(QString("Bien joué\u00a0: le trou %1 est %2")
                                                   .arg(bon + 1)
                                                   .arg(e.jugement.meilleurs.nb_coups == 1
                                                            ? "le meilleur coup"
                                                            : "l'un des meilleurs coups")),
                 qPrintable(f.verdict().text()));
        QVERIFY(f.verdict().text().contains(texteValeurGraines(e.jugement.meilleur)));
        QCOMPARE(f.restants(), std::size_t(0));
        carnet.attendre();
        QCOMPARE(lu.place(e.partie, e.rang), (tplace{1, jour.addDays(1)}));
        QCOMPARE(lu.nombreAFaire(jour), 0);
        QCOMPARE(lu.nombreAFaire(jour.addDays(1)), int(nb));

        QTest::mouseClick(&f.boutonSuivant(), Qt::LeftButton);
        QVERIFY(!f.exercice());
        QCOMPARE(f.enTete().text(), QString("Les exercices du jour sont faits."));
    }

    // The header names the game by its date and numbers the move as the move list does, the
    // computer's opening being move 0; the exercises passed over are counted when the list ends,
    // as the start window still counts them, and no position is left on the board.
    // Bas goes wrong from the starting position in two games: one exercise, whose header names
    // both games; with the game it is filed under deleted, it stays, with the other game alone,
    // and goes with the last of them.
    void anExerciseMetInTwoGamesNamesBothAndOutlivesOne() {
        QTemporaryDir d;
        const QDateTime quand[] = {QDateTime(QDate(2027, 1, 3), QTime(22, 9)),
                                   QDateTime(QDate(2027, 1, 4), QTime(10, 30))};
        std::vector<qint64> ids;
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            for (const uint32_t graine : {11u, 12u}) {
                const tpartieEnregistree p = partie(graine, true, 6, false);
                QCOMPARE(coupsDeLaPartie(p).front().qui, bas);
                const auto j = jugementsAvecPertes(p, {{0, 3}});
                ids.push_back(ajouter(base, p, quand[ids.size()], &j));
            }
        }
        const auto enTete = [&] {
            tcarnetEnFond carnet(cheminBase(d));
            trechercheExercice recherche;
            tfenetreExercices f(carnet, recherche);
            QSignalSpy pret(&f, &tfenetreExercices::pret);
            if (!pret.wait(30'000))
                return QString("pas prête");
            const QString texte = f.enTete().text();
            carnet.attendre();
            return texte;
        };
        const QString premiere = "coup 1 de votre partie du 03/01/2027 à 22\u00a0h\u00a009";
        const QString seconde = "coup 1 de %1 du 04/01/2027 à 10\u00a0h\u00a030";
        const QString deux = enTete();
        QVERIFY2(deux.startsWith("Exercice 1 (0 après celui-ci)\u00a0: " + premiere + " et " +
                                 seconde.arg("celle") + ", profondeur 6."),
                 qPrintable(deux));

        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            QCOMPARE(base.supprimer({ids[0]}), std::nullopt);
        }
        const QString une = enTete();
        QVERIFY2(une.startsWith("Exercice 1 (0 après celui-ci)\u00a0: " +
                                seconde.arg("votre partie") + ", profondeur 6."),
                 qPrintable(une));
        {
            tcarnet lu(cheminBase(d));
            QVERIFY(lu.ouvrir());
            QCOMPARE(lu.nombreDExercices(), 1);
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            QCOMPARE(base.supprimer({ids[1]}), std::nullopt);
            QCOMPARE(lu.nombreDExercices(), 0);
        }
    }

    void theHeaderNamesTheGameAndTheEndCountsThoseLeft_data() {
        QTest::addColumn<bool>("ouverture");
        QTest::addColumn<bool>("premier_repondu");
        QTest::addColumn<QString>("fin");
        QTest::addRow("the computer opened, both passed over")
            << true << false
            << "Plus d'exercice pour cette fois\u00a0; 2 restent à faire "
               "aujourd'hui.";
        QTest::addRow("the person started, one answered rightly")
            << false << true
            << "Plus d'exercice pour cette fois\u00a0; 1 reste à faire "
               "aujourd'hui.";
    }
    void theHeaderNamesTheGameAndTheEndCountsThoseLeft() {
        QFETCH(bool, ouverture);
        QFETCH(bool, premier_repondu);
        QFETCH(QString, fin);
        QTemporaryDir d;
        const tpartieEnregistree p = partie(3, true, 6, ouverture);
        QCOMPARE(p.ouverture.has_value(), ouverture);
        const std::vector<std::size_t> rangs = rangsDe(p, bas, 3);
        // Two mistakes: bas's second and third moves.
        const std::vector<tjugement> j = jugementsAvecPertes(p, {{rangs[1], 3}, {rangs[2], 7}});
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            ajouter(base, p, QDateTime(QDate(2027, 1, 3), QTime(22, 9)), &j);
        }
        tcarnetEnFond carnet(cheminBase(d));
        trechercheExercice recherche;
        tfenetreExercices f(carnet, recherche);
        QSignalSpy pret(&f, &tfenetreExercices::pret);
        QVERIFY(pret.wait(30'000));
        QVERIFY(f.exercice());
        QCOMPARE(std::size_t(f.exercice()->rang), rangs[1]);
        // In the move list the opening is row 0; otherwise row 0 is the start and the first
        // move row 1.
        const int numero = int(rangs[1]) + (ouverture ? 0 : 1);
        const tscores avant = f.exercice()->coup.avant.score;
        QCOMPARE(f.enTete().text(),
                 QString("Exercice 1 (1 après celui-ci)\u00a0: coup %1 de votre partie du "
                         "03/01/2027 à 22\u00a0h\u00a009, profondeur 6. Score\u00a0: haut %2, "
                         "bas %3.")
                     .arg(numero)
                     .arg(avant.score_haut)
                     .arg(avant.score_bas));

        if (premier_repondu)
            QTest::keyClick(&f.plateau(), char('1' + f.exercice()->jugement.meilleurs.coups[0]));
        QTest::mouseClick(&f.boutonSuivant(), Qt::LeftButton);
        QVERIFY(f.exercice());
        QCOMPARE(std::size_t(f.exercice()->rang), rangs[2]);
        QTest::mouseClick(&f.boutonSuivant(), Qt::LeftButton);
        QVERIFY(!f.exercice());
        QCOMPARE(f.enTete().text(), fin);
        QCOMPARE(f.plateau().vue().tableau, ttab{});
        QCOMPARE(f.plateau().vue().derniere_case, -1);
        QVERIFY(!f.plateau().isEnabled());
        carnet.attendre();
        tcarnet lu(cheminBase(d));
        QVERIFY(lu.ouvrir());
        QCOMPARE(lu.nombreAFaire(QDate::currentDate()), premier_repondu ? 1 : 2);
    }

    // A position met in several games names two of them, and counts more.
    void aPositionOfSeveralGamesNamesThemOrCountsThem_data() {
        QTest::addColumn<int>("parties");
        QTest::addColumn<QString>("attendu");
        const QString debut = "Exercice 2 (0 après celui-ci)\u00a0: ";
        const QString finale = ", profondeur 4. Score\u00a0: haut 2, bas 4.";
        QTest::addRow("two games")
            << 2
            << debut +
                   "coup 9 de votre partie du 03/01/2027 à 22\u00a0h\u00a009 et coup 7 de celle "
                   "du 02/01/2027 à 8\u00a0h\u00a005" +
                   finale;
        QTest::addRow("three games")
            << 3
            << debut +
                   "une position de 3 de vos parties, dont le coup 9 de celle du 03/01/2027 à "
                   "22\u00a0h\u00a009" +
                   finale;
    }
    void aPositionOfSeveralGamesNamesThemOrCountsThem() {
        QFETCH(int, parties);
        QFETCH(QString, attendu);
        const std::vector<tpartieDeLExercice> toutes{
            {QDateTime(QDate(2027, 1, 3), QTime(22, 9)), 9},
            {QDateTime(QDate(2027, 1, 2), QTime(8, 5)), 7},
            {QDateTime(QDate(2027, 1, 1), QTime(12, 0)), 11}};
        const std::vector<tpartieDeLExercice> lesquelles(toutes.begin(), toutes.begin() + parties);
        QCOMPARE(texteEnTete(2, 0, lesquelles, 4, tscores{2, 4}), attendu);
    }

    // A pit the rules forbid is refused as on the board, and nothing is kept.
    void aForbiddenPitIsRefused() {
        QTemporaryDir d;
        const auto [p, jugements] = partieRevueAvecFaute();
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            ajouter(base, p, QDateTime::currentDateTime(), &jugements);
        }
        tcarnetEnFond carnet(cheminBase(d));
        trechercheExercice recherche;
        tfenetreExercices f(carnet, recherche);
        QSignalSpy pret(&f, &tfenetreExercices::pret);
        QVERIFY(pret.wait(30'000));
        const texercice e = *f.exercice();
        const tcoups permis = coupsPossibles(e.coup.avant, bas);
        int interdit = -1;
        for (uint8_t c = 0; c < nb_colonnes; ++c)
            if (!contient(permis, c))
                interdit = c;
        if (interdit < 0)
            QSKIP("every pit of this position may be played");
        f.jouer(interdit);
        QCOMPARE(f.verdict().text(), QString("Vous ne pouvez pas jouer là !"));
        carnet.attendre();
        tcarnet lu(cheminBase(d));
        QVERIFY(lu.ouvrir());
        QCOMPARE(lu.place(e.partie, e.rang), nouvellePlace(QDate::currentDate()));
    }

    // Every search begun is told ended, even when the window closes in the middle of it: the
    // background review waits for that.
    void closingInTheMiddleOfASearchEndsIt() {
        QTemporaryDir d;
        const auto [p, jugements] = partieRevueAvecFaute();
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            ajouter(base, p, QDateTime::currentDateTime(), &jugements);
        }
        tcarnetEnFond carnet(cheminBase(d));
        trechercheExercice recherche;
        auto* f = new tfenetreExercices(carnet, recherche);
        QSignalSpy commencees(f, &tfenetreExercices::rechercheCommencee);
        QSignalSpy finies(f, &tfenetreExercices::rechercheFinie);
        QSignalSpy pret(f, &tfenetreExercices::pret);
        QVERIFY(pret.wait(30'000));
        f->jouer(*pitNonValue(*f->exercice()));
        QVERIFY(f->cherche());
        delete f;
        QCOMPARE(commencees.count(), 1);
        QCOMPARE(finies.count(), 1);
    }

    void noExerciseIsSaidSo() {
        QTemporaryDir d;
        tcarnetEnFond carnet(cheminBase(d));
        trechercheExercice recherche;
        tfenetreExercices f(carnet, recherche);
        QSignalSpy pret(&f, &tfenetreExercices::pret);
        QVERIFY(pret.wait(30'000));
        QVERIFY(!f.exercice());
        QCOMPARE(f.enTete().text(), QString("Aucun exercice à faire aujourd'hui."));
    }

    // A library from a newer version holds games this one cannot show: both windows say so,
    // neither says there is nothing.
    void aNewerLibrarySaysSoWhereItsGamesWouldShow() {
        QTemporaryDir d;
        {
            bibliotheque::tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            ajouterAvecBilan(base, partie(3, true, 4), QDateTime::currentDateTime(), {10, 5, 4});
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plus-recente");
            db.setDatabaseName(cheminBase(d));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("PRAGMA user_version = " +
                                       QString::number(bibliotheque::version_schema + 1)));
        }
        QSqlDatabase::removeDatabase("plus-recente");
        const QString plus_recente = "vient d'une version plus récente de Grenalo";

        bibliotheque::tbibliotheque b(cheminBase(d));
        attendreOuverture(b);
        QCOMPARE(b.etat(), bibliotheque::tetat::plus_recente);
        tfenetreProgres progres(b);
        const auto etiquettes = progres.findChildren<QLabel*>();
        QVERIFY(std::any_of(etiquettes.begin(), etiquettes.end(),
                            [&](const QLabel* l) { return l->text().contains(plus_recente); }));

        tcarnetEnFond carnet(cheminBase(d));
        trechercheExercice recherche;
        tfenetreExercices exercices(carnet, recherche);
        QSignalSpy pret(&exercices, &tfenetreExercices::pret);
        QVERIFY(pret.wait(30'000));
        QVERIFY2(exercices.enTete().text().contains(plus_recente),
                 qPrintable(exercices.enTete().text()));
    }
};

QTEST_MAIN(ProgressWindowTest)

#include "progress_window_test.moc"
