// The computer's turn, split so that the windows can think off their thread: the analysis
// (search.h) is a pure function of a copied position and runs anywhere; starting the turn,
// choosing and playing touch the game's state and run on the windows' thread.
#pragma once

#include "computer/analysis.h"

class trecherche;

// Sets joueur to the computer. When the computer has no seed, ends the game and returns false.
bool commencerTourCPU();

// The threshold of the difficulty, in extended precision: sqrt(difficulte / 100) * 100.
long double seuilDifficulte(int32_t difficulte);

// Draws first whether to take a best move (by the difficulty), then which one.
uint8_t choisirCoup(const tanalyse& analyse, int32_t difficulte);

// Plays the chosen column for the computer, records it and checks for a repetition, which ends
// the game; otherwise repaints the board.
void jouerCoupCPU(uint8_t coup);

// The whole turn at depth profmax, for callers that wait for it.
void joueCPU(trecherche& recherche);
