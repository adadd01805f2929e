#include "windows/files/keeper.h"

#include "rules/current_game.h"
#include "windows/files/game_files.h"
#include "windows/flow/game_flow.h"
#include "windows/library/data_folder.h"
#include "windows/library/library.h"
#include "windows/library/older_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

using bibliotheque::tfaitEnCours;

namespace {

QString premiereMajuscule(QString texte) {
    // Position 0 of an empty string must not be indexed.
    if (!texte.isEmpty())
        texte[0] = texte[0].toUpper();
    return texte;
}

// Moves waiting in a_retablir count too, so a game whose moves have all been taken back is still
// worth keeping.
bool aUnCoup(const tpartieEnregistree& p) {
    return p.ouverture || !p.coups.empty() || !p.a_retablir.empty();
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
    if (p.chemin.isEmpty()) // a row: it stays in the library, where nothing else reads it
        return QString("%1 est abîmée et ne peut pas être reprise. %2")
            .arg(nom, phraseDErreur(p.echec.erreur));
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

QString phraseEnAttente(const QString& fichier, const QString& ou) {
    return "La partie attend dans le fichier «\u00a0" + QFileInfo(fichier).fileName() +
           "\u00a0»\u00a0; Grenalo la rangera dans " + ou +
           " au premier démarrage où la bibliothèque pourra la recevoir.";
}

} // namespace

QString phraseDErreur(const terreurFichier& erreur) {
    const QString texte = QString::fromStdString(erreur.texte);
    // A line number of 0 means that the error belongs to no line; the text then stands alone and
    // needs its own capital.
    if (erreur.ligne > 0)
        return QString("Ligne %1\u00a0: %2").arg(erreur.ligne).arg(texte);
    return premiereMajuscule(texte);
}

tgardien::tgardien() {
    bibliotheque::nettoyerDossier(dossierDesParties());
    connect(&garde_, &tgardePartie::fini, this, &tgardien::acteFini);
}

// The values fill tetatPartie by position. Three of them are neighbouring booleans, so a change of
// order in the struct would still compile and would mix them up silently.
void tgardien::suivreFlux(const tderoulement& flux) {
    suivre({flux.numeroPartie(), flux.demonstration(), flux.finieEnJouant(),
            flux.partieDUnePersonne(), partieEnCours(), flux.derniereTerminee()});
}

// Each game is kept from its first move (the computer's opening counts), an opened one once it is
// played on, and leaves the games in progress once its result is announced; a demonstration never
// is kept.
void tgardien::suivre(const tetatPartie& etat) {
    if (etat.numero != numero_) {
        numero_ = etat.numero;
        laisserPartie();
        courant_ = std::exchange(a_reprendre_, 0);
        base_ = std::exchange(base_a_venir_, std::nullopt);
    }
    if (etat.demonstration)
        return;
    if (etat.terminee) {
        const bool nouvelle_fin = etat.derniere_terminee && numero_termine_ != etat.numero;
        if (nouvelle_fin) {
            numero_termine_ = etat.numero;
            derniere_ = etat.derniere_terminee;
            laisses_.erase(terminee);
            echecs_.erase(terminee);
        }
        if (courant_ == 0) {
            if (nouvelle_fin)
                garderTerminee();
            return;
        }
        // One transaction: the finished game in the library, the game in progress gone.
        if (nouvelle_fin)
            garde_.terminer(courant_, *derniere_);
        else
            garde_.supprimer(courant_);
        lacherQuandFini(courant_);
        if (ferme_ == courant_)
            ferme_ = 0;
        courant_ = 0;
        return emit departChange();
    }
    if (!etat.d_une_personne || !etat.partie || !aUnCoup(*etat.partie) ||
        (courant_ == 0 && base_ && *etat.partie == *base_))
        return;
    if (courant_ == 0) {
        courant_ = bibliotheque::nouvelIdEnCours();
        premiers_[courant_] = QDateTime::currentDateTime();
        tenues_.insert(courant_); // its first write takes the claim in the same transaction
    }
    garde_.garder(courant_, premiers_[courant_], *etat.partie);
}

// A finished game with no game in progress behind it (an opened game finished before it changed).
void tgardien::garderTerminee() {
    if (bibliotheque_)
        return bibliotheque_->enregistrer(*derniere_);
    perdueEnMemoire(
        "La partie terminée n'a pas pu être gardée sur le disque\u00a0: la bibliothèque "
        "des parties n'est pas ouverte.");
}

void tgardien::perdueEnMemoire(const QString& message) {
    echecs_[terminee] = message;
    dire("terminee" + message + QString::number(numero_termine_),
         message + " " + phraseEnMemoire());
    emit departChange();
}

void tgardien::rangerDans(bibliotheque::tbibliotheque& bibliotheque) {
    bibliotheque_ = &bibliotheque;
    garde_.utiliser(bibliotheque_);
    using bibliotheque::tbibliotheque;
    connect(bibliotheque_, &tbibliotheque::ouverte, this,
            [this](bibliotheque::tetat, const QString& m) { bibliothequeOuverte(m); });
    connect(bibliotheque_, &tbibliotheque::enregistree, this, &tgardien::departChange);
    // Kept in a file beside the library meanwhile: safe, told once a cause.
    connect(bibliotheque_, &tbibliotheque::gardeeEnFichier, this,
            [this](const QString& fichier, const QString& raison) {
                dire("bibliotheque" + raison,
                     raison + " " + phraseEnAttente(fichier, "«\u00a0Mes parties\u00a0»"));
            });
    connect(bibliotheque_, &tbibliotheque::perdue, this,
            [this](const tpartieEnregistree& partie, const QString& message) {
                if (!derniere_ || partie != *derniere_)
                    return; // an older game, which the person was asked about
                perdueEnMemoire(message);
            });
    connect(bibliotheque_, &tbibliotheque::echec, this,
            [this](const QString& message) { dire("bibliotheque" + message, message); });
    connect(bibliotheque_, &tbibliotheque::ancienneImportee, this,
            [this](const QString& chemin, qint64) {
                anciennes_.erase(chemin);
                emit departChange();
            });
    connect(bibliotheque_, &tbibliotheque::ancienneRefusee, this,
            [this](const QString& chemin, const QString& raison) {
                anciennes_.erase(chemin);
                dire(chemin + raison,
                     premiereMajuscule(
                         nommerPartieInterrompue(bibliotheque::premierCoupDuNom(chemin))) +
                         " n'a pas pu être rangée dans la bibliothèque\u00a0: " + raison +
                         " Elle reste dans son fichier, «\u00a0" + QFileInfo(chemin).fileName() +
                         "\u00a0».");
            });
    connect(bibliotheque_, &tbibliotheque::ancienneTenue, this, [this](const QString& chemin) {
        anciennes_.erase(chemin);
        dire(chemin + "tenue",
             premiereMajuscule(nommerPartieInterrompue(bibliotheque::premierCoupDuNom(chemin))) +
                 " est en cours dans un Grenalo plus ancien encore ouvert\u00a0: elle reste dans "
                 "son fichier, «\u00a0" +
                 QFileInfo(chemin).fileName() +
                 "\u00a0», et Grenalo la reprendra parmi les parties interrompues quand "
                 "l'autre l'aura laissée.");
    });
}

// What older versions left is taken in once the library is ready; while it cannot be, the files
// stay, and the last finished game's file is still the one reviewed.
void tgardien::bibliothequeOuverte(const QString& message) {
    if (!message.isEmpty())
        dire("ouverture" + message, message);
    if (bibliotheque_->etat() == bibliotheque::tetat::prete &&
        QFileInfo::exists(cheminDernierePartie()))
        bibliotheque_->importer(cheminDernierePartie());
    importerAnciennes();
    emit departChange();
}

// Each older version's interrupted game, read here first so that a damaged one is moved aside and
// told as before; one that an older copy holds is told by the writer, which looks again just
// before it takes the file in.
void tgardien::importerAnciennes() {
    const bool prete = bibliotheque_ && bibliotheque_->etat() == bibliotheque::tetat::prete;
    std::vector<tpartieIllisible> illisibles;
    for (const QString& chemin : bibliotheque::anciennesParties(dossierDesParties())) {
        if (anciennes_.count(chemin) > 0)
            continue;
        if (!bibliotheque::tenueParUneAncienneCopie(chemin)) {
            auto lu = lireAnciennePartie(chemin);
            if (auto* i = std::get_if<tpartieIllisible>(&lu)) {
                if (i->echec.genre != disque::techecLecture::tgenre::absent)
                    illisibles.push_back(std::move(*i));
                continue;
            }
        }
        // Read and told whatever the library's state; taken in only into a library ready for it.
        if (!prete)
            continue;
        anciennes_.insert(chemin);
        bibliotheque_->importerEnCours(chemin);
    }
    direIllisibles(illisibles);
}

// The unfinished game that leaves the board stays held, as the last one left, until another
// leaves it.
void tgardien::laisserPartie() {
    if (courant_ == 0)
        return;
    if (ferme_ != 0 && ferme_ != courant_)
        lacherQuandFini(ferme_);
    ferme_ = std::exchange(courant_, 0);
}

void tgardien::lacherQuandFini(qint64 id) {
    if (garde_.occupe(id))
        a_lacher_.insert(id);
    else
        lacher(id);
}

void tgardien::lacher(qint64 id) {
    if (tenues_.erase(id) > 0 && bibliotheque_)
        bibliotheque_->lacherEnCours(id);
}

// The end's one transaction: the finished game's failures are told as the library's are.
void tgardien::finFaite(const tfaitEnCours& fait) {
    if (!fait.raison) {
        echecs_.erase(terminee);
        return;
    }
    if (fait.perdue)
        return perdueEnMemoire(*fait.raison);
    dire("bibliotheque" + *fait.raison,
         *fait.raison + " " + phraseEnAttente(fait.fichier, "«\u00a0Mes parties\u00a0»"));
}

void tgardien::acteFini(qint64 id, const tfaitEnCours& fait, bool fin) {
    const tgardePartie::tdemande* derniere = garde_.derniere(id);
    const bool suppression = fin || (derniere && !*derniere);
    const bool demandee = supprimees_.erase(id) > 0;
    if (fin)
        finFaite(fait);
    if (fait.raison && !fin) {
        const QString& raison = *fait.raison;
        if (suppression && demandee) {
            echecs_[id] = raison;
            dire(QString::number(id) + raison,
                 premiereMajuscule(nommerPartieInterrompue(premiers_[id])) +
                     " n'a pas pu être supprimée\u00a0: " + raison);
        } else if (suppression) {
            echecs_[id] = raison;
            dire(QString::number(id) + raison,
                 "La partie terminée n'a pas pu être retirée des parties interrompues\u00a0: " +
                     raison + " Elle y sera encore proposée.");
        } else if (!fait.perdue) {
            // Safe beside the library: not a game only memory holds.
            echecs_.erase(id);
            dire(QString::number(id) + raison,
                 "La partie en cours ne peut pas être rangée dans la bibliothèque\u00a0: " +
                     raison + " " + phraseEnAttente(fait.fichier, "les parties interrompues"));
        } else {
            echecs_[id] = raison;
            dire(QString::number(id) + raison,
                 "La partie en cours ne peut plus être gardée sur le disque\u00a0: " + raison +
                     " Pour ne pas la perdre, enregistrez-la ailleurs (Ctrl+S).");
        }
    } else if (echecs_.erase(id) == 0 && a_lacher_.count(id) == 0 && !suppression) {
        return; // a write like the one before: nothing the start window shows has changed
    } else {
        laisses_.erase(id);
    }
    if (a_lacher_.erase(id) > 0)
        lacher(id);
    emit departChange();
}

// Keys are never taken out of dits_, so a text is told once per key for the keeper's whole life;
// callers put in the key whatever should make a message count as new.
void tgardien::dire(const QString& cle, const QString& texte) {
    if (dits_.insert(cle).second)
        emit message(texte);
}

std::optional<tpartieEnregistree> tgardien::enMemoire(qint64 id) const {
    // The game on the board and the last one left are this copy's.
    const bool a_nous = tenues_.count(id) > 0 || id == courant_ || id == ferme_;
    if (id == 0 || !a_nous || a_lacher_.count(id) > 0)
        return std::nullopt;
    if (const tgardePartie::tdemande* d = garde_.derniere(id))
        return *d;
    return std::nullopt;
}

std::optional<tpartieEnregistree> tgardien::reprendre(qint64 id) {
    // A game left earlier whose claim waits for its last write is taken back as it is.
    if (const tgardePartie::tdemande* d = garde_.derniere(id); d && *d)
        a_lacher_.erase(id);
    if (const std::optional<tpartieEnregistree> p = enMemoire(id)) {
        a_reprendre_ = id;
        return p;
    }
    if (tenues_.count(id) > 0 || !bibliotheque_) // its removal is under way
        return std::nullopt;
    switch (bibliotheque_->tenirEnCours(id)) {
    case bibliotheque::ttenue::prise:
        break;
    case bibliotheque::ttenue::ailleurs:
        emit message("Cette partie est en cours dans un autre Grenalo ouvert\u00a0: elle n'a pas "
                     "été reprise.");
        emit departChange();
        return std::nullopt;
    case bibliotheque::ttenue::absente:
        emit message("Cette partie n'est plus parmi les parties interrompues\u00a0: un autre "
                     "Grenalo l'a terminée ou supprimée.");
        emit departChange();
        return std::nullopt;
    case bibliotheque::ttenue::echec:
        emit message("La bibliothèque des parties n'a pas pu réserver cette partie pour "
                     "l'instant\u00a0: elle n'a pas été reprise.");
        emit departChange();
        return std::nullopt;
    }
    tenues_.insert(id);
    const std::optional<bibliotheque::tenCours> lu = bibliotheque_->lireEnCours(id);
    if (!lu || !lu->partie) {
        lacher(id);
        if (lu)
            direIllisibles({tpartieIllisible{
                {},
                lu->premier_coup,
                {disque::techecLecture::tgenre::abime, {}, {0, lu->erreur.toStdString()}},
                {},
                {}}});
        emit departChange();
        return std::nullopt;
    }
    garde_.connaitre(id, *lu->partie);
    premiers_[id] = lu->premier_coup;
    a_reprendre_ = id;
    return lu->partie;
}

std::optional<tpartieEnregistree> tgardien::reprendreLaDerniere() {
    for (const qint64 id : {courant_, ferme_})
        if (enMemoire(id))
            return reprendre(id);
    bool essayee = false;
    for (const tpartieInterrompue& p : lister()) {
        essayee = true;
        if (auto partie = reprendre(p.id))
            return partie;
    }
    // Offered when it was free, it is no longer: another copy took it meanwhile. A game tried
    // and refused has said why already.
    if (!essayee) {
        emit message("La partie à reprendre a été prise par un autre Grenalo ouvert\u00a0: elle "
                     "n'a pas été reprise.");
        emit departChange();
    }
    return std::nullopt;
}

// The game is held aside until suivre sees the new number and moves it to base_, where it serves
// as the point of comparison.
void tgardien::avantOuverture(const tpartieEnregistree& partie) {
    base_a_venir_ = partie;
}

std::vector<tpartieInterrompue> tgardien::lister() {
    importerAnciennes();
    std::vector<tpartieInterrompue> parties;
    std::vector<tpartieIllisible> illisibles;
    std::set<qint64> vues;
    const std::vector<bibliotheque::tenCours> lignes =
        bibliotheque_ ? bibliotheque_->listerEnCours() : std::vector<bibliotheque::tenCours>{};
    for (const bibliotheque::tenCours& l : lignes) {
        vues.insert(l.id);
        // A claim of this process that this keeper does not hold (an earlier keeper's) is free.
        if (tenues_.count(l.id) > 0) {
            if (const std::optional<tpartieEnregistree> p = enMemoire(l.id))
                parties.push_back(decrirePartieInterrompue(l.id, l.premier_coup, *p));
            if (garde_.derniere(l.id) || tenues_.count(l.id) > 0)
                continue; // known here, or being removed
        }
        if (l.tenue_ailleurs)
            continue;
        if (l.partie) {
            illisibles_.erase(l.id);
            parties.push_back(decrirePartieInterrompue(l.id, l.premier_coup, *l.partie));
        } else {
            illisibles_.insert(l.id);
            illisibles.push_back(
                {{},
                 l.premier_coup,
                 {disque::techecLecture::tgenre::abime, {}, {0, l.erreur.toStdString()}},
                 {},
                 {}});
        }
    }
    // This copy's games whose first write is not in the library yet, or could not be.
    for (const qint64 id : tenues_)
        if (vues.count(id) == 0)
            if (const std::optional<tpartieEnregistree> p = enMemoire(id))
                parties.push_back(decrirePartieInterrompue(id, premiers_[id], *p));
    std::sort(parties.begin(), parties.end(), [](const auto& a, const auto& b) {
        return a.premier_coup != b.premier_coup ? a.premier_coup > b.premier_coup : a.id > b.id;
    });
    direIllisibles(illisibles);
    return parties;
}

void tgardien::verifierAuDemarrage() {
    // The list itself is dropped; the call is for its side effects, the message and the filling of
    // illisibles_, which peutReprendre consults.
    lister();
}

// Several at once in one box, each once a run for the same cause.
void tgardien::direIllisibles(const std::vector<tpartieIllisible>& illisibles) {
    QStringList textes;
    for (const tpartieIllisible& p : illisibles) {
        const QString texte = decrireIllisible(p);
        if (dits_.insert(p.chemin + p.premier_coup.toString(Qt::ISODateWithMs) + texte).second)
            textes << texte;
    }
    if (!textes.isEmpty())
        emit message(textes.join("\n\n"));
}

bool tgardien::peutReprendre() {
    importerAnciennes();
    for (const qint64 id : {courant_, ferme_})
        if (enMemoire(id))
            return true;
    if (!bibliotheque_)
        return false;
    const std::vector<bibliotheque::tenCours> lignes = bibliotheque_->listerEnCours();
    return std::any_of(lignes.begin(), lignes.end(), [this](const bibliotheque::tenCours& l) {
        if (tenues_.count(l.id) > 0)
            return enMemoire(l.id).has_value();
        return !l.tenue_ailleurs && l.partie.has_value();
    });
}

void tgardien::supprimer(const std::vector<qint64>& ids) {
    int refusees = 0;
    for (const qint64 id : ids) {
        if (tenues_.count(id) == 0) {
            if (!bibliotheque_)
                continue;
            const std::optional<bibliotheque::tenCours> l = bibliotheque_->lireEnCours(id);
            if (l)
                premiers_[id] = l->premier_coup; // to name it, should its deletion fail
            const bibliotheque::ttenue t = bibliotheque_->tenirEnCours(id);
            if (t == bibliotheque::ttenue::absente)
                continue;
            if (t == bibliotheque::ttenue::ailleurs) {
                ++refusees;
                continue;
            }
            if (t == bibliotheque::ttenue::echec) {
                dire(QString::number(id) + "reservee",
                     premiereMajuscule(nommerPartieInterrompue(premiers_[id])) +
                         " n'a pas pu être supprimée. La bibliothèque des parties n'a pas pu la "
                         "réserver pour l'instant.");
                continue;
            }
            tenues_.insert(id);
        }
        laisses_.insert(id); // the person chose to drop it
        supprimees_.insert(id);
        garde_.supprimer(id);
        lacherQuandFini(id);
        for (qint64* partie : {&courant_, &ferme_})
            if (*partie == id)
                *partie = 0;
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
    // A copy is returned; derniere_ must stay filled, as it may be the only place the game exists.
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
    // Leaves the switch for the sentence below, which adds the reader's own refusal.
    case disque::techecLecture::tgenre::abime:
        break;
    }
    return "La dernière partie terminée est abîmée et ne peut pas être revue. " +
           phraseDErreur(echec.erreur);
}

// Looks only for a file, not at its content: with a damaged one this says yes and derniereTerminee
// then returns a sentence instead of a game.
bool tgardien::derniereTermineeExiste() {
    return derniere_ || (bibliotheque_ && bibliotheque_->aDesParties()) ||
           QFileInfo::exists(cheminDernierePartie());
}

bool tgardien::perdue(qint64 id) const {
    return id != 0 && echecs_.count(id) > 0 && laisses_.count(id) == 0;
}

std::optional<tpartieEnMemoire> tgardien::enMemoireSeulement() const {
    for (const qint64 id : {courant_, ferme_})
        if (perdue(id))
            if (const std::optional<tpartieEnregistree> p = enMemoire(id))
                return tpartieEnMemoire{false, *p};
    if (derniere_ && perdue(terminee))
        return tpartieEnMemoire{true, *derniere_};
    return std::nullopt;
}

void tgardien::laisserEnMemoire() {
    for (const qint64 id : {courant_, ferme_})
        if (perdue(id) && enMemoire(id))
            return void(laisses_.insert(id));
    laisses_.insert(terminee);
}
