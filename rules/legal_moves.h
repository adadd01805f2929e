// Which pits a player may play: any non-empty pit, except that a player must feed an opponent who
// has no seed when some move can, and a move that would take every seed the opponent has is
// played only when nothing else is possible.
#pragma once

#include "rules/board.h"

tcoups coupsPossibles(const tjeu& jeu, int joueur);
