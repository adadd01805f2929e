/*
 * Runs SQL with bounded retries and turns SQLite's numeric codes into the retry decision and the
 * French reason. Both retry loops ask estOccupee, which relies on codeDe, and sleep in patienter
 * between tries. enTransaction sends BEGIN and COMMIT through executer, so retries nest: statement
 * first, then whole transaction.
 */
#include "windows/library/sql.h"

#include <QThread>

#include <algorithm>

namespace bibliotheque::sql {

namespace {

// SQLite's primary result codes that the program tells apart.
enum tcodeSqlite : int {
    occupee = 5,
    verrouillee = 6,
    lecture_seule = 8,
    entree_sortie = 10,
    corrompue = 11,
    pleine = 13,
    ouverture = 14,
    pas_une_base = 26,
};

// The pause grows with each try: 20 ms for essai 0, 210 ms for essai 19.
void patienter(int essai) {
    QThread::msleep(20 + 10 * essai);
}

} // namespace

int codeDe(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    // The low byte drops SQLite's extended detail: 517 (busy, stale snapshot) gives 5, occupee.
    return ok ? (code & 0xff) : -1;
}

bool estOccupee(const QSqlError& e) {
    const int c = codeDe(e);
    return c == occupee || c == verrouillee;
}

QString raisonDe(const QSqlError& e) {
    switch (codeDe(e)) {
    case occupee:
    case verrouillee:
        return "Un autre Grenalo ouvert occupe la bibliothèque depuis trop longtemps.";
    case lecture_seule:
        return "La bibliothèque est en lecture seule.";
    case pleine:
        return "Le disque est plein.";
    case entree_sortie:
        return "Le disque a signalé une erreur de lecture ou d'écriture.";
    case corrompue:
    case pas_une_base:
        return "La bibliothèque est abîmée.";
    case ouverture:
        return "Le fichier de la bibliothèque ou son dossier n'est pas accessible.";
    case -1: // no code: the driver itself failed
        return "SQLite a signalé une erreur.";
    default:
        return "SQLite a signalé l'erreur " + e.nativeErrorCode() + ".";
    }
}

QString raisonApresDeuxPoints(const QSqlError& e) {
    QString raison = raisonDe(e);
    // "Un autre…" becomes "un autre…", while "SQLite…" stays because its second letter is a
    // capital.
    if (raison.size() > 1 && raison[1].isLower())
        raison[0] = raison[0].toLower();
    return raison;
}

bool executer(QSqlQuery& q, const QString& sql, const QVariantList& valeurs, int essais_max) {
    for (int essai = 0;; ++essai) {
        // Prepared anew on each try, since preparing reads the schema and can itself meet the
        // lock.
        if (q.prepare(sql)) {
            for (int i = 0; i < valeurs.size(); ++i)
                q.bindValue(i, valeurs[i]);
            if (q.exec())
                return true;
        }
        if (!estOccupee(q.lastError()) || essai >= essais_max)
            return false;
        patienter(essai);
    }
}

// corps may run several times, so its effects outside the database must bear repeating. If it
// returns false without an SQL error, nothing is retried and the result still holds an error
// object, though not a valid one.
std::optional<QSqlError>
enTransaction(QSqlDatabase& db, const std::function<bool(QSqlQuery&)>& corps, int essais_max) {
    QSqlError derniere;
    for (int essai = 0;; ++essai) {
        QSqlQuery q(db);
        if (!executer(q, "BEGIN IMMEDIATE", {}, essais_max))
            return q.lastError();
        if (corps(q) && executer(q, "COMMIT"))
            return std::nullopt;
        // Copied before the rollback, which runs on a query of its own.
        derniere = q.lastError();
        QSqlQuery(db).exec("ROLLBACK");
        if (!estOccupee(derniere) || essai + 1 >= std::max(1, essais_max))
            return derniere;
        patienter(essai);
    }
    return derniere;
}

} // namespace bibliotheque::sql
