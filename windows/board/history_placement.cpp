#include "windows/board/history_placement.h"

#include "windows/board/geometry.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int ecart = 8; // between the board window and the list

int64_t aireCouverte(const QRect& liste, const std::vector<QRect>& a_voir) {
    int64_t aire = 0;
    for (const QRect& r : a_voir) {
        const QRect commun = liste.intersected(r);
        aire += int64_t(commun.width()) * commun.height();
    }
    return aire;
}

// The list beside the board: on the side needing the smaller move of the board, the right one
// when both need none.
tplacesHistorique cote(const QRect& ecran, const QRect& plateau, const QSize& liste) {
    const int haut = std::clamp(plateau.top(), ecran.top(), ecran.bottom() + 1 - liste.height());
    // How far the board must move left for the list to fit on its right, or right for the left.
    const int a_droite = std::max(0, plateau.right() + ecart + liste.width() - ecran.right());
    const int a_gauche = std::max(0, ecran.left() - (plateau.left() - ecart - liste.width()));
    if (a_droite <= a_gauche) {
        const QPoint p = plateau.topLeft() - QPoint(a_droite, 0);
        return {p, {p.x() + plateau.width() + ecart, haut}};
    }
    const QPoint p = plateau.topLeft() + QPoint(a_gauche, 0);
    return {p, {p.x() - ecart - liste.width(), haut}};
}

} // namespace

tplacesHistorique placerHistorique(const QRect& ecran, const QRect& plateau, const QSize& liste,
                                   const std::vector<QRect>& a_voir) {
    if (plateau.width() + ecart + liste.width() <= ecran.width())
        return cote(ecran, plateau, liste);
    // Too narrow: the board stays, and the list goes to whichever corner of the screen covers
    // the least; the right first on a tie.
    const int droite = ecran.right() + 1 - liste.width();
    const int en_bas = ecran.bottom() + 1 - liste.height();
    const int en_haut = std::clamp(plateau.top(), ecran.top(), en_bas);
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
    return {plateau.topLeft(), meilleur};
}

void placerHistoriqueAuPlateau(QWidget& plateau, QWidget& liste, const QWidget& surface,
                               const std::vector<const QWidget*>& etiquettes) {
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
    const QSize taille_liste =
        liste.isVisible() ? liste.frameGeometry().size() : liste.size().grownBy(cadre);
    const tplacesHistorique places = placerHistorique(
        plateau.screen()->availableGeometry(), plateau.frameGeometry(), taille_liste, a_voir);
    if (places.plateau != plateau.frameGeometry().topLeft())
        plateau.move(places.plateau);
    liste.move(places.liste);
}
