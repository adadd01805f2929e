// What the board says to a person who cannot see it: the position in French words, for the
// drawing surface's accessible description. It always states the whole position, so a screen
// reader can read it again at any time.
#pragma once

#include "rules/board.h"
#include "windows/drawing/geometry.h"

#include <QString>

#include <optional>

struct tdescriptionPlateau {
    ttab tableau{};
    tscores score{};
    int32_t joueur = bas;       // to move
    int32_t dernier_joueur = 0; // who played last, when derniere_case is a column
    int32_t derniere_case = -1; // the column played last, -1 for none
    std::optional<tcase> conseil;
};

QString decrirePlateau(const tdescriptionPlateau& d);
