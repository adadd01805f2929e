#include "rules/game_file_disk.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The descriptor closed on every way out.
struct tdescripteur {
    int fd;
    ~tdescripteur() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Opened first, without blocking, and the kind of what was opened looked at on the descriptor
// itself: a name looked at, then opened again, could be replaced between the two by a pipe, whose
// open would wait for a writer forever. A pipe opened without blocking returns at once and is
// refused by its kind, as a device or a folder is.
std::variant<tpartieEnregistree, techecLecture>
lirePartieSurDisque(const std::filesystem::path& chemin) {
    errno = 0;
    const tdescripteur fichier{
        ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (fichier.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return techecLecture{techecLecture::tgenre::absent, "ce fichier n'existe pas", {}};
        return illisible(raisonDuSysteme(errno));
    }
    struct stat etat {};
    if (::fstat(fichier.fd, &etat) != 0)
        return illisible(raisonDuSysteme(errno));
    if (S_ISDIR(etat.st_mode))
        return illisible("c'est un dossier, pas une partie");
    if (!S_ISREG(etat.st_mode)) // a pipe or a device could block or never end
        return illisible("ce n'est pas un fichier ordinaire");
    if (uint64_t(etat.st_size) > taille_max_fichier)
        return techecLecture{techecLecture::tgenre::abime, {}, fichierTropGrand()};
    // One byte past the limit, for a file that grows meanwhile.
    std::string octets(taille_max_fichier + 1, '\0');
    std::size_t lus = 0;
    while (lus < octets.size()) {
        const ssize_t n = ::read(fichier.fd, octets.data() + lus, octets.size() - lus);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return illisible(raisonDuSysteme(errno));
        if (n == 0)
            break;
        lus += std::size_t(n);
    }
    octets.resize(lus);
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
