#include "windows/library/tables.h"

#include "rules/game_file.h"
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

// A game from its text as the games' table keeps it; nothing when it is not a game file.
std::optional<tpartieEnregistree> partieDuTexte(const QVariant& texte) {
    if (texte.isNull() || texte.typeId() != QMetaType::QString)
        return std::nullopt;
    const QByteArray octets = texte.toString().toUtf8();
    auto lu = lirePartie(std::string_view(octets.constData(), std::size_t(octets.size())));
    if (auto* partie = std::get_if<tpartieEnregistree>(&lu))
        return std::move(*partie);
    return std::nullopt;
}

// Exercises' version 2 to 3: each exercise's position and verdict, worked out once more the way
// the examination worked them out, from its game and its judgement, so that showing it no
// longer reads its game. An exercise whose game or judgement cannot be read could never be
// shown: it goes, with the meetings that name it.
bool exercicesVers3(QSqlQuery& q) {
    struct trangee {
        qint64 partie = 0;
        QString valeur, regle;
        qint64 rang = 0;
        QVariant texte, joue, meilleur, meilleurs;
    };
    // The schema check runs this family's steps alone, where the games' tables are not: with no
    // exercise there is nothing to read in them.
    if (!sql::executer(q, "SELECT EXISTS (SELECT 1 FROM exercices)") || !q.next())
        return false;
    const bool vide = q.value(0).toLongLong() == 0;
    q.finish();
    if (vide)
        return true;
    std::vector<trangee> rangees;
    if (!sql::executer(q,
                       "SELECT e.partie, e.valeur, e.regle, e.rang,"
                       " CASE WHEN typeof(p.texte) = 'text' AND length(p.texte) <= ?"
                       " THEN p.texte END, j.joue, j.meilleur,"
                       " CASE WHEN length(j.meilleurs) <= 16 THEN j.meilleurs END"
                       " FROM exercices e LEFT JOIN parties p ON p.id = e.partie"
                       " LEFT JOIN jugements j ON j.partie = e.partie AND j.valeur = e.valeur"
                       " AND j.regle = e.regle AND j.rang = e.rang",
                       {qint64(taille_max_fichier)}))
        return false;
    while (q.next())
        rangees.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toLongLong(), q.value(4), q.value(5), q.value(6),
                           q.value(7)});
    q.finish();
    const auto entier = [](const QVariant& v, int64_t min, int64_t max) -> std::optional<int32_t> {
        if (v.isNull() || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int) ||
            v.toLongLong() < min || v.toLongLong() > max)
            return std::nullopt;
        return int32_t(v.toLongLong());
    };
    for (const trangee& r : rangees) {
        const QVariantList cle{r.partie, r.valeur, r.regle, r.rang};
        const std::optional<tpartieEnregistree> partie = partieDuTexte(r.texte);
        const std::vector<tcoupAJuger> coups =
            partie ? coupsDeLaPartie(*partie) : std::vector<tcoupAJuger>{};
        const auto joue = entier(r.joue, -nb_graines_total, nb_graines_total);
        const auto meilleur = entier(r.meilleur, -nb_graines_total, nb_graines_total);
        const auto meilleurs = coupsDuTexte(r.meilleurs);
        if (!partie || r.rang < 0 || r.rang >= qint64(coups.size()) || !joue || !meilleur ||
            *joue > *meilleur || !meilleurs) {
            if (!sql::executer(q,
                               "DELETE FROM exercices WHERE partie = ? AND valeur = ? AND"
                               " regle = ? AND rang = ?",
                               cle) ||
                !sql::executer(q,
                               "DELETE FROM exercices_rencontres WHERE exercice_partie = ? AND"
                               " valeur = ? AND regle = ? AND exercice_rang = ?",
                               cle))
                return false;
            continue;
        }
        const auto rang = std::size_t(r.rang);
        const tcoupAJuger& coup = coups[rang];
        if (!sql::executer(q,
                           "UPDATE exercices SET profondeur = ?, qui = ?, colonne = ?, plateau = ?,"
                           " score_haut = ?, score_bas = ?, joue = ?, meilleur = ?,"
                           " meilleurs = ?, coup_de_haut = ?, numero = ?"
                           " WHERE partie = ? AND valeur = ? AND regle = ? AND rang = ?",
                           QVariantList{partie->profondeur, coup.qui, int(coup.colonne),
                                        plateauEnTexte(coup.avant.tableau),
                                        coup.avant.score.score_haut, coup.avant.score.score_bas,
                                        *joue, *meilleur, coupsEnTexte(*meilleurs),
                                        coupDeHautAvant(coups, rang),
                                        numeroDuCoup(partie->ouverture.has_value(), rang)} +
                               cle))
            return false;
    }
    // Each meeting's move number, from its game; a meeting in a game that cannot be read any
    // more could never be named: it goes.
    struct trencontre {
        qint64 partie = 0;
        QString valeur, regle;
        qint64 rang = 0;
        QVariant texte;
    };
    std::vector<trencontre> rencontres;
    if (!sql::executer(q,
                       "SELECT r.partie, r.valeur, r.regle, r.rang,"
                       " CASE WHEN typeof(p.texte) = 'text' AND length(p.texte) <= ?"
                       " THEN p.texte END"
                       " FROM exercices_rencontres r LEFT JOIN parties p ON p.id = r.partie",
                       {qint64(taille_max_fichier)}))
        return false;
    while (q.next())
        rencontres.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toLongLong(), q.value(4)});
    q.finish();
    for (const trencontre& r : rencontres) {
        const QVariantList cle{r.partie, r.valeur, r.regle, r.rang};
        const std::optional<tpartieEnregistree> partie = partieDuTexte(r.texte);
        const bool lisible =
            partie && r.rang >= 0 && r.rang < qint64(coupsDeLaPartie(*partie).size());
        if (!sql::executer(q,
                           lisible ? "UPDATE exercices_rencontres SET numero = ? WHERE partie = ?"
                                     " AND valeur = ? AND regle = ? AND rang = ?"
                                   : "DELETE FROM exercices_rencontres WHERE partie = ?"
                                     " AND valeur = ? AND regle = ? AND rang = ?",
                           lisible ? QVariantList{numeroDuCoup(partie->ouverture.has_value(),
                                                               std::size_t(r.rang))} +
                                         cle
                                   : cle))
            return false;
    }
    return true;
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
            // What showing an exercise needs, kept in its row (exercicesVers3 fills an older
            // file's): the game's depth, the board, scores and player before the move, the
            // column played, its judgement, haut's move before it and the move's number.
            {{
                 "ALTER TABLE exercices ADD COLUMN profondeur INTEGER NOT NULL DEFAULT -1",
                 "ALTER TABLE exercices ADD COLUMN qui INTEGER NOT NULL DEFAULT -1",
                 "ALTER TABLE exercices ADD COLUMN colonne INTEGER NOT NULL DEFAULT -1",
                 "ALTER TABLE exercices ADD COLUMN plateau TEXT NOT NULL DEFAULT ''",
                 "ALTER TABLE exercices ADD COLUMN score_haut INTEGER NOT NULL DEFAULT -1",
                 "ALTER TABLE exercices ADD COLUMN score_bas INTEGER NOT NULL DEFAULT -1",
                 "ALTER TABLE exercices ADD COLUMN joue INTEGER NOT NULL DEFAULT 0",
                 "ALTER TABLE exercices ADD COLUMN meilleur INTEGER NOT NULL DEFAULT 0",
                 "ALTER TABLE exercices ADD COLUMN meilleurs TEXT NOT NULL DEFAULT ''",
                 "ALTER TABLE exercices ADD COLUMN coup_de_haut INTEGER NOT NULL DEFAULT -1",
                 "ALTER TABLE exercices ADD COLUMN numero INTEGER NOT NULL DEFAULT -1",
                 // And each meeting's move number, which names that game's move in the header.
                 "ALTER TABLE exercices_rencontres ADD COLUMN numero INTEGER NOT NULL"
                 " DEFAULT -1",
             },
             exercicesVers3},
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

QString plateauEnTexte(const ttab& tableau) {
    QString t;
    for (const auto& rangee : tableau)
        for (const int32_t graines : rangee)
            t += (t.isEmpty() ? "" : ",") + QString::number(graines);
    return t;
}

std::optional<ttab> plateauDuTexte(const QVariant& v) {
    if (v.isNull() || v.typeId() != QMetaType::QString || v.toString().size() > 64)
        return std::nullopt;
    const QStringList cases = v.toString().split(',');
    if (cases.size() != 2 * nb_colonnes)
        return std::nullopt;
    ttab tableau{};
    for (int i = 0; i < cases.size(); ++i) {
        bool ok = false;
        const int graines = cases[i].toInt(&ok);
        if (!ok || graines < 0 || graines > nb_graines_total)
            return std::nullopt;
        tableau[std::size_t(i / nb_colonnes)][std::size_t(i % nb_colonnes)] = graines;
    }
    return tableau;
}

// Never a null text, which SQLite would store as NULL.
QString coupsEnTexte(const tcoups& coups) {
    QString t("");
    for (int i = 0; i < coups.nb_coups; ++i)
        t += (i > 0 ? "," : "") + QString::number(coups.coups[std::size_t(i)]);
    return t;
}

std::optional<tcoups> coupsDuTexte(const QVariant& v) {
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString texte = v.toString();
    tcoups coups;
    if (texte.isEmpty())
        return coups;
    for (const QString& c : texte.split(',')) {
        bool ok = false;
        const int colonne = c.toInt(&ok);
        if (!ok || c.size() != 1 || colonne < 0 || colonne >= nb_colonnes ||
            coups.nb_coups >= nb_colonnes ||
            (coups.nb_coups > 0 && colonne <= coups.coups[std::size_t(coups.nb_coups - 1)]))
            return std::nullopt;
        ajouterCoup(coups, colonne);
    }
    return coups;
}

int32_t coupDeHautAvant(const std::vector<tcoupAJuger>& coups, std::size_t rang) {
    return rang > 0 && rang <= coups.size() && coups[rang - 1].qui == haut
               ? int32_t(coups[rang - 1].colonne)
               : -1;
}

int32_t numeroDuCoup(bool ouverture, std::size_t rang) {
    return int32_t(rang) + (ouverture ? 0 : 1);
}

} // namespace bibliotheque
