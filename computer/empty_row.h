// Whether the computer's row can be empty within the few plies left above the leaves. A leaf on
// the computer's empty row is worth 10000 either way, which no count of captures bounds, so the
// search's bounds on captures (alphabeta.cpp) hold only where these checks say that no such leaf
// lies below. They read the computer's row alone and must never say no where some sequence of
// legal moves empties it; saying yes too often only costs a search. They are kept apart from the
// search so that a test holds them to the rules over every small board.
//
// Two plies above the leaves p was left by a move of `joueur` and one reply comes; three plies
// above, a reply and one more move of `joueur`; four plies above, a reply, a move and a reply.
#pragma once

#include "computer/packed_board.h"

#include <cstdint>

namespace recherche_rapide {

// Whether its owner's next move can leave a row empty: only when the row is empty already, or
// holds a single pit, the one whose sowing leaves the row at once (byte 5: haut's column 0,
// bas's column 5), with at most six seeds. The opponent can never empty it: a move that would is
// put aside, and gives the row back when played. So a row is empty at its owner's turn only when
// this said yes before the owner's last move.
constexpr bool peutSeVider(uint64_t rangee) {
    return (rangee & ~semis_detail::unOctet(5)) == 0 && (rangee >> 40) <= 6;
}

// Whether one more move can leave the computer's row empty, which makes a position worth 10000
// either way.
constexpr bool hautPeutSeVider(uint64_t rangee_haut) {
    return peutSeVider(rangee_haut);
}

// Whether the computer's row, after a move of `joueur` that led to p, is empty or can be emptied
// by the computer's next move: then a leaf below may be worth 10000 either way, which no count of
// captures bounds. Two plies above the leaves (the reply is the last move) the computer's row
// only matters if it is empty, or if the computer replies. Three plies above, the computer plays
// last when `joueur` is haut; a pit holding 3 seeds or more, which the person's reply cannot
// take, then keeps that last move from emptying the row.
template <int joueur> constexpr bool finPossibleADeux(const tplateau& p) {
    const uint64_t rangee_haut = p.rangees[rangee(haut)];
    return joueur == haut ? rangee_haut == 0 : hautPeutSeVider(rangee_haut);
}

// The pits holding 3 seeds or more before the far end of the computer's row, as 0x80 in their byte.
constexpr uint64_t troisOuPlusAvantLeBout(uint64_t rangee_haut) {
    return semis_detail::auMoins(rangee_haut, 3) & ~semis_detail::unOctet(5);
}

template <int joueur> constexpr bool finPossibleATrois(const tplateau& p) {
    const uint64_t rangee_haut = p.rangees[rangee(haut)];
    if (joueur == bas)
        return hautPeutSeVider(rangee_haut);
    return troisOuPlusAvantLeBout(rangee_haut) == 0 && (rangee_haut >> 40) < 7;
}

// Four plies above the leaves the computer may move twice before the leaves when `joueur` is bas:
// two pits holding 3 seeds or more, before the far end of its row, keep it from emptying its
// row, since its first move lifts at most one of them and the person takes neither.
template <int joueur> constexpr bool finPossibleAQuatre(const tplateau& p) {
    if (joueur == haut)
        return finPossibleATrois<haut>(p);
    const uint64_t trois = troisOuPlusAvantLeBout(p.rangees[rangee(haut)]);
    return (trois & (trois - 1)) == 0; // fewer than two
}

// The player's value (computer/valuation.h) ends a game where the player to move has no seed,
// whichever row it is: the mover then collects less than its lead, the other player more. So
// below a move of `joueur` that led to p, a lower bound on the mover's value that counts only the
// replies' captures holds unless the mover may be to move on an empty row, and an upper bound
// that counts only the mover's captures holds unless the opponent may be.

// The mover's row, not empty after its move, stays so through the opponent's replies: the lower
// bound holds at two plies above the leaves and at three.
template <int joueur> constexpr bool plancherSurPourLeJoueur(const tplateau& p) {
    return p.rangees[rangee(joueur)] != 0;
}

// Two plies above the leaves the opponent moves once, at p: the upper bound holds unless its row
// is empty there.
template <int joueur> constexpr bool plafondSurADeuxPourLeJoueur(const tplateau& p) {
    return p.rangees[rangee(adversaire(joueur))] != 0;
}

// Three or four plies above the leaves the opponent moves at p and once more after the mover's
// next move, which cannot empty the opponent's row: the upper bound holds unless the opponent's
// row is empty at p or its move there can empty it.
template <int joueur> constexpr bool plafondSurATroisOuQuatrePourLeJoueur(const tplateau& p) {
    return !peutSeVider(p.rangees[rangee(adversaire(joueur))]);
}

} // namespace recherche_rapide
