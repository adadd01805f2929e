/*
 * Computes a frame's place one axis at a time, centring a window before its first showing and
 * later shifting it just enough to stay in the available area.
 */
#include "windows/widgets/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// In a length of 1000 from 0, a frame of 400 starts at 300 and one of 1200 at 0.
int centreOuDebut(int debut, int longueur, int voulue) {
    return voulue <= longueur ? debut + (longueur - voulue) / 2 : debut;
}

// The outer max lets the start win when the frame is too long: with v 50, debut 0, longueur 1000
// and voulue 1200, min gives -200 and max returns 0.
int dans(int v, int debut, int longueur, int voulue) {
    return std::max(debut, std::min(v, debut + longueur - voulue));
}

} // namespace

QPoint placeInitiale(const QRect& zone, const QSize& cadre) {
    return {centreOuDebut(zone.left(), zone.width(), cadre.width()),
            centreOuDebut(zone.top(), zone.height(), cadre.height())};
}

QPoint dansLaZone(const QRect& zone, const QRect& cadre) {
    return {dans(cadre.left(), zone.left(), zone.width(), cadre.width()),
            dans(cadre.top(), zone.top(), zone.height(), cadre.height())};
}

void tplacement::avantAffichage(QWidget& fenetre) {
    if (deja_placee_)
        return;
    // Set before the screen is looked up, so later calls leave the window where the person put it.
    deja_placee_ = true;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (ecran == nullptr)
        return;
    // A window never shown has no frame yet: its size stands for it, and garderSurLEcran puts it
    // right once the window manager has framed it.
    fenetre.move(placeInitiale(ecran->availableGeometry(), fenetre.frameGeometry().size()));
}

void tplacement::garderSurLEcran(QWidget& fenetre) {
    const QScreen* ecran = fenetre.screen();
    if (ecran == nullptr || !fenetre.isVisible() || fenetre.isMinimized())
        return;
    const QRect cadre = fenetre.frameGeometry();
    const QPoint place = dansLaZone(ecran->availableGeometry(), cadre);
    if (place != cadre.topLeft())
        fenetre.move(place);
}
