#include "windows/library/older_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace bibliotheque {

std::vector<QString> anciennesParties(const QString& dossier) {
    std::vector<QString> chemins;
    for (const QFileInfo& f :
         // Folders and links too: what cannot be read is told, not skipped.
         QDir(dossier).entryInfoList({"partie-*.grenalo"},
                                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        chemins.push_back(f.absoluteFilePath());
    std::sort(chemins.begin(), chemins.end(), [](const QString& a, const QString& b) {
        return premierCoupDuNom(a) < premierCoupDuNom(b);
    });
    return chemins;
}

QString verrouDe(const QString& chemin) {
    return chemin.chopped(QString(".grenalo").size()) + ".verrou";
}

// Qt's lock file keeps an flock on itself for as long as its copy runs: a lock that can be taken
// for an instant is stale. Nothing is written to it.
bool tenueParUneAncienneCopie(const QString& chemin) {
    const int fd = ::open(QFile::encodeName(verrouDe(chemin)).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool tenue = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // lets go of the flock, if it was taken
    return tenue;
}

QDateTime premierCoupDuNom(const QString& chemin) {
    static const QRegularExpression nom("^partie-(\\d{8}-\\d{6})-");
    const QRegularExpressionMatch m = nom.match(QFileInfo(chemin).fileName());
    if (m.hasMatch())
        if (const QDateTime moment = QDateTime::fromString(m.captured(1), "yyyyMMdd-HHmmss");
            moment.isValid())
            return moment;
    return QFileInfo(chemin).lastModified();
}

} // namespace bibliotheque
