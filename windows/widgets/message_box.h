// The game's one kind of message: a modal box of one line with an OK button, centred on the
// screen and titled with the application's name. Returns once the person has dismissed it. Its
// parent is the window it speaks of, so that it stays above that one, whatever else is opened or
// raised meanwhile.
//
// Every box of the game looks the same: the windows' font (Tahoma, 11 pixels), a plain "OK"
// without the icon some desktops put on it, and at least 250 pixels across, so that a short text
// does not squeeze the title "Grenalo" beside the title bar's buttons.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

void afficherMessage(const QString& texte, QWidget* parent = nullptr);

// The game's look for a box, once its text and buttons are set. Its text is plain: whatever it
// quotes (a file's line, a name, a library row) is shown as written, never as rich text; a box of
// the program's own rich text sets its format after, and escapes what it puts in.
void mettreEnFormeBoite(QMessageBox& boite);

// A message box shows now, over any window: the messages that come at any moment wait for it.
bool uneBoiteSAffiche();
