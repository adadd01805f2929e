// The search below the root: alpha-beta over the packed board with the transposition table. It
// gives the literal minimax's values, not approximations: a value is only ever reused for the very
// remaining depth it was found at, and bounds keep their direction (fail-soft: a value at or below
// alpha is an upper bound of the true value, at or above beta a lower bound).
//
// Values are seen from the side to move (negamax): the computer's value of a position where the
// person moves is minus the returned value.
//
// One search, two valuations (computer/valuation.h), chosen once per engine and passed down as a
// template argument, so that each valuation's search is compiled on its own and the computer's
// pays nothing for the other. Where the two differ (the end of a game, the leaves, and the bounds
// on captures that a game's end could break) the code says which holds for which.
#pragma once

#include "computer/packed_board.h"
#include "computer/transposition.h"
#include "computer/valuation.h"

#include <atomic>
#include <cstdint>

namespace recherche_rapide {

// The table costs more than it saves in the many small subtrees near the leaves: a probe is
// mostly a cache miss, as long as a whole subtree of five or six plies, and values there are
// rarely found again. On the hard positions at depth 20, the table from seven plies up rather
// than five searches 5 % more nodes in 9 % less time, and the start a fifth less time.
constexpr int prof_table = 7;

// Among threads sharing a search, from this many plies above the leaves a node leaves for later
// the moves whose positions another thread is searching, and the positions one ply lower are
// marked while they are searched. Nearer the leaves subtrees are too small to share.
constexpr int prof_partage = 7;
static_assert(prof_partage > 4, "the bound four plies above the leaves is not in the shared loop");

constexpr int32_t gagne = 10000;  // the computer's row is empty and it leads
constexpr int32_t infini = 10001; // beyond every value

// The computer's value of a position where the search looks no further.
constexpr int32_t valeurFeuille(const tplateau& p) {
    if (sommeRangee(p.rangees[rangee(haut)]) == 0 && p.ecart != 0)
        return p.ecart > 0 ? gagne : -gagne;
    return p.ecart;
}

// The player's value of a position where `joueur`, to move, has no seed: the game is over and
// each player collects their own row, so the mover's lead less the other row's seeds.
constexpr int32_t valeurDeFinPour(const tplateau& p, int joueur) {
    const int32_t avance = joueur == haut ? p.ecart : -p.ecart;
    return avance - int32_t(sommeRangee(p.rangees[rangee(adversaire(joueur))]));
}

// One thread's search. It stops when `arret` is set (the whole search is given up) or when
// `abandon` is (another thread has already valued the root move it works on). Threads that share
// a search share `occupes`, the positions each is searching now.
class tmoteur {
  public:
    tmoteur(ttable& table, const std::atomic<bool>& arret, tbareme bareme = tbareme::ordinateur)
        : tmoteur(table, arret, arret, nullptr, bareme) {}
    tmoteur(ttable& table, const std::atomic<bool>& arret, const std::atomic<bool>& abandon,
            toccupes* occupes = nullptr, tbareme bareme = tbareme::ordinateur)
        : table_(table), arret_(arret), abandon_(abandon), occupes_(occupes), bareme_(bareme) {}

    // The value of p for `joueur`, who is to move, `prof` plies deep, within (alpha, beta), by
    // the engine's valuation. Meaningless once arrete() is true.
    int32_t chercher(const tplateau& p, int joueur, int prof, int32_t alpha, int32_t beta);

    bool arrete() const { return arrete_; }
    // Ready for the next search after an abandoned one.
    void reprendre() { arrete_ = false; }
    uint64_t noeuds() const { return noeuds_; }
    tbareme bareme() const { return bareme_; }

  private:
    bool doitSArreter();
    template <tbareme bareme, int joueur>
    int32_t chercherPour(const tplateau& p, int prof, int32_t alpha, int32_t beta);
    // Inlined into chercherPour, which the compiler would not do by itself: a call and its saved
    // registers at each of the many nodes near the leaves cost about 3 % of the search's time.
    template <tbareme bareme, int joueur>
    [[gnu::always_inline]] inline int32_t meilleureFeuille(const tplateau& p, int32_t beta);
    template <tbareme bareme, int joueur>
    [[gnu::always_inline]] inline int32_t chercherADeux(const tplateau& p, int32_t alpha,
                                                        int32_t beta);
    template <tbareme bareme, int joueur>
    int32_t chercherATrois(const tplateau& p, int32_t alpha, int32_t beta);

    ttable& table_;
    const std::atomic<bool>& arret_;
    const std::atomic<bool>& abandon_;
    toccupes* occupes_;
    tbareme bareme_;
    bool arrete_ = false;
    uint64_t noeuds_ = 0;
    int avant_controle_ = 1;
};

} // namespace recherche_rapide
