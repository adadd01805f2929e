// The one store of games without a display: the games in progress as rows of the library's file,
// their claims between processes, a game's end as one transaction (held to it by a child killed
// with -9 at random instants), the files kept beside a library that cannot take a write, older
// versions' files taken in, a damaged file's readable games written out, the data folder's modes,
// links refused and the clean-up. Every test starts from an empty folder of its own; the failures
// are real (a child process under a file-size limit, a child killed), never simulated.
#include "rules/game_file_disk.h"
#include "rules/testing/saved_games.h"
#include "windows/library/checked_write.h"
#include "windows/library/data_folder.h"
#include "windows/library/library.h"
#include "windows/library/older_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <random>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bibliotheque;

namespace {

// Kills around a game's end: many in the release suite, fewer under the sanitizers, which slow
// every child down.
#ifdef GRENALO_SOUS_SANITISEURS
constexpr int nb_morts = 40;
#else
constexpr int nb_morts = 200;
#endif

QString cheminBase(const QTemporaryDir& d) {
    return d.filePath("bibliotheque.sqlite");
}

// A game of that many moves against the computer; each one's moves begin with the shorter ones',
// as a game's moves kept one after the other do.
tpartieEnregistree partieDe(int coups) {
    std::mt19937 hasard(1);
    jouerPartie({true, true, coups, 0, 0, 4, 100}, hasard);
    return *partieEnCours();
}

bool commencePar(const tpartieEnregistree& partie, const tpartieEnregistree& debut) {
    return partie.coups.size() >= debut.coups.size() &&
           std::equal(debut.coups.begin(), debut.coups.end(), partie.coups.begin());
}

// A number read straight from the file, as another program would read it.
qint64 compter(const QString& chemin, const QString& sql) {
    qint64 n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "compte");
        db.setDatabaseName(chemin);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase("compte");
    return n;
}

void executerDans(const QString& chemin, const QString& sql) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "changer");
        db.setDatabaseName(chemin);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase("changer");
}

// Asks the writer and waits for its report.
tfaitEnCours demander(tbibliotheque& b, qint64 id, const tdemandeEnCours& d, quint64 numero = 1) {
    QSignalSpy fait(&b, &tbibliotheque::enCoursFait);
    b.demanderEnCours(id, numero, d);
    if (!fait.wait(20'000))
        return {QString("jamais fait"), {}, true, 0};
    return fait.back().at(2).value<tfaitEnCours>();
}

tdemandeEnCours garder(const tpartieEnregistree& p) {
    return {tdemandeEnCours::tgenre::garder, QDateTime::currentDateTime(), p};
}

tdemandeEnCours terminer(const tpartieEnregistree& p) {
    return {tdemandeEnCours::tgenre::terminer, QDateTime::currentDateTime(), p};
}

QProcess* lancerEnfant(QObject* parent, const QStringList& arguments) {
    auto* enfant = new QProcess(parent);
    enfant->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant->start(QCoreApplication::applicationFilePath(), arguments);
    return enfant;
}

mode_t modeDe(const QString& chemin) {
    struct stat etat {};
    return ::lstat(QFile::encodeName(chemin).constData(), &etat) == 0 ? (etat.st_mode & 07777)
                                                                      : mode_t(-1);
}

// The children.

// Keeps game id's moves one by one, printing each move's number once its commit is reported,
// then ends it; killed by the parent at some instant.
int enfantJouer(const QString& chemin, qint64 id, int coups) {
    tbibliotheque b(chemin);
    b.attendre();
    std::printf("pret\n");
    std::fflush(stdout);
    for (int n = 1; n <= coups; ++n) {
        if (demander(b, id, garder(partieDe(n)), quint64(n)).raison)
            return 1;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    const tfaitEnCours fin = demander(b, id, terminer(partieDe(coups + 1)), quint64(coups + 1));
    if (fin.raison || fin.terminee <= 0)
        return 1;
    std::printf("fin\n");
    std::fflush(stdout);
    return 0;
}

// Takes the game's claim, says so and waits to be killed.
int enfantTenir(const QString& chemin, qint64 id) {
    tbibliotheque b(chemin);
    b.attendre();
    std::printf("%d\n", int(b.tenirEnCours(id)));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Keeps a game, then the next move where no file may grow past its size now: SIGXFSZ ignored,
// so that the writes fail instead of killing the process. Prints whether the move was refused
// and whether only memory holds it.
int enfantDisquePlein(const QString& chemin, qint64 id) {
    std::signal(SIGXFSZ, SIG_IGN);
    tbibliotheque b(chemin);
    b.attendre();
    if (demander(b, id, garder(partieDe(5))).raison)
        return 2;
    // Smaller than the journal already is, and than the game's text: nothing more can be written.
    const rlimit r{100, 100};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        return 2;
    const tfaitEnCours fait = demander(b, id, garder(partieDe(40)), 2);
    std::printf("%d %d\n", int(fait.raison.has_value()), int(fait.perdue));
    std::fflush(stdout);
    return 0;
}

} // namespace

class StoreTest : public QObject {
    Q_OBJECT

  private slots:
    void aGameInProgressIsARowAndItsEndOneTransaction();
    void aChildKilledAroundAGamesEndLeavesItInExactlyOnePlace();
    void aGameAnotherCopyHoldsIsNeitherWrittenDeletedNorEnded();
    void aClaimOfACopyKilledIsFree();
    void theNewestRequestReplacesAWaitingOne();
    void aFullDiskRefusesTheMoveAndKeepsThePreviousOne();
    void aLibraryThatCannotTakeTheGameKeepsItInAFileTakenInLater();
    void olderVersionsFilesAreTakenInOnceAndAHeldOneIsLeft();
    void aDamagedLibrarysReadableGamesAreWrittenOutAsFiles();
    void theFolderAndItsFilesAreTheOwnersWhateverTheUmask_data();
    void theFolderAndItsFilesAreTheOwnersWhateverTheUmask();
    void aLinkAtANameTheProgramWritesIsRefused_data();
    void aLinkAtANameTheProgramWritesIsRefused();
    void theCleanUpRemovesOnlyTheProgramsOwnTemporaryFiles();
};

void StoreTest::aGameInProgressIsARowAndItsEndOneTransaction() {
    QTemporaryDir d;
    const qint64 id = nouvelIdEnCours();
    qint64 terminee = 0;
    {
        tbibliotheque b(cheminBase(d));
        QCOMPARE(demander(b, id, garder(partieDe(3))).raison, std::nullopt);
        QCOMPARE(demander(b, id, garder(partieDe(4)), 2).raison, std::nullopt);
        const std::vector<tenCours> liste = b.listerEnCours();
        QCOMPARE(liste.size(), std::size_t(1));
        QCOMPARE(liste.front().id, id);
        QCOMPARE(liste.front().partie, std::optional(partieDe(4)));
        QVERIFY(liste.front().tenue_ici);
        const tfaitEnCours fin = demander(b, id, terminer(partieDe(5)), 3);
        QCOMPARE(fin.raison, std::nullopt);
        terminee = fin.terminee;
        QVERIFY(terminee > 0);
        QVERIFY(b.listerEnCours().empty());
        QCOMPARE(b.lire(terminee), std::optional(partieDe(5)));
    }
    QCOMPARE(compter(cheminBase(d), "SELECT count(*) FROM en_cours_tenues"), qint64(0));
    QCOMPARE(compter(cheminBase(d), "SELECT version FROM en_cours_schema"),
             qint64(version_en_cours));
}

void StoreTest::aChildKilledAroundAGamesEndLeavesItInExactlyOnePlace() {
    std::mt19937 hasard(37);
    constexpr int coups = 8;
    int finies = 0, en_cours = 0, avant_le_premier = 0;
    for (int mort = 0; mort < nb_morts; ++mort) {
        QTemporaryDir d;
        const qint64 id = nouvelIdEnCours();
        QObject parent;
        QProcess* enfant = lancerEnfant(
            &parent, {"--jouer", cheminBase(d), QString::number(id), QString::number(coups)});
        // The kill's instant: after a move reported near the end, a few milliseconds on, so
        // that the instants span the last writes, the end's transaction and after it.
        const QByteArray apres = QByteArray::number(coups - 2 + int(hasard() % 3));
        QByteArray lu;
        while (!lu.contains("\n" + apres + "\n") && enfant->state() != QProcess::NotRunning)
            if (enfant->waitForReadyRead(20'000))
                lu += enfant->readAll();
        ::usleep(useconds_t(hasard() % 8000));
        ::kill(pid_t(enfant->processId()), SIGKILL);
        QVERIFY(enfant->waitForFinished(20'000));
        int commis = 0;
        bool fin = false;
        for (const QByteArray& ligne : (lu + enfant->readAll()).split('\n'))
            if (ligne == "fin")
                fin = true;
            else if (!ligne.isEmpty() && ligne != "pret")
                commis = ligne.toInt();
        const qint64 nb_finies = compter(cheminBase(d), "SELECT count(*) FROM parties");
        const qint64 nb_en_cours =
            compter(cheminBase(d), QString("SELECT count(*) FROM en_cours WHERE id = %1").arg(id));
        QVERIFY2(nb_finies + nb_en_cours <= 1, "never both");
        if (commis > 0 || fin)
            QVERIFY2(nb_finies + nb_en_cours == 1, "never neither");
        if (fin)
            QCOMPARE(nb_finies, 1);
        if (nb_en_cours == 1) {
            tbase base(cheminBase(d));
            QCOMPARE(base.ouvrir(), tetat::prete);
            const std::optional<tenCours> p = base.lireEnCours(id);
            QVERIFY(p && p->partie);
            QVERIFY(int(p->partie->coups.size()) >= commis);
            QVERIFY(commencePar(partieDe(coups), *p->partie));
            ++en_cours;
        } else if (nb_finies == 1) {
            ++finies;
        } else {
            ++avant_le_premier;
        }
    }
    qInfo("%d kills: %d games finished, %d still in progress, %d before their first commit",
          nb_morts, finies, en_cours, avant_le_premier);
    QVERIFY(finies > 0 && en_cours > 0); // the instants did span the end
}

void StoreTest::aGameAnotherCopyHoldsIsNeitherWrittenDeletedNorEnded() {
    QTemporaryDir d;
    const qint64 id = nouvelIdEnCours();
    {
        tbibliotheque b(cheminBase(d));
        QCOMPARE(demander(b, id, garder(partieDe(3))).raison, std::nullopt);
        b.lacherEnCours(id);
        b.attendre();
    }
    QObject parent;
    QProcess* autre = lancerEnfant(&parent, {"--tenir", cheminBase(d), QString::number(id)});
    QVERIFY(autre->waitForReadyRead(20'000));
    QCOMPARE(autre->readLine().trimmed().toInt(), int(ttenue::prise));
    tbibliotheque b(cheminBase(d));
    b.attendre();
    QCOMPARE(b.tenirEnCours(id), ttenue::ailleurs);
    QVERIFY(b.listerEnCours().front().tenue_ailleurs);
    QVERIFY(demander(b, id, garder(partieDe(9))).raison);
    QVERIFY(demander(b, id, {tdemandeEnCours::tgenre::supprimer, {}, {}}).raison);
    const tfaitEnCours fin = demander(b, id, terminer(partieDe(9)));
    QVERIFY(fin.raison);
    QCOMPARE(b.listerEnCours().front().partie, std::optional(partieDe(3)));
    QCOMPARE(
        compter(cheminBase(d), "SELECT count(*) FROM parties") +
            QDir(d.path()).entryList({"terminee-*"}).size(),
        qint64(1)); // the finished game, told, waits beside the library: never both in one store
    ::kill(pid_t(autre->processId()), SIGKILL);
    autre->waitForFinished();
}

void StoreTest::aClaimOfACopyKilledIsFree() {
    QTemporaryDir d;
    const qint64 id = nouvelIdEnCours();
    {
        tbibliotheque b(cheminBase(d));
        QCOMPARE(demander(b, id, garder(partieDe(3))).raison, std::nullopt);
        b.lacherEnCours(id);
    }
    QObject parent;
    QProcess* autre = lancerEnfant(&parent, {"--tenir", cheminBase(d), QString::number(id)});
    QVERIFY(autre->waitForReadyRead(20'000));
    QCOMPARE(autre->readLine().trimmed().toInt(), int(ttenue::prise));
    ::kill(pid_t(autre->processId()), SIGKILL);
    QVERIFY(autre->waitForFinished(20'000));
    tbibliotheque b(cheminBase(d));
    b.attendre();
    QCOMPARE(b.tenirEnCours(id), ttenue::prise);
    QCOMPARE(b.tenirEnCours(nouvelIdEnCours()), ttenue::absente);
}

void StoreTest::theNewestRequestReplacesAWaitingOne() {
    QTemporaryDir d;
    tbibliotheque b(cheminBase(d));
    b.attendre();
    const qint64 id = nouvelIdEnCours();
    QSignalSpy fait(&b, &tbibliotheque::enCoursFait);
    {
        // Another connection holds the write lock: the writer cannot finish the first request
        // before the others are asked, so they wait, and only the newest of them is written.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "verrou");
        db.setDatabaseName(cheminBase(d));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("BEGIN IMMEDIATE"));
        for (quint64 n = 1; n <= 5; ++n)
            b.demanderEnCours(id, n, garder(partieDe(int(n))));
        QVERIFY(q.exec("COMMIT"));
    }
    QSqlDatabase::removeDatabase("verrou");
    b.attendre();
    QTRY_VERIFY(!fait.isEmpty() && fait.back().at(1).value<quint64>() == 5);
    QVERIFY(fait.size() <= 2);
    QCOMPARE(b.listerEnCours().front().partie, std::optional(partieDe(5)));
}

void StoreTest::aFullDiskRefusesTheMoveAndKeepsThePreviousOne() {
    QTemporaryDir d;
    const qint64 id = nouvelIdEnCours();
    QObject parent;
    QProcess* enfant =
        lancerEnfant(&parent, {"--disque-plein", cheminBase(d), QString::number(id)});
    QVERIFY(enfant->waitForFinished(60'000));
    QCOMPARE(enfant->exitCode(), 0);
    // Refused, and with no room for a file either: only memory holds the move, and the caller
    // knows.
    QCOMPARE(enfant->readAll().trimmed(), QByteArray("1 1"));
    tbibliotheque b(cheminBase(d));
    b.attendre();
    const std::vector<tenCours> liste = b.listerEnCours();
    QCOMPARE(liste.size(), std::size_t(1));
    QCOMPARE(liste.front().partie, std::optional(partieDe(5)));
}

void StoreTest::aLibraryThatCannotTakeTheGameKeepsItInAFileTakenInLater() {
    QTemporaryDir d;
    { tbibliotheque b(cheminBase(d)); }
    executerDans(cheminBase(d), "UPDATE en_cours_schema SET version = 99");
    const qint64 id = nouvelIdEnCours();
    QString fichier;
    {
        tbibliotheque b(cheminBase(d));
        const tfaitEnCours fait = demander(b, id, garder(partieDe(6)));
        QVERIFY(fait.raison);
        QVERIFY(!fait.perdue);
        fichier = fait.fichier;
        QCOMPARE(QFileInfo(fichier).absolutePath(), d.path());
        QCOMPARE(modeDe(fichier), mode_t(0600));
        // The next move replaces it in the same file.
        QCOMPARE(demander(b, id, garder(partieDe(7)), 2).fichier, fichier);
    }
    QVERIFY(QFile::exists(fichier));
    QCOMPARE(compter(cheminBase(d), "SELECT count(*) FROM en_cours"), qint64(0));
    executerDans(cheminBase(d), "UPDATE en_cours_schema SET version = 1");
    // Its copy is gone (the name says which process kept it): taken in at the next opening.
    const QString laisse = QString(fichier).replace(
        QString("-%1-").arg(QCoreApplication::applicationPid()), "-999999999-");
    QVERIFY(QFile::rename(fichier, laisse));
    tbibliotheque b(cheminBase(d));
    b.attendre();
    QVERIFY(!QFile::exists(laisse));
    const std::vector<tenCours> liste = b.listerEnCours();
    QCOMPARE(liste.size(), std::size_t(1));
    QCOMPARE(liste.front().id, id);
    QCOMPARE(liste.front().partie, std::optional(partieDe(7)));
    QVERIFY(!liste.front().tenue_ici && !liste.front().tenue_ailleurs);
}

void StoreTest::olderVersionsFilesAreTakenInOnceAndAHeldOneIsLeft() {
    QTemporaryDir d;
    const QString libre = d.filePath("partie-20260101-120000-11-1.grenalo");
    const QString perime = d.filePath("partie-20260102-120000-12-1.grenalo");
    const QString tenue = d.filePath("partie-20260103-120000-13-1.grenalo");
    for (const auto& [chemin, coups] : {std::pair{libre, 3}, {perime, 4}, {tenue, 5}})
        QCOMPARE(ecrireVerifie(chemin, QByteArray::fromStdString(ecrirePartie(partieDe(coups))),
                               tdestination::donnees),
                 std::nullopt);
    // A lock whose copy is gone (its pid, no flock) and one a running copy holds.
    QFile vieux(verrouDe(perime));
    QVERIFY(vieux.open(QIODevice::WriteOnly));
    vieux.write("999999999\ngrenalo\nmachine\n");
    vieux.close();
    QLockFile verrou(verrouDe(tenue));
    QVERIFY(verrou.tryLock(0));
    QVERIFY(tenueParUneAncienneCopie(tenue));
    QVERIFY(!tenueParUneAncienneCopie(perime));

    tbibliotheque b(cheminBase(d));
    QSignalSpy importees(&b, &tbibliotheque::ancienneImportee);
    QSignalSpy tenues(&b, &tbibliotheque::ancienneTenue);
    for (const QString& c : anciennesParties(d.path()))
        b.importerEnCours(c);
    b.attendre();
    QTRY_COMPARE(importees.size() + tenues.size(), 3);
    QCOMPARE(tenues.size(), 1);
    QCOMPARE(tenues.front().at(0).toString(), tenue);
    QVERIFY(QFile::exists(tenue) && !QFile::exists(libre) && !QFile::exists(perime));
    QVERIFY(!QFile::exists(verrouDe(perime)));
    const std::vector<tenCours> liste = b.listerEnCours();
    QCOMPARE(liste.size(), std::size_t(2));
    QCOMPARE(liste[0].premier_coup, QDateTime(QDate(2026, 1, 2), QTime(12, 0)));
    QCOMPARE(liste[0].partie, std::optional(partieDe(4)));
    QCOMPARE(liste[1].partie, std::optional(partieDe(3)));

    // Once its copy lets it go, the next try takes it in, once.
    verrou.unlock();
    b.importerEnCours(tenue);
    b.importerEnCours(tenue);
    b.attendre();
    QTRY_COMPARE(importees.size(), 3);
    QCOMPARE(b.listerEnCours().size(), std::size_t(3));
}

void StoreTest::aDamagedLibrarysReadableGamesAreWrittenOutAsFiles() {
    QTemporaryDir d;
    {
        tbibliotheque b(cheminBase(d));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(demander(b, nouvelIdEnCours(), garder(partieDe(10 + i)), quint64(i)).raison,
                     std::nullopt);
        b.enregistrer(partieDe(20));
        b.enregistrer(partieDe(21));
        b.attendre();
    }
    // A page of an index made unreadable: the file fails its check, its tables still read.
    const qint64 racine = compter(
        cheminBase(d), "SELECT rootpage FROM sqlite_master WHERE name = 'parties_par_date'");
    QVERIFY(racine > 1);
    {
        QFile f(cheminBase(d));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((racine - 1) * 4096));
        f.write(QByteArray(64, char(0xff)));
    }
    tbase base(cheminBase(d));
    QCOMPARE(base.ouvrir(true), tetat::prete);
    QVERIFY(!base.misDeCote().isEmpty());
    const QString dossier = base.dossierDesLisibles();
    QVERIFY(!dossier.isEmpty());
    QVERIFY2(base.message().contains(QFileInfo(dossier).fileName()), qPrintable(base.message()));
    QVERIFY2(base.message().contains("Les 5 parties"), qPrintable(base.message()));
    QCOMPARE(modeDe(dossier), mode_t(0700));
    std::multiset<std::size_t> coups;
    for (const QFileInfo& f : QDir(dossier).entryInfoList({"*.grenalo"}, QDir::Files)) {
        auto lu = disque::lireFichierPartie(
            std::filesystem::path(QFile::encodeName(f.absoluteFilePath()).toStdString()));
        QVERIFY(std::holds_alternative<tpartieEnregistree>(lu));
        coups.insert(std::get<tpartieEnregistree>(lu).coups.size());
    }
    QCOMPARE(coups, (std::multiset<std::size_t>{10, 11, 12, 20, 21}));
}

void StoreTest::theFolderAndItsFilesAreTheOwnersWhateverTheUmask_data() {
    QTest::addColumn<int>("masque");
    QTest::newRow("umask 000") << 0;
    QTest::newRow("umask 022") << 022;
}

void StoreTest::theFolderAndItsFilesAreTheOwnersWhateverTheUmask() {
    QFETCH(int, masque);
    QTemporaryDir d;
    const QString dossier = d.filePath("grenalo");
    const mode_t avant = ::umask(mode_t(masque));
    QString fichier;
    {
        tbibliotheque b(dossier + "/bibliotheque.sqlite");
        QCOMPARE(demander(b, nouvelIdEnCours(), garder(partieDe(3))).raison, std::nullopt);
        b.enregistrer(partieDe(4));
        b.attendre();
        QCOMPARE(modeDe(dossier), mode_t(0700));
        for (const char* nom :
             {"/bibliotheque.sqlite", "/bibliotheque.sqlite-wal", "/bibliotheque.sqlite-shm"})
            QCOMPARE(modeDe(dossier + nom), mode_t(0600));
    }
    fichier = dossier + "/terminee-essai.grenalo";
    QCOMPARE(ecrireVerifie(fichier, "Grenalo partie 1\n", tdestination::donnees), std::nullopt);
    ::umask(avant);
    QCOMPARE(modeDe(fichier), mode_t(0600));
}

void StoreTest::aLinkAtANameTheProgramWritesIsRefused_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("the library") << "bibliotheque.sqlite";
    QTest::newRow("its journal") << "bibliotheque.sqlite-wal";
    QTest::newRow("its shared memory") << "bibliotheque.sqlite-shm";
    QTest::newRow("a file beside it") << "en-cours-20270101-000000-1-1-1.grenalo";
}

void StoreTest::aLinkAtANameTheProgramWritesIsRefused() {
    QFETCH(QString, nom);
    QTemporaryDir d;
    const QString cible = d.filePath("ailleurs.txt");
    {
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("à moi");
    }
    const mode_t mode_avant = modeDe(cible);
    QVERIFY(QFile::link(cible, d.filePath(nom)));
    if (nom.endsWith(".grenalo")) {
        QVERIFY(ecrireVerifie(d.filePath(nom), "Grenalo partie 1\n", tdestination::donnees));
    } else {
        tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(true), tetat::inaccessible);
        QVERIFY2(base.message().contains("lien symbolique"), qPrintable(base.message()));
    }
    QFile f(cible);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("à moi"));
    QCOMPARE(modeDe(cible), mode_avant); // untouched, its mode included
    QVERIFY(QFileInfo(d.filePath(nom)).isSymLink());
}

void StoreTest::theCleanUpRemovesOnlyTheProgramsOwnTemporaryFiles() {
    QTemporaryDir d;
    const QStringList personne = {"partie-20260101-120000-1-1.grenalo.copie-de-sauvegarde",
                                  "derniere-partie.grenalo.bak", "notes.grenalo.Ab12Cd",
                                  "derniere-partie.grenalo.sauvegarde2026",
                                  "partie-20260101-120000-1-1.grenalo"};
    const QStringList a_moi = {"partie-20260101-120000-1-1.grenalo.Ab12Cd",
                               "derniere-partie.grenalo.x9Y8z7",
                               "en-cours-20270101-000000-5-6-7.grenalo.QwErTy"};
    const QString recent = "terminee-20270101-000000-000-5-1.grenalo.AAAAAA";
    const QDateTime vieux = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& nom : personne + a_moi + QStringList{recent}) {
        QFile f(d.filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush(); // before the time is set: the write would set it again
        if (nom != recent)
            QVERIFY(f.setFileTime(vieux, QFileDevice::FileModificationTime));
    }
    nettoyerDossier(d.path());
    for (const QString& nom : personne)
        QVERIFY2(QFile::exists(d.filePath(nom)), qPrintable(nom));
    for (const QString& nom : a_moi)
        QVERIFY2(!QFile::exists(d.filePath(nom)), qPrintable(nom));
    QVERIFY(QFile::exists(d.filePath(recent))); // a write that may still be under way
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() > 4 && a[1] == "--jouer")
        return enfantJouer(a[2], a[3].toLongLong(), a[4].toInt());
    if (a.size() > 3 && a[1] == "--tenir")
        return enfantTenir(a[2], a[3].toLongLong());
    if (a.size() > 3 && a[1] == "--disque-plein")
        return enfantDisquePlein(a[2], a[3].toLongLong());
    StoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "store_test.moc"
