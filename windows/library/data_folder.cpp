#include "windows/library/data_folder.h"

#include "windows/library/older_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bibliotheque {

QString dossierDonnees() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::optional<QString> preparerDossier(const QString& dossier) {
    if (!QDir().mkpath(dossier))
        return QString("son dossier ne peut pas être créé.");
    // Set each time, not only at creation: an older version made it with the umask's mode. A
    // folder another account owns keeps its mode: this one may still write there.
    ::chmod(QFile::encodeName(dossier).constData(), S_IRWXU);
    return std::nullopt;
}

std::optional<QString> avantEcriture(const QString& chemin) {
    struct stat etat {};
    if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return std::nullopt; // absent: created without following anything
    if (S_ISLNK(etat.st_mode))
        return QString("un lien symbolique porte son nom, et Grenalo n'écrit pas à travers un "
                       "lien.");
    if (!S_ISREG(etat.st_mode))
        return QString("autre chose qu'un fichier porte son nom.");
    return std::nullopt;
}

std::optional<QString> fichierAMoi(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat etat {};
    if (::lstat(nom.constData(), &etat) == 0) {
        if (const std::optional<QString> refus = avantEcriture(chemin))
            return refus;
        // Group and others lose their rights; the owner's stay as they are, a file the person
        // made read-only included.
        if ((etat.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
            ::chmod(nom.constData(), etat.st_mode & S_IRWXU) != 0 && errno != EPERM)
            return QString("il ne peut pas être réservé à son propriétaire.");
        return std::nullopt;
    }
    const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST ? avantEcriture(chemin) : std::nullopt; // SQLite tells the rest
    const bool fait = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!fait)
        return QString("il ne peut pas être réservé à son propriétaire.");
    return std::nullopt;
}

bool estTemporaireAMoi(const QString& nom) {
    // The checked write's temporary file is its file's name and six letters or digits.
    static const QRegularExpression motif(
        "^(partie-\\d{8}-\\d{6}-\\d+-\\d+|derniere-partie|terminee-[0-9-]+|en-cours-[0-9-]+)"
        "\\.grenalo\\.[A-Za-z0-9]{6}$");
    return motif.match(nom).hasMatch();
}

void nettoyerDossier(const QString& dossier) {
    const QDateTime il_y_a_une_minute = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& f :
         QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        if (estTemporaireAMoi(f.fileName()) && f.lastModified() < il_y_a_une_minute &&
            !tenueParUneAncienneCopie(f.absoluteFilePath().chopped(7))) // its game, still held
            QFile::remove(f.absoluteFilePath());
}

} // namespace bibliotheque
