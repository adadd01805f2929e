/*
 * Builds the description as a list of sentences joined by spaces: both rows, the score and the
 * player to move come first, then the last move and the hint when there are any.
 */
#include "windows/board/board_description.h"

#include <QStringList>

namespace {

// Pits are numbered 1 to 6 from the left, as the keys that play them.
QString rangee(const ttab& tableau, int32_t joueur, const char* nom) {
    QStringList graines;
    // The leading :: is needed: a plain rangee would find this three-argument function, which
    // hides the global one.
    for (int32_t g : tableau[::rangee(joueur)])
        graines << QString::number(g);
    return QString("Rangée %1\u00a0: %2.").arg(nom, graines.join(", "));
}

} // namespace

QString decrirePlateau(const tdescriptionPlateau& d) {
    QStringList phrases;
    phrases << rangee(d.tableau, haut, "du haut") << rangee(d.tableau, bas, "du bas");
    phrases
        << QString("Score\u00a0: haut %1, bas %2.").arg(d.score.score_haut).arg(d.score.score_bas);
    phrases << QString("C'est à %1 de jouer.").arg(nomJoueur(d.joueur));
    // Tested against -1 because column 0 is a real move; dernier_joueur is read only then.
    if (d.derniere_case != -1)
        phrases << QString("Dernier coup\u00a0: %1, trou %2.")
                       .arg(nomJoueur(d.dernier_joueur))
                       .arg(d.derniere_case + 1);
    if (d.conseil)
        phrases << QString("Conseil\u00a0: jouer le trou %1.").arg(d.conseil->colonne + 1);
    return phrases.join(' ');
}
