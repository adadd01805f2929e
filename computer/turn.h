// The computer's turn, split so that the windows can think off their thread: the analysis
// (search.h) is a pure function of a copied position and runs anywhere; starting the turn,
// choosing and playing go through the game's owner on the windows' thread. The board window runs
// exactly these steps, with the analysis on a worker; joueCPU runs them one after another.
#pragma once

#include "computer/analysis.h"
#include "rules/current_game.h"

class trecherche;

// Gives the turn to the computer. When the computer has no seed, ends the game and returns false.
bool commencerTourCPU();

// Draws first whether to take a best move (by the difficulty), then which one.
uint8_t choisirCoup(const tanalyse& analyse, int32_t pourcentage);

// Plays the chosen column for the computer. A repetition ends the game; otherwise the board is
// repainted. Says what the move led to: the caller ends the game when the person has no seed.
tsuite jouerCoupCPU(uint8_t coup);

// Chooses by the difficulty among the analysed moves and plays the choice.
tsuite finirTourCPU(const tanalyse& analyse);

// The whole turn at depth profmax, for callers that wait for it.
void joueCPU(trecherche& recherche);
