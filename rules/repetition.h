// A game could cycle forever without captures; it ends when the newest boards of the history are
// one run of 2 to 12 boards repeated three times.
#pragma once

#include "rules/board.h"

#include <vector>

bool egaliteTableaux(const ttab& a, const ttab& b);

// Looks for a cycle in the given history, newest board last, without any message.
bool cycleTrouve(const std::vector<ttab>& historique);

// Tells the person that the game ends because the boards repeat, and waits for them.
void annoncerRepetition();
