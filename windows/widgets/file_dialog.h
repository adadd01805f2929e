// The file dialogs of saved games: the documents folder (the home folder where there is none), the
// games' filter, and when saving a proposed name, the moment of the save. Where Qt shows its own
// dialog rather than the desktop's, the list's columns of size, kind and date fit their French
// texts and the name takes the rest.
#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// The file chosen, or an empty text when the person gives up. A save proposes the name of now.
QString choisirFichierPartie(QWidget* parent, bool enregistrer);
// The same, a save proposing the name of the moment the game was played: an old game keeps its
// own date.
QString choisirFichierPartieDu(QWidget* parent, bool enregistrer, const QDateTime& moment);
