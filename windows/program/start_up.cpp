/*
 * Picks what opens first. A demonstration starts through its own menu action, and wins over a file
 * named as well.
 */
#include "windows/program/start_up.h"

#include "windows/board/Unit2.h"
#include "windows/start/Unit1.h"

#include <QAction>

void demarrer(TForm1& Form1, TForm2& Form2, const tdepart& depart) {
    if (depart.demonstration)
        return Form1.menu.demonstration->trigger();
    Form1.show();
    if (!depart.fichier.isEmpty())
        Form2.ouvrirFichier(depart.fichier);
}
