// Where the list of moves opens, so that it never hides what a person reads on the board. Beside
// the board window when the screen has room for both, the board moving as little as needed (and
// then staying there); on a screen too narrow for both, where it covers the least of the pits and
// labels. Plain rectangles in, places out: the screen's size is the test's to choose.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

struct tplacesHistorique {
    QPoint plateau; // the board window's frame, top left
    QPoint liste;   // the list's frame, top left
};

// ecran: the screen's available area; plateau: the board window's frame; liste: the list's frame
// size; a_voir: what must stay in view where it can (pits, labels), in the screen's coordinates.
tplacesHistorique placerHistorique(const QRect& ecran, const QRect& plateau, const QSize& liste,
                                   const std::vector<QRect>& a_voir);

class QWidget;

// The list opened from the board window: placed as above on the board window's screen, the pits
// of the paint box `surface` and the labels kept in view where they can be; the board window
// moves when that lets the list stand beside it.
void placerHistoriqueAuPlateau(QWidget& plateau, QWidget& liste, const QWidget& surface,
                               const std::vector<const QWidget*>& etiquettes);
