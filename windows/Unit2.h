// The board window: it draws the game, sets a new game up each time it opens, turns clicks on the
// pits into moves, and hands the turn to the computer, whose search runs off this thread. Every
// handler runs to its end before the next one starts (painting never lets events through), so a
// click is taken once the current one is done and a game ends exactly once.
#pragma once

#include "windows/placement.h"
#include "windows/thinking.h"

#include <QWidget>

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
    bool jouerEtMontrerClic(QPoint point);
    bool jouerClic(QPoint point);
    void lancerTourCPU();
    void jouerReponse(const tanalyse& analyse);
    void jouerOuverture(uint8_t coup);
    void terminer();
    void abandonnerPartie();
};
