/*
 * Keeps one shared state in step through settings, moves, undo, redo, saving and loading. The mode
 * is chosen first, since it sets who moves, and preparerPartie then clears the board and histories
 * around that choice. Moves go through appliquer, which stacks a record of what it is about to
 * overwrite; taking back shifts that record to a second stack. Saving turns both stacks into lists
 * of columns, and loading plays those columns again.
 */
#include "rules/current_game.h"

#include "rules/end_of_game.h"
#include "rules/game_file.h"
#include "rules/internal/writable_state.h"
#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/repetition.h"

#include <cassert>
#include <ranges>

namespace {

etat_interne::tetat& e = etat_interne::etat;

tsuite jugerCoup() {
    return jugerPosition(e.coups_, e.joueur);
}

// The move without touching what can be taken back or played again.
tsuite appliquer(uint8_t colonne) {
    // Recorded before anything changes, since annulerCoup restores these values as they stand. The
    // history length is the one before this move's board is added: a first move stores 0, the
    // history grows to 1, and taking back shrinks it to 0.
    e.joues.push_back({positionCourante(), e.derniere_case, e.dernier_joueur, e.coups_.size(),
                       colonne, e.joueur});
    const tjeu apres = jouer(positionCourante(), e.joueur, colonne).jeu;
    e.tableau = apres.tableau;
    e.score = apres.score;
    e.dernier_joueur = e.joueur;
    e.joueur = adversaire(e.joueur);
    e.derniere_case = colonne;
    e.coups_.push_back(e.tableau);
    return jugerCoup();
}

} // namespace

void choisirDeuxPersonnes(bool commencer_coche, int32_t prof) {
    e.mode = false;
    e.commencer = commencer_coche;
    e.joueur = bas;
    e.prof_conseil = prof;
}

void choisirContreOrdinateur(bool commencer_coche, int32_t prof) {
    e.mode = true;
    e.commencer = commencer_coche;
    e.couleur_humain = bas;
    e.couleur_cpu = haut;
    e.joueur = e.commencer ? e.couleur_humain : e.couleur_cpu;
    e.profmax = prof;
    e.prof_conseil = prof;
}

void reprendreLesMemesChoix() {
    if (e.mode)
        choisirContreOrdinateur(e.commencer, e.profmax);
    else
        choisirDeuxPersonnes(e.commencer, e.prof_conseil);
}

void choisirDifficulte(int32_t pourcentage) {
    e.difficulte = pourcentage;
}

// The computer's opening move, when it makes one, is searched from this fresh position: scores of
// 0 and an empty history, not what the last game left.
void preparerPartie() {
    videTableau(e.tableau);
    e.score = {};
    e.derniere_case = -1;
    e.coups_.clear();
    e.joues.clear();
    e.a_refaire.clear();
    e.ouverture = -1;
}

void donnerLaMain(int32_t qui) {
    e.joueur = qui;
}

bool coupPermis(int colonne) {
    const tcoups coups = coupsPossibles(positionCourante(), e.joueur);
    for (int i = 0; i < coups.nb_coups; ++i)
        if (coups.coups[i] == colonne)
            return true;
    return false;
}

tsuite jouerCoup(uint8_t colonne) {
    // A new move drops the redo stack; retablirCoup calls appliquer directly, so the moves still
    // to redo survive it.
    e.a_refaire.clear();
    return appliquer(colonne);
}

void oublierOuverture() {
    // Read before the mark is reset, so this must come right after the opening is played. Board,
    // scores and turn stay.
    e.ouverture = e.derniere_case;
    e.derniere_case = -1;
    e.coups_.clear();
    e.joues.clear();
}

bool peutAnnuler() {
    return !e.joues.empty();
}

bool peutRetablir() {
    return !e.a_refaire.empty();
}

void annulerCoup() {
    // A copy, because pop_back destroys the record. The stack must not be empty, which peutAnnuler
    // tells.
    const tcoupJoue c = e.joues.back();
    e.joues.pop_back();
    e.tableau = c.avant.tableau;
    e.score = c.avant.score;
    e.joueur = c.qui;
    e.derniere_case = c.derniere_case_avant;
    e.dernier_joueur = c.dernier_joueur_avant;
    e.coups_.resize(c.nb_coups_avant);
    e.a_refaire.push_back(c);
}

tsuite retablirCoup() {
    const tcoupJoue c = e.a_refaire.back();
    e.a_refaire.pop_back();
    e.joueur = c.qui;
    return appliquer(c.colonne);
}

int32_t joueurARetablir() {
    return e.a_refaire.back().qui;
}

const std::vector<tcoupJoue>& coupsJoues() {
    return e.joues;
}

const std::vector<tcoupJoue>& coupsARetablir() {
    return e.a_refaire;
}

std::optional<uint8_t> ouvertureJouee() {
    if (e.ouverture < 0)
        return std::nullopt;
    return uint8_t(e.ouverture);
}

void annulerTour() {
    // Against the computer, after bas then haut have played, haut's answer is taken back, the loop
    // goes on, and it stops after bas's move. With no answer yet, one step is enough.
    while (peutAnnuler()) {
        const int32_t qui = e.joues.back().qui;
        annulerCoup();
        if (!e.mode || qui == e.couleur_humain)
            return;
    }
}

tsuite retablirTour() {
    const tsuite suite = retablirCoup();
    // peutRetablir comes before joueurARetablir, which reads the last entry of a stack that may be
    // empty.
    if (e.mode && suite == tsuite::continue_partie && peutRetablir() &&
        joueurARetablir() == e.couleur_cpu)
        return retablirCoup();
    return suite;
}

void terminerPartieApres(tsuite suite) {
    if (suite == tsuite::coups_repetes)
        annoncerRepetition();
    terminerPartie();
}

std::optional<tpartieEnregistree> partieEnCours() {
    const bool sans_joueur = e.joueur != haut && e.joueur != bas;
    // sans_joueur is tested first, as partieFinie picks a row by player and accepts only 1 or 2.
    if (sans_joueur || partieFinie(e.tableau, uint8_t(e.joueur)) || cycleTrouve(e.coups_))
        return std::nullopt;
    return partieJouee();
}

std::optional<tpartieEnregistree> partieJouee() {
    // Without this test, the -1 of an opening not yet played would be recorded as column 255.
    const bool ouverture_attendue = e.mode && !e.commencer && e.ouverture < 0;
    const bool sans_joueur = e.joueur != haut && e.joueur != bas;
    if (ouverture_attendue || sans_joueur)
        return std::nullopt;
    tpartieEnregistree p;
    p.contre_ordinateur = e.mode;
    p.commencer = e.mode ? e.commencer : true;
    p.profondeur = e.mode ? e.profmax : e.prof_conseil;
    p.difficulte = e.difficulte;
    if (e.mode && !e.commencer)
        p.ouverture = uint8_t(e.ouverture);
    for (const tcoupJoue& c : e.joues)
        p.coups.push_back(c.colonne);
    // The next move to redo is last in the stack. Columns 2, 3, 4 with the last two taken back
    // leave 4, 3 there, written as 3, 4.
    for (const tcoupJoue& c : std::views::reverse(e.a_refaire))
        p.a_retablir.push_back(c.colonne);
    return p;
}

// From a fresh state, so that nothing of the game it replaces (the last player of an earlier game,
// the depth of another mode) shows through.
void chargerPartie(const tpartieEnregistree& p) {
    assert(std::holds_alternative<tpartieEnregistree>(lirePartie(ecrirePartie(p))));
    e = etat_interne::tetat{};
    if (p.contre_ordinateur)
        choisirContreOrdinateur(p.commencer, p.profondeur);
    else
        choisirDeuxPersonnes(true, p.profondeur);
    choisirDifficulte(p.difficulte);
    preparerPartie();
    rejouerPartie(p, [](const tcoupRejoue& c) {
        jouerCoup(c.colonne);
        if (c.origine == torigineCoup::ouverture)
            oublierOuverture();
        return true;
    });
    // The moves to redo were played too; taking them back from the last one rebuilds the redo
    // stack with the next move on top.
    for (std::size_t i = 0; i < p.a_retablir.size(); ++i)
        annulerCoup();
}
