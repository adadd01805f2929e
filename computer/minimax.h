// The two valuations of a position, plainly: depth-limited minimax or negamax, every move of every
// node, no pruning. The computer always plays the top row, so the search reads no setting and may
// run on any thread. These are the references the fast search must agree with, value for value.
//
// The computer's valuation: every value is seen from the computer's side (the top row), larger
// is better for it.
#pragma once

#include "rules/board.h"

// The computer's row is tested at every node: empty with a lead is +10000, with a deficit -10000.
int32_t ValeurMinMaxLitterale(const tjeu& jeu, int32_t prof, bool est_max);

// The player's value (computer/valuation.h), as plainly: negamax over every move, `joueur` to
// move, the value in seeds for `joueur`. At every node, the last included, a mover without a seed
// ends the game: its lead less the seeds left on the other row.
int32_t valeurDuJoueurLitterale(const tjeu& jeu, int joueur, int32_t prof);
