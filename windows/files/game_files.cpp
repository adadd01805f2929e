// Qt only writes here; what the bytes mean is the rules' business (rules/game_file.h), and the
// reading of a file is theirs too (rules/game_file_disk.h), shared with grenalo-analyse, so the
// checks of a file and their messages are tested without a display.
#include "windows/files/game_files.h"

#include "rules/game_file_disk.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString nomEntreGuillemets(const QString& chemin) {
    return QString("«\u00a0%1\u00a0»").arg(QFileInfo(chemin).fileName());
}

// The path as the system names the file, for the reading without Qt.
std::filesystem::path surDisque(const QString& chemin) {
    return std::filesystem::path(QFile::encodeName(chemin).toStdString());
}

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

QString avecExtension(const QString& chemin) {
    const QString extension =
        QString::fromLatin1(extension_fichier.data(), extension_fichier.size());
    if (chemin.endsWith(extension, Qt::CaseInsensitive))
        return chemin;
    return chemin + extension;
}

QString nomDePartieProposee(const QDateTime& moment) {
    return moment.toString("'Partie du 'dd-MM-yyyy' à 'H' h 'mm") +
           QString::fromLatin1(extension_fichier.data(), extension_fichier.size());
}

QString messageErreurFichier(const QString& chemin, const terreurFichier& erreur) {
    return QString::fromStdString(disque::messageErreurFichier(surDisque(chemin), erreur));
}

std::variant<tpartieEnregistree, QString> lireFichierPartie(const QString& chemin) {
    auto lu = disque::lireFichierPartie(surDisque(chemin));
    if (const auto* message = std::get_if<std::string>(&lu))
        return QString::fromStdString(*message);
    return std::get<tpartieEnregistree>(std::move(lu));
}

std::variant<tpartieEnregistree, disque::techecLecture> lirePartieSurDisque(const QString& chemin) {
    return disque::lirePartieSurDisque(surDisque(chemin));
}

// Qt 6.4's commit reports success when its own last flush fails, and leaves an empty file: so the
// bytes are flushed and synced first, and any failure cancels the write, the old file untouched.
std::optional<QString> ecrirePartieSurDisque(const QString& chemin,
                                             const tpartieEnregistree& partie) {
    const std::string texte = ecrirePartie(partie);
    const qint64 taille = qint64(texte.size());
    QSaveFile fichier(chemin);
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly))
        return raisonDEcriture(chemin, fichier, taille, errno);
    if (fichier.write(texte.data(), taille) != taille || !fichier.flush() ||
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

std::optional<QString> supprimerDuDisque(const QString& chemin) {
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

std::optional<QString> ecrireFichierPartie(const QString& chemin,
                                           const tpartieEnregistree& partie) {
    if (const std::optional<QString> raison = ecrirePartieSurDisque(chemin, partie))
        return "Impossible d'enregistrer la partie dans " + nomEntreGuillemets(chemin) +
               "\u00a0: " + *raison;
    return std::nullopt;
}
