// The start window's menu bar, above its client area: resuming the kept game, opening a saved
// one, the demonstration and quitting; the help, as in the board window. While a game is kept, a
// button in the bar's right corner resumes it too, where a person looks first.
#pragma once

class QAction;
class QMenuBar;
class QPushButton;

struct tmenuDepart {
    QAction* reprendre;     // the game closed last, or the newest interrupted game
    QAction* interrompues;  // the list of the interrupted games, to resume or delete one
    QAction* derniere;      // the last finished game, on the board to be reviewed
    QAction* ouvrir;        // Ctrl+O: a saved game
    QAction* demonstration; // the computer plays both sides
    QAction* quitter;       // Ctrl+Q
    QAction* regles;        // F1
    QAction* a_propos;
    QPushButton* bouton_reprendre; // in the menu bar's right corner
};

tmenuDepart creerMenuDepart(QMenuBar& barre);
