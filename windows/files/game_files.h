// Games on disk: the files a person saves and opens, and the kept game, the one being played,
// written after every change so that a crash or a power cut loses at most the move being made.
// Files are read as untrusted by the reading without Qt that grenalo-analyse shares
// (rules/game_file_disk.h), and written through a
// temporary file that is flushed, synced and checked before it is renamed over the old one, the
// folder synced after (QSaveFile, and POSIX where Qt has no call), so that a reader, a crash or a
// power cut sees the old game or the new one, never half of each, and a failed write leaves the
// old file as it was; the folder's sync is checked too. Every failure comes back as a French
// sentence: a save's names the file, and the board window shows it in a message box; the kept
// game's gives only the reason, which the keeper tells in words about the game. The game on the
// board changes only when a file was read whole and accepted. Qt Core only: the windows decide
// when.
#pragma once

#include "rules/game_file.h"
#include "rules/game_file_disk.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

inline constexpr const char* filtre_parties = "Parties de Grenalo (*.grenalo)";

// The name with ".grenalo" added unless it ends so: "partie du 15.12" becomes
// "partie du 15.12.grenalo", which the open dialog's filter shows.
QString avecExtension(const QString& chemin);

// The name the save dialog proposes: "Partie du 15-12-2026 à 23 h 10.grenalo", the moment it is
// saved, with no character a file system refuses.
QString nomDePartieProposee(const QDateTime& moment);

// « partie.grenalo », ligne 4 : profondeur hors de 0 à 20.
QString messageErreurFichier(const QString& chemin, const terreurFichier& erreur);

std::variant<tpartieEnregistree, QString> lireFichierPartie(const QString& chemin);
// The same reading, with why a file was not read: missing, unreadable for now, or damaged.
std::variant<tpartieEnregistree, disque::techecLecture> lirePartieSurDisque(const QString& chemin);
// The error, or nothing once the whole game is on disk; on error the old file is as it was, byte
// for byte. The error names the file; ecrirePartieSurDisque gives only the reason, in French.
std::optional<QString> ecrireFichierPartie(const QString& chemin, const tpartieEnregistree& partie);
std::optional<QString> ecrirePartieSurDisque(const QString& chemin,
                                             const tpartieEnregistree& partie);
// Removes the file, its folder synced after; a file already gone is no error. The reason, or
// nothing.
std::optional<QString> supprimerDuDisque(const QString& chemin);
