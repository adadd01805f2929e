// "À propos de Grenalo": the name, the version the build gives the program, what the game is in
// one sentence, and the licence. Like the rules window it changes nothing in the game and is not
// modal; there is one, raised when asked for again.
#pragma once

class QWidget;

// Opens the box over `parent`, a window that owns it; OK, Return or Escape closes it.
void montrerAPropos(QWidget* parent);
