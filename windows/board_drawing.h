// The board as the board window draws it: two maroon bars outlined in black, twelve yellow pits,
// and each pit's seed count, in red for the pit the last move was played from. Drawing reads the
// board it is given and changes nothing.
#pragma once

#include "rules/board.h"

class tcanevas;

struct tvuePlateau {
    ttab tableau{};
    int32_t dernier_joueur = 0; // who played last; 0 before the first move
    int32_t derniere_case = -1; // the column played last, -1 for none
};

void dessinerPlateau(tcanevas& canevas, const tvuePlateau& vue);
