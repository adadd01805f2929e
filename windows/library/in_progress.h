// The games in progress, in the library's own file: one row a game, in tables of their own with
// their own version (en_cours_schema), so that the library's version and the exercises' are not
// theirs to change. A row holds the game file's text, so every game in progress can still be
// saved and opened as a file, and the moment of its first move, by which the person knows it.
//
// A copy of the program holds a game by a claim row (its process's id and start time, the rule the
// background review uses): it takes the claim before it resumes, writes or deletes the game, in the
// same transaction as the write, and lets it go when the game leaves it. A claim whose process is
// gone is free, so a copy killed with -9 leaves its games to the others. A game's end is one
// transaction: the finished game added to the library, the game in progress deleted, so that
// killed at any instant the game is in exactly one of the two. Qt Core and Qt SQL only.
#pragma once

#include "rules/game_file.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace bibliotheque {

// The version of the tables of games in progress this program writes; the statements that make
// them are in windows/library/tables.cpp, one step a version.
constexpr int version_en_cours = 1;

// A game in progress as its row holds it.
struct tenCours {
    qint64 id = 0;
    QDateTime premier_coup;                   // local time
    std::optional<tpartieEnregistree> partie; // nothing when its text cannot be read
    QString erreur;                           // why, in French, when it cannot
    bool tenue_ici = false;                   // this process holds its claim
    bool tenue_ailleurs = false;              // another running copy does
};

// What taking a game's claim found.
enum class ttenue : uint8_t {
    prise,    // this process holds it now
    ailleurs, // another running copy holds it
    absente,  // no such game in progress
    echec,    // the file could not take the claim
};

// The reason a write is refused when another running copy holds the game.
inline const char* const raison_tenue_ailleurs = "elle est en cours dans un autre Grenalo ouvert.";

// A new id for a game in progress, drawn at random so that two copies never pick the same one
// without asking the file.
qint64 nouvelIdEnCours();

} // namespace bibliotheque
