// The programme without a window: the real library, notebook and keeper in a folder of the test's
// own, the real searches at shallow depths, the rules' seam and the person's answers recorded. The
// commands, the one gate before a game only memory holds is dropped, the background review giving
// way to every search, and a finished game leaving the interrupted games only once the library
// holds it.

#include "rules/current_game.h"
#include "rules/game.h"
#include "rules/testing/game_setup.h"
#include "rules/testing/recorder.h"
#include "rules/testing/saved_games.h"
#include "windows/files/game_files.h"
#include "windows/files/interrupted_games.h"
#include "windows/programme/programme.h"
#include "windows/progress/verdict.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace {

// A pit of the exercise's position that the stored judgement does not value: searched.
std::optional<uint8_t> pitNonValue(const progres::texercice& e) {
    for (uint8_t c = 0; c < nb_colonnes; ++c)
        if (progres::coupPermis(e, c) && !progres::verdictConnu(e, c))
            return c;
    return std::nullopt;
}

// An exercise from a game at depth 4 reviewed as the background review does, with a pit left to
// search.
progres::texercice exerciceAvecPitACherche() {
    const std::atomic<bool> arret{false};
    for (uint32_t graine = 1;; ++graine) {
        std::mt19937 hasard(graine);
        const tpartieEnregistree p = partieTermineeAuHasard(hasard, true, false, 4);
        trevue revue(std::size_t(1) << 20, 1);
        const std::vector<tjugement> j = revue.revoir(coupsDeLaPartie(p), 4, arret);
        const std::vector<progres::texercice> e = progres::exercicesDeLaPartie(1, p, j);
        if (!e.empty() && pitNonValue(e.front()))
            return e.front();
    }
}

// The rules' seam as the windows fill it: messages recorded, the game's end back to the
// programme.
class tfenetresDuProgramme final : public tenregistreur {
  public:
    explicit tfenetresDuProgramme(tprogramme& programme) : programme_(programme) {}
    void retourDepart() override {
        tenregistreur::retourDepart();
        programme_.finDePartie();
    }

  private:
    tprogramme& programme_;
};

// The person's answers, as each test says; the questions about games only memory holds kept in
// order, and the files asked for counted.
class treponsesDuTest final : public treponses {
  public:
    QStringList questions_perte;
    tchoixPerte reponse_perte = tchoixPerte::annuler;
    int fichiers_demandes = 0;

    QString choisirFichier(bool) override {
        ++fichiers_demandes;
        return {};
    }
    bool confirmerRemplacement(const QString&) override { return false; }
    tchoixPerte garderOuAbandonner(const QString& question) override {
        questions_perte << question;
        return reponse_perte;
    }
    bool confirmerSuppression(const QString&) override { return false; }
};

// The games in progress the library's file holds, read by a connection of the test's own.
std::vector<bibliotheque::tenCours> lignesEnCours(tprogramme& p) {
    bibliotheque::tbase base(p.bibliotheque().chemin());
    base.ouvrir();
    return base.listerEnCours();
}

// The interrupted games' folder is a file: no game's file can be written.
void boucherLesParties() {
    const QString donnees = dossierDesParties();
    QDir(donnees).removeRecursively();
    QDir().mkpath(QFileInfo(donnees).absolutePath());
    QFile bouchon(donnees);
    bouchon.open(QIODevice::WriteOnly);
}

// The programme as main() builds it, before any window: its library in the test's folder (or at
// a path no library can be made at), the rules' seam and the answers in place.
struct tprogrammeOuvert {
    QTemporaryDir dossier;
    std::unique_ptr<tprogramme> programme;
    std::unique_ptr<tfenetresDuProgramme> fenetres;
    treponsesDuTest reponses;

    explicit tprogrammeOuvert(bool bibliotheque_impossible = false,
                              const std::function<void()>& preparer = {}) {
        QStandardPaths::setTestModeEnabled(true);
        QDir(dossierDesParties()).removeRecursively();
        QFile(dossierDesParties()).remove();
        QDir().mkpath(dossierDesParties());
        if (preparer)
            preparer();
        reinitialiserEtat();
        QString chemin = dossier.filePath("bibliotheque.sqlite");
        if (bibliotheque_impossible) {
            QFile bouchon(dossier.filePath("bouchon"));
            bouchon.open(QIODevice::WriteOnly);
            chemin = dossier.filePath("bouchon/bibliotheque.sqlite");
        }
        programme = std::make_unique<tprogramme>(chemin, std::size_t(1) << 20);
        fenetres = std::make_unique<tfenetresDuProgramme>(*programme);
        programme->repondrePar(&reponses);
        programme->bibliotheque().attendre();
        QCoreApplication::processEvents();
        programme->carnet().attendre();
        QCoreApplication::processEvents();
    }
    ~tprogrammeOuvert() {
        programme->repondrePar(nullptr);
        fenetres.reset();
        programme.reset();
        QFile(dossierDesParties()).remove();
    }

    tderoulement& flux() { return programme->flux(); }
    // Every write asked for is done and reported.
    void attendreLesEcritures() {
        // Twice: a report may ask the writer for more (a claim let go once its write is done).
        for (int i = 0; i < 2; ++i) {
            programme->bibliotheque().attendre();
            QCoreApplication::processEvents();
        }
    }
};

QString ecrire(const QTemporaryDir& dossier, const QString& nom, const tpartieEnregistree& p) {
    const QString chemin = dossier.filePath(nom);
    if (ecrireFichierPartie(chemin, p))
        qFatal("the test's game could not be written");
    return chemin;
}

// A finished game between two people, and the same game two moves before its end.
struct tpartieFinie {
    tpartieEnregistree finie;
    tpartieEnregistree presque;
};
tpartieFinie partieFinieEntreDeux(unsigned graine) {
    std::mt19937 hasard(graine);
    tpartieFinie p;
    do
        p.finie = partieTermineeAuHasard(hasard, false, false, 2);
    while (p.finie.coups.size() < 4);
    p.presque = p.finie;
    p.presque.coups.resize(p.finie.coups.size() - 2);
    return p;
}

void jouer(tderoulement& flux, uint8_t colonne) {
    flux.jouerCase(tcase{colonne, rangee(joueur)});
}

} // namespace

class ProgrammeTest : public QObject {
    Q_OBJECT

  private slots:
    void eachCommandThatCouldDropAGameAsksOnceForEach_data();
    void eachCommandThatCouldDropAGameAsksOnceForEach();
    void theWindowsAreToldWhichShows();
    void theBackgroundReviewGivesWayToEverySearchOnce();
    void aFinishedGameLeavesTheInterruptedGamesOnceTheLibraryHoldsIt();
    void theLibrarysGamesAreOneModelThatFollowsEachChange();
};

// The commands that could drop a game only memory holds, and what each one does once let through.
struct tcommande {
    std::function<void(tprogramme&, const tpartieEnregistree& finie)> agir;
    // What the command did, seen from the programme: true when it acted.
    std::function<bool(tprogrammeOuvert&, uint64_t numero_avant)> a_agi;
};

void ProgrammeTest::eachCommandThatCouldDropAGameAsksOnceForEach_data() {
    QTest::addColumn<QString>("commande");
    for (const char* nom : {"nouvelle partie", "recommencer", "démonstration", "reprendre",
                            "reprendre une interrompue", "ouvrir", "revoir la dernière",
                            "revoir une partie de la bibliothèque", "revoir une partie choisie",
                            "fermer le plateau", "quitter"})
        QTest::newRow(nom) << QString(nom);
}

// Two games only memory holds: the finished one, which neither the library nor a file beside it
// could take, and the one on the board, whose file could not be written. Each command asks about
// each of them once, the game on the board first; "Annuler" to the first question changes
// nothing.
void ProgrammeTest::eachCommandThatCouldDropAGameAsksOnceForEach() {
    QFETCH(QString, commande);
    const std::map<QString, tcommande> commandes = {
        {"nouvelle partie",
         {[](tprogramme& p, const auto&) { p.nouvellePartie(); },
          [](tprogrammeOuvert& o, uint64_t n) { return o.flux().numeroPartie() == n + 1; }}},
        {"recommencer",
         {[](tprogramme& p, const auto&) { p.recommencer(); },
          [](tprogrammeOuvert& o, uint64_t n) { return o.flux().numeroPartie() == n + 1; }}},
        {"démonstration",
         {[](tprogramme& p, const auto&) { p.demonstration(); },
          [](tprogrammeOuvert& o, uint64_t) { return o.flux().enDemonstration(); }}},
        // The game this copy left last is the one on the board, from memory.
        {"reprendre",
         {[](tprogramme& p, const auto&) { p.reprendre(); },
          [](tprogrammeOuvert& o, uint64_t n) { return o.flux().numeroPartie() == n + 1; }}},
        {"reprendre une interrompue",
         {[](tprogramme& p, const auto&) {
              p.reprendreInterrompue(bibliotheque::nouvelIdEnCours());
          },
          [](tprogrammeOuvert& o, uint64_t) {
              return !o.fenetres->messages.empty(); // no such game any more: told
          }}},
        {"ouvrir",
         {[](tprogramme& p, const auto&) { p.ouvrir(); },
          [](tprogrammeOuvert& o, uint64_t) { return o.reponses.fichiers_demandes == 1; }}},
        {"revoir la dernière",
         {[](tprogramme& p, const auto&) { p.revoirDerniere(); },
          [](tprogrammeOuvert& o, uint64_t) { return o.flux().enRevue(); }}},
        {"revoir une partie de la bibliothèque",
         {[](tprogramme& p, const auto&) { p.revoirPartieDeLaBibliotheque(1); },
          [](tprogrammeOuvert& o, uint64_t) {
              return !o.fenetres->messages.empty() &&
                     o.fenetres->messages.back() ==
                         "Cette partie n'a pas pu être lue dans la bibliothèque.";
          }}},
        {"revoir une partie choisie",
         {[](tprogramme& p, const tpartieEnregistree& finie) { p.revoirPartieEnregistree(finie); },
          [](tprogrammeOuvert& o, uint64_t) { return o.flux().enRevue(); }}},
        {"fermer le plateau",
         {[](tprogramme& p, const auto&) { p.fermerPlateau(); },
          [](tprogrammeOuvert& o, uint64_t) { return !o.flux().partieSurLePlateau(); }}},
        {"quitter",
         {[](tprogramme& p, const auto&) { QVERIFY(p.peutQuitter()); },
          [](tprogrammeOuvert& o, uint64_t) { return o.reponses.questions_perte.size() == 3; }}},
    };
    const tcommande& c = commandes.at(commande);
    const tpartieFinie partie = partieFinieEntreDeux(3);
    tprogrammeOuvert o(true, boucherLesParties);
    o.programme->ouvrirFichier(ecrire(o.dossier, "presque.grenalo", partie.presque));
    jouer(o.flux(), partie.finie.coups[partie.finie.coups.size() - 2]);
    jouer(o.flux(), partie.finie.coups.back()); // the end: the library cannot take it
    QCOMPARE(o.fenetres->retours, 1);
    QVERIFY(!o.flux().partieSurLePlateau());
    // Set up before the library says it lost the game, so that no question comes between.
    choisirDeuxPersonnes(true, 2);
    o.programme->nouvellePartie();
    jouer(o.flux(), 2); // its file cannot be written
    o.attendreLesEcritures();
    QVERIFY(o.programme->gardien().enMemoireSeulement().has_value());
    QVERIFY(o.reponses.questions_perte.isEmpty());
    o.fenetres->messages.clear();

    const uint64_t numero = o.flux().numeroPartie();
    const std::optional<tpartieEnregistree> jouee = partieJouee();
    QSignalSpy montre(o.programme.get(), &tprogramme::departAMontrer);
    QSignalSpy cache(o.programme.get(), &tprogramme::departACacher);
    o.reponses.reponse_perte = treponses::tchoixPerte::annuler;
    if (commande == "quitter")
        QVERIFY(!o.programme->peutQuitter());
    else
        c.agir(*o.programme, partie.finie);
    QCOMPARE(o.reponses.questions_perte.size(), 1);
    QVERIFY(o.reponses.questions_perte[0].startsWith("La partie en cours "));
    QCOMPARE(o.flux().numeroPartie(), numero);
    QCOMPARE(partieJouee(), jouee);
    QCOMPARE(o.flux().phase(), tphase::main_personne);
    QCOMPARE(o.reponses.fichiers_demandes, 0);
    QCOMPARE(cache.count(), 0);
    QVERIFY(o.fenetres->messages.empty());
    QVERIFY(!c.a_agi(o, numero));

    o.reponses.reponse_perte = treponses::tchoixPerte::abandonner;
    c.agir(*o.programme, partie.finie);
    QCOMPARE(o.reponses.questions_perte.size(), 3);
    QVERIFY(o.reponses.questions_perte[1].startsWith("La partie en cours "));
    QVERIFY(o.reponses.questions_perte[2].startsWith("La dernière partie terminée "));
    QVERIFY(c.a_agi(o, numero));
    // Dropped: nothing is asked again.
    QVERIFY(o.programme->laisserPartirLesParties());
    QCOMPARE(o.reponses.questions_perte.size(), 3);
    o.flux().abandonner();
}

// Which window shows follows the programme's signals, in the order the windows need them.
void ProgrammeTest::theWindowsAreToldWhichShows() {
    tprogrammeOuvert o;
    QStringList dits;
    const auto suivre = [&](auto signal, const char* nom) {
        QObject::connect(o.programme.get(), signal, o.programme.get(),
                         [&dits, nom] { dits << nom; });
    };
    suivre(&tprogramme::departAMontrer, "départ montré");
    suivre(&tprogramme::departACacher, "départ caché");
    suivre(&tprogramme::plateauACacher, "plateau caché");
    suivre(&tprogramme::fermetureDemandee, "fermeture");

    const tpartieFinie partie = partieFinieEntreDeux(5);
    o.programme->ouvrirFichier(ecrire(o.dossier, "presque.grenalo", partie.presque));
    QCOMPARE(dits, QStringList{"départ caché"});
    QCOMPARE(o.flux().phase(), tphase::main_personne);
    jouer(o.flux(), partie.finie.coups[partie.finie.coups.size() - 2]);
    jouer(o.flux(), partie.finie.coups.back());
    // The game's end reaches the programme: the result told, then the board hidden and the start
    // window shown, before the move's handler returns.
    QCOMPARE(dits, (QStringList{"départ caché", "plateau caché", "départ montré"}));
    QVERIFY(!o.flux().partieSurLePlateau());
    QCOMPARE(o.fenetres->messages.size(), std::size_t(1));

    dits.clear();
    choisirDeuxPersonnes(true, 2);
    o.programme->nouvellePartie();
    QVERIFY(o.flux().partieSurLePlateau());
    QVERIFY(dits.isEmpty()); // the start window hid itself as its buttons write the settings
    QVERIFY(o.programme->fermerPlateau());
    QCOMPARE(dits, QStringList{"départ montré"});
    QVERIFY(!o.flux().partieSurLePlateau());
    o.programme->quitter();
    QCOMPARE(dits, (QStringList{"départ montré", "fermeture"}));
    o.attendreLesEcritures();
}

// Each search of the board pauses the library's review while it runs and lets it go once done,
// once each; the exercises' search does the same through the programme.
void ProgrammeTest::theBackgroundReviewGivesWayToEverySearchOnce() {
    tprogrammeOuvert o;
    tprogramme& p = *o.programme;
    const bibliotheque::trevueDeFond& fond = p.revueDeFond();
    struct tsuivi {
        int debuts = 0, fins = 0;
        bool pause_au_debut = false, reprise_a_la_fin = true;
    };
    std::map<QString, tsuivi> suivis;
    const auto suivre = [&](const QString& nom, bool cherche) {
        tsuivi& s = suivis[nom];
        if (cherche) {
            ++s.debuts;
            s.pause_au_debut = fond.suspendue();
        } else {
            ++s.fins;
            s.reprise_a_la_fin = s.reprise_a_la_fin && !fond.suspendue();
        }
    };
    for (const auto& [nom, recherche] :
         {std::pair<QString, treflexion*>{"coup", &p.rechercheCoup()},
          {"conseil", &p.rechercheConseil()},
          {"analyse", &p.rechercheAnalyse()}})
        QObject::connect(recherche, &treflexion::occupation, &p,
                         [&suivre, nom = nom](bool c) { suivre(nom, c); });
    QObject::connect(&p.revueDuPlateau(), &trevueEnFond::occupation, &p,
                     [&suivre](bool c) { suivre("revue", c); });

    choisirContreOrdinateur(true, 3);
    p.nouvellePartie();
    QSignalSpy coup(&p.rechercheCoup(), &treflexion::occupation);
    jouer(o.flux(), 2);
    QVERIFY(coup.wait(10000) || !coup.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!o.flux().reflechit(), 10000);
    QTRY_COMPARE(suivis["coup"].fins, 1);

    QSignalSpy conseil(&p.rechercheConseil(), &treflexion::occupation);
    o.flux().demanderConseil();
    QTRY_COMPARE_WITH_TIMEOUT(suivis["conseil"].fins, 1, 10000);

    o.flux().montrerAnalyse(true);
    QTRY_VERIFY_WITH_TIMEOUT(o.flux().analyseAffichee() && !o.flux().analyseEnCours(), 30000);
    QTRY_COMPARE(suivis["analyse"].fins, 1);
    o.flux().montrerAnalyse(false);

    o.flux().revoirPartie();
    QTRY_VERIFY_WITH_TIMEOUT(!o.flux().revueEnCours(), 30000);
    QTRY_COMPARE(suivis["revue"].fins, 1);

    for (const auto& [nom, s] : suivis) {
        QVERIFY2(s.debuts == 1 && s.fins == 1, qPrintable(nom));
        QVERIFY2(s.pause_au_debut, qPrintable(nom + ": the review went on"));
        QVERIFY2(s.reprise_a_la_fin, qPrintable(nom + ": the review stayed paused"));
    }
    QCOMPARE(suivis.size(), std::size_t(4));
    o.flux().abandonner();

    // The exercises' search is the programme's too: a pit left to search, then the best line.
    progres::trechercheExercice& exercice = p.rechercheExercice();
    QObject::connect(&exercice, &progres::trechercheExercice::occupation, &p,
                     [&suivre](bool c) { suivre("exercice", c); });
    const progres::texercice e = exerciceAvecPitACherche();
    QSignalSpy verdict(&exercice, &progres::trechercheExercice::verdictTrouve);
    exercice.chercherVerdict(e, *pitNonValue(e));
    QVERIFY(exercice.cherche());
    exercice.chercherSuite(e); // refused: one search at a time
    QVERIFY(verdict.wait(30'000));
    QVERIFY(verdict.front().front().value<std::optional<progres::tverdict>>().has_value());
    QSignalSpy suite(&exercice, &progres::trechercheExercice::suiteTrouvee);
    exercice.chercherSuite(e);
    QVERIFY(suite.wait(30'000));
    QVERIFY(!suite.front().front().value<std::vector<tcoup_de_ligne>>().empty());
    const tsuivi& s = suivis["exercice"];
    QCOMPARE(exercice.recherches(), 2);
    QCOMPARE(s.debuts, 2);
    QCOMPARE(s.fins, 2);
    QVERIFY2(s.pause_au_debut, "the review went on beside the exercise's search");
    QVERIFY2(s.reprise_a_la_fin, "the review stayed paused after the exercise's search");
    QVERIFY(!fond.suspendue());
    o.attendreLesEcritures();
}

// At a game's end the library's row and the interrupted game's removal leave on two threads: the
// file goes only once the library has committed the game, so that a crash in between leaves the
// game in one place at least. Meanwhile it is offered nowhere, and it is recorded once.
void ProgrammeTest::aFinishedGameLeavesTheInterruptedGamesOnceTheLibraryHoldsIt() {
    tprogrammeOuvert o;
    tprogramme& p = *o.programme;
    const tpartieFinie partie = partieFinieEntreDeux(7);
    p.ouvrirFichier(ecrire(o.dossier, "presque.grenalo", partie.presque));
    jouer(o.flux(), partie.finie.coups[partie.finie.coups.size() - 2]);
    o.attendreLesEcritures();
    QCOMPARE(lignesEnCours(p).size(), std::size_t(1));
    QCOMPARE(p.gardien().lister().size(), std::size_t(1));

    // Another copy holds the library's write lock: the game's row waits. Let go whatever the
    // test's outcome, so that a failure ends at once rather than after the writer's retries.
    const QString connexion = "autre copie";
    const auto lacher = [&connexion] {
        if (!QSqlDatabase::contains(connexion))
            return;
        {
            QSqlDatabase autre = QSqlDatabase::database(connexion);
            QSqlQuery(autre).exec("ROLLBACK");
            autre.close();
        }
        QSqlDatabase::removeDatabase(connexion);
    };
    const auto toujours = qScopeGuard(lacher);
    {
        QSqlDatabase autre = QSqlDatabase::addDatabase("QSQLITE", connexion);
        autre.setDatabaseName(p.bibliotheque().chemin());
        QVERIFY(autre.open());
        QVERIFY(QSqlQuery(autre).exec("BEGIN IMMEDIATE"));
    }
    jouer(o.flux(), partie.finie.coups.back());
    QVERIFY(!o.flux().partieSurLePlateau());
    QCoreApplication::processEvents();
    // The end's one transaction waits for the lock: the game is still in progress, and offered
    // nowhere.
    QCOMPARE(lignesEnCours(p).size(), std::size_t(1));
    QVERIFY(p.gardien().lister().empty());
    QVERIFY(!p.gardien().peutReprendre());

    QSignalSpy enregistree(&p.bibliotheque(), &bibliotheque::tbibliotheque::enregistree);
    lacher();
    QVERIFY(enregistree.wait(20000));
    QVERIFY(lignesEnCours(p).empty()); // in the same transaction as the finished game
    o.attendreLesEcritures();
    QCOMPARE(enregistree.count(), 1);
    QVERIFY(p.gardien().lister().empty());
    QCOMPARE(p.bibliotheque().lister().size(), std::size_t(1));
    QCOMPARE(p.bibliotheque().plusRecente(), partie.finie);
}

QTEST_GUILESS_MAIN(ProgrammeTest)
// "Mes parties…" and "Progrès…" read the programme's one model of the library's games: a game
// finished here and a game deleted each change its row, without the list read again; another
// copy's game shows once the programme looks again, and only then is the list read again.
void ProgrammeTest::theLibrarysGamesAreOneModelThatFollowsEachChange() {
    tprogrammeOuvert o;
    tprogramme& p = *o.programme;
    const bibliotheque::tmodeleParties& parties = p.parties();
    QCOMPARE(parties.rowCount(), 0);
    QSignalSpy relues(&parties, &QAbstractItemModel::modelReset);

    const tpartieFinie partie = partieFinieEntreDeux(7);
    p.ouvrirFichier(ecrire(o.dossier, "presque.grenalo", partie.presque));
    jouer(o.flux(), partie.finie.coups[partie.finie.coups.size() - 2]);
    jouer(o.flux(), partie.finie.coups.back());
    o.attendreLesEcritures();
    QTRY_COMPARE(parties.rowCount(), 1);
    const qint64 finie = parties.ligne(0).id;
    QCOMPARE(p.bibliotheque().lire(finie), partie.finie);

    std::mt19937 hasard(3);
    qint64 autre_partie = 0;
    {
        bibliotheque::tbase autre(p.bibliotheque().chemin());
        QCOMPARE(autre.ouvrir(), bibliotheque::tetat::prete);
        autre_partie = std::get<qint64>(autre.ajouter(
            partieTermineeAuHasard(hasard, true, false, 3), QDateTime::currentDateTime()));
    }
    QCOMPARE(parties.rowCount(), 1);
    p.actualiserParties();
    QCOMPARE(parties.rowCount(), 2);
    QCOMPARE(relues.count(), 1);

    QSignalSpy supprimees(&p.bibliotheque(), &bibliotheque::tbibliotheque::supprimees);
    p.bibliotheque().supprimer({finie});
    QVERIFY(supprimees.wait(10000));
    QCOMPARE(parties.rowCount(), 1);
    QCOMPARE(parties.ligne(0).id, autre_partie);
    // The deletion was this copy's own: looking again reads nothing.
    p.actualiserParties();
    QCOMPARE(relues.count(), 1);
    o.attendreLesEcritures();
}

#include "programme_test.moc"
