#include "rules/game_file_disk.h"

#include <fstream>
#include <system_error>

namespace disque {

namespace {

// Every refusal says first that the game was not opened, then why.
std::string messageSurLeFichier(const std::filesystem::path& chemin, const std::string& texte) {
    return "Impossible d'ouvrir «\u00a0" + chemin.filename().string() + "\u00a0»\u00a0: " + texte;
}

} // namespace

std::string messageErreurFichier(const std::filesystem::path& chemin,
                                 const terreurFichier& erreur) {
    if (erreur.ligne == 0)
        return messageSurLeFichier(chemin, erreur.texte);
    return messageSurLeFichier(chemin,
                               "ligne " + std::to_string(erreur.ligne) + ", " + erreur.texte);
}

std::variant<tpartieEnregistree, std::string>
lireFichierPartie(const std::filesystem::path& chemin) {
    std::error_code code;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, code);
    if (!std::filesystem::exists(etat))
        return messageSurLeFichier(chemin, "ce fichier n'existe pas.");
    if (std::filesystem::is_directory(etat))
        return messageSurLeFichier(chemin, "c'est un dossier, pas une partie.");
    if (!std::filesystem::is_regular_file(etat)) // a pipe or a device could block or never end
        return messageSurLeFichier(chemin, "ce n'est pas un fichier ordinaire.");
    const std::uintmax_t taille = std::filesystem::file_size(chemin, code);
    if (!code && taille > taille_max_fichier)
        return messageErreurFichier(chemin, fichierTropGrand());
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier)
        return messageSurLeFichier(chemin, "ce fichier ne peut pas être lu.");
    std::string octets(taille_max_fichier + 1, '\0');
    fichier.read(octets.data(), std::streamsize(octets.size()));
    if (fichier.bad())
        return messageSurLeFichier(chemin, "ce fichier ne peut pas être lu.");
    octets.resize(std::size_t(fichier.gcount()));
    auto lu = lirePartie(octets);
    if (const auto* erreur = std::get_if<terreurFichier>(&lu))
        return messageErreurFichier(chemin, *erreur);
    return std::get<tpartieEnregistree>(std::move(lu));
}

} // namespace disque
