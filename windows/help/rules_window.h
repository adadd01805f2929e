// The rules as this program plays them, in a window of their own for a newcomer: plain French,
// one section for each rule, and under each its examples, drawn as the board window draws the
// board; then how to play in this program: the start window's settings, the board window, and
// every command of the menus with its shortcut. The examples come from rules_examples.h, so the
// pictures show what the rules do; each picture also says in words what it shows, under it, where
// a screen reader reads it. Reading them changes nothing in the game, so the window is not modal:
// a person can keep it open beside the board.
#pragma once

#include <QDialog>

class QTextBrowser;

class tfenetreRegles : public QDialog {
    Q_OBJECT

  public:
    explicit tfenetreRegles(QWidget* parent);

    QTextBrowser* texte;
};

// Opens the one rules window over `parent`, a window that owns it, or raises it when it is already
// open. Escape or "Fermer" closes it.
void montrerRegles(QWidget* parent);
