// The curve of a reviewed game: after each move, the value of the position for bas (the move's
// value for the player who played it, turned to bas's side), so that the game's turns show as the
// curve crosses zero and its mistakes as steps down for their player; a finished game's last point
// is its real result, the seeds left collected. The mistakes are marked, and so is the move the
// board shows. A click on a point asks for that move.
//
// It reads the moves and their judgements from the model the list shows (move_model.h) and
// follows its changes point by point: a move judged moves or adds its point alone, so that a long
// review does not redraw the whole curve at each move. Each point's x is the move's number in the
// list's "Coup" column.
#pragma once

#include "windows/board/move_model.h"

#include <QChartView>

#include <cstddef>
#include <map>
#include <optional>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class tcourbePartie : public QChartView {
    Q_OBJECT

  public:
    explicit tcourbePartie(QWidget* parent);

    void suivre(const tmodeleCoups& modele);
    // The finished game's result, bas's seeds less haut's, for its last point; nothing for a game
    // that goes on.
    void fixerResultat(std::optional<int32_t> marge_bas);
    // Where the point of a move is drawn, in the view's coordinates: for a click.
    QPoint positionDuCoup(std::size_t numero) const;
    // The plotted value of the move with this number, and the one marked as the board's.
    std::optional<double> valeurDuCoup(std::size_t numero) const;
    std::optional<std::size_t> coupMarque() const;

  signals:
    // A click near the point of the move with this number (the opening is 0, else the first
    // move is 1).
    void coupClique(std::size_t numero);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    const tmodeleCoups* modele_ = nullptr;
    QLineSeries* valeurs_;
    QScatterSeries* erreurs_;
    QScatterSeries* courant_;
    QValueAxis* axe_x_;
    QCategoryAxis* axe_y_;
    int bord_ = 0; // the value at the chart's edge
    std::optional<int32_t> resultat_;
    std::map<int, QPointF> erreurs_points_; // by move
    std::optional<std::size_t> coup_marque_;

    QPointF point(int i) const;
    void actualiser(int premier, int dernier); // the moves whose points may have changed
    void toutRefaire();
    void actualiserCourant();
    void actualiserAxes();
};
