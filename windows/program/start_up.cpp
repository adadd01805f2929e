/*
 * Triggers the demonstration's menu action without showing the start window, ignoring any file;
 * otherwise shows that window before opening the file.
 */
#include "windows/program/start_up.h"

#include "windows/programme/programme.h"
#include "windows/start/Unit1.h"

#include <QAction>

void demarrer(tprogramme& programme, TForm1& Form1, const tdepart& depart) {
    if (depart.demonstration)
        return Form1.menu.demonstration->trigger();
    Form1.show();
    if (!depart.fichier.isEmpty())
        programme.ouvrirFichier(depart.fichier);
}
