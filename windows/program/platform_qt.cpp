/*
 * Carries out what the rules ask of the windows, passing each request to the board form, a message
 * box or the programme. Construction installs the object and the check that holds messages back
 * while a box shows; destruction undoes both in reverse order.
 */
#include "windows/program/platform_qt.h"

#include "windows/board/Unit2.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"
#include "windows/widgets/message_box.h"

#include <QApplication>

QWidget* fenetreDuMessage(TForm1& form1, TForm2& form2) {
    if (QWidget* modale = QApplication::activeModalWidget())
        return modale;
    if (form2.isVisible())
        return &form2;
    if (form1.isVisible())
        return &form1;
    // With neither window showing, the box gets no parent rather than a hidden one.
    return nullptr;
}

tfenetresQt::tfenetresQt(tprogramme& programme, TForm1& form1, TForm2& form2)
    : programme_(programme), form1_(form1), form2_(form2) {
    installerFenetres(this);
    programme_.tenirMessagesPendant(uneBoiteSAffiche);
}

tfenetresQt::~tfenetresQt() {
    programme_.tenirMessagesPendant({});
    installerFenetres(nullptr);
}

void tfenetresQt::message(const std::string& texte) {
    form2_.avantMessage();
    afficherMessage(QString::fromStdString(texte), fenetreDuMessage(form1_, form2_));
}

void tfenetresQt::repeindre() {
    form2_.repeindre();
}

void tfenetresQt::retourDepart() {
    programme_.finDePartie();
}
