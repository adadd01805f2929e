#include "rules/end_of_game.h"

#include "rules/internal/writable_state.h"
#include "rules/platform.h"

void messageFin() {
    etat_interne::tetat& e = etat_interne::etat;
    e.score.score_haut += nombreGraines(e.tableau, haut);
    e.score.score_bas += nombreGraines(e.tableau, bas);
    e.tableau = {};
    fenetres().repeindre();
    if (score.score_haut > score.score_bas)
        fenetres().message("Haut a gagné !");
    else if (score.score_bas > score.score_haut)
        fenetres().message("Bas a gagné !");
    else
        fenetres().message("Egalité !");
}

// A game that has ended is over: none of its moves can be taken back or played again.
void terminerPartie() {
    etat_interne::etat.joues.clear();
    etat_interne::etat.a_refaire.clear();
    messageFin();
    fenetres().retourDepart();
}
