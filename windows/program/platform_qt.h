// What the rules ask of the windows, filled in with Qt: real message boxes over the window they
// speak of, the board window for repainting, and the programme for the game's end. The keeper's
// messages wait while a box shows. Installed for as long as it lives.
#pragma once

#include "rules/platform.h"

class QWidget;
class TForm1;
class TForm2;
class tprogramme;

// The window a message speaks of, which the box stays above: a dialog open over the game (a file
// dialog while a demonstration ends), else the board window while it shows, else the start window.
QWidget* fenetreDuMessage(TForm1& form1, TForm2& form2);

class tfenetresQt final : public tfenetres {
  public:
    tfenetresQt(tprogramme& programme, TForm1& form1, TForm2& form2);
    ~tfenetresQt() override;
    tfenetresQt(const tfenetresQt&) = delete;
    tfenetresQt& operator=(const tfenetresQt&) = delete;

    void message(const std::string& texte) override;
    void repeindre() override;
    void retourDepart() override;

  private:
    tprogramme& programme_;
    TForm1& form1_;
    TForm2& form2_;
};
