// The known exact answers of computer/tests/data/golden_values.txt, read once for every test of
// the search that holds its results to them: the position, the depth, and the answer as
// grenalo-analyse prints it. Those of the player's value, computer/tests/data/player_values.txt,
// in the same form: the answer is the six columns' values, "-" where a move is not allowed.
#pragma once

#include "computer/analysis.h"
#include "rules/board.h"

#include <array>
#include <sstream>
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

// The deepest known answers the build checks: depth 20 is too slow under the sanitizers.
#ifdef GRENALO_SLOW_BUILD
constexpr int32_t prof_connue_max = 16;
#else
constexpr int32_t prof_connue_max = 20;
#endif

// "-3 -3 -2 - -3 -1": the six columns' values of a known answer of the player's value,
// pas_de_valeur where a move is not allowed.
inline std::array<int32_t, nb_colonnes> lireSixValeurs(const std::string& texte) {
    std::istringstream s(texte);
    std::array<int32_t, nb_colonnes> v{};
    for (int c = 0; c < nb_colonnes; ++c) {
        std::string mot;
        s >> mot;
        v[c] = mot == "-" ? pas_de_valeur : std::stoi(mot);
    }
    return v;
}
