// The computer's valuation of a position: plain depth-limited minimax, every move of every node,
// no pruning. Every value is seen from the computer's side (the top row): larger is better for it.
// The computer always plays the top row, so the search reads no setting and may run on any
// thread. This is the reference the fast search must agree with, value for value.
#pragma once

#include "rules/board.h"

// The computer's row is tested at every node: empty with a lead is +10000, with a deficit -10000.
int32_t ValeurMinMaxLitterale(const tjeu& jeu, int32_t prof, bool est_max);
