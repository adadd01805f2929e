// Queries go through the library's helper (windows/library/sql.h), which tries again while
// another copy holds the lock: SQLite waits out a busy lock by itself up to the busy timeout, but a
// few cases answer busy at once, and an answer lost to them would be a schedule quietly wrong.
#include "windows/progress/notebook.h"

#include "windows/library/sql.h"
#include "windows/library/tables.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <set>

namespace progres {

namespace {

using bibliotheque::sql::attente_occupee_ms;
using bibliotheque::sql::executer;
using bibliotheque::sql::raisonDe;

// Runs corps in one transaction on the named connection; corps returns false to give it up.
// Nothing returned means success, an error means failure. The false given to database() keeps Qt
// from opening a closed connection by itself.
std::optional<QSqlError> enTransaction(const QString& connexion,
                                       const std::function<bool(QSqlQuery&)>& corps) {
    QSqlDatabase db = QSqlDatabase::database(connexion, false);
    return bibliotheque::sql::enTransaction(db, corps);
}

// ISO dates sort as text in the order of the days (2024-09-30 comes before 2024-10-01), which is
// what lets the queries compare prochaine with today by a plain <=.
QString enTexte(QDate jour) {
    return jour.toString(Qt::ISODate);
}

} // namespace

// Qt keeps connections by name for the whole process, and adding a name already in use replaces
// its connection; the counter gives each notebook a name of its own.
tcarnet::tcarnet(QString chemin_base) : base_(chemin_base), chemin_(std::move(chemin_base)) {
    static std::atomic<int> compteur{0};
    connexion_ = "grenalo-exercices-" + QString::number(++compteur);
}

tcarnet::~tcarnet() {
    fermerConnexion();
}

// The handle from database() is a temporary that is gone by the end of its statement, so this
// function holds none when removeDatabase runs, as Qt requires. With no connection registered it
// does nothing, so the destructor may call it after an opening that failed or was never asked.
void tcarnet::fermerConnexion() {
    if (QSqlDatabase::contains(connexion_)) {
        QSqlDatabase::database(connexion_, false).close();
        QSqlDatabase::removeDatabase(connexion_);
    }
}

bool tcarnet::ouvrir() {
    // Cleared first, so that an opening that fails leaves every method that tests pret_ refusing
    // or answering empty, even if an earlier opening had succeeded.
    pret_ = false;
    // The library first: it makes its file and its tables, and says when it cannot be used.
    if (base_.ouvrir(false) != bibliotheque::tetat::prete) {
        message_ = base_.message();
        return false;
    }
    return ouvrirConnexion();
}

// The library's connection knows the file it opened (its device and inode): when the data folder
// went or the file was replaced, it opens the file at the path again, the one the library's
// writer began or a new one, and this connection follows it. SQLite would otherwise go on writing
// into the removed file, and the answer would be lost at exit.
std::optional<QString> tcarnet::pourEcrire() {
    // The refusal is the message left by the opening that failed. In this function a text returned
    // means do not write, and nothing returned means go ahead.
    if (!pret_)
        return message_;
    // The usual case: the file is still the one opened, and the present connection serves.
    if (!base_.rouvrirSiRemplace())
        return std::nullopt;
    // The old connection points to the file that went, so the notebook is not ready until
    // ouvrirConnexion has succeeded on the one at the path now.
    pret_ = false;
    const QString nom = "«\u00a0" + QFileInfo(chemin_).fileName() + "\u00a0»";
    if (base_.etat() != bibliotheque::tetat::prete) {
        fermerConnexion();
        message_ = "La bibliothèque des parties " + nom +
                   " a disparu pendant que Grenalo était ouvert, et n'a pas pu être recréée. " +
                   base_.message();
        return message_;
    }
    if (!ouvrirConnexion())
        return message_;
    // Not a refusal: the write goes ahead in the new file, and the notice waits in avis_ until
    // prendreAvis takes it.
    avis_ = "La bibliothèque des parties " + nom +
            " a disparu pendant que Grenalo était ouvert\u00a0: les exercices sont rangés dans "
            "celle qui l'a remplacée.";
    return std::nullopt;
}

// Hands the notice over and empties it, so one replacement of the file is told once.
std::optional<QString> tcarnet::prendreAvis() {
    return std::exchange(avis_, std::nullopt);
}

// Opens this notebook's own connection beside the library's, dropping any earlier one of the same
// name. ouvrir and pourEcrire have both cleared pret_ before calling, so either early return
// leaves the notebook refused, with the reason in message_; pret_ is set last, once the tables are
// there.
bool tcarnet::ouvrirConnexion() {
    fermerConnexion();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connexion_);
    db.setDatabaseName(chemin_);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" + QString::number(attente_occupee_ms));
    if (!db.open()) {
        message_ = "Les exercices ne peuvent pas être ouverts. " + raisonDe(db.lastError());
        return false;
    }
    if (const auto erreur = creerTables()) {
        message_ = *erreur;
        return false;
    }
    message_.clear();
    pret_ = true;
    return true;
}

// The library's opening has checked the whole file, the exercises' tables and their version
// with it (windows/library/schema.h): a newer version's are refused there.
std::optional<QString> tcarnet::creerTables() {
    const bibliotheque::tfamille& exercices = bibliotheque::familleExercices();
    // Read first: once the tables are made, opening writes nothing.
    {
        // The block ends this query before the transaction below begins on the same connection.
        QSqlQuery q(QSqlDatabase::database(connexion_, false));
        if (const auto version = bibliotheque::lireVersion(q, exercices);
            version && *version == exercices.version())
            return std::nullopt;
    }
    const auto erreur = enTransaction(
        connexion_, [&exercices](QSqlQuery& q) { return bibliotheque::mettreAJour(q, exercices); });
    if (erreur)
        return "Les exercices ne peuvent pas être préparés. " + raisonDe(*erreur);
    return std::nullopt;
}

// Brings the exercises up to date with the reviews and returns how many were added, or the reason
// it failed. Three steps in this order: list the reviewed games not examined yet, rebuild the
// known positions from the stored exercises while removing surplus rows, then examine each new
// game against those positions. The map has to be complete before the last step, or a position
// already stored would become a second exercise.
std::variant<int, QString> tcarnet::examiner(QDate aujourdhui) {
    if (const std::optional<QString> refus = pourEcrire())
        return *refus;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    // The ids are gathered first, so that this query is closed before anything is written on the
    // same connection.
    std::vector<qint64> nouvelles;
    {
        QSqlQuery q(QSqlDatabase::database(connexion_, false));
        q.setForwardOnly(true);
        // Only reviews made by the current method count, and only those not examined under that
        // same method, so a change of valeur or regle makes a game eligible again once it is
        // reviewed anew. The oldest game comes first: when several new games share a position, the
        // exercise belongs to the earliest.
        if (!executer(q,
                      "SELECT r.partie FROM revues r JOIN parties p ON p.id = r.partie"
                      " WHERE r.valeur = ? AND r.regle = ? AND p.contre_ordinateur = 1"
                      " AND NOT EXISTS (SELECT 1 FROM exercices_examinees e WHERE e.partie ="
                      " r.partie AND e.valeur = r.valeur AND e.regle = r.regle)"
                      " ORDER BY p.terminee, p.id",
                      {m.valeur, m.regle}))
            return "Les exercices n'ont pas pu être lus. " + raisonDe(q.lastError());
        while (q.next())
            nouvelles.push_back(q.value(0).toLongLong());
    }
    // The positions already exercises, with the exercise each is: a position met again in a later
    // game adds none, only that game to the games the exercise was met in.
    std::map<QString, std::pair<qint64, int32_t>> deja;
    {
        // Grouped by game, so that a game with several exercises is read and judged once.
        std::map<qint64, std::set<int32_t>> rangs;
        QSqlQuery q(QSqlDatabase::database(connexion_, false));
        q.setForwardOnly(true);
        if (!executer(q, "SELECT partie, rang FROM exercices WHERE valeur = ? AND regle = ?",
                      {m.valeur, m.regle}))
            return "Les exercices n'ont pas pu être lus. " + raisonDe(q.lastError());
        while (q.next())
            rangs[q.value(0).toLongLong()].insert(q.value(1).toInt());
        // A row the choice no longer makes (a loss of one seed, taken by an older version) or a
        // second row of one position would be counted as due and never shown: it goes.
        std::vector<std::pair<qint64, int32_t>> en_trop;
        // Suppose a game has rows 4, 9 and 12, and the choice now gives 4, 9 and 15, with 9 on a
        // position already in the map. Rank 4 is erased from the set and enters the map; 9 is
        // erased too, but try_emplace refuses it, so its row goes; 15 has no row, so the test
        // stops before the map is touched. What stays in the set, here 12, goes as well, and so do
        // all the rows of a game that lire does not return.
        for (auto& [partie, de_la_partie] : rangs) {
            if (const auto lue = base_.lire(partie))
                for (const texercice& e :
                     exercicesDeLaPartie(partie, *lue, base_.jugements(partie, m)))
                    if (de_la_partie.erase(e.rang) &&
                        !deja.try_emplace(clePosition(e), partie, e.rang).second)
                        en_trop.emplace_back(partie, e.rang);
            for (const int32_t rang : de_la_partie)
                en_trop.emplace_back(partie, rang);
        }
        if (!en_trop.empty()) {
            // Both tables change in one transaction, so that no meeting is left pointing to an
            // exercise just removed.
            const auto erreur = enTransaction(connexion_, [&](QSqlQuery& t) {
                for (const auto& [partie, rang] : en_trop)
                    if (!executer(t,
                                  "DELETE FROM exercices WHERE partie = ? AND valeur = ? AND"
                                  " regle = ? AND rang = ?",
                                  {partie, m.valeur, m.regle, rang}) ||
                        !executer(t,
                                  "DELETE FROM exercices_rencontres WHERE exercice_partie = ?"
                                  " AND valeur = ? AND regle = ? AND exercice_rang = ?",
                                  {partie, m.valeur, m.regle, rang}))
                        return false;
                return true;
            });
            if (erreur)
                return "Les exercices n'ont pas pu être rangés. " + raisonDe(*erreur);
        }
    }
    int ajoutes = 0;
    // One transaction for each game: after a failure the games already done stay stored and
    // marked, and the next call takes up the others.
    for (const qint64 id : nouvelles) {
        const auto partie = base_.lire(id);
        std::vector<texercice> choisis;
        // Each of this game's moves to a position already an exercise, with that exercise.
        struct trencontre {
            int32_t rang = 0, numero = 0;
            std::pair<qint64, int32_t> exercice;
        };
        std::vector<trencontre> rencontres;
        if (partie)
            for (texercice& e : exercicesDeLaPartie(id, *partie, base_.jugements(id, m))) {
                // Whether the key was there or has just been added, ou->second is the exercise for
                // this position. If game 7 met it first at rank 4, a later meeting in game 9 at
                // rank 6 is recorded as (9, 6) pointing to (7, 4) and adds no exercise. The first
                // meeting is recorded as well, (7, 4) pointing to itself, so the list of meetings
                // includes the game the exercise came from.
                const auto [ou, nouvelle] = deja.try_emplace(clePosition(e), id, e.rang);
                rencontres.push_back({e.rang, e.numero, ou->second});
                if (nouvelle)
                    choisis.push_back(std::move(e));
            }
        const auto erreur = enTransaction(connexion_, [&](QSqlQuery& q) {
            // A new exercise starts in box 0 and is due on the day it is made. The board, the
            // scores and the judgement are copied into the row, which lets lireExercice show it
            // without replaying the game.
            for (const texercice& e : choisis)
                if (!executer(q,
                              "INSERT OR IGNORE INTO exercices (partie, valeur, regle, rang,"
                              " boite, prochaine, profondeur, qui, colonne, plateau, score_haut,"
                              " score_bas, joue, meilleur, meilleurs, coup_de_haut, numero)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                              {id, m.valeur, m.regle, e.rang, 0, enTexte(aujourdhui), e.profondeur,
                               e.coup.qui, int(e.coup.colonne),
                               bibliotheque::plateauEnTexte(e.coup.avant.tableau),
                               e.coup.avant.score.score_haut, e.coup.avant.score.score_bas,
                               e.jugement.joue, e.jugement.meilleur,
                               bibliotheque::coupsEnTexte(e.jugement.meilleurs), e.coup_de_haut,
                               e.numero}))
                    return false;
            for (const trencontre& r : rencontres)
                if (!executer(q,
                              "INSERT OR IGNORE INTO exercices_rencontres VALUES (?, ?, ?, ?, ?,"
                              " ?, ?)",
                              {id, m.valeur, m.regle, r.rang, r.exercice.first, r.exercice.second,
                               r.numero}))
                    return false;
            // The mark is written even when the game gave no exercise or could not be read, so it
            // is not looked at again under this method. Being in the same transaction as the rows,
            // it cannot remain if they are rolled back.
            return executer(q, "INSERT OR IGNORE INTO exercices_examinees VALUES (?, ?, ?)",
                            {id, m.valeur, m.regle});
        });
        if (erreur)
            return "Les exercices n'ont pas pu être rangés. " + raisonDe(*erreur);
        // Counted after the transaction has succeeded; a position met again is not in choisis and
        // adds nothing.
        ajoutes += int(choisis.size());
    }
    return ajoutes;
}

// The keys of the exercises due today or overdue, longest waiting first, then by the end of their
// game. The join leaves out an exercise whose game is no longer in the library. An empty list can
// also mean that the notebook is not ready or the query failed.
std::vector<tcleExercice> tcarnet::clesAFaire(QDate aujourdhui) {
    std::vector<tcleExercice> cles;
    if (!pret_)
        return cles;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    if (!executer(q,
                  "SELECT e.partie, e.rang, e.boite, e.prochaine FROM exercices e"
                  " JOIN parties p ON p.id = e.partie"
                  " WHERE e.valeur = ? AND e.regle = ? AND e.prochaine <= ?"
                  " ORDER BY e.prochaine, p.terminee, e.partie, e.rang",
                  {m.valeur, m.regle, enTexte(aujourdhui)}))
        return cles;
    while (q.next())
        cles.push_back(
            {q.value(0).toLongLong(),
             q.value(1).toInt(),
             {q.value(2).toInt(), QDate::fromString(q.value(3).toString(), Qt::ISODate)}});
    return cles;
}

// The row alone: its game is neither read nor replayed. Every number is checked, and a row
// that is not one this program writes is not shown.
std::optional<texercice> tcarnet::lireExercice(qint64 partie, int32_t rang) {
    if (!pret_)
        return std::nullopt;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    // A text longer than its limit comes back as null instead of being loaded whole, whatever its
    // size in the file.
    if (!executer(q,
                  "SELECT e.profondeur, e.qui, e.colonne,"
                  " CASE WHEN length(e.plateau) <= 64 THEN e.plateau END, e.score_haut,"
                  " e.score_bas, e.joue, e.meilleur,"
                  " CASE WHEN length(e.meilleurs) <= 16 THEN e.meilleurs END, e.coup_de_haut,"
                  " e.numero FROM exercices e JOIN parties p ON p.id = e.partie"
                  " WHERE e.partie = ? AND e.valeur = ? AND e.regle = ? AND e.rang = ?",
                  {partie, m.valeur, m.regle, rang}) ||
        !q.next())
        return std::nullopt;
    // Reads one whole number within inclusive bounds. SQLite can keep a text or a real in a column
    // meant for integers, and QVariant would convert it quietly, hence the test of the type. The
    // bounds are tested on 64 bits before narrowing: 4294967297 cut to 32 bits would otherwise
    // pass for 1.
    const auto entier = [&q](int colonne, int64_t min, int64_t max) -> std::optional<int32_t> {
        const QVariant v = q.value(colonne);
        if (v.isNull() || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int) ||
            v.toLongLong() < min || v.toLongLong() > max)
            return std::nullopt;
        return int32_t(v.toLongLong());
    };
    const auto profondeur = entier(0, 0, 20);
    const auto qui = entier(1, haut, bas);
    const auto colonne = entier(2, 0, nb_colonnes - 1);
    const auto tableau = bibliotheque::plateauDuTexte(q.value(3));
    const auto score_haut = entier(4, 0, nb_graines_total);
    const auto score_bas = entier(5, 0, nb_graines_total);
    const auto joue = entier(6, -nb_graines_total, nb_graines_total);
    const auto meilleur = entier(7, -nb_graines_total, nb_graines_total);
    const auto meilleurs = bibliotheque::coupsDuTexte(q.value(8));
    // -1 is a proper value here: haut had not played before this move.
    const auto coup_de_haut = entier(9, -1, nb_colonnes - 1);
    const auto numero = entier(10, 0, 10000);
    // The move played cannot be worth more than the best one, so a row with joue above meilleur is
    // refused like one with a value missing.
    if (!profondeur || !qui || !colonne || !tableau || !score_haut || !score_bas || !joue ||
        !meilleur || *joue > *meilleur || !meilleurs || !coup_de_haut || !numero)
        return std::nullopt;
    texercice e;
    e.partie = partie;
    e.rang = rang;
    e.profondeur = *profondeur;
    e.coup.qui = *qui;
    e.coup.colonne = uint8_t(*colonne);
    e.coup.avant.tableau = *tableau;
    e.coup.avant.score = {*score_haut, *score_bas};
    // The seeds on the board and in the scores are the game's, no more and no fewer, and the
    // column played held some: anything else is a row this program did not write.
    int32_t graines = e.coup.avant.score.score_haut + e.coup.avant.score.score_bas;
    for (const auto& r : e.coup.avant.tableau)
        for (const int32_t g : r)
            graines += g;
    if (graines != nb_graines_total ||
        e.coup.avant.tableau[std::size_t(rangee(e.coup.qui))][e.coup.colonne] == 0)
        return std::nullopt;
    // The row does not hold whether the game was decided; it is worked out again from the board
    // just checked.
    e.jugement = {*joue, *meilleur, *meilleurs, partieDecidee(e.coup.avant)};
    e.coup_de_haut = *coup_de_haut;
    e.numero = *numero;
    return e;
}

// Finds the meetings from the exercise's side: partie and rang name the exercise, and each pair
// returned is a game and the rank of the move there, oldest game first. Rows with an id or a rank
// out of range are passed over, and the others are still returned.
std::vector<std::pair<qint64, int32_t>> tcarnet::rencontres(qint64 partie, int32_t rang) {
    std::vector<std::pair<qint64, int32_t>> toutes;
    if (!pret_)
        return toutes;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    q.setForwardOnly(true);
    if (!executer(q,
                  "SELECT r.partie, r.rang FROM exercices_rencontres r"
                  " JOIN parties p ON p.id = r.partie"
                  " WHERE r.exercice_partie = ? AND r.valeur = ? AND r.regle = ?"
                  " AND r.exercice_rang = ? ORDER BY p.terminee, r.partie, r.rang",
                  {partie, m.valeur, m.regle, rang}))
        return toutes;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const int r = q.value(1).toInt();
        if (id > 0 && r >= 0 && r <= 10000)
            toutes.emplace_back(id, r);
    }
    return toutes;
}

// Here partie and rang name the move in the game where it was met, not the exercise as in
// rencontres. With the meeting (9, 6) of exercise (7, 4), it is (9, 6) that gives the number shown
// in game 9.
std::optional<int32_t> tcarnet::numeroDeRencontre(qint64 partie, int32_t rang) {
    if (!pret_)
        return std::nullopt;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  "SELECT numero FROM exercices_rencontres"
                  " WHERE partie = ? AND valeur = ? AND regle = ? AND rang = ?",
                  {partie, m.valeur, m.regle, rang}) ||
        !q.next())
        return std::nullopt;
    // The same test as in lireExercice: a value of another type or out of range counts as no
    // number.
    const QVariant v = q.value(0);
    if (v.isNull() || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int) ||
        v.toLongLong() < 0 || v.toLongLong() > 10000)
        return std::nullopt;
    return int32_t(v.toLongLong());
}

// Asked of the library's own object rather than of this connection; nothing when it has no row for
// the game.
std::optional<QDateTime> tcarnet::finDeLaPartie(qint64 partie) {
    if (!pret_)
        return std::nullopt;
    if (const std::optional<bibliotheque::tligne> l = base_.ligne(partie))
        return l->terminee;
    return std::nullopt;
}

// Reads each due key in full, keeping the order of clesAFaire. A row that lireExercice refuses is
// left out, so the list can be shorter than the count from nombreAFaire, which does not look
// inside the rows.
std::vector<texerciceAFaire> tcarnet::aFaire(QDate aujourdhui) {
    std::vector<texerciceAFaire> dus;
    for (const tcleExercice& c : clesAFaire(aujourdhui))
        if (auto e = lireExercice(c.partie, c.rang))
            dus.push_back({std::move(*e), c.place});
    return dus;
}

// The join and the conditions are those of clesAFaire; a change to one has to be made in the
// other, or the number announced and the list would part. Zero also stands for a failed query.
int tcarnet::nombreAFaire(QDate aujourdhui) {
    if (!pret_)
        return 0;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  "SELECT COUNT(*) FROM exercices e JOIN parties p ON p.id = e.partie"
                  " WHERE e.valeur = ? AND e.regle = ? AND e.prochaine <= ?",
                  {m.valeur, m.regle, enTexte(aujourdhui)}) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

// Without the condition on the date: the exercises due later count too.
int tcarnet::nombreDExercices() {
    if (!pret_)
        return 0;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  "SELECT COUNT(*) FROM exercices e JOIN parties p ON p.id = e.partie"
                  " WHERE e.valeur = ? AND e.regle = ?",
                  {m.valeur, m.regle}) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

// Reads the row without joining its game, unlike the lists and counts above. Nothing is returned
// when there is no such row under the current method.
std::optional<tplace> tcarnet::place(qint64 partie, int32_t rang) {
    if (!pret_)
        return std::nullopt;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    QSqlQuery q(QSqlDatabase::database(connexion_, false));
    if (!executer(q,
                  "SELECT boite, prochaine FROM exercices"
                  " WHERE partie = ? AND valeur = ? AND regle = ? AND rang = ?",
                  {partie, m.valeur, m.regle, rang}) ||
        !q.next())
        return std::nullopt;
    return tplace{q.value(0).toInt(), QDate::fromString(q.value(1).toString(), Qt::ISODate)};
}

// Stores one answer and returns the exercise's new place, or a text for the person. The old place
// is read and the new one written in a single transaction, so that another copy of the program
// cannot move the exercise between the two.
std::variant<tplace, QString> tcarnet::repondre(qint64 partie, int32_t rang, bool reussi,
                                                QDate aujourdhui) {
    const QString debut = "La réponse n'a pas pu être rangée dans la bibliothèque. ";
    if (const std::optional<QString> refus = pourEcrire())
        return debut + *refus;
    const bibliotheque::tmethode m = bibliotheque::methodeActuelle();
    tplace apres;
    bool trouve = false;
    const QVariantList cle{partie, m.valeur, m.regle, rang};
    const auto erreur = enTransaction(connexion_, [&](QSqlQuery& q) {
        if (!executer(q,
                      "SELECT boite, prochaine FROM exercices"
                      " WHERE partie = ? AND valeur = ? AND regle = ? AND rang = ?",
                      cle))
            return false;
        trouve = q.next();
        // An exercise that has gone is no database error: the transaction ends normally, and
        // trouve carries the news to the test after it.
        if (!trouve)
            return true;
        const tplace avant{q.value(0).toInt(),
                           QDate::fromString(q.value(1).toString(), Qt::ISODate)};
        // Both values are in avant by now; finish() releases the SELECT before the same query
        // object is used for the UPDATE, and its row cannot be read afterwards.
        q.finish();
        apres = apresReponse(avant, reussi, aujourdhui);
        // The values are bound by position: the three for SET come first, then the four of cle in
        // the order of the WHERE. reussi adds 1 or 0 to reussites, while essais grows with either
        // answer.
        return executer(q,
                        "UPDATE exercices SET boite = ?, prochaine = ?, essais = essais + 1,"
                        " reussites = reussites + ?"
                        " WHERE partie = ? AND valeur = ? AND regle = ? AND rang = ?",
                        QVariantList{apres.boite, enTexte(apres.prochaine), int(reussi)} + cle);
    });
    if (erreur)
        return debut + raisonDe(*erreur);
    if (!trouve)
        return debut + "L'exercice n'y est plus.";
    return apres;
}

// Empty for zero or less, so that a caller has nothing to show; 1 takes the singular and 2 gives
// "2 exercices à faire".
QString texteAFaire(int nombre) {
    if (nombre <= 0)
        return {};
    return nombre == 1 ? QString("1 exercice à faire")
                       : QString("%1 exercices à faire").arg(nombre);
}

} // namespace progres
