// The review as a person uses it: a finished game opened, kept and shown again, its moves judged
// in the list of moves with their marks, the curve and the summary; the review stopped from the
// list; a click on the curve.
#include "chart_labels.h"
#include "fixture.h"
#include "saved_files.h"

#include "computer/review.h"
#include "rules/testing/saved_games.h"
#include "windows/board/finished_band.h"
#include "windows/board/game_curve.h"
#include "windows/board/history_window.h"
#include "windows/widgets/file_dialog.h"

#include <QAction>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

constexpr int longue_attente = 60000; // ms: the sanitizers slow the search down

QString ecrire(const QTemporaryDir& dossier, const QString& nom, const tpartieEnregistree& p) {
    const QString chemin = dossier.filePath(nom);
    if (const std::optional<QString> erreur = ecrireFichierPartie(chemin, p))
        qFatal("%s", qPrintable(*erreur));
    return chemin;
}

tpartieEnregistree lire(const QString& chemin) {
    const auto lu = lireFichierPartie(chemin);
    if (const auto* erreur = std::get_if<QString>(&lu))
        qFatal("%s", qPrintable(*erreur));
    return std::get<tpartieEnregistree>(lu);
}

// A game of that many moves between two people, none of which ends it, at that depth.
tpartieEnregistree partieEnCoursDe(int nb_coups, int32_t profondeur, uint32_t graine) {
    std::mt19937 hasard(graine);
    tpartieVoulue voulue;
    voulue.coups = nb_coups;
    voulue.profondeur = profondeur;
    jouerPartie(voulue, hasard);
    return *partieEnCours();
}

QString cellule(const thistorique& liste, int r, int c, int role = Qt::DisplayRole) {
    return liste.modele->index(r, c).data(role).toString();
}

// The move's point, once the curve is laid out wide enough for a click there to reach that move
// and no other: a curve not laid out yet for the game just shown packs its moves into a few
// pixels.
QPoint pointCliquable(const tcourbePartie& courbe, std::size_t numero) {
    const auto lisible = [&] {
        return courbe.positionDuCoup(numero).x() - courbe.positionDuCoup(numero - 1).x() >= 4 &&
               courbe.positionDuCoup(numero + 1).x() - courbe.positionDuCoup(numero).x() >= 4;
    };
    if (!QTest::qWaitFor(lisible, 10000))
        qWarning("the curve never spread its moves");
    return courbe.positionDuCoup(numero);
}

int nombreDePoints(const tcourbePartie& courbe) {
    return static_cast<const QLineSeries*>(courbe.chart()->series().front())->count();
}

} // namespace

class ReviewWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void aFinishedGameOpensToBeReviewedWithMarksCurveAndSummary();
    void theLastFinishedGameIsKeptSavedAndShownAfterTheProgramCloses();
    void aGameThatEndsWhileTheSaveDialogIsOpenIsSavedFinished();
    void aFinishedGameThatCannotBeWrittenIsToldAndStaysToReview();
    void aClickOnTheCurveGoesToThatMoveOrTheNearestChoosableBefore();
    void theCurveNumbersTheMovesInWholeTicks_data();
    void theCurveNumbersTheMovesInWholeTicks();
    void stoppingTheReviewFromTheListKeepsTheMovesJudged();
};

void ReviewWindowTest::aFinishedGameOpensToBeReviewedWithMarksCurveAndSummary() {
    tfenetresDeTest f;
    QTemporaryDir dossier;
    std::mt19937 hasard(21);
    const tpartieEnregistree finie = partieTermineeAuHasard(hasard, true, true, 2);
    f.programme.ouvrirFichier(ecrire(dossier, "finie.grenalo", finie));

    QVERIFY(f.form2.flux().enRevue());
    QVERIFY(f.form2.bande_fin->isVisible());
    QCOMPARE(f.form2.bande_fin->text(), texteDeResultat(*resultatDe(finie)));
    thistorique& liste = *f.form2.historique;
    QVERIFY(liste.isVisible());
    // A click plays nothing and says nothing.
    const tjeu fin = positionCourante();
    f.cliquer(tcase{0, rangee(joueur)});
    QCOMPARE(positionCourante(), fin);
    QVERIFY(f.enregistreur.messages.empty());

    const int nb_coups = int(finie.coups.size()) + 1; // the opening too
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), longue_attente);
    QCOMPARE(liste.progres->maximum(), nb_coups);
    QCOMPARE(liste.progres->value(), nb_coups);
    QCOMPARE(liste.progres->text(), QString("Revue\u00a0: %1 coups sur %1").arg(nb_coups));
    QVERIFY(!liste.bouton_arreter->isEnabled());

    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(finie);
    QCOMPARE(f.form2.flux().jugements().size(), coups.size());
    QCOMPARE(cellule(liste, 0, 0), QString("0")); // the opening's row
    for (std::size_t i = 0; i < coups.size(); ++i) {
        const tjugement attendu = jugerCoupLitteral(coups[i], 2);
        QCOMPARE(f.form2.flux().jugements()[i], attendu);
        const int r = int(i); // the opening is row 0
        // The loss as a number only, whatever the values; the values in the tooltip.
        QCOMPARE(cellule(liste, r, tmodeleCoups::col_perte), QString::number(attendu.perte()));
        QCOMPARE(cellule(liste, r, tmodeleCoups::col_note),
                 QString(texteMarque(marqueDe(attendu))));
        const QStringList bulle =
            cellule(liste, r, tmodeleCoups::col_perte, Qt::ToolTipRole).split('\n');
        QCOMPARE(bulle.size(), 2);
        QVERIFY2(
            bulle[0].startsWith("Meilleur\u00a0: trou") && bulle[0].endsWith(")") &&
                bulle[1].startsWith(QString("Joué\u00a0: trou %1 (").arg(coups[i].colonne + 1)),
            qPrintable(bulle.join(" / ")));
    }
    QVERIFY(liste.courbe->isVisible());
    QCOMPARE(nombreDePoints(*liste.courbe), nb_coups);
    const QStringList bilan = liste.bilan->text().split('\n');
    QCOMPARE(bilan.size(), 2);
    QVERIFY2(bilan[0].startsWith("Vous (bas)\u00a0: ") && bilan[1].startsWith("Ordinateur (haut)"),
             qPrintable(liste.bilan->text()));
}

// The game ends on the board; it is kept apart from the interrupted games, shown again from the
// start window, saved, and still there for the next run; the interrupted game stays the one to
// resume.
void ReviewWindowTest::theLastFinishedGameIsKeptSavedAndShownAfterTheProgramCloses() {
    QTemporaryDir dossier;
    std::mt19937 hasard(5);
    const tpartieEnregistree finie = partieTermineeAuHasard(hasard, false, false, 1);
    tpartieEnregistree presque = finie;
    presque.coups.pop_back();
    {
        tfenetresDeTest f;
        QVERIFY(!f.form1.menu.derniere->isEnabled());
        // An interrupted game, closed.
        f.ouvrirDeuxPersonnes();
        f.cliquer(tcase{2, rangee(bas)});
        f.form2.close();
        QVERIFY(f.form1.menu.reprendre->isEnabled());

        f.programme.ouvrirFichier(ecrire(dossier, "presque.grenalo", presque));
        f.form2.flux().jouerCase(tcase{finie.coups.back(), rangee(joueur)});
        QCOMPARE(f.resultats(), 1L);
        QVERIFY(f.departRevenu());
        QVERIFY(f.form1.menu.derniere->isEnabled());
        // Recorded in the library off the windows' thread, and no longer in a file of its own.
        f.programme.bibliotheque().attendre();
        QCOMPARE(f.programme.bibliotheque().plusRecente(), finie);
        QVERIFY(!QFile::exists(cheminDernierePartie()));

        f.form1.menu.derniere->trigger();
        QVERIFY(f.form2.flux().enRevue());
        QCOMPARE(partieJouee(), finie);
        const QString copie = dossier.filePath("copie");
        f.reponses.fichier = [&](bool) { return copie; };
        f.form2.menu.enregistrer->trigger();
        QCOMPARE(lire(copie + ".grenalo"), finie);
        f.form2.close();
        QVERIFY(f.form1.menu.reprendre->isEnabled());
        f.form1.menu.reprendre->trigger();
        QCOMPARE(coupsJoues().size(), std::size_t(1)); // the interrupted game, not the finished one
        QCOMPARE(f.form2.flux().phase(), tphase::main_personne);
        f.form2.close();
    }
    // The next run, on the same data folder, once its library is open, as a person finds it.
    reinitialiserEtat();
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    programme.bibliotheque().attendre();
    QCoreApplication::processEvents();
    form1.show();
    QVERIFY(form1.menu.derniere->isEnabled());
    form1.menu.derniere->trigger();
    QVERIFY(form2.flux().enRevue());
    QCOMPARE(partieJouee(), finie);
    form2.close();
}

void ReviewWindowTest::aGameThatEndsWhileTheSaveDialogIsOpenIsSavedFinished() {
    tfenetresDeTest f;
    QTemporaryDir dossier;
    std::mt19937 hasard(6);
    const tpartieEnregistree finie = partieTermineeAuHasard(hasard, false, false, 1);
    tpartieEnregistree presque = finie;
    presque.coups.pop_back();
    f.programme.ouvrirFichier(ecrire(dossier, "presque.grenalo", presque));
    const QString chemin = dossier.filePath("finie.grenalo");
    f.reponses.fichier = [&](bool) {
        f.form2.flux().jouerCase(tcase{finie.coups.back(), rangee(joueur)}); // the game ends
        return chemin;
    };
    f.form2.menu.enregistrer->trigger();
    QCOMPARE(f.resultats(), 1L);
    QCOMPARE(lire(chemin), finie);
}

// The data folder is a file: neither the library nor a file beside it can take the finished
// game, and the person is told in words about it; this run still reviews it.
void ReviewWindowTest::aFinishedGameThatCannotBeWrittenIsToldAndStaysToReview() {
    QTemporaryDir dossier;
    std::mt19937 hasard(7);
    const tpartieEnregistree finie = partieTermineeAuHasard(hasard, false, false, 1);
    tpartieEnregistree presque = finie;
    presque.coups.pop_back();
    const QString donnees = dossierDesParties();
    QVERIFY(QDir(donnees).removeRecursively());
    QFile bouchon(donnees);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    tfenetresDeTest f;

    f.programme.ouvrirFichier(ecrire(dossier, "presque.grenalo", presque));
    f.form2.flux().jouerCase(tcase{finie.coups.back(), rangee(joueur)});
    QCOMPARE(f.resultats(), 1L);
    // No file was written: the folder is named, never a file that does not exist.
    const QString perdue =
        "La partie n'a pas pu être rangée dans la bibliothèque. La bibliothèque ne peut pas être "
        "ouverte. La partie n'a pas pu être gardée non plus en fichier dans le dossier «\u00a0" +
        QDir::toNativeSeparators(donnees) +
        "\u00a0». Elle n'existe plus qu'en mémoire, tant que Grenalo reste ouvert. «\u00a0Revoir "
        "la dernière partie\u00a0» la montre, et Ctrl+S, sur le plateau, l'enregistre ailleurs.";
    const auto dite = [&](const std::string& m) { return QString::fromStdString(m) == perdue; };
    QTRY_VERIFY(std::ranges::count_if(f.enregistreur.messages, dite) == 1);
    QVERIFY(f.form1.menu.derniere->isEnabled());
    f.form1.menu.derniere->trigger();
    QVERIFY(f.form2.flux().enRevue());
    QCOMPARE(partieJouee(), finie);
    f.form2.close(); // the question about it, answered by dropping it
    QCOMPARE(f.reponses.questions_perte.size(), 1);
    QVERIFY(QFile::remove(donnees));
}

void ReviewWindowTest::aClickOnTheCurveGoesToThatMoveOrTheNearestChoosableBefore() {
    tfenetresDeTest f;
    QTemporaryDir dossier;
    f.programme.ouvrirFichier(ecrire(dossier, "deux.grenalo", partieEnCoursDe(10, 1, 3)));
    f.form2.menu.revoir->trigger();
    tcourbePartie& courbe = *f.form2.historique->courbe;
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), longue_attente);
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    QTest::mouseClick(courbe.viewport(), Qt::LeftButton, {}, pointCliquable(courbe, 4));
    QCOMPARE(coupsJoues().size(), std::size_t(4));
    // The rest of the game stays judged, and the curve marks the move on the board.
    QCOMPARE(nombreDePoints(courbe), 10);

    // Against the computer only the person's turns can be chosen: a click on the person's third
    // move (the fifth of the game) goes back to the computer's answer before it.
    tpartieEnregistree contre = partieEnCoursDe(10, 1, 4);
    contre.contre_ordinateur = true;
    f.programme.ouvrirFichier(ecrire(dossier, "contre.grenalo", contre));
    f.form2.menu.revoir->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), longue_attente);
    QTest::mouseClick(courbe.viewport(), Qt::LeftButton, {}, pointCliquable(courbe, 5));
    QCOMPARE(coupsJoues().size(), std::size_t(4));
    // A game that goes on is summed up to the move on the board, the computer's answer on the
    // board included: two moves each.
    const QStringList lignes = f.form2.historique->bilan->text().split('\n');
    QCOMPARE(lignes.size(), 2);
    QVERIFY2(lignes[0].startsWith("Vous (bas)") && lignes[0].contains("fois sur 2\u00a0;"),
             qPrintable(lignes[0]));
    QVERIFY2(lignes[1].startsWith("Ordinateur (haut)") && lignes[1].contains("fois sur 2\u00a0;"),
             qPrintable(lignes[1]));

    // A finished game's summary stays whole wherever a click takes the board.
    std::mt19937 hasard(8);
    f.programme.ouvrirFichier(
        ecrire(dossier, "finie.grenalo", partieTermineeAuHasard(hasard, false, false, 1)));
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), longue_attente);
    const QString bilan = f.form2.historique->bilan->text();
    QTest::mouseClick(courbe.viewport(), Qt::LeftButton, {}, pointCliquable(courbe, 4));
    QCOMPARE(coupsJoues().size(), std::size_t(4));
    QCOMPARE(f.form2.historique->bilan->text(), bilan);
    QCOMPARE(courbe.coupMarque(), std::optional<std::size_t>(4));
}

void ReviewWindowTest::theCurveNumbersTheMovesInWholeTicks_data() {
    QTest::addColumn<int>("coups");
    QTest::addColumn<QStringList>("graduations");
    QTest::addRow("two moves") << 2 << QStringList{"1", "2"};
    QTest::addRow("forty moves") << 40
                                 << QStringList{"5", "10", "15", "20", "25", "30", "35", "40"};
}

// Each move number once, on a whole number: never "1 1 1 1 2" for a game of two moves.
void ReviewWindowTest::theCurveNumbersTheMovesInWholeTicks() {
    QFETCH(int, coups);
    QFETCH(QStringList, graduations);
    tfenetresDeTest f;
    QTemporaryDir dossier;
    f.programme.ouvrirFichier(ecrire(dossier, "partie.grenalo", partieEnCoursDe(coups, 1, 3)));
    f.form2.menu.revoir->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!f.form2.flux().revueEnCours(), longue_attente);
    QVERIFY(QTest::qWaitForWindowExposed(f.form2.historique));
    // Room for every label: a label without it is elided, whatever its number.
    f.form2.historique->resize(900, 800);
    tcourbePartie& courbe = *f.form2.historique->courbe;
    QTRY_COMPARE(etiquettesDesAxes(courbe).bas, graduations);
}

void ReviewWindowTest::stoppingTheReviewFromTheListKeepsTheMovesJudged() {
    tfenetresDeTest f;
    QTemporaryDir dossier;
    f.programme.ouvrirFichier(ecrire(dossier, "longue.grenalo", partieEnCoursDe(40, 14, 7)));
    thistorique& liste = *f.form2.historique;
    QVERIFY(!liste.isVisible());
    f.form2.menu.revoir->trigger();
    QVERIFY(liste.isVisible());
    QVERIFY(liste.progres->isVisible());
    QVERIFY(!liste.bouton_revoir->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(f.form2.flux().jugements().size() >= 2, longue_attente);
    QTest::mouseClick(liste.bouton_arreter, Qt::LeftButton);
    const std::size_t revus = f.form2.flux().jugements().size();
    QVERIFY(!f.form2.flux().revueVoulue());
    QVERIFY(liste.bouton_revoir->isVisible());
    // A stopped review says nothing more: its worker has ended, and what it sent is delivered.
    f.programme.revueDuPlateau().attendre();
    QCoreApplication::processEvents();
    QCOMPARE(f.form2.flux().jugements().size(), revus);
    QCOMPARE(nombreDePoints(*liste.courbe), int(revus));
    for (int r = 1; r <= int(revus); ++r)
        QVERIFY(!cellule(liste, r, tmodeleCoups::col_perte).isEmpty());
    // The list says how far the review went.
    QVERIFY(liste.progres->isVisible());
    QCOMPARE(liste.progres->text(), texteDeProgres(revus, 40, true));
    QVERIFY(liste.progres->text().startsWith("Revue arrêtée\u00a0: "));
    f.form2.close();
}

QTEST_MAIN(ReviewWindowTest)
#include "review_window_test.moc"
