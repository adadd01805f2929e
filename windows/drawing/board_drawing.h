// The board as the board window draws it: two maroon bars outlined in black, twelve yellow pits,
// and each pit's seed count, in red for the pit the last move was played from. Drawing reads the
// board it is given and changes nothing. A hint, when one is asked for, rings its pit in a colour
// of its own; a move being shown rings the pits its step touches, in two colours of their own.
#pragma once

#include "rules/board.h"
#include "windows/drawing/geometry.h"

#include <QColor>

#include <optional>
#include <vector>

class tcanevas;

struct tvuePlateau {
    ttab tableau{};
    int32_t dernier_joueur = 0;   // who played last, when derniere_case is a column
    int32_t derniere_case = -1;   // the column played last, -1 for none
    std::optional<tcase> conseil; // the pit a hint advises
    // While a move is shown: the pits its step touches, ringed; in the capture's colour when the
    // step takes them or gives them back, else in the sowing's.
    std::vector<tcase> entourees{};
    bool entourees_prises = false;
};

// The hint's ring: a blue that the board uses nowhere else.
inline const QColor couleur_conseil(0, 112, 224);
// The rings of a move being shown: a green for the pit lifted and each pit sown, an orange for the
// pits taken or given back; neither is used elsewhere on the board.
inline const QColor couleur_semailles(0, 160, 64);
inline const QColor couleur_prises(240, 128, 0);

void dessinerPlateau(tcanevas& canevas, const tvuePlateau& vue);
