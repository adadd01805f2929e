// The game's one kind of message: a modal box of one line with an OK button, centred on the
// screen and titled with the application's name. Returns once the person has dismissed it.
#pragma once

#include <QString>

void afficherMessage(const QString& texte);
