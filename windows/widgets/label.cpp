/*
 * Makes labels whose text format is set to plain before any text goes in, and whose size afficher
 * refits when the text changes.
 */
#include "windows/widgets/label.h"

#include <QLabel>

void enTexteBrut(QLabel& etiquette) {
    etiquette.setTextFormat(Qt::PlainText);
}

QLabel* nouvelleEtiquette(QWidget* parent, const QString& texte) {
    auto* etiquette = new QLabel(parent);
    enTexteBrut(*etiquette);
    etiquette->setText(texte);
    return etiquette;
}

QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte) {
    auto* etiquette = nouvelleEtiquette(parent, texte);
    etiquette->move(coin);
    etiquette->adjustSize();
    return etiquette;
}

QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte, const QFont& police) {
    auto* etiquette = nouvelleEtiquette(parent);
    // The font goes in before afficher, whose adjustSize then measures the text in that font.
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
