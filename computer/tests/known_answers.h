// The known exact answers of computer/tests/data/golden_values.txt, read once for every test of
// the search that holds its results to them: the position, the depth, and the answer as
// grenalo-analyse prints it. Those of the player's value, computer/tests/data/player_values.txt,
// in the same form: the answer is the six columns' values, "-" where a move is not allowed.
#pragma once

#include "rules/board.h"

#include <string>
#include <vector>

struct tconnue {
    int ligne; // in the file, for the messages
    tjeu jeu;
    int32_t prof;
    std::string reponse;
};

// Every line of the file, in order; a line that cannot be read fails the test that asks.
const std::vector<tconnue>& connues();
const std::vector<tconnue>& connuesDuJoueur();
