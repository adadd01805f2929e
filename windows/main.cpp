#include "computer/random.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/application.h"
#include "windows/command_line.h"
#include "windows/platform_qt.h"

#include <QAction>
#include <QApplication>

int main(int argc, char** argv) {
    const tdepart depart = repondreAvantLesFenetres(argc, argv);
    if (depart.statut)
        return *depart.statut;
    QApplication application(argc, argv);
    traduireQt();
    presenterApplication();
    semerHasardDepuisHorloge();
    TForm1 Form1;
    TForm2 Form2(Form1);
    tfenetresQt fenetres(Form2);
    if (depart.demonstration)
        Form1.menu.demonstration->trigger();
    else
        Form1.show();
    return application.exec();
}
