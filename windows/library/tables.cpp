#include "windows/library/tables.h"

#include "windows/library/sql.h"

#include <QVariant>

namespace bibliotheque {

const tfamille& famillePartiesDeLaBibliotheque() {
    static const tfamille famille{
        nullptr,
        {
            {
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
                "CREATE INDEX parties_par_date ON parties (terminee)",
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
            },
        }};
    return famille;
}

const tfamille& familleExercices() {
    static const tfamille famille{
        "exercices_schema",
        {
            {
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
            },
        }};
    return famille;
}

const std::vector<const tfamille*>& familles() {
    static const std::vector<const tfamille*> toutes{&famillePartiesDeLaBibliotheque(),
                                                     &familleExercices()};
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
    for (int etape = *version; etape < famille.version(); ++etape)
        for (const char* instruction : famille.etapes[std::size_t(etape)])
            if (!sql::executer(q, instruction))
                return false;
    if (!famille.table_version)
        return sql::executer(q, "PRAGMA user_version = " + QString::number(famille.version()));
    return sql::executer(
        q, QString("INSERT OR REPLACE INTO %1 VALUES (1, ?)").arg(famille.table_version),
        {famille.version()});
}

} // namespace bibliotheque
