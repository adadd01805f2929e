// What the rules ask of the windows, filled in with Qt: real message boxes, and the board window
// for repainting and for going back to the start window. Installed for as long as it lives.
#pragma once

#include "rules/platform.h"

class QWidget;
class TForm2;

// The window a message speaks of, which the box stays above: a dialog open over the game (a file
// dialog while a demonstration ends), else the board window while it shows, else the start window.
QWidget* fenetreDuMessage(TForm2& form2);

class tfenetresQt final : public tfenetres {
  public:
    explicit tfenetresQt(TForm2& form2);
    ~tfenetresQt() override;
    tfenetresQt(const tfenetresQt&) = delete;
    tfenetresQt& operator=(const tfenetresQt&) = delete;

    void message(const std::string& texte) override;
    void repeindre() override;
    void retourDepart() override;

  private:
    TForm2& form2_;
};
