#include "windows/program/platform_qt.h"

#include "windows/board/Unit2.h"
#include "windows/start/Unit1.h"
#include "windows/widgets/message_box.h"

#include <QApplication>

QWidget* fenetreDuMessage(TForm2& form2) {
    if (QWidget* modale = QApplication::activeModalWidget())
        return modale;
    if (form2.isVisible())
        return &form2;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TForm1*>(w) && w->isVisible())
            return w;
    return nullptr;
}

tfenetresQt::tfenetresQt(TForm2& form2) : form2_(form2) {
    installerFenetres(this);
}

tfenetresQt::~tfenetresQt() {
    installerFenetres(nullptr);
}

void tfenetresQt::message(const std::string& texte) {
    form2_.avantMessage();
    afficherMessage(QString::fromStdString(texte), fenetreDuMessage(form2_));
}

void tfenetresQt::repeindre() {
    form2_.repeindre();
}

void tfenetresQt::retourDepart() {
    form2_.retourDepart();
}
