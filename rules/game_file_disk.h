// A game file read from disk, without Qt: the windows and grenalo-analyse open the same files with
// the same checks and tell the same French sentences. A file may come from anywhere: its kind and
// size are looked at before a byte is read, and the reading stops one byte past the limit, for a
// file that grows meanwhile or does not know its size. What the bytes mean is lirePartie's
// business (rules/game_file.h).
#pragma once

#include "rules/game_file.h"

#include <filesystem>
#include <string>
#include <variant>

namespace disque {

// « partie.grenalo », the file's name without its folder, in every message: "Impossible d'ouvrir
// « partie.grenalo » : ligne 4, profondeur hors de 0 à 20."
std::string messageErreurFichier(const std::filesystem::path& chemin, const terreurFichier& erreur);

// The game, or the French sentence of why it was not opened.
std::variant<tpartieEnregistree, std::string>
lireFichierPartie(const std::filesystem::path& chemin);

} // namespace disque
