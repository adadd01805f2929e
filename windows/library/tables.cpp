#include "windows/library/tables.h"

#include "windows/library/sql.h"

#include <QStringList>
#include <QVariant>

namespace bibliotheque {

namespace {

// The games' table: AUTOINCREMENT since version 2, so that a deleted game's id never comes back to
// another game, which would inherit whatever still names that id (another copy's stale row, its
// exercises).
const char* const table_parties = "CREATE TABLE parties ("
                                  " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                  " terminee TEXT NOT NULL," // UTC, ISO 8601 with milliseconds
                                  " texte TEXT NOT NULL,"    // the game file's text
                                  " contre_ordinateur INTEGER NOT NULL,"
                                  " commencer INTEGER NOT NULL,"
                                  " profondeur INTEGER NOT NULL,"
                                  " difficulte INTEGER NOT NULL,"
                                  " score_haut INTEGER NOT NULL,"
                                  " score_bas INTEGER NOT NULL,"
                                  " nb_coups INTEGER NOT NULL,"
                                  " UNIQUE (terminee, texte))";
const char* const index_parties = "CREATE INDEX parties_par_date ON parties (terminee)";

const char* const tables_d_une_partie[] = {"jugements", "revues", "exercices",
                                           "exercices_examinees", "exercices_rencontres"};

// Exercises' version 1 to 2: each exercise met in its own game, the only game version 1 kept.
bool exercicesVers2(QSqlQuery& q) {
    return sql::executer(q, "INSERT OR IGNORE INTO exercices_rencontres"
                            " SELECT partie, valeur, regle, rang, partie, rang FROM exercices");
}

// Version 1 to 2, in the caller's transaction: the games' table made again with AUTOINCREMENT,
// and the rows left by games deleted under version 1 (their exercises were kept then) removed,
// since a new game could have taken the id of the newest of them.
bool migrerVers2(QSqlQuery& q) {
    std::vector<QString> tables;
    if (!tablesQuiNommentUnePartie(q, tables))
        return false;
    for (const char* instruction :
         {"ALTER TABLE parties RENAME TO parties_version_1", table_parties,
          "INSERT INTO parties SELECT * FROM parties_version_1", "DROP TABLE parties_version_1",
          index_parties, "DELETE FROM reclamation"})
        if (!sql::executer(q, instruction))
            return false;
    // The next id comes after every id still named anywhere, the deleted games' included.
    QString plus_grand = "SELECT max(0, (SELECT coalesce(max(id), 0) FROM parties)";
    for (const QString& table : tables)
        plus_grand += ", (SELECT coalesce(max(partie), 0) FROM " + table + ")";
    if (!sql::executer(q, plus_grand + ")") || !q.next())
        return false;
    const qint64 dernier = q.value(0).toLongLong();
    q.finish();
    if (!sql::executer(q, "DELETE FROM sqlite_sequence WHERE name = 'parties'") ||
        !sql::executer(q, "INSERT INTO sqlite_sequence (name, seq) VALUES ('parties', ?)",
                       {dernier}))
        return false;
    for (const QString& table : tables)
        if (!sql::executer(q, "DELETE FROM " + table +
                                  " WHERE partie NOT IN (SELECT id FROM parties)"))
            return false;
    return true;
}

} // namespace

bool tablesQuiNommentUnePartie(QSqlQuery& q, std::vector<QString>& presentes) {
    presentes.clear();
    if (!sql::executer(q, "SELECT name FROM sqlite_master WHERE type = 'table'"))
        return false;
    QStringList noms;
    while (q.next())
        noms << q.value(0).toString();
    q.finish();
    for (const char* table : tables_d_une_partie)
        if (noms.contains(table))
            presentes.emplace_back(table);
    return true;
}

// A new file runs version 1's statements, then the move to version 2: a file made new and a file
// brought up from version 1 hold the same schema, byte for byte.
const tfamille& famillePartiesDeLaBibliotheque() {
    static const tfamille famille{
        nullptr,
        {
            {{
                "CREATE TABLE parties ("
                " id INTEGER PRIMARY KEY,"
                " terminee TEXT NOT NULL," // UTC, ISO 8601 with milliseconds
                " texte TEXT NOT NULL,"    // the game file's text
                " contre_ordinateur INTEGER NOT NULL,"
                " commencer INTEGER NOT NULL,"
                " profondeur INTEGER NOT NULL,"
                " difficulte INTEGER NOT NULL,"
                " score_haut INTEGER NOT NULL,"
                " score_bas INTEGER NOT NULL,"
                " nb_coups INTEGER NOT NULL,"
                " UNIQUE (terminee, texte))",
                index_parties,
                // One row a judged move: rang 0 is the game's first move, the computer's opening
                // included.
                "CREATE TABLE jugements ("
                " partie INTEGER NOT NULL,"
                " valeur TEXT NOT NULL,"
                " regle TEXT NOT NULL,"
                " rang INTEGER NOT NULL,"
                " joue INTEGER NOT NULL,"
                " meilleur INTEGER NOT NULL,"
                " meilleurs TEXT NOT NULL," // the best columns, 0 to 5, "0,3"
                " PRIMARY KEY (partie, valeur, regle, rang))",
                // A finished review, with each player's summary.
                "CREATE TABLE revues ("
                " partie INTEGER NOT NULL,"
                " valeur TEXT NOT NULL,"
                " regle TEXT NOT NULL,"
                " coups_bas INTEGER NOT NULL, meilleurs_bas INTEGER NOT NULL,"
                " perte_bas INTEGER NOT NULL,"
                " coups_haut INTEGER NOT NULL, meilleurs_haut INTEGER NOT NULL,"
                " perte_haut INTEGER NOT NULL,"
                " PRIMARY KEY (partie, valeur, regle))",
                // The background review's one claim, for every copy: the process reviewing, and
                // its game.
                "CREATE TABLE reclamation ("
                " seule INTEGER PRIMARY KEY CHECK (seule = 1),"
                " partie INTEGER NOT NULL,"
                " pid INTEGER NOT NULL,"
                " demarrage INTEGER NOT NULL,"
                " depuis TEXT NOT NULL)",
            }},
            {{}, migrerVers2},
        }};
    return famille;
}

const tfamille& familleExercices() {
    static const tfamille famille{
        "exercices_schema",
        {
            {{
                "CREATE TABLE exercices_schema ("
                " seule INTEGER PRIMARY KEY CHECK (seule = 1),"
                " version INTEGER NOT NULL)",
                "CREATE TABLE exercices ("
                " partie INTEGER NOT NULL,"
                " valeur TEXT NOT NULL," // the review method that judged the move
                " regle TEXT NOT NULL,"
                " rang INTEGER NOT NULL," // the move's place in the game, 0 for the first
                " boite INTEGER NOT NULL,"
                " prochaine TEXT NOT NULL," // the day it is due, yyyy-MM-dd
                " essais INTEGER NOT NULL DEFAULT 0,"
                " reussites INTEGER NOT NULL DEFAULT 0,"
                " PRIMARY KEY (partie, valeur, regle, rang))",
                "CREATE INDEX exercices_par_date ON exercices (prochaine)",
                // The reviewed games whose exercises were taken, by the method that reviewed them.
                "CREATE TABLE exercices_examinees ("
                " partie INTEGER NOT NULL,"
                " valeur TEXT NOT NULL,"
                " regle TEXT NOT NULL,"
                " PRIMARY KEY (partie, valeur, regle))",
            }},
            // Every game an exercise's position was met in, its own game included: the exercise
            // is the row of exercices named by (exercice_partie, valeur, regle, exercice_rang).
            {{
                 "CREATE TABLE exercices_rencontres ("
                 " partie INTEGER NOT NULL,"
                 " valeur TEXT NOT NULL,"
                 " regle TEXT NOT NULL,"
                 " rang INTEGER NOT NULL," // the move's place in that game
                 " exercice_partie INTEGER NOT NULL,"
                 " exercice_rang INTEGER NOT NULL,"
                 " PRIMARY KEY (partie, valeur, regle, rang))",
                 "CREATE INDEX exercices_rencontres_par_exercice ON exercices_rencontres"
                 " (exercice_partie, valeur, regle, exercice_rang)",
             },
             exercicesVers2},
        }};
    return famille;
}

const tfamille& familleEnCours() {
    static const tfamille famille{
        "en_cours_schema",
        {
            {{
                "CREATE TABLE en_cours_schema ("
                " seule INTEGER PRIMARY KEY CHECK (seule = 1),"
                " version INTEGER NOT NULL)",
                "CREATE TABLE en_cours ("
                " id INTEGER PRIMARY KEY,"
                " premier_coup TEXT NOT NULL," // UTC, ISO 8601 with milliseconds
                " texte TEXT NOT NULL)",       // the game file's text
                // The claims: the copy of the program that holds each game.
                "CREATE TABLE en_cours_tenues ("
                " partie INTEGER PRIMARY KEY,"
                " pid INTEGER NOT NULL,"
                " demarrage INTEGER NOT NULL)",
            }},
        }};
    return famille;
}

const std::vector<const tfamille*>& familles() {
    static const std::vector<const tfamille*> toutes{&famillePartiesDeLaBibliotheque(),
                                                     &familleExercices(), &familleEnCours()};
    return toutes;
}

std::optional<int> lireVersion(QSqlQuery& q, const tfamille& famille) {
    if (!famille.table_version) {
        if (!sql::executer(q, "PRAGMA user_version") || !q.next())
            return std::nullopt;
        return q.value(0).toInt();
    }
    if (!sql::executer(q, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                       {QString(famille.table_version)}) ||
        !q.next())
        return std::nullopt;
    if (q.value(0).toInt() == 0)
        return 0;
    if (!sql::executer(q, QString("SELECT version FROM %1").arg(famille.table_version)))
        return std::nullopt;
    return q.next() ? q.value(0).toInt() : 0;
}

bool mettreAJour(QSqlQuery& q, const tfamille& famille) {
    const std::optional<int> version = lireVersion(q, famille);
    if (!version)
        return false;
    q.finish();
    // A negative version is refused before the file is used; no step ever runs from one.
    if (*version < 0 || *version >= famille.version())
        return true;
    for (int n = *version; n < famille.version(); ++n) {
        const tetape& etape = famille.etapes[std::size_t(n)];
        for (const char* instruction : etape.instructions)
            if (!sql::executer(q, instruction))
                return false;
        if (etape.ensuite && !etape.ensuite(q))
            return false;
    }
    if (!famille.table_version)
        return sql::executer(q, "PRAGMA user_version = " + QString::number(famille.version()));
    return sql::executer(
        q, QString("INSERT OR REPLACE INTO %1 VALUES (1, ?)").arg(famille.table_version),
        {famille.version()});
}

} // namespace bibliotheque
