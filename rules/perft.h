// Counting the move sequences of a given length pins the rules with numbers: any change to
// sowing, captures or legal moves changes the counts.
#pragma once

#include "rules/board.h"

#include <cstdint>

// Sequences of exactly `plis` moves from `jeu` with `joueur` to move; each node's moves are
// coupsPossibles, and a node without moves before the last ply contributes nothing.
uint64_t perft(const tjeu& jeu, int joueur, int plis);

// The starting board (4 in every pit, no score).
tjeu positionDepart();
