// Labels that fit their text, as the windows' labels do: placed by their top-left corner, they
// grow or shrink with every new text instead of cutting it.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte);
QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte, const QFont& police);

void afficher(QLabel& etiquette, const QString& texte);
