// Game files as the tests drive them without a window: the game being played read from a file,
// through the same reading the program uses, and a kept game's name.
#pragma once

#include "rules/current_game.h"
#include "windows/files/game_files.h"
#include "windows/files/interrupted_games.h"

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
