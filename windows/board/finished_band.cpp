/*
 * Turns the final scores into one sentence and shows it in a label of fixed size, whose text each
 * call to afficher replaces.
 */
#include "windows/board/finished_band.h"

#include "windows/widgets/fonts.h"

QString texteDeResultat(const tscores& r) {
    // Equality is handled first, so the code below has a winner: bas 27 and haut 21 name bas, with
    // the larger score written first.
    if (r.score_haut == r.score_bas)
        return QString("Partie terminée\u00a0: égalité, %1\u00a0graines chacun, graines restantes "
                       "comprises.")
            .arg(r.score_bas);
    const bool bas_gagne = r.score_bas > r.score_haut;
    return QString("Partie terminée\u00a0: %1 a gagné, %2\u00a0graines à %3, graines restantes "
                   "comprises.")
        .arg(nomJoueur(bas_gagne ? bas : haut))
        .arg(std::max(r.score_bas, r.score_haut))
        .arg(std::min(r.score_bas, r.score_haut));
}

tbandeFin::tbandeFin(QWidget* parent) : QLabel(parent) {
    setFixedSize(1321, 40);
    setAlignment(Qt::AlignCenter);
    setFont(policeTahoma(16));
    setAccessibleName("Partie terminée");
}

void tbandeFin::afficher(const tscores& resultat) {
    setText(texteDeResultat(resultat));
}
