// A plain drawing surface whose painting and mouse presses belong to the window that holds it:
// the window's handlers do the work, the surface only hands them a canvas or a press.
#pragma once

#include <QWidget>

#include <functional>

class tcanevas;

class tsurfaceDessin : public QWidget {
  public:
    explicit tsurfaceDessin(QWidget* parent);

    std::function<void(tcanevas&)> surPeinture;
    // Every press counts, the second press of a double click too.
    std::function<void(Qt::MouseButton, QPoint)> surSourisEnfoncee;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
