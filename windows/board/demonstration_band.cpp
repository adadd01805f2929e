/*
 * A label with fixed text that emits clique as soon as a mouse button, whichever it is, is pressed
 * on it.
 */
#include "windows/board/demonstration_band.h"

#include "windows/widgets/fonts.h"

tbandeDemonstration::tbandeDemonstration(QWidget* parent) : QLabel(parent) {
    setFixedSize(1321, 40);
    setAlignment(Qt::AlignCenter);
    setFont(policeTahoma(16));
    setText("Démonstration\u00a0: l'ordinateur joue des deux côtés. Un clic ou une touche "
            "l'arrête.");
    setAccessibleName("Démonstration");
}

void tbandeDemonstration::mousePressEvent(QMouseEvent*) {
    emit clique();
}
