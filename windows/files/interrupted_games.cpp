#include "windows/files/interrupted_games.h"

#include "rules/replay.h"
#include "windows/files/game_files.h"
#include "windows/library/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>

namespace {

constexpr const char* prefixe = "partie-";
constexpr const char* extension_abimee = ".abimee";
constexpr const char* extension_verrou = ".verrou";

QString extension() {
    return QString::fromLatin1(extension_fichier.data(), qsizetype(extension_fichier.size()));
}

QString sansExtension(const QString& chemin) {
    return chemin.left(chemin.size() - extension().size());
}

// Not "*.grenalo.something", which a write in progress names its temporary file.
QString cheminVerrou(const QString& chemin) {
    return sansExtension(chemin) + extension_verrou;
}

std::unique_ptr<QLockFile> verrou(const QString& chemin) {
    auto v = std::make_unique<QLockFile>(cheminVerrou(chemin));
    // Held for as long as the copy runs: only a copy that is gone leaves a stale lock.
    v->setStaleLockTime(0);
    return v;
}

// The score once the moves played are played again; the moves to redo are not on the board.
tscores scoreApres(const tpartieEnregistree& p) {
    tscores score;
    rejouerPartie(p, [&score](const tcoupRejoue& c) {
        if (c.origine == torigineCoup::a_retablir)
            return false;
        score = c.apres.score;
        return true;
    });
    return score;
}

// Beside the others, under a name no other file has (written to cote); why it failed, or
// nothing. Never copied (QFile::rename would copy where it cannot rename): a second copy would be
// told again.
std::optional<QString> mettreDeCote(const QString& chemin, QString& cote) {
    cote = sansExtension(chemin) + extension_abimee;
    for (int n = 2; QFileInfo::exists(cote); ++n)
        cote = sansExtension(chemin) + "-" + QString::number(n) + extension_abimee;
    const QByteArray de = QFile::encodeName(chemin);
    const QByteArray vers = QFile::encodeName(cote);
    int fait = ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE);
    if (fait != 0 && errno == EINVAL) // a file system that cannot promise not to replace
        fait = ::rename(de.constData(), vers.constData());
    if (fait == 0)
        return std::nullopt;
    const QString raison = QString::fromLocal8Bit(std::strerror(errno));
    cote.clear();
    return raison;
}

// The number a copy gives its games in turn, which orders two begun in the same second.
int numeroDansLaCopie(const QString& chemin) {
    const QString nom = QFileInfo(chemin).completeBaseName();
    return nom.mid(nom.lastIndexOf('-') + 1).toInt();
}

} // namespace

// Newest first, by the first move: a file's time changes with every move.
bool plusRecente(const QString& a, const QString& b) {
    const QDateTime premier_a = tpartiesInterrompues::premierCoup(a);
    const QDateTime premier_b = tpartiesInterrompues::premierCoup(b);
    if (premier_a != premier_b)
        return premier_a > premier_b;
    return numeroDansLaCopie(a) > numeroDansLaCopie(b);
}

QString tpartiesInterrompues::dossier() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString tpartiesInterrompues::nouveauChemin() {
    static std::atomic<int> compteur{0};
    const QString debut = dossier() + "/" + prefixe +
                          QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss") + "-" +
                          QString::number(QCoreApplication::applicationPid()) + "-";
    QString chemin;
    do
        chemin = debut + QString::number(++compteur) + extension();
    while (QFileInfo::exists(chemin));
    return chemin;
}

QDateTime tpartiesInterrompues::premierCoup(const QString& chemin) {
    static const QRegularExpression nom("^partie-(\\d{8}-\\d{6})-");
    const QRegularExpressionMatch m = nom.match(QFileInfo(chemin).fileName());
    if (m.hasMatch())
        if (const QDateTime moment = QDateTime::fromString(m.captured(1), "yyyyMMdd-HHmmss");
            moment.isValid())
            return moment;
    return QFileInfo(chemin).lastModified();
}

bool tpartiesInterrompues::tenir(const QString& chemin) {
    if (tenueIci(chemin))
        return true;
    QDir().mkpath(dossier());
    std::unique_ptr<QLockFile> v = verrou(chemin);
    if (!v->tryLock(0))
        return false;
    tenues_[chemin] = std::move(v);
    return true;
}

void tpartiesInterrompues::lacher(const QString& chemin) {
    tenues_.erase(chemin);
}

bool tpartiesInterrompues::tenueAilleurs(const QString& chemin) const {
    if (tenueIci(chemin))
        return false;
    std::unique_ptr<QLockFile> v = verrou(chemin);
    if (v->tryLock(0)) {
        v->unlock();
        return false;
    }
    return v->error() == QLockFile::LockFailedError;
}

std::vector<QString> tpartiesInterrompues::tenues() const {
    std::vector<QString> chemins;
    for (const auto& [chemin, v] : tenues_)
        chemins.push_back(chemin);
    return chemins;
}

std::vector<QString> tpartiesInterrompues::cheminsLibres() const {
    // Whatever holds a game's name is listed, to be told, not skipped: a folder, and with
    // QDir::System a link that leads nowhere or loops, a pipe, a link to a device.
    const QFileInfoList fichiers = QDir(dossier()).entryInfoList(
        {QString(prefixe) + "*" + extension()},
        QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    std::vector<QString> chemins;
    for (const QFileInfo& f : fichiers)
        if (!tenueAilleurs(f.absoluteFilePath()))
            chemins.push_back(f.absoluteFilePath());
    std::sort(chemins.begin(), chemins.end(), plusRecente);
    return chemins;
}

tpartieInterrompue tpartiesInterrompues::decrire(const QString& chemin,
                                                 const tpartieEnregistree& partie) {
    tpartieInterrompue p{chemin, premierCoup(chemin), partie, scoreApres(partie), 0};
    p.nb_coups = partie.coups.size() + (partie.ouverture ? 1 : 0);
    return p;
}

std::variant<tpartieInterrompue, tpartieIllisible>
tpartiesInterrompues::lire(const QString& chemin) {
    auto lu = lirePartieSurDisque(chemin);
    if (auto* echec = std::get_if<disque::techecLecture>(&lu)) {
        tpartieIllisible illisible{chemin, premierCoup(chemin), std::move(*echec), {}, {}};
        if (illisible.echec.genre == disque::techecLecture::tgenre::abime)
            illisible.mise_de_cote_refusee = mettreDeCote(chemin, illisible.mise_de_cote);
        return illisible;
    }
    return decrire(chemin, std::get<tpartieEnregistree>(lu));
}

void tpartiesInterrompues::nettoyer() const {
    bibliotheque::nettoyerDossier(dossier());
}

QString cheminDernierePartie() {
    return tpartiesInterrompues::dossier() + "/derniere-partie" + extension();
}

QString nommerPartieInterrompue(const QDateTime& premier_coup) {
    return "la partie interrompue du " + dateEtHeure(premier_coup);
}
