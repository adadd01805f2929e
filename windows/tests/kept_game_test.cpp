// The game in progress survives as a person expects: kept after every move, resumed exactly as it
// was from the start window, even after the program was killed between two moves; a new game
// replaces it only once begun, a finished game is kept no more, and a demonstration never is.
// Saving and opening go through the same menus a person uses, the file dialog answered in the
// test's place.
#include "fixture.h"

#include "rules/testing/game_setup.h"
#include "rules/testing/saved_games.h"
#include "windows/program/start_up.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>

#include <random>

namespace {

std::optional<tpartieEnregistree> partieGardee() {
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(cheminPartieGardee());
    if (const auto* p = std::get_if<tpartieEnregistree>(&lu))
        return *p;
    return std::nullopt;
}

bool gardeeEst(const std::optional<tpartieEnregistree>& attendue) {
    return partieGardee() == attendue;
}

// Plays a legal move that does not end the game, as a click on its pit.
void jouerUnCoup(tfenetresDeTest& f, std::mt19937& hasard) {
    const int colonne = coupQuiContinue(hasard);
    if (colonne < 0)
        qFatal("no move keeps the game going");
    f.cliquer(tcase{colonne, rangee(joueur)});
}

// The child process: a game between two people played on and on until the parent kills it.
int jouerJusquAEtreTue() {
    QStandardPaths::setTestModeEnabled(true);
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    std::mt19937 hasard(5);
    // On until every move would end the game, then waiting to be killed.
    for (int colonne = coupQuiContinue(hasard); colonne >= 0; colonne = coupQuiContinue(hasard)) {
        f.cliquer(tcase{colonne, rangee(joueur)});
        QTest::qWait(10);
    }
    QTest::qWait(60000);
    return 0;
}

} // namespace

class KeptGameTest : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

  private slots:
    void init() { TForm2::pause_demonstration = std::chrono::milliseconds(0); }
    void everyMoveUndoAndRedoIsKept();
    void resumingBringsTheGameBackExactly();
    void resumingWhileTheComputerWasToMoveSearchesAgain();
    void aNewGameReplacesTheKeptOneOnlyOnceBegun();
    void aFinishedGameOrADemonstrationIsNotKept();
    void theKeptGameSurvivesTheProgramKilledBetweenTwoMoves();
    void savedAndOpenedThroughTheMenus();
    void aBadFileIsNamedAndChangesNothing();
    void aGameNamedOnTheCommandLineOpens();
    void aBadFileNamedOnTheCommandLineIsToldOverTheStartWindow();
};

void KeptGameTest::everyMoveUndoAndRedoIsKept() {
    tfenetresDeTest f;
    std::mt19937 hasard(1);
    f.ouvrirDeuxPersonnes();
    for (int i = 0; i < 5; ++i)
        jouerUnCoup(f, hasard);
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QCOMPARE(partieGardee()->coups.size(), 5u);
    f.form2.menu.annuler->trigger();
    f.form2.menu.annuler->trigger();
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QCOMPARE(partieGardee()->a_retablir.size(), 2u);
    f.form2.menu.retablir->trigger();
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QCOMPARE(partieGardee()->a_retablir.size(), 1u);
}

void KeptGameTest::resumingBringsTheGameBackExactly() {
    std::mt19937 hasard(2);
    etat_interne::tetat joue;
    {
        tfenetresDeTest f;
        f.form1.SpinEdit1->setValue(3);
        f.form1.track->setValue(64);
        f.ouvrirContreOrdinateur(true, 3);
        for (int i = 0; i < 4; ++i) {
            jouerUnCoup(f, hasard);
            QTRY_VERIFY(!f.form2.reflechit());
        }
        f.form2.menu.annuler->trigger();
        joue = etat_interne::etat;
        f.form2.close();
        QVERIFY(f.departRevenu());
        QVERIFY(f.form1.menu.reprendre->isEnabled());
        QTRY_VERIFY(gardeeEst(partieEnCours()));
    }
    // A new run of the program: the start window offers the game, in the menu and its corner.
    reinitialiserEtat();
    TForm1 form1;
    TForm2 form2{form1};
    tenregistreurFenetres enregistreur{form2};
    form1.show();
    QVERIFY(form1.menu.bouton_reprendre->isVisible());
    const int profondeur = form1.SpinEdit1->value();
    QTest::mouseClick(form1.menu.bouton_reprendre, Qt::LeftButton);
    QVERIFY(form2.isVisible());
    QVERIFY(!form1.isVisible());
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(!form2.reflechit());
    QVERIFY(form2.menu.annuler->isEnabled());
    QVERIFY(form2.menu.retablir->isEnabled());
    QCOMPARE(form1.SpinEdit1->value(), profondeur); // the start window's controls stay
    QCOMPARE(form1.track->value(), 100);
}

void KeptGameTest::resumingWhileTheComputerWasToMoveSearchesAgain() {
    {
        tfenetresDeTest f;
        f.ouvrirContreOrdinateur(true, 20);
        placerTableau(plateau({6, 5, 7, 3, 6, 5}, {2, 4, 3, 5, 1, 1}));
        f.cliquer(tcase{1, 1});
        QVERIFY(f.form2.reflechit());
        QTRY_VERIFY(partieGardee().has_value());
        f.form2.close();
    }
    // A new run of the program. The kept game is replayed from the start: it holds the move
    // from the start position.
    reinitialiserEtat();
    TForm1 form1;
    TForm2 form2{form1};
    tenregistreurFenetres enregistreur{form2};
    form1.show();
    QVERIFY(partieGardee().has_value());
    form1.menu.reprendre->trigger();
    QCOMPARE(joueur, haut);
    QCOMPARE(coups_.size(), 1u);
    QVERIFY(form2.reflechit());
    QTRY_VERIFY_WITH_TIMEOUT(!form2.reflechit(), 30000);
    QCOMPARE(joueur, bas);
}

void KeptGameTest::aNewGameReplacesTheKeptOneOnlyOnceBegun() {
    tfenetresDeTest f;
    std::mt19937 hasard(3);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    jouerUnCoup(f, hasard);
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    const std::optional<tpartieEnregistree> premiere = partieGardee();

    f.form2.menu.nouvelle_partie->trigger();
    f.form2.close();
    f.ouvrirContreOrdinateur(true, 1);
    f.form2.close();
    QTest::qWait(50);
    QVERIFY(gardeeEst(premiere));
    QVERIFY(f.form1.menu.reprendre->isEnabled());

    // The computer's opening is a first move.
    f.ouvrirContreOrdinateur(false, 1);
    QTRY_VERIFY(!f.form2.reflechit());
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QVERIFY(partieGardee()->ouverture.has_value());
}

void KeptGameTest::aFinishedGameOrADemonstrationIsNotKept() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    placerTableau(plateau({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}));
    f.cliquer(tcase{0, 1}); // haut is left without a seed: the game ends
    QVERIFY(f.departRevenu());
    QCOMPARE(f.resultats(), 1L);
    QTRY_VERIFY(!partieGardee().has_value());
    QVERIFY(!QFile::exists(cheminPartieGardee()));
    QVERIFY(!f.form1.menu.reprendre->isEnabled());

    // A kept game stays through a whole demonstration.
    std::mt19937 hasard(4);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    const std::optional<tpartieEnregistree> gardee = partieGardee();
    f.form2.close();
    f.form1.SpinEdit1->setValue(1);
    f.form1.menu.demonstration->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f.departRevenu(), 60000);
    QCOMPARE(f.resultats(), 2L);
    QTest::qWait(50);
    QVERIFY(gardeeEst(gardee));
    QVERIFY(f.form1.menu.reprendre->isEnabled());
}

void KeptGameTest::theKeptGameSurvivesTheProgramKilledBetweenTwoMoves() {
    tetatDeDepart etat;
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--enfant"});
    QVERIFY(enfant.waitForStarted());
    // Every read sees a whole game, never a broken file, however far the child has got.
    QTRY_VERIFY_WITH_TIMEOUT(partieGardee() && partieGardee()->coups.size() >= 30, 60000);
    enfant.kill();
    QVERIFY(enfant.waitForFinished());
    QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);

    const std::optional<tpartieEnregistree> gardee = partieGardee();
    QVERIFY(gardee.has_value());
    QVERIFY(gardee->coups.size() >= 30);
    TForm1 form1;
    TForm2 form2{form1};
    tenregistreurFenetres enregistreur{form2};
    form1.show();
    form1.menu.reprendre->trigger();
    QVERIFY(form2.isVisible());
    QCOMPARE(partieEnCours(), gardee);
    QCOMPARE(coups_.size(), gardee->coups.size());
}

void KeptGameTest::savedAndOpenedThroughTheMenus() {
    tfenetresDeTest f;
    std::mt19937 hasard(6);
    f.ouvrirContreOrdinateur(true, 2);
    for (int i = 0; i < 3; ++i) {
        jouerUnCoup(f, hasard);
        QTRY_VERIFY(!f.form2.reflechit());
    }
    f.form2.menu.annuler->trigger();
    const etat_interne::tetat joue = etat_interne::etat;
    const QString nom = dossier_.filePath("ma partie"); // the extension is added
    TForm2::demanderFichier = [&](QWidget*, bool) { return nom; };
    QVERIFY(f.form2.menu.enregistrer->isEnabled());
    f.form2.menu.enregistrer->trigger();
    QVERIFY(QFile::exists(nom + ".grenalo"));

    f.form2.menu.nouvelle_partie->trigger();
    QTRY_VERIFY(!f.form2.reflechit());
    f.form2.close();
    TForm2::demanderFichier = [&](QWidget*, bool) { return nom + ".grenalo"; };
    f.form1.menu.ouvrir->trigger();
    QVERIFY(f.form2.isVisible());
    QVERIFY(!f.form1.isVisible());
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(f.enregistreur.messages.empty());
}

void KeptGameTest::aBadFileIsNamedAndChangesNothing() {
    tfenetresDeTest f;
    std::mt19937 hasard(7);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    const etat_interne::tetat joue = etat_interne::etat;
    const QString nom = dossier_.filePath("abimee.grenalo");
    QFile fichier(nom);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write("Grenalo partie 1\nmode: deux personnes\ncommencer: oui\nprofondeur: 99\n");
    fichier.close();
    TForm2::demanderFichier = [&](QWidget*, bool) { return nom; };
    f.form2.menu.ouvrir->trigger();
    QCOMPARE(f.enregistreur.messages.size(), 1u);
    QVERIFY(QString::fromStdString(f.enregistreur.messages[0])
                .startsWith("Impossible d'ouvrir «\u00a0abimee.grenalo\u00a0»\u00a0: ligne 4,"));
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(f.form2.isVisible());

    // Giving up in the dialog changes nothing either.
    TForm2::demanderFichier = [](QWidget*, bool) { return QString(); };
    f.form2.menu.ouvrir->trigger();
    f.form2.menu.enregistrer->trigger();
    QCOMPARE(f.enregistreur.messages.size(), 1u);
    QVERIFY(etat_interne::etat == joue);
}

// `grenalo FILE`, as a file manager starts it: the game on the board, the start window hidden.
void KeptGameTest::aGameNamedOnTheCommandLineOpens() {
    etat_interne::tetat joue;
    const QString nom = dossier_.filePath("double clic.grenalo");
    {
        tfenetresDeTest f;
        std::mt19937 hasard(8);
        f.ouvrirDeuxPersonnes();
        for (int i = 0; i < 4; ++i)
            jouerUnCoup(f, hasard);
        joue = etat_interne::etat;
        QCOMPARE(ecrireFichierPartie(nom, *partieEnCours()), std::nullopt);
    }
    reinitialiserEtat();
    TForm1 form1;
    TForm2 form2{form1};
    tenregistreurFenetres enregistreur{form2};
    demarrer(form1, form2, {std::nullopt, false, nom});
    QVERIFY(form2.isVisible());
    QVERIFY(!form1.isVisible());
    QCOMPARE(form2.phase(), tphase::main_personne);
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(enregistreur.messages.empty());
}

void KeptGameTest::aBadFileNamedOnTheCommandLineIsToldOverTheStartWindow() {
    reinitialiserEtat();
    TForm1 form1;
    TForm2 form2{form1};
    tenregistreurFenetres enregistreur{form2};
    demarrer(form1, form2, {std::nullopt, false, dossier_.filePath("absente.grenalo")});
    QCOMPARE(textes(enregistreur.messages),
             QStringList{"Impossible d'ouvrir «\u00a0absente.grenalo\u00a0»\u00a0: ce fichier "
                         "n'existe pas."});
    QVERIFY(form1.isVisible());
    QVERIFY(!form2.isVisible());
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--enfant")
        return jouerJusquAEtreTue();
    KeptGameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "kept_game_test.moc"
