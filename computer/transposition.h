// The transposition table of the search: what was learnt about a position, kept for the next time
// the search meets it, in this move's search or a later one of the same game.
//
// A value holds only for the remaining depth it was found at, never for another one; but the best
// move of a position found at any depth is a good first guess at every depth, so one slot serves a
// position at all depths, the deepest (latest) search overwriting the earlier. The key is the whole
// position, not a hash of it: a probe never mistakes one position for another.
#pragma once

#include "computer/packed_board.h"

#include <cstddef>
#include <cstdint>
#include <memory>

enum class tborne : uint8_t { vide = 0, exacte, inferieure, superieure };

// The whole position as the search sees it: the twelve pits six bits each, the score difference
// and the side to move.
struct tcle {
    uint64_t plateau = 0;  // pits 0..9 in sowing order (haut's bytes, then bas's); side in bit 60
    uint16_t plateau2 = 0; // pits 10 and 11
    int8_t ecart = 0;
    bool operator==(const tcle&) const = default;
};

tcle cleDe(const tplateau& p, int joueur);

constexpr uint8_t pas_de_coup = 7;

// One slot, 16 bytes, four to a cache line:
//   plateau, plateau2, ecart  the key (tcle), compared in full on every probe;
//   prof                      the remaining depth that valeur and borne hold for;
//   valeur, borne             the value for the side to move: exact, or a lower or upper bound
//                             (borne vide marks an unused slot);
//   coup_age                  bits 0-2 the column of the best move found (pas_de_coup: none),
//                             bits 3-7 the search that wrote the slot, modulo 32.
struct tentree {
    uint64_t plateau;
    uint16_t plateau2;
    int8_t ecart;
    uint8_t prof;
    int16_t valeur;
    tborne borne;
    uint8_t coup_age;

    uint8_t coup() const { return coup_age & 7; }
    uint8_t age() const { return coup_age >> 3; }
    bool tient(const tcle& c) const {
        return plateau == c.plateau && plateau2 == c.plateau2 && ecart == c.ecart;
    }
};
static_assert(sizeof(tentree) == 16, "four slots to a 64-byte cache line");

// Replacement: a position keeps its own slot; a new position takes, among the four slots of its
// line, the one of least worth: an empty slot first, then the shallowest slot written by an
// earlier search, then the shallowest of the current search.
class ttable {
  public:
    explicit ttable(std::size_t octets);
    ttable(const ttable&) = delete;
    ttable& operator=(const ttable&) = delete;

    const tentree* trouver(const tcle& cle) const;
    void ranger(const tcle& cle, int prof, int32_t valeur, tborne borne, uint8_t coup);
    // Asks the processor for the position's line before the search needs it.
    void precharger(const tcle& cle) const;

    void vider();
    void nouvelleRecherche() { age_ = (age_ + 1) & 31; }
    std::size_t nbEntrees() const { return nb_seaux_ * entrees_par_seau; }

  private:
    static constexpr int entrees_par_seau = 4;
    struct alignas(64) tseau {
        tentree entrees[entrees_par_seau];
    };
    struct tliberer {
        void operator()(void* p) const;
    };

    tseau& seau(const tcle& cle) const;

    std::unique_ptr<unsigned char, tliberer> memoire_; // from calloc: untouched pages cost nothing
    tseau* seaux_ = nullptr;
    std::size_t nb_seaux_ = 0; // a power of two
    uint8_t age_ = 0;
};
