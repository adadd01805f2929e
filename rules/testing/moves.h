// Move lists as tests write and read them: the columns in order.
#pragma once

#include "rules/board.h"

#include <initializer_list>
#include <vector>

inline tcoups liste(std::initializer_list<int> colonnes) {
    tcoups c;
    for (int colonne : colonnes)
        ajouterCoup(c, colonne);
    return c;
}

inline std::vector<int> colonnes(const tcoups& c) {
    return std::vector<int>(c.coups.begin(), c.coups.begin() + c.nb_coups);
}
