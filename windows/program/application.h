// Who the program is to the desktop: its name, shown on the task bar and as the title of every
// message box, its icon, the desktop entry that goes with it, and the language of Qt's own texts.
#pragma once

#include <QString>

class QTranslator;

void presenterApplication();

// Qt's own texts in French: the standard context menus of text fields, the file dialogs, the
// names of keys in shortcuts ("Maj", not "Shift") and the command line's usage. Installs Qt's
// French translation (qtbase_fr, from `dossier`, Qt's translations folder by default) on the
// running application, which owns it from then on; deleting it takes the texts back to English.
// Without the file the program runs all the same, in Qt's English, and says nothing: it returns
// nullptr. Call it before any text is built, since texts already shown keep their language.
QTranslator* traduireQt();
QTranslator* traduireQt(const QString& dossier);

// Qt's formats in French whatever the system's locale: numbers with the decimal comma, sizes in
// "Kio", French dates, in the program's texts (QLocale's default) and in the file dialogs, which
// read the system's locale. That one is read from the environment once, at its first use: call
// this after the application object is built (whose setlocale must see the person's own
// environment) and before anything formats a number.
void formatsFrancais();
