#include "windows/drawing/geometry.h"

#include "rules/board.h"

namespace {

constexpr int pas = 200; // between columns, and between rows
constexpr int diametre_case = 160;
constexpr int marge_case = 40; // from the column's left edge to its circle
constexpr int haut_case = 20;  // from the row's top edge to its circle
constexpr int longueur_barre = 1240;

QPoint centre(const QRect& cercle) {
    return cercle.topLeft() + QPoint(cercle.width() / 2, cercle.height() / 2);
}

} // namespace

QRect cercleDeCase(tcase c) {
    return QRect(marge_case + pas * c.colonne, haut_case + pas * c.rangee, diametre_case,
                 diametre_case);
}

QPoint centreDeCase(tcase c) {
    return centre(cercleDeCase(c));
}

// Clear of the circle's outline, and well inside the 40 pixels between two pits.
QRect anneauDeConseil(tcase c) {
    constexpr int ecart = 8;
    return cercleDeCase(c).adjusted(-ecart, -ecart, ecart, ecart);
}

// Over the pit's own outline and inside the hint's ring, so that both show on one pit.
QRect anneauDeSemailles(tcase c) {
    constexpr int ecart = 1;
    return cercleDeCase(c).adjusted(-ecart, -ecart, ecart, ecart);
}

std::optional<tcase> caseSousPoint(QPoint point) {
    for (int colonne = 0; colonne < nb_colonnes; ++colonne)
        for (int rangee = 0; rangee < 2; ++rangee) {
            const QRect cercle = cercleDeCase({colonne, rangee});
            const QPoint d = point - centre(cercle);
            const int rayon = cercle.width() / 2;
            if (d.x() * d.x() + d.y() * d.y() < rayon * rayon)
                return tcase{colonne, rangee};
        }
    return std::nullopt;
}

QPoint positionNombre(tcase c) {
    return QPoint(100 + pas * c.colonne, 50 + pas * c.rangee);
}

QRect barre(int rangee) {
    return QRect(0, pas * rangee, longueur_barre, pas);
}

QRect boutGauche(int rangee) {
    return QRect(barre(rangee).topLeft(), QSize(pas, pas));
}

QRect boutDroit(int rangee) {
    return QRect(barre(rangee).topLeft() + QPoint(longueur_barre - pas, 0), QSize(pas, pas));
}

QRect milieu(int rangee) {
    return QRect(barre(rangee).topLeft() + QPoint(pas / 2, 0), QSize(longueur_barre - pas, pas));
}
