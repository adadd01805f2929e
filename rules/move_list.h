// The game's moves as a person reads them back: who played which pit, what it took and the scores
// after it, then the moves taken back that can be played again, in the order redo would play them.
// Read from the game's owner; the moves to play again are replayed on copies to know what they
// would take.
#pragma once

#include "rules/board.h"

#include <vector>

struct tligneCoup {
    int32_t qui = 0;         // who played it
    uint8_t colonne = 0;     // 0..5
    int32_t prises = 0;      // the seeds it took
    tscores score_apres{};   // the scores once it was played
    bool a_retablir = false; // taken back, and can be played again
    bool operator==(const tligneCoup&) const = default;
};

std::vector<tligneCoup> listeDesCoups();
