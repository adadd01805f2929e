// The exercises and their schedule, kept in the library's own SQLite file beside its games, in
// tables of their own with their own version (exercices_schema), so that the library's schema
// and this one change apart and never clash. The library's rules hold here too: WAL, a busy
// timeout and a retry where another copy holds the lock, one transaction a change, every failure
// told in French, a file from a newer version of these tables left as it is, and a write never
// going into a file the data folder took away: it asks the library's connection first
// (tbase::rouvrirSiRemplace) and follows the file at the path.
//
// A reviewed game is examined once: its exercises are written with it in one transaction, and
// the game is marked examined, so that counting what is due is one query, whatever the size of
// the library. Exercises belong to the review method that judged them: a game judged again by
// another method gives exercises of its own, never a mix. A game deleted from the library takes
// its exercises and its examined mark with it in the deletion's own transaction (the library's
// tbase::supprimer), and its ids are never given again, so that a later game never inherits them.
// One connection, for one thread. Qt Core and SQL only.
#pragma once

#include "windows/library/database.h"
#include "windows/progress/choice.h"
#include "windows/progress/schedule.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace progres {

// Which exercise: its game and the move's place in it, with its place in the schedule.
struct tcleExercice {
    qint64 partie = 0;
    int32_t rang = 0;
    tplace place;
};

// An exercise with its place in the schedule.
struct texerciceAFaire {
    texercice exercice;
    tplace place;
};

class tcarnet {
  public:
    explicit tcarnet(QString chemin_base);
    ~tcarnet();
    tcarnet(const tcarnet&) = delete;
    tcarnet& operator=(const tcarnet&) = delete;

    // Opens the library and the exercises' tables, made when missing. False when they cannot be
    // used: message() says why, in French.
    bool ouvrir();
    bool pret() const { return pret_; }
    const QString& message() const { return message_; }

    // Takes in the exercises of each reviewed game not yet examined, one transaction a game, each
    // due that day. How many exercises were added, or why it stopped.
    std::variant<int, QString> examiner(QDate aujourdhui);

    // The exercises due that day, the longest waiting first; and their count, in one query.
    std::vector<texerciceAFaire> aFaire(QDate aujourdhui);
    // The same by their keys alone, read in one query: a window reads each exercise only when it
    // shows it, however many are due.
    std::vector<tcleExercice> clesAFaire(QDate aujourdhui);
    // One exercise, from its game and its judgements; nothing when it is gone.
    std::optional<texercice> lireExercice(qint64 partie, int32_t rang);
    // When the game ended, local time, which names it to the person; nothing when it is gone.
    std::optional<QDateTime> finDeLaPartie(qint64 partie);
    // The games an exercise's position was met in, its own included, the earliest first, each as
    // the game's id and the move's place in it.
    std::vector<std::pair<qint64, int32_t>> rencontres(qint64 partie, int32_t rang);
    // The number of a move that met an exercise's position, as the move list shows it, kept
    // when its game was examined; nothing when it is gone.
    std::optional<int32_t> numeroDeRencontre(qint64 partie, int32_t rang);
    int nombreAFaire(QDate aujourdhui);
    // Every exercise, due or not.
    int nombreDExercices();

    std::optional<tplace> place(qint64 partie, int32_t rang);
    // The answer to an exercise moves it in the schedule: its new place, or why not.
    std::variant<tplace, QString> repondre(qint64 partie, int32_t rang, bool reussi,
                                           QDate aujourdhui);
    // Once a write found the library's file gone and followed the one at its path: what to tell
    // the person, once.
    std::optional<QString> prendreAvis();

  private:
    bibliotheque::tbase base_;
    QString chemin_;
    QString connexion_;
    bool pret_ = false;
    QString message_;
    std::optional<QString> avis_;

    std::optional<QString> creerTables();
    bool ouvrirConnexion();
    void fermerConnexion();
    // Before each write: nothing when the connection writes into the file at the library's path,
    // else why not, in French.
    std::optional<QString> pourEcrire();
};

// The start window's line: "3 exercices à faire", "1 exercice à faire"; empty for none.
QString texteAFaire(int nombre);

} // namespace progres
