// Games on disk as a person meets them: a saved game opens as it was, a bad or unreadable file is
// named in the message and leaves the game on the board alone, a save replaces the old file whole
// or not at all, and the kept game lives in the program's own data folder. Qt's test mode keeps
// every kept game of these tests away from the player's own.
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/saved_games.h"
#include "windows/files/game_files.h"
#include "windows/files/interrupted_games.h"
#include "windows/files/keeper.h"
#include "windows/library/checked_write.h"
#include "windows/library/database.h"
#include "windows/library/library.h"
#include "windows/program/application.h"
#include "windows/tests/saved_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <random>

#include <sys/resource.h>

namespace {

// Whether the folder refuses a new file: not when the tests run with every right (as root).
bool dossierProtege(const QString& dossier) {
    // The probe really creates a file, since permission bits alone do not tell what a process with
    // every right may do. It is removed at once, so a folder that accepts it ends with no extra
    // entry. An existing file named "essai" would be emptied and deleted: pass only folders that
    // hold none.
    QFile essai(dossier + "/essai");
    if (!essai.open(QIODevice::WriteOnly))
        return true;
    essai.remove();
    return false;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison means
// something only against the bytes of a game known to be written.
QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly drops any earlier content, and the bytes are flushed when f closes at the
// end of the function. A failed check here returns from this helper only: the calling test carries
// on, already marked as failed.
void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

QByteArray texte(const tpartieEnregistree& p) {
    return QByteArray::fromStdString(ecrirePartie(p));
}

// The child process: a game written under a file-size limit of 64 bytes, as a full disk would
// stop it, SIGXFSZ ignored so that the write fails instead of killing the process. It prints the
// reason it was given and succeeds only when it was given one.
int ecrireSousLimite(const QString& chemin, bool garde) {
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft and the hard limit are both lowered, so a process without privileges cannot raise
    // them again. This is why the writing happens in a child: the test process itself must stay
    // able to write.
    const rlimit limite{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0)
        return 2;
    // Sixty moves are asked for so that the text passes 64 bytes. A text that fitted would be
    // written without error, and the function would return 1.
    std::mt19937 hasard(5);
    tpartieVoulue voulue;
    voulue.coups = 60;
    jouerPartie(voulue, hasard);
    std::optional<QString> dit;
    if (garde) {
        // This branch hands the bytes straight to the checked write, with no game-file message
        // around the reason; the other goes through the ordinary save, which puts the file's name
        // before it.
        dit = bibliotheque::ecrireVerifie(chemin,
                                          QByteArray::fromStdString(ecrirePartie(*partieEnCours())),
                                          bibliotheque::tdestination::donnees);
    } else {
        dit = ecrireFichierPartie(chemin, *partieEnCours());
    }
    // The parent reads this through a pipe, which the file-size limit does not touch, so the
    // reason gets out whole.
    std::fputs(dit.value_or("").toUtf8().constData(), stdout);
    // The exit code is 0 when the write failed with a reason and 1 when it went through; 2, above,
    // means that the limit could not be set and nothing was tried.
    return dit ? 0 : 1;
}

} // namespace

// The tests share one temporary folder, one random generator and the game's global state. A test
// usually draws a game, which also leaves it on the board, copies etat_interne::etat, then saves
// or opens a file and compares the whole state with the copy. The write under a limit needs a
// second process: the test starts this same program again with special arguments, which main()
// recognises.
class GameFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    // The fixed seed makes a full run repeatable. Each drawn game advances the generator, so a
    // test run alone meets other games than it does in a full run.
    std::mt19937 hasard_{17};

    // QDir::filePath returns an absolute name unchanged, which lets a data row name "/dev/zero"
    // while the others stay in the temporary folder.
    QString chemin(const QString& nom) const { return QDir(dossier_.path()).filePath(nom); }

    // The game is played in the global state and stays there after the return. Callers rely on
    // this: they copy the state just afterwards, or call partieEnCours() again for the same game.
    tpartieEnregistree partieAuHasard() {
        jouerPartie(partieVoulueAuHasard(hasard_, 80), hasard_);
        return *partieEnCours();
    }

  private slots:
    // Test mode comes before any path is asked for; otherwise the removal at the end would look in
    // the player's own folder.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        presenterApplication();
        QVERIFY(dossier_.isValid());
        QFile::remove(cheminPartieGardee());
    }
    // Qt Test calls this before each test function and each of its data rows, so no test starts
    // from the game another left on the board.
    void init() { reinitialiserEtat(); }

    // A name a person recognises, that every file system takes: no colon, no slash.
    void theSaveDialogProposesTheMomentAsTheName() {
        const QString nom = nomDePartieProposee(QDateTime(QDate(2026, 12, 15), QTime(23, 10)));
        QCOMPARE(nom, QString("Partie du 15-12-2026 à 23 h 10.grenalo"));
        // The day, the month and the minutes keep two digits but the hour does not: 9:05 on 2
        // January gives "02-01-2027 à 9 h 05".
        QCOMPARE(nomDePartieProposee(QDateTime(QDate(2027, 1, 2), QTime(9, 5))),
                 QString("Partie du 02-01-2027 à 9 h 05.grenalo"));
        // The proposed name is also used for a real save, which shows that this file system takes
        // its spaces and its accent.
        QCOMPARE(ecrireFichierPartie(chemin(nom), partieAuHasard()), std::nullopt);
        QVERIFY(QFileInfo::exists(chemin(nom)));
    }

    void theStoreLivesInTheProgramsOwnFolder() {
        const QString base = bibliotheque::tbase::cheminParDefaut();
        QVERIFY2(base.contains("/.qttest/"), qPrintable(base)); // never the player's own
        QCOMPARE(base, dossierDesParties() + "/bibliotheque.sqlite");
        QVERIFY2(dossierDesParties().endsWith("/grenalo"), qPrintable(dossierDesParties()));
    }

    // Only the ending of the file name counts, whatever its case. Another extension is kept and
    // the right one added after it, so "partie.txt" becomes "partie.txt.grenalo"; cutting at the
    // last dot would spoil a name such as "partie du 15.12".
    void aNameNotEndingInTheExtensionGetsIt_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");
        QTest::addRow("bare name") << "/p/partie"
                                   << "/p/partie.grenalo";
        QTest::addRow("already .grenalo") << "/p/partie.grenalo"
                                          << "/p/partie.grenalo";
        QTest::addRow("another extension") << "/p/partie.txt"
                                           << "/p/partie.txt.grenalo";
        QTest::addRow("a dot in the name") << "/p/partie du 15.12"
                                           << "/p/partie du 15.12.grenalo";
        QTest::addRow("in capitals") << "/p/PARTIE.GRENALO"
                                     << "/p/PARTIE.GRENALO";
        // The dot in "v1.2" belongs to the folder and must not be taken for the start of an
        // extension.
        QTest::addRow("dot in a folder only") << "/p/v1.2/partie"
                                              << "/p/v1.2/partie.grenalo";
    }
    void aNameNotEndingInTheExtensionGetsIt() {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        QCOMPARE(avecExtension(nom), attendu);
    }

    void aSavedGameOpensExactlyAsItWas() {
        for (int i = 0; i < 20; ++i) {
            const tpartieEnregistree p = partieAuHasard();
            const etat_interne::tetat joue = etat_interne::etat;
            QCOMPARE(ecrireFichierPartie(chemin("partie.grenalo"), p), std::nullopt);
            // Another game is played over the saved one first. Without it, an opening that changed
            // nothing would still find the expected state.
            jouerPartie(partieVoulueAuHasard(hasard_, 20), hasard_);
            QCOMPARE(ouvrirFichierPartie(chemin("partie.grenalo")), std::nullopt);
            QVERIFY(etat_interne::etat == joue);
        }
    }

    // A reader that opened the old file before the save still reads the old game whole: the new
    // one was written beside it and renamed over it, never written into it.
    void aSaveReplacesTheOldFileWhole() {
        const QString f = chemin("remplacee.grenalo");
        const tpartieEnregistree ancienne = partieAuHasard(), nouvelle = partieAuHasard();
        QCOMPARE(ecrireFichierPartie(f, ancienne), std::nullopt);
        QFile lecteur(f);
        QVERIFY(lecteur.open(QIODevice::ReadOnly));
        QCOMPARE(ecrireFichierPartie(f, nouvelle), std::nullopt);
        // The reader has read nothing until now, so these bytes come from the file it opened and
        // not from an earlier read. On Linux an open file outlives the replacement of its name.
        QCOMPARE(lecteur.readAll(), texte(ancienne));
        QCOMPARE(contenu(f), texte(nouvelle));
        // The pattern also catches a temporary file left beside the save under a name that starts
        // the same way.
        const QStringList restes = QDir(dossier_.path()).entryList({"remplacee*"}, QDir::Files);
        QCOMPARE(restes, QStringList{"remplacee.grenalo"});
    }

    void aSaveInAProtectedFolderSaysSoAndKeepsTheOldFileAndTheGame() {
        QTemporaryDir protege;
        const QString f = protege.filePath("ancienne.grenalo");
        QCOMPARE(ecrireFichierPartie(f, partieAuHasard()), std::nullopt);
        const QByteArray ancienne = contenu(f);
        // The right to enter the folder is kept: without it the old file inside could not be read
        // back for the comparison.
        QFile::setPermissions(protege.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool protege_vraiment = dossierProtege(protege.path());
        if (protege_vraiment) {
            const etat_interne::tetat joue = etat_interne::etat;
            const std::optional<QString> erreur = ecrireFichierPartie(f, *partieEnCours());
            QVERIFY(erreur);
            QCOMPARE(
                *erreur,
                "Impossible d'enregistrer la partie dans «\u00a0ancienne.grenalo\u00a0»\u00a0: "
                "écrire dans ce dossier n'est pas permis.");
            QCOMPARE(contenu(f), ancienne);
            QVERIFY(etat_interne::etat == joue);
        }
        // Write permission returns before the QTemporaryDir goes out of scope, since it must
        // delete the file inside. QSKIP leaves the function at once, so it comes after this step.
        QFile::setPermissions(protege.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!protege_vraiment)
            QSKIP("Running with every right: no folder is protected.");
    }

    void aWriteThatFailsKeepsTheOldBytesAndSaysWhy_data() {
        QTest::addColumn<bool>("garde");
        QTest::addRow("a save") << false;
        QTest::addRow("a file beside the library") << true;
    }

    // Past a file-size limit, as on a full disk, in a child process of its own.
    void aWriteThatFailsKeepsTheOldBytesAndSaysWhy() {
        // The row picks both the file and the way the child writes it: "garde" for the checked
        // write in the data folder, "sauvegarde" for a save in the temporary folder.
        QFETCH(bool, garde);
        const QString f = garde ? cheminPartieGardee() : chemin("pleine.grenalo");
        QVERIFY(QDir().mkpath(QFileInfo(f).absolutePath()));
        QCOMPARE(ecrireFichierPartie(f, partieAuHasard()), std::nullopt);
        const QByteArray avant = contenu(f);
        // The list of names is compared again at the end, so an unfinished temporary file left in
        // the folder fails the test even when the old bytes are intact.
        const QStringList fichiers_avant = QDir(QFileInfo(f).absolutePath()).entryList(QDir::Files);

        QProcess enfant;
        enfant.start(QCoreApplication::applicationFilePath(),
                     {"--ecrire-sous-limite", f, garde ? "garde" : "sauvegarde"});
        QVERIFY(enfant.waitForFinished());

        // A normal exit shows that the signal for passing the limit did not kill the child; the
        // code 0 then shows that it was given a reason.
        QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
        QCOMPARE(enfant.exitCode(), 0);
        const QString dit = QString::fromUtf8(enfant.readAllStandardOutput());
        QVERIFY2(dit.endsWith("le fichier dépasserait la taille permise."), qPrintable(dit));
        if (!garde)
            QVERIFY(dit.startsWith(
                "Impossible d'enregistrer la partie dans «\u00a0pleine.grenalo\u00a0»\u00a0: "));
        QCOMPARE(contenu(f), avant);
        QCOMPARE(QDir(QFileInfo(f).absolutePath()).entryList(QDir::Files), fichiers_avant);
    }

    // A save that cannot replace the old file, which any user can set up: a folder of that name.
    void aSaveThatCannotReplaceTheOldOneLeavesItAndNoTemporaryFile() {
        QTemporaryDir d;
        const QString f = d.filePath("occupe.grenalo");
        // The inner folder is there to be looked for afterwards: it shows that the refused save
        // did not empty or replace the folder.
        QVERIFY(QDir().mkpath(f + "/dedans"));
        const std::optional<QString> erreur = ecrireFichierPartie(f, partieAuHasard());
        QCOMPARE(erreur,
                 "Impossible d'enregistrer la partie dans «\u00a0occupe.grenalo\u00a0»\u00a0: "
                 "un dossier porte déjà ce nom.");
        QVERIFY(QFileInfo(f + "/dedans").isDir());
        // Hidden files are listed too, so a temporary file whose name starts with a dot would be
        // seen.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void aBadFileIsNamedWithItsLineAndTheGameStays() {
        const QString f = chemin("partie.grenalo");
        QString t = QString::fromUtf8(texte(partieAuHasard()));
        // 21 is the first value past the allowed 0 to 20, and the rest of the text stays that of a
        // valid game, so the depth is what the reader must complain about.
        t.replace(QRegularExpression("profondeur: \\d+"), "profondeur: 21");
        ecrireOctets(f, t.toUtf8());
        const etat_interne::tetat joue = etat_interne::etat;
        QCOMPARE(
            ouvrirFichierPartie(f),
            QString(
                "Impossible d'ouvrir «\u00a0partie.grenalo\u00a0»\u00a0: ligne 4, la profondeur "
                "doit être entre 0 et 20 (lu\u00a0: 21)."));
        QVERIFY(etat_interne::etat == joue);
    }

    void aFileLargerThanTheLimitIsRefusedUnread_data() {
        QTest::addColumn<qint64>("taille");
        QTest::addColumn<bool>("ouvre");
        QTest::addRow("at the limit") << qint64(taille_max_fichier) << true;
        QTest::addRow("one byte more") << qint64(taille_max_fichier) + 1 << false;
    }
    void aFileLargerThanTheLimitIsRefusedUnread() {
        QFETCH(qint64, taille);
        QFETCH(bool, ouvre);
        const QString f = chemin("grande.grenalo");
        QByteArray octets = texte(partieAuHasard());
        // The padding brings the file to exactly taille bytes. The two rows differ by a single
        // newline, which the format accepts after the end, so size alone decides between opening
        // and refusal.
        octets.append(QByteArray(taille - octets.size(), '\n')); // blank lines after the end
        ecrireOctets(f, octets);
        const etat_interne::tetat joue = etat_interne::etat;
        const std::optional<QString> erreur = ouvrirFichierPartie(f);
        QCOMPARE(erreur.has_value(), !ouvre);
        if (erreur) {
            QCOMPARE(*erreur,
                     "Impossible d'ouvrir «\u00a0grande.grenalo\u00a0»\u00a0: le fichier dépasse "
                     "1\u00a0Mio, ce n'est pas une partie.");
            QVERIFY(etat_interne::etat == joue);
        }
    }

    void anUnreadableFileIsNamed_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("dit");
        QTest::addRow("missing") << "absente.grenalo"
                                 << "ce fichier n'existe pas.";
        QTest::addRow("a folder") << "dossier.grenalo"
                                  << "c'est un dossier, pas une partie.";
        QTest::addRow("a device") << "/dev/zero"
                                  << "ce n'est pas un fichier ordinaire.";
    }
    void anUnreadableFileIsNamed() {
        QFETCH(QString, nom);
        QFETCH(QString, dit);
        // The folder is made on the first row; on the later ones mkdir returns false because it
        // exists, and the result is deliberately not checked.
        QDir(dossier_.path()).mkdir("dossier.grenalo");
        partieAuHasard();
        const etat_interne::tetat joue = etat_interne::etat;
        // The message gives the last part of the path only: "/dev/zero" appears as "zero".
        const QString nom_seul = QFileInfo(nom).fileName();
        QCOMPARE(ouvrirFichierPartie(chemin(nom)),
                 "Impossible d'ouvrir «\u00a0" + nom_seul + "\u00a0»\u00a0: " + dit);
        QVERIFY(etat_interne::etat == joue);
    }

    void aFileWithoutReadPermissionIsNamed() {
        const QString f = chemin("fermee.grenalo");
        QCOMPARE(ecrireFichierPartie(f, partieAuHasard()), std::nullopt);
        QFile::setPermissions(f, QFileDevice::Permissions{});
        QFile essai(f);
        // Clearing the permissions does not stop a process with every right, so the file is tried
        // first and the test skipped if it opens.
        if (essai.open(QIODevice::ReadOnly))
            QSKIP("Running with every right: every file can be read.");
        QCOMPARE(
            ouvrirFichierPartie(f),
            QString("Impossible d'ouvrir «\u00a0fermee.grenalo\u00a0»\u00a0: permission refusée."));
    }

    // The keeper keeps the game being played: a row once it has a move, read back as it was,
    // gone once the game is over.
    void theKeeperKeepsTheGameAndLetsItGoWhenItEnds() {
        // Earlier tests write in this folder. Emptying it makes the count of one row below mean
        // this game alone.
        QDir(dossierDesParties()).removeRecursively();
        partieAuHasard();
        const etat_interne::tetat joue = etat_interne::etat;
        bibliotheque::tbibliotheque b(bibliotheque::tbase::cheminParDefaut());
        // Declared after the library it stores into, the keeper is destroyed before it.
        tgardien gardien;
        gardien.rangerDans(b);
        gardien.suivre({1, false, false, true, partieEnCours(), std::nullopt});
        // The wait lets the requested write finish before the second connection looks for it.
        b.attendre();
        // A separate connection reads what is in the database file, not what the first library may
        // hold in memory.
        bibliotheque::tbase base(bibliotheque::tbase::cheminParDefaut());
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const std::vector<bibliotheque::tenCours> gardees = base.listerEnCours();
        QCOMPARE(gardees.size(), 1u);
        QVERIFY(gardees[0].partie.has_value());
        // The board is cleared before loading, so the equality below can come only from the row
        // read back.
        reinitialiserEtat();
        chargerPartie(*gardees[0].partie);
        QVERIFY(etat_interne::etat == joue);

        terminerPartie();
        gardien.suivre({1, false, true, false, partieEnCours(), std::nullopt});
        b.attendre();
        QVERIFY(base.listerEnCours().empty());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The child's arguments are handled before Qt Test sees them, as it would reject an option it
    // does not know. More than three arguments guarantees that argv[2] and argv[3] exist.
    if (argc > 3 && QByteArray(argv[1]) == "--ecrire-sous-limite") {
        // Test mode belongs to a process and is not inherited, so the child sets it again for
        // itself.
        QStandardPaths::setTestModeEnabled(true);
        presenterApplication();
        return ecrireSousLimite(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "garde");
    }
    GameFilesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "game_files_test.moc"
