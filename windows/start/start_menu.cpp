#include "windows/start/start_menu.h"

#include "windows/widgets/menu_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

tmenuDepart creerMenuDepart(QMenuBar& barre) {
    // Inside the window on every desktop, never moved to a global menu.
    barre.setNativeMenuBar(false);
    tmenuDepart m{};
    QMenu& partie = *barre.addMenu("&Partie");
    m.reprendre = ajouterAction(partie, "&Reprendre la partie");
    m.interrompues = ajouterAction(partie, "Parties &interrompues…");
    m.derniere = ajouterAction(partie, "Re&voir la dernière partie");
    m.parties = ajouterAction(partie, "&Mes parties…");
    m.progres = ajouterAction(partie, "&Progrès…");
    m.exercices = ajouterAction(partie, "&Exercices…");
    m.ouvrir = ajouterAction(partie, "&Ouvrir une partie…", QKeySequence(Qt::CTRL | Qt::Key_O));
    m.demonstration = ajouterAction(partie, "&Démonstration");
    partie.addSeparator();
    m.quitter = ajouterAction(partie, "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu& aide = *barre.addMenu("&Aide");
    m.regles = ajouterAction(aide, "&Règles du jeu", QKeySequence(Qt::Key_F1));
    m.a_propos = ajouterAction(aide, "À &propos de Grenalo");
    m.bouton_reprendre = new QPushButton("Reprendre la partie", &barre);
    // A button that looks like one, with its border and its hover, beside the menus' titles.
    m.bouton_reprendre->setFlat(false);
    m.bouton_reprendre->setAutoDefault(false);
    // Out of the tab order, which stays that of the controls below; the menu reaches it too.
    m.bouton_reprendre->setFocusPolicy(Qt::NoFocus);
    barre.setCornerWidget(m.bouton_reprendre, Qt::TopRightCorner);
    return m;
}
