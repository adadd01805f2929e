// Qt only opens, reads and writes here; what the bytes mean is the rules' business
// (rules/game_file.h), so the checks of a file's content are tested without a display.
#include "windows/files/game_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {

constexpr const char* nom_partie_gardee = "partie-en-cours.grenalo";

QString nomEntreGuillemets(const QString& chemin) {
    return QString("«\u00a0%1\u00a0»").arg(QFileInfo(chemin).fileName());
}

QString messageSurLeFichier(const QString& chemin, const QString& texte) {
    return nomEntreGuillemets(chemin) + "\u00a0: " + texte;
}

// Qt's own reasons are in English and often vague (a protected folder reads as an open error),
// so the usual causes are told from the folder itself.
QString raisonDEcriture(const QString& chemin, const QFileDevice& fichier, qint64 taille) {
    const QFileInfo dossier(QFileInfo(chemin).absolutePath());
    if (!dossier.isDir())
        return "son dossier n'existe pas.";
    if (!dossier.isWritable())
        return "écrire dans ce dossier n'est pas permis.";
    if (QFileInfo(chemin).isDir())
        return "un dossier porte déjà ce nom.";
    if (fichier.error() == QFileDevice::ResourceError ||
        QStorageInfo(dossier.absoluteFilePath()).bytesAvailable() < taille + 4096)
        return "le disque est plein.";
    return QString("l'écriture a échoué (%1).").arg(fichier.errorString());
}

QString echecDEcriture(const QString& chemin, const QFileDevice& fichier, qint64 taille) {
    return messageSurLeFichier(chemin, "la partie n'a pas été enregistrée\u00a0: " +
                                           raisonDEcriture(chemin, fichier, taille));
}

} // namespace

QString avecExtension(const QString& chemin) {
    if (!QFileInfo(chemin).suffix().isEmpty())
        return chemin;
    return chemin + QString::fromLatin1(extension_fichier.data(), extension_fichier.size());
}

QString messageErreurFichier(const QString& chemin, const terreurFichier& erreur) {
    const QString texte = QString::fromStdString(erreur.texte);
    if (erreur.ligne == 0)
        return messageSurLeFichier(chemin, texte);
    return nomEntreGuillemets(chemin) + QString(", ligne %1\u00a0: ").arg(erreur.ligne) + texte;
}

// The size is checked before reading, and the reading stops one byte past the limit, for a file
// that grows meanwhile or does not know its size.
std::variant<tpartieEnregistree, QString> lireFichierPartie(const QString& chemin) {
    const QFileInfo info(chemin);
    if (!info.exists())
        return messageSurLeFichier(chemin, "ce fichier n'existe pas.");
    if (info.isDir())
        return messageSurLeFichier(chemin, "c'est un dossier, pas une partie.");
    if (!info.isFile()) // a pipe or a device could block or never end
        return messageSurLeFichier(chemin, "ce n'est pas un fichier ordinaire.");
    if (info.size() > qint64(taille_max_fichier))
        return messageErreurFichier(chemin, fichierTropGrand());
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return messageSurLeFichier(chemin, "impossible de lire ce fichier.");
    const QByteArray octets = fichier.read(qint64(taille_max_fichier) + 1);
    if (fichier.error() != QFileDevice::NoError)
        return messageSurLeFichier(chemin, "impossible de lire ce fichier.");
    auto lu = lirePartie(std::string_view(octets.constData(), std::size_t(octets.size())));
    if (const auto* erreur = std::get_if<terreurFichier>(&lu))
        return messageErreurFichier(chemin, *erreur);
    return std::get<tpartieEnregistree>(std::move(lu));
}

std::optional<QString> ecrireFichierPartie(const QString& chemin,
                                           const tpartieEnregistree& partie) {
    const std::string texte = ecrirePartie(partie);
    const qint64 taille = qint64(texte.size());
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return echecDEcriture(chemin, fichier, taille);
    if (fichier.write(texte.data(), taille) != taille) {
        const QString message = echecDEcriture(chemin, fichier, taille);
        fichier.cancelWriting();
        return message;
    }
    if (!fichier.commit())
        return echecDEcriture(chemin, fichier, taille);
    return std::nullopt;
}

QString cheminPartieGardee() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" +
           nom_partie_gardee;
}

bool partieGardeeExiste() {
    return QFileInfo::exists(cheminPartieGardee());
}

void supprimerPartieGardee() {
    QFile::remove(cheminPartieGardee());
}
