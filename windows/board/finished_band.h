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

// "Partie terminée : Bas a gagné, 27 graines à 21."
QString texteDeResultat(const tscores& resultat);
