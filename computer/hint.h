// The hint: the best move for the player to move by the game's real outcome, the player's value
// (computer/valuation.h), searched by a trecherche made for it; no longer the move the computer
// would play in the player's place, whose valuation can advise against the real outcome near a
// game's end. The search values positions for the top row only, so for the bottom row it reads
// the board turned half a turn, where bas sits on top. Among tied best moves the hint is the lowest
// column of the player's row, with no draw, so that asking for a hint never shifts the computer's
// later random choices.
#pragma once

#include "computer/analysis.h"
#include "rules/board.h"

// The board seen from the other side of the table: each row read backwards and given to the other
// player, and the two scores swapped. Turning it twice gives it back.
tjeu demiTour(const tjeu& jeu);

// What the computer's analysis must be given to advise `joueur` on `jeu`.
tjeu positionAAnalyser(const tjeu& jeu, int joueur);

// The column of `joueur`'s row to play, from the analysis of positionAAnalyser(jeu, joueur).
int colonneConseillee(const tanalyse& analyse, int joueur);

// The column of `joueur`'s row that a column of the analysed top row stands for.
int colonneDuJoueur(int colonne_analysee, int joueur);
