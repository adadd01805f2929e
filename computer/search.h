// The computer's search: the same values as the literal references, found fast enough for every
// depth the start window offers. A search object owns its table; one search runs on it at a
// time, and deep searches lend part of their work to helper threads of their own, one for each
// thread the machine runs at once beyond the caller's. It values with one valuation for its whole
// life (computer/valuation.h), so that its table never holds values of the other.
#pragma once

#include "computer/analysis.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace recherche_rapide {
class ttable;
}

class trecherche {
  public:
    // Bytes. A larger table barely saves nodes at depth 20 (16 MiB visits 1 to 2 % fewer than
    // 4 MiB on the hard positions) but its probes miss the processor's caches: 4 MiB searches
    // them about 10 % faster, and three searches at once stay small.
    static constexpr std::size_t taille_table_par_defaut = std::size_t(4) << 20;

    trecherche();
    // The most threads one search uses.
    static constexpr int fils_max = 64;

    // nb_fils: the threads that share the search, 1 to fils_max; by default as many as the
    // machine runs at once. The values do not depend on it; the count of nodes searched does,
    // with two threads or more, on their timing. bareme: the valuation of every search it makes;
    // the computer's own by default, and for trecherche().
    explicit trecherche(std::size_t octets_table, int nb_fils = filsParDefaut(),
                        tbareme bareme = tbareme::ordinateur);
    // The threads the machine runs at once (at least 1, at most fils_max).
    static int filsParDefaut();
    ~trecherche();
    tbareme bareme() const { return bareme_; }
    trecherche(const trecherche&) = delete;
    trecherche& operator=(const trecherche&) = delete;

    // The best and second-best moves of the computer (top row) at depth prof below each move.
    // Returns soon after `arret` becomes true, with utilisable false.
    tanalyse analyser(const tjeu& position, int32_t prof, const std::atomic<bool>& arret);

    // Called on the search's thread each time analyserTout finishes a depth, with what it found.
    using trapport = std::function<void(const tvaleurs_racine&)>;

    // Every legal move of the computer (top row) valued exactly at depth prof below it, and the
    // line the first best move leads to (or the last: see ttete_de_ligne), with, for the player's
    // value, the game's end where the line reaches it. The depths are searched
    // in turn, every fourth up to prof, each reported once finished, so a deep analysis is of use
    // long before its end. Returns the last depth finished, complete when that is prof: soon after
    // `arret` becomes true it gives back what it had.
    tvaleurs_racine analyserTout(const tjeu& position, int32_t prof, const std::atomic<bool>& arret,
                                 const trapport& rapport = {},
                                 ttete_de_ligne tete = ttete_de_ligne::premier);

    // What a review needs of a position: the exact value of the computer's move `colonne` (top
    // row) at depth prof below it, the best value and every move that reaches it; the other moves
    // are only shown to fall below the best value. The move played is valued first, then each
    // other move is tested with a null window against the best value known so far and valued
    // exactly only when it reaches it. The table is not cleared: a review searches the positions
    // of one game in turn, and each search leaves much of the next one's tree in it. Returns soon
    // after `arret` becomes true, with complete false.
    tvaleurs_revue revoirCoup(const tjeu& position, uint8_t colonne, int32_t prof,
                              const std::atomic<bool>& arret);

    // Forgets what earlier games taught it.
    void nouvellePartie();

  private:
    std::unique_ptr<recherche_rapide::ttable> table_;
    int nb_fils_;
    tbareme bareme_;
};
