// The computer's turn, split so that the windows can think off their thread: the analysis
// (search.h) is a pure function of a copied position and runs anywhere; choosing and playing go
// through the game's owner on the windows' thread. The board window searches on a worker, plays
// the choice with jouerChoixCPU and judges the move itself, as it does every move; joueCPU runs the
// whole turn, its end of the game included, for callers that wait for it.
#pragma once

#include "computer/analysis.h"
#include "rules/current_game.h"

class trecherche;

// Draws first whether to take a best move (by the difficulty), then which one.
uint8_t choisirCoup(const tanalyse& analyse, int32_t pourcentage);

// Chooses by the difficulty among the analysed moves and plays the choice for the computer, which
// is to move. Shows nothing and ends nothing: says what the move led to.
tsuite jouerChoixCPU(const tanalyse& analyse);

// The whole turn at depth profmax: the turn given to the computer, the game ended when it has no
// seed, its move chosen, played and shown, and the game ended when the boards then repeat. The
// person's lack of seeds after it is the caller's to judge.
void joueCPU(trecherche& recherche);
