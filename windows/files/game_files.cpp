// Qt only opens, reads and writes here; what the bytes mean is the rules' business
// (rules/game_file.h), so the checks of a file's content are tested without a display.
#include "windows/files/game_files.h"

#include "rules/current_game.h"

#include <QDateTime>
#include <QDir>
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

// Every refusal says first that the game was not opened, then why.
QString messageSurLeFichier(const QString& chemin, const QString& texte) {
    return "Impossible d'ouvrir " + nomEntreGuillemets(chemin) + "\u00a0: " + texte;
}

// Qt's reasons are in English and often vague (a protected folder reads as an open error), so the
// usual causes are told from the folder itself, and the rest from Qt's kind of error alone.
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

QString echecDEcriture(const QString& chemin, const QFileDevice& fichier, qint64 taille) {
    return "Impossible d'enregistrer la partie dans " + nomEntreGuillemets(chemin) +
           "\u00a0: " + raisonDEcriture(chemin, fichier, taille);
}

} // namespace

QString avecExtension(const QString& chemin) {
    if (!QFileInfo(chemin).suffix().isEmpty())
        return chemin;
    return chemin + QString::fromLatin1(extension_fichier.data(), extension_fichier.size());
}

QString nomDePartieProposee(const QDateTime& moment) {
    return moment.toString("'Partie du 'dd-MM-yyyy' à 'H' h 'mm") +
           QString::fromLatin1(extension_fichier.data(), extension_fichier.size());
}

QString messageErreurFichier(const QString& chemin, const terreurFichier& erreur) {
    const QString texte = QString::fromStdString(erreur.texte);
    if (erreur.ligne == 0)
        return messageSurLeFichier(chemin, texte);
    return messageSurLeFichier(chemin, QString("ligne %1, ").arg(erreur.ligne) + texte);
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
        return messageSurLeFichier(chemin, "ce fichier ne peut pas être lu.");
    const QByteArray octets = fichier.read(qint64(taille_max_fichier) + 1);
    if (fichier.error() != QFileDevice::NoError)
        return messageSurLeFichier(chemin, "ce fichier ne peut pas être lu.");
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

std::optional<QString> ouvrirFichierPartie(const QString& chemin) {
    const auto lu = lireFichierPartie(chemin);
    if (const auto* message = std::get_if<QString>(&lu))
        return *message;
    chargerPartie(std::get<tpartieEnregistree>(lu));
    return std::nullopt;
}

QString cheminPartieGardee() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" +
           nom_partie_gardee;
}

bool partieGardeeExiste() {
    return QFileInfo::exists(cheminPartieGardee());
}

std::optional<QString> garderPartieEnCours() {
    const std::optional<tpartieEnregistree> partie = partieEnCours();
    if (!partie) {
        oublierPartieGardee();
        return std::nullopt;
    }
    const QString chemin = cheminPartieGardee();
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    return ecrireFichierPartie(chemin, *partie);
}

void oublierPartieGardee() {
    QFile::remove(cheminPartieGardee());
}
