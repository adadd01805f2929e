// Libraries crafted by hand, as anyone who can write the file could leave them, each opened by the
// program's own library code from a folder of the test's own: a view or a trigger in place of our
// tables, a schema not ours at our version, negative or newer versions, numbers out of every range,
// a text too long to read, claims that no living copy holds. Each is told, nothing of the file is
// deleted or overwritten, and nothing hangs (a watchdog ends the run on a hang of a minute).
#include "rules/testing/saved_games.h"
#include "rules/testing/watchdog.h"
#include "windows/library/in_progress.h"
#include "windows/library/library.h"
#include "windows/library/tables.h"
#include "windows/progress/notebook.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

using namespace bibliotheque;

namespace {

QString cheminBase(const QTemporaryDir& d) {
    return d.filePath("bibliotheque.sqlite");
}

QByteArray contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

tpartieEnregistree partieAuHasard(uint32_t graine) {
    std::mt19937 hasard(graine);
    return partieTermineeAuHasard(hasard, graine % 2 == 0, graine % 3 == 0, 4);
}

// Statements run on the file as any SQLite client would, beside the program; the connection is
// closed after, so that the file holds everything.
void executerSql(const QString& chemin, const QStringList& instructions) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "main");
        db.setDatabaseName(chemin);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& sql : instructions)
            QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
    }
    QSqlDatabase::removeDatabase("main");
}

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

// A library as the program leaves it: two games, the newer one's id given, and the exercises'
// tables.
qint64 bibliothequeDeDeuxParties(const QString& chemin) {
    progres::tcarnet carnet(chemin);
    if (!carnet.ouvrir())
        return -1;
    tbase base(chemin);
    base.ouvrir();
    const QDateTime t = QDateTime::currentDateTime();
    base.ajouter(partieAuHasard(1), t.addSecs(-60));
    const auto ajout = base.ajouter(partieAuHasard(2), t);
    return std::holds_alternative<qint64>(ajout) ? std::get<qint64>(ajout) : -1;
}

// The start time of a process, as the claims record it: field 22 of /proc/<pid>/stat.
qint64 demarrageDe(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string ligne;
    std::getline(f, ligne);
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    for (int n = 3; n <= 22 && champs >> champ; ++n) {
    }
    return std::stoll(champ);
}

enum class tattendu { prete, laissee };

} // namespace

class LibraryCraftedTest : public QObject {
    Q_OBJECT

  private slots:
    // Whatever the file holds besides our tables, at our version or not: never used, left byte
    // for byte, told in plain words; and a finished game waits as a file beside it.
    void aLibraryNotOursIsLeftAsItIsAndTold_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<int>("attendu");
        QTest::addColumn<QString>("dit");
        const QString etrangere = "ne contient pas exactement les tables de cette version";
        const QString plus_recente = "vient d'une version plus récente de Grenalo";
        const QString vue_sans_fin =
            "CREATE VIEW parties AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
            " SELECT i AS id, '2027-01-01T00:00:00.000Z' AS terminee, '' AS texte,"
            " 0 AS contre_ordinateur, 1 AS commencer, 4 AS profondeur, 100 AS difficulte,"
            " 0 AS score_haut, 0 AS score_bas, 0 AS nb_coups FROM n";
        QTest::newRow("a view of games that never ends")
            << QStringList{"DROP TABLE parties", vue_sans_fin} << int(tattendu::laissee)
            << etrangere;
        QTest::newRow("the same view in a file at version 0")
            << QStringList{"DROP TABLE parties", vue_sans_fin, "PRAGMA user_version = 0"}
            << int(tattendu::laissee) << etrangere;
        QTest::newRow("a trigger deleting every other game")
            << QStringList{"CREATE TRIGGER t AFTER INSERT ON parties BEGIN"
                           " DELETE FROM parties WHERE id <> new.id; END"}
            << int(tattendu::laissee) << etrangere;
        QTest::newRow("a view besides our tables")
            << QStringList{"CREATE VIEW toutes AS SELECT * FROM parties"} << int(tattendu::laissee)
            << etrangere;
        QTest::newRow("a table of its own")
            << QStringList{"CREATE TABLE autre (x)"} << int(tattendu::laissee) << etrangere;
        QTest::newRow("one of our tables with another column")
            << QStringList{"ALTER TABLE parties ADD COLUMN note TEXT"} << int(tattendu::laissee)
            << etrangere;
        QTest::newRow("one of our tables missing")
            << QStringList{"DROP TABLE revues"} << int(tattendu::laissee) << etrangere;
        QTest::newRow("another schema at version 1")
            << QStringList{"DROP TABLE revues", "CREATE TABLE revues (partie, bilan)"}
            << int(tattendu::laissee) << etrangere;
        QTest::newRow("an index of its own")
            << QStringList{"CREATE INDEX par_score ON parties (score_bas)"}
            << int(tattendu::laissee) << etrangere;
        QTest::newRow("version -1")
            << QStringList{"PRAGMA user_version = -1"} << int(tattendu::laissee) << etrangere;
        QTest::newRow("the exercises' tables at a newer version")
            << QStringList{"UPDATE exercices_schema SET version = 4"} << int(tattendu::laissee)
            << plus_recente;
        QTest::newRow("the games in progress' tables at a newer version")
            << QStringList{"UPDATE en_cours_schema SET version = 2"} << int(tattendu::laissee)
            << plus_recente;
        QTest::newRow("a trigger on the games in progress")
            << QStringList{"CREATE TRIGGER t AFTER UPDATE ON en_cours BEGIN"
                           " DELETE FROM en_cours WHERE id <> new.id; END"}
            << int(tattendu::laissee) << etrangere;
        QTest::newRow("the exercises' version a text")
            << QStringList{"UPDATE exercices_schema SET version = 'deux'"} << int(tattendu::laissee)
            << etrangere;
        QTest::newRow("the exercises' version table a view")
            << QStringList{"DROP TABLE exercices_schema",
                           "CREATE VIEW exercices_schema AS SELECT 1 AS seule, 1 AS version"}
            << int(tattendu::laissee) << etrangere;
        const QString reclamation = "CREATE TABLE reclamation (%1 partie INTEGER NOT NULL,"
                                    " pid INTEGER NOT NULL, demarrage INTEGER NOT NULL,"
                                    " depuis TEXT NOT NULL)";
        QTest::newRow("a column whose quoted name spells one of ours")
            << QStringList{"DROP TABLE reclamation",
                           reclamation.arg("\"seule INTEGER PRIMARY KEY CHECK (seule = 1)\",")}
            << int(tattendu::laissee) << etrangere;
        // Ours, only spaced and quoted otherwise, as a file written by hand or renamed may be.
        QTest::newRow("our own table spelled otherwise")
            << QStringList{"DROP TABLE reclamation",
                           reclamation.arg("seule   INTEGER PRIMARY KEY CHECK(seule = 1) ,")
                               .replace("TABLE reclamation", "TABLE \"reclamation\"")}
            << int(tattendu::prete) << QString();
        // SQLite's own: the statistics of ANALYZE are any file's.
        QTest::newRow("statistics of ANALYZE")
            << QStringList{"ANALYZE"} << int(tattendu::prete) << QString();
    }
    void aLibraryNotOursIsLeftAsItIsAndTold() {
        QFETCH(QStringList, sql);
        QFETCH(int, attendu);
        QFETCH(QString, dit);
        QTemporaryDir d;
        QVERIFY(bibliothequeDeDeuxParties(cheminBase(d)) > 0);
        executerSql(cheminBase(d), sql);
        const QByteArray avant = contenu(cheminBase(d));

        tchienDeGarde chien(QTest::currentDataTag());
        tetat etat = tetat::fermee;
        QString message;
        std::vector<qint64> ids;
        QStringList fichiers;
        {
            tbibliotheque b(cheminBase(d));
            QObject::connect(&b, &tbibliotheque::ouverte, [&](tetat e, const QString& m) {
                etat = e;
                message = m;
            });
            QObject::connect(&b, &tbibliotheque::enregistree,
                             [&](qint64 id) { ids.push_back(id); });
            QObject::connect(&b, &tbibliotheque::gardeeEnFichier,
                             [&](const QString& f, const QString&) { fichiers << f; });
            b.enregistrer(partieAuHasard(3));
            b.attendre();
            QCoreApplication::processEvents();
            // The window's reads of a file left as it is find nothing, at once.
            QVERIFY(b.lister().size() == (attendu == int(tattendu::prete) ? 3u : 0u));
            QVERIFY(!b.plusRecente() == (attendu != int(tattendu::prete)));
        }
        if (attendu == int(tattendu::prete)) {
            QCOMPARE(etat, tetat::prete);
            QCOMPARE(message, QString());
            QCOMPARE(ids.size(), std::size_t(1));
            return;
        }
        QCOMPARE(etat, tetat::plus_recente);
        QVERIFY2(message.contains(dit), qPrintable(message));
        QVERIFY(ids.empty());
        QCOMPARE(fichiers.size(), 1);
        QVERIFY(QFile::exists(fichiers.front()));
        QCOMPARE(contenu(cheminBase(d)), avant);
    }

    // The versions the other parts of the program name are the ones their tables' steps make.
    void eachFamilysVersionIsItsSteps() {
        QCOMPARE(famillePartiesDeLaBibliotheque().version(), version_schema);
        QCOMPARE(familleEnCours().version(), version_en_cours);
    }

    // Every number of a row is held to its range: a row out of it is left out of every list,
    // told once, and the file is left as it is; the other game reads as ever.
    void aRowOutOfRangeIsLeftOutAndToldOnce_data() {
        QTest::addColumn<QString>("sql");
        const QString partie =
            "UPDATE parties SET %1 = %2 WHERE id = (SELECT max(id) FROM parties)";
        for (const char* colonne : {"contre_ordinateur", "commencer", "profondeur", "difficulte",
                                    "score_haut", "score_bas", "nb_coups"})
            for (const char* valeur :
                 {"-2147483648", "2147483647", "99999999999", "-1", "'quatre'", "3.5", "x'00'"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(colonne, valeur)))
                    << partie.arg(colonne, valeur);
        QTest::newRow("depth 21") << partie.arg("profondeur", "21");
        QTest::newRow("difficulty 101") << partie.arg("difficulte", "101");
        QTest::newRow("scores over 48 seeds")
            << "UPDATE parties SET score_haut = 30, score_bas = 30 WHERE id = (SELECT max(id) "
               "FROM parties)";
        QTest::newRow("a date that is no date") << partie.arg("terminee", "'hier'");
        QTest::newRow("a date a megabyte long")
            << partie.arg("terminee", "'2027' || hex(zeroblob(500000))");
        const QString revue = "INSERT INTO revues SELECT max(id), 'joueur-1', 'alignee-1', %1 "
                              "FROM parties";
        QTest::newRow("a review of more moves than the game")
            << revue.arg("2147483647, 0, 0, 0, 0, 0");
        QTest::newRow("a review of more best moves than moves") << revue.arg("1, 2, 0, 1, 0, 0");
        QTest::newRow("a review with a loss of -2^31") << revue.arg("1, 0, -2147483648, 1, 0, 0");
        QTest::newRow("a review with a loss of 2^31 - 1") << revue.arg("1, 0, 2147483647, 0, 0, 0");
    }
    void aRowOutOfRangeIsLeftOutAndToldOnce() {
        QFETCH(QString, sql);
        QTemporaryDir d;
        const qint64 mauvaise = bibliothequeDeDeuxParties(cheminBase(d));
        QVERIFY(mauvaise > 0);
        executerSql(cheminBase(d), {sql});

        tbibliotheque b(cheminBase(d));
        QSignalSpy dit(&b, &tbibliotheque::echec);
        b.attendre();
        QCOMPARE(b.etat(), tetat::prete);
        const std::vector<tligne> lignes = b.lister();
        QCOMPARE(lignes.size(), std::size_t(1));
        QVERIFY(lignes.front().id != mauvaise);
        QCOMPARE(b.ligne(mauvaise), std::nullopt);
        b.lister();
        QTRY_COMPARE(dit.count(), 1);
        QVERIFY2(dit.front().front().toString().contains("contient une partie illisible (n°\u00a0" +
                                                         QString::number(mauvaise) + ")"),
                 qPrintable(dit.front().front().toString()));
        QCOMPARE(b.lire(lignes.front().id), partieAuHasard(1));
        QCoreApplication::processEvents();
        QCOMPARE(dit.count(), 1);
        QCOMPARE(compter(cheminBase(d), "SELECT count(*) FROM parties"), 2);
    }

    // A judgement out of its range is never used: the list stops before it, and the review
    // judges that move again.
    void aJudgementOutOfRangeStopsTheList_data() {
        QTest::addColumn<QString>("valeurs");
        QTest::newRow("a value of 2^31 - 1") << "2147483647, 3, '1'";
        QTest::newRow("a value of -2^31") << "0, -2147483648, '1'";
        QTest::newRow("a move better than the best") << "5, 3, '1'";
        QTest::newRow("a column 6") << "3, 3, '6'";
        QTest::newRow("columns not in order") << "3, 3, '4,1'";
        QTest::newRow("columns a text of a megabyte") << "3, 3, hex(zeroblob(500000))";
        QTest::newRow("a value that is a text") << "'trois', 3, '1'";
    }
    void aJudgementOutOfRangeStopsTheList() {
        QFETCH(QString, valeurs);
        QTemporaryDir d;
        const qint64 id = bibliothequeDeDeuxParties(cheminBase(d));
        QVERIFY(id > 0);
        const tmethode m = methodeActuelle();
        {
            tbase base(cheminBase(d));
            base.ouvrir();
            tcoups meilleurs;
            ajouterCoup(meilleurs, 1);
            QCOMPARE(base.ajouterJugements(id, m, 0, {{2, 3, meilleurs}, {3, 3, meilleurs}}),
                     std::nullopt);
        }
        executerSql(cheminBase(d), {"DELETE FROM jugements WHERE rang = 1",
                                    QString("INSERT INTO jugements VALUES (%1, '%2', '%3', 1, %4)")
                                        .arg(id)
                                        .arg(m.valeur, m.regle, valeurs)});
        tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), tetat::prete);
        QCOMPARE(base.jugements(id, m).size(), std::size_t(1));
    }

    // A judgement of a move the game does not have is not the game's.
    void aJudgementBeyondTheGameIsNotRead() {
        QTemporaryDir d;
        const qint64 id = bibliothequeDeDeuxParties(cheminBase(d));
        QVERIFY(id > 0);
        const tmethode m = methodeActuelle();
        tbase base(cheminBase(d));
        base.ouvrir();
        const int32_t nb = base.ligne(id)->nb_coups;
        std::vector<tjugement> faits(std::size_t(nb) + 1, tjugement{1, 1, {}});
        QCOMPARE(base.ajouterJugements(id, m, 0, faits), std::nullopt);
        QCOMPARE(base.jugements(id, m).size(), std::size_t(nb));
    }

    // A text longer than any game file is refused by its length before it is read; "Revoir la
    // dernière partie" offers the newest game that can be read, and says which could not.
    void anUnreadableNewestGameLeavesTheNextOne_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("a text of 2 MiB") << "replace(hex(zeroblob(1048576)), '00', 'ab')";
        QTest::newRow("a text that is no game") << "'grenalo 1\nrien'";
        QTest::newRow("a blob") << "x'00ff'";
    }
    void anUnreadableNewestGameLeavesTheNextOne() {
        QFETCH(QString, texte);
        QTemporaryDir d;
        const qint64 recente = bibliothequeDeDeuxParties(cheminBase(d));
        QVERIFY(recente > 0);
        executerSql(
            cheminBase(d),
            {QString("UPDATE parties SET texte = %1 WHERE id = %2").arg(texte).arg(recente)});
        const QByteArray avant = contenu(cheminBase(d));

        tbibliotheque b(cheminBase(d));
        QSignalSpy dit(&b, &tbibliotheque::echec);
        b.attendre();
        QCOMPARE(b.lire(recente), std::nullopt);
        QCOMPARE(b.plusRecente(), partieAuHasard(1));
        QTRY_COMPARE(dit.count(), 1);
        QVERIFY(dit.front().front().toString().contains(QString::number(recente)));
        QCOMPARE(contenu(cheminBase(d)), avant);
    }

    // A claim is held only by a living process known by its number and its start time: a row
    // naming the system's first process, a number beyond pid_t's range (cut to 1 once), a start
    // time of 0 or another process's start time never holds the background review back.
    void anImpossibleClaimIsNeverAlive_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<qint64>("demarrage");
        const qint64 init = demarrageDe(1);
        const qint64 moi = ::getpid();
        const qint64 parent = ::getppid();
        QTest::newRow("pid 1, start time 0") << qint64(1) << qint64(0);
        QTest::newRow("pid 1, its own start time") << qint64(1) << init;
        QTest::newRow("pid 2^32 + 1, start time 0") << qint64(4294967297) << qint64(0);
        QTest::newRow("pid 2^32 + 1, the start time of pid 1") << qint64(4294967297) << init;
        QTest::newRow("pid 0") << qint64(0) << qint64(0);
        QTest::newRow("pid -1") << qint64(-1) << init;
        QTest::newRow("a living process, start time 0") << parent << qint64(0);
        QTest::newRow("a living process, another start time")
            << parent << demarrageDe(pid_t(parent)) + 1;
        QTest::newRow("this process, start time -1") << moi << qint64(-1);
    }
    void anImpossibleClaimIsNeverAlive() {
        QFETCH(qint64, pid);
        QFETCH(qint64, demarrage);
        QTemporaryDir d;
        const qint64 recente = bibliothequeDeDeuxParties(cheminBase(d));
        QVERIFY(recente > 0);
        executerSql(cheminBase(d), {QString("INSERT INTO reclamation VALUES (1, %1, %2, %3, '')")
                                        .arg(recente - 1)
                                        .arg(pid)
                                        .arg(demarrage)});
        tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), tetat::prete);
        QCOMPARE(base.reclamer(methodeActuelle()), recente);
    }

    // The check itself: a claim by the parent process with its real start time holds.
    void aClaimOfALivingProcessHolds() {
        QTemporaryDir d;
        const qint64 recente = bibliothequeDeDeuxParties(cheminBase(d));
        QVERIFY(recente > 0);
        const pid_t parent = ::getppid();
        executerSql(cheminBase(d), {QString("INSERT INTO reclamation VALUES (1, %1, %2, %3, '')")
                                        .arg(recente)
                                        .arg(parent)
                                        .arg(demarrageDe(parent))});
        tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), tetat::prete);
        QCOMPARE(base.reclamer(methodeActuelle()), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(LibraryCraftedTest)
#include "library_crafted_test.moc"
