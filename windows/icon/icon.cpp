/*
 * Builds the window icon by redrawing the shared shapes at each listed size.
 */
#include "windows/icon/icon.h"

#include "windows/icon/icon_drawing.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap rendu(int cote) {
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // At 16 pixels the factor is 16/64 = 0.25; integer division would give 0.
    p.scale(double(cote) / cote_grille_icone, double(cote) / cote_grille_icone);
    dessinerIcone(p);
    return image;
}

} // namespace

QIcon iconeGrenalo() {
    QIcon icone;
    for (const int cote : cotes_icone)
        icone.addPixmap(rendu(cote));
    return icone;
}
