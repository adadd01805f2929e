// grenalo-bench: the search on fixed positions at fixed depths with a fixed table size. It prints,
// for each depth, the time per computer move (median and maximum) as the game searches, with two
// threads, and the median with one; the nodes of the one-thread search; and how much faster than
// the literal minimax the game's search is where the literal one finishes within a minute. Last
// comes the total of nodes searched by one thread, which changes exactly when the search's
// behaviour changes (two threads' counts vary with their timing): quote it when changing the
// search. With --positions it prints its positions instead, one a line, as grenalo-analyse reads
// them.
#include "computer/analysis.h"
#include "computer/search.h"
#include "computer/testing/random_games.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int profondeurs[] = {8, 10, 12, 16, 20};
constexpr double minute = 60.0;

using thorloge = std::chrono::steady_clock;

double secondesDepuis(thorloge::time_point debut) {
    return std::chrono::duration<double>(thorloge::now() - debut).count();
}

struct tmesure {
    std::vector<double> temps; // one per position, in seconds
    uint64_t noeuds = 0;

    double total() const {
        double s = 0;
        for (double t : temps)
            s += t;
        return s;
    }
    double mediane() const {
        std::vector<double> t = temps;
        std::sort(t.begin(), t.end());
        const std::size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }
    double maximum() const { return *std::max_element(temps.begin(), temps.end()); }
};

// Each move with a search of its own, as a fresh game would start it.
tmesure mesurerRecherche(const std::vector<tjeu>& positions, int prof, int fils) {
    tmesure m;
    const std::atomic<bool> jamais{false};
    for (const tjeu& jeu : positions) {
        trecherche recherche(trecherche::taille_table_par_defaut, fils);
        const auto debut = thorloge::now();
        const tanalyse a = recherche.analyser(jeu, prof, jamais);
        m.temps.push_back(secondesDepuis(debut));
        m.noeuds += a.noeuds;
    }
    return m;
}

tmesure mesurerLitterale(const std::vector<tjeu>& positions, int prof) {
    tmesure m;
    for (const tjeu& jeu : positions) {
        const auto debut = thorloge::now();
        analyseLitterale(jeu, prof);
        m.temps.push_back(secondesDepuis(debut));
    }
    return m;
}

// The positions as grenalo-analyse reads them, for timing whole processes from a shell.
void ecrirePositions(const std::vector<tjeu>& positions) {
    for (const tjeu& jeu : positions) {
        for (const auto& ligne : jeu.tableau)
            for (int32_t g : ligne)
                std::printf("%d ", g);
        std::printf("%d %d\n", jeu.score.score_haut, jeu.score.score_bas);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<tjeu> positions = positionsDuBanc();
    if (argc == 2 && std::string_view(argv[1]) == "--positions") {
        ecrirePositions(positions);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "usage: grenalo-bench [--positions]\n");
        return 2;
    }
    std::printf("%zu positions (the start and %zu midgame positions), table of %zu MiB\n\n",
                positions.size(), positions.size() - 1, trecherche::taille_table_par_defaut >> 20);
    std::printf("        two threads      one thread\n");
    std::printf("depth  median s    max s  median s       nodes   literal s   ratio\n");

    // The literal search's time grows by a steady factor per ply; it runs only where the last
    // depth it ran at, grown by that factor, stays within a minute.
    const double a_4 = mesurerLitterale(positions, 4).total();
    double litterale_precedente = mesurerLitterale(positions, 6).total();
    int prof_precedente = 6;
    double croissance_par_pli = std::sqrt(litterale_precedente / std::max(a_4, 1e-9));

    uint64_t noeuds = 0;
    for (int prof : profondeurs) {
        const tmesure m = mesurerRecherche(positions, prof, 2);
        const tmesure seul = mesurerRecherche(positions, prof, 1);
        noeuds += seul.noeuds;
        std::printf("%5d %9.4f %8.4f %9.4f %11llu", prof, m.mediane(), m.maximum(), seul.mediane(),
                    static_cast<unsigned long long>(seul.noeuds));
        const double estimee =
            litterale_precedente * std::pow(croissance_par_pli, prof - prof_precedente);
        if (litterale_precedente > 0 && estimee <= minute) {
            const double litterale = mesurerLitterale(positions, prof).total();
            std::printf(" %11.2f %7.0f\n", litterale, litterale / m.total());
            croissance_par_pli =
                std::pow(litterale / litterale_precedente, 1.0 / (prof - prof_precedente));
            litterale_precedente = litterale;
            prof_precedente = prof;
        } else {
            std::printf("     skipped\n");
            litterale_precedente = 0;
        }
        std::fflush(stdout);
    }
    std::printf("\nNodes searched: %llu\n", static_cast<unsigned long long>(noeuds));
}
