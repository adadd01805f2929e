#include "windows/files/interrupted_games.h"

#include "rules/replay.h"
#include "windows/files/game_files.h"
#include "windows/library/data_folder.h"
#include "windows/library/older_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>

namespace {

constexpr const char* extension_abimee = ".abimee";

QString extension() {
    return QString::fromLatin1(extension_fichier.data(), qsizetype(extension_fichier.size()));
}

QString sansExtension(const QString& chemin) {
    return chemin.left(chemin.size() - extension().size());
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

} // namespace

QString dossierDesParties() {
    return bibliotheque::dossierDonnees();
}

tpartieInterrompue decrirePartieInterrompue(qint64 id, const QDateTime& premier_coup,
                                            const tpartieEnregistree& partie) {
    tpartieInterrompue p{id, premier_coup, partie, scoreApres(partie), 0};
    p.nb_coups = partie.coups.size() + (partie.ouverture ? 1 : 0);
    return p;
}

std::variant<tpartieEnregistree, tpartieIllisible> lireAnciennePartie(const QString& chemin) {
    auto lu = lirePartieSurDisque(chemin);
    if (auto* echec = std::get_if<disque::techecLecture>(&lu)) {
        tpartieIllisible illisible{
            chemin, bibliotheque::premierCoupDuNom(chemin), std::move(*echec), {}, {}};
        if (illisible.echec.genre == disque::techecLecture::tgenre::abime)
            illisible.mise_de_cote_refusee = mettreDeCote(chemin, illisible.mise_de_cote);
        return illisible;
    }
    return std::get<tpartieEnregistree>(std::move(lu));
}

QString cheminDernierePartie() {
    return dossierDesParties() + "/derniere-partie" + extension();
}

QString nommerPartieInterrompue(const QDateTime& premier_coup) {
    return "la partie interrompue du " + dateEtHeure(premier_coup);
}
