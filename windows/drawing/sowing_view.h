// What the board shows of one step of a move being shown: the board as the step leaves it, drawn
// as any board is, and the pits the step touches ringed. The played pit's red number and the turn
// are the game's own, so they change as the showing starts; the score shown is the step's, so it
// changes last.
#pragma once

#include "rules/sowing_steps.h"
#include "windows/drawing/board_drawing.h"

// The view of the game (its red pit, its hint) with the board of the step and its rings.
tvuePlateau vueDEtape(tvuePlateau vue, const tjeu& position, const tetape& etape);
