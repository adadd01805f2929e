/*
 * Fills the board, counts a row's seeds and steps from pit to pit, working only on what the caller
 * passes in.
 */
#include "rules/board.h"

void videTableau(ttab& tableau) {
    for (auto& ligne : tableau)
        ligne.fill(4);
}

int32_t nombreGraines(const ttab& tableau, uint8_t joueur) {
    int32_t total = 0;
    for (int32_t graines : tableau[rangee(joueur)])
        total += graines;
    return total;
}

bool partieFinie(const ttab& tableau, uint8_t joueur) {
    return nombreGraines(tableau, joueur) == 0;
}

void caseSuivante(int colonne, int joueur, int& colonne_suivante, int& joueur_suivant) {
    colonne_suivante = colonne;
    joueur_suivant = joueur;
    // A row's end changes the player, not the column: bas's column 5 leads to haut's column 5, and
    // haut's column 0 to bas's column 0.
    if (colonne == 5 && joueur == bas) {
        colonne_suivante = 5;
        joueur_suivant = haut;
    } else if (colonne == 0 && joueur == haut) {
        colonne_suivante = 0;
        joueur_suivant = bas;
    } else if (joueur == haut) {
        colonne_suivante = colonne - 1;
    } else if (joueur == bas) {
        colonne_suivante = colonne + 1;
    }
}
