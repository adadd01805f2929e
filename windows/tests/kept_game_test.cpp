// The game in progress survives as a person expects: kept after every move, resumed exactly as it
// was from the start window, even after the program was killed between two moves; a new game
// replaces it only once begun, a finished game is kept no more, and a demonstration never is.
// Saving and opening go through the same menus a person uses, the file dialog answered in the
// test's place.
#include "fixture.h"
#include "held_search.h"
#include "writer_gate.h"

#include "rules/testing/game_setup.h"
#include "rules/testing/saved_games.h"
#include "windows/library/library.h"
#include "windows/program/start_up.h"
#include "windows/start/interrupted_dialog.h"
#include "windows/widgets/file_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>

#include <random>

namespace {

// The interrupted games the store holds, newest first, read as another program would.
std::vector<qint64> fichiersGardes() {
    bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
    std::vector<qint64> ids;
    if (base.ouvrir() == bibliotheque::tetat::prete)
        for (const bibliotheque::tenCours& l : base.listerEnCours())
            ids.push_back(l.id);
    return ids;
}

std::optional<tpartieEnregistree> lireGardee(qint64 id) {
    bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
    if (base.ouvrir() != bibliotheque::tetat::prete)
        return std::nullopt;
    const std::optional<bibliotheque::tenCours> l = base.lireEnCours(id);
    return l ? l->partie : std::nullopt;
}

std::optional<tpartieEnregistree> lireFichier(const QString& chemin) {
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(chemin);
    if (const auto* p = std::get_if<tpartieEnregistree>(&lu))
        return *p;
    return std::nullopt;
}

// The newest kept game.
std::optional<tpartieEnregistree> partieGardee() {
    const std::vector<qint64> ids = fichiersGardes();
    return ids.empty() ? std::nullopt : lireGardee(ids.front());
}

// The store holds that game (the one being played, whichever began first), or none at all.
bool gardeeEst(const std::optional<tpartieEnregistree>& attendue) {
    const std::vector<qint64> ids = fichiersGardes();
    if (!attendue)
        return ids.empty();
    return std::any_of(ids.begin(), ids.end(),
                       [&](qint64 id) { return lireGardee(id) == attendue; });
}

// Every write the window asked for is done and its report delivered: what the keeper will tell
// or leave on disk is there now.
// Twice: a report may ask the writer for more (a claim let go once its write is done).
void attendreLEcrivain(tfenetresDeTest& f) {
    for (int i = 0; i < 2; ++i) {
        f.programme.bibliotheque().attendre();
        QCoreApplication::processEvents();
    }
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
    tetatDeDepart::vider_le_dossier = false;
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
    void init() { tderoulement::pause_demonstration = std::chrono::milliseconds(0); }
    void everyMoveUndoAndRedoIsKept();
    void resumingBringsTheGameBackExactly();
    void resumingWhileTheComputerWasToMoveSearchesAgain();
    void aNewGameIsKeptApartOnceBegun();
    void aFinishedGameOrADemonstrationIsNotKept();
    void theKeptGameSurvivesTheProgramKilledBetweenTwoMoves();
    void savedAndOpenedThroughTheMenus();
    void aBadFileIsNamedAndChangesNothing();
    void aKeptGameThatCannotBeWrittenIsToldOnceAndTheGameGoesOn();
    void savingUnderANameThatGetsTheExtensionAsksBeforeReplacing_data();
    void savingUnderANameThatGetsTheExtensionAsksBeforeReplacing();
    void savingWhileTheComputerThinksWritesTheBoardOnceNamed();
    void anOpenedOrResumedGameLeavesTheUnfinishedOnesListed();
    void aGameWithEveryMoveUndoneIsKeptSo();
    void resumingWhileAWriteIsPendingGivesTheNewestGame();
    void aDamagedKeptGameIsMovedAsideAndTold();
    void aGameAnotherCopyHoldsIsNeverOfferedUntilThatCopyDies();
    void deletingAnInterruptedGameAsksFirst();
    void onlyOldTemporaryFilesOfGamesNoOneHoldsAreRemovedAtStart();
    void aGameOnlyMemoryHoldsIsAskedAboutBeforeItIsDropped_data();
    void aGameOnlyMemoryHoldsIsAskedAboutBeforeItIsDropped();
    void anIdleCopySeesAGameFreedByACopyKilled();
    void aFailureWaitsForTheBoxOnScreen();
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
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    form1.show();
    // Once the library, opened on its writer, has said what it holds.
    QTRY_VERIFY(form1.menu.bouton_reprendre->isVisible());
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
        // The computer's answer is held until the window closes, so that its game is kept with
        // the computer to move however fast the search.
        tretenueRecherche retenue([](const tretenueRecherche::tetape& e) { return !e.analyse; });
        f.ouvrirContreOrdinateur(true, 20);
        placerTableau(plateau({6, 5, 7, 3, 6, 5}, {2, 4, 3, 5, 1, 1}));
        f.cliquer(tcase{1, 1});
        QVERIFY(f.form2.reflechit());
        QTRY_VERIFY(partieGardee().has_value());
        QVERIFY(f.form2.reflechit());
        f.form2.close();
    }
    // A new run of the program. The kept game is replayed from the start: it holds the move
    // from the start position.
    reinitialiserEtat();
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    form1.show();
    QVERIFY(partieGardee().has_value());
    QTRY_VERIFY(form1.menu.reprendre->isEnabled());
    form1.menu.reprendre->trigger();
    QCOMPARE(joueur, haut);
    QCOMPARE(coups_.size(), 1u);
    QVERIFY(form2.reflechit());
    QTRY_VERIFY_WITH_TIMEOUT(!form2.reflechit(), 30000);
    QCOMPARE(joueur, bas);
}

// A new game is kept apart from its first move on; the unfinished one stays. A new game closed
// before any move keeps nothing.
void KeptGameTest::aNewGameIsKeptApartOnceBegun() {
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
    QCOMPARE(fichiersGardes().size(), 1u);
    QVERIFY(gardeeEst(premiere));
    QVERIFY(f.form1.menu.reprendre->isEnabled());

    // The computer's opening is a first move.
    f.ouvrirContreOrdinateur(false, 1);
    QTRY_VERIFY(!f.form2.reflechit());
    QTRY_COMPARE(fichiersGardes().size(), 2u);
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QVERIFY(partieGardee()->ouverture.has_value());
    QCOMPARE(lireGardee(fichiersGardes().back()), premiere);
}

void KeptGameTest::aFinishedGameOrADemonstrationIsNotKept() {
    tfenetresDeTest f;
    f.ouvrirDeuxPersonnes();
    placerTableau(plateau({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}));
    f.cliquer(tcase{0, 1}); // haut is left without a seed: the game ends
    QVERIFY(f.departRevenu());
    QCOMPARE(f.resultats(), 1L);
    QTRY_VERIFY(!partieGardee().has_value());
    QVERIFY(fichiersGardes().empty());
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
    attendreLEcrivain(f);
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
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    form1.show();
    // The start window offers the game once the library has opened on its own thread.
    QTRY_VERIFY(form1.menu.reprendre->isEnabled());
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
    f.reponses.fichier = [&](bool) { return nom; };
    QVERIFY(f.form2.menu.enregistrer->isEnabled());
    f.form2.menu.enregistrer->trigger();
    QVERIFY(QFile::exists(nom + ".grenalo"));

    f.form2.menu.nouvelle_partie->trigger();
    QTRY_VERIFY(!f.form2.reflechit());
    f.form2.close();
    f.reponses.fichier = [&](bool) { return nom + ".grenalo"; };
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
    f.reponses.fichier = [&](bool) { return nom; };
    f.form2.menu.ouvrir->trigger();
    QCOMPARE(f.enregistreur.messages.size(), 1u);
    QVERIFY(QString::fromStdString(f.enregistreur.messages[0])
                .startsWith("Impossible d'ouvrir «\u00a0abimee.grenalo\u00a0»\u00a0: ligne 4,"));
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(f.form2.isVisible());

    // Giving up in the dialog changes nothing either.
    f.reponses.fichier = [](bool) { return QString(); };
    f.form2.menu.ouvrir->trigger();
    f.form2.menu.enregistrer->trigger();
    QCOMPARE(f.enregistreur.messages.size(), 1u);
    QVERIFY(etat_interne::etat == joue);
}

// A file where the data folder should be: every write of the kept game fails. The person is told
// once for that cause, and plays on.
void KeptGameTest::aKeptGameThatCannotBeWrittenIsToldOnceAndTheGameGoesOn() {
    tfenetresDeTest f;
    const QString dossier = dossierDesParties();
    QVERIFY(QDir(dossier).removeRecursively());
    QFile bouchon(dossier);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    const auto enlever = qScopeGuard([&] { QFile::remove(dossier); });
    // The library gone is told by the library; the game that cannot be kept, once, by the keeper.
    const QString dit = "La partie en cours ne peut plus être gardée sur le disque\u00a0: la "
                        "bibliothèque ne peut pas être ouverte. Pour ne pas la perdre, "
                        "enregistrez-la ailleurs (Ctrl+S).";

    f.ouvrirDeuxPersonnes();
    f.cliquer(tcase{2, rangee(bas)});
    QTRY_VERIFY(textes(f.enregistreur.messages).contains(dit));
    attendreLEcrivain(f);
    const QStringList dits = textes(f.enregistreur.messages);
    QCOMPARE(dits.count(dit), 1);
    QCOMPARE(dits.size(), 2);
    QVERIFY2(dits.filter("La bibliothèque des parties").size() == 1, qPrintable(dits.join("\n")));
    f.cliquer(tcase{2, rangee(haut)});
    f.cliquer(tcase{3, rangee(bas)});
    attendreLEcrivain(f); // the writer's later failures have come back
    QCOMPARE(textes(f.enregistreur.messages), dits);
    QCOMPARE(coupsJoues().size(), 3u);
}

void KeptGameTest::savingUnderANameThatGetsTheExtensionAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("remplacer");
    QTest::addRow("replaced") << true;
    QTest::addRow("kept") << false;
}

// "partie du 15.12" typed where "partie du 15.12.grenalo" exists: the program asks in the
// dialog's place, since the name it asked about is not the one written.
void KeptGameTest::savingUnderANameThatGetsTheExtensionAsksBeforeReplacing() {
    QFETCH(bool, remplacer);
    tfenetresDeTest f;
    std::mt19937 hasard(8);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    const QString nom = dossier_.filePath("partie du 15.12");
    QFile ancien(nom + ".grenalo");
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancienne");
    ancien.close();
    QStringList demandes;
    f.reponses.fichier = [&](bool) { return nom; };
    f.reponses.remplacer = [&](const QString& chemin) {
        demandes << chemin;
        return remplacer;
    };

    f.form2.menu.enregistrer->trigger();

    QCOMPARE(demandes, QStringList{nom + ".grenalo"});
    QVERIFY(!QFile::exists(nom));
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(nom + ".grenalo");
    QCOMPARE(std::holds_alternative<tpartieEnregistree>(lu), remplacer);
    if (remplacer)
        QCOMPARE(std::get<tpartieEnregistree>(lu), *partieEnCours());
    QVERIFY(f.enregistreur.messages.empty());
}

// The dialog stays open while the computer plays: what is written is the board once a name is
// given, the computer's answer included.
void KeptGameTest::savingWhileTheComputerThinksWritesTheBoardOnceNamed() {
    tfenetresDeTest f;
    f.ouvrirContreOrdinateur(true, 6);
    f.cliquer(tcase{2, rangee(bas)});
    QVERIFY(f.form2.reflechit());
    QVERIFY(f.form2.menu.enregistrer->isEnabled());
    const QString nom = dossier_.filePath("pendant.grenalo");
    f.reponses.fichier = [&](bool) -> QString {
        while (f.form2.reflechit())
            QTest::qWait(5);
        return nom;
    };

    f.form2.menu.enregistrer->trigger();

    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(nom);
    QVERIFY(std::holds_alternative<tpartieEnregistree>(lu));
    QCOMPARE(std::get<tpartieEnregistree>(lu).coups.size(), 2u);
    QCOMPARE(std::get<tpartieEnregistree>(lu), *partieEnCours());
}

// The games listed, as the dialog's lines.
QStringList lignesInterrompues(TForm1& form1) {
    QStringList l;
    for (int i = 0; i < form1.interrompues->liste->count(); ++i)
        l << form1.interrompues->liste->item(i)->text();
    return l;
}

void KeptGameTest::anOpenedOrResumedGameLeavesTheUnfinishedOnesListed() {
    tfenetresDeTest f;
    std::mt19937 hasard(9);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    const QString nom = dossier_.filePath("ouverte.grenalo");
    f.reponses.fichier = [&](bool) { return nom; };
    f.form2.menu.enregistrer->trigger();
    jouerUnCoup(f, hasard); // the unfinished game has a move more than its saved copy
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    const std::optional<tpartieEnregistree> premiere = partieGardee();

    f.form2.menu.ouvrir->trigger(); // the saved copy, opened over it
    QCOMPARE(coupsJoues().size(), 1u);
    // Only looked at, it is no interrupted game: once played on, it is one.
    attendreLEcrivain(f);
    QCOMPARE(fichiersGardes().size(), 1u);
    f.form2.menu.annuler->trigger();
    QTRY_COMPARE(fichiersGardes().size(), 2u);
    f.form2.menu.retablir->trigger();
    f.form2.close();
    f.form1.menu.interrompues->trigger();
    QCOMPARE(lignesInterrompues(f.form1).size(), 2);
    QVERIFY(lignesInterrompues(f.form1).front().contains("deux personnes, 1 coup,"));
    QVERIFY(lignesInterrompues(f.form1).back().contains("deux personnes, 2 coups,"));

    // The older one resumed from the list: the other stays.
    f.form1.interrompues->liste->setCurrentRow(1);
    f.form1.interrompues->reprendre->click();
    QVERIFY(f.form2.isVisible());
    QCOMPARE(partieEnCours(), premiere);
    jouerUnCoup(f, hasard);
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QCOMPARE(fichiersGardes().size(), 2u);
    QVERIFY(f.enregistreur.messages.empty());
}

void KeptGameTest::aGameWithEveryMoveUndoneIsKeptSo() {
    tfenetresDeTest f;
    std::mt19937 hasard(10);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    jouerUnCoup(f, hasard);
    f.form2.menu.annuler->trigger();
    f.form2.menu.annuler->trigger();
    QTRY_VERIFY(gardeeEst(partieEnCours()));
    QVERIFY(partieGardee()->coups.empty());
    QCOMPARE(partieGardee()->a_retablir.size(), 2u);
}

// The board closed and the game resumed at once, while the writer still works on older states.
void KeptGameTest::resumingWhileAWriteIsPendingGivesTheNewestGame() {
    tfenetresDeTest f;
    std::mt19937 hasard(11);
    tportillonEcrivain portillon;
    f.ouvrirDeuxPersonnes();
    for (int i = 0; i < 4; ++i)
        jouerUnCoup(f, hasard);
    const std::optional<tpartieEnregistree> jouee = partieEnCours();
    f.form2.close();
    f.form1.menu.reprendre->trigger();
    QCOMPARE(partieEnCours(), jouee);
    portillon.ouvrir();
    QTRY_COMPARE(partieGardee(), jouee);
}

void KeptGameTest::aDamagedKeptGameIsMovedAsideAndTold() {
    tetatDeDepart etat;
    QVERIFY(QDir().mkpath(dossierDesParties()));
    const QString abimee = dossierDesParties() + "/partie-abimee.grenalo";
    QFile fichier(abimee);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write("Grenalo partie 1\nmode: deux personnes\ncommencer: oui\nprofondeur: 99\n");
    fichier.close();
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    form1.show();

    QVERIFY(!form1.menu.reprendre->isEnabled());
    QTRY_COMPARE(enregistreur.messages.size(), 1u);
    const QString dit = QString::fromStdString(enregistreur.messages[0]);
    QVERIFY2(dit.startsWith("La partie interrompue du "), qPrintable(dit));
    QVERIFY2(dit.contains(" ne peut pas être reprise. Ligne 4\u00a0: "), qPrintable(dit));
    QVERIFY2(!dit.contains(".)."), qPrintable(dit));
    // Where it went, for the person who wants it back.
    QVERIFY2(dit.endsWith("Elle a été mise de côté sous le nom «\u00a0partie-abimee.abimee\u00a0», "
                          "dans le dossier «\u00a0" +
                          QDir::toNativeSeparators(dossierDesParties()) + "\u00a0»."),
             qPrintable(dit));
    QVERIFY(!QFile::exists(abimee));
    QVERIFY(QFile::exists(dossierDesParties() + "/partie-abimee.abimee"));
    form1.menu.reprendre->trigger();
    QVERIFY(!form2.isVisible());
    QCOMPARE(enregistreur.messages.size(), 1u);
}

// Another copy of the program: the child plays on while this one looks.
void KeptGameTest::aGameAnotherCopyHoldsIsNeverOfferedUntilThatCopyDies() {
    tetatDeDepart etat;
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--enfant"});
    QVERIFY(enfant.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(partieGardee() && partieGardee()->coups.size() >= 5, 60000);
    const qint64 sienne = fichiersGardes().front();
    {
        tprogramme programme;
        treponsesDeTest reponses{programme};
        TForm1 form1{programme};
        TForm2 form2{programme};
        tenregistreurFenetres enregistreur{programme, form2};
        form1.show();
        QVERIFY(!form1.menu.reprendre->isEnabled());
        form1.menu.reprendre->trigger(); // as a stray shortcut would
        QVERIFY(!form2.isVisible());
        // Its own game beside it, resumed by itself only.
        form1.CheckBox1->setChecked(true);
        QTest::mouseClick(form1.Button1, Qt::LeftButton);
        form2.flux().jouerCase(tcase{2, rangee(bas)});
        form2.close();
        form1.menu.interrompues->trigger();
        QCOMPARE(lignesInterrompues(form1).size(), 1);
        form1.interrompues->reprendre->click();
        QCOMPARE(coupsJoues().size(), 1u);
        form2.close();
    }
    QVERIFY(lireGardee(sienne).has_value());
    enfant.kill(); // as with kill -9
    QVERIFY(enfant.waitForFinished());

    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    form1.show();
    QTRY_VERIFY(form1.menu.interrompues->isEnabled()); // once the library is open
    form1.menu.interrompues->trigger();
    QCOMPARE(lignesInterrompues(form1).size(), 2);
    const std::optional<tpartieEnregistree> gardee = lireGardee(sienne);
    QVERIFY(gardee.has_value());
    const int ligne = lignesInterrompues(form1).indexOf(QRegularExpression(".*, 1 coup,.*")) == 0;
    form1.interrompues->liste->setCurrentRow(ligne); // the other one: the dead copy's
    form1.interrompues->reprendre->click();
    QCOMPARE(partieEnCours(), gardee);
}

void KeptGameTest::deletingAnInterruptedGameAsksFirst() {
    tfenetresDeTest f;
    std::mt19937 hasard(12);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    f.form2.close();
    QTRY_COMPARE(fichiersGardes().size(), 1u);
    f.form1.menu.interrompues->trigger();
    bool reponse = false;
    QStringList questions;
    f.reponses.supprimer = [&](const QString& description) {
        questions << description;
        return reponse;
    };
    f.form1.interrompues->supprimer->click();
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions[0].startsWith("Supprimer cette partie\u00a0?\n"));
    QCOMPARE(fichiersGardes().size(), 1u);
    reponse = true;
    f.form1.interrompues->supprimer->click();
    QTRY_COMPARE(fichiersGardes().size(), 0u);
    QVERIFY(lignesInterrompues(f.form1).isEmpty());
    QTRY_VERIFY(!f.form1.menu.reprendre->isEnabled());

    // Several at once, with one question.
    f.form1.interrompues->reject();
    for (int i = 0; i < 3; ++i) {
        f.ouvrirDeuxPersonnes();
        jouerUnCoup(f, hasard);
        f.form2.close();
    }
    QTRY_COMPARE(fichiersGardes().size(), 3u);
    f.form1.menu.interrompues->trigger();
    QCOMPARE(lignesInterrompues(f.form1).size(), 3);
    f.form1.interrompues->liste->item(0)->setSelected(true);
    f.form1.interrompues->liste->item(2)->setSelected(true);
    questions.clear();
    f.form1.interrompues->supprimer->click();
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions[0].count('\n'), 2);
    QVERIFY(questions[0].startsWith("Supprimer ces 2 parties\u00a0?\n"));
    QTRY_COMPARE(fichiersGardes().size(), 1u);
    QCOMPARE(lignesInterrompues(f.form1).size(), 1u);
    reponse = false;
    f.form1.interrompues->liste->selectAll();
    f.form1.interrompues->supprimer->click();
    QCOMPARE(fichiersGardes().size(), 1u);
    f.form1.interrompues->reject();
    QVERIFY(f.form1.menu.reprendre->isEnabled());
}

// What a write killed between its temporary file and the rename leaves behind.
void KeptGameTest::onlyOldTemporaryFilesOfGamesNoOneHoldsAreRemovedAtStart() {
    tetatDeDepart etat;
    const QDir dossier(dossierDesParties());
    QVERIFY(dossier.mkpath("."));
    const auto creer = [&](const QString& nom, int age_en_secondes) {
        QFile f(dossier.filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Grenalo partie 1\n");
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age_en_secondes),
                              QFileDevice::FileModificationTime));
    };
    creer("partie-20261216-013300-1-1.grenalo.AbCdEf", 120);
    creer("partie-20261216-013400-1-1.grenalo.GhIjKl", 5);
    creer("notes.txt", 120);

    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};

    // The library of finished games keeps its own files beside them.
    QCOMPARE(
        dossier.entryList(QDir::Files, QDir::Name).filter(QRegularExpression("^(?!bibliotheque)")),
        (QStringList{"notes.txt", "partie-20261216-013400-1-1.grenalo.GhIjKl"}));
}

void KeptGameTest::aGameOnlyMemoryHoldsIsAskedAboutBeforeItIsDropped_data() {
    QTest::addColumn<QString>("action");
    for (const char* action : {"nouvelle partie", "ouvrir", "fermer", "quitter"})
        QTest::addRow("%s", action) << QString(action);
}

// The data folder is a file: the game exists only here. Each way to drop it asks first; Annuler
// changes nothing, Enregistrer… saves it elsewhere and goes on.
void KeptGameTest::aGameOnlyMemoryHoldsIsAskedAboutBeforeItIsDropped() {
    QFETCH(QString, action);
    tfenetresDeTest f;
    const QString donnees = dossierDesParties();
    QVERIFY(QDir(donnees).removeRecursively());
    QVERIFY(QDir().mkpath(QFileInfo(donnees).absolutePath()));
    QFile bouchon(donnees);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    const auto enlever = qScopeGuard([&] { QFile::remove(donnees); });
    const QString autre = dossier_.filePath("autre.grenalo");
    const QString sauvee = dossier_.filePath("sauvee.grenalo");
    QFile::remove(sauvee);
    std::mt19937 hasard(13);
    f.ouvrirDeuxPersonnes();
    jouerUnCoup(f, hasard);
    const tpartieEnregistree ouverte = *partieEnCours();
    QCOMPARE(ecrireFichierPartie(autre, ouverte), std::nullopt);
    jouerUnCoup(f, hasard);
    // The failure, told (beside the library's own, which is gone).
    QTRY_VERIFY(textes(f.enregistreur.messages).join("\n").contains("ne peut plus être gardée"));
    f.reponses.fichier = [&](bool enregistrer) { return enregistrer ? sauvee : autre; };
    const auto agir = [&] {
        if (action == "nouvelle partie")
            f.form2.menu.nouvelle_partie->trigger();
        else if (action == "ouvrir")
            f.form2.menu.ouvrir->trigger();
        else if (action == "fermer")
            f.form2.close();
        else
            f.form2.menu.quitter->trigger();
    };
    const etat_interne::tetat joue = etat_interne::etat;
    const tpartieEnregistree jouee = *partieEnCours();

    f.reponses.reponse_perte = treponses::tchoixPerte::annuler;
    agir();
    QCOMPARE(f.reponses.questions_perte.size(), 1);
    QVERIFY2(
        f.reponses.questions_perte[0].startsWith("La partie en cours n'a pas pu être gardée sur le "
                                                 "disque"),
        qPrintable(f.reponses.questions_perte[0]));
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(f.form2.isVisible());
    QVERIFY(!f.form1.isVisible());
    QVERIFY(!QFile::exists(sauvee));

    f.reponses.reponse_perte = treponses::tchoixPerte::enregistrer;
    agir();
    QCOMPARE(f.reponses.questions_perte.size(), 2);
    QCOMPARE(lireFichier(sauvee), jouee);
    if (action == "nouvelle partie")
        QVERIFY(coupsJoues().empty());
    else if (action == "ouvrir")
        QCOMPARE(partieEnCours(), ouverte);
    else
        QVERIFY(!f.form2.isVisible());
    QCOMPARE(f.form1.isVisible(), action == "fermer");
    // Asked once: dropping it now asks nothing more.
    f.form2.close();
    f.form1.close();
    QCOMPARE(f.reponses.questions_perte.size(), 2);
    QVERIFY(QFile::remove(donnees));
}

// The other copy plays, then is killed with -9: this one, idle on its start window, offers its
// game within the start window's period.
void KeptGameTest::anIdleCopySeesAGameFreedByACopyKilled() {
    tetatDeDepart etat;
    TForm1::periode_verification = std::chrono::milliseconds(200);
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    form1.show();
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--enfant"});
    QVERIFY(enfant.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(partieGardee() && partieGardee()->coups.size() >= 3, 60000);
    // Two of the start window's checks while the other copy holds its game.
    QSignalSpy verifie(&form1, &TForm1::departMontre);
    QTRY_VERIFY(verifie.count() >= 2);
    QVERIFY(!form1.menu.reprendre->isEnabled());
    enfant.kill();
    QVERIFY(enfant.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(form1.menu.reprendre->isEnabled(), 1000);
    QVERIFY(form1.menu.interrompues->isEnabled());
    TForm1::periode_verification = std::chrono::milliseconds(3000);
}

// The writer's failure comes back while another box shows, as the result's does when a game's
// end cannot be written: it is told once that box is closed, never over it.
void KeptGameTest::aFailureWaitsForTheBoxOnScreen() {
    tfenetresDeTest f;
    const QString donnees = dossierDesParties();
    QVERIFY(QDir(donnees).removeRecursively());
    QVERIFY(QDir().mkpath(QFileInfo(donnees).absolutePath()));
    QFile bouchon(donnees);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    f.ouvrirDeuxPersonnes();
    QMessageBox boite(QMessageBox::NoIcon, "Grenalo", "Bas a gagné !", QMessageBox::Ok);
    boite.setWindowModality(Qt::ApplicationModal);
    boite.open();
    QTRY_COMPARE(QApplication::activeModalWidget(), &boite);
    f.form2.flux().jouerCase(tcase{2, rangee(bas)});
    attendreLEcrivain(f); // the failure is back
    QVERIFY(f.enregistreur.messages.empty());
    boite.done(0);
    // The library's own message, that it is gone, and the game's.
    QTRY_COMPARE(f.enregistreur.messages.size(), 2u);
    QCOMPARE(textes(f.enregistreur.messages)
                 .filter(QRegularExpression("^La partie en cours ne "
                                            "peut plus être gardée"))
                 .size(),
             1);
    f.form2.close();
    QVERIFY(QFile::remove(donnees));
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
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    demarrer(programme, form1, {std::nullopt, false, nom});
    QVERIFY(form2.isVisible());
    QVERIFY(!form1.isVisible());
    QCOMPARE(form2.phase(), tphase::main_personne);
    QVERIFY(etat_interne::etat == joue);
    QVERIFY(enregistreur.messages.empty());
}

void KeptGameTest::aBadFileNamedOnTheCommandLineIsToldOverTheStartWindow() {
    reinitialiserEtat();
    tprogramme programme;
    treponsesDeTest reponses{programme};
    TForm1 form1{programme};
    TForm2 form2{programme};
    tenregistreurFenetres enregistreur{programme, form2};
    demarrer(programme, form1, {std::nullopt, false, dossier_.filePath("absente.grenalo")});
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
