// The check made before the library's file is used, beside SQLite's quick_check: the file must
// hold the tables and indexes this version makes (windows/library/tables.h), each family at the
// version the file records for it, SQLite's own internal tables, and nothing else. A view or a
// trigger runs code of the file's author whenever the program reads or writes (a view that never
// ends, a trigger that deletes every other game), and a table of ours with other columns makes
// every read wrong, so such a file is never used: it is left as it is, as a newer version's is.
// The schema expected is the one the same statements give in a database in memory, so the check
// has no list of its own to keep. Qt Core and Qt SQL only.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <cstdint>

namespace bibliotheque {

enum class tconformite : uint8_t {
    conforme,     // our tables, at versions this program knows (maybe older, or none yet)
    plus_recente, // a family at a version newer than this program's
    etrangere,    // anything else: a view, a trigger, a table unknown or not as we make it
    illisible,    // the schema could not be read: the error says why
};

struct tverification {
    tconformite conformite = tconformite::illisible;
    QSqlError erreur; // when illisible
};

// Reads the file's schema and each family's version; writes nothing.
tverification verifierSchema(const QSqlDatabase& db, int essais_max);

} // namespace bibliotheque
