// The statements of everything written in the library's file, the library's own tables and the
// exercises' alike: each retried while another copy holds the lock, and a write made whole in one
// transaction begun IMMEDIATE (the write lock taken first, so that two writers never both wait to
// upgrade a read lock). SQLite waits out a busy lock by itself for up to the busy timeout, but a
// few cases (a WAL file being recovered, a commit behind a checkpoint) answer busy at once, and a
// write lost to them would be a game or an answer lost.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace bibliotheque::sql {

constexpr int attente_occupee_ms = 5000; // SQLite's own wait for a lock, each try
constexpr int essais = 20;               // then this many tries, a little apart

// SQLite's primary result code of an error, or -1.
int codeDe(const QSqlError& e);
// Another connection holds the lock: worth trying again.
bool estOccupee(const QSqlError& e);
// Why a statement on the library's file failed, as one French sentence whose subject is the
// library or the disk (never "elle", which would read as the game or the exercise being told
// of), from SQLite's own code: Qt's text is English.
QString raisonDe(const QSqlError& e);
// The same reason as the clause after a colon, "…sur le disque : la bibliothèque est en lecture
// seule.": its first letter in lower case, a name in capitals (SQLite) kept as it is.
QString raisonApresDeuxPoints(const QSqlError& e);

// Prepares and runs sql with its values, again while the lock is busy (at most essais_max times).
bool executer(QSqlQuery& q, const QString& sql, const QVariantList& valeurs = {},
              int essais_max = essais);

// Runs corps between BEGIN IMMEDIATE and COMMIT, the whole again when the lock stays busy; any
// other failure rolls back. The error, or nothing.
// The window's thread passes essais_max 0: it never waits out another copy's lock.
std::optional<QSqlError> enTransaction(QSqlDatabase& db,
                                       const std::function<bool(QSqlQuery&)>& corps,
                                       int essais_max = essais);

} // namespace bibliotheque::sql
