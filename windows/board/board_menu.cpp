/*
 * Fills the given menu bar with three menus and returns pointers to their actions. Nothing is
 * connected or disabled here: the caller does that through the returned structure.
 */
#include "windows/board/board_menu.h"

#include "windows/widgets/menu_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

tmenuPlateau creerMenuPlateau(QMenuBar& barre) {
    // Inside the window on every desktop, never moved to a global menu.
    barre.setNativeMenuBar(false);
    // Value-initialised, so every pointer is null until its action is created below.
    tmenuPlateau m{};
    QMenu& partie = *barre.addMenu("&Partie");
    m.nouvelle_partie =
        ajouterAction(partie, "&Nouvelle partie", QKeySequence(Qt::CTRL | Qt::Key_N));
    m.ouvrir = ajouterAction(partie, "&Ouvrir une partie…", QKeySequence(Qt::CTRL | Qt::Key_O));
    m.enregistrer =
        ajouterAction(partie, "&Enregistrer la partie…", QKeySequence(Qt::CTRL | Qt::Key_S));
    partie.addSeparator();
    m.annuler = ajouterAction(partie, "&Annuler le coup", QKeySequence(Qt::CTRL | Qt::Key_Z));
    m.retablir =
        ajouterAction(partie, "&Rétablir le coup", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // A bare letter, like A and R below, with no modifier to hold.
    m.conseil = ajouterAction(partie, "&Conseil", QKeySequence(Qt::Key_H));
    partie.addSeparator();
    m.fermer = ajouterAction(partie, "&Fermer", QKeySequence(Qt::CTRL | Qt::Key_W));
    m.quitter = ajouterAction(partie, "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The mnemonic is on the f because Aide, in the same bar, takes the A.
    QMenu& affichage = *barre.addMenu("A&ffichage");
    m.historique =
        ajouterAction(affichage, "&Historique des coups", QKeySequence(Qt::CTRL | Qt::Key_L));
    m.analyse = ajouterAction(affichage, "A&nalyse", QKeySequence(Qt::Key_A));
    // Checkable, so choosing the entry or pressing its key flips the mark before the action's
    // triggered signal goes out.
    m.analyse->setCheckable(true);
    m.revoir = ajouterAction(affichage, "&Revoir la partie", QKeySequence(Qt::Key_R));
    affichage.addSeparator();
    m.semailles = ajouterAction(affichage, "&Semailles animées");
    m.semailles->setCheckable(true);
    // Space only while the board has the keyboard: a focused button keeps its own Space.
    m.revoir_coup = ajouterAction(affichage, "Revoir le &coup", QKeySequence(Qt::Key_Space));
    // With this context Qt answers the key only when a widget holding the action has the focus;
    // the default context would take Space throughout the window.
    m.revoir_coup->setShortcutContext(Qt::WidgetShortcut);
    QMenu& aide = *barre.addMenu("&Aide");
    m.regles = ajouterAction(aide, "&Règles du jeu", QKeySequence(Qt::Key_F1));
    m.a_propos = ajouterAction(aide, "À &propos de Grenalo");
    return m;
}
