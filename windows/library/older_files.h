// What earlier versions of the program left in the data folder, taken in once: each interrupted
// game in a file of its own, "partie-<date>-<time>-<process>-<number>.grenalo", held by a running
// copy of that version with a lock file beside it, "partie-….verrou" (Qt's lock file, which holds
// an flock while its copy runs). This version reads those locks and never writes one: a game an
// older copy still holds is left where it is and tried again later. Qt Core only.
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace bibliotheque {

// The older versions' interrupted games in that folder, oldest first.
std::vector<QString> anciennesParties(const QString& dossier);
// Whether a running copy of an older version holds that game by its lock.
bool tenueParUneAncienneCopie(const QString& chemin);
QString verrouDe(const QString& chemin);
// When the game's first move was played, from its name; its file's time for another name.
QDateTime premierCoupDuNom(const QString& chemin);

} // namespace bibliotheque
