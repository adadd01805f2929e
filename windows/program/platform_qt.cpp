#include "windows/program/platform_qt.h"

#include "windows/board/Unit2.h"
#include "windows/program/message_box.h"

tfenetresQt::tfenetresQt(TForm2& form2) : form2_(form2) {
    installerFenetres(this);
}

tfenetresQt::~tfenetresQt() {
    installerFenetres(nullptr);
}

void tfenetresQt::message(const std::string& texte) {
    form2_.avantMessage();
    afficherMessage(QString::fromStdString(texte));
}

void tfenetresQt::repeindre() {
    form2_.repeindre();
}

void tfenetresQt::retourDepart() {
    form2_.retourDepart();
}
