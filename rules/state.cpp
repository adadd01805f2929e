// The state's one object and the read-only names of its parts. The references are bound to
// addresses known before the program runs, so every file can read them from its own start-up on.
#include "rules/internal/writable_state.h"

namespace etat_interne {
tetat etat;
}

using etat_interne::etat;

const ttab& tableau = etat.tableau;
const tscores& score = etat.score;
const int32_t& joueur = etat.joueur;
const int32_t& derniere_case = etat.derniere_case;
const int32_t& dernier_joueur = etat.dernier_joueur;
const std::vector<ttab>& coups_ = etat.coups_;

const bool& mode = etat.mode;
const bool& commencer = etat.commencer;
const int32_t& couleur_humain = etat.couleur_humain;
const int32_t& couleur_cpu = etat.couleur_cpu;
const int32_t& profmax = etat.profmax;
const int32_t& difficulte = etat.difficulte;
const int32_t& prof_conseil = etat.prof_conseil;
