// The interrupted games: every unfinished game is a row of the library's file from its first move
// (windows/library/in_progress.h), removed only when its result is recorded or the person deletes
// it. So a new game, an opened file, a resumed game or a second copy of the program never replaces
// an unfinished one. A game is named to the person by the moment of its first move, which its row
// keeps.
//
// Earlier versions kept each one as a file of its own in the data folder,
// "partie-<date>-<time>-<process>-<number>.grenalo", with a lock file beside it: those files are
// read here to be taken in once, and a damaged one is moved aside as "*.abimee", never deleted.
// Qt Core only.
#pragma once

#include "rules/board.h"
#include "rules/game_file.h"
#include "rules/game_file_disk.h"
#include "windows/library/dates.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

struct tpartieInterrompue {
    qint64 id = 0;
    QDateTime premier_coup;
    tpartieEnregistree partie;
    tscores score;            // after the moves played
    std::size_t nb_coups = 0; // the moves played, the opening included
};

// A game that was not read: an older version's file damaged (and moved aside, unless that failed
// too) or unreadable for now and left in place, or a row whose text is refused.
struct tpartieIllisible {
    QString chemin; // the file, empty for a row
    QDateTime premier_coup;
    disque::techecLecture echec;
    std::optional<QString> mise_de_cote_refusee; // why a damaged file could not be moved aside
    QString mise_de_cote;                        // where it was moved, when it was
};

// The program's data folder, where the library and the older versions' files are.
QString dossierDesParties();

tpartieInterrompue decrirePartieInterrompue(qint64 id, const QDateTime& premier_coup,
                                            const tpartieEnregistree& partie);

// Reads an older version's interrupted game; a damaged one is moved aside.
std::variant<tpartieEnregistree, tpartieIllisible> lireAnciennePartie(const QString& chemin);

// The last game finished on this machine by an older version, kept in a file to be reviewed: it
// is taken into the library once.
QString cheminDernierePartie();

// "la partie interrompue du 15/12/2026 à 23 h 10"
QString nommerPartieInterrompue(const QDateTime& premier_coup);
