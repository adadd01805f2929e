// The curve of a reviewed game: after each move, the value of the position for bas (the move's
// value for the player who played it, turned to bas's side), so that the game's turns show as the
// curve crosses zero and its mistakes as steps down for their player. The mistakes are marked,
// and so is the move the board shows. A row emptied (±10000) sits at the chart's edge. A click on
// a point asks for that move.
#pragma once

#include "computer/review.h"

#include <QChartView>

#include <cstddef>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

struct tcourbeAffichee {
    std::vector<tcoupAJuger> coups;
    std::vector<tjugement> jugements; // of the first moves
    std::size_t courant = 0;          // the moves on the board
    bool ouverture = false;           // the first move is the computer's opening, numbered 0
};

class tcourbePartie : public QChartView {
    Q_OBJECT

  public:
    explicit tcourbePartie(QWidget* parent);

    void afficher(const tcourbeAffichee& courbe);
    // Where the point of a move is drawn, in the view's coordinates: for a click.
    QPoint positionDuCoup(std::size_t numero) const;

  signals:
    // A click near the point of the move with this number (the opening is 0, else the first
    // move is 1).
    void coupClique(std::size_t numero);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QLineSeries* valeurs_;
    QScatterSeries* erreurs_;
    QScatterSeries* courant_;
    QValueAxis* axe_x_;
    QValueAxis* axe_y_;
    double bord_ = 6; // the value at the chart's edge
    std::size_t premier_numero_ = 1;
    std::size_t nb_points_ = 0;
};
