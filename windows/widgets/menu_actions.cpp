/*
 * Creates menu items with their shortcuts and collects the items a menu bar's menus hold, one
 * level deep.
 */
#include "windows/widgets/menu_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QAction* ajouterAction(QMenu& menu, const QString& texte, const QKeySequence& raccourci) {
    QAction* a = menu.addAction(texte);
    a->setShortcut(raccourci);
    return a;
}

// The list points to the menus' own actions; an item opening a submenu is listed without its
// contents.
QList<QAction*> actionsDesMenus(const QMenuBar& barre) {
    QList<QAction*> actions;
    for (const QAction* titre : barre.actions())
        if (titre->menu())
            for (QAction* a : titre->menu()->actions())
                if (!a->isSeparator())
                    actions << a;
    return actions;
}
