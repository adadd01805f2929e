#include "windows/library/schema.h"

#include "windows/library/sql.h"
#include "windows/library/tables.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <map>
#include <optional>
#include <vector>

namespace bibliotheque {

namespace {

// Bounds on what is read of a file's schema, far above what this program makes (about fifteen
// objects of a few hundred characters), so that a crafted one is refused by its size, unread.
constexpr int nb_objets_max = 200;
constexpr int longueur_objet_max = 16 * 1024;

// One entry of sqlite_master.
struct tobjet {
    QString type;
    QString table;
    std::optional<QString> sql; // normalised; none for the indexes SQLite makes for UNIQUE and
                                // PRIMARY KEY
    bool operator==(const tobjet& o) const {
        return type == o.type && table == o.table && sql == o.sql;
    }
    QStringList colonnes; // a table's, as SQLite reads them; expected objects only
};

// The statement as SQLite keeps it, without what only changes its spelling: a table renamed by
// ALTER TABLE is kept quoted, a file written by hand may space it otherwise. The columns are
// compared besides, so that a spelling that reads the same but means otherwise is still told.
QString normalise(QString sql) {
    sql = sql.toLower();
    sql.remove(QChar('"'));
    sql = sql.simplified();
    for (const char* signe : {"(", ")", ","}) {
        sql.replace(QString(" ") + signe, signe);
        sql.replace(QString(signe) + " ", signe);
    }
    return sql;
}

// A table's columns: name, declared type, not null, default, key, hidden or generated.
std::optional<QStringList> colonnesDe(QSqlQuery& q, const QString& table, int essais_max) {
    if (!sql::executer(q,
                       "SELECT name, type, \"notnull\", dflt_value, pk, hidden"
                       " FROM pragma_table_xinfo(?)",
                       {table}, essais_max))
        return std::nullopt;
    QStringList colonnes;
    while (q.next()) {
        QStringList champs;
        for (int i = 0; i < 6; ++i)
            champs << (q.value(i).isNull() ? QString("NULL") : q.value(i).toString());
        colonnes << champs.join('\x1f');
    }
    q.finish();
    return colonnes;
}
using tschema = std::map<QString, tobjet>; // by name, unique in a schema

// What the file can hold: for each family (in the order of familles()), its objects at each of
// its versions, 0 to this program's; and SQLite's own tables (sqlite_sequence, the statistics of
// ANALYZE), which may be in any file.
struct tattendu {
    std::vector<std::vector<tschema>> par_version;
    tschema facultatif;
    QSqlError erreur; // valid when the database in memory could not be made
};

tobjet objetDe(const QSqlQuery& q, int premiere) {
    const QVariant sql = q.value(premiere + 2);
    return {q.value(premiere).toString(),
            q.value(premiere + 1).toString(),
            sql.isNull() ? std::nullopt : std::optional<QString>(normalise(sql.toString())),
            {}};
}

std::optional<tschema> schemaEnMemoire(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec("SELECT name, type, tbl_name, sql FROM sqlite_master"))
        return std::nullopt;
    tschema s;
    while (q.next())
        s[q.value(0).toString()] = objetDe(q, 1);
    q.finish();
    for (auto& [nom, objet] : s)
        if (objet.type == "table") {
            auto colonnes = colonnesDe(q, nom, 0);
            if (!colonnes)
                return std::nullopt;
            objet.colonnes = std::move(*colonnes);
        }
    return s;
}

// Runs fait on a database of its own in memory, gone when it returns.
template <typename F> void enMemoire(const QString& nom, QSqlError& erreur, F fait) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nom);
        db.setDatabaseName(":memory:");
        if (!db.open())
            erreur = db.lastError();
        else if (!fait(db) && !erreur.isValid())
            erreur = QSqlError("", "", QSqlError::UnknownError);
        db.close();
    }
    QSqlDatabase::removeDatabase(nom);
}

bool executerEtape(QSqlDatabase& db, const tetape& etape, QSqlError& erreur) {
    QSqlQuery q(db);
    for (const char* instruction : etape.instructions)
        if (!q.exec(instruction)) {
            erreur = q.lastError();
            return false;
        }
    if (etape.ensuite && !etape.ensuite(q)) {
        erreur = q.lastError();
        return false;
    }
    return true;
}

tattendu construire() {
    tattendu a;
    const QString nom = "grenalo-schema-attendu";
    for (const tfamille* famille : familles()) {
        std::vector<tschema> versions;
        enMemoire(nom, a.erreur, [&](QSqlDatabase& db) {
            versions.push_back({});
            for (const auto& etape : famille->etapes) {
                if (!executerEtape(db, etape, a.erreur))
                    return false;
                auto s = schemaEnMemoire(db);
                if (!s)
                    return false;
                versions.push_back(std::move(*s));
            }
            return true;
        });
        a.par_version.push_back(std::move(versions));
    }
    enMemoire(nom, a.erreur, [&](QSqlDatabase& db) {
        for (const tfamille* famille : familles())
            for (const auto& etape : famille->etapes)
                if (!executerEtape(db, etape, a.erreur))
                    return false;
        if (!QSqlQuery(db).exec("ANALYZE"))
            return false;
        auto s = schemaEnMemoire(db);
        if (!s)
            return false;
        // SQLite's own tables, as SQLite makes them, may be in any file.
        for (const auto& [nom_objet, objet] : *s)
            if (nom_objet.startsWith("sqlite_") && objet.type == "table")
                a.facultatif[nom_objet] = objet;
        return true;
    });
    return a;
}

// Made once, by the first connection that opens a file, whichever thread it runs on.
const tattendu& attendu() {
    static const tattendu a = construire();
    return a;
}

struct tlecture {
    std::optional<tschema> schema; // none when it is larger than ours could be
    QSqlError erreur;
};

tlecture lireSchema(QSqlQuery& q, int essais_max) {
    // The last column tells the objects (0) from the count of those too long to read (1).
    const QString longueur =
        "coalesce(length(type), 0) + coalesce(length(name), 0) + coalesce(length(tbl_name), 0) +"
        " coalesce(length(sql), 0)";
    if (!sql::executer(q,
                       "SELECT name, type, tbl_name, sql, 0 FROM sqlite_master WHERE " + longueur +
                           " <= ? UNION ALL SELECT NULL, NULL, NULL, NULL, count(*) + 1"
                           " FROM sqlite_master WHERE " +
                           longueur + " > ?",
                       {longueur_objet_max, longueur_objet_max}, essais_max))
        return {std::nullopt, q.lastError()};
    tschema s;
    int lus = 0;
    bool trop_long = false;
    while (q.next()) {
        if (const qint64 marque = q.value(4).toLongLong(); marque != 0) {
            trop_long = marque > 1;
            continue;
        }
        if (++lus > nb_objets_max)
            return {};
        s[q.value(0).toString()] = objetDe(q, 1);
    }
    if (q.lastError().isValid())
        return {std::nullopt, q.lastError()};
    if (trop_long || lus > nb_objets_max)
        return {};
    return {std::move(s), {}};
}

// The version a family's own table records; nothing when the table is not as we make it.
struct tversion {
    std::optional<int64_t> version;
    QSqlError erreur;
};

tversion versionDe(QSqlQuery& q, const tfamille& famille, const tschema& fichier,
                   const tschema& attendu_actuel, int essais_max) {
    if (!famille.table_version) {
        if (!sql::executer(q, "PRAGMA user_version", {}, essais_max) || !q.next())
            return {std::nullopt, q.lastError()};
        return {q.value(0).toLongLong(), {}};
    }
    const auto trouvee = fichier.find(famille.table_version);
    if (trouvee == fichier.end())
        return {0, {}};
    const auto notre = attendu_actuel.find(famille.table_version);
    if (notre == attendu_actuel.end() || !(trouvee->second == notre->second))
        return {};
    // Ours, so that reading it runs nothing of the file's author: one row at most.
    if (!sql::executer(
            q,
            QString("SELECT typeof(version), version FROM %1 LIMIT 2").arg(famille.table_version),
            {}, essais_max))
        return {std::nullopt, q.lastError()};
    if (!q.next())
        return {0, {}};
    if (q.value(0).toString() != "integer")
        return {};
    const int64_t version = q.value(1).toLongLong();
    if (q.next())
        return {};
    return {version, {}};
}

} // namespace

tverification verifierSchema(const QSqlDatabase& base, int essais_max) {
    const tattendu& a = attendu();
    if (a.erreur.isValid())
        return {tconformite::illisible, a.erreur};
    QSqlQuery q(base);
    q.setForwardOnly(true);
    const tlecture lu = lireSchema(q, essais_max);
    if (lu.erreur.isValid())
        return {tconformite::illisible, lu.erreur};
    if (!lu.schema)
        return {tconformite::etrangere, {}};
    const tschema& fichier = *lu.schema;

    tschema attendus;
    bool plus_recente = false;
    for (std::size_t i = 0; i < familles().size(); ++i) {
        const tfamille& famille = *familles()[i];
        const std::vector<tschema>& versions = a.par_version[i];
        const tversion v = versionDe(q, famille, fichier, versions.back(), essais_max);
        q.finish();
        if (v.erreur.isValid())
            return {tconformite::illisible, v.erreur};
        if (!v.version || *v.version < 0 || *v.version > INT_MAX)
            return {tconformite::etrangere, {}};
        if (*v.version > famille.version()) {
            plus_recente = true;
            continue;
        }
        for (const auto& [nom, objet] : versions[std::size_t(*v.version)])
            attendus[nom] = objet;
    }
    // A newer family may have made anything: nothing more can be said of the rest.
    if (plus_recente)
        return {tconformite::plus_recente, {}};

    for (const auto& [nom, objet] : attendus)
        if (const auto f = fichier.find(nom); f == fichier.end() || !(f->second == objet))
            return {tconformite::etrangere, {}};
    for (const auto& [nom, objet] : fichier)
        if (!attendus.count(nom)) {
            const auto facultatif = a.facultatif.find(nom);
            if (facultatif == a.facultatif.end() || !(facultatif->second == objet))
                return {tconformite::etrangere, {}};
            attendus[nom] = facultatif->second;
        }
    // Every object is ours by its statement: the columns SQLite reads from it, last.
    for (const auto& [nom, objet] : attendus) {
        if (objet.type != "table")
            continue;
        const auto colonnes = colonnesDe(q, nom, essais_max);
        if (!colonnes)
            return {tconformite::illisible, q.lastError()};
        if (*colonnes != objet.colonnes)
            return {tconformite::etrangere, {}};
    }
    return {tconformite::conforme, {}};
}

} // namespace bibliotheque
