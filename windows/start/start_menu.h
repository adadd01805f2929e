// The start window's menu bar, above its client area: resuming the kept game, the finished games,
// the person's progress and exercises, opening a saved one, the demonstration and quitting; the
// help, as in the board window. While a game is kept, a button in the bar's right corner resumes it
// too, where a person looks first.
#pragma once

class QAction;
class QMenuBar;
class QPushButton;

struct tmenuDepart {
    QAction* reprendre;     // the game closed last, or the newest interrupted game
    QAction* interrompues;  // the list of the interrupted games, to resume or delete one
    QAction* derniere;      // the last finished game, on the board to be reviewed
    QAction* parties;       // the library of finished games, one to be reviewed
    QAction* progres;       // the person's results and loss per move against the computer
    QAction* exercices;     // positions of their own games where they went wrong
    QAction* ouvrir;        // Ctrl+O: a saved game
    QAction* demonstration; // the computer plays both sides
    QAction* quitter;       // Ctrl+Q
    QAction* regles;        // F1
    QAction* a_propos;
    QPushButton* bouton_reprendre; // in the menu bar's right corner
};

tmenuDepart creerMenuDepart(QMenuBar& barre);
