// The transposition table of the search: what was learnt about a position, kept for the next time
// the search meets it, in this move's search or a later one of the same game.
//
// A value holds only for the remaining depth it was found at, never for another one; but the best
// move of a position found at any depth is a good first guess at every depth, so one slot serves a
// position at all depths, the latest search of it overwriting the earlier.
#pragma once

#include "computer/packed_board.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace recherche_rapide {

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

// What a slot tells of a position.
struct tentree {
    tcle cle;
    int16_t valeur = 0; // for the side to move: exact, or a lower or upper bound
    uint8_t prof = 0;   // the remaining depth that valeur and borne hold for
    tborne borne = tborne::vide;
    uint8_t coup = pas_de_coup; // the column of the best move found
    uint8_t age = 0;            // the search that wrote the slot, modulo 32
};

// One slot, two 64-bit words, three to a cache line:
//   word 0  cle.plateau: pits 0..9 six bits each, the side to move in bit 60;
//   word 1  bits 0-15 cle.plateau2 (pits 10 and 11), 16-23 cle.ecart, 24-39 valeur, 40-47 prof,
//           48-55 borne (vide marks an unused slot), 56-58 coup, 59-63 age.
// The whole key is kept, not a hash of it: a probe never mistakes one position for another.
struct tcase {
    uint64_t mots[2];
};
static_assert(sizeof(tcase) == 16, "two words a slot");

// Threads may share the table. Each cache line carries a sequence number, odd while a thread
// writes the line: a reader copies the line and keeps the copy only if the number was even and
// unchanged throughout, so it never sees half of one write and half of another. Nobody waits: a
// line being written reads as empty, and a store to it is dropped.
//
// Replacement: a position keeps its own slot; a new position takes, among the three slots of its
// line, the one of least worth: an empty slot first, then the shallowest slot written by an
// earlier search, then the shallowest of the current search.
class ttable {
  public:
    explicit ttable(std::size_t octets);
    ttable(const ttable&) = delete;
    ttable& operator=(const ttable&) = delete;

    bool trouver(const tcle& cle, tentree& entree) const;
    void ranger(const tcle& cle, int prof, int32_t valeur, tborne borne, uint8_t coup);
    // Asks the processor for the position's line before the search needs it.
    void precharger(const tcle& cle) const;

    // Not while a search runs.
    void vider();
    void nouvelleRecherche() { age_ = (age_ + 1) & 31; }

  private:
    static constexpr int cases_par_seau = 3;
    struct alignas(64) tseau {
        uint32_t sequence;
        uint32_t inutilise[3]; // fills the line: 4 + 12 + 3 x 16 = 64 bytes
        tcase cases[cases_par_seau];
    };
    static_assert(sizeof(tseau) == 64, "one line a bucket");
    struct tliberer {
        std::size_t octets; // of a mapping; 0 (value-initialised) for a block from calloc
        void operator()(void* p) const;
    };

    tseau& seau(const tcle& cle) const;

    // Zero pages mapped on first use, so that a table a short search barely touches costs next to
    // nothing; on Linux, asked for in huge pages.
    std::unique_ptr<unsigned char, tliberer> memoire_;
    tseau* seaux_ = nullptr;
    std::size_t nb_seaux_ = 0; // a power of two
    uint8_t age_ = 0;
};

// The positions that threads sharing a search are searching now. A thread that meets a move,
// not its first, whose position another thread is searching leaves it for later and searches its
// other moves first, so that the threads spread over the tree rather than search the same nodes
// (the "simplified ABDADA" of chess engines); when it comes back to the move, the table mostly
// holds its value. A small array of hashes, not the table: it holds only the few positions on
// the threads' paths, and two positions that share a cell only defer a move needlessly. Nothing
// here ever changes a value, only the order in which a thread searches its moves.
class toccupes {
  public:
    bool occupe(const tcle& cle) const {
        const uint64_t h = empreinte(cle);
        return cellules_[h & (nb_cellules - 1)].load(std::memory_order_relaxed) == h;
    }
    // Marks the position; false when its cell is taken already, and then nothing is to be given
    // back.
    bool prendre(const tcle& cle) {
        const uint64_t h = empreinte(cle);
        uint64_t vide = 0;
        return cellules_[h & (nb_cellules - 1)].compare_exchange_strong(vide, h,
                                                                        std::memory_order_relaxed);
    }
    void rendre(const tcle& cle) {
        cellules_[empreinte(cle) & (nb_cellules - 1)].store(0, std::memory_order_relaxed);
    }

  private:
    static constexpr std::size_t nb_cellules = 4096;
    static uint64_t empreinte(const tcle& cle); // never 0
    std::array<std::atomic<uint64_t>, nb_cellules> cellules_{};
};

} // namespace recherche_rapide
