/*
 * Paints the window icon in code: one set of shapes, rendered at several pixel sizes and gathered
 * in a single QIcon.
 */
#include "windows/icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The shapes of grenalo.svg, on its 64 x 64 grid.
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

QPixmap rendu(int cote) {
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Maps the 64-unit grid to the side asked for: at 16 pixels the factor is 0.25, so a radius of
    // 8 becomes 2.
    p.scale(cote / 64.0, cote / 64.0);
    dessinerIcone(p);
    return image;
}

} // namespace

QIcon iconeGrenalo() {
    QIcon icone;
    for (const int cote : {16, 24, 32, 48, 64, 128, 256})
        icone.addPixmap(rendu(cote));
    return icone;
}
