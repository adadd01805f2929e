// The board of an exercise: the board window's own drawing and geometry, scaled down to fit a
// dialog, so that a position looks exactly as it did in the game and a pit answers a click where
// it shows. It only draws what it is given and says which pit of bas's row was pressed.
#pragma once

#include "windows/drawing/board_drawing.h"

#include <QWidget>

#include <functional>

namespace progres {

class tplateauExercice : public QWidget {
  public:
    explicit tplateauExercice(QWidget* parent);

    void montrer(const tvuePlateau& vue);
    const tvuePlateau& vue() const { return vue_; }
    // A press on a pit of bas's row, by its column, 0 to 5 left to right.
    std::function<void(int colonne)> surCase;
    // Where a pit of bas's row shows, in the widget's pixels: the tests click there.
    QPoint centreDeCaseBas(int colonne) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    tvuePlateau vue_;
    double echelle() const;
};

} // namespace progres
