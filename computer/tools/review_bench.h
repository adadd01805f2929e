// The review timed against what it spares: a game reviewed at depth 20 in one search kept from
// one position to the next, beside one grenalo-analyse --joueur process a position at the depth
// the review searches it (20 for bas, 19 for haut; the bottom row's positions turned half a
// turn), as a person would ask for the best move of each. The games
// are played between two computers from fixed seeds, 60 to 100 moves each. The two are run side
// by side, game by game, each going first in turn, so that a busy machine slows both alike; their
// best values must agree.
#pragma once

#include <string>

// Prints each game's figures and the median ratio; returns 0, or 1 when a process failed or the
// two disagreed.
int chronometrerRevue(const std::string& analyse, int fils, int essais);
