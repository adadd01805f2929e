// Stands in for the windows in tests: remembers every message, repaint and return to the start
// window, in order, so a test can say exactly what a person would have seen.
#pragma once

#include "rules/platform.h"

#include <string>
#include <vector>

class tenregistreur : public tfenetres {
  public:
    tenregistreur() { installerFenetres(this); }
    ~tenregistreur() override { installerFenetres(nullptr); }
    tenregistreur(const tenregistreur&) = delete;
    tenregistreur& operator=(const tenregistreur&) = delete;

    void message(const std::string& texte) override {
        messages.push_back(texte);
        evenements.push_back("message: " + texte);
    }
    void repeindre() override {
        ++repeints;
        evenements.push_back("repeindre");
    }
    void retourDepart() override {
        ++retours;
        evenements.push_back("retour");
    }

    std::vector<std::string> messages;
    std::vector<std::string> evenements;
    int repeints = 0;
    int retours = 0;
};
