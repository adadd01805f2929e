#include "computer/tools/signature.h"

#include "computer/search.h"
#include "rules/perft.h"
#include "rules/testing/boards.h"

#include <atomic>

namespace {

struct tcas_signe {
    tjeu jeu;
    int32_t prof;
};

// The signature's own positions: timing sets may grow, these stay. An opening, two midgames and
// an ending, at depths that keep the whole run short even in a build with the sanitizers.
const tcas_signe cas_signes[] = {
    {positionDepart(), 14},
    {position({3, 4, 1, 1, 3, 13}, {3, 2, 0, 2, 3, 10}, 3, 0), 14},
    {position({0, 2, 7, 9, 0, 9}, {0, 8, 7, 0, 0, 4}, 2, 0), 14},
    {position({1, 0, 2, 0, 0, 3}, {0, 2, 1, 0, 4, 1}, 18, 16), 16},
};

} // namespace

uint64_t signatureDeLaRecherche() {
    constexpr std::size_t octets_table = std::size_t(16) << 20;
    const std::atomic<bool> jamais{false};
    uint64_t noeuds = 0;
    for (const tcas_signe& c : cas_signes) {
        trecherche recherche(octets_table, 1);
        noeuds += recherche.analyser(c.jeu, c.prof, jamais).noeuds;
    }
    return noeuds;
}
