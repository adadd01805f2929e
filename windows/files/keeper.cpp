#include "windows/files/keeper.h"

#include "rules/current_game.h"
#include "windows/files/game_files.h"
#include "windows/flow/game_flow.h"
#include "windows/library/library.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>

#include <algorithm>
#include <utility>

namespace {

QString premiereMajuscule(QString texte) {
    if (!texte.isEmpty())
        texte[0] = texte[0].toUpper();
    return texte;
}

bool aUnCoup(const tpartieEnregistree& p) {
    return p.ouverture || !p.coups.empty() || !p.a_retablir.empty();
}

QString nommer(const QString& chemin) {
    return nommerPartieInterrompue(tpartiesInterrompues::premierCoup(chemin));
}

// "La partie interrompue du 16/12/2026 à 1 h 33 est abîmée et ne peut pas être reprise. Ligne 4 :
// profondeur hors de 0 à 20. Elle a été mise de côté sous le nom « partie-….abimee », dans le
// dossier « /home/…/grenalo »." The person who wants it back must be able to find it.
QString decrireIllisible(const tpartieIllisible& p) {
    const QString nom = premiereMajuscule(nommerPartieInterrompue(p.premier_coup));
    if (p.echec.genre != disque::techecLecture::tgenre::abime)
        return QString("%1 ne peut pas être lue pour l'instant\u00a0: %2. Elle est restée à sa "
                       "place.")
            .arg(nom, QString::fromStdString(p.echec.raison));
    const QString ou =
        p.mise_de_cote_refusee
            ? QString("Elle n'a pas pu être mise de côté et reste à sa place.")
            : QString("Elle a été mise de côté sous le nom «\u00a0%1\u00a0», dans le dossier "
                      "«\u00a0%2\u00a0».")
                  .arg(QFileInfo(p.mise_de_cote).fileName(),
                       QDir::toNativeSeparators(QFileInfo(p.mise_de_cote).absolutePath()));
    return QString("%1 est abîmée et ne peut pas être reprise. %2 %3")
        .arg(nom, phraseDErreur(p.echec.erreur), ou);
}

// Where a finished game that neither the disk nor the library took still is, and how to keep it.
QString phraseEnMemoire() {
    return "Elle n'existe plus qu'en mémoire, tant que Grenalo reste ouvert. «\u00a0Revoir la "
           "dernière partie\u00a0» la montre, et Ctrl+S, sur le plateau, l'enregistre ailleurs.";
}

// Why a new game's lock could not be taken: its name is new, so no other copy holds it.
QString raisonSansVerrou() {
    const QFileInfo dossier(tpartiesInterrompues::dossier());
    if (!dossier.isDir())
        return "son dossier n'existe pas.";
    if (!dossier.isWritable())
        return "écrire dans ce dossier n'est pas permis.";
    if (QStorageInfo(dossier.absoluteFilePath()).bytesAvailable() < 4096)
        return "le disque est plein.";
    return "son verrou n'a pas pu être posé.";
}

} // namespace

QString phraseDErreur(const terreurFichier& erreur) {
    const QString texte = QString::fromStdString(erreur.texte);
    if (erreur.ligne > 0)
        return QString("Ligne %1\u00a0: %2").arg(erreur.ligne).arg(texte);
    return premiereMajuscule(texte);
}

tgardien::tgardien() {
    interrompues_.nettoyer();
    connect(&garde_, &tgardePartie::fini, this, &tgardien::acteFini);
}

void tgardien::suivreFlux(const tderoulement& flux) {
    suivre({flux.numeroPartie(), flux.demonstration(), flux.finieEnJouant(),
            flux.partieDUnePersonne(), partieEnCours(), flux.derniereTerminee()});
}

// Each game is kept in a file of its own from its first move (the computer's opening counts), an
// opened one once it is played on, and its file is removed once its result is announced (once the
// library holds the finished game, when there is one); a demonstration never is kept.
void tgardien::suivre(const tetatPartie& etat) {
    if (etat.numero != numero_) {
        numero_ = etat.numero;
        laisserPartie();
        chemin_courant_ = std::exchange(chemin_a_reprendre_, QString());
        base_ = std::exchange(base_a_venir_, std::nullopt);
    }
    if (etat.demonstration)
        return;
    if (etat.terminee) {
        const QString chemin = std::exchange(chemin_courant_, QString());
        if (chemin_ferme_ == chemin)
            chemin_ferme_.clear();
        bool rangee_d_abord = false;
        if (etat.derniere_terminee && numero_termine_ != etat.numero) {
            numero_termine_ = etat.numero;
            derniere_ = etat.derniere_terminee;
            rangee_d_abord = garderTerminee(chemin);
        }
        if (chemin.isEmpty())
            return;
        if (!rangee_d_abord)
            retirerTerminee(chemin);
        return emit departChange();
    }
    if (!etat.d_une_personne || !etat.partie || !aUnCoup(*etat.partie) ||
        (chemin_courant_.isEmpty() && base_ && *etat.partie == *base_))
        return;
    if (chemin_courant_.isEmpty())
        chemin_courant_ = tpartiesInterrompues::nouveauChemin();
    // Never a file no lock holds: another copy would take it for a free game.
    if (!interrompues_.tenir(chemin_courant_)) {
        garde_.connaitre(chemin_courant_, *etat.partie);
        return acteFini(chemin_courant_, raisonSansVerrou());
    }
    garde_.garder(chemin_courant_, *etat.partie);
}

// The failures of the last finished game are known by its file's name, with a library or not.
// Sent to the library, the game stays an interrupted game on disk, held here and offered nowhere,
// until the library has committed it or written it beside itself: a crash in between leaves it
// in one place at least. Says whether the file waits for the library.
bool tgardien::garderTerminee(const QString& chemin_interrompu) {
    laisses_.erase(cheminDernierePartie());
    if (!bibliotheque_) {
        garde_.garder(cheminDernierePartie(), *derniere_);
        return false;
    }
    echecs_.erase(cheminDernierePartie());
    if (chemin_interrompu.isEmpty()) {
        bibliotheque_->enregistrer(*derniere_);
        return false;
    }
    en_rangement_.insert(chemin_interrompu);
    bibliotheque_->enregistrer(*derniere_, [gardien = QPointer<tgardien>(this), chemin_interrompu] {
        if (gardien)
            gardien->retirerTerminee(chemin_interrompu);
    });
    return true;
}

// The finished game's file, as an interrupted game, removed and its lock let go once done.
void tgardien::retirerTerminee(const QString& chemin) {
    if (en_rangement_.erase(chemin) > 0)
        emit departChange();
    garde_.supprimer(chemin);
    lacherQuandFini(chemin);
}

void tgardien::rangerDans(bibliotheque::tbibliotheque& bibliotheque) {
    bibliotheque_ = &bibliotheque;
    using bibliotheque::tbibliotheque;
    connect(bibliotheque_, &tbibliotheque::ouverte, this,
            [this](bibliotheque::tetat, const QString& m) { bibliothequeOuverte(m); });
    connect(bibliotheque_, &tbibliotheque::enregistree, this, &tgardien::departChange);
    // Kept in a file beside the library meanwhile: safe, told once a cause.
    connect(bibliotheque_, &tbibliotheque::gardeeEnFichier, this,
            [this](const QString& fichier, const QString& raison) {
                dire("bibliotheque" + raison,
                     raison + " La partie attend dans le fichier «\u00a0" +
                         QFileInfo(fichier).fileName() +
                         "\u00a0»\u00a0; Grenalo la rangera dans «\u00a0Mes parties\u00a0» au "
                         "premier démarrage où la bibliothèque pourra la recevoir.");
            });
    connect(bibliotheque_, &tbibliotheque::perdue, this,
            [this](const tpartieEnregistree& partie, const QString& message) {
                if (!derniere_ || partie != *derniere_)
                    return; // an older game, which the person was asked about
                echecs_[cheminDernierePartie()] = message;
                dire(cheminDernierePartie() + message + QString::number(numero_termine_),
                     message + " " + phraseEnMemoire());
                emit departChange();
            });
    connect(bibliotheque_, &tbibliotheque::echec, this,
            [this](const QString& message) { dire("bibliotheque" + message, message); });
}

// The last finished game of an older version is taken in once the library is ready; while it
// cannot be, the file stays and is still the one reviewed.
void tgardien::bibliothequeOuverte(const QString& message) {
    if (!message.isEmpty())
        dire("ouverture" + message, message);
    if (bibliotheque_->etat() == bibliotheque::tetat::prete &&
        QFileInfo::exists(cheminDernierePartie()))
        bibliotheque_->importer(cheminDernierePartie());
    emit departChange();
}

// The unfinished game that leaves the board stays held, as the last one left, until another
// leaves it.
void tgardien::laisserPartie() {
    if (chemin_courant_.isEmpty())
        return;
    if (!chemin_ferme_.isEmpty() && chemin_ferme_ != chemin_courant_)
        lacherQuandFini(chemin_ferme_);
    chemin_ferme_ = std::exchange(chemin_courant_, QString());
}

void tgardien::lacherQuandFini(const QString& chemin) {
    if (garde_.occupe(chemin))
        a_lacher_.insert(chemin);
    else
        interrompues_.lacher(chemin);
}

void tgardien::acteFini(const QString& chemin, const std::optional<QString>& raison) {
    const tgardePartie::tdemande* derniere = garde_.derniere(chemin);
    const bool suppression = derniere && !*derniere;
    const bool demandee = supprimees_.erase(chemin) > 0;
    if (raison) {
        echecs_[chemin] = *raison;
        if (chemin == cheminDernierePartie()) // each finished game is told of
            dire(chemin + *raison + QString::number(numero_termine_),
                 "La partie terminée n'a pas pu être gardée sur le disque\u00a0: " + *raison + " " +
                     phraseEnMemoire());
        else if (suppression && demandee)
            dire(chemin + *raison, premiereMajuscule(nommer(chemin)) +
                                       " n'a pas pu être supprimée\u00a0: " + *raison);
        else if (suppression)
            dire(chemin + *raison,
                 "La partie terminée n'a pas pu être retirée des parties interrompues\u00a0: " +
                     *raison + " Elle y sera encore proposée.");
        else
            dire(chemin + *raison,
                 "La partie en cours ne peut plus être gardée sur le disque\u00a0: " + *raison +
                     " Pour ne pas la perdre, enregistrez-la ailleurs (Ctrl+S).");
    } else if (echecs_.erase(chemin) == 0 && a_lacher_.count(chemin) == 0 && !suppression) {
        return; // a write like the one before: nothing the start window shows has changed
    } else {
        laisses_.erase(chemin);
    }
    if (a_lacher_.erase(chemin) > 0)
        interrompues_.lacher(chemin);
    emit departChange();
}

void tgardien::dire(const QString& cle, const QString& texte) {
    if (dits_.insert(cle).second)
        emit message(texte);
}

std::optional<tpartieEnregistree> tgardien::enMemoire(const QString& chemin) const {
    // The game on the board and the last one left are this copy's even when no lock could be
    // written for them.
    const bool a_nous =
        interrompues_.tenueIci(chemin) || chemin == chemin_courant_ || chemin == chemin_ferme_;
    if (chemin.isEmpty() || !a_nous || a_lacher_.count(chemin) > 0 ||
        en_rangement_.count(chemin) > 0)
        return std::nullopt;
    if (const tgardePartie::tdemande* d = garde_.derniere(chemin))
        return *d;
    return std::nullopt;
}

std::optional<tpartieEnregistree> tgardien::reprendre(const QString& chemin) {
    // A game left earlier whose lock waits for its last write is taken back as it is.
    if (const tgardePartie::tdemande* d = garde_.derniere(chemin); d && *d)
        a_lacher_.erase(chemin);
    if (const std::optional<tpartieEnregistree> p = enMemoire(chemin)) {
        chemin_a_reprendre_ = chemin;
        return p;
    }
    if (interrompues_.tenueIci(chemin)) // its removal is under way
        return std::nullopt;
    if (!interrompues_.tenir(chemin)) {
        emit message("Cette partie est en cours dans un autre Grenalo ouvert\u00a0: elle n'a pas "
                     "été reprise.");
        emit departChange();
        return std::nullopt;
    }
    auto lu = tpartiesInterrompues::lire(chemin);
    if (const auto* illisible = std::get_if<tpartieIllisible>(&lu)) {
        interrompues_.lacher(chemin);
        if (illisible->echec.genre != disque::techecLecture::tgenre::absent)
            direIllisibles({*illisible});
        emit departChange();
        return std::nullopt;
    }
    const tpartieEnregistree& partie = std::get<tpartieInterrompue>(lu).partie;
    illisibles_.erase(chemin);
    garde_.connaitre(chemin, partie);
    chemin_a_reprendre_ = chemin;
    return partie;
}

std::optional<tpartieEnregistree> tgardien::reprendreLaDerniere() {
    for (const QString& c : {chemin_courant_, chemin_ferme_})
        if (enMemoire(c))
            return reprendre(c);
    for (const tpartieInterrompue& p : lister())
        if (auto partie = reprendre(p.chemin))
            return partie;
    return std::nullopt;
}

void tgardien::avantOuverture(const tpartieEnregistree& partie) {
    base_a_venir_ = partie;
}

std::vector<tpartieInterrompue> tgardien::lister() {
    std::vector<tpartieInterrompue> parties;
    std::vector<tpartieIllisible> illisibles;
    std::vector<QString> chemins = interrompues_.cheminsLibres();
    // This copy's games not on disk yet.
    for (const QString& c : interrompues_.tenues())
        if (std::find(chemins.begin(), chemins.end(), c) == chemins.end())
            chemins.push_back(c);
    for (const QString& c : chemins) {
        if (interrompues_.tenueIci(c)) {
            if (const std::optional<tpartieEnregistree> p = enMemoire(c))
                parties.push_back(tpartiesInterrompues::decrire(c, *p));
            if (garde_.derniere(c))
                continue; // known here, or being removed
        }
        auto lu = tpartiesInterrompues::lire(c);
        if (auto* p = std::get_if<tpartieInterrompue>(&lu)) {
            illisibles_.erase(c);
            parties.push_back(std::move(*p));
        } else if (auto* i = std::get_if<tpartieIllisible>(&lu);
                   i->echec.genre != disque::techecLecture::tgenre::absent) {
            illisibles.push_back(std::move(*i));
        }
    }
    std::sort(parties.begin(), parties.end(),
              [](const auto& a, const auto& b) { return plusRecente(a.chemin, b.chemin); });
    direIllisibles(illisibles);
    return parties;
}

void tgardien::verifierAuDemarrage() {
    lister();
}

// Several at once in one box, each once a run for the same cause.
void tgardien::direIllisibles(const std::vector<tpartieIllisible>& illisibles) {
    QStringList textes;
    for (const tpartieIllisible& p : illisibles) {
        if (p.echec.genre == disque::techecLecture::tgenre::illisible || p.mise_de_cote_refusee)
            illisibles_.insert(p.chemin);
        const QString texte = decrireIllisible(p);
        if (dits_.insert(p.chemin + texte).second)
            textes << texte;
    }
    if (!textes.isEmpty())
        emit message(textes.join("\n\n"));
}

bool tgardien::peutReprendre() const {
    for (const QString& c : {chemin_courant_, chemin_ferme_})
        if (enMemoire(c))
            return true;
    const std::vector<QString> chemins = interrompues_.cheminsLibres();
    return std::any_of(chemins.begin(), chemins.end(), [this](const QString& c) {
        return illisibles_.count(c) == 0 &&
               (!interrompues_.tenueIci(c) || enMemoire(c).has_value());
    });
}

void tgardien::supprimer(const QStringList& chemins) {
    int refusees = 0;
    for (const QString& c : chemins) {
        if (!interrompues_.tenir(c)) {
            ++refusees;
            continue;
        }
        laisses_.insert(c); // the person chose to drop it
        supprimees_.insert(c);
        garde_.supprimer(c);
        lacherQuandFini(c);
        for (QString* chemin : {&chemin_courant_, &chemin_ferme_})
            if (*chemin == c)
                chemin->clear();
    }
    if (refusees == 1)
        emit message("Cette partie est en cours dans un autre Grenalo ouvert\u00a0: elle n'a pas "
                     "été supprimée.");
    else if (refusees > 1)
        emit message(QString("%1 de ces parties sont en cours dans un autre Grenalo "
                             "ouvert\u00a0: elles n'ont pas été supprimées.")
                         .arg(refusees));
    emit departChange();
}

std::variant<tpartieEnregistree, QString> tgardien::derniereTerminee() {
    if (derniere_)
        return *derniere_;
    if (bibliotheque_)
        if (std::optional<tpartieEnregistree> p = bibliotheque_->plusRecente())
            return std::move(*p);
    auto lu = lirePartieSurDisque(cheminDernierePartie());
    if (auto* p = std::get_if<tpartieEnregistree>(&lu))
        return std::move(*p);
    const auto& echec = std::get<disque::techecLecture>(lu);
    switch (echec.genre) {
    case disque::techecLecture::tgenre::absent:
        return QString("La dernière partie terminée n'est plus sur le disque.");
    case disque::techecLecture::tgenre::illisible:
        return QString("La dernière partie terminée ne peut pas être lue pour l'instant\u00a0: %1.")
            .arg(QString::fromStdString(echec.raison));
    case disque::techecLecture::tgenre::abime:
        break;
    }
    return "La dernière partie terminée est abîmée et ne peut pas être revue. " +
           phraseDErreur(echec.erreur);
}

bool tgardien::derniereTermineeExiste() {
    return derniere_ || (bibliotheque_ && bibliotheque_->aDesParties()) ||
           QFileInfo::exists(cheminDernierePartie());
}

bool tgardien::perdue(const QString& chemin) const {
    return !chemin.isEmpty() && echecs_.count(chemin) > 0 && laisses_.count(chemin) == 0;
}

std::optional<tpartieEnMemoire> tgardien::enMemoireSeulement() const {
    for (const QString& c : {chemin_courant_, chemin_ferme_})
        if (perdue(c))
            if (const std::optional<tpartieEnregistree> p = enMemoire(c))
                return tpartieEnMemoire{false, *p};
    if (derniere_ && perdue(cheminDernierePartie()))
        return tpartieEnMemoire{true, *derniere_};
    return std::nullopt;
}

void tgardien::laisserEnMemoire() {
    for (const QString& c : {chemin_courant_, chemin_ferme_})
        if (perdue(c) && enMemoire(c))
            return void(laisses_.insert(c));
    laisses_.insert(cheminDernierePartie());
}
