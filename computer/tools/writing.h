// What grenalo-analyse prints for a position. Kept apart from the program so that the tests hold
// the search's answers to known ones in the very form the program prints, and a person can
// compare the two by eye.
#pragma once

#include "computer/analysis.h"

#include <string>

// The best value and its moves, then the second-best value and its moves ("- -" when all the
// moves tie), the moves as columns separated by commas: "3 0,2 1 5". "no move" when the computer
// has none.
std::string ligneDeSortie(const tanalyse& a);
