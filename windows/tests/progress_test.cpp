// The person's progress and the exercises without a display: which moves become exercises, the
// verdict held to the literal player's value, the schedule's dates, the counts and the curve by
// depth, and the exercises' tables in the library's file (once per game, a deleted game, a newer
// version, a full disk in a child process under a file-size limit). Every test starts from an
// empty folder of its own, filled through the library's own API.
#include "progress_fixture.h"

#include "rules/legal_moves.h"
#include "windows/progress/notebook.h"
#include "windows/progress/statistics.h"
#include "windows/progress/verdict.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

using namespace essai_progres;
using namespace progres;

namespace {

// Looks through the first nb_coups entries only, the part of the array that holds moves. An empty
// set holds no pit.
bool contient(const tcoups& coups, uint8_t c) {
    for (int i = 0; i < coups.nb_coups; ++i)
        if (coups.coups[std::size_t(i)] == c)
            return true;
    return false;
}

// Answers one exercise where no file may grow past limite bytes, SIGXFSZ ignored so that the
// write fails instead of killing the process; prints what it was told.
int enfantSousLimite(const QString& chemin, qint64 partie, int32_t rang, qint64 limite) {
    // The signal is ignored before the limit is set: its default action kills the process, while
    // ignored it lets the write fail with an error that SQLite can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both lowered. Reading is not affected; only a write that would go
    // past this size in a file fails.
    const rlimit r{rlim_t(limite), rlim_t(limite)};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        return 2;
    // The notebook is opened under the limit too, so opening an existing library must get by
    // without a large write. The exit code tells the parent how far it went: 2 the limit was not
    // set, 3 the notebook did not open, 1 the answer was kept after all, 0 the refusal was
    // printed.
    tcarnet carnet(chemin);
    if (!carnet.ouvrir())
        return 3;
    const auto reponse = carnet.repondre(partie, rang, true, QDate::currentDate());
    const auto* erreur = std::get_if<QString>(&reponse);
    if (!erreur)
        return 1;
    std::fputs(qPrintable(*erreur), stdout);
    return 0;
}

// A game against the computer, the computer opening, reviewed with bas's first four moves
// losing 1, 3, 7 and 0 seeds and haut's first move 7: the moves of rangs[1] and rangs[2] are
// the person's mistakes.
struct tpartieFautive {
    // The members are initialised in the order they are declared, and each uses the ones before
    // it: rangs reads p, and jugements reads both. Changing the order would read a member not yet
    // built.
    tpartieEnregistree p = partie(3, true, 6, true);
    std::vector<std::size_t> rangs = rangsDe(p, bas, 4);
    // Each best value is 10, so bas's moves are worth 9, 7, 3 and 10. The loss of 1 stays below
    // what makes an exercise, the losses of 3 and 7 do not, and haut's loss of 7 must be passed
    // over because the computer made it.
    std::vector<tjugement> jugements = jugementsAvecPertes(
        p,
        {{rangs[0], 1}, {rangs[1], 3}, {rangs[2], 7}, {rangs[3], 0}, {rangsDe(p, haut, 1)[0], 7}});
};

// The columns the exercises' version 3 added to each exercise's row.
const char* const colonnes_de_la_version_3[] = {"profondeur", "qui",          "colonne", "plateau",
                                                "score_haut", "score_bas",    "joue",    "meilleur",
                                                "meilleurs",  "coup_de_haut", "numero"};

// Runs statements on the file beside the program's connections.
bool modifier(const QString& chemin, const QStringList& instructions) {
    bool fait = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "a_cote");
        db.setDatabaseName(chemin);
        fait = db.open();
        QSqlQuery q(db);
        for (const QString& instruction : instructions)
            fait = fait && q.exec(instruction);
    }
    QSqlDatabase::removeDatabase("a_cote");
    return fait;
}

void comparer(const texercice& lu, const texercice& attendu) {
    QCOMPARE(lu.partie, attendu.partie);
    QCOMPARE(lu.rang, attendu.rang);
    QCOMPARE(lu.profondeur, attendu.profondeur);
    QVERIFY(lu.coup == attendu.coup);
    QVERIFY(lu.jugement == attendu.jugement);
    QCOMPARE(lu.coup_de_haut, attendu.coup_de_haut);
    QCOMPARE(lu.numero, attendu.numero);
}

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

  private slots:
    void exercisesAreThePersonsMistakesInReviewedGamesAgainstTheComputer() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDateTime t = QDateTime::currentDateTime();
        const tpartieFautive f;
        // The computer must open here: the first move of the game is then haut's, which the check
        // on the move before each exercise and the rank 0 used in a later test both count on.
        QVERIFY(f.p.ouverture.has_value());
        const qint64 id = ajouter(base, f.p, t, &f.jugements);
        // The same mistakes between two people, and against the computer without a review.
        const tpartieEnregistree deux = partie(4, false, 6);
        // A loss of 7 makes an exercise in the game against the computer, so if this game gives
        // none, it is because two people played it.
        const auto jd = jugementsAvecPertes(deux, {{rangsDe(deux, bas, 1)[0], 7}});
        ajouter(base, deux, t.addSecs(1), &jd);
        const tpartieEnregistree non_revue = partie(5, true, 6);
        const auto jn = jugementsAvecPertes(non_revue, {{rangsDe(non_revue, bas, 1)[0], 7}});
        const qint64 id_non_revue = ajouter(base, non_revue, t.addSecs(2), nullptr);
        // The judgements are stored but finirRevue is not called, so the game holds a large loss
        // and still does not count as reviewed.
        base.ajouterJugements(id_non_revue, bibliotheque::methodeActuelle(), 0, jn);

        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        const QDate aujourdhui = QDate::currentDate();
        // Four losses were given to the game of id: 1 is too small, 3 and 7 are kept, and haut's 7
        // is not the person's. The two other games add nothing, which leaves 2.
        QCOMPARE(std::get<int>(carnet.examiner(aujourdhui)), 2);
        QCOMPARE(std::get<int>(carnet.examiner(aujourdhui)), 0); // each game once
        const std::vector<texerciceAFaire> dus = carnet.aFaire(aujourdhui);
        QCOMPARE(dus.size(), std::size_t(2));
        const std::vector<tcoupAJuger> coups = coupsDeLaPartie(f.p);
        for (std::size_t k = 0; k < 2; ++k) {
            const texercice& e = dus[k].exercice;
            QCOMPARE(e.partie, id);
            // The exercises come in the order of the game, and rangs[0] is the loss of 1, so
            // exercise k stands at rangs[k + 1].
            QCOMPARE(std::size_t(e.rang), f.rangs[k + 1]);
            QCOMPARE(e.profondeur, 6);
            QVERIFY(e.coup == coups[f.rangs[k + 1]]);
            // The move just before the exercise is haut's, and its column is what coup_de_haut
            // must hold. The index cannot fall below zero, since both exercises come after bas's
            // first move.
            QCOMPARE(coups[std::size_t(e.rang) - 1].qui, haut);
            QCOMPARE(e.coup_de_haut, int32_t(coups[std::size_t(e.rang) - 1].colonne));
            QCOMPARE(e.jugement.joue, f.jugements[f.rangs[k + 1]].joue);
            // An exercise just found has the place of a new one, dated the day of the examination,
            // so it is due at once.
            QCOMPARE(dus[k].place, nouvellePlace(aujourdhui));
        }
        QCOMPARE(carnet.nombreAFaire(aujourdhui), 2);
    }

    // Between two people nobody is the person the exercises are for, whatever the judgements say.
    void aGameBetweenTwoPeopleGivesNoExercise() {
        const tpartieEnregistree deux = partie(4, false, 6);
        const std::vector<std::size_t> rangs = rangsDe(deux, bas, 2);
        QVERIFY(
            exercicesDeLaPartie(1, deux, jugementsAvecPertes(deux, {{rangs[0], 7}, {rangs[1], 3}}))
                .empty());
    }

    // A loss of one seed makes no exercise, even where it turns the outcome; two do.
    void aLossOfOneMakesNoExercise_data() {
        QTest::addColumn<int>("meilleur");
        QTest::addColumn<int>("joue");
        QTest::addColumn<bool>("exercice");
        QTest::newRow("a draw turned into a deficit by 1") << 0 << -1 << false;
        QTest::newRow("a lead turned into a draw by 1") << 1 << 0 << false;
        QTest::newRow("a draw turned into a deficit by 2") << 0 << -2 << true;
        QTest::newRow("a lead kept, 3 lost") << 10 << 7 << true;
    }
    void aLossOfOneMakesNoExercise() {
        QFETCH(int, meilleur);
        QFETCH(int, joue);
        QFETCH(bool, exercice);
        const tpartieEnregistree p = partie(3, true, 6);
        const std::size_t rang = rangsDe(p, bas, 1)[0];
        std::vector<tjugement> j = jugementsAvecPertes(p, {{rang, 1}});
        j[rang].meilleur = meilleur;
        j[rang].joue = joue;
        const std::vector<texercice> e = exercicesDeLaPartie(1, p, j);
        QCOMPARE(e.size(), std::size_t(exercice ? 1 : 0));
    }

    // Bas opens from the starting position in both games and goes wrong the same way there: one
    // exercise. An exercise an older version took (a loss of one seed) goes, so that the count
    // is what the window shows.
    void onePositionFromSeveralGamesIsOneExercise() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        const QDate jour = QDate::currentDate();
        const QDateTime t = QDateTime::currentDateTime();
        std::vector<qint64> ids;
        for (const uint32_t graine : {11u, 12u}) {
            const tpartieEnregistree p = partie(graine, true, 6, false);
            QVERIFY(!p.ouverture);
            QCOMPARE(coupsDeLaPartie(p).front().qui, bas);
            const auto j = jugementsAvecPertes(p, {{0, 3}});
            ids.push_back(ajouter(base, p, t.addSecs(int(graine)), &j));
            QCOMPARE(exercicesDeLaPartie(ids.back(), p, j).size(), std::size_t(1));
        }
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 1);
        QCOMPARE(carnet.nombreDExercices(), 1);
        QCOMPARE(carnet.aFaire(jour).size(), std::size_t(1));

        // As an older version left it: the second game's position taken too.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ancienne");
            db.setDatabaseName(cheminBase(d));
            QVERIFY(db.open());
            const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
            QSqlQuery q(db);
            q.prepare("INSERT INTO exercices (partie, valeur, regle, rang, boite, prochaine)"
                      " VALUES (?, ?, ?, 0, 0, ?)");
            q.addBindValue(ids[1]);
            q.addBindValue(m.valeur);
            q.addBindValue(m.regle);
            q.addBindValue(jour.toString(Qt::ISODate));
            QVERIFY(q.exec());
        }
        QSqlDatabase::removeDatabase("ancienne");
        QCOMPARE(carnet.nombreAFaire(jour), 2);
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 0);
        QCOMPARE(carnet.nombreAFaire(jour), 1);
        QCOMPARE(carnet.aFaire(jour).size(), std::size_t(1));
    }

    // Exercises kept before the games of each were kept: brought up, each was met in its own game,
    // and a later game meeting its position is added beside it.
    void anOlderNotebookIsBroughtUpWithEachExerciseInItsOwnGame() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDate jour = QDate::currentDate();
        const QDateTime t = QDateTime::currentDateTime();
        std::vector<qint64> ids;
        for (const uint32_t graine : {11u, 12u}) {
            const tpartieEnregistree p = partie(graine, true, 6, false);
            const auto j = jugementsAvecPertes(p, {{0, 3}});
            ids.push_back(ajouter(base, p, t.addSecs(int(graine)), &j));
            if (ids.size() == 1) {
                tcarnet carnet(cheminBase(d));
                QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
                QCOMPARE(std::get<int>(carnet.examiner(jour)), 1);
            }
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "version_1");
            db.setDatabaseName(cheminBase(d));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("DROP TABLE exercices_rencontres"));
            for (const char* colonne : colonnes_de_la_version_3)
                QVERIFY(q.exec(QString("ALTER TABLE exercices DROP COLUMN ") + colonne));
            QVERIFY(q.exec("UPDATE exercices_schema SET version = 1"));
        }
        QSqlDatabase::removeDatabase("version_1");
        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        using trencontres = std::vector<std::pair<qint64, int32_t>>;
        QCOMPARE(carnet.rencontres(ids[0], 0), (trencontres{{ids[0], 0}}));
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 0);
        QCOMPARE(carnet.nombreDExercices(), 1);
        QCOMPARE(carnet.rencontres(ids[0], 0), (trencontres{{ids[0], 0}, {ids[1], 0}}));
    }

    // The newest game deleted, then a new game finished and examined: the exercises are the new
    // game's own mistakes and nothing the deleted one left.
    void aNewGameInheritsNothingOfADeletedOne() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        const QDate jour = QDate::currentDate();
        const QDateTime t = QDateTime::currentDateTime();
        const tpartieFautive f;
        const qint64 supprimee = ajouter(base, f.p, t, &f.jugements);
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);

        QCOMPARE(base.supprimer({supprimee}), std::nullopt);
        QCOMPARE(carnet.nombreDExercices(), 0);
        const tpartieEnregistree nouvelle = partie(7, true, 6);
        const std::vector<std::size_t> rangs = rangsDe(nouvelle, bas, 3);
        const auto j = jugementsAvecPertes(nouvelle, {{rangs[0], 3}, {rangs[2], 6}});
        const qint64 id = ajouter(base, nouvelle, t.addSecs(1), &j);

        QVERIFY(id != supprimee);
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);
        const std::vector<texerciceAFaire> dus = carnet.aFaire(jour);
        QCOMPARE(dus.size(), std::size_t(2));
        QCOMPARE(carnet.nombreAFaire(jour), 2);
        for (std::size_t k = 0; k < dus.size(); ++k) {
            QCOMPARE(dus[k].exercice.partie, id);
            QCOMPARE(std::size_t(dus[k].exercice.rang), rangs[k == 0 ? 0 : 2]);
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "examinees");
        db.setDatabaseName(cheminBase(d));
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT group_concat(partie) FROM exercices_examinees") && q.next());
            QCOMPARE(q.value(0).toString(), QString::number(id));
        }
        db.close();
        db = {};
        QSqlDatabase::removeDatabase("examinees");
    }

    // Once a player has more than half the seeds, a move changes the margin, not the outcome:
    // its loss is only an imprecision, and no exercise.
    void aMoveOfADecidedGameIsNoExercise() {
        for (uint32_t graine = 1; graine < 400; ++graine) {
            const tpartieEnregistree p = partie(graine, true, 4);
            const std::vector<tcoupAJuger> coups = coupsDeLaPartie(p);
            // emplace replaces the earlier value, so after the loop each holds the last move of
            // bas of its kind: decide in a decided position, ouvert in one still open.
            std::optional<std::size_t> decide, ouvert;
            for (std::size_t i = 0; i < coups.size(); ++i)
                if (coups[i].qui == bas)
                    (partieDecidee(coups[i].avant) ? decide : ouvert).emplace(i);
            if (!decide || !ouvert)
                continue;
            // Both moves get the same loss, best 10 and played 3, so only the state of the game
            // can tell them apart.
            const auto j = jugementsAvecPertes(p, {{*decide, 7}, {*ouvert, 7}});
            const std::vector<texercice> e = exercicesDeLaPartie(1, p, j);
            QCOMPARE(e.size(), std::size_t(1));
            QCOMPARE(std::size_t(e[0].rang), *ouvert);
            return;
        }
        QFAIL("no random game reaches a decided position");
    }

    // coup counts bas's own moves from 0, not the moves of the game: 6 asks rangsDe for seven
    // ranks and takes the last, bas's seventh move.
    void theVerdictFollowsThePlayersValue_data() {
        QTest::addColumn<uint32_t>("graine");
        QTest::addColumn<int>("coup");
        QTest::addColumn<int>("profondeur");
        QTest::newRow("opening, depth 1") << 11u << 0 << 1;
        QTest::newRow("early, depth 3") << 12u << 2 << 3;
        QTest::newRow("middle, depth 4") << 13u << 6 << 4;
        QTest::newRow("middle, depth 5") << 14u << 9 << 5;
    }

    // Every legal pit, from the stored judgement or searched, against the literal player's value.
    void theVerdictFollowsThePlayersValue() {
        QFETCH(uint32_t, graine);
        QFETCH(int, coup);
        QFETCH(int, profondeur);
        const tpartieEnregistree p = partie(graine, true, profondeur);
        const std::vector<std::size_t> rangs = rangsDe(p, bas, std::size_t(coup) + 1);
        // rangsDe gives fewer ranks when the game ends early, and back() would then be another
        // move than the row names.
        QVERIFY(rangs.size() == std::size_t(coup) + 1);
        const tcoupAJuger joue = coupsDeLaPartie(p)[rangs.back()];
        // The stored judgement comes from the literal player too, so the pits answered from it and
        // the pits searched are held to the same reference.
        const texercice e{1, int32_t(rangs.back()), profondeur, joue,
                          jugerCoupLitteral(joue, profondeur)};
        trevue revue(std::size_t(1) << 20, 1);
        const std::atomic<bool> arret{false};
        const tcoups permis = coupsPossibles(joue.avant, bas);
        QVERIFY(permis.nb_coups > 1);
        std::size_t cherches = 0;
        for (uint8_t c = 0; c < nb_colonnes; ++c) {
            // The two must agree on every column, forbidden pits included, before the forbidden
            // ones are skipped.
            QCOMPARE(coupPermis(e, c), contient(permis, c));
            if (!coupPermis(e, c))
                continue;
            // Only the column changes. The position and the player stay those of the exercise, so
            // the literal value answers the same question as the verdict.
            tcoupAJuger autre = joue;
            autre.colonne = c;
            const tjugement litteral = jugerCoupLitteral(autre, profondeur);
            const auto v = verdict(revue, e, c, arret);
            QVERIFY(v.has_value());
            QCOMPARE(v->valeur, litteral.joue);
            QCOMPARE(v->meilleur, litteral.meilleur);
            QCOMPARE(v->parmiLesMeilleurs(), contient(litteral.meilleurs, c));
            // The stored judgement values the pit played and the best pits, so a search is
            // expected exactly for a pit that is neither.
            QCOMPARE(v->cherche, c != joue.colonne && !contient(e.jugement.meilleurs, c));
            cherches += v->cherche;
        }
        // The review's own counter must match the number of verdicts that say they searched, so a
        // verdict read from the stored judgement cannot have hidden a search.
        QCOMPARE(revue.positionsCherchees(), cherches);
    }

    // What the review stored is the verdict wherever it holds the pit: nothing is searched again.
    void theStoredJudgementIsTheVerdictWhereItHoldsThePit() {
        const tpartieEnregistree p = partie(21, true, 20);
        const tcoupAJuger joue = coupsDeLaPartie(p)[rangsDe(p, bas, 3).back()];
        const tcoups permis = coupsPossibles(joue.avant, bas);
        QVERIFY(permis.nb_coups > 1);
        tjugement j;
        // The two values are made up and not taken from the position, so finding them again in the
        // verdicts shows that they were read and not computed.
        j.joue = -5;
        j.meilleur = 2;
        // Any legal pit but the one played will do as the best. Having at least two legal pits,
        // checked above, guarantees that one of these two differs.
        const uint8_t meilleur =
            permis.coups[0] != joue.colonne ? permis.coups[0] : permis.coups[1];
        ajouterCoup(j.meilleurs, meilleur);
        const texercice e{1, 0, 20, joue, j};
        trevue revue(std::size_t(1) << 20, 1);
        const std::atomic<bool> arret{false};
        const auto mauvais = verdict(revue, e, joue.colonne, arret);
        const auto bon = verdict(revue, e, meilleur, arret);
        QVERIFY(mauvais && bon);
        QCOMPARE(mauvais->valeur, -5);
        QCOMPARE(mauvais->meilleur, 2);
        QVERIFY(!mauvais->parmiLesMeilleurs());
        QCOMPARE(bon->valeur, 2);
        QVERIFY(bon->parmiLesMeilleurs());
        QCOMPARE(revue.positionsCherchees(), std::size_t(0));
        // A stopped search gives no verdict rather than a wrong one.
        const std::atomic<bool> arrete{true};
        // The stop is already set when the search is asked for. The played and best pits are left
        // out because their verdicts need no search.
        for (int i = 0; i < permis.nb_coups; ++i)
            if (const uint8_t c = permis.coups[std::size_t(i)]; c != joue.colonne && c != meilleur)
                QVERIFY(!verdict(revue, e, c, arrete).has_value());
    }

    // Boxes are numbered from 0, so the second box is 1. In these rows a solved exercise waits 2
    // to the power of its box before the answer, 8 days from box 3 and 32 from box 5, and moves up
    // one box, with 5 the last. A failed one goes back to box 0, due the same day.
    void theScheduleIsALeitnerBox_data() {
        QTest::addColumn<int>("boite");
        QTest::addColumn<bool>("reussi");
        QTest::addColumn<int>("boite_apres");
        QTest::addColumn<int>("jours");
        QTest::newRow("new, solved") << 0 << true << 1 << 1;
        QTest::newRow("new, failed") << 0 << false << 0 << 0;
        QTest::newRow("second box, solved") << 1 << true << 2 << 2;
        QTest::newRow("fourth box, solved") << 3 << true << 4 << 8;
        QTest::newRow("fifth box, solved") << 4 << true << 5 << 16;
        QTest::newRow("last box, solved") << 5 << true << 5 << 32;
        QTest::newRow("last box, failed") << 5 << false << 0 << 0;
    }

    void theScheduleIsALeitnerBox() {
        QFETCH(int, boite);
        QFETCH(bool, reussi);
        QFETCH(int, boite_apres);
        QFETCH(int, jours);
        const QDate jour(2026, 12, 30); // across a year's end
        // The exercise was due three days before it is answered, and the next date must count from
        // the day of the answer: from box 3, solved, 30 December plus 8 days is 7 January.
        const tplace apres = apresReponse({boite, jour.addDays(-3)}, reussi, jour);
        QCOMPARE(apres.boite, boite_apres);
        QCOMPARE(apres.prochaine, jour.addDays(jours));
        QVERIFY(aFaire(apres, jour.addDays(jours)));
        // The day before is too early. For a failed exercise, where jours is 0, that day is
        // yesterday.
        QCOMPARE(aFaire(apres, jour.addDays(jours - 1)), false);
    }

    // Failed, an exercise stays due today; solved, it leaves today's count for tomorrow's, then
    // two days on; every answer kept in the library.
    void answersMoveExercisesInTheLibrary() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const tpartieFautive f;
        const qint64 id = ajouter(base, f.p, QDateTime::currentDateTime(), &f.jugements);
        const QDate jour = QDate::currentDate();
        const int32_t rang = int32_t(f.rangs[1]);
        {
            // The notebook goes out of scope after the answers, so relu below can know them only
            // from the file.
            tcarnet carnet(cheminBase(d));
            QVERIFY(carnet.ouvrir());
            QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);
            QCOMPARE(std::get<tplace>(carnet.repondre(id, rang, false, jour)), (tplace{0, jour}));
            QCOMPARE(carnet.nombreAFaire(jour), 2);
            QCOMPARE(std::get<tplace>(carnet.repondre(id, rang, true, jour)),
                     (tplace{1, jour.addDays(1)}));
            QCOMPARE(carnet.nombreAFaire(jour), 1);
        }
        tcarnet relu(cheminBase(d));
        QVERIFY(relu.ouvrir());
        QCOMPARE(relu.place(id, rang), (tplace{1, jour.addDays(1)}));
        // Tomorrow the solved exercise is due again, and the other, never answered, has been due
        // since today: 2.
        QCOMPARE(relu.nombreAFaire(jour.addDays(1)), 2);
        // From box 1 the wait is 2 days after the day of this answer, tomorrow, hence three days
        // from today.
        QCOMPARE(std::get<tplace>(relu.repondre(id, rang, true, jour.addDays(1))),
                 (tplace{2, jour.addDays(3)}));
        QCOMPARE(relu.nombreAFaire(jour.addDays(2)), 1);
        // Rank 0 is the computer's opening move, so the notebook has no exercise there and must
        // return a message, not a place.
        QVERIFY(std::holds_alternative<QString>(relu.repondre(id, 0, true, jour))); // no exercise

        // A game deleted takes its exercises with it.
        QVERIFY(!base.supprimer({id}));
        // Forty days on is past each date set above, so a count of 0 means the exercises are gone
        // and not merely waiting.
        QCOMPARE(relu.nombreAFaire(jour.addDays(40)), 0);
        QCOMPARE(std::get<int>(relu.examiner(jour)), 0);
        QCOMPARE(relu.nombreDExercices(), 0);
    }

    // Once examined, an exercise shows from its own row: its game's text made unreadable and
    // its judgements gone, it still shows the same position and verdict.
    void anExerciseShowsWithoutReadingItsGame() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const tpartieFautive f;
        const qint64 id = ajouter(base, f.p, QDateTime::currentDateTime(), &f.jugements);
        const QDate jour = QDate::currentDate();
        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);
        const std::vector<texercice> attendus =
            exercicesDeLaPartie(id, f.p, base.jugements(id, bibliotheque::methodeActuelle()));
        QCOMPARE(attendus.size(), std::size_t(2));

        QVERIFY(modifier(cheminBase(d),
                         {"UPDATE parties SET texte = 'illisible'", "DELETE FROM jugements"}));
        QVERIFY(!base.lire(id));
        const std::vector<texerciceAFaire> dus = carnet.aFaire(jour);
        QCOMPARE(dus.size(), attendus.size());
        for (std::size_t k = 0; k < dus.size(); ++k) {
            comparer(dus[k].exercice, attendus[k]);
            const auto lu = carnet.lireExercice(id, attendus[k].rang);
            QVERIFY(lu);
            comparer(*lu, attendus[k]);
        }
    }

    // A row whose numbers are not ones this program writes is not shown.
    void anExerciseRowOutOfRangeIsNotShown_data() {
        QTest::addColumn<QString>("changement");
        QTest::newRow("a pit of 49") << "plateau = '49,0,0,0,0,0,0,0,0,0,0,0'";
        QTest::newRow("seeds missing") << "plateau = '0,0,0,0,0,0,0,0,0,0,0,1'";
        QTest::newRow("a column of 6") << "colonne = 6";
        QTest::newRow("nobody to move") << "qui = 0";
        QTest::newRow("a depth of 21") << "profondeur = 21";
        QTest::newRow("a move better than the best") << "joue = meilleur + 1";
        QTest::newRow("a best column of 7") << "meilleurs = '7'";
        QTest::newRow("a score of -1") << "score_haut = -1";
        QTest::newRow("haut's move of 6") << "coup_de_haut = 6";
        QTest::newRow("a text for a number") << "numero = 'x'";
    }
    void anExerciseRowOutOfRangeIsNotShown() {
        QFETCH(QString, changement);
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const tpartieFautive f;
        const qint64 id = ajouter(base, f.p, QDateTime::currentDateTime(), &f.jugements);
        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        QCOMPARE(std::get<int>(carnet.examiner(QDate::currentDate())), 2);
        const auto rang = int32_t(f.rangs[1]);
        QVERIFY(carnet.lireExercice(id, rang));
        QVERIFY(modifier(cheminBase(d), {"UPDATE exercices SET " + changement +
                                         " WHERE rang = " + QString::number(rang)}));
        QVERIFY(!carnet.lireExercice(id, rang));
        QVERIFY(carnet.lireExercice(id, int32_t(f.rangs[2])));
    }

    // A notebook of version 2 kept no position in its exercises: brought up, each exercise holds
    // the one its game gives, and one whose game cannot be read any more goes with its meetings.
    void aNotebookOfVersion2IsBroughtUpWithEachExercisesPosition() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDate jour = QDate::currentDate();
        const QDateTime t = QDateTime::currentDateTime();
        const tpartieFautive f;
        const qint64 id = ajouter(base, f.p, t, &f.jugements);
        const tpartieEnregistree autre = partie(7, true, 6);
        const auto j = jugementsAvecPertes(autre, {{rangsDe(autre, bas, 1)[0], 4}});
        const qint64 id_autre = ajouter(base, autre, t.addSecs(1), &j);
        {
            tcarnet carnet(cheminBase(d));
            QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
            QCOMPARE(std::get<int>(carnet.examiner(jour)), 3);
        }
        const std::vector<texercice> attendus =
            exercicesDeLaPartie(id, f.p, base.jugements(id, bibliotheque::methodeActuelle()));
        QStringList version_2;
        for (const char* colonne : colonnes_de_la_version_3)
            version_2 << QString("ALTER TABLE exercices DROP COLUMN ") + colonne;
        version_2 << "ALTER TABLE exercices_rencontres DROP COLUMN numero"
                  << "UPDATE exercices_schema SET version = 2"
                  << "UPDATE parties SET texte = 'illisible' WHERE id = " +
                         QString::number(id_autre);
        QVERIFY(modifier(cheminBase(d), version_2));

        tcarnet carnet(cheminBase(d));
        QVERIFY2(carnet.ouvrir(), qPrintable(carnet.message()));
        QCOMPARE(carnet.nombreDExercices(), 2);
        QVERIFY(carnet.rencontres(id_autre, int32_t(rangsDe(autre, bas, 1)[0])).empty());
        const std::vector<texerciceAFaire> dus = carnet.aFaire(jour);
        QCOMPARE(dus.size(), attendus.size());
        for (std::size_t k = 0; k < dus.size(); ++k)
            comparer(dus[k].exercice, attendus[k]);
        // Brought up once: its game's text gone now, it shows from its row.
        QVERIFY(modifier(cheminBase(d), {"UPDATE parties SET texte = 'illisible'"}));
        QCOMPARE(carnet.aFaire(jour).size(), attendus.size());
    }

    void aNewerVersionOfTheExercisesIsLeftAlone() {
        QTemporaryDir d;
        {
            tcarnet carnet(cheminBase(d));
            QVERIFY(carnet.ouvrir());
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "essai");
            db.setDatabaseName(cheminBase(d));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("UPDATE exercices_schema SET version = 4"));
            QVERIFY(q.exec("INSERT INTO exercices (partie, valeur, regle, rang, boite, prochaine)"
                           " VALUES (1, 'a', 'b', 0, 9, 'x')"));
        }
        QSqlDatabase::removeDatabase("essai");
        tcarnet carnet(cheminBase(d));
        QVERIFY(!carnet.ouvrir());
        QVERIFY2(carnet.message().contains("version plus récente"), qPrintable(carnet.message()));
        QVERIFY(std::holds_alternative<QString>(carnet.examiner(QDate::currentDate())));
        QVERIFY(std::holds_alternative<QString>(carnet.repondre(1, 0, true, QDate::currentDate())));
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "relu");
        db.setDatabaseName(cheminBase(d));
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT boite, prochaine FROM exercices") && q.next());
            QCOMPARE(q.value(0).toInt(), 9);
            QCOMPARE(q.value(1).toString(), QString("x"));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("relu");
    }

    // A full disk: the answer is told as not kept, and the schedule stays as it was.
    void anAnswerThatCannotBeWrittenIsTold() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const tpartieFautive f;
        const qint64 id = ajouter(base, f.p, QDateTime::currentDateTime(), &f.jugements);
        const QDate jour = QDate::currentDate();
        tcarnet carnet(cheminBase(d));
        QVERIFY(carnet.ouvrir());
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);
        const int32_t rang = int32_t(f.rangs[2]);

        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        enfant.start(
            QCoreApplication::applicationFilePath(),
            {"--sous-limite", cheminBase(d), QString::number(id), QString::number(rang), "1024"});
        QVERIFY(enfant.waitForFinished(60'000));
        QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
        QCOMPARE(enfant.exitCode(), 0);
        const QString dit = QString::fromUtf8(enfant.readAllStandardOutput());
        QVERIFY2(dit.startsWith("La réponse n'a pas pu être rangée dans la bibliothèque. "),
                 qPrintable(dit));
        QCOMPARE(carnet.place(id, rang), nouvellePlace(jour));
        QCOMPARE(carnet.nombreAFaire(jour), 2);
    }

    // The data folder removed while the exercises were open, and the library begun anew there
    // with the game: an answer goes into the new file, where a second connection finds it, and
    // the person is told; the deleted file would have lost it at exit.
    void anAnswerAfterTheDataFolderWentIsWrittenInTheNewLibrary() {
        QTemporaryDir d;
        const QString dossier = d.filePath("donnees");
        const QString chemin = dossier + "/bibliotheque.sqlite";
        const tpartieFautive f;
        const QDate jour = QDate::currentDate();
        const int32_t rang = int32_t(f.rangs[1]);
        {
            bibliotheque::tbase base(chemin);
            QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
            ajouter(base, f.p, QDateTime::currentDateTime(), &f.jugements);
        }
        tcarnet carnet(chemin);
        QVERIFY(carnet.ouvrir());
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);

        QVERIFY(QDir(dossier).removeRecursively());
        bibliotheque::tbase nouvelle(chemin);
        QCOMPARE(nouvelle.ouvrir(), bibliotheque::tetat::prete);
        const qint64 id = ajouter(nouvelle, f.p, QDateTime::currentDateTime(), &f.jugements);
        tcarnet autre(chemin);
        QVERIFY(autre.ouvrir());
        QCOMPARE(std::get<int>(autre.examiner(jour)), 2);

        QCOMPARE(std::get<tplace>(carnet.repondre(id, rang, true, jour)),
                 (tplace{1, jour.addDays(1)}));
        QCOMPARE(autre.place(id, rang), (tplace{1, jour.addDays(1)}));
        const std::optional<QString> avis = carnet.prendreAvis();
        QVERIFY(avis);
        QVERIFY2(avis->contains("a disparu pendant que Grenalo était ouvert"), qPrintable(*avis));
        QVERIFY(!carnet.prendreAvis());
    }

    // The data folder removed and nothing begun there yet: the answer's write begins the new
    // library, which holds no such exercise, and says so rather than writing into the old file.
    void anAnswerWhoseLibraryWentIsToldNotKept() {
        QTemporaryDir d;
        const QString dossier = d.filePath("donnees");
        const QString chemin = dossier + "/bibliotheque.sqlite";
        bibliotheque::tbase base(chemin);
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const tpartieFautive f;
        const qint64 id = ajouter(base, f.p, QDateTime::currentDateTime(), &f.jugements);
        const QDate jour = QDate::currentDate();
        tcarnet carnet(chemin);
        QVERIFY(carnet.ouvrir());
        QCOMPARE(std::get<int>(carnet.examiner(jour)), 2);

        QVERIFY(QDir(dossier).removeRecursively());
        const auto reponse = carnet.repondre(id, int32_t(f.rangs[1]), true, jour);
        const auto* refus = std::get_if<QString>(&reponse);
        QVERIFY(refus);
        QVERIFY2(refus->endsWith("L'exercice n'y est plus."), qPrintable(*refus));
        QVERIFY(QFileInfo::exists(chemin));
        QCOMPARE(carnet.nombreDExercices(), 0);
    }

    // Games at two depths, out of order in time, one between two people and one not reviewed.
    void theCountsAndTheCurveAreByDepth() {
        QTemporaryDir d;
        bibliotheque::tbase base(cheminBase(d));
        QCOMPARE(base.ouvrir(), bibliotheque::tetat::prete);
        const QDateTime t(QDate(2026, 11, 1), QTime(20, 0));
        struct tjeuDEssai {
            uint32_t graine;
            int32_t profondeur;
            int jour; // days after t
            int coups, perte;
        };
        const tjeuDEssai jeux[] = {
            {31, 4, 2, 8, 8}, {32, 4, 0, 10, 5}, {33, 8, 1, 4, 6},
            {34, 4, 5, 6, 0}, {35, 8, 3, 10, 1}, {36, 4, 7, 5, 5},
        };
        for (const tjeuDEssai& j : jeux) {
            const tpartieEnregistree p = partie(j.graine, true, j.profondeur);
            ajouterAvecBilan(base, p, t.addDays(j.jour), {j.coups, 0, j.perte});
        }
        ajouter(base, partie(37, true, 8), t.addDays(9), nullptr);
        ajouterAvecBilan(base, partie(38, false, 4), t.addDays(4), {10, 0, 30});

        // The games' ends, bas against haut: at depth 4, 19-29, 32-16, 16-32 and 25-23; at
        // depth 8, 35-13, 27-21 and the one not reviewed, 34-14. The game between two people is
        // not counted.
        const std::vector<bibliotheque::tligne> lignes = base.lister();
        QCOMPARE(comptesParProfondeur(lignes),
                 (std::map<int32_t, tcomptes>{{4, {4, 2, 0, 2}}, {8, {3, 3, 0, 0}}}));
        QCOMPARE(profondeursRevues(lignes), (std::vector<int32_t>{4, 8}));

        struct tattendu {
            double perte, moyenne;
        };
        const auto verifier = [&lignes](int32_t profondeur, int fenetre,
                                        const std::vector<tattendu>& attendu) {
            const std::vector<tpoint> points = courbeDesPertes(lignes, profondeur, fenetre);
            QCOMPARE(points.size(), attendu.size());
            for (std::size_t i = 0; i < points.size(); ++i) {
                QCOMPARE(points[i].numero, int(i) + 1);
                QCOMPARE(points[i].perte, attendu[i].perte);
                QCOMPARE(points[i].moyenne, attendu[i].moyenne);
                if (i > 0)
                    QVERIFY(points[i - 1].terminee < points[i].terminee);
            }
        };
        // Depth 4, oldest first: 5/10, 8/8, 0/6, 5/5.
        verifier(4, 2, {{0.5, 0.5}, {1.0, 0.75}, {0.0, 0.5}, {1.0, 0.5}});
        verifier(4, fenetre_moyenne, {{0.5, 0.5}, {1.0, 0.75}, {0.0, 0.5}, {1.0, 0.625}});
        verifier(8, fenetre_moyenne, {{1.5, 1.5}, {0.1, 0.8}});
        verifier(12, fenetre_moyenne, {});
    }

    // A final score is a win, a draw or a loss for the person, who plays bas.
    void aDrawIsCountedAsADraw_data() {
        QTest::addColumn<int>("bas_");
        QTest::addColumn<int>("haut_");
        QTest::addColumn<int>("gagnees");
        QTest::addColumn<int>("nulles");
        QTest::addColumn<int>("perdues");
        QTest::newRow("won by one") << 25 << 23 << 1 << 0 << 0;
        QTest::newRow("drawn") << 24 << 24 << 0 << 1 << 0;
        QTest::newRow("lost by one") << 23 << 25 << 0 << 0 << 1;
    }
    void aDrawIsCountedAsADraw() {
        QFETCH(int, bas_);
        QFETCH(int, haut_);
        QFETCH(int, gagnees);
        QFETCH(int, nulles);
        QFETCH(int, perdues);
        bibliotheque::tligne l;
        l.contre_ordinateur = true;
        l.profondeur = 6;
        l.score = {haut_, bas_};
        const auto comptes = comptesParProfondeur({l});
        QCOMPARE(comptes.size(), std::size_t(1));
        QCOMPARE(comptes.at(6), (tcomptes{1, gagnees, nulles, perdues}));
    }

    void theStartWindowsLine() {
        // With nothing due the text is empty; one exercise takes the singular and three the
        // plural.
        QCOMPARE(texteAFaire(0), QString());
        QCOMPARE(texteAFaire(1), QString("1 exercice à faire"));
        QCOMPARE(texteAFaire(3), QString("3 exercices à faire"));
    }
};

int main(int argc, char** argv) {
    // The application object comes first in both roles: the parent needs it for its own path, and
    // the child for its arguments.
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    // The program's name, the flag and four values make six. This is checked before QtTest sees
    // the arguments, since it would refuse a flag it does not know.
    if (a.size() == 6 && a[1] == "--sous-limite")
        return enfantSousLimite(a[2], a[3].toLongLong(), a[4].toInt(), a[5].toLongLong());
    ProgressTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "progress_test.moc"
