// The game's history judged in one call, the way a caller without the game's owner would: the
// owner itself judges each move as it plays it (rules/current_game.h), so only tests need this.
#pragma once

#include "rules/repetition.h"
#include "rules/state.h"

// Looks in coups_; when a cycle is found, tells the person and waits for them before returning
// true.
inline bool repetition() {
    if (!cycleTrouve(coups_))
        return false;
    annoncerRepetition();
    return true;
}
