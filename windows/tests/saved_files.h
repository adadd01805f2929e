// Game files as the tests drive them without a window: the game being played written as the kept
// game or read from a file, through the same reading and writing the program uses.
#pragma once

#include "rules/current_game.h"
#include "windows/files/game_files.h"
#include "windows/files/interrupted_games.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <variant>

// Reads the file and, when it is a game, makes it the game being played; on error the game being
// played is untouched. The error, or nothing.
inline std::optional<QString> ouvrirFichierPartie(const QString& chemin) {
    const auto lu = lireFichierPartie(chemin);
    if (const auto* message = std::get_if<QString>(&lu))
        return *message;
    chargerPartie(std::get<tpartieEnregistree>(lu));
    return std::nullopt;
}

// A kept game's file in the program's data folder, as the board window names them.
inline QString cheminPartieGardee() {
    return dossierDesParties() + "/partie-essai.grenalo";
}

// Writes the game being played as a kept game, or removes it when there is no game to keep (not
// begun, or over). The error, or nothing.
inline std::optional<QString> garderPartieEnCours() {
    const std::optional<tpartieEnregistree> partie = partieEnCours();
    if (!partie) {
        QFile::remove(cheminPartieGardee());
        return std::nullopt;
    }
    QDir().mkpath(dossierDesParties());
    return ecrireFichierPartie(cheminPartieGardee(), *partie);
}
