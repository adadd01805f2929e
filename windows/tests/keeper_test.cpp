// The keeper of the games in the store, without a widget: two copies of the program never lose
// each other's games (the other copy is a child process: a claim names a process), a game is
// written only when it changed, what older versions left is taken in once, a game only memory
// holds is reported until the person answers, and every failure is told once. The failures are
// real: a data folder that cannot be made, a library from a newer version, fsync and rename failing
// in a child process through a preloaded library. Every test starts from an empty data folder of
// its own.
#include "rules/testing/saved_games.h"
#include "rules/testing/watchdog.h"
#include "windows/files/game_files.h"
#include "windows/files/keeper.h"
#include "windows/library/library.h"
#include "windows/library/older_files.h"
#include "writer_gate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

using bibliotheque::tbibliotheque;

namespace {

QString dossier() {
    return dossierDesParties();
}

QString cheminBase() {
    return bibliotheque::tbase::cheminParDefaut();
}

QStringList fichiers() {
    return QDir(dossier())
        .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)
        .filter(QRegularExpression("^(?!bibliotheque)"));
}

// The generator is seeded afresh at each call, so the same arguments are meant to give an equal
// game. Tests rely on it and call again instead of keeping the first result: partieDe(3, 5) is
// written to a file, then compared with what was resumed. A game must be in progress once the
// moves are played, since the result is dereferenced unchecked.
tpartieEnregistree partieDe(int coups, unsigned graine) {
    std::mt19937 hasard(graine);
    tpartieVoulue voulue;
    voulue.coups = coups;
    jouerPartie(voulue, hasard);
    return *partieEnCours();
}

// The bytes go in as given, whatever was there before being dropped, which is how a damaged game
// is made. A failed check returns from this helper only: the failure is recorded, but the calling
// test goes on.
void ecrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// A game of this copy being played: set up as number `numero`, with these moves.
tetatPartie enCours(uint64_t numero, const tpartieEnregistree& partie) {
    // The fields are given by position, so a change of their order in tetatPartie must be followed
    // here and in terminee(): the game being played takes the fifth place and the finished one,
    // empty here, the sixth.
    return {numero, false, false, true, partie, std::nullopt};
}

tetatPartie terminee(uint64_t numero, const tpartieEnregistree& partie) {
    return {numero, false, true, false, std::nullopt, partie};
}

// One copy of the program as the board window wires it: its library and its keeper.
struct tcopie {
    tbibliotheque bibliotheque{cheminBase()};
    tgardien gardien;
    QStringList dit;

    tcopie() {
        QObject::connect(&gardien, &tgardien::message, [this](const QString& t) { dit << t; });
        gardien.rangerDans(bibliotheque);
        QSignalSpy ouverte(&bibliotheque, &tbibliotheque::ouverte);
        ouverte.wait(20'000);
    }
    // Every write asked for done, and its report delivered.
    // Twice: a report may ask the writer for more (a claim let go once its write is done).
    void attendre() {
        for (int i = 0; i < 2; ++i) {
            bibliotheque.attendre();
            QCoreApplication::processEvents();
        }
    }
};

// The games in progress as the file holds them, read by a connection of the test's own.
std::vector<bibliotheque::tenCours> lignes() {
    bibliotheque::tbase base(cheminBase());
    base.ouvrir();
    return base.listerEnCours();
}

// A game in progress left in the store by a copy that has let it go: its id.
qint64 laissee(const QDateTime& premier_coup, const tpartieEnregistree& partie) {
    tbibliotheque b(cheminBase());
    const qint64 id = bibliotheque::nouvelIdEnCours();
    b.demanderEnCours(id, 1, {bibliotheque::tdemandeEnCours::tgenre::garder, premier_coup, partie});
    b.lacherEnCours(id);
    b.attendre();
    return id;
}

// The children.

// Another copy holding a game's claim until it is killed.
int tenirJusquAEtreTue(qint64 id) {
    tbibliotheque b(cheminBase());
    b.attendre();
    if (b.tenirEnCours(id) != bibliotheque::ttenue::prise)
        return 2;
    std::puts("tenue");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Another copy starting: what it lists, whether it may resume, and whether it resumed that game;
// its messages after.
int regarder(qint64 id) {
    tcopie c;
    const std::size_t n = c.gardien.lister().size();
    const bool peut = c.gardien.peutReprendre();
    const bool reprise = c.gardien.reprendre(id).has_value();
    std::printf("%zu %d %d\n%s", n, int(peut), int(reprise), qPrintable(c.dit.join("\n")));
    return 0;
}

// Another copy starting, as a person who cannot read the data folder's files would: its messages
// printed.
int lister() {
    tcopie c;
    c.gardien.lister();
    c.attendre();
    std::fputs(c.dit.join("\n").toUtf8().constData(), stdout);
    return 0;
}

// A call failing in it (GRENALO_ECHEC): a scenario played on a library made before, and what it
// was told printed, one message a line.
int jouerEnEchec(const QString& scenario, const QString& chemin) {
    QStringList dit;
    if (scenario == "ecrire") {
        if (const std::optional<QString> raison = ecrirePartieSurDisque(chemin, partieDe(30, 9)))
            dit << *raison;
    } else {
        tcopie c;
        if (scenario == "supprimer")
            c.gardien.supprimer({chemin.toLongLong()});
        else
            c.gardien.suivre(enCours(1, partieDe(9, 2)));
        if (!QTest::qWaitFor([&] { return !c.dit.isEmpty(); }, 20'000))
            return 1;
        c.attendre();
        dit = c.dit;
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
    if (!enfant.waitForFinished(60'000) || enfant.exitStatus() != QProcess::NormalExit ||
        enfant.exitCode() != 0)
        return "(the child failed)";
    return QString::fromUtf8(enfant.readAllStandardOutput());
}

QString regardee(qint64 id) {
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--regarder", QString::number(id)});
    if (!enfant.waitForFinished(60'000) || enfant.exitCode() != 0)
        return "(the child failed)";
    return QString::fromUtf8(enfant.readAllStandardOutput());
}

class tautreCopie {
  public:
    explicit tautreCopie(qint64 id) {
        enfant_.start(QCoreApplication::applicationFilePath(), {"--tenir", QString::number(id)});
        ok_ = enfant_.waitForReadyRead(20'000) && enfant_.readAll().startsWith("tenue");
    }
    ~tautreCopie() { tuer(); }
    void tuer() {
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
    }
    void anUnchangedGameIsNotWrittenAgain();
    void aGameIsARowFromItsFirstMoveAndItsEndOneTransaction();
    void aGameThatEndsIsNeverOfferedElsewhere();
    void aGameAnotherCopyHoldsIsNeitherDeletedNorResumedNorWritten();
    void aResumedGameIsHeld();
    void aGameLeftIsFreeForTheOthersOnceItsWriteIsDone();
    void reprendreTakesTheNewestGame();
    void theListCountsTheComputersOpening();
    void anOpenedGameIsKeptOnlyOncePlayedOn();
    void severalGamesAreDeletedAtOnce();
    void olderVersionsGamesAreTakenInOnce();
    void anOlderGameHeldByARunningOlderCopyIsLeftAndTold();
    void olderGamesStayWhenTheLibraryCannotTakeThem();
    void aFolderInAnOlderGamesPlaceIsToldAndLeft();
    void unreadableOlderGamesAtStartAreToldInOneMessage();
    void anOddEntryInAnOlderGamesPlaceIsToldAndLeft_data();
    void anOddEntryInAnOlderGamesPlaceIsToldAndLeft();
    void anOlderGameWithoutReadPermissionIsToldAndLeft();
    void theLastFinishedGameIsTheNewestThatCanBeRead();
    void aDamagedRowIsToldAndLeft();
    void aWriteWhoseCallsFailKeepsTheOldBytesAndSaysWhy_data();
    void aWriteWhoseCallsFailKeepsTheOldBytesAndSaysWhy();
    void aCommitThatFailsIsToldAndTheOldRowStays_data();
    void aCommitThatFailsIsToldAndTheOldRowStays();
    void aGameTheLibraryCannotTakeWaitsInAFile();
    void aGameOnlyMemoryHoldsIsReportedUntilLetGo();
    void eachGameOnlyMemoryHoldsIsAskedAboutAndToldOnItsOwn();
    void theLastFinishedGameIsTheOneThatEndedHere();
};

// Counted on the writer: every follow of the same game, and a game read from the store, cost
// nothing.
void KeeperTest::anUnchangedGameIsNotWrittenAgain() {
    tcopie c;
    const tpartieEnregistree p = partieDe(6, 1);
    const int avant = tbibliotheque::ecritures_en_cours;
    // Each follow once the last write is done, so that none is merged into another.
    for (int i = 0; i < 5; ++i) {
        c.gardien.suivre(enCours(1, p));
        c.attendre();
    }
    QCOMPARE(lignes().size(), 1u);
    QCOMPARE(tbibliotheque::ecritures_en_cours - avant, 1);
    for (int i = 0; i < 2; ++i) {
        c.gardien.suivre(enCours(1, partieDe(7, 1)));
        c.attendre();
    }
    QCOMPARE(tbibliotheque::ecritures_en_cours - avant, 2);
}

void KeeperTest::aGameIsARowFromItsFirstMoveAndItsEndOneTransaction() {
    tcopie c;
    QSignalSpy change(&c.gardien, &tgardien::departChange);
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-1);
    c.gardien.suivre(enCours(1, partieDe(6, 2)));
    c.attendre();
    const std::vector<bibliotheque::tenCours> l = lignes();
    QCOMPARE(l.size(), 1u);
    QCOMPARE(l.front().partie, partieDe(6, 2));
    QVERIFY(l.front().premier_coup >= avant && l.front().tenue_ici);
    c.gardien.suivre(terminee(1, partieDe(7, 2)));
    QTRY_VERIFY(lignes().empty());
    c.attendre();
    QCOMPARE(c.bibliotheque.lister().size(), 1u);
    QCOMPARE(c.bibliotheque.plusRecente(), partieDe(7, 2));
    QVERIFY(!change.isEmpty());
    QVERIFY(c.dit.isEmpty());
}

// The writer held back: the game is over here, its end not written yet, and another copy looks
// and tries to resume it all the while.
void KeeperTest::aGameThatEndsIsNeverOfferedElsewhere() {
    tcopie c;
    c.gardien.suivre(enCours(1, partieDe(6, 2)));
    c.attendre();
    const qint64 id = lignes().front().id;
    tportillonEcrivain portillon;
    c.gardien.suivre(terminee(1, partieDe(6, 2)));
    QCOMPARE(regardee(id), "0 0 0\nCette partie est en cours dans un autre Grenalo ouvert\u00a0: "
                           "elle n'a pas été reprise.");
    portillon.ouvrir();
    QTRY_VERIFY(lignes().empty());
    QCOMPARE(regardee(id).left(6), "0 0 0\n");
}

void KeeperTest::aGameAnotherCopyHoldsIsNeitherDeletedNorResumedNorWritten() {
    const qint64 id = laissee(QDateTime(QDate(2026, 12, 16), QTime(1, 33)), partieDe(5, 3));
    tcopie c;
    {
        tautreCopie autre(id);
        QVERIFY(autre.ok());
        QVERIFY(c.gardien.lister().empty());
        QVERIFY(!c.gardien.peutReprendre());
        c.gardien.supprimer({id});
        QCOMPARE(c.dit, QStringList{"Cette partie est en cours dans un autre Grenalo ouvert\u00a0: "
                                    "elle n'a pas été supprimée."});
        QCOMPARE(c.gardien.reprendre(id), std::nullopt);
        QCOMPARE(c.dit.size(), 2);
        QVERIFY(c.dit[1].contains("un autre Grenalo ouvert"));
        // "Reprendre la partie", offered while it was free: taken meanwhile, and said so.
        QCOMPARE(c.gardien.reprendreLaDerniere(), std::nullopt);
        QCOMPARE(c.dit.size(), 3);
        QCOMPARE(c.dit[2], "La partie à reprendre a été prise par un autre Grenalo ouvert\u00a0: "
                           "elle n'a pas été reprise.");
        c.attendre();
        QCOMPARE(lignes().front().partie, partieDe(5, 3));
    }
    // Killed, its game is free.
    QVERIFY(c.gardien.peutReprendre());
    QCOMPARE(c.gardien.lister().size(), 1u);
    QCOMPARE(c.gardien.reprendre(id), partieDe(5, 3));
}

void KeeperTest::aResumedGameIsHeld() {
    const tpartieEnregistree p = partieDe(5, 4);
    const qint64 id = laissee(QDateTime::currentDateTime(), p);
    tcopie c;
    QCOMPARE(c.gardien.reprendre(id), p);
    QVERIFY(regardee(id).startsWith("0 0 0\n"));
    // Played on here: written under the claim it holds.
    c.gardien.suivre(enCours(1, partieDe(6, 4)));
    c.attendre();
    QCOMPARE(lignes().front().partie, partieDe(6, 4));
}

// A game left (another set up after it) keeps its claim while its write is under way, and lets it
// go once that write is done, not when this copy exits.
void KeeperTest::aGameLeftIsFreeForTheOthersOnceItsWriteIsDone() {
    tcopie c;
    c.gardien.suivre(enCours(1, partieDe(6, 5)));
    c.gardien.suivre(enCours(2, partieDe(3, 6)));
    c.gardien.suivre(enCours(3, partieDe(4, 7)));
    c.attendre();
    QCOMPARE(lignes().size(), 3u);
    qint64 premiere = 0;
    for (const bibliotheque::tenCours& l : lignes())
        if (l.partie == partieDe(6, 5))
            premiere = l.id;
    QVERIFY(premiere != 0);
    QVERIFY(regardee(premiere).startsWith("1 1 1\n"));
}

void KeeperTest::reprendreTakesTheNewestGame() {
    const QDateTime recente(QDate(2026, 12, 17), QTime(9, 0));
    laissee(recente, partieDe(4, 5));
    laissee(recente.addMSecs(1), partieDe(3, 5));
    laissee(QDateTime(QDate(2026, 12, 16), QTime(1, 33)), partieDe(6, 5)); // written last
    tcopie c;
    const std::vector<tpartieInterrompue> liste = c.gardien.lister();
    QCOMPARE(liste.size(), 3u);
    QCOMPARE(liste[0].partie, partieDe(3, 5));
    QCOMPARE(liste[2].partie, partieDe(6, 5));
    QCOMPARE(liste[2].premier_coup, QDateTime(QDate(2026, 12, 16), QTime(1, 33)));
    QCOMPARE(c.gardien.reprendreLaDerniere(), partieDe(3, 5));
}

// "6 coups" for the computer's opening and five moves after it.
void KeeperTest::theListCountsTheComputersOpening() {
    std::mt19937 hasard(8);
    jouerPartie({true, false, 5, 0, 0, 4, 100}, hasard);
    const tpartieEnregistree p = *partieEnCours();
    QVERIFY(p.ouverture.has_value());
    QCOMPARE(p.coups.size(), 5u);
    laissee(QDateTime::currentDateTime(), p);
    tcopie c;
    QCOMPARE(c.gardien.lister().front().nb_coups, 6u);
}

void KeeperTest::anOpenedGameIsKeptOnlyOncePlayedOn() {
    tcopie c;
    const tpartieEnregistree ouverte = partieDe(8, 6);
    c.gardien.avantOuverture(ouverte);
    c.gardien.suivre(enCours(1, ouverte));
    c.attendre();
    QVERIFY(lignes().empty());
    c.gardien.suivre(enCours(1, partieDe(9, 6)));
    c.attendre();
    QCOMPARE(lignes().size(), 1u);
}

void KeeperTest::severalGamesAreDeletedAtOnce() {
    std::vector<qint64> ids;
    for (int i = 1; i <= 3; ++i)
        ids.push_back(laissee(QDateTime::currentDateTime().addSecs(i), partieDe(i, 7)));
    tcopie c;
    QSignalSpy change(&c.gardien, &tgardien::departChange);
    c.gardien.supprimer({ids[0], ids[1]});
    QCOMPARE(c.gardien.lister().size(), 1u); // at once, while the writer removes them
    c.attendre();
    QCOMPARE(lignes().size(), 1u);
    QCOMPARE(lignes().front().id, ids[2]);
    QVERIFY(change.size() >= 1);
    QVERIFY(c.dit.isEmpty());
}

// Each file removed only once its row is committed, its lock with it; the time of its first move
// kept from its name.
void KeeperTest::olderVersionsGamesAreTakenInOnce() {
    const QString chemin = dossier() + "/partie-20261216-013300-4242-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 8)), std::nullopt);
    ecrireOctets(bibliotheque::verrouDe(chemin), "4242\ngrenalo\nmachine\n");
    {
        tcopie c;
        c.attendre();
        QTRY_VERIFY(!QFile::exists(chemin));
        QVERIFY(!QFile::exists(bibliotheque::verrouDe(chemin)));
        const std::vector<tpartieInterrompue> liste = c.gardien.lister();
        QCOMPARE(liste.size(), 1u);
        QCOMPARE(liste.front().partie, partieDe(5, 8));
        QCOMPARE(liste.front().premier_coup, QDateTime(QDate(2026, 12, 16), QTime(1, 33)));
    }
    tcopie d;
    QCOMPARE(d.gardien.lister().size(), 1u); // once
}

void KeeperTest::anOlderGameHeldByARunningOlderCopyIsLeftAndTold() {
    const QString chemin = dossier() + "/partie-20261216-013300-4242-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 8)), std::nullopt);
    auto verrou = std::make_unique<QLockFile>(bibliotheque::verrouDe(chemin));
    QVERIFY(verrou->tryLock(0));
    tcopie c;
    c.attendre();
    QCOMPARE(c.dit,
             QStringList{"La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 est en cours dans "
                         "un Grenalo plus ancien encore ouvert\u00a0: elle reste dans son fichier, "
                         "«\u00a0partie-20261216-013300-4242-1.grenalo\u00a0», et Grenalo la "
                         "reprendra parmi les parties interrompues quand l'autre l'aura laissée."});
    QVERIFY(QFile::exists(chemin));
    QVERIFY(c.gardien.lister().empty());
    c.attendre();
    // Let go: taken in the next time the start window looks.
    verrou.reset();
    c.gardien.peutReprendre(); // the start window looks again, and the take-in is asked for
    c.attendre();
    QTRY_VERIFY(!QFile::exists(chemin));
    QCOMPARE(c.gardien.lister().size(), 1u);
    QCOMPARE(c.dit.size(), 1);
}

// A library from a newer version takes nothing: the older files stay as they are.
void KeeperTest::olderGamesStayWhenTheLibraryCannotTakeThem() {
    { tbibliotheque b(cheminBase()); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "version");
        db.setDatabaseName(cheminBase());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("PRAGMA user_version = 99"));
    }
    QSqlDatabase::removeDatabase("version");
    const QString chemin = dossier() + "/partie-20261216-013300-4242-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 8)), std::nullopt);
    tcopie c;
    c.attendre();
    c.gardien.lister();
    c.gardien.peutReprendre();
    c.attendre();
    QVERIFY(QFile::exists(chemin));
    QCOMPARE(lirePartieSurDisque(chemin).index(), 0u);
}

// Neither damaged nor moved aside: read again once its cause is gone.
void KeeperTest::aFolderInAnOlderGamesPlaceIsToldAndLeft() {
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    QVERIFY(QDir().mkpath(chemin));
    tcopie c;
    c.attendre();
    QVERIFY(c.gardien.lister().empty());
    QCOMPARE(c.dit, QStringList{"La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 ne peut "
                                "pas être lue pour l'instant\u00a0: c'est un dossier, pas une "
                                "partie. Elle est restée à sa place."});
    QVERIFY(!c.gardien.peutReprendre());
    QCOMPARE(fichiers(), QStringList{"partie-20261216-013300-1-1.grenalo"});
    QCOMPARE(c.dit.size(), 1); // once a run

    QVERIFY(QDir(chemin).removeRecursively());
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(3, 8)), std::nullopt);
    c.gardien.lister();
    c.attendre();
    QTRY_COMPARE(c.gardien.lister().size(), 1u);
    QVERIFY(c.gardien.peutReprendre());
}

void KeeperTest::unreadableOlderGamesAtStartAreToldInOneMessage() {
    ecrireOctets(dossier() + "/partie-20261216-013300-1-1.grenalo",
                 "Grenalo partie 1\nmode: deux personnes\ncommencer: oui\nprofondeur: 99\n");
    ecrireOctets(dossier() + "/partie-20261216-013400-1-1.grenalo", "");
    QVERIFY(QDir().mkpath(dossier() + "/partie-20261216-013500-1-1.grenalo"));
    tcopie c;
    c.gardien.verifierAuDemarrage();
    c.attendre();
    QCOMPARE(c.dit.size(), 1);
    const QString texte = c.dit[0];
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
    c.gardien.verifierAuDemarrage();
    QCOMPARE(c.dit.size(), 1);
}

// Whatever else holds an older game's name is told at start-up with its cause, and left there.
void KeeperTest::anOddEntryInAnOlderGamesPlaceIsToldAndLeft_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("a loop of links") << "trop de liens symboliques";
    QTest::newRow("a link to /dev/zero") << "ce n'est pas un fichier ordinaire";
    QTest::newRow("a pipe") << "ce n'est pas un fichier ordinaire";
}

void KeeperTest::anOddEntryInAnOlderGamesPlaceIsToldAndLeft() {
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
    tcopie c;
    c.attendre();
    QVERIFY(c.gardien.lister().empty());
    QCOMPARE(c.dit, QStringList{"La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 ne peut "
                                "pas être lue pour l'instant\u00a0: " +
                                cause + ". Elle est restée à sa place."});
    QVERIFY(QFileInfo(chemin).isSymLink() || QFileInfo::exists(chemin));
}

// Read by a child process that cannot read it: this user, or "nobody" when the test runs as root,
// the data folder open to it so that it could move the file if it wanted.
void KeeperTest::anOlderGameWithoutReadPermissionIsToldAndLeft() {
    const QString chemin = dossier() + "/partie-20261216-013300-1-1.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(3, 8)), std::nullopt);
    QVERIFY(QFile::setPermissions(chemin, QFileDevice::Permissions{}));
    QProcess enfant;
    if (::getuid() == 0) {
        for (QDir d(dossier()); d.path() != QDir::rootPath() && d.path() != "/tmp"; d.cdUp())
            QVERIFY(::chmod(QFile::encodeName(d.path()).constData(), 0755) == 0);
        enfant.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        });
    }
    enfant.start(QCoreApplication::applicationFilePath(), {"--lister"});
    QVERIFY(enfant.waitForFinished(60'000));
    QCOMPARE(enfant.exitCode(), 0);
    const QString dit = QString::fromUtf8(enfant.readAllStandardOutput());
    QVERIFY2(dit.contains("La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 ne peut pas "
                          "être lue pour l'instant\u00a0: permission refusée. Elle est restée à "
                          "sa place."),
             qPrintable(dit));
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(lirePartieSurDisque(chemin).index(), 0u);
    QVERIFY(!fichiers().join(" ").contains("abimee"));
}

void KeeperTest::theLastFinishedGameIsTheNewestThatCanBeRead() {
    qint64 recente = 0;
    {
        bibliotheque::tbase base(cheminBase());
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDateTime t = QDateTime::currentDateTime();
        base.ajouter(partieDe(6, 12), t.addSecs(-60));
        recente = std::get<qint64>(base.ajouter(partieDe(7, 12), t));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "main");
        db.setDatabaseName(cheminBase());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(
            QString("UPDATE parties SET texte = 'abîmé' WHERE id = %1").arg(recente)));
    }
    QSqlDatabase::removeDatabase("main");
    tcopie c;
    c.dit.clear();
    QCOMPARE(std::get<tpartieEnregistree>(c.gardien.derniereTerminee()), partieDe(6, 12));
    QTRY_COMPARE(c.dit.size(), 1);
    QVERIFY2(c.dit[0].contains("contient une partie illisible (n°\u00a0" +
                               QString::number(recente) + ")"),
             qPrintable(c.dit[0]));
}

// A row whose text another program changed: told once, offered never, left as it is.
void KeeperTest::aDamagedRowIsToldAndLeft() {
    const qint64 id = laissee(QDateTime(QDate(2026, 12, 16), QTime(1, 33)), partieDe(5, 9));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "abimer");
        db.setDatabaseName(cheminBase());
        QVERIFY(db.open());
        QVERIFY(
            QSqlQuery(db).exec("UPDATE en_cours SET texte = 'Grenalo partie 1\nmode: trois\n'"));
    }
    QSqlDatabase::removeDatabase("abimer");
    tcopie c;
    QVERIFY(c.gardien.lister().empty());
    QVERIFY(!c.gardien.peutReprendre());
    QCOMPARE(c.gardien.reprendre(id), std::nullopt);
    QCOMPARE(c.dit.size(), 1);
    QVERIFY2(c.dit[0].startsWith("La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 est "
                                 "abîmée et ne peut pas être reprise. Ligne 2\u00a0: "),
             qPrintable(c.dit[0]));
    QCOMPARE(lignes().size(), 1u);
}

// The save's checked write, the calls failing for real.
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
    const QString chemin = dossier() + "/sauvee.grenalo";
    QCOMPARE(ecrireFichierPartie(chemin, partieDe(5, 10)), std::nullopt);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    f.close();
    QCOMPARE(enEchec(appel, "ecrire", chemin), "le disque a signalé une erreur.");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll() == avant, ancien);
    QCOMPARE(fichiers(), QStringList{"sauvee.grenalo"});
}

// The store's commits failing as a failing disk would fail them: the move or the deletion told,
// the row as it was, and, with no file beside the library either, the game asked about.
void KeeperTest::aCommitThatFailsIsToldAndTheOldRowStays_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("dit");
    QTest::addRow("a move") << "garder"
                            << "La partie en cours ne peut plus être gardée sur le disque\u00a0: "
                               "le disque a signalé une erreur de lecture ou d'écriture. Pour ne "
                               "pas la perdre, enregistrez-la ailleurs (Ctrl+S).";
    QTest::addRow("a deletion") << "supprimer"
                                << "La partie interrompue du 16/12/2026 à 1\u00a0h\u00a033 n'a "
                                   "pas pu être supprimée. La bibliothèque des parties n'a pas pu "
                                   "la réserver pour l'instant.";
}

void KeeperTest::aCommitThatFailsIsToldAndTheOldRowStays() {
    QFETCH(QString, scenario);
    QFETCH(QString, dit);
    const qint64 id = laissee(QDateTime(QDate(2026, 12, 16), QTime(1, 33)), partieDe(5, 10));
    QCOMPARE(enEchec("fsync", scenario, QString::number(id)), dit);
    const std::vector<bibliotheque::tenCours> l = lignes();
    QCOMPARE(l.size(), 1u);
    QCOMPARE(l.front().partie, partieDe(5, 10));
    QCOMPARE(fichiers(), QStringList{});
}

// A library from a newer version: the game is safe in a file beside it, not in memory only.
void KeeperTest::aGameTheLibraryCannotTakeWaitsInAFile() {
    { tbibliotheque b(cheminBase()); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "version");
        db.setDatabaseName(cheminBase());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("UPDATE en_cours_schema SET version = 99"));
    }
    QSqlDatabase::removeDatabase("version");
    tcopie c;
    c.gardien.suivre(enCours(1, partieDe(5, 11)));
    c.attendre();
    QVERIFY(!c.gardien.enMemoireSeulement());
    const QStringList attente = fichiers().filter(QRegularExpression("^en-cours-.*\\.grenalo$"));
    QCOMPARE(attente.size(), 1);
    QVERIFY2(c.dit.join("\n").contains(
                 "La partie attend dans le fichier «\u00a0" + attente.front() +
                 "\u00a0»\u00a0; Grenalo la rangera dans les parties interrompues au premier "
                 "démarrage où la bibliothèque pourra la recevoir."),
             qPrintable(c.dit.join("\n")));
    QCOMPARE(lirePartieSurDisque(dossier() + "/" + attente.front()).index(), 0u);
}

// A file in the data folder's place: neither the library nor a file beside it can be written.
void KeeperTest::aGameOnlyMemoryHoldsIsReportedUntilLetGo() {
    QVERIFY(QDir(dossier()).removeRecursively());
    ecrireOctets(dossier(), "");
    tcopie c;
    c.dit.clear();
    const tpartieEnregistree p = partieDe(4, 11);
    c.gardien.suivre(enCours(1, p));
    QTRY_VERIFY(c.gardien.enMemoireSeulement().has_value());
    QCOMPARE(c.gardien.enMemoireSeulement()->partie, p);
    QVERIFY(!c.gardien.enMemoireSeulement()->terminee);
    c.gardien.suivre(enCours(1, partieDe(5, 11)));
    QTRY_COMPARE(c.gardien.enMemoireSeulement()->partie, partieDe(5, 11));
    QCOMPARE(c.dit.size(), 1); // once a game and cause
    c.gardien.laisserEnMemoire();
    QVERIFY(!c.gardien.enMemoireSeulement());

    c.gardien.suivre(terminee(2, partieDe(6, 11)));
    QTRY_VERIFY(c.gardien.enMemoireSeulement().has_value());
    QVERIFY(c.gardien.enMemoireSeulement()->terminee);
    QCOMPARE(c.dit.size(), 2);
    QVERIFY(QFile::remove(dossier()));
}

// Two games only memory holds are two questions, and two messages: one answer drops one, and the
// next finished game lost is asked about again.
void KeeperTest::eachGameOnlyMemoryHoldsIsAskedAboutAndToldOnItsOwn() {
    QVERIFY(QDir(dossier()).removeRecursively());
    ecrireOctets(dossier(), "");
    tcopie c;
    c.dit.clear();
    c.gardien.suivre(terminee(1, partieDe(6, 12)));
    QTRY_VERIFY(c.gardien.enMemoireSeulement().has_value());
    c.gardien.suivre(enCours(2, partieDe(4, 13)));
    QTRY_COMPARE(c.dit.size(), 2);
    // The game in progress is asked about first; the finished one stays to be asked.
    QVERIFY(!c.gardien.enMemoireSeulement()->terminee);
    c.gardien.laisserEnMemoire();
    QVERIFY(c.gardien.enMemoireSeulement().has_value());
    QVERIFY(c.gardien.enMemoireSeulement()->terminee);
    QCOMPARE(c.gardien.enMemoireSeulement()->partie, partieDe(6, 12));
    c.gardien.laisserEnMemoire();
    QVERIFY(!c.gardien.enMemoireSeulement());

    // Another finished game lost for the same cause: told, and asked about.
    c.gardien.suivre(terminee(3, partieDe(7, 12)));
    QTRY_COMPARE(c.dit.size(), 3);
    QVERIFY(c.gardien.enMemoireSeulement().has_value());
    QCOMPARE(c.gardien.enMemoireSeulement()->partie, partieDe(7, 12));
    QVERIFY(QFile::remove(dossier()));
}

// Whatever the library holds: here another copy finished a game since.
void KeeperTest::theLastFinishedGameIsTheOneThatEndedHere() {
    tcopie c;
    QVERIFY(!c.gardien.derniereTermineeExiste());
    c.gardien.suivre(terminee(1, partieDe(6, 12)));
    c.attendre();
    QCOMPARE(c.bibliotheque.lister().size(), 1u);
    c.bibliotheque.enregistrer(partieDe(7, 12));
    c.attendre();
    QCOMPARE(std::get<tpartieEnregistree>(c.gardien.derniereTerminee()), partieDe(6, 12));
    tcopie autre;
    QCOMPARE(std::get<tpartieEnregistree>(autre.gardien.derniereTerminee()), partieDe(7, 12));
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("grenalo");
    QStandardPaths::setTestModeEnabled(true);
    if (argc > 2 && QByteArray(argv[1]) == "--tenir")
        return tenirJusquAEtreTue(QByteArray(argv[2]).toLongLong());
    if (argc > 1 && QByteArray(argv[1]) == "--lister")
        return lister();
    if (argc > 2 && QByteArray(argv[1]) == "--regarder")
        return regarder(QByteArray(argv[2]).toLongLong());
    if (argc > 3 && QByteArray(argv[1]) == "--en-echec")
        return jouerEnEchec(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    KeeperTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "keeper_test.moc"
