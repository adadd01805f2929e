// Labels that fit their text, as the windows' labels do: placed by their top-left corner, they
// grow or shrink with every new text instead of cutting it.
//
// Every label here shows its text as written: Qt reads any text that looks like it has a tag as
// rich text, and a label's text may hold a file's line, a file's name or a library row, whose
// markup would otherwise draw headings or load images. A label meant to be rich says so itself,
// and escapes what it puts in.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// A label of plain text, not placed.
QLabel* nouvelleEtiquette(QWidget* parent = nullptr, const QString& texte = {});
// For a label made otherwise (a class of its own).
void enTexteBrut(QLabel& etiquette);

QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte);
QLabel* creerEtiquette(QWidget* parent, QPoint coin, const QString& texte, const QFont& police);

void afficher(QLabel& etiquette, const QString& texte);
