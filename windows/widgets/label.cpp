/*
 * Builds labels at a given corner and sizes them to their text, at creation and whenever afficher
 * changes it.
 */
#include "windows/widgets/label.h"

#include <QLabel>

QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->move(coin);
    etiquette->adjustSize();
    return etiquette;
}

QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte, const QFont& police) {
    auto* etiquette = new QLabel(parent);
    // The font is set first because afficher sizes the label with it.
    etiquette->setFont(police);
    etiquette->move(coin);
    afficher(*etiquette, texte);
    return etiquette;
}

void afficher(QLabel& etiquette, const QString& texte) {
    if (etiquette.text() == texte)
        return;
    etiquette.setText(texte);
    etiquette.adjustSize();
}
