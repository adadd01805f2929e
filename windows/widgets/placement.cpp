/*
 * Centres a window once per tplacement object and leaves later positions alone.
 */
#include "windows/widgets/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void tplacement::avantAffichage(QWidget& fenetre) {
    if (deja_placee_)
        return;
    deja_placee_ = true;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr)
        return;
    const QRect zone = ecran->availableGeometry();
    // For widths 1920 (from 0) and 400, x is 959 - 199 = 760.
    fenetre.move(zone.center() - fenetre.rect().center());
}
