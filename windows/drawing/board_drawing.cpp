#include "windows/drawing/board_drawing.h"

#include "windows/drawing/canvas.h"
#include "windows/drawing/geometry.h"
#include "windows/widgets/fonts.h"

namespace {

const QColor marron(128, 0, 0);
const QColor jaune(255, 255, 0);
const QColor rouge(255, 0, 0);
const QColor noir(0, 0, 0);

// The counts are drawn 64 pixels high: 48 points at the 96 dots per inch the board is laid out for.
constexpr int hauteur_nombres = 64;
constexpr int epaisseur_conseil = 6;

// The discs and the rectangles overlap; outlined in maroon too, their seams do not show.
void dessinerCorps(tcanevas& c) {
    c.couleurCrayon(marron);
    c.couleurPinceau(marron);
    for (int rangee = 0; rangee < 2; ++rangee) {
        c.ellipse(boutGauche(rangee));
        c.ellipse(boutDroit(rangee));
    }
    for (int rangee = 0; rangee < 2; ++rangee)
        c.rectangle(milieu(rangee));
}

QPoint milieuHaut(const QRect& r) {
    return QPoint(r.left() + r.width() / 2, r.top());
}
QPoint milieuBas(const QRect& r) {
    return QPoint(r.left() + r.width() / 2, r.top() + r.height());
}

void ligne(tcanevas& c, QPoint de, QPoint a) {
    c.deplacerVers(de);
    c.ligneVers(a);
}

// The outer halves of the ends' discs, and the long edges; the middle line is drawn twice, once
// for each bar, which changes nothing on screen.
void dessinerContour(tcanevas& c) {
    c.couleurCrayon(noir);
    for (int rangee = 0; rangee < 2; ++rangee) {
        const QRect gauche = boutGauche(rangee);
        const QRect droit = boutDroit(rangee);
        c.arc(gauche, milieuHaut(gauche), milieuBas(gauche));
        ligne(c, milieuHaut(gauche), milieuHaut(droit));
        ligne(c, milieuBas(gauche), milieuBas(droit));
        c.arc(droit, milieuBas(droit), milieuHaut(droit));
    }
}

bool estDerniereCase(const tvuePlateau& vue, tcase k) {
    return vue.derniere_case != -1 && k.colonne == vue.derniere_case &&
           k.rangee == rangee(vue.dernier_joueur);
}

void dessinerCases(tcanevas& c, const tvuePlateau& vue) {
    c.couleurCrayon(noir);
    c.couleurPinceau(jaune);
    c.police(policeComic(hauteur_nombres));
    for (int colonne = 0; colonne < nb_colonnes; ++colonne) {
        for (int r = 0; r < 2; ++r)
            c.ellipse(cercleDeCase({colonne, r}));
        for (int r = 0; r < 2; ++r) {
            const tcase k{colonne, r};
            c.couleurTexte(estDerniereCase(vue, k) ? rouge : noir);
            c.ecrire(positionNombre(k), QString::number(vue.tableau[r][colonne]));
        }
    }
}

void dessinerConseil(tcanevas& c, tcase conseil) {
    c.couleurCrayon(couleur_conseil);
    c.anneau(anneauDeConseil(conseil), epaisseur_conseil);
}

// Inside the hint's ring, so that both show when a step touches the advised pit.
void dessinerEntourees(tcanevas& c, const tvuePlateau& vue) {
    c.couleurCrayon(vue.entourees_prises ? couleur_prises : couleur_semailles);
    for (tcase k : vue.entourees)
        c.anneau(anneauDeSemailles(k), epaisseur_conseil);
}

} // namespace

void dessinerPlateau(tcanevas& canevas, const tvuePlateau& vue) {
    dessinerCorps(canevas);
    dessinerContour(canevas);
    dessinerCases(canevas, vue);
    if (vue.conseil)
        dessinerConseil(canevas, *vue.conseil);
    dessinerEntourees(canevas, vue);
}
