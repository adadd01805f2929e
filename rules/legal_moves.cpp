/*
 * Tries each column on a copy through jouer and sorts the playable ones into two lists; the
 * disfavoured list is returned only when the other is empty. A player without seeds gets an empty
 * list.
 */
#include "rules/legal_moves.h"

#include "rules/move.h"

tcoups coupsPossibles(const tjeu& jeu, int joueur) {
    tcoups coups;
    tcoups tempcoups; // the disfavoured moves, played only when there is nothing else
    if (nombreGraines(jeu.tableau, joueur) == 0)
        return coups;
    const int32_t n = nombreGraines(jeu.tableau, adversaire(joueur));
    for (int i = 0; i < nb_colonnes; ++i) {
        const tresultat r = jouer(jeu, joueur, uint8_t(i));
        if (!r.a_joue)
            continue;
        // If the opponent has no seed and only column 5 feeds them, 5 goes to coups and the other
        // columns are dropped at the end.
        if ((n == 0 && !r.donne_graine_adversaire) || r.prend_toutes_graines_adversaire)
            ajouterCoup(tempcoups, i);
        else
            ajouterCoup(coups, i);
    }
    return coups.nb_coups > 0 ? coups : tempcoups;
}
