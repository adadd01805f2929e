// The interrupted games: every unfinished game is kept as a file of its own in the program's data
// folder (on Linux ~/.local/share/grenalo/), named at its first move
// "partie-<date>-<number>.grenalo", in the format of saved games, and removed only when its result
// is announced or the person deletes it. So a new game, an opened file, a resumed game or a second
// copy of the program never replaces an unfinished one.
//
// A copy of the program holds, with a lock file beside it (QLockFile), the game on its board and
// the last game it closed, until it exits; no other copy offers, resumes, replaces or removes a
// game held so. A copy killed with -9 leaves its locks stale (their process is gone), and its games
// to the others. A kept game that cannot be read is moved aside as "*.abimee", never deleted.
// Other files of the folder are left alone. Qt Core only.
#pragma once

#include "rules/board.h"
#include "rules/game_file.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct tpartieInterrompue {
    QString chemin;
    QDateTime dernier_coup; // when the file was last written
    tpartieEnregistree partie;
    tscores score;            // after the moves played
    std::size_t nb_coups = 0; // the moves played, the opening included
};

// A kept game moved aside: when it was last written, and what is wrong with it.
struct tpartieAbimee {
    QDateTime dernier_coup;
    terreurFichier erreur;
};

class tpartiesInterrompues {
  public:
    tpartiesInterrompues() = default;
    tpartiesInterrompues(const tpartiesInterrompues&) = delete;
    tpartiesInterrompues& operator=(const tpartiesInterrompues&) = delete;

    static QString dossier();
    // A new name, unused, for a game's first move.
    static QString nouveauChemin();

    // Holds the game for this copy; false when another running copy holds it.
    bool tenir(const QString& chemin);
    void lacher(const QString& chemin);
    bool tenueIci(const QString& chemin) const { return tenues_.count(chemin) > 0; }
    bool tenueAilleurs(const QString& chemin) const;

    // The games this copy may offer, newest first: those another copy holds are left out, and the
    // damaged ones are moved aside and added to abimees.
    std::vector<tpartieInterrompue> lister(std::vector<tpartieAbimee>& abimees) const;
    // Reads one game; a damaged one is moved aside and described in abimee.
    std::optional<tpartieInterrompue> lire(const QString& chemin,
                                           std::optional<tpartieAbimee>& abimee) const;
    // Removes a game no copy holds but this one; false when another copy holds it.
    bool supprimer(const QString& chemin);
    // Temporary files of writes that never finished, older than a minute, whose game no running
    // copy holds.
    void nettoyer() const;

  private:
    std::map<QString, std::unique_ptr<QLockFile>> tenues_;
};

// The last game finished on this machine, kept to be reviewed: a name of its own in the same
// folder, which the list of interrupted games never shows. The last copy to finish a game wins.
QString cheminDernierePartie();

// "la partie interrompue du 15/12/2026 à 23 h 10"
QString nommerPartieInterrompue(const QDateTime& dernier_coup);
