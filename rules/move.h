// Playing one move: a pure function of a position, touching none of the game-wide state. The
// legal-move generator, the search and both players' real moves all go through it.
#pragma once

#include "rules/board.h"

struct tresultat {
    tjeu jeu; // the position after the move; the input itself when a_joue is false
    bool a_joue = false;
    // Read only when a_joue: the move would have taken every seed the opponent had (and so gave
    // them back), and the opponent ends with more seeds on their row than before.
    bool prend_toutes_graines_adversaire = false;
    bool donne_graine_adversaire = false;
};

tresultat jouer(const tjeu& jeu, int joueur, uint8_t case_);
