// Windows open in the middle of the screen the first time, and where they were left after that;
// a window that does not fit its screen's available area opens at its top instead, and a window
// that grows (the board's analysis band) moves up or left as far as needed to stay on the
// screen, never further.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a frame of that size opens on the screen's available area: centred where it fits, at
// the top (or the left) where it does not.
QPoint placeInitiale(const QRect& zone, const QSize& cadre);
// The frame moved as little as needed to lie within the area, its top left kept on it first.
QPoint dansLaZone(const QRect& zone, const QRect& cadre);

class tplacement {
  public:
    // Call as the window is about to show.
    void avantAffichage(QWidget& fenetre);
    // Call when the shown window has changed size: it is brought back on its screen.
    static void garderSurLEcran(QWidget& fenetre);

  private:
    bool deja_placee_ = false;
};
