// Qt only writes here; what the bytes mean is the rules' business (rules/game_file.h), and the
// reading of a file is theirs too (rules/game_file_disk.h), shared with grenalo-analyse, so the
// checks of a file and their messages are tested without a display.
#include "windows/files/game_files.h"

#include "rules/game_file_disk.h"
#include "windows/library/checked_write.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

QString nomEntreGuillemets(const QString& chemin) {
    return QString("«\u00a0%1\u00a0»").arg(QFileInfo(chemin).fileName());
}

// The path as the system names the file, for the reading without Qt.
std::filesystem::path surDisque(const QString& chemin) {
    return std::filesystem::path(QFile::encodeName(chemin).toStdString());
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

// Where the person chose: the one checked write, a link followed as the person made it.
std::optional<QString> ecrirePartieSurDisque(const QString& chemin,
                                             const tpartieEnregistree& partie) {
    return bibliotheque::ecrireVerifie(chemin, QByteArray::fromStdString(ecrirePartie(partie)),
                                       bibliotheque::tdestination::ailleurs);
}

std::optional<QString> supprimerDuDisque(const QString& chemin) {
    return bibliotheque::supprimerVerifie(chemin);
}

std::optional<QString> ecrireFichierPartie(const QString& chemin,
                                           const tpartieEnregistree& partie) {
    if (const std::optional<QString> raison = ecrirePartieSurDisque(chemin, partie))
        return "Impossible d'enregistrer la partie dans " + nomEntreGuillemets(chemin) +
               "\u00a0: " + *raison;
    return std::nullopt;
}
