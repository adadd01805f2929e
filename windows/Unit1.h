// The start window: the person chooses two people on one screen, or a game against the computer
// with its depth, its difficulty and who moves first. Either button writes the settings, hides
// this window and asks for the board window; closing this window ends the program.
#pragma once

#include "windows/placement.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class tchampNombre;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    TForm1();

    QLabel* Label4;
    QLabel* Label2;
    QLabel* Label3;
    tchampNombre* SpinEdit1;
    QSlider* track;
    QLabel* Label1;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    QPushButton* Button2;

  signals:
    // The settings are written: the board window should show and set up a game.
    void plateauDemande();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    tplacement placement_;

    void trackChange(int position);
    void Button1Click();
    void Button2Click();
};
