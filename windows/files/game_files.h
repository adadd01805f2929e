// Games on disk: the files a person saves and opens, and the kept game, the one being played,
// written after every change so that a crash or a power cut loses at most the move being made.
// Files are read as untrusted (their size checked before anything is read) and written whole
// through a temporary file renamed over the old one (QSaveFile), so that a reader, another copy of
// the program or a power cut sees the old game or the new one, never half of each. Every failure
// comes back as a French sentence naming the file, ready for a message box; the game on the board
// changes only when a file was read whole and accepted. Qt Core only: the windows decide when.
#pragma once

#include "rules/game_file.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

inline constexpr const char* filtre_parties = "Parties Grenalo (*.grenalo)";

// The name with ".grenalo" added when it has no extension.
QString avecExtension(const QString& chemin);

// The name the save dialog proposes: "Partie du 15-12-2026 à 23 h 10.grenalo", the moment it is
// saved, with no character a file system refuses.
QString nomDePartieProposee(const QDateTime& moment);

// « partie.grenalo », ligne 4 : profondeur hors de 0 à 20.
QString messageErreurFichier(const QString& chemin, const terreurFichier& erreur);

std::variant<tpartieEnregistree, QString> lireFichierPartie(const QString& chemin);
// The error, or nothing once the whole game is on disk; on error the old file is as it was.
std::optional<QString> ecrireFichierPartie(const QString& chemin, const tpartieEnregistree& partie);

// Reads the file and, when it is a game, makes it the game being played; on error the game being
// played is untouched. The error, or nothing.
std::optional<QString> ouvrirFichierPartie(const QString& chemin);

// In the program's data folder (on Linux ~/.local/share/grenalo/), whose name comes from the
// application's name and organization, set where the program starts.
QString cheminPartieGardee();
bool partieGardeeExiste();
// Writes the game being played as the kept game, or removes the kept game when there is no game
// to keep (not begun, or over). The error, or nothing.
std::optional<QString> garderPartieEnCours();
void oublierPartieGardee();
