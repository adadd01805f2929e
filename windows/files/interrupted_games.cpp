#include "windows/files/interrupted_games.h"

#include "rules/replay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>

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

std::variant<tpartieEnregistree, terreurFichier> lireOctets(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return terreurFichier{0, "impossible de lire ce fichier."};
    if (fichier.size() > qint64(taille_max_fichier))
        return fichierTropGrand();
    const QByteArray octets = fichier.read(qint64(taille_max_fichier) + 1);
    return lirePartie(std::string_view(octets.constData(), std::size_t(octets.size())));
}

// Beside the others, under a name no other file has.
void mettreDeCote(const QString& chemin) {
    QString cote = sansExtension(chemin) + extension_abimee;
    for (int n = 2; QFileInfo::exists(cote); ++n)
        cote = sansExtension(chemin) + "-" + QString::number(n) + extension_abimee;
    QFile::rename(chemin, cote);
}

} // namespace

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

std::optional<tpartieInterrompue>
tpartiesInterrompues::lire(const QString& chemin, std::optional<tpartieAbimee>& abimee) const {
    const QDateTime quand = QFileInfo(chemin).lastModified();
    auto lu = lireOctets(chemin);
    if (const auto* erreur = std::get_if<terreurFichier>(&lu)) {
        abimee = tpartieAbimee{quand, *erreur};
        mettreDeCote(chemin);
        return std::nullopt;
    }
    tpartieInterrompue p{chemin, quand, std::get<tpartieEnregistree>(std::move(lu)), {}, 0};
    p.score = scoreApres(p.partie);
    p.nb_coups = p.partie.coups.size() + (p.partie.ouverture ? 1 : 0);
    return p;
}

std::vector<tpartieInterrompue>
tpartiesInterrompues::lister(std::vector<tpartieAbimee>& abimees) const {
    std::vector<tpartieInterrompue> parties;
    const QFileInfoList fichiers = QDir(dossier()).entryInfoList(
        {QString(prefixe) + "*" + extension()}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : fichiers) {
        if (tenueAilleurs(f.absoluteFilePath()))
            continue;
        std::optional<tpartieAbimee> abimee;
        if (auto p = lire(f.absoluteFilePath(), abimee))
            parties.push_back(std::move(*p));
        else if (abimee)
            abimees.push_back(*abimee);
    }
    return parties;
}

bool tpartiesInterrompues::supprimer(const QString& chemin) {
    if (tenueAilleurs(chemin))
        return false;
    QFile::remove(chemin);
    lacher(chemin);
    return true;
}

void tpartiesInterrompues::nettoyer() const {
    const QDateTime il_y_a_une_minute = QDateTime::currentDateTime().addSecs(-60);
    const QFileInfoList fichiers = QDir(dossier()).entryInfoList(
        {QString(prefixe) + "*" + extension() + ".*"}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : fichiers) {
        const QString nom = f.absoluteFilePath();
        const QString partie = nom.left(nom.lastIndexOf(extension()) + extension().size());
        if (f.lastModified() < il_y_a_une_minute && !tenueIci(partie) && !tenueAilleurs(partie))
            QFile::remove(nom);
    }
}

QString cheminDernierePartie() {
    return tpartiesInterrompues::dossier() + "/derniere-partie" + extension();
}

QString nommerPartieInterrompue(const QDateTime& dernier_coup) {
    return QString("la partie interrompue du %1 à %2\u00a0h\u00a0%3")
        .arg(dernier_coup.toString("dd/MM/yyyy"), dernier_coup.toString("HH"),
             dernier_coup.toString("mm"));
}
