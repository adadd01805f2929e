/*
 * Answers the command line first, then builds the application and its windows and runs the event
 * loop.
 */
#include "computer/random.h"
#include "windows/board/Unit2.h"
#include "windows/program/application.h"
#include "windows/program/command_line.h"
#include "windows/program/platform_qt.h"
#include "windows/program/start_up.h"
#include "windows/start/Unit1.h"

#include <QAction>
#include <QApplication>

int main(int argc, char** argv) {
    const tdepart depart = repondreAvantLesFenetres(argc, argv);
    if (depart.statut)
        return *depart.statut;
    // Declared before the windows, so it is destroyed after them.
    QApplication application(argc, argv);
    // Installed again: the earlier translator went with the short-lived application.
    traduireQt();
    presenterApplication();
    semerHasardDepuisHorloge();
    TForm1 Form1;
    TForm2 Form2(Form1);
    tfenetresQt fenetres(Form2);
    demarrer(Form1, Form2, depart);
    return application.exec();
}
