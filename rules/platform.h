// The few things the rules ask of the windows: a modal message of one line with an OK button, an
// immediate repaint of the board window, and the return from the board window to the start
// window. The windows install a real implementation; tests install a recorder. Until one is
// installed, nothing is shown.
#pragma once

#include <string>

class tfenetres {
  public:
    virtual ~tfenetres() = default;
    // Returns once the person has dismissed the message.
    virtual void message(const std::string& texte) = 0;
    // Returns once the board window shows the current state.
    virtual void repeindre() = 0;
    // Hides the board window and shows the start window.
    virtual void retourDepart() = 0;
};

// The installed implementation; nullptr restores the silent default. The caller keeps ownership.
void installerFenetres(tfenetres* fenetres);
tfenetres& fenetres();
