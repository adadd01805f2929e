/*
 * Reads a game file in stages, each able to refuse it: what the path names, its size, the opening,
 * a bounded read, then lirePartie on the bytes. A refusal travels as a techecLecture whose genre
 * decides which of raison and erreur is filled, and messageEchecLecture turns it into the sentence
 * to show. lireFichierPartie chains the two for callers that need only that sentence.
 */
#include "rules/game_file_disk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace disque {

namespace {

// Every refusal says first that the game was not opened, then why.
std::string messageSurLeFichier(const std::filesystem::path& chemin, const std::string& texte) {
    // The no-break spaces keep the guillemets and the colon on the same line as the name they
    // surround.
    return "Impossible d'ouvrir «\u00a0" + chemin.filename().string() + "\u00a0»\u00a0: " + texte;
}

// The causes a person can act on, in French; the rest as the system's own number.
std::string raisonDuSysteme(int numero) {
    switch (numero) {
    case EACCES:
    case EPERM:
        return "permission refusée";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers sont ouverts";
    case EIO:
        return "le disque a signalé une erreur";
    case ENOMEM:
        return "la mémoire manque";
    case ELOOP:
        return "trop de liens symboliques";
    case EISDIR:
        return "c'est un dossier, pas une partie";
    default:
        return "erreur du système " + std::to_string(numero);
    }
}

// erreur stays at its default here, since only abime carries the reader's line and sentence.
techecLecture illisible(std::string raison) {
    return {techecLecture::tgenre::illisible, std::move(raison), {}};
}

// unique_ptr calls this only for a non-null pointer, so a failed fopen closes nothing.
struct tfermeture {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::variant<tpartieEnregistree, techecLecture>
lirePartieSurDisque(const std::filesystem::path& chemin) {
    std::error_code code;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, code);
    // Looked at before code, because status may set code for a missing file too; the other order
    // would report it as illisible.
    if (etat.type() == std::filesystem::file_type::not_found)
        return techecLecture{techecLecture::tgenre::absent, "ce fichier n'existe pas", {}};
    if (code)
        return illisible(raisonDuSysteme(code.value()));
    if (std::filesystem::is_directory(etat))
        return illisible("c'est un dossier, pas une partie");
    if (!std::filesystem::is_regular_file(etat)) // a pipe or a device could block or never end
        return illisible("ce n'est pas un fichier ordinaire");
    const std::uintmax_t taille = std::filesystem::file_size(chemin, code);
    // A size that cannot be had does not refuse the file: the bounded read below still limits what
    // is taken in.
    if (!code && taille > taille_max_fichier)
        return techecLecture{techecLecture::tgenre::abime, {}, fichierTropGrand()};
    // Cleared so that the reason given comes from this call and not from an earlier one.
    errno = 0;
    const std::unique_ptr<std::FILE, tfermeture> fichier(std::fopen(chemin.c_str(), "rb"));
    if (!fichier)
        return illisible(raisonDuSysteme(errno));
    // One byte more than the limit, 1048577 in all, so that a file past it does not look like one
    // that just fits.
    std::string octets(taille_max_fichier + 1, '\0');
    errno = 0;
    // fread returns fewer bytes at the end of the file and on an error alike; the resize drops the
    // unused zeros, and ferror must then tell the two cases apart before lirePartie judges a
    // partial text as damaged.
    octets.resize(std::fread(octets.data(), 1, octets.size(), fichier.get()));
    if (std::ferror(fichier.get()))
        return illisible(raisonDuSysteme(errno));
    auto lu = lirePartie(octets);
    if (const auto* erreur = std::get_if<terreurFichier>(&lu))
        return techecLecture{techecLecture::tgenre::abime, {}, *erreur};
    return std::get<tpartieEnregistree>(std::move(lu));
}

std::string messageErreurFichier(const std::filesystem::path& chemin,
                                 const terreurFichier& erreur) {
    if (erreur.ligne == 0)
        return messageSurLeFichier(chemin, erreur.texte);
    return messageSurLeFichier(chemin,
                               "ligne " + std::to_string(erreur.ligne) + ", " + erreur.texte);
}

std::string messageEchecLecture(const std::filesystem::path& chemin, const techecLecture& echec) {
    switch (echec.genre) {
    case techecLecture::tgenre::absent:
        return messageSurLeFichier(chemin, "ce fichier n'existe pas.");
    // raison is kept without its final stop, which is added here; erreur.texte gets none added.
    case techecLecture::tgenre::illisible:
        return messageSurLeFichier(chemin, echec.raison + ".");
    case techecLecture::tgenre::abime:
        break;
    }
    return messageErreurFichier(chemin, echec.erreur);
}

std::variant<tpartieEnregistree, std::string>
lireFichierPartie(const std::filesystem::path& chemin) {
    auto lu = lirePartieSurDisque(chemin);
    if (const auto* echec = std::get_if<techecLecture>(&lu))
        return messageEchecLecture(chemin, *echec);
    return std::get<tpartieEnregistree>(std::move(lu));
}

} // namespace disque
