#include "rules/end_of_game.h"

#include "rules/platform.h"
#include "rules/state.h"

void messageFin() {
    score.score_haut += nombreGraines(tableau, haut);
    score.score_bas += nombreGraines(tableau, bas);
    tableau = {};
    fenetres().repeindre();
    if (score.score_haut > score.score_bas)
        fenetres().message("Haut a gagné !");
    else if (score.score_bas > score.score_haut)
        fenetres().message("Bas a gagné !");
    else
        fenetres().message("Egalité !");
}

void terminerPartie() {
    messageFin();
    fenetres().retourDepart();
}
