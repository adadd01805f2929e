// Where the list of moves opens, so that it never hides what a person reads on the board: the
// pits, the score and the turn, and the analysis band below the board when it is on. Beside the
// board window when the screen has room for both, the board moving as little as needed (and then
// staying there); on a screen too narrow for both, below the board and its band, the board moved
// up as far as the screen allows, the list as wide as the screen and laid out in width; on a
// screen too short for that (1366 x 768), the same below the pits, over the analysis band and the
// board window's margins but never a pit, a count, the score or the turn label; only on a screen
// too small for that, where it covers the least of the pits and labels. It is placed once,
// as it opens, and sized then for the screen: a review filling in never moves or widens it. Plain
// rectangles in, places out: the screen's size is the test's to choose.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

struct tplacesHistorique {
    QPoint plateau;          // the board window's frame, top left
    QRect liste;             // the list's frame
    bool en_largeur = false; // below the board: the review's part beside the table
};

// The list below the board needs at least this height, its frame included.
inline constexpr int hauteur_minimale_dessous = 220;

// ecran: the screen's available area; plateau: the board window's frame; bande: the height the
// analysis band adds below it when on; liste: the list's frame size as it would like to be;
// a_voir: what must stay in view where it can (pits, labels), in the screen's coordinates.
tplacesHistorique placerHistorique(const QRect& ecran, const QRect& plateau, int bande,
                                   const QSize& liste, const std::vector<QRect>& a_voir);

class QWidget;

// The list opened from the board window: placed as above on the board window's screen, the pits
// of the paint box `surface` and the labels kept in view; the board window moves when that lets
// the list stand beside or below it. bande: the height the analysis band would add, 0 while it
// shows (the board window's frame holds it then).
void placerHistoriqueAuPlateau(QWidget& plateau, QWidget& liste, const QWidget& surface,
                               const std::vector<const QWidget*>& etiquettes, int bande);
