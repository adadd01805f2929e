// The board window's menu bar, above the board: a game's commands and the help, in French, with
// the shortcuts that desktop games use. The window connects the actions and enables each one only
// when it can act.
#pragma once

class QAction;
class QMenuBar;

struct tmenuPlateau {
    QAction* nouvelle_partie; // Ctrl+N: the same choices as the last start
    QAction* ouvrir;          // Ctrl+O: a saved game
    QAction* enregistrer;     // Ctrl+S: the game being played, to a file
    QAction* annuler;         // Ctrl+Z: back to the previous turn
    QAction* retablir;        // Ctrl+Shift+Z: the turn taken back, again
    QAction* conseil;         // H: the pit the computer would play
    QAction* fermer;          // Ctrl+W: as the title bar's close button
    QAction* quitter;         // Ctrl+Q: as from the start window, the game kept
    QAction* historique;      // Ctrl+L: the list of the game's moves
    QAction* analyse;         // A, on and off: every move's value below the board
    QAction* revoir;          // R: each move of the game against the best one
    QAction* semailles;       // on and off, remembered: each move shown slowly as it is played
    QAction* revoir_coup;     // Space, from the board: the move that led to the board, slowly
    QAction* regles;          // F1
    QAction* a_propos;
};

tmenuPlateau creerMenuPlateau(QMenuBar& barre);
