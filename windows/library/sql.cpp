#include "windows/library/sql.h"

#include <QThread>

#include <algorithm>

namespace bibliotheque::sql {

namespace {

// SQLITE_BUSY and SQLITE_LOCKED.
constexpr int occupee = 5;
constexpr int verrouillee = 6;

void patienter(int essai) {
    QThread::msleep(20 + 10 * essai);
}

} // namespace

int codeDe(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

bool estOccupee(const QSqlError& e) {
    const int c = codeDe(e);
    return c == occupee || c == verrouillee;
}

bool executer(QSqlQuery& q, const QString& sql, const QVariantList& valeurs, int essais_max) {
    for (int essai = 0;; ++essai) {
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

std::optional<QSqlError>
enTransaction(QSqlDatabase& db, const std::function<bool(QSqlQuery&)>& corps, int essais_max) {
    QSqlError derniere;
    for (int essai = 0;; ++essai) {
        QSqlQuery q(db);
        if (!executer(q, "BEGIN IMMEDIATE", {}, essais_max))
            return q.lastError();
        if (corps(q) && executer(q, "COMMIT"))
            return std::nullopt;
        derniere = q.lastError();
        QSqlQuery(db).exec("ROLLBACK");
        if (!estOccupee(derniere) || essai + 1 >= std::max(1, essais_max))
            return derniere;
        patienter(essai);
    }
    return derniere;
}

} // namespace bibliotheque::sql
