// Windows open in the middle of the screen the first time, and where they were left after that.
#pragma once

class QWidget;

class tplacement {
  public:
    // Call as the window is about to show.
    void avantAffichage(QWidget& fenetre);

  private:
    bool deja_placee_ = false;
};
