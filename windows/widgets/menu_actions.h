// Menu items as both windows make them, and a menu bar's items handed to another window whose
// keys should reach them.
#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QString;

// An item added to a menu, with its shortcut.
QAction* ajouterAction(QMenu& menu, const QString& texte, const QKeySequence& raccourci = {});

// Every item of the bar's menus, for another window whose keys should reach them too.
QList<QAction*> actionsDesMenus(const QMenuBar& barre);
