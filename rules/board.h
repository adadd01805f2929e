// The vocabulary every part of Grenalo speaks: the board of two rows of six pits, the two players,
// the position (scores and board) and the list of playable pits. All are plain values, copied
// freely; none owns anything.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

constexpr int haut = 1; // the top row; the computer when one plays
constexpr int bas = 2;  // the bottom row; the person against the computer
constexpr int nb_colonnes = 6;
constexpr int nb_graines_total = 48;

constexpr int adversaire(int joueur) {
    return 3 - joueur;
}
// A player's name as the texts write it, capitalised at the start of a sentence.
constexpr const char* nomJoueur(int joueur, bool majuscule = false) {
    if (joueur == haut)
        return majuscule ? "Haut" : "haut";
    return majuscule ? "Bas" : "bas";
}
// Any other number would index outside the board.
constexpr int rangee(int joueur) {
    assert(joueur == haut || joueur == bas);
    return joueur - 1;
}

// tableau[rangee][colonne]: row 0 is haut's, row 1 is bas's; columns 0..5 left to right as drawn.
// Every pit holds 0 or more seeds.
using ttab = std::array<std::array<int32_t, nb_colonnes>, 2>;

struct tscores {
    int32_t score_haut = 0; // seeds captured by haut, 0..48
    int32_t score_bas = 0;  // seeds captured by bas, 0..48
    bool operator==(const tscores&) const = default;
};

struct tjeu {
    tscores score;
    ttab tableau{};
    bool operator==(const tjeu&) const = default;
};

// A pit of the board.
struct tcase {
    int colonne = 0; // 0..5, left to right as drawn
    int rangee = 0;  // 0: haut's row (top), 1: bas's row (bottom)
    bool operator==(const tcase&) const = default;
};

// The first nb_coups entries of coups are columns in increasing order; nb_coups is 0..6.
struct tcoups {
    std::array<uint8_t, nb_colonnes> coups{};
    int32_t nb_coups = 0;
};

// Appends a column, greater than those already listed.
inline void ajouterCoup(tcoups& liste, int colonne) {
    liste.coups[liste.nb_coups++] = uint8_t(colonne);
}

void videTableau(ttab& tableau);
int32_t nombreGraines(const ttab& tableau, uint8_t joueur);
bool partieFinie(const ttab& tableau, uint8_t joueur);

// The pit after (colonne, row of joueur) in sowing order, counter-clockwise as drawn. For a player
// number other than 1 or 2 the pit is given back unchanged.
void caseSuivante(int colonne, int joueur, int& colonne_suivante, int& joueur_suivant);
