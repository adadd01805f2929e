// The line below the board's area while a finished game is reviewed, where the analysis band sits
// in a game: the board shows a position of the game, and this says that the game is over and how
// it ended, the seeds left on the board collected.
#pragma once

#include "rules/board.h"

#include <QLabel>

class tbandeFin : public QLabel {
    Q_OBJECT

  public:
    explicit tbandeFin(QWidget* parent);

    void afficher(const tscores& resultat);
};

// "Partie terminée : bas a gagné, 27 graines à 21, graines restantes comprises." The board shows
// the seeds before they are collected, so the line says that its count includes them.
QString texteDeResultat(const tscores& resultat);
