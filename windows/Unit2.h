// The board window: it draws the game, sets a new game up each time it opens, turns clicks on the
// pits into moves, and hands the turn to the computer, whose search runs off this thread. Painting
// never lets waiting events through, and a message box, whose own loop does, blocks input to this
// window while it shows: so clicks are taken one at a time, and a game ends exactly once. The
// window plays moves through the game's owner (rules/current_game.h) and only reads the state.
#pragma once

#include "rules/current_game.h"
#include "windows/placement.h"
#include "windows/thinking.h"

#include <QWidget>

#include <optional>

class QLabel;
class TForm1;
class tcanevas;
class tsurfaceDessin;

class TForm2 : public QWidget {
  public:
    explicit TForm2(TForm1& Form1);

    tsurfaceDessin* PaintBox1;
    QLabel* Label1;
    QLabel* Label2;

    // The board window drawn again before this returns.
    void repeindre();
    // The game is over or abandoned: back to the start window.
    void retourDepart();
    // The computer is looking for its move; the person's clicks are not moves meanwhile.
    bool reflechit() const { return reflexion_.enCours(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    TForm1& Form1;
    treflexion reflexion_;
    tplacement placement_;
    bool partie_en_cours_ = false;
    bool ouverture_ = false; // the computer's first move of the game is being searched

    void FormShow();
    void FormActivate();
    void FormClose();
    void PaintBox1Paint(tcanevas& canevas);
    void PaintBox1MouseDown(Qt::MouseButton bouton, QPoint point);

    void clicDeuxPersonnes(QPoint point);
    void clicContreOrdinateur(QPoint point);
    std::optional<tsuite> jouerEtMontrerClic(QPoint point);
    void lancerTourCPU();
    void jouerReponse(const tanalyse& analyse);
    void jouerOuverture(const tanalyse& analyse);
    void terminer();
    void abandonnerPartie();
};
