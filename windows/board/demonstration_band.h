// The line below the board's area during a demonstration, where the analysis band sits in a game:
// the board's own caption stays "Grenalo", so this says what the person is watching and how to
// stop it. A click on it stops the demonstration as a click on the board does.
#pragma once

#include <QLabel>

class tbandeDemonstration : public QLabel {
    Q_OBJECT

  public:
    explicit tbandeDemonstration(QWidget* parent);

  signals:
    void clique();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
