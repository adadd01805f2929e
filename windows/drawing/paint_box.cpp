/*
 * Each paint or press goes straight to the handler set for it, and does nothing while none is set.
 */
#include "windows/drawing/paint_box.h"

#include "windows/drawing/canvas.h"

#include <QMouseEvent>
#include <QPainter>

tsurfaceDessin::tsurfaceDessin(QWidget* parent) : QWidget(parent) {}

void tsurfaceDessin::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    tcanevas canevas(peintre);
    if (surPeinture)
        surPeinture(canevas);
}

void tsurfaceDessin::mousePressEvent(QMouseEvent* event) {
    if (surSourisEnfoncee)
        surSourisEnfoncee(event->button(), event->position().toPoint());
}

// Qt delivers a double click's second press here, not to mousePressEvent.
void tsurfaceDessin::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}
