/*
 * Draws a position at a fixed drawing size, scaled to fit the widget, and turns mouse presses back
 * into pits. Painting, presses and pit centres go through one scale factor, so that what shows and
 * what answers stay aligned at any size.
 */
#include "windows/library_windows/exercise_board.h"

#include "windows/drawing/canvas.h"
#include "windows/drawing/geometry.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace progres {

namespace {

// The board window's drawing area, in its own pixels.
constexpr int largeur_plateau = 1241;
constexpr int hauteur_plateau = 421;

} // namespace

tplateauExercice::tplateauExercice(QWidget* parent) : QWidget(parent) {
    setMinimumSize(largeur_plateau / 2, hauteur_plateau / 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName("Plateau de l'exercice");
    // Keys 1 to 6 reach the window from here.
    setFocusPolicy(Qt::StrongFocus);
}

void tplateauExercice::montrer(const tvuePlateau& vue) {
    vue_ = vue;
    update();
}

double tplateauExercice::echelle() const {
    // The smaller ratio keeps the whole board visible and undistorted: in a widget of 1241 by 842
    // the ratios are 1 and 2, so the scale is 1 and the lower half stays empty.
    return std::min(double(width()) / largeur_plateau, double(height()) / hauteur_plateau);
}

QPoint tplateauExercice::centreDeCaseBas(int colonne) const {
    const QPoint c = centreDeCase({colonne, rangee(bas)});
    return QPoint(int(c.x() * echelle()), int(c.y() * echelle()));
}

void tplateauExercice::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.scale(echelle(), echelle());
    tcanevas canevas(peintre);
    dessinerPlateau(canevas, vue_);
}

void tplateauExercice::mousePressEvent(QMouseEvent* event) {
    const double e = echelle();
    const QPointF p = event->position() / e;
    const auto c = caseSousPoint(QPoint(int(p.x()), int(p.y())));
    // The test of surCase matters: calling an empty std::function throws.
    if (c && c->rangee == rangee(bas) && surCase)
        surCase(c->colonne);
}

} // namespace progres
