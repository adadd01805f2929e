// The interrupted games: every unfinished game is kept as a file of its own in the program's data
// folder (on Linux ~/.local/share/grenalo/), named at its first move
// "partie-<date>-<time>-<process>-<number>.grenalo", in the format of saved games, and removed only
// when its result is announced or the person deletes it. So a new game, an opened file, a resumed
// game or a second copy of the program never replaces an unfinished one. A game is named to the
// person by the moment of its first move, read from its file's name, which never changes.
//
// A copy of the program holds a game with a lock file beside it (QLockFile); no other copy offers,
// resumes, replaces or removes a game held so. A copy killed with -9 leaves its locks stale (their
// process is gone), and its games to the others. A kept game whose content is refused is moved
// aside as "*.abimee", never deleted; one that cannot be opened or read now is left where it is.
// Other files of the folder are left alone. When to take and drop a lock is the keeper's business
// (windows/files/keeper.h). Qt Core only.
#pragma once

#include "rules/board.h"
#include "rules/game_file.h"
#include "rules/game_file_disk.h"
#include "windows/library/dates.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct tpartieInterrompue {
    QString chemin;
    QDateTime premier_coup;
    tpartieEnregistree partie;
    tscores score;            // after the moves played
    std::size_t nb_coups = 0; // the moves played, the opening included
};

// A kept game that was not read: damaged (and moved aside, unless that failed too), or
// unreadable for now and left in place.
struct tpartieIllisible {
    QString chemin;
    QDateTime premier_coup;
    disque::techecLecture echec;
    std::optional<QString> mise_de_cote_refusee; // why a damaged game could not be moved aside
    QString mise_de_cote;                        // where it was moved, when it was
};

class tpartiesInterrompues {
  public:
    tpartiesInterrompues() = default;
    tpartiesInterrompues(const tpartiesInterrompues&) = delete;
    tpartiesInterrompues& operator=(const tpartiesInterrompues&) = delete;

    static QString dossier();
    // A new name, unused, for a game's first move.
    static QString nouveauChemin();
    // When the game's first move was played, from its name; its file's time for another name.
    static QDateTime premierCoup(const QString& chemin);

    // Holds the game for this copy; false when another running copy holds it, or the lock cannot
    // be written.
    bool tenir(const QString& chemin);
    void lacher(const QString& chemin);
    bool tenueIci(const QString& chemin) const { return tenues_.count(chemin) > 0; }
    bool tenueAilleurs(const QString& chemin) const;
    std::vector<QString> tenues() const;

    // The kept games' files no other copy holds, newest first.
    std::vector<QString> cheminsLibres() const;
    // Reads one game; a damaged one is moved aside.
    static std::variant<tpartieInterrompue, tpartieIllisible> lire(const QString& chemin);
    static tpartieInterrompue decrire(const QString& chemin, const tpartieEnregistree& partie);
    // Temporary files of writes that never finished (the interrupted games' and the last finished
    // game's), older than a minute, whose game no running copy holds.
    void nettoyer() const;

  private:
    std::map<QString, std::unique_ptr<QLockFile>> tenues_;
};

// The last game finished on this machine, kept to be reviewed: a name of its own in the same
// folder, which the list of interrupted games never shows. The last copy to finish a game wins.
QString cheminDernierePartie();

// Whether a's first move came after b's.
bool plusRecente(const QString& a, const QString& b);

// "la partie interrompue du 15/12/2026 à 23 h 10"
QString nommerPartieInterrompue(const QDateTime& premier_coup);
