#include "windows/icon/icon_drawing.h"

#include <QPainter>

// Two rows of three seeds, one for each player's row of pits.
void dessinerIcone(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.0));
    for (const int y : {6, 34}) {
        p.setBrush(QColor(128, 0, 0));
        p.drawRoundedRect(QRectF(2, y, 60, 24), 12, 12);
        p.setBrush(QColor(255, 255, 0));
        for (const int x : {17, 32, 47})
            p.drawEllipse(QPointF(x, y + 12), 8, 8);
    }
}
