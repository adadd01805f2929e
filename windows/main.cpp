/*
 * Runs the program: the command line is answered first and may end it with a status before
 * QApplication exists; otherwise the programme, its windows and the Qt adapters are built and the
 * event loop runs.
 */
#include "computer/random.h"
#include "windows/board/Unit2.h"
#include "windows/program/answers_qt.h"
#include "windows/program/application.h"
#include "windows/program/command_line.h"
#include "windows/program/platform_qt.h"
#include "windows/program/start_up.h"
#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    const tdepart depart = repondreAvantLesFenetres(argc, argv);
    if (depart.statut)
        return *depart.statut;
    QApplication application(argc, argv);
    traduireQt();
    presenterApplication();
    semerHasardDepuisHorloge();
    tprogramme programme;
    TForm1 Form1(programme);
    TForm2 Form2(programme);
    // Declared after what they refer to, so they are destroyed first.
    tfenetresQt fenetres(programme, Form1, Form2);
    treponsesQt reponses(programme, Form1, Form2);
    demarrer(programme, Form1, depart);
    return application.exec();
}
