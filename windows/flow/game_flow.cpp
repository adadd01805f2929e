#include "windows/flow/game_flow.h"

#include "computer/hint.h"
#include "computer/turn.h"
#include "rules/game.h"
#include "rules/perft.h"

#include <algorithm>
#include <utility>

tderoulement::tderoulement(tchercheurs chercheurs, QObject* parent)
    : QObject(parent), chercheurs_(chercheurs), coup_(chercheurs.coup),
      conseil_demande_(chercheurs.conseil), analyse_demandee_(chercheurs.analyse),
      revue_(chercheurs.revue) {
    chercheurs_.coup.surAnalyse = [this](tchercheur::tnumero n, const tanalyse& a) {
        recevoirCoup(n, a);
    };
    chercheurs_.conseil.surAnalyse = [this](tchercheur::tnumero n, const tanalyse& a) {
        recevoirConseil(n, a);
    };
    chercheurs_.analyse.surValeurs = [this](tchercheur::tnumero n, const tvaleurs_racine& v) {
        recevoirValeurs(n, v);
    };
    chercheurs_.revue.surJugements =
        [this](treviseur::tnumero n, const std::vector<tjugement>& faits, std::size_t total) {
            recevoirJugements(n, faits, total);
        };
    attente_demonstration_.setSingleShot(true);
    connect(&attente_demonstration_, &QTimer::timeout, this, &tderoulement::jouerCoupDemonstration);
    connect(&semailles_, &tsemailles::etapeMontree, this, &tderoulement::etapeSemailles);
    connect(&semailles_, &tsemailles::finie, this, &tderoulement::apresSemailles);
}

tderoulement::~tderoulement() {
    chercheurs_.coup.surAnalyse = nullptr;
    chercheurs_.conseil.surAnalyse = nullptr;
    chercheurs_.analyse.surValeurs = nullptr;
    chercheurs_.revue.surJugements = nullptr;
}

tderoulement::tcommande::~tcommande() {
    if (--d_.commandes_en_cours_ == 0)
        d_.emettreSiChange();
}

// While a move is shown, what it changed waits for the showing to end, but for the menus: each of
// their commands ends the showing first, so they may offer what the game allows now.
void tderoulement::emettreSiChange() {
    if (semailles_.enCours()) {
        if (change_)
            emit changement(tchangement::semailles);
        return;
    }
    accorderRecherches();
    if (const tchangements quoi = std::exchange(change_, {}))
        emit changement(quoi);
}

// Everything a follower shows is asked for: the board is repainted whole.
void tderoulement::montrerMaintenant() {
    accorderRecherches();
    emit changement(std::exchange(change_, {}) | tchangement::position);
}

void tderoulement::changerPhase(tphase phase) {
    if (std::exchange(phase_, phase) != phase)
        marquerChange(tchangement::phase);
}

tderoulement::tatrait tderoulement::traitCourant() {
    return {positionCourante(), joueur};
}

bool tderoulement::peutAgir(tcommandePlateau commande) const {
    switch (commande) {
    case tcommandePlateau::jouer:
        // During a demonstration, a click or a key stops it.
        return phase_ == tphase::main_personne || phase_ == tphase::demonstration;
    case tcommandePlateau::annuler:
        // While the computer thinks, undo stops it and takes the person's move back.
        return personnePeutAgir() && peutAnnuler();
    case tcommandePlateau::retablir:
        return plateauAuRepos() && peutRetablir();
    case tcommandePlateau::conseil:
        return phase_ == tphase::main_personne && !partieFinie(tableau, uint8_t(joueur));
    case tcommandePlateau::nouvelle_partie:
    case tcommandePlateau::ouvrir:
        return true; // a demonstration starts again as one, or gives way to the game opened
    case tcommandePlateau::enregistrer:
        if (phase_ == tphase::revue)
            return partieJouee().has_value();
        return partieDUnePersonne() && partieEnCours().has_value();
    case tcommandePlateau::fermer:
        return partieSurLePlateau();
    case tcommandePlateau::revoir:
        // While the computer thinks, the review is asked for and waits for its answer.
        return personnePeutAgir();
    case tcommandePlateau::revoir_coup:
        // While the computer thinks, its answer waits for the person's move to be shown.
        return personnePeutAgir() && (!coupsJoues().empty() || ouvertureJouee());
    }
    return false;
}

std::optional<tcase> tderoulement::conseilAffiche() const {
    if (!conseil_ || conseil_->pour != traitCourant())
        return std::nullopt;
    return conseil_->c;
}

bool tderoulement::analyseMontree() const {
    return analyse_voulue_ && partieARevoir();
}

std::optional<tscores> tderoulement::resultat() const {
    return phase_ == tphase::revue ? resultat_ : std::nullopt;
}

std::optional<tvaleurs_racine> tderoulement::analyseAffichee() const {
    if (!valeurs_ || analyse_pour_ != traitCourant())
        return std::nullopt;
    return valeurs_;
}

// Starting a game ------------------------------------------------------------------------------

void tderoulement::commencerPartie() {
    conclureSemailles();
    tcommande commande(*this);
    installer(nullptr, false);
}

void tderoulement::commencerDemonstration() {
    conclureSemailles();
    tcommande commande(*this);
    installer(nullptr, true);
}

void tderoulement::commencerPartieChargee(const tpartieEnregistree& partie) {
    commencerPartieChargee(partie, {});
}

void tderoulement::commencerPartieChargee(const tpartieEnregistree& partie,
                                          const std::vector<tjugement>& connus) {
    conclureSemailles();
    tcommande commande(*this);
    installer(&partie, false, connus);
}

namespace {

// The library keeps a judgement's values, not whether the game was decided before the move: that
// is read from the move's board, as the review does. More judgements than moves are of another
// game: none is taken.
std::vector<tjugement> jugementsConnus(const tpartieEnregistree& partie,
                                       const std::vector<tjugement>& connus) {
    const std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie);
    if (connus.size() > coups.size())
        return {};
    std::vector<tjugement> jugements = connus;
    for (std::size_t i = 0; i < jugements.size(); ++i)
        jugements[i].decidee = partieDecidee(coups[i].avant);
    return jugements;
}

} // namespace

// A demonstration starts again as one; anything else as a game with the same choices.
void tderoulement::recommencer() {
    conclureSemailles();
    tcommande commande(*this);
    const bool demonstration = enDemonstration();
    arreterTout();
    changerPhase(tphase::sans_partie);
    reprendreLesMemesChoix();
    installer(nullptr, demonstration);
}

// The one set-up of every game: a fresh one from the settings, or the record's, played again.
// When the computer is to move, it thinks at once; a demonstration is a game that no one plays.
void tderoulement::installer(const tpartieEnregistree* partie, bool demonstration,
                             const std::vector<tjugement>& connus) {
    arreterTout();
    chercheurs_.coup.nouvellePartie();
    chercheurs_.conseil.nouvellePartie();
    installee_ = {installee_.numero + 1, demonstration, false};
    revue_.oublier();
    if (partie && !connus.empty())
        revue_.connaitre(jugementsConnus(*partie, connus), partie->profondeur);
    resultat_ = partie ? resultatDe(*partie) : std::nullopt;
    if (partie)
        chargerPartie(*partie);
    else
        preparerPartie();
    marquerChange(tout_change);
    if (resultat_) {
        // A finished game is there to be reviewed.
        changerPhase(tphase::revue);
        revue_.vouloir(true);
    } else if (demonstration) {
        changerPhase(tphase::demonstration);
        depuis_coup_.start();
        chercherCoupDemonstration();
    } else if (!partie && mode && !commencer) {
        changerPhase(tphase::ouverture);
        lancerTourCPU();
    } else {
        changerPhase(tphase::main_personne);
        if (mode && joueur == couleur_cpu)
            lancerTourCPU();
    }
}

void tderoulement::abandonner() {
    conclureSemailles();
    tcommande commande(*this);
    arreterTout();
    changerPhase(tphase::sans_partie);
}

void tderoulement::arreterTout() {
    attente_demonstration_.stop();
    reponse_en_attente_.reset();
    semailles_.arreter();
    reponse_retenue_.reset();
    fin_differee_.reset();
    coup_.arreter();
    conseil_demande_.arreter();
    if (std::exchange(conseil_, std::nullopt))
        marquerChange(tchangement::conseil);
    if (revue_.arreter())
        marquerChange(tchangement::revue);
}

// Moves ----------------------------------------------------------------------------------------

// The pit pressed or keyed, if any, for the player to move: refused with the message, or played.
void tderoulement::jouerCase(std::optional<tcase> c) {
    // A demonstration stops at a click, its move shown or not.
    if (semailles_.enCours() && !enDemonstration())
        return finirSemailles();
    if (!peutAgir(tcommandePlateau::jouer))
        return;
    tcommande commande(*this);
    if (enDemonstration())
        return fenetres().retourDepart();
    if (partieFinie(tableau, uint8_t(joueur)))
        return void(partieContinueApres(tsuite::sans_graine));
    if (!c || c->rangee != rangee(joueur) || !coupPermis(c->colonne)) {
        fenetres().message("Vous ne pouvez pas jouer là !");
        return;
    }
    const tsuite suite = jouerCoup(uint8_t(c->colonne));
    montrerSiAnime();
    // The computer searches while the move is shown; its answer waits for the showing's end.
    if (partieContinueApres(suite) && mode)
        lancerTourCPU();
}

// What a move of either side led to: the game goes on, or it ends here, and only here. The end
// tells of a repetition, then collects the seeds, shows the emptied board (the signal is emitted
// there), announces the result and goes back to the start window.
bool tderoulement::partieContinueApres(tsuite suite) {
    marquerChange(tchangement::position);
    if (suite == tsuite::continue_partie)
        return true;
    if (semailles_.enCours()) {
        fin_differee_ = suite; // the game ends once its last move is seen
        return false;
    }
    arreterTout();
    // The repetition's box shows over the board that repeats: the band, the list and the rest
    // follow that board before the box, not once the game has ended.
    if (suite == tsuite::coups_repetes)
        montrerMaintenant();
    changerPhase(tphase::sans_partie);
    installee_.finie_en_jouant = true;
    marquerChange(tchangement::fin);
    if (!installee_.demonstration)
        derniere_terminee_ = partieJouee();
    terminerPartieApres(suite);
    return false;
}

// The computer's turn: its answer, or its opening, searched off this thread.
void tderoulement::lancerTourCPU() {
    if (phase_ != tphase::ouverture)
        changerPhase(tphase::reflexion);
    lancerCoupCPU(positionCourante(), profmax);
}

void tderoulement::lancerCoupCPU(const tjeu& position, int32_t prof) {
    coup_.attendre(chercheurs_.coup.lancer(position, prof), traitCourant(), phase_);
}

void tderoulement::recevoirCoup(tchercheur::tnumero numero, const tanalyse& analyse) {
    if (!coup_.attend(numero) || coup_.demande()->phase != phase_ ||
        coup_.demande()->pour != traitCourant())
        return;
    coup_.prendre();
    tcommande commande(*this);
    switch (phase_) {
    case tphase::demonstration:
        return recevoirCoupDemonstration(analyse);
    case tphase::ouverture:
        return jouerOuverture(analyse);
    case tphase::reflexion:
        if (semailles_.enCours()) // the person's move is still being shown
            return void(reponse_retenue_ = analyse);
        return jouerReponse(analyse);
    case tphase::sans_partie:
    case tphase::main_personne:
    case tphase::revue:
        return; // no search of the computer's move is asked for then
    }
}

void tderoulement::jouerReponse(const tanalyse& analyse) {
    changerPhase(tphase::main_personne);
    const tsuite suite = jouerChoixCPU(analyse);
    montrerSiAnime();
    partieContinueApres(suite);
}

// The opening is neither marked nor kept in the history, and the board shows it only once it is
// so: the red number never flashes, and nothing is said of it.
void tderoulement::jouerOuverture(const tanalyse& analyse) {
    const tsuite suite = jouerChoixCPU(analyse);
    oublierOuverture();
    changerPhase(tphase::main_personne);
    partieContinueApres(suite);
}

// The computer values the moves of the player to move, for bas on the board turned half a turn.
void tderoulement::chercherCoupDemonstration() {
    lancerCoupCPU(positionAAnalyser(positionCourante(), joueur), prof_conseil);
}

void tderoulement::recevoirCoupDemonstration(const tanalyse& analyse) {
    reponse_en_attente_ = analyse;
    if (semailles_.enCours()) // the pause starts once the move is seen
        return;
    const auto ecoule = std::chrono::milliseconds(depuis_coup_.elapsed());
    attente_demonstration_.start(
        std::max(pause_demonstration - ecoule, std::chrono::milliseconds(0)));
}

void tderoulement::jouerCoupDemonstration() {
    if (phase_ != tphase::demonstration || !reponse_en_attente_)
        return;
    tcommande commande(*this);
    const tanalyse analyse = *std::exchange(reponse_en_attente_, std::nullopt);
    const int colonne = colonneDuJoueur(choisirCoup(analyse, difficulte), joueur);
    depuis_coup_.start();
    const tsuite suite = jouerCoup(uint8_t(colonne));
    montrerSiAnime();
    if (partieContinueApres(suite))
        chercherCoupDemonstration();
}

// Showing a move -----------------------------------------------------------------------------

// The move just played, when the person wants each move shown.
void tderoulement::montrerSiAnime() {
    if (!semailles_animees_ || coupsJoues().empty())
        return;
    const tcoupJoue& c = coupsJoues().back();
    semailles_.montrer(c.avant, c.qui, c.colonne);
}

void tderoulement::revoirCoup() {
    if (semailles_.enCours())
        return finirSemailles();
    if (!peutAgir(tcommandePlateau::revoir_coup))
        return;
    tcommande commande(*this);
    if (coupsJoues().empty())
        return semailles_.montrer(positionDepart(), haut, *ouvertureJouee());
    const tcoupJoue& c = coupsJoues().back();
    semailles_.montrer(c.avant, c.qui, c.colonne);
}

void tderoulement::finirSemailles() {
    tcommande commande(*this);
    semailles_.finir();
}

// A command other than a click or a key that plays: the moves shown end at once, and what waited
// for them happens, the computer's answer (shown in its turn, and ended too) or the game's end,
// before the command acts. A demonstration stopped drops its showing with it.
void tderoulement::conclureSemailles() {
    if (enDemonstration())
        return;
    while (semailles_.enCours())
        semailles_.finir();
}

// What the move shown led to happens now: the game's own board is drawn and followed, the game
// ends, the computer's answer is played, or a demonstration's pause starts.
void tderoulement::apresSemailles() {
    tcommande commande(*this);
    marquerChange(tchangement::semailles);
    if (const std::optional<tsuite> fin = std::exchange(fin_differee_, std::nullopt))
        return void(partieContinueApres(*fin));
    if (const std::optional<tanalyse> reponse = std::exchange(reponse_retenue_, std::nullopt);
        reponse && phase_ == tphase::reflexion)
        return jouerReponse(*reponse);
    if (phase_ == tphase::demonstration) {
        depuis_coup_.start();
        if (reponse_en_attente_)
            attente_demonstration_.start(pause_demonstration);
    }
}

// Undo and redo ---------------------------------------------------------------------------------

void tderoulement::annuler() {
    conclureSemailles();
    if (!peutAgir(tcommandePlateau::annuler))
        return;
    tcommande commande(*this);
    annulerUnTour();
}

void tderoulement::retablir() {
    conclureSemailles();
    if (!peutAgir(tcommandePlateau::retablir))
        return;
    tcommande commande(*this);
    retablirUnTour();
}

void tderoulement::allerAuCoup(std::size_t nb_coups) {
    conclureSemailles();
    tcommande commande(*this);
    while (coupsJoues().size() > nb_coups && peutAgir(tcommandePlateau::annuler))
        annulerUnTour();
    while (coupsJoues().size() < nb_coups && peutAgir(tcommandePlateau::retablir))
        retablirUnTour();
}

// While the computer thinks, its search is stopped and the person's move taken back.
void tderoulement::annulerUnTour() {
    coup_.arreter();
    annulerTour();
    if (phase_ != tphase::revue)
        changerPhase(tphase::main_personne);
    marquerChange(tchangement::position);
}

// Against the computer, a person's move played again without the answer it had is answered anew.
void tderoulement::retablirUnTour() {
    if (phase_ == tphase::revue) { // the game's last move ended it once already
        retablirTour();
        return marquerChange(tchangement::position);
    }
    if (partieContinueApres(retablirTour()) && mode && joueur == couleur_cpu)
        lancerTourCPU();
}

// The hint ---------------------------------------------------------------------------------------

void tderoulement::demanderConseil() {
    conclureSemailles();
    if (!peutAgir(tcommandePlateau::conseil))
        return;
    tcommande commande(*this);
    marquerChange(tchangement::conseil);
    conseil_.reset();
    conseil_demande_.arreter();
    // The analysis has finished the hint's depth: the hint is its best move, so the two agree.
    if (const std::optional<tvaleurs_racine> v = analyseAffichee();
        v && v->complete && v->profondeur == prof_conseil)
        return montrerConseil(traitCourant(), v->analyse);
    conseil_demande_.attendre(
        chercheurs_.conseil.lancer(positionAAnalyser(positionCourante(), joueur), prof_conseil),
        traitCourant(), phase_);
}

void tderoulement::recevoirConseil(tchercheur::tnumero numero, const tanalyse& analyse) {
    if (!conseil_demande_.attend(numero))
        return;
    tcommande commande(*this);
    montrerConseil(conseil_demande_.prendre().pour, analyse);
}

// The hint belongs to the position it was asked for, which may be gone by now.
void tderoulement::montrerConseil(const tatrait& pour, const tanalyse& analyse) {
    conseil_ = tconseil{pour, tcase{colonneConseillee(analyse, pour.joueur), rangee(pour.joueur)}};
    marquerChange(tchangement::conseil);
}

void tderoulement::effacerConseil() {
    tcommande commande(*this);
    if (!conseil_demande_.arreter() && !conseil_)
        return;
    conseil_.reset();
    marquerChange(tchangement::conseil);
}

// The analysis -----------------------------------------------------------------------------------

void tderoulement::montrerAnalyse(bool montree) {
    conclureSemailles();
    tcommande commande(*this);
    analyse_voulue_ = montree;
    marquerChange(tchangement::analyse);
}

void tderoulement::recevoirValeurs(tchercheur::tnumero numero, const tvaleurs_racine& valeurs) {
    if (!analyse_demandee_.attend(numero))
        return;
    tcommande commande(*this);
    marquerChange(tchangement::analyse);
    if (valeurs.complete)
        analyse_demandee_.prendre();
    valeurs_ = valeurs;
    // A hint still searching the depth the analysis has just finished takes its answer.
    if (valeurs.complete && valeurs.profondeur == prof_conseil && conseil_demande_ &&
        conseil_demande_.demande()->pour == analyse_pour_) {
        const tatrait pour = conseil_demande_.demande()->pour;
        conseil_demande_.arreter();
        montrerConseil(pour, valeurs.analyse);
    }
}

void tderoulement::accorderRecherches() {
    // A hint searched for a position that has left the board is of no use any more.
    if (conseil_demande_ && conseil_demande_.demande()->pour != traitCourant()) {
        conseil_demande_.arreter();
        marquerChange(tchangement::conseil);
    }
    accorderAnalyse();
    accorderRevue(change_);
}

// The analysis runs while it is shown and a person is to move, on the position on the board; a
// new position starts it again. Against the computer it stops while the computer thinks, so that
// it is never taken for the computer's choice; a demonstration has none.
void tderoulement::accorderAnalyse() {
    if (!analyseMontree() || !plateauAuRepos()) {
        if (analyse_demandee_.arreter() || analyse_pour_ || valeurs_)
            marquerChange(tchangement::analyse);
        analyse_pour_.reset();
        valeurs_.reset();
        return;
    }
    if (analyse_pour_ == traitCourant())
        return;
    analyse_pour_ = traitCourant();
    valeurs_.reset();
    analyse_demandee_.attendre(
        chercheurs_.analyse.lancerTout(positionAAnalyser(positionCourante(), joueur), prof_conseil,
                                       joueur == haut ? ttete_de_ligne::premier
                                                      : ttete_de_ligne::dernier),
        *analyse_pour_, phase_);
    marquerChange(tchangement::analyse);
}

// The review -------------------------------------------------------------------------------------

void tderoulement::revoirPartie() {
    conclureSemailles();
    if (!peutAgir(tcommandePlateau::revoir))
        return;
    tcommande commande(*this);
    revue_.vouloir(true);
    marquerChange(tchangement::revue);
}

void tderoulement::arreterRevue() {
    tcommande commande(*this);
    if (revue_.vouloir(false))
        marquerChange(tchangement::revue);
}

void tderoulement::recevoirJugements(treviseur::tnumero numero, const std::vector<tjugement>& faits,
                                     std::size_t total) {
    if (!revue_.recevoir(numero, faits, total))
        return;
    tcommande commande(*this);
    marquerChange(tchangement::revue);
}

namespace {

// The moves of the game on the board, the computer's opening first and the moves to redo last,
// read from the game's own lists without playing the game again, and how many are on the board.
std::vector<tcoupAJuger> coupsDuPlateau(std::size_t& courants) {
    std::vector<tcoupAJuger> coups;
    coups.reserve(coupsJoues().size() + coupsARetablir().size() + 1);
    if (const std::optional<uint8_t> ouverture = ouvertureJouee())
        coups.push_back({haut, *ouverture, positionDepart()});
    for (const tcoupJoue& c : coupsJoues())
        coups.push_back({c.qui, c.colonne, c.avant});
    courants = coups.size();
    const std::vector<tcoupJoue>& a_retablir = coupsARetablir();
    for (auto c = a_retablir.rbegin(); c != a_retablir.rend(); ++c)
        coups.push_back({c->qui, c->colonne, c->avant});
    return coups;
}

} // namespace

// The review follows the moves of the game, and runs while asked for whenever a person is to move
// (or a finished game is reviewed): while the computer thinks, it waits. Only a change of the
// game, its phase or the review itself can change what it does: an analysis depth costs nothing.
void tderoulement::accorderRevue(tchangements quoi) {
    constexpr tchangements concernee = tchangement::position | tchangement::phase |
                                       tchangement::partie | tchangement::revue | tchangement::fin;
    if (!(quoi & concernee))
        return;
    std::size_t courants = 0;
    std::vector<tcoupAJuger> coups;
    if (partieARevoir() && revue_.aSuivre())
        coups = coupsDuPlateau(courants);
    if (revue_.suivre(std::move(coups), courants, plateauAuRepos(), mode ? profmax : prof_conseil))
        marquerChange(tchangement::revue);
}
