// What the computer's turn needs to know about its moves before it chooses one: the best value
// and the moves that reach it, and the best value below that one and its moves. Moves valued
// lower than the second-best value are never chosen, so they need no exact value.
#pragma once

#include "rules/board.h"

#include <cstdint>

constexpr int32_t pas_de_valeur = -999999; // below every value a search can return

struct tanalyse {
    int32_t max = pas_de_valeur;
    tcoups meilleursCoups; // columns valued max, in increasing order
    int32_t max2 = pas_de_valeur;
    tcoups meilleursCoups2;  // columns valued max2, in increasing order; empty when all tie
    bool utilisable = false; // false when the search was stopped before it finished
    uint64_t noeuds = 0;     // positions visited, for the benchmark
};

// The reference: every legal move of the computer (top row) valued by the literal minimax at
// depth prof below it, the person replying first.
tanalyse analyseLitterale(const tjeu& position, int32_t prof);
