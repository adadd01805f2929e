// The search's own board. The rules' tjeu is made to be read; the search plays billions of moves,
// so it keeps each row in one 64-bit word, one pit per byte, in sowing order: byte k of haut's word
// is column 5 - k, byte k of bas's word is column k. Seeds then always travel towards higher bytes
// and from byte 5 of one row to byte 0 of the other, so a sowing is two additions of a precomputed
// pattern, a row's seeds are one multiplication, and the look-back of captures runs towards byte 0.
// Only the score difference is kept: it is all a value depends on.
//
// The move generator plays each pit once and sorts the moves by the legal-move preferences as it
// goes: a move is put aside exactly when the opponent's row is empty after its sowing and captures
// (before any giving back), which is what coupsPossibles decides with its two flags.
#pragma once

#include "rules/board.h"

#include <array>
#include <cstdint>

struct tplateau {
    std::array<uint64_t, 2> rangees{}; // rangees[rangee(joueur)]: six pits, one per byte
    int32_t ecart = 0;                 // score_haut - score_bas
    bool operator==(const tplateau&) const = default;
};

// A legal move already played: the position it leads to, its column, the seeds it took (after any
// giving back) and the seeds that were lifted.
struct tenfant {
    tplateau plateau;
    uint8_t colonne = 0;
    uint8_t prises = 0;
    uint8_t graines = 0;
};

struct tenfants {
    std::array<tenfant, nb_colonnes> liste;
    int nb = 0;
};

// The search works on positions with at most 48 seeds on the board and a score difference of at
// most 79 either way, so that every count and difference it meets fits in a byte. Every position
// of a game qualifies, even the opening move of a game that still shows the last game's scores.
constexpr int32_t ecart_max = 79;
bool representable(const tjeu& jeu);

tplateau versPlateau(const tjeu& jeu);

// The byte that holds a column of a player's row.
constexpr int octet(int joueur, int colonne) {
    return joueur == haut ? 5 - colonne : colonne;
}

constexpr uint32_t graines(const tplateau& p, int joueur, int colonne) {
    return uint32_t(p.rangees[rangee(joueur)] >> (8 * octet(joueur, colonne))) & 0xFF;
}

// The seeds of a row: each partial sum stays below 256, so no byte carries into the top one.
constexpr uint32_t sommeRangee(uint64_t rangee) {
    return uint32_t((rangee * 0x0101010101010101ULL) >> 56);
}

// The legal moves of `joueur`, each played once, in increasing column order: the same list as
// coupsPossibles, with the positions jouer gives.
tenfants coupsJoues(const tplateau& p, int joueur);
