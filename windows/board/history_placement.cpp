#include "windows/board/history_placement.h"

#include "windows/board/history_window.h"
#include "windows/drawing/geometry.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int ecart = 8;

// Between the two bounds; the lower one when the screen is too small for both.
int entre(int v, int bas, int haut) {
    return std::max(bas, std::min(v, haut));
} // between the board window and the list
constexpr int hauteur_voulue = 760; // the list beside the board: a curve and a dozen rows

int64_t aireCouverte(const QRect& liste, const std::vector<QRect>& a_voir) {
    int64_t aire = 0;
    for (const QRect& r : a_voir) {
        const QRect commun = liste.intersected(r);
        aire += int64_t(commun.width()) * commun.height();
    }
    return aire;
}

// The list beside the board, as tall as the screen allows: on the side needing the smaller move
// of the board, the right one when both need none.
tplacesHistorique cote(const QRect& ecran, const QRect& plateau, const QSize& voulue) {
    const QSize liste(voulue.width(),
                      std::min(std::max(voulue.height(), hauteur_voulue), ecran.height()));
    const int haut = entre(plateau.top(), ecran.top(), ecran.bottom() + 1 - liste.height());
    // How far the board must move left for the list to fit on its right, or right for the left.
    const int a_droite = std::max(0, plateau.right() + ecart + liste.width() - ecran.right());
    const int a_gauche = std::max(0, ecran.left() - (plateau.left() - ecart - liste.width()));
    if (a_droite <= a_gauche) {
        const QPoint p = plateau.topLeft() - QPoint(a_droite, 0);
        return {p, QRect({p.x() + plateau.width() + ecart, haut}, liste)};
    }
    const QPoint p = plateau.topLeft() + QPoint(a_gauche, 0);
    return {p, QRect({p.x() - ecart - liste.width(), haut}, liste)};
}

// The corner of the screen where the list covers the least; the right first on a tie.
tplacesHistorique coin(const QRect& ecran, const QRect& plateau, const QSize& liste,
                       const std::vector<QRect>& a_voir) {
    const int droite = ecran.right() + 1 - liste.width();
    const int en_bas = ecran.bottom() + 1 - liste.height();
    const int en_haut = entre(plateau.top(), ecran.top(), en_bas);
    const std::array<QPoint, 4> coins = {QPoint{droite, en_haut}, QPoint{ecran.left(), en_haut},
                                         QPoint{droite, en_bas}, QPoint{ecran.left(), en_bas}};
    QPoint meilleur = coins[0];
    int64_t moins = aireCouverte(QRect(coins[0], liste), a_voir);
    for (const QPoint& c : coins) {
        const int64_t aire = aireCouverte(QRect(c, liste), a_voir);
        if (aire < moins) {
            moins = aire;
            meilleur = c;
        }
    }
    return {plateau.topLeft(), QRect(meilleur, liste)};
}

} // namespace

tplacesHistorique placerHistorique(const QRect& ecran, const QRect& plateau, int bande,
                                   const QSize& liste, const std::vector<QRect>& a_voir) {
    if (plateau.width() + ecart + liste.width() <= ecran.width())
        return cote(ecran, plateau, liste);
    // Below the board and its band, the board moved up only as far as needed.
    const int sous_le_plateau = plateau.height() + bande + ecart;
    const int libre = ecran.height() - sous_le_plateau;
    if (libre >= hauteur_minimale_dessous) {
        const int hauteur = std::min(libre, hauteur_voulue);
        const int haut_plateau =
            entre(plateau.top(), ecran.top(), ecran.bottom() + 1 - sous_le_plateau - hauteur);
        const int gauche = entre(plateau.left(), ecran.left(), ecran.right() + 1 - plateau.width());
        const QPoint p(gauche, haut_plateau);
        return {p, QRect(ecran.left(), haut_plateau + sous_le_plateau, ecran.width(), hauteur),
                true};
    }
    // Over the band and the board window's margins, below the lowest pit or label, the board
    // moved up only as far as needed.
    if (!a_voir.empty()) {
        int dessous = a_voir.front().bottom();
        for (const QRect& r : a_voir)
            dessous = std::max(dessous, r.bottom());
        const int depuis_le_haut = dessous + 1 + ecart - plateau.top();
        const int haut_plateau =
            entre(plateau.top(), ecran.top(),
                  ecran.bottom() + 1 - depuis_le_haut - hauteur_minimale_dessous);
        const int haut_liste = haut_plateau + depuis_le_haut;
        const int hauteur = std::min(ecran.bottom() + 1 - haut_liste, hauteur_voulue);
        if (hauteur >= hauteur_minimale_dessous) {
            const int gauche =
                entre(plateau.left(), ecran.left(), ecran.right() + 1 - plateau.width());
            return {QPoint(gauche, haut_plateau),
                    QRect(ecran.left(), haut_liste, ecran.width(), hauteur), true};
        }
    }
    return coin(ecran, plateau, liste, a_voir);
}

void placerHistoriqueAuPlateau(QWidget& plateau, QWidget& liste, const QWidget& surface,
                               const std::vector<const QWidget*>& etiquettes, int bande) {
    std::vector<QRect> a_voir;
    for (int rangee = 0; rangee < 2; ++rangee)
        for (int colonne = 0; colonne < 6; ++colonne) {
            const QRect c = cercleDeCase({colonne, rangee});
            a_voir.push_back(QRect(surface.mapToGlobal(c.topLeft()), c.size()));
        }
    for (const QWidget* e : etiquettes)
        a_voir.push_back(QRect(e->mapToGlobal(QPoint(0, 0)), e->size()));
    // A window never shown has no frame yet: the list's will be the board window's.
    const QMargins cadre(plateau.geometry().left() - plateau.frameGeometry().left(),
                         plateau.geometry().top() - plateau.frameGeometry().top(),
                         plateau.frameGeometry().right() - plateau.geometry().right(),
                         plateau.frameGeometry().bottom() - plateau.geometry().bottom());
    const QSize taille_liste = liste.size().grownBy(cadre);
    const tplacesHistorique places =
        placerHistorique(plateau.screen()->availableGeometry(), plateau.frameGeometry(), bande,
                         taille_liste, a_voir);
    if (places.plateau != plateau.frameGeometry().topLeft())
        plateau.move(places.plateau);
    if (auto* h = qobject_cast<thistorique*>(&liste))
        h->disposerEnLargeur(places.en_largeur);
    liste.resize(places.liste.size().shrunkBy(cadre));
    liste.move(places.liste.topLeft());
}
