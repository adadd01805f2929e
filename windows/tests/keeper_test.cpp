// The keeper of the games on disk, without a widget: two copies of the program never lose each
// other's games, a game is written only when it changed, an unreadable game is told and left in
// place, and every write's failure is caught for real (fsync and rename failing in a child
// process through a preloaded library). The other copy is a child process, or a second keeper in
// this one: a lock taken by a living process is held, whichever it is. Every test starts from an
// empty data folder of its own.
#include "rules/testing/saved_games.h"
#include "rules/testing/watchdog.h"
#include "windows/files/game_files.h"
#include "windows/files/keeper.h"
#include "windows/library/library.h"
#include "writer_gate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString dossier() {
    return tpartiesInterrompues::dossier();
}

QStringList fichiers() {
    return QDir(dossier()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList gardes() {
    return QDir(dossier()).entryList({"partie-*.grenalo"}, QDir::Files, QDir::Name);
}

tpartieEnregistree partieDe(int coups, unsigned graine) {
    std::mt19937 hasard(graine);
    tpartieVoulue voulue;
    voulue.coups = coups;
    jouerPartie(voulue, hasard);
    return *partieEnCours();
}

void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The child: the games listed as a copy starting would, its messages printed.
int lister() {
    tgardien gardien;
    QObject::connect(&gardien, &tgardien::message,
                     [](const QString& t) { std::fputs(t.toUtf8().constData(), stdout); });
    return gardien.lister().empty() ? 0 : 1;
}

// A game of this copy being played: set up as number `numero`, with these moves.
tetatPartie enCours(uint64_t numero, const tpartieEnregistree& partie) {
    return {numero, false, false, true, partie, std::nullopt};
}

tetatPartie terminee(uint64_t numero, const tpartieEnregistree& partie) {
    return {numero, false, true, false, std::nullopt, partie};
}

// The child: another copy holding a game's lock until it is killed.
int tenirJusquAEtreTue(const QString& chemin) {
    tpartiesInterrompues autre;
    if (!autre.tenir(chemin))
        return 2;
    std::puts("tenue");
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

// The child, a call failing in it: a scenario played, and what it was told printed, one message a
// line. It succeeds when it was told something.
int jouerEnEchec(const QString& scenario, const QString& chemin) {
    QStringList dit;
    if (scenario == "ecrire") {
        if (const std::optional<QString> raison = ecrirePartieSurDisque(chemin, partieDe(30, 9)))
            dit << *raison;
    } else {
        tgardien gardien;
        QObject::connect(&gardien, &tgardien::message, [&](const QString& t) { dit << t; });
        if (scenario == "lister") {
            gardien.lister();
            gardien.lister(); // told once a run
        } else if (scenario == "supprimer") {
            gardien.supprimer({chemin});
        } else {
            const tpartieEnregistree p = partieDe(6, 2);
            gardien.suivre(enCours(1, p));
            if (!QTest::qWaitFor([] { return !gardes().isEmpty(); }, 5000))
                return 2;
            gardien.suivre(terminee(1, p));
        }
        if (!QTest::qWaitFor([&] { return !dit.isEmpty(); }, 5000))
            return 1;
        // Nothing more comes: every write is done and its report delivered.
        gardien.ecrivain().attendre();
        QCoreApplication::processEvents();
    }
    std::fputs(dit.join("\n").toUtf8().constData(), stdout);
    return dit.isEmpty() ? 1 : 0;
}

// The child's output, the call failing through the preloaded library.
QString enEchec(const QString& appel, const QString& scenario, const QString& chemin = {}) {
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", GRENALO_APPELS_QUI_ECHOUENT);
    env.insert("GRENALO_ECHEC", appel);
    env.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
    enfant.setProcessEnvironment(env);
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--en-echec", scenario, chemin});
    if (!enfant.waitForFinished() || enfant.exitStatus() != QProcess::NormalExit ||
        enfant.exitCode() != 0)
        return "(the child failed)";
    return QString::fromUtf8(enfant.readAllStandardOutput());
}

// The child: another copy whose game ends while its writer is held from removing the file until
// the parent writes a line.
int finirLentement() {
    tgardien gardien;
    const tpartieEnregistree p = partieDe(6, 2);
    gardien.suivre(enCours(1, p));
    if (!QTest::qWaitFor([] { return !gardes().isEmpty(); }, 5000))
        return 2;
    tgardePartie::avant_ecriture = [] { std::getchar(); };
    gardien.suivre(terminee(1, p));
    std::puts(qPrintable(dossier() + "/" + gardes().front()));
    std::fflush(stdout);
    QSignalSpy fini(&gardien.ecrivain(), &tgardePartie::fini);
    return fini.wait(10000) ? 0 : 3;
}

class tautreCopie {
  public:
    explicit tautreCopie(const QString& chemin) {
        enfant_.start(QCoreApplication::applicationFilePath(), {"--tenir", chemin});
        ok_ = enfant_.waitForReadyRead(10000) && enfant_.readAll().startsWith("tenue");
    }
    ~tautreCopie() {
        enfant_.kill(); // as with kill -9
        enfant_.waitForFinished();
    }
    bool ok() const { return ok_; }

  private:
    QProcess enfant_;
    bool ok_ = false;
};

} // namespace

class KeeperTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QDir(dossier()).removeRecursively();
        QVERIFY(QDir().mkpath(dossier()));
        tgardePartie::avant_ecriture = nullptr;
    }
    void anUnchangedGameIsNotWrittenAgain();
    void aGameThatEndsIsNeverOfferedElsewhereBeforeItsFileIsGone();
    void aGameThatEndsInAnotherProcessIsNeverTakenBeforeItsFileIsGone();
    void aGameAnotherCopyHoldsIsNeitherDeletedNorResumed();
    void aResumedGameIsHeld();
    void reprendreTakesTheNewestGame();
    void anOpenedGameIsKeptOnlyOncePlayedOn();
    void severalGamesAreDeletedAtOnce();
    void aFolderInAGamesPlaceIsToldAndLeft();
    void anOddEntryInAGamesPlaceIsToldAndLeft_data();
    void anOddEntryInAGamesPlaceIsToldAndLeft();
    void theLastFinishedGameIsTheNewestThatCanBeRead();
    void aFileWithoutReadPermissionIsToldAndLeft();
    void unreadableGamesAtStartAreToldInOneMessage();
    void theCleanUpLeavesAHeldGamesTemporaryFile();
    void aWriteWhoseCallsFailKeepsTheOldBytesAndSaysWhy_data();
    void aWriteWhoseCallsFailKeepsTheOldBytesAndSaysWhy();
    void aRemovalOrAMoveAsideThatFailsIsTold_data();
    void aRemovalOrAMoveAsideThatFailsIsTold();
    void aGameOnlyMemoryHoldsIsReportedUntilLetGo();
    void theLastFinishedGameIsTheOneThatEndedHere();
};

// Counted on the writer: every follow of the same game, and a game read from its file, cost
// nothing.
void KeeperTest::anUnchangedGameIsNotWrittenAgain() {
    tgardien gardien;
    const tpartieEnregistree p = partieDe(6, 1);
    const int avant = tgardePartie::ecritures;
    // Each follow once the last write is done, so that none is merged into another.
    for (int i = 0; i < 5; ++i) {
        gardien.suivre(enCours(1, p));
        gardien.ecrivain().attendre();
    }
    QCOMPARE(gardes().size(), 1);
    QCOMPARE(tgardePartie::ecritures - avant, 1);
    for (int i = 0; i < 2; ++i) {
        gardien.suivre(enCours(1, partieDe(7, 1)));
        gardien.ecrivain().attendre();
    }
    QCOMPARE(tgardePartie::ecritures - avant, 2);
}

// The writer slowed down: the game is over here, its file not removed yet, and the other copy
// looks and tries to resume it all the while.
void KeeperTest::aGameThatEndsIsNeverOfferedElsewhereBeforeItsFileIsGone() {
    tgardien ici;
    const tpartieEnregistree p = partieDe(6, 2);
    ici.suivre(enCours(1, p));
    ici.ecrivain().attendre();
    QCoreApplication::processEvents();
    const QString chemin = dossier() + "/" + gardes().front();
    tportillonEcrivain portillon;
    ici.suivre(terminee(1, partieDe(6, 2)));

    tgardien ailleurs;
    QSignalSpy dit(&ailleurs, &tgardien::message);
    QVERIFY(QFile::exists(chemin));
    QVERIFY(ailleurs.lister().empty());
    QVERIFY(!ailleurs.peutReprendre());
    QCOMPARE(ailleurs.reprendre(chemin), std::nullopt);
    QVERIFY(!ailleurs.reprendreLaDerniere());
    QVERIFY(QFile::exists(chemin));
    portillon.ouvrir();
    QTRY_VERIFY(!QFile::exists(chemin));
    QTRY_VERIFY(!tpartiesInterrompues().tenueAilleurs(chemin)); // let go once removed
    QVERIFY(ailleurs.lister().empty());
}

void KeeperTest::aGameThatEndsInAnotherProcessIsNeverTakenBeforeItsFileIsGone() {
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--finir-lentement"});
    QVERIFY(enfant.waitForReadyRead(10000));
    const QString chemin = QString::fromLocal8Bit(enfant.readLine()).trimmed();
    QVERIFY(QFile::exists(chemin)); // its removal is under way
    tgardien ici;
    QVERIFY(ici.lister().empty());
    QVERIFY(!ici.peutReprendre());
    QCOMPARE(ici.reprendre(chemin), std::nullopt);
    QVERIFY(!ici.reprendreLaDerniere());
    QVERIFY(QFile::exists(chemin));
    enfant.write("\n");
    enfant.closeWriteChannel();
    QVERIFY(enfant.waitForFinished(15000));
    QCOMPARE(enfant.exitCode(), 0);
    QVERIFY(!QFile::exists(chemin));
    QVERIFY(ici.lister().empty());
}

void KeeperTest::aGameAnotherCopyHoldsIsNeitherDeletedNorResumed() {
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 3)), std::nullopt);
    const QByteArray avant = contenu(chemin);
    tgardien gardien;
    {
        tautreCopie autre(chemin);
        QVERIFY(autre.ok());
        QSignalSpy dit(&gardien, &tgardien::message);
        QVERIFY(gardien.lister().empty());
        gardien.supprimer({chemin});
        QCOMPARE(dit.size(), 1);
        QCOMPARE(dit[0][0].toString(), "Cette partie est en cours dans un autre Grenalo "
                                       "ouvert\u00a0: elle n'a pas été supprimée.");
        QCOMPARE(gardien.reprendre(chemin), std::nullopt);
        QCOMPARE(dit.size(), 2);
        QVERIFY(dit[1][0].toString().contains("un autre Grenalo ouvert"));
        // "Reprendre la partie", offered while it was free: taken meanwhile, and said so.
        QCOMPARE(gardien.reprendreLaDerniere(), std::nullopt);
        QCOMPARE(dit.size(), 3);
        QCOMPARE(dit[2][0].toString(), "La partie à reprendre a été prise par un autre Grenalo "
                                       "ouvert\u00a0: elle n'a pas été reprise.");
        gardien.ecrivain().attendre();
        QCOMPARE(contenu(chemin), avant);
    }
    // Killed, its game is free.
    QVERIFY(gardien.peutReprendre());
    QCOMPARE(gardien.lister().size(), 1u);
}

void KeeperTest::aResumedGameIsHeld() {
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    const tpartieEnregistree p = partieDe(5, 4);
    QCOMPARE(ecrireFichierPartie(chemin, p), std::nullopt);
    tgardien gardien;
    QCOMPARE(gardien.reprendre(chemin), p);
    tgardien autre;
    QVERIFY(autre.lister().empty());
    QCOMPARE(autre.reprendre(chemin), std::nullopt);
}

void KeeperTest::reprendreTakesTheNewestGame() {
    const QString vieille = dossier() + "/partie-20261216-013300-1-1.grenalo";
    const QString recente = dossier() + "/partie-20261217-090000-1-1.grenalo";
    const QString meme_seconde = dossier() + "/partie-20261217-090000-1-2.grenalo";
    QCOMPARE(ecrireFichierPartie(recente, partieDe(4, 5)), std::nullopt);
    QCOMPARE(ecrireFichierPartie(meme_seconde, partieDe(3, 5)), std::nullopt);
    QCOMPARE(ecrireFichierPartie(vieille, partieDe(6, 5)), std::nullopt); // written last
    tgardien gardien;
    const std::vector<tpartieInterrompue> liste = gardien.lister();
    QCOMPARE(liste.size(), 3u);
    QCOMPARE(liste[0].chemin, meme_seconde);
    QCOMPARE(liste[2].chemin, vieille);
    QCOMPARE(gardien.reprendreLaDerniere(), partieDe(3, 5));
}

void KeeperTest::anOpenedGameIsKeptOnlyOncePlayedOn() {
    tgardien gardien;
    const tpartieEnregistree ouverte = partieDe(8, 6);
    gardien.avantOuverture(ouverte);
    gardien.suivre(enCours(1, ouverte));
    gardien.ecrivain().attendre();
    QVERIFY(gardes().isEmpty());
    gardien.suivre(enCours(1, partieDe(9, 6)));
    QTRY_COMPARE(gardes().size(), 1);
}

void KeeperTest::severalGamesAreDeletedAtOnce() {
    QStringList chemins;
    for (int i = 1; i <= 3; ++i) {
        chemins << dossier() + QString("/partie-20261216-01330%1-1-1.grenalo").arg(i);
        QCOMPARE(ecrireFichierPartie(chemins.back(), partieDe(i, 7)), std::nullopt);
    }
    tgardien gardien;
    QSignalSpy change(&gardien, &tgardien::departChange);
    gardien.supprimer(chemins.mid(0, 2));
    QVERIFY(gardien.lister().size() == 1); // at once, while the writer removes them
    QTRY_COMPARE(gardes().size(), 1);
    for (const QString& c : chemins.mid(0, 2))
        QTRY_VERIFY(!tpartiesInterrompues().tenueAilleurs(c));
    QVERIFY(change.size() >= 1);
}

// Neither damaged nor moved aside: read again once its cause is gone.
void KeeperTest::aFolderInAGamesPlaceIsToldAndLeft() {
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    QVERIFY(QDir().mkpath(chemin));
    tgardien gardien;
    QSignalSpy dit(&gardien, &tgardien::message);
    QVERIFY(gardien.lister().empty());
    QCOMPARE(dit.size(), 1);
    QCOMPARE(dit[0][0].toString(),
             "La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 ne peut pas être lue pour "
             "l'instant\u00a0: c'est un dossier, pas une partie. Elle est restée à sa place.");
    QCOMPARE(gardien.reprendre(chemin), std::nullopt);
    QVERIFY(!gardien.peutReprendre());
    QCOMPARE(fichiers(), QStringList{"partie-20261216-013300-1-1.grenalo"});
    QCOMPARE(dit.size(), 1); // once a run

    QVERIFY(QDir(chemin).removeRecursively());
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(3, 8)), std::nullopt);
    QCOMPARE(gardien.lister().size(), 1u);
    QVERIFY(gardien.peutReprendre());
}

// Whatever else holds a game's name is told at start-up with its cause, and left where it is.
void KeeperTest::anOddEntryInAGamesPlaceIsToldAndLeft_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("a loop of links") << "trop de liens symboliques";
    QTest::newRow("a link to /dev/zero") << "ce n'est pas un fichier ordinaire";
    QTest::newRow("a pipe") << "ce n'est pas un fichier ordinaire";
}
void KeeperTest::anOddEntryInAGamesPlaceIsToldAndLeft() {
    QFETCH(QString, cause);
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    const QByteArray nom = QFile::encodeName(chemin);
    const QString quoi = QTest::currentDataTag();
    if (quoi == "a loop of links")
        QVERIFY(::symlink(nom.constData(), nom.constData()) == 0);
    else if (quoi == "a link to /dev/zero")
        QVERIFY(::symlink("/dev/zero", nom.constData()) == 0);
    else
        QVERIFY(::mkfifo(nom.constData(), 0600) == 0);
    const tchienDeGarde chien(qPrintable(quoi));
    tgardien gardien;
    QSignalSpy dit(&gardien, &tgardien::message);
    QVERIFY(gardien.lister().empty());
    QCOMPARE(dit.size(), 1);
    QCOMPARE(dit[0][0].toString(), "La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 ne "
                                   "peut pas être lue pour l'instant\u00a0: " +
                                       cause + ". Elle est restée à sa place.");
    QVERIFY(QFileInfo(chemin).isSymLink() || QFileInfo::exists(chemin));
}

// Read by a child process that cannot read it: this user, or "nobody" when the test runs as root,
// the data folder open to it so that it could move the file if it wanted.
void KeeperTest::aFileWithoutReadPermissionIsToldAndLeft() {
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(3, 8)), std::nullopt);
    const QByteArray avant = contenu(chemin);
    QVERIFY(QFile::setPermissions(chemin, QFileDevice::Permissions{}));
    QProcess enfant;
    if (::getuid() == 0) {
        for (QDir d(dossier()); d.path() != QDir::rootPath() && d.path() != "/tmp"; d.cdUp())
            QVERIFY(::chmod(QFile::encodeName(d.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(dossier()).constData(), 0777) == 0);
        enfant.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        });
    }
    enfant.start(QCoreApplication::applicationFilePath(), {"--lister"});
    QVERIFY(enfant.waitForFinished());
    QCOMPARE(enfant.exitCode(), 0);
    const QString dit = QString::fromUtf8(enfant.readAllStandardOutput());
    QCOMPARE(dit, "La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 ne peut pas être lue "
                  "pour l'instant\u00a0: permission refusée. Elle est restée à sa place.");
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(contenu(chemin), avant);
    QCOMPARE(gardes(), QStringList{"partie-20261216-013300-1-1.grenalo"});
    QVERIFY(!fichiers().join(" ").contains("abimee"));
}

void KeeperTest::unreadableGamesAtStartAreToldInOneMessage() {
    ecrireOctets(dossier() + "/partie-20261216-013300-1-1.grenalo",
                 "Grenalo partie 1\nmode: deux personnes\ncommencer: oui\nprofondeur: 99\n");
    ecrireOctets(dossier() + "/partie-20261216-013400-1-1.grenalo", "");
    QVERIFY(QDir().mkpath(dossier() + "/partie-20261216-013500-1-1.grenalo"));
    tgardien gardien;
    QSignalSpy dit(&gardien, &tgardien::message);
    gardien.verifierAuDemarrage();
    QCOMPARE(dit.size(), 1);
    const QString texte = dit[0][0].toString();
    QCOMPARE(texte.count("La partie interrompue du 16/12/2026 à 1\u00a0h\u00a03"), 3);
    QVERIFY2(texte.contains("1\u00a0h\u00a033 est abîmée et ne peut pas être reprise. Ligne "
                            "4\u00a0: "),
             qPrintable(texte));
    QVERIFY(!texte.contains(".)."));
    QVERIFY(!texte.contains(".."));
    // Where each damaged game went, for the person who wants it back.
    for (const char* cote :
         {"partie-20261216-013300-1-1.abimee", "partie-20261216-013400-1-1.abimee"})
        QVERIFY2(
            texte.contains(QString("Elle a été mise de côté sous le nom «\u00a0%1\u00a0», dans "
                                   "le dossier «\u00a0%2\u00a0».")
                               .arg(cote, QDir::toNativeSeparators(dossier()))),
            qPrintable(texte));
    QCOMPARE(fichiers(),
             (QStringList{"partie-20261216-013300-1-1.abimee", "partie-20261216-013400-1-1.abimee",
                          "partie-20261216-013500-1-1.grenalo"}));
    gardien.verifierAuDemarrage();
    QCOMPARE(dit.size(), 1);
}

// What a write killed between its temporary file and the rename leaves, an hour old.
void KeeperTest::theCleanUpLeavesAHeldGamesTemporaryFile() {
    const auto creer = [](const QString& nom) {
        QFile f(dossier() + "/" + nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Grenalo partie 1\n");
        QVERIFY(f.flush());
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    };
    const QString tenue = dossier() + "/partie-20261216-013300-1-1.grenalo";
    creer("partie-20261216-013300-1-1.grenalo.AbCdEf");
    creer("partie-20261216-013400-1-1.grenalo.GhIjKl");
    creer("derniere-partie.grenalo.MnOpQr");
    tautreCopie autre(tenue);
    QVERIFY(autre.ok());
    tgardien gardien;
    QVERIFY(fichiers().contains("partie-20261216-013300-1-1.grenalo.AbCdEf"));
    QVERIFY(!fichiers().contains("partie-20261216-013400-1-1.grenalo.GhIjKl"));
    QVERIFY(!fichiers().contains("derniere-partie.grenalo.MnOpQr"));
}

void KeeperTest::aWriteWhoseCallsFailKeepsTheOldBytesAndSaysWhy_data() {
    QTest::addColumn<QString>("appel");
    QTest::addColumn<bool>("ancien"); // the old bytes stay
    QTest::addRow("fsync") << "fsync" << true;
    QTest::addRow("rename") << "rename" << true;
    // Renamed, but a power cut could still bring the old name back: said all the same.
    QTest::addRow("the folder's fsync") << "fsync-dossier" << false;
}

void KeeperTest::aWriteWhoseCallsFailKeepsTheOldBytesAndSaysWhy() {
    QFETCH(QString, appel);
    QFETCH(bool, ancien);
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 10)), std::nullopt);
    const QByteArray avant = contenu(chemin);
    QCOMPARE(enEchec(appel, "ecrire", chemin), "le disque a signalé une erreur.");
    QCOMPARE(contenu(chemin) == avant, ancien);
    QCOMPARE(gardes(), QStringList{QFileInfo(chemin).fileName()});
}

void KeeperTest::aRemovalOrAMoveAsideThatFailsIsTold_data() {
    QTest::addColumn<QString>("appel");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("dit");
    QTest::addRow("a deletion")
        << "unlink"
        << "supprimer"
        << "La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 n'a pas pu être "
           "supprimée\u00a0: le disque a signalé une erreur.";
    QTest::addRow("a game's end")
        << "unlink"
        << "terminer"
        << "La partie terminée n'a pas pu être retirée des parties interrompues\u00a0: le disque "
           "a signalé une erreur. Elle y sera encore proposée.";
    QTest::addRow("a damaged game moved aside")
        << "rename"
        << "lister"
        << "La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 est abîmée et ne peut pas "
           "être reprise. Ligne 2\u00a0: " +
               QString::fromStdString(
                   std::get<terreurFichier>(lirePartie("Grenalo partie 1\nmode: trois\n")).texte) +
               " Elle n'a pas pu être mise de côté et reste à sa place.";
}

void KeeperTest::aRemovalOrAMoveAsideThatFailsIsTold() {
    QFETCH(QString, appel);
    QFETCH(QString, scenario);
    QFETCH(QString, dit);
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    if (scenario == "supprimer")
        QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 10)), std::nullopt);
    if (scenario == "lister")
        ecrireOctets(chemin, "Grenalo partie 1\nmode: trois\n");
    QCOMPARE(enEchec(appel, scenario, chemin), dit);
    if (scenario != "terminer")
        QCOMPARE(gardes(), QStringList{QFileInfo(chemin).fileName()});
    else
        QCOMPARE(gardes().size(), 1);
}

// A file in the data folder's place: nothing can be written.
void KeeperTest::aGameOnlyMemoryHoldsIsReportedUntilLetGo() {
    QVERIFY(QDir(dossier()).removeRecursively());
    ecrireOctets(dossier(), "");
    tgardien gardien;
    QSignalSpy dit(&gardien, &tgardien::message);
    const tpartieEnregistree p = partieDe(4, 11);
    gardien.suivre(enCours(1, p));
    QTRY_VERIFY(gardien.enMemoireSeulement().has_value());
    QCOMPARE(gardien.enMemoireSeulement()->partie, p);
    QVERIFY(!gardien.enMemoireSeulement()->terminee);
    gardien.suivre(enCours(1, partieDe(5, 11)));
    QTRY_COMPARE(gardien.enMemoireSeulement()->partie, partieDe(5, 11));
    QCOMPARE(dit.size(), 1); // once a game and cause
    gardien.laisserEnMemoire();
    QVERIFY(!gardien.enMemoireSeulement());

    gardien.suivre(terminee(2, partieDe(6, 11)));
    QTRY_VERIFY(gardien.enMemoireSeulement().has_value());
    QVERIFY(gardien.enMemoireSeulement()->terminee);
    QCOMPARE(dit.size(), 2);
    QVERIFY(dit[1][0].toString().startsWith("La partie terminée n'a pas pu être gardée"));
    QVERIFY(QFile::remove(dossier()));
}

// Whatever the disk holds: here another copy finished a game since.
void KeeperTest::theLastFinishedGameIsTheOneThatEndedHere() {
    tgardien gardien;
    QVERIFY(!gardien.derniereTermineeExiste());
    gardien.suivre(terminee(1, partieDe(6, 12)));
    QTRY_VERIFY(QFile::exists(cheminDernierePartie()));
    QCOMPARE(ecrireFichierPartie(cheminDernierePartie(), partieDe(7, 12)), std::nullopt);
    const auto lu = gardien.derniereTerminee();
    QCOMPARE(std::get<tpartieEnregistree>(lu), partieDe(6, 12));

    tgardien autre;
    QCOMPARE(std::get<tpartieEnregistree>(autre.derniereTerminee()), partieDe(7, 12));
    ecrireOctets(cheminDernierePartie(), "Grenalo partie 1\nmode: trois\n");
    QCOMPARE(
        std::get<QString>(autre.derniereTerminee()),
        QString("La dernière partie terminée est abîmée et ne peut pas être revue. Ligne "
                "2\u00a0: ") +
            QString::fromStdString(
                std::get<terreurFichier>(lirePartie("Grenalo partie 1\nmode: trois\n")).texte));
}

// "Revoir la dernière partie" offers the newest game the library can read, and says which it
// could not.
void KeeperTest::theLastFinishedGameIsTheNewestThatCanBeRead() {
    const QString chemin = dossier() + "/bibliotheque.sqlite";
    qint64 recente = 0;
    {
        bibliotheque::tbase base(chemin);
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDateTime t = QDateTime::currentDateTime();
        base.ajouter(partieDe(6, 12), t.addSecs(-60));
        recente = std::get<qint64>(base.ajouter(partieDe(7, 12), t));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "main");
        db.setDatabaseName(chemin);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(
            QString("UPDATE parties SET texte = 'abîmé' WHERE id = %1").arg(recente)));
    }
    QSqlDatabase::removeDatabase("main");
    bibliotheque::tbibliotheque b(chemin);
    b.attendre();
    tgardien gardien;
    gardien.rangerDans(b);
    QSignalSpy dit(&gardien, &tgardien::message);
    QCOMPARE(std::get<tpartieEnregistree>(gardien.derniereTerminee()), partieDe(6, 12));
    QTRY_COMPARE(dit.size(), 1);
    QVERIFY2(dit[0][0].toString().contains("contient une partie illisible (n°\u00a0" +
                                           QString::number(recente) + ")"),
             qPrintable(dit[0][0].toString()));
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("grenalo");
    QStandardPaths::setTestModeEnabled(true);
    if (argc > 2 && QByteArray(argv[1]) == "--tenir")
        return tenirJusquAEtreTue(QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && QByteArray(argv[1]) == "--finir-lentement")
        return finirLentement();
    if (argc > 1 && QByteArray(argv[1]) == "--lister")
        return lister();
    if (argc > 3 && QByteArray(argv[1]) == "--en-echec")
        return jouerEnEchec(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    KeeperTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keeper_test.moc"
