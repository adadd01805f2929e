#include "rules/state.h"

void reinitialiserEtat() {
    tableau = {};
    score = {};
    joueur = 0;
    derniere_case = 0;
    dernier_joueur = 0;
    coups_.clear();
    mode = false;
    commencer = true;
    couleur_humain = 0;
    couleur_cpu = 0;
    profmax = 0;
    difficulte = 100;
}
