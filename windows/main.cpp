#include "computer/random.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/application.h"
#include "windows/command_line.h"
#include "windows/platform_qt.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const std::optional<int> statut = repondreAvantLesFenetres(argc, argv))
        return *statut;
    QApplication application(argc, argv);
    traduireQt();
    presenterApplication();
    semerHasardDepuisHorloge();
    TForm1 Form1;
    TForm2 Form2(Form1);
    tfenetresQt fenetres(Form2);
    Form1.show();
    return application.exec();
}
