// Where the board's parts are, in the paint box's device-independent pixels (x to the right, y
// downwards). The drawing and the click handler both go through these functions, so a pit answers
// a click exactly where it shows, and nothing else in the windows computes a board position.
#pragma once

#include "rules/board.h"

#include <QPoint>
#include <QRect>

#include <optional>

// Boxes are QRects: left and top inside, right and bottom just outside (QRect's right() is the
// last pixel inside), which is how every shape of the board is measured.

// The circle of a pit, by its bounding box.
QRect cercleDeCase(tcase c);

// The centre of a pit's circle: where a key that plays the pit clicks.
QPoint centreDeCase(tcase c);

// The ring drawn around a pit's circle to mark the hint, by its bounding box.
QRect anneauDeConseil(tcase c);

// The ring drawn around a pit's circle while a move is shown, inside the hint's, by its bounding
// box.
QRect anneauDeSemailles(tcase c);

// The pit whose circle holds the point strictly inside, if any.
std::optional<tcase> caseSousPoint(QPoint point);

// The top-left corner of a pit's seed count.
QPoint positionNombre(tcase c);

// A row's bar, 1240 x 200, and its three parts: the disc that rounds each end and the rectangle
// between the discs' centres.
QRect barre(int rangee);
QRect boutGauche(int rangee);
QRect boutDroit(int rangee);
QRect milieu(int rangee);
