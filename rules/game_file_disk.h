// A game file read from disk, without Qt: the windows and grenalo-analyse open the same files with
// the same checks and tell the same French sentences. A file may come from anywhere: it is opened
// without blocking, the kind and size of what was opened are looked at on its descriptor before a
// byte is read (a pipe or a device is refused, never waited on), and the reading stops one byte
// past the limit, for a file that grows meanwhile or does not know its size. What the bytes mean is lirePartie's
// business (rules/game_file.h).
//
// A file is damaged only when its bytes were read and refused; one that is missing, not a regular
// file, or that the system would not let be opened or read is not damaged, and says why: the
// program's own kept games are then left where they are, to be read once the cause is gone.
#pragma once

#include "rules/game_file.h"

#include <filesystem>
#include <string>
#include <variant>

namespace disque {

// Why a file could not be read as a game.
struct techecLecture {
    enum class tgenre : uint8_t {
        absent,    // no file of that name
        illisible, // there but not readable now: a folder, a device, a permission, an I/O error
        abime,     // read whole, and its content refused
    };
    tgenre genre = tgenre::absent;
    // For absent and illisible, the French cause without its capital or final stop ("permission
    // refusée"); for abime, the reader's line and sentence.
    std::string raison;
    terreurFichier erreur;
};

// The game, or why it was not read.
std::variant<tpartieEnregistree, techecLecture>
lirePartieSurDisque(const std::filesystem::path& chemin);

// « partie.grenalo », the file's name without its folder, in every message: "Impossible d'ouvrir
// « partie.grenalo » : ligne 4, profondeur hors de 0 à 20."
std::string messageErreurFichier(const std::filesystem::path& chemin, const terreurFichier& erreur);
std::string messageEchecLecture(const std::filesystem::path& chemin, const techecLecture& echec);

// The game, or the French sentence of why it was not opened.
std::variant<tpartieEnregistree, std::string>
lireFichierPartie(const std::filesystem::path& chemin);

} // namespace disque
