#include "windows/programme/programme.h"

#include "rules/current_game.h"
#include "rules/platform.h"
#include "windows/files/game_files.h"

#include <QFileInfo>
#include <QTimer>

#include <optional>
#include <utility>
#include <variant>

tprogramme::tprogramme(QString chemin_bibliotheque, std::size_t octets_revue,
                       std::optional<tchercheurs> chercheurs)
    : bibliotheque_(std::move(chemin_bibliotheque)), carnet_(bibliotheque_.chemin()),
      revue_fond_(bibliotheque_.chemin(), octets_revue),
      flux_(chercheurs.value_or(tchercheurs{reflexion_, recherche_conseil_, analyse_, revue_})) {
    suivreBibliotheque();
    gardien_.rangerDans(bibliotheque_);
    pauserRevueDeFond();
    // What earlier runs left unreadable is told once the program runs, when the windows can show
    // a message, but the start window knows it at once.
    {
        QStringList au_demarrage;
        const QMetaObject::Connection retenue = connect(
            &gardien_, &tgardien::message, this, [&](const QString& t) { au_demarrage << t; });
        gardien_.verifierAuDemarrage();
        disconnect(retenue);
        QTimer::singleShot(0, this, [this, au_demarrage] {
            for (const QString& t : au_demarrage)
                dire(t);
        });
    }
    connect(&gardien_, &tgardien::message, this, &tprogramme::dire);
    connect(&gardien_, &tgardien::departChange, this, &tprogramme::departChange);
    suivreLeFlux();
}

// The review starts once the library is open, and again for each game recorded; each review
// finished may make exercises, so they are counted again. The notebook opens the library's file
// only once the library has made it: a library that cannot be used has told why already.
void tprogramme::suivreBibliotheque() {
    using bibliotheque::tbibliotheque;
    using bibliotheque::trevueDeFond;
    connect(&bibliotheque_, &tbibliotheque::ouverte, this, [this](bibliotheque::tetat etat) {
        revue_fond_.demarrer();
        if (etat == bibliotheque::tetat::prete)
            carnet_.actualiser();
    });
    connect(&bibliotheque_, &tbibliotheque::enregistree, &revue_fond_, &trevueDeFond::demarrer);
    connect(&revue_fond_, &trevueDeFond::partieRevue, &carnet_,
            &progres::tcarnetEnFond::actualiser);
    connect(&bibliotheque_, &tbibliotheque::revueRangee, &carnet_,
            &progres::tcarnetEnFond::actualiser);
    connect(&bibliotheque_, &tbibliotheque::enregistree, this, &tprogramme::reconnaitre);
    connect(&bibliotheque_, &tbibliotheque::enCoursFait, this,
            [this](qint64, quint64, const bibliotheque::tfaitEnCours& fait) {
                if (fait.terminee != 0)
                    reconnaitre(fait.terminee);
            });
    connect(&carnet_, &progres::tcarnetEnFond::echec, this, &tprogramme::dire);
    suivreParties();
}

// One read of the library for every window that shows its games; a change made here is one row
// read again.
void tprogramme::suivreParties() {
    using bibliotheque::tbibliotheque;
    connect(&bibliotheque_, &tbibliotheque::ouverte, this, &tprogramme::lireParties);
    connect(&bibliotheque_, &tbibliotheque::enregistree, this, &tprogramme::suivrePartie);
    connect(&bibliotheque_, &tbibliotheque::revueRangee, this, &tprogramme::suivrePartie);
    connect(&revue_fond_, &bibliotheque::trevueDeFond::partieRevue, this,
            &tprogramme::suivrePartie);
    connect(&bibliotheque_, &tbibliotheque::supprimees, this,
            [this](const std::vector<qint64>& ids) {
                version_parties_ = bibliotheque_.versionDesDonnees();
                parties_.retirer(ids);
            });
}

void tprogramme::lireParties() {
    // The version first: a commit after it is seen at the next look.
    version_parties_ = bibliotheque_.versionDesDonnees();
    parties_.remplacer(bibliotheque_.lister());
}

void tprogramme::actualiserParties() {
    const std::optional<qint64> version = bibliotheque_.versionDesDonnees();
    if (!version || version != version_parties_)
        lireParties();
}

void tprogramme::suivrePartie(qint64 id) {
    const std::optional<bibliotheque::tligne> l = bibliotheque_.ligne(id);
    // The version after this read: the commit followed here is not read again as another's.
    version_parties_ = bibliotheque_.versionDesDonnees();
    if (l)
        parties_.mettreAJour(*l);
}

// The keeper writes, removes and lets go of the games on disk as the game on the board changes:
// it follows the flow itself, whatever window shows.
void tprogramme::suivreLeFlux() {
    using enum tchangement;
    connect(&flux_, &tderoulement::changement, this, [this](tchangements quoi) {
        if (quoi & revue)
            rangerLaRevueDuPlateau();
        if (!(quoi & (position | phase | partie | fin)))
            return;
        ++appels_gardien_;
        gardien_.suivreFlux(flux_);
    });
    gardien_.suivreFlux(flux_);
}

// The library's review in the background gives way while any search runs: the computer's move,
// the hint, the analysis, the review of the game on the board and the exercises' search.
void tprogramme::pauserRevueDeFond() {
    for (treflexion* recherche : {&reflexion_, &recherche_conseil_, &analyse_})
        connect(recherche, &treflexion::occupation, this, &tprogramme::suivreRecherche);
    connect(&revue_, &trevueEnFond::occupation, this, &tprogramme::suivreRecherche);
    connect(&recherche_exercice_, &progres::trechercheExercice::occupation, this,
            &tprogramme::suivreRecherche);
}

void tprogramme::suivreRecherche(bool cherche) {
    if (cherche)
        revue_fond_.suspendre();
    else
        revue_fond_.reprendre();
}

// The keeper's failures come from the writer at any moment: never over another box, such as the
// result's, but once it is closed.
void tprogramme::dire(const QString& texte) {
    if (boite_affichee_ && boite_affichee_()) {
        a_dire_.push_back(texte);
        if (a_dire_.size() == 1)
            QTimer::singleShot(200, this, [this] {
                for (const QString& t : std::exchange(a_dire_, {}))
                    dire(t);
            });
        return;
    }
    fenetres().message(texte.toStdString());
}

// Before anything could drop a game that only memory holds: saved elsewhere, dropped, or nothing
// done at all. Each such game is asked about once.
bool tprogramme::laisserPartirLesParties() {
    while (const std::optional<tpartieEnMemoire> seule = gardien_.enMemoireSeulement()) {
        const QString question =
            QString("%1 n'a pas pu être gardée sur le disque. Elle n'existe plus qu'en mémoire, "
                    "tant que Grenalo reste ouvert. Voulez-vous l'enregistrer ailleurs\u00a0?")
                .arg(seule->terminee ? "La dernière partie terminée" : "La partie en cours");
        switch (reponses_->garderOuAbandonner(question)) {
        case treponses::tchoixPerte::annuler:
            return false;
        case treponses::tchoixPerte::abandonner:
            gardien_.laisserEnMemoire();
            break;
        case treponses::tchoixPerte::enregistrer: {
            const QString chemin = cheminDEnregistrement();
            if (chemin.isEmpty())
                return false;
            if (const std::optional<QString> erreur = ecrireFichierPartie(chemin, seule->partie)) {
                dire(*erreur);
                return false;
            }
            gardien_.laisserEnMemoire();
            break;
        }
        }
    }
    return true;
}

// A new game from the start window's choices; when the computer opens, the board shows once its
// opening is played.
void tprogramme::nouvellePartie() {
    if (!laisserPartirLesParties())
        return emit departAMontrer();
    flux_.commencerPartie();
}

void tprogramme::recommencer() {
    if (flux_.peutAgir(tcommandePlateau::nouvelle_partie) && laisserPartirLesParties())
        flux_.recommencer();
}

void tprogramme::demonstration() {
    if (!laisserPartirLesParties())
        return emit departAMontrer();
    flux_.commencerDemonstration();
}

// A game of the library carries its id: its review starts from the judgements the library holds,
// and is stored there once finished on the board.
void tprogramme::commencerPartieChargee(const tpartieEnregistree& partie,
                                        std::optional<qint64> id_bibliotheque) {
    emit departACacher();
    de_la_bibliotheque_.reset();
    sans_id_.reset();
    if (!id_bibliotheque)
        return flux_.commencerPartieChargee(partie);
    const std::vector<tjugement> connus = bibliotheque_.jugements(*id_bibliotheque);
    flux_.commencerPartieChargee(partie, connus);
    de_la_bibliotheque_ =
        tpartieDeLaBibliotheque{flux_.numeroPartie(), *id_bibliotheque, connus.size(), false};
    rangerLaRevueDuPlateau();
}

std::optional<qint64> tprogramme::idDuPlateau() const {
    if (!de_la_bibliotheque_ || de_la_bibliotheque_->numero != flux_.numeroPartie())
        return std::nullopt;
    return de_la_bibliotheque_->id;
}

// The game reviewed on the board has just been given its row (it ended here a moment ago): it
// carries the id from now on.
void tprogramme::reconnaitre(qint64 id) {
    if (!sans_id_ || sans_id_->first != flux_.numeroPartie() ||
        bibliotheque_.lire(id) != sans_id_->second)
        return;
    sans_id_.reset();
    de_la_bibliotheque_ = tpartieDeLaBibliotheque{flux_.numeroPartie(), id, 0, false};
    rangerLaRevueDuPlateau();
}

// Once every move of the library's game is judged on the board, beyond what the library knew,
// the review is stored there, once.
void tprogramme::rangerLaRevueDuPlateau() {
    if (!idDuPlateau() || de_la_bibliotheque_->rangee || !flux_.enRevue())
        return;
    const std::vector<tcoupAJuger>& coups = flux_.coupsDeLaRevue();
    const std::vector<tjugement>& jugements = flux_.jugements();
    if (coups.empty() || jugements.size() < coups.size() ||
        de_la_bibliotheque_->connus >= coups.size())
        return;
    de_la_bibliotheque_->rangee = true;
    bibliotheque_.rangerRevue(
        de_la_bibliotheque_->id, coups,
        {jugements.begin(), jugements.begin() + std::ptrdiff_t(coups.size())});
}

void tprogramme::reprendre() {
    if (!laisserPartirLesParties())
        return;
    if (const std::optional<tpartieEnregistree> partie = gardien_.reprendreLaDerniere())
        commencerPartieChargee(*partie);
    emit departAActualiser();
}

void tprogramme::reprendreInterrompue(qint64 id) {
    if (!laisserPartirLesParties())
        return;
    const std::optional<tpartieEnregistree> partie = gardien_.reprendre(id);
    if (!partie)
        return emit departAActualiser();
    commencerPartieChargee(*partie);
}

void tprogramme::supprimerInterrompues(const std::vector<qint64>& ids) {
    gardien_.supprimer(ids);
    emit departAActualiser();
}

// From the start window or the board window; the game on the board stays as it was when the
// person gives up or the file is refused.
void tprogramme::ouvrir() {
    if (!flux_.peutAgir(tcommandePlateau::ouvrir) || !laisserPartirLesParties())
        return;
    const QString chemin = reponses_->choisirFichier(false);
    if (!chemin.isEmpty())
        ouvrirFichier(chemin);
}

// The game as it was, on the board at once; when the computer was to move, it thinks again.
void tprogramme::ouvrirFichier(const QString& chemin) {
    if (!flux_.peutAgir(tcommandePlateau::ouvrir))
        return;
    const std::variant<tpartieEnregistree, QString> lu = lireFichierPartie(chemin);
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        fenetres().message(erreur->toStdString());
        return;
    }
    emit departACacher();
    gardien_.avantOuverture(std::get<tpartieEnregistree>(lu));
    flux_.commencerPartieChargee(std::get<tpartieEnregistree>(lu));
}

// The game written is the one on the board once a name is chosen: the computer may have played,
// or ended the game, while the dialog was open.
void tprogramme::enregistrer() {
    if (!flux_.peutAgir(tcommandePlateau::enregistrer))
        return;
    const QString chemin = cheminDEnregistrement();
    if (chemin.isEmpty())
        return;
    // A game that ended meanwhile is saved finished, as it is kept to be reviewed.
    const std::optional<tpartieEnregistree> partie =
        flux_.finieEnJouant() ? flux_.derniereTerminee() : partieJouee();
    if (!partie)
        return;
    if (const std::optional<QString> erreur = ecrireFichierPartie(chemin, *partie))
        fenetres().message(erreur->toStdString());
}

// The name to save under, the extension added, or nothing when the person gives up.
QString tprogramme::cheminDEnregistrement() {
    const QString choisi = reponses_->choisirFichier(true);
    if (choisi.isEmpty())
        return {};
    const QString chemin = avecExtension(choisi);
    if (chemin != choisi && QFileInfo::exists(chemin) && !reponses_->confirmerRemplacement(chemin))
        return {};
    return chemin;
}

// The game is the library's newest, or one that ended here and is there already, or will be soon
// (reconnaitre).
void tprogramme::revoirDerniere() {
    if (!laisserPartirLesParties())
        return;
    const std::variant<tpartieEnregistree, QString> lu = gardien_.derniereTerminee();
    if (const QString* erreur = std::get_if<QString>(&lu)) {
        dire(*erreur);
        return emit departAActualiser();
    }
    const tpartieEnregistree& partie = std::get<tpartieEnregistree>(lu);
    const std::optional<qint64> id = bibliotheque_.trouverRecente(partie);
    commencerPartieChargee(partie, id);
    if (!id)
        sans_id_ = {flux_.numeroPartie(), partie};
}

void tprogramme::revoirPartieDeLaBibliotheque(qint64 id) {
    if (!laisserPartirLesParties())
        return;
    const std::optional<tpartieEnregistree> partie = bibliotheque_.lire(id);
    if (!partie)
        return fenetres().message("Cette partie n'a pas pu être lue dans la bibliothèque.");
    commencerPartieChargee(*partie, id);
}

void tprogramme::revoirPartieEnregistree(const tpartieEnregistree& partie,
                                         std::optional<qint64> id) {
    if (!laisserPartirLesParties())
        return;
    commencerPartieChargee(partie, id);
}

// The game is abandoned; it stays kept.
bool tprogramme::fermerPlateau() {
    if (!laisserPartirLesParties())
        return false;
    flux_.abandonner();
    emit departAMontrer();
    return true;
}

void tprogramme::finDePartie() {
    flux_.abandonner();
    emit plateauACacher();
    emit departAMontrer();
}

bool tprogramme::peutQuitter() {
    return laisserPartirLesParties();
}

void tprogramme::quitter() {
    emit fermetureDemandee();
}
