#include "windows/library/checked_write.h"

#include "windows/library/data_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bibliotheque {

namespace {

// What the system said of a failed call, for the causes a person can act on; empty otherwise.
QString raisonDuSysteme(int numero) {
    switch (numero) {
    case ENOSPC:
        return "le disque est plein.";
    case EDQUOT:
        return "le quota de ce disque est atteint.";
    case EFBIG:
        return "le fichier dépasserait la taille permise.";
    case EROFS:
        return "ce disque est en lecture seule.";
    case EACCES:
    case EPERM:
        return "écrire dans ce dossier n'est pas permis.";
    case EISDIR:
        return "un dossier porte déjà ce nom.";
    case EIO:
        return "le disque a signalé une erreur.";
    default:
        return {};
    }
}

// Qt's reasons are in English and often vague (a protected folder reads as an open error), so the
// usual causes are told from the folder itself, then from what the system said, and the rest from
// Qt's kind of error alone.
QString raisonDEcriture(const QString& chemin, const QFileDevice& fichier, qint64 taille,
                        int numero) {
    const QFileInfo dossier(QFileInfo(chemin).absolutePath());
    if (!dossier.isDir())
        return "son dossier n'existe pas.";
    if (!dossier.isWritable())
        return "écrire dans ce dossier n'est pas permis.";
    if (QFileInfo(chemin).isDir())
        return "un dossier porte déjà ce nom.";
    if (const QString raison = raisonDuSysteme(numero); !raison.isEmpty())
        return raison;
    if (fichier.error() == QFileDevice::ResourceError ||
        QStorageInfo(dossier.absoluteFilePath()).bytesAvailable() < taille + 4096)
        return "le disque est plein.";
    switch (fichier.error()) {
    case QFileDevice::PermissionsError:
        return "écrire ce fichier n'est pas permis.";
    case QFileDevice::OpenError:
        return "le fichier n'a pas pu être créé.";
    case QFileDevice::RenameError:
        return "le fichier n'a pas pu remplacer l'ancien.";
    default:
        return "l'écriture sur le disque a échoué.";
    }
}

// After a rename or a removal, so that a power cut cannot bring the old name back.
std::optional<QString> synchroniserDossier(const QString& chemin) {
    const int dossier = ::open(QFile::encodeName(QFileInfo(chemin).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier < 0 || ::fsync(dossier) != 0) {
        const int numero = errno;
        if (dossier >= 0)
            ::close(dossier);
        const QString raison = raisonDuSysteme(numero);
        return raison.isEmpty() ? QString("le disque n'a pas confirmé l'écriture.") : raison;
    }
    ::close(dossier);
    return std::nullopt;
}

} // namespace

std::optional<QString> ecrireVerifie(const QString& chemin, const QByteArray& octets,
                                     tdestination destination) {
    // QSaveFile writes to a link's target: in the data folder, a link is refused instead.
    if (destination == tdestination::donnees)
        if (const std::optional<QString> refus = avantEcriture(chemin))
            return refus;
    const qint64 taille = octets.size();
    QSaveFile fichier(chemin);
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly))
        return raisonDEcriture(chemin, fichier, taille, errno);
    const bool a_moi =
        destination == tdestination::ailleurs || ::fchmod(fichier.handle(), S_IRUSR | S_IWUSR) == 0;
    if (!a_moi || fichier.write(octets) != taille || !fichier.flush() ||
        ::fsync(fichier.handle()) != 0) {
        const QString raison = raisonDEcriture(chemin, fichier, taille, errno);
        fichier.cancelWriting();
        return raison;
    }
    errno = 0;
    if (!fichier.commit())
        return raisonDEcriture(chemin, fichier, taille, errno);
    return synchroniserDossier(chemin);
}

std::optional<QString> supprimerVerifie(const QString& chemin) {
    errno = 0;
    if (::unlink(QFile::encodeName(chemin).constData()) != 0) {
        const int numero = errno;
        if (numero == ENOENT)
            return std::nullopt;
        if (numero == EISDIR || QFileInfo(chemin).isDir())
            return QString("un dossier porte ce nom.");
        const QString raison = raisonDuSysteme(numero);
        return raison.isEmpty() ? QString("le fichier n'a pas pu être supprimé.") : raison;
    }
    return synchroniserDossier(chemin);
}

} // namespace bibliotheque
