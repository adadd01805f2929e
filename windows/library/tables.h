// Every table kept in the library's file, in one place: the games' tables, the exercises' and any
// other family of tables a part of the program keeps there. Each family is the list of its steps,
// version by version, and the same steps serve twice: they make (or bring up to date) the tables
// in a file, and, run in a database in memory, they give the schema that a file at that version
// must hold, which the check made before the file is used compares (windows/library/schema.h).
// So a table added or changed here is known to the check with no second list to keep. A family's
// version is the file's user_version (the games') or one row of a table of its own, so that two
// parts of the program change their tables apart.
#pragma once

#include "computer/review.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace bibliotheque {

// One version's change: its statements, then, where moving rows takes more than statements, a
// function run in the same transaction.
struct tetape {
    std::vector<const char*> instructions;
    bool (*ensuite)(QSqlQuery& q) = nullptr;
};

struct tfamille {
    // nullptr: the family's version is the file's user_version. Otherwise the table that holds
    // it, (seule INTEGER PRIMARY KEY CHECK (seule = 1), version INTEGER NOT NULL), made by the
    // family's first step.
    const char* table_version = nullptr;
    // etapes[k] brings the family from version k to version k + 1; a new file runs them all, in
    // order, so that a file made new and a file brought up to date hold the same schema.
    std::vector<tetape> etapes;

    int version() const { return int(etapes.size()); }
};

// The games, their judgements and reviews, the background review's claim.
const tfamille& famillePartiesDeLaBibliotheque();
// The exercises and their schedule (windows/progress/notebook.h).
const tfamille& familleExercices();
// The games in progress and their claims (windows/library/in_progress.h).
const tfamille& familleEnCours();
// Every family the file may hold.
const std::vector<const tfamille*>& familles();

// The tables of the file whose rows name a game in a column partie (the exercises' are made only
// once the notebook is opened): whatever names a game goes with it. False when the schema cannot
// be read.
bool tablesQuiNommentUnePartie(QSqlQuery& q, std::vector<QString>& presentes);

// The family's version in the file, read inside the caller's transaction: 0 when its version
// table is not there yet. Nothing when it cannot be read.
std::optional<int> lireVersion(QSqlQuery& q, const tfamille& famille);
// Runs the steps from the version the file holds up to the family's, and records the version,
// inside the caller's transaction; a file already there, or newer, is left as it is. False when
// a statement failed (q.lastError() says why).
bool mettreAJour(QSqlQuery& q, const tfamille& famille);

// What an exercise's row keeps besides its key and schedule, so that showing it reads that row
// alone (the exercises' version 3): the board before the move, as its 12 pits, haut's row first,
// "4,4,...", and the best columns, as the judgements keep them, "0,3". Reading checks every
// number: nothing when a text is not one this program writes.
QString plateauEnTexte(const ttab& tableau);
std::optional<ttab> plateauDuTexte(const QVariant& v);
QString coupsEnTexte(const tcoups& coups);
std::optional<tcoups> coupsDuTexte(const QVariant& v);

// The move haut played just before moves[rang], -1 for none; and the move's number as the move
// list shows it: the computer's opening is move 0, the person's first move 1 otherwise.
int32_t coupDeHautAvant(const std::vector<tcoupAJuger>& coups, std::size_t rang);
int32_t numeroDuCoup(bool ouverture, std::size_t rang);

} // namespace bibliotheque
