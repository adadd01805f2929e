// The library of finished games without a display: games recorded by the program's own writer,
// by two processes at once, into a file made read-only, full, damaged or from a newer version;
// the games kept as files taken in later; the background review's claim between processes, its
// stop, and its judgements held to grenalo-analyse's. Every test starts from an empty folder of
// its own; the failures are real (a child process under a file-size limit, a child without the
// right to write), never simulated.
#include "rules/replay.h"
#include "rules/testing/saved_games.h"
#include "windows/library/background_review.h"
#include "windows/library/library.h"
#include "windows/library/sql.h"
#include "windows/library/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

using namespace bibliotheque;

Q_DECLARE_METATYPE(tsuite)

namespace {

constexpr int nobody = 65534;

QString cheminBase(const QTemporaryDir& d) {
    return d.filePath("bibliotheque.sqlite");
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

tsuite finDe(const tpartieEnregistree& p) {
    tsuite fin = tsuite::continue_partie;
    rejouerPartie(p, [&fin](const tcoupRejoue& c) {
        fin = c.suite;
        return true;
    });
    return fin;
}

// A random finished game that ends that way.
tpartieEnregistree partieQuiFinit(tsuite fin, bool contre_ordinateur, bool ouverture,
                                  int32_t profondeur, uint32_t graine = 1) {
    for (uint32_t g = graine;; ++g) {
        std::mt19937 hasard(g);
        tpartieEnregistree p =
            partieTermineeAuHasard(hasard, contre_ordinateur, ouverture, profondeur);
        if (finDe(p) == fin)
            return p;
    }
}

tpartieEnregistree partieAuHasard(uint32_t graine, int32_t profondeur = 4) {
    std::mt19937 hasard(graine);
    return partieTermineeAuHasard(hasard, graine % 2 == 0, graine % 3 == 0, profondeur);
}

// What the program's writer answered.
struct treponses {
    tetat etat = tetat::fermee;
    QString ouverture;
    std::vector<qint64> ids;
    QStringList fichiers, raisons, echecs;
};

treponses enregistrer(const QString& chemin, const std::vector<tpartieEnregistree>& parties) {
    treponses r;
    tbibliotheque b(chemin);
    QObject::connect(&b, &tbibliotheque::ouverte, [&r](tetat e, const QString& m) {
        r.etat = e;
        r.ouverture = m;
    });
    QObject::connect(&b, &tbibliotheque::enregistree, [&r](qint64 id) { r.ids.push_back(id); });
    QObject::connect(&b, &tbibliotheque::gardeeEnFichier,
                     [&r](const QString& f, const QString& raison) {
                         r.fichiers << f;
                         r.raisons << raison;
                     });
    QObject::connect(&b, &tbibliotheque::perdue,
                     [&r](const tpartieEnregistree&, const QString& m) { r.echecs << m; });
    for (const tpartieEnregistree& p : parties)
        b.enregistrer(p);
    b.attendre();
    QCoreApplication::processEvents();
    return r;
}

std::vector<tligne> lister(const QString& chemin) {
    tbase base(chemin);
    base.ouvrir();
    return base.lister();
}

QStringList enAttente(const QTemporaryDir& d) {
    return QDir(d.path()).entryList({tbibliotheque::prefixeEnAttente() + "*"}, QDir::Files);
}

// A query run on the file as any SQLite client would, beside the program.
void executerSql(const QString& chemin, const QString& sql) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "essai");
        db.setDatabaseName(chemin);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase("essai");
}

int compter(const QString& chemin, const QString& sql) {
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "compte");
        db.setDatabaseName(chemin);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("compte");
    return n;
}

QProcess* lancerEnfant(QObject* parent, const QStringList& arguments) {
    auto* enfant = new QProcess(parent);
    enfant->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant->start(QCoreApplication::applicationFilePath(), arguments);
    return enfant;
}

// The children.

// Records n random games, from a seed, as the program does; succeeds when each has its row.
int enfantEnregistrer(const QString& chemin, int n, uint32_t graine) {
    std::vector<tpartieEnregistree> parties;
    for (int i = 0; i < n; ++i)
        parties.push_back(partieAuHasard(graine + uint32_t(i)));
    const treponses r = enregistrer(chemin, parties);
    return r.ids.size() == std::size_t(n) ? 0 : 1;
}

// Records one game where no file may grow past limite bytes, SIGXFSZ ignored so that the writes
// fail instead of killing the process; prints the file the game went to, then the reason.
int enfantSousLimite(const QString& chemin, qint64 limite) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{rlim_t(limite), rlim_t(limite)};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        return 2;
    const treponses reponses = enregistrer(chemin, {partieAuHasard(7)});
    if (reponses.fichiers.size() != 1)
        return 1;
    std::fputs(qPrintable(reponses.fichiers.front() + "\n" + reponses.raisons.front()), stdout);
    return 0;
}

// Records one game without the right to write the library: as root, as nobody.
int enfantSansDroits(const QString& chemin) {
    if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
        return 2;
    const treponses reponses = enregistrer(chemin, {partieAuHasard(8)});
    if (reponses.fichiers.size() != 1)
        return 1;
    std::fputs(qPrintable(reponses.raisons.front()), stdout);
    return 0;
}

// Claims a game for review, prints its id and waits to be killed.
int enfantReclamer(const QString& chemin) {
    tbase base(chemin);
    base.ouvrir();
    const std::optional<qint64> id = base.reclamer(methodeActuelle());
    std::printf("%lld\n", id ? (long long)*id : -1LL);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

// grenalo-analyse --partie on the game: each move's played and best values and best pits.
std::vector<tjugement> jugementsDeLAnalyse(const QString& fichier) {
    QProcess analyse;
    analyse.start(qEnvironmentVariable("GRENALO_ANALYSE"), {"--partie", fichier});
    if (!analyse.waitForFinished(120'000) || analyse.exitCode() != 0)
        return {};
    std::vector<tjugement> faits;
    for (const QString& ligne : QString::fromUtf8(analyse.readAllStandardOutput()).split('\n')) {
        const QStringList champs = ligne.split(' ');
        if (champs.size() != 7)
            continue;
        tjugement j{champs[3].toInt(), champs[4].toInt(), {}};
        for (const QString& trou : champs[6].split(','))
            ajouterCoup(j.meilleurs, trou.toInt() - 1);
        faits.push_back(j);
    }
    return faits;
}

} // namespace

class LibraryTest : public QObject {
    Q_OBJECT

  private slots:
    // The reason names its subject (never "elle", which reads as the game told of), stands as a
    // sentence of its own, and as the clause after a colon keeps SQLite's name; the extended
    // code of a primary one is told as that one.
    void aFailuresReasonNamesItsSubject_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("proposition");
        QTest::addRow("read-only") << "8"
                                   << "La bibliothèque est en lecture seule."
                                   << "la bibliothèque est en lecture seule.";
        QTest::addRow("write failed, extended") << "778"
                                                << "Le disque a signalé une erreur de lecture ou "
                                                   "d'écriture."
                                                << "le disque a signalé une erreur de lecture ou "
                                                   "d'écriture.";
        QTest::addRow("cannot open") << "14"
                                     << "Le fichier de la bibliothèque ou son dossier n'est pas "
                                        "accessible."
                                     << "le fichier de la bibliothèque ou son dossier n'est pas "
                                        "accessible.";
        QTest::addRow("unknown") << "21"
                                 << "SQLite a signalé l'erreur 21."
                                 << "SQLite a signalé l'erreur 21.";
        QTest::addRow("no code") << ""
                                 << "SQLite a signalé une erreur."
                                 << "SQLite a signalé une erreur.";
    }
    void aFailuresReasonNamesItsSubject() {
        QFETCH(QString, code);
        QFETCH(QString, phrase);
        QFETCH(QString, proposition);
        const QSqlError e("", "", QSqlError::StatementError, code);
        QCOMPARE(sql::raisonDe(e), phrase);
        QCOMPARE(sql::raisonApresDeuxPoints(e), proposition);
    }

    // Another connection holds the write lock longer than SQLite's own wait: the transaction is
    // tried again and lands once the lock is free, rather than fail and lose what it wrote.
    void aWriteOutlastsALockHeldLongerThanSQLitesOwnWait() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("verrou.sqlite");
        const auto ouvrir = [&chemin](const QString& nom) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nom);
            db.setDatabaseName(chemin);
            db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" +
                                 QString::number(bibliotheque::sql::attente_occupee_ms));
            return db.open();
        };
        QVERIFY(ouvrir("ecrivain"));
        QSqlDatabase ecrivain = QSqlDatabase::database("ecrivain");
        QVERIFY(QSqlQuery(ecrivain).exec("CREATE TABLE t (x INTEGER)"));
        QSemaphore tenu;
        bool verrou_pris = false;
        std::thread autre([&] {
            {
                QSqlDatabase db;
                verrou_pris =
                    ouvrir("autre") &&
                    QSqlQuery(db = QSqlDatabase::database("autre")).exec("BEGIN IMMEDIATE");
                tenu.release();
                if (verrou_pris) {
                    QThread::msleep(bibliotheque::sql::attente_occupee_ms + 1500);
                    QSqlQuery(db).exec("COMMIT");
                }
            }
            QSqlDatabase::removeDatabase("autre");
        });
        tenu.acquire();
        if (!verrou_pris)
            autre.join();
        QVERIFY(verrou_pris);
        const std::optional<QSqlError> erreur =
            bibliotheque::sql::enTransaction(ecrivain, [](QSqlQuery& q) {
                return bibliotheque::sql::executer(q, "INSERT INTO t VALUES (?)", {7});
            });
        autre.join();
        QVERIFY2(!erreur, qPrintable(erreur ? erreur->text() : QString()));
        QSqlQuery lu(ecrivain);
        QVERIFY(lu.exec("SELECT x FROM t") && lu.next());
        QCOMPARE(lu.value(0).toInt(), 7);
    }

    // A write takes the write lock as it begins, before its first statement, so that two writers
    // never both hold a read and wait to upgrade it.
    void aWriteTakesTheLockAsItBegins() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("verrou.sqlite");
        bool autre_a_pris = true;
        {
            QSqlDatabase ecrivain = QSqlDatabase::addDatabase("QSQLITE", "premier");
            ecrivain.setDatabaseName(chemin);
            QSqlDatabase autre = QSqlDatabase::addDatabase("QSQLITE", "second");
            autre.setDatabaseName(chemin);
            autre.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            QVERIFY(ecrivain.open() && autre.open());
            QVERIFY(QSqlQuery(ecrivain).exec("CREATE TABLE t (x INTEGER)"));
            const std::optional<QSqlError> erreur =
                bibliotheque::sql::enTransaction(ecrivain, [&](QSqlQuery&) {
                    autre_a_pris = QSqlQuery(autre).exec("BEGIN IMMEDIATE");
                    if (autre_a_pris)
                        QSqlQuery(autre).exec("ROLLBACK");
                    return true;
                });
            QVERIFY(!erreur);
        }
        QSqlDatabase::removeDatabase("premier");
        QSqlDatabase::removeDatabase("second");
        QVERIFY(!autre_a_pris);
    }

    // Another copy holds the file for itself: the window's connection gives up at once, where a
    // writer would try again for seconds, and opens once the file is free. The other copy lets go
    // as soon as the window has answered, or after 2.5 s, well within the writers' tries: a
    // window that tried again would find the file free and open.
    void theWindowGivesUpAtOnceBehindALock() {
        QTemporaryDir d;
        const treponses r = enregistrer(cheminBase(d), {partieAuHasard(1)});
        QCOMPARE(r.ids.size(), std::size_t(1));
        std::mutex verrou;
        std::condition_variable change;
        bool tenu = false, pris = false, repondu = false;
        std::thread autre([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "exclusive");
                db.setDatabaseName(cheminBase(d));
                // Held until the connection closes.
                const bool ouvert =
                    db.open() && QSqlQuery(db).exec("PRAGMA locking_mode = EXCLUSIVE") &&
                    QSqlQuery(db).exec("BEGIN EXCLUSIVE") && QSqlQuery(db).exec("COMMIT");
                std::unique_lock garde(verrou);
                tenu = true;
                pris = ouvert;
                change.notify_all();
                change.wait_for(garde, std::chrono::milliseconds(2500), [&] { return repondu; });
                db.close();
            }
            QSqlDatabase::removeDatabase("exclusive");
        });
        {
            std::unique_lock garde(verrou);
            change.wait(garde, [&] { return tenu; });
        }
        tbase fenetre(cheminBase(d), tpatience::fenetre);
        const tetat pendant = fenetre.ouvrir(false);
        {
            const std::lock_guard garde(verrou);
            repondu = true;
        }
        change.notify_all();
        autre.join();
        QVERIFY(pris);
        QCOMPARE(pendant, tetat::inaccessible);
        QCOMPARE(fenetre.ouvrir(false), tetat::prete);
        QVERIFY(fenetre.lire(r.ids.front()));
    }

    void aFinishedGameLandsOnceAsItsOwnText_data() {
        QTest::addColumn<tsuite>("fin");
        QTest::addColumn<bool>("contre_ordinateur");
        QTest::addColumn<bool>("ouverture");
        QTest::addRow("an emptied row, two people") << tsuite::sans_graine << false << false;
        QTest::addRow("a repetition, two people") << tsuite::coups_repetes << false << false;
        QTest::addRow("against the computer, the person first")
            << tsuite::sans_graine << true << false;
        QTest::addRow("against the computer, which opened") << tsuite::sans_graine << true << true;
        QTest::addRow("a repetition against the computer") << tsuite::coups_repetes << true << true;
    }
    void aFinishedGameLandsOnceAsItsOwnText() {
        QFETCH(tsuite, fin);
        QFETCH(bool, contre_ordinateur);
        QFETCH(bool, ouverture);
        QTemporaryDir d;
        tpartieEnregistree partie = partieQuiFinit(fin, contre_ordinateur, ouverture, 7);
        partie.difficulte = 60;

        const treponses r = enregistrer(cheminBase(d), {partie});

        QCOMPARE(r.etat, tetat::prete);
        QCOMPARE(r.ouverture, QString());
        QCOMPARE(r.ids.size(), std::size_t(1));
        const std::vector<tligne> lignes = lister(cheminBase(d));
        QCOMPARE(lignes.size(), std::size_t(1));
        const tligne& l = lignes.front();
        QCOMPARE(l.id, r.ids.front());
        QCOMPARE(l.contre_ordinateur, contre_ordinateur);
        QCOMPARE(l.commencer, !ouverture);
        QCOMPARE(l.profondeur, 7);
        QCOMPARE(l.difficulte, 60);
        QCOMPARE(l.score, *resultatDe(partie));
        QCOMPARE(l.score.score_haut + l.score.score_bas, nb_graines_total);
        QCOMPARE(l.nb_coups, int32_t(partie.coups.size() + (ouverture ? 1 : 0)));
        QVERIFY(!l.bilan_bas && !l.bilan_haut);
        QVERIFY(qAbs(l.terminee.secsTo(QDateTime::currentDateTime())) < 60);
        tbase base(cheminBase(d));
        base.ouvrir();
        QCOMPARE(base.lire(l.id), partie);
        QVERIFY(enAttente(d).isEmpty());
    }

    void theNewestGameComesFirst() {
        QTemporaryDir d;
        tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), tetat::prete);
        const QDateTime t = QDateTime::currentDateTime();
        const qint64 ancienne = std::get<qint64>(base.ajouter(partieAuHasard(1), t.addDays(-1)));
        const qint64 recente = std::get<qint64>(base.ajouter(partieAuHasard(2), t));
        const qint64 moyenne = std::get<qint64>(base.ajouter(partieAuHasard(3), t.addSecs(-60)));
        std::vector<qint64> ordre;
        for (const tligne& l : base.lister())
            ordre.push_back(l.id);
        QCOMPARE(ordre, (std::vector<qint64>{recente, moyenne, ancienne}));
        QCOMPARE(base.plusRecente(), recente);
    }

    void twoProcessesFinishingGamesAtOnceKeepEveryGame() {
        QTemporaryDir d;
        QObject parent;
        const int n = 25;
        QProcess* a =
            lancerEnfant(&parent, {"--enregistrer", cheminBase(d), QString::number(n), "100"});
        QProcess* b =
            lancerEnfant(&parent, {"--enregistrer", cheminBase(d), QString::number(n), "500"});
        QVERIFY(a->waitForFinished(120'000));
        QVERIFY(b->waitForFinished(120'000));
        QCOMPARE(a->exitCode(), 0);
        QCOMPARE(b->exitCode(), 0);

        std::vector<tpartieEnregistree> attendues, lues;
        for (int i = 0; i < n; ++i) {
            attendues.push_back(partieAuHasard(100 + uint32_t(i)));
            attendues.push_back(partieAuHasard(500 + uint32_t(i)));
        }
        tbase base(cheminBase(d));
        base.ouvrir();
        for (const tligne& l : base.lister())
            lues.push_back(*base.lire(l.id));
        const auto avant = [](const tpartieEnregistree& x, const tpartieEnregistree& y) {
            return ecrirePartie(x) < ecrirePartie(y);
        };
        std::sort(attendues.begin(), attendues.end(), avant);
        std::sort(lues.begin(), lues.end(), avant);
        QCOMPARE(lues, attendues);
        QVERIFY(enAttente(d).isEmpty());
    }

    // The library cannot take the game: it is told, the library stays as it was byte for byte,
    // and the game waits as a file of its own.
    void aFullDiskIsToldAndTheGameKeptAsAFile() {
        QTemporaryDir d;
        tbase tenue(cheminBase(d)); // keeps the journal open, at its size, while the child writes
        QCOMPARE(tenue.ouvrir(), tetat::prete);
        QVERIFY(std::holds_alternative<qint64>(
            tenue.ajouter(partieAuHasard(1), QDateTime::currentDateTime())));
        qint64 limite = 0;
        for (const QString& f : QDir(d.path()).entryList(QDir::Files))
            limite = std::max(limite, QFileInfo(d.filePath(f)).size());
        const std::vector<tligne> avant = tenue.lister();

        QObject parent;
        QProcess* enfant =
            lancerEnfant(&parent, {"--sous-limite", cheminBase(d), QString::number(limite)});
        QVERIFY(enfant->waitForFinished(60'000));
        QCOMPARE(enfant->exitStatus(), QProcess::NormalExit);
        QCOMPARE(enfant->exitCode(), 0);

        const QStringList dit = QString::fromUtf8(enfant->readAllStandardOutput()).split('\n');
        QCOMPARE(dit.size(), 2);
        QVERIFY2(dit[1].startsWith("La partie n'a pas pu être rangée dans la bibliothèque. "),
                 qPrintable(dit[1]));
        QCOMPARE(tenue.lister().size(), avant.size());
        QCOMPARE(enAttente(d), QStringList{QFileInfo(dit[0]).fileName()});
        QCOMPARE(QString::fromUtf8(contenu(dit[0])),
                 QString::fromStdString(ecrirePartie(partieAuHasard(7))));
    }

    void aReadOnlyLibraryIsToldAndTheGameKeptAsAFile() {
        QTemporaryDir d;
        QCOMPARE(enregistrer(cheminBase(d), {partieAuHasard(1)}).ids.size(), std::size_t(1));
        const QByteArray avant = contenu(cheminBase(d));
        QFile::setPermissions(cheminBase(d),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (::geteuid() == 0)
            for (const QString& f : QStringList{d.path(), cheminBase(d)})
                QVERIFY(::chown(QFile::encodeName(f).constData(), nobody, nobody) == 0);

        QObject parent;
        QProcess* enfant = lancerEnfant(&parent, {"--sans-droits", cheminBase(d)});
        QVERIFY(enfant->waitForFinished(60'000));
        QCOMPARE(enfant->exitCode(), 0);

        const QString dit = QString::fromUtf8(enfant->readAllStandardOutput());
        // The library is the reason's subject: "elle" would read as the game.
        QCOMPARE(dit, "La partie n'a pas pu être rangée dans la bibliothèque. La bibliothèque est "
                      "en lecture seule.");
        QCOMPARE(contenu(cheminBase(d)), avant);
        QCOMPARE(lister(cheminBase(d)).size(), std::size_t(1));
        QCOMPARE(enAttente(d).size(), 1);
    }

    void aDamagedLibraryIsMovedAsideAndANewOneBegun_data() {
        QTest::addColumn<bool>("en_tete");
        QTest::addRow("not a database at all") << true;
        QTest::addRow("a database with a page overwritten") << false;
    }
    void aDamagedLibraryIsMovedAsideAndANewOneBegun() {
        QFETCH(bool, en_tete);
        QTemporaryDir d;
        std::vector<tpartieEnregistree> parties;
        for (uint32_t g = 1; g <= 40; ++g)
            parties.push_back(partieAuHasard(g));
        enregistrer(cheminBase(d), parties);
        QByteArray abimee = contenu(cheminBase(d));
        QVERIFY(abimee.size() > 3 * 4096);
        if (en_tete)
            abimee = QByteArray(8192, 'x');
        else
            abimee.replace(2 * 4096, 4096, QByteArray(4096, '\xff'));
        {
            QFile f(cheminBase(d));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(abimee), abimee.size());
        }

        const treponses r = enregistrer(cheminBase(d), {partieAuHasard(99)});

        QCOMPARE(r.etat, tetat::prete);
        QVERIFY2(r.ouverture.contains("était abîmée\u00a0: elle a été mise de côté sous "),
                 qPrintable(r.ouverture));
        const QStringList cote =
            QDir(d.path()).entryList({"bibliotheque-abimee-*.sqlite"}, QDir::Files);
        QCOMPARE(cote.size(), 1);
        QCOMPARE(contenu(d.filePath(cote.front())), abimee);
        QVERIFY(r.ouverture.contains(cote.front()));
        QCOMPARE(r.ids.size(), std::size_t(1));
        QCOMPARE(lister(cheminBase(d)).size(), std::size_t(1));
    }

    // A newer program's file is not ours to change, whatever its journal: its games wait as
    // files, and the next opening of a library this program can write takes them in.
    void aNewerLibraryIsLeftAsItIsAndItsGamesWaitAsFiles_data() {
        QTest::addColumn<QString>("journal");
        QTest::addRow("write-ahead log") << "WAL";
        QTest::addRow("rollback journal") << "DELETE";
    }
    void aNewerLibraryIsLeftAsItIsAndItsGamesWaitAsFiles() {
        QFETCH(QString, journal);
        QTemporaryDir d;
        enregistrer(cheminBase(d), {partieAuHasard(1)});
        executerSql(cheminBase(d), "PRAGMA journal_mode = " + journal);
        executerSql(cheminBase(d), "PRAGMA user_version = " + QString::number(version_schema + 1));
        const QByteArray avant = contenu(cheminBase(d));

        const treponses r = enregistrer(cheminBase(d), {partieAuHasard(2), partieAuHasard(3)});

        QCOMPARE(r.etat, tetat::plus_recente);
        QVERIFY(r.ouverture.contains("vient d'une version plus récente de Grenalo"));
        QCOMPARE(r.raisons.front(), "La partie n'a pas pu être rangée dans la bibliothèque. La "
                                    "bibliothèque vient d'une version plus récente de Grenalo.");
        QVERIFY(r.ids.empty());
        QCOMPARE(r.fichiers.size(), 2);
        QCOMPARE(contenu(cheminBase(d)), avant);
        QCOMPARE(enAttente(d).size(), 2);

        executerSql(cheminBase(d), "PRAGMA user_version = " + QString::number(version_schema));
        const treponses suite = enregistrer(cheminBase(d), {});
        QCOMPARE(suite.ouverture, QString());
        QVERIFY(enAttente(d).isEmpty());
        std::vector<std::string> textes;
        tbase base(cheminBase(d));
        base.ouvrir();
        for (const tligne& l : base.lister())
            textes.push_back(ecrirePartie(*base.lire(l.id)));
        std::sort(textes.begin(), textes.end());
        std::vector<std::string> attendus{ecrirePartie(partieAuHasard(1)),
                                          ecrirePartie(partieAuHasard(2)),
                                          ecrirePartie(partieAuHasard(3))};
        std::sort(attendus.begin(), attendus.end());
        QCOMPARE(textes, attendus);
    }

    // The last finished game of an older version: its row first, the file removed after; a file
    // the library cannot take stays, and the same file taken in twice is kept once.
    void aGameFileIsTakenInThenRemoved() {
        QTemporaryDir d;
        const QString fichier = d.filePath("derniere-partie.grenalo");
        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(ecrirePartie(partieAuHasard(4))));
        }
        const QDateTime ecrite = QFileInfo(fichier).lastModified();
        QFile::copy(fichier, d.filePath("copie.grenalo"));
        tbase base(cheminBase(d));
        base.ouvrir();

        const auto lu = importer(base, fichier);

        QVERIFY(std::holds_alternative<qint64>(lu));
        QVERIFY(!QFile::exists(fichier));
        QCOMPARE(base.lire(std::get<qint64>(lu)), partieAuHasard(4));
        QCOMPARE(base.lister().front().terminee, ecrite);

        QFile::rename(d.filePath("copie.grenalo"), fichier);
        {
            // As a second copy of the program finds it, before the first removed it.
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(ecrite, QFileDevice::FileModificationTime));
        }
        QCOMPARE(importer(base, fichier), lu);
        QCOMPARE(base.lister().size(), std::size_t(1));

        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(ecrirePartie(partieAuHasard(5))));
        }
        executerSql(cheminBase(d), "PRAGMA user_version = " + QString::number(version_schema + 1));
        tbase plus_recente(cheminBase(d));
        QCOMPARE(plus_recente.ouvrir(), tetat::plus_recente);
        QVERIFY(std::holds_alternative<QString>(importer(plus_recente, fichier)));
        QVERIFY(QFile::exists(fichier));
    }

    void deletingRemovesTheGamesAndTheirJudgements() {
        QTemporaryDir d;
        tbase base(cheminBase(d));
        base.ouvrir();
        std::vector<qint64> ids;
        for (uint32_t g = 1; g <= 4; ++g)
            ids.push_back(std::get<qint64>(
                base.ajouter(partieAuHasard(g), QDateTime::currentDateTime().addSecs(g))));
        const tjugement j{3, 5, {}};
        for (const qint64 id : ids)
            QCOMPARE(base.ajouterJugements(id, methodeActuelle(), 0, {j, j}), std::nullopt);

        QCOMPARE(base.supprimer({ids[0], ids[2]}), std::nullopt);

        std::vector<qint64> restent;
        for (const tligne& l : base.lister())
            restent.push_back(l.id);
        QCOMPARE(restent, (std::vector<qint64>{ids[3], ids[1]}));
        QVERIFY(base.jugements(ids[0], methodeActuelle()).empty());
        QCOMPARE(base.jugements(ids[1], methodeActuelle()).size(), std::size_t(2));
        // The background review of a game deleted meanwhile stores nothing.
        QCOMPARE(base.ajouterJugements(ids[0], methodeActuelle(), 2, {j}), std::nullopt);
        QCOMPARE(base.finirRevue(ids[0], methodeActuelle(), {1, 0, 2}, {}), std::nullopt);
        QCOMPARE(compter(cheminBase(d), "SELECT count(*) FROM jugements"), 4);
        QCOMPARE(compter(cheminBase(d), "SELECT count(*) FROM revues"), 0);
    }

    // The data folder removed while the program runs, then a game finished: the library is begun
    // again at its place with this run's games, the person is told, and the window reads it.
    void aRemovedDataFolderIsBegunAgainWithThisRunsGames_data() {
        QTest::addColumn<bool>("remplace");
        QTest::addRow("the folder removed") << false;
        QTest::addRow("the file replaced by another") << true;
    }
    void aRemovedDataFolderIsBegunAgainWithThisRunsGames() {
        QFETCH(bool, remplace);
        QTemporaryDir d;
        const QString dossier = d.filePath("grenalo");
        const QString chemin = dossier + "/bibliotheque.sqlite";
        tbibliotheque b(chemin);
        QStringList echecs;
        QObject::connect(&b, &tbibliotheque::echec, [&echecs](const QString& m) { echecs << m; });
        b.enregistrer(partieAuHasard(1));
        b.attendre();
        QCoreApplication::processEvents();
        QCOMPARE(b.lister().size(), std::size_t(1));

        QVERIFY(QDir(dossier).removeRecursively());
        if (remplace) {
            // Another file at the name, as a backup put back would be.
            tbase autre(chemin);
            QCOMPARE(autre.ouvrir(), tetat::prete);
            QVERIFY(std::holds_alternative<qint64>(
                autre.ajouter(partieAuHasard(7), QDateTime::currentDateTime())));
        }
        b.enregistrer(partieAuHasard(2));
        b.attendre();
        QCoreApplication::processEvents();

        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.front().contains("a disparu pendant que Grenalo était ouvert\u00a0: elle "
                                         "a été recréée, avec la partie finie depuis le lancement"),
                 qPrintable(echecs.front()));
        std::vector<std::string> textes;
        tbase relue(chemin);
        QCOMPARE(relue.ouvrir(), tetat::prete);
        for (const tligne& l : relue.lister())
            textes.push_back(ecrirePartie(*relue.lire(l.id)));
        std::vector<std::string> attendus{ecrirePartie(partieAuHasard(1)),
                                          ecrirePartie(partieAuHasard(2))};
        if (remplace)
            attendus.push_back(ecrirePartie(partieAuHasard(7)));
        std::sort(textes.begin(), textes.end());
        std::sort(attendus.begin(), attendus.end());
        QCOMPARE(textes, attendus);
        QCOMPARE(b.lister().size(), attendus.size());
    }

    // Two connections stand for two copies of the program: what one deletes, the other's stale
    // row never finds again under another game.
    void aDeletedGamesIdNeverComesBack() {
        QTemporaryDir d;
        tbase une(cheminBase(d)), autre(cheminBase(d), tpatience::fenetre);
        QCOMPARE(une.ouvrir(), tetat::prete);
        QCOMPARE(autre.ouvrir(), tetat::prete);
        const QDateTime t = QDateTime::currentDateTime();
        std::get<qint64>(une.ajouter(partieAuHasard(1), t));
        const qint64 plus_recente = std::get<qint64>(une.ajouter(partieAuHasard(2), t.addSecs(1)));
        QCOMPARE(autre.lister().front().id, plus_recente);

        QCOMPARE(une.supprimer({plus_recente}), std::nullopt);
        const qint64 suivante = std::get<qint64>(une.ajouter(partieAuHasard(3), t.addSecs(2)));

        QVERIFY(suivante > plus_recente);
        QCOMPARE(autre.ligne(plus_recente), std::nullopt);
        QCOMPARE(autre.lire(plus_recente), std::nullopt);
        tbase rouverte(cheminBase(d));
        QCOMPARE(rouverte.ouvrir(), tetat::prete);
        QVERIFY(std::get<qint64>(rouverte.ajouter(partieAuHasard(4), t.addSecs(3))) > suivante);
    }

    // A file of version 1, whose newest game was deleted and left an exercise behind (that version
    // kept them): taken to this version in one go, its games and ids kept, what the deleted game
    // left removed, and no later game given an id anything named.
    void aVersion1LibraryIsBroughtUpToDate() {
        QTemporaryDir d;
        const QDateTime t = QDateTime::currentDateTime();
        std::vector<qint64> ids;
        {
            tbase base(cheminBase(d));
            base.ouvrir();
            for (uint32_t g = 1; g <= 3; ++g)
                ids.push_back(std::get<qint64>(base.ajouter(partieAuHasard(g), t.addSecs(g))));
            QCOMPARE(base.ajouterJugements(ids[0], methodeActuelle(), 0, {{3, 5, {}}}),
                     std::nullopt);
        }
        for (const char* instruction : {
                 "CREATE TABLE v1 (id INTEGER PRIMARY KEY, terminee TEXT NOT NULL, texte TEXT NOT "
                 "NULL, contre_ordinateur INTEGER NOT NULL, commencer INTEGER NOT NULL, "
                 "profondeur INTEGER NOT NULL, difficulte INTEGER NOT NULL, score_haut INTEGER "
                 "NOT NULL, score_bas INTEGER NOT NULL, nb_coups INTEGER NOT NULL, UNIQUE "
                 "(terminee, texte))",
                 "INSERT INTO v1 SELECT * FROM parties",
                 "DROP TABLE parties",
                 "ALTER TABLE v1 RENAME TO parties",
                 "CREATE INDEX parties_par_date ON parties (terminee)",
                 "DELETE FROM sqlite_sequence",
             })
            executerSql(cheminBase(d), instruction);
        // The exercises' tables as version 1 made them.
        for (const char* instruction : familleExercices().etapes.front().instructions)
            executerSql(cheminBase(d), instruction);
        for (const char* instruction : {
                 "INSERT INTO exercices_schema VALUES (1, 1)",
                 "INSERT INTO exercices VALUES (3, 'joueur-1', 'alignee-1', 4, 0, '2027-01-03', 0, "
                 "0)",
                 "DELETE FROM parties WHERE id = 3",
                 "PRAGMA user_version = 1",
             })
            executerSql(cheminBase(d), instruction);
        QCOMPARE(ids.back(), 3);

        tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), tetat::prete);

        QCOMPARE(compter(cheminBase(d), "PRAGMA user_version"), version_schema);
        std::vector<qint64> restent;
        for (const tligne& l : base.lister())
            restent.push_back(l.id);
        QCOMPARE(restent, (std::vector<qint64>{ids[1], ids[0]}));
        QCOMPARE(base.lire(ids[1]), partieAuHasard(2));
        QCOMPARE(base.jugements(ids[0], methodeActuelle()).size(), std::size_t(1));
        QCOMPARE(compter(cheminBase(d), "SELECT count(*) FROM exercices"), 0);
        QVERIFY(std::get<qint64>(base.ajouter(partieAuHasard(4), t.addSecs(4))) > ids.back());
        // A second opening finds nothing to do.
        tbase encore(cheminBase(d));
        QCOMPARE(encore.ouvrir(), tetat::prete);
        QCOMPARE(encore.lister().size(), std::size_t(3));
    }

    // Judgements made another way are kept apart: a change of valuation or of depth rule sees none
    // of the earlier ones, and the game is reviewed again by the new method.
    void judgementsAreKeptByTheirMethod() {
        QTemporaryDir d;
        tbase base(cheminBase(d));
        base.ouvrir();
        const qint64 id =
            std::get<qint64>(base.ajouter(partieAuHasard(1), QDateTime::currentDateTime()));
        const tmethode autre{methodeActuelle().valeur, "autre-regle-1"};
        tcoups meilleurs;
        ajouterCoup(meilleurs, 1);
        ajouterCoup(meilleurs, 4);
        QCOMPARE(base.ajouterJugements(id, autre, 0, {{2, 4, meilleurs}}), std::nullopt);
        QCOMPARE(base.finirRevue(id, autre, {1, 1, 0}, {1, 0, 2}), std::nullopt);

        QVERIFY(base.jugements(id, methodeActuelle()).empty());
        QCOMPARE(base.jugements(id, autre), (std::vector<tjugement>{{2, 4, meilleurs}}));
        QVERIFY(!base.lister().front().bilan_bas);
        QCOMPARE(base.reclamer(methodeActuelle()), id);
        base.liberer();
        QCOMPARE(base.reclamer(autre), std::nullopt);
    }

    // One claim for every copy: while a living process holds it no other reviews, and once it
    // is killed its game is claimed again.
    void aClaimHoldsWhileItsProcessLivesAndIsFreedWhenItDies() {
        QTemporaryDir d;
        tbase base(cheminBase(d));
        base.ouvrir();
        const QDateTime t = QDateTime::currentDateTime();
        base.ajouter(partieAuHasard(1), t.addSecs(-10));
        const qint64 recente = std::get<qint64>(base.ajouter(partieAuHasard(2), t));

        QObject parent;
        QProcess* enfant = lancerEnfant(&parent, {"--reclamer", cheminBase(d)});
        QVERIFY(enfant->waitForReadyRead(30'000));
        QCOMPARE(enfant->readLine().trimmed().toLongLong(), recente);
        QCOMPARE(base.reclamer(methodeActuelle()), std::nullopt);

        enfant->kill();
        QVERIFY(enfant->waitForFinished(30'000));
        QCOMPARE(base.reclamer(methodeActuelle()), recente);
        // Held by this process now: another claim of its own takes it again, a child's waits.
        QProcess* second = lancerEnfant(&parent, {"--reclamer", cheminBase(d)});
        QVERIFY(second->waitForReadyRead(30'000));
        QCOMPARE(second->readLine().trimmed().toLongLong(), -1);
        second->kill();
        second->waitForFinished();
    }

    // The background review judges every move at the game's depth, as grenalo-analyse does, sums
    // each player up in the table, and never searches a reviewed game again.
    void theBackgroundReviewStoresWhatTheAnalysisSays() {
        QTemporaryDir d;
        const tpartieEnregistree partie = partieQuiFinit(tsuite::sans_graine, true, true, 5, 3);
        tbase base(cheminBase(d));
        base.ouvrir();
        const qint64 id = std::get<qint64>(base.ajouter(partie, QDateTime::currentDateTime()));
        const QString fichier = d.filePath("partie.grenalo");
        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(ecrirePartie(partie)));
        }
        const std::vector<tjugement> attendus = jugementsDeLAnalyse(fichier);
        QCOMPARE(attendus.size(), partie.coups.size() + 1);

        trevueDeFond revue(cheminBase(d), std::size_t(1) << 20);
        QSignalSpy revues(&revue, &trevueDeFond::partieRevue);
        QSignalSpy repos(&revue, &trevueDeFond::auRepos);
        revue.demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(repos.count(), 1, 120'000);

        QCOMPARE(revues.count(), 1);
        QCOMPARE(revues.front().front().toLongLong(), id);
        const std::vector<tjugement> faits = base.jugements(id, methodeActuelle());
        QCOMPARE(faits, attendus);
        std::size_t a_retablir = 0;
        std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie, &a_retablir);
        const tligne l = base.lister().front();
        QVERIFY(l.bilan_bas && l.bilan_haut);
        QCOMPARE(l.bilan_bas->coups, bilan(coups, attendus, bas).coups);
        QCOMPARE(l.bilan_bas->meilleurs, bilan(coups, attendus, bas).meilleurs);
        QCOMPARE(l.bilan_haut->perte, bilan(coups, attendus, haut).perte);
        QCOMPARE(l.bilan_haut->coups + l.bilan_bas->coups, int32_t(coups.size()));

        const std::size_t cherchees = revue.positionsCherchees();
        QVERIFY(cherchees > 0);
        revue.demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(repos.count(), 2, 30'000);
        QCOMPARE(revue.positionsCherchees(), cherchees);
        QCOMPARE(revues.count(), 1);
    }

    // One run reviews every game waiting, one after the other: the claim it holds for the game
    // just reviewed is its own, not another copy's.
    void oneRunReviewsEveryGameWaiting() {
        QTemporaryDir d;
        tbase base(cheminBase(d));
        base.ouvrir();
        const QDateTime t = QDateTime::currentDateTime();
        for (uint32_t graine = 1; graine <= 3; ++graine)
            base.ajouter(partieAuHasard(graine, 2), t.addSecs(graine));
        trevueDeFond revue(cheminBase(d), std::size_t(1) << 20);
        QSignalSpy revues(&revue, &trevueDeFond::partieRevue);
        QSignalSpy repos(&revue, &trevueDeFond::auRepos);
        revue.demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(repos.count(), 1, 120'000);
        QCOMPARE(revues.count(), 3);
        for (const tligne& l : base.lister())
            QVERIFY(l.bilan_bas && l.bilan_haut);
    }

    // Suspended as the computer starts a search, the worker gives way, keeps what it judged,
    // and goes on from there once the search is over. The worker is held after its third move
    // until the suspension is asked for, so the stop always comes in the middle of the game.
    void theBackgroundReviewStopsWhileTheWindowSearches() {
        QTemporaryDir d;
        const tpartieEnregistree partie = partieQuiFinit(tsuite::sans_graine, true, false, 8);
        tbase base(cheminBase(d));
        base.ouvrir();
        const qint64 id = std::get<qint64>(base.ajouter(partie, QDateTime::currentDateTime()));
        std::atomic<int> coups{0};
        QSemaphore reprise;
        trevueDeFond::apres_coup = [&] {
            if (++coups == 3)
                reprise.acquire();
        };
        const auto sans_crochet = qScopeGuard([] { trevueDeFond::apres_coup = nullptr; });

        trevueDeFond revue(cheminBase(d), std::size_t(1) << 20);
        QSignalSpy repos(&revue, &trevueDeFond::auRepos);
        revue.demarrer();
        QTRY_COMPARE_WITH_TIMEOUT(coups.load(), 3, 60'000);
        revue.demarrer(); // a game recorded meanwhile asks for another run
        revue.suspendre();
        reprise.release();
        QTRY_COMPARE_WITH_TIMEOUT(repos.count(), 1, 10'000);
        QVERIFY(!revue.occupee());
        QCOMPARE(coups.load(), 3);
        QCOMPARE(base.jugements(id, methodeActuelle()).size(), std::size_t(3));
        QVERIFY(!base.lister().front().bilan_bas);
        // Asked again while suspended, it waits.
        revue.demarrer();
        QVERIFY(!revue.occupee());
        // Its claim is let go: another copy reviews meanwhile.
        {
            QObject parent;
            QProcess* autre = lancerEnfant(&parent, {"--reclamer", cheminBase(d)});
            QVERIFY(autre->waitForReadyRead(30'000));
            QCOMPARE(autre->readLine().trimmed().toLongLong(), id);
            autre->kill();
            QVERIFY(autre->waitForFinished(30'000));
        }
        // A second suspension, as a hint asked for during the computer's move: both must end.
        revue.suspendre();
        revue.reprendre();
        QVERIFY(!revue.occupee());

        revue.reprendre();
        QVERIFY(revue.occupee());
        QTRY_VERIFY_WITH_TIMEOUT(base.lister().front().bilan_bas, 120'000);
        // The three moves judged before the stop were not searched again.
        QCOMPARE(std::size_t(coups.load()), partie.coups.size());
        QCOMPARE(base.jugements(id, methodeActuelle()).size(), partie.coups.size());
    }
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() > 4 && a[1] == "--enregistrer")
        return enfantEnregistrer(a[2], a[3].toInt(), a[4].toUInt());
    if (a.size() > 3 && a[1] == "--sous-limite")
        return enfantSousLimite(a[2], a[3].toLongLong());
    if (a.size() > 2 && a[1] == "--sans-droits")
        return enfantSansDroits(a[2]);
    if (a.size() > 2 && a[1] == "--reclamer")
        return enfantReclamer(a[2]);
    LibraryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "library_test.moc"
