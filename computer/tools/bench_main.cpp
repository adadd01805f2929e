// grenalo-bench: the search on fixed positions at fixed depths with a fixed table size. It prints,
// for each depth, the time per computer move (median and maximum) as the game searches, with two
// threads, and the median with one; the nodes of the one-thread search; and how much faster than
// the literal minimax the game's search is, where each move of the literal one should finish
// within a minute. With --positions it prints its positions instead, one a line, as
// grenalo-analyse reads them, and with --hard-positions the hard set (see hard_set.h). With
// --signature it prints only the search's signature (see signature.h). With --processes it times
// whole grenalo-analyse processes at depth 20 on the start and the hard set, for one build or two
// side by side (see hard_set.h). With --threads N it times the hard set at depth 20 with one
// thread and with N, interleaved, as wall time and as the busiest thread's processor time (see
// chronometrerFils). With --revue it times the review of whole games at depth 20 against one
// grenalo-analyse process a position (see review_bench.h).
#include "computer/analysis.h"
#include "computer/search.h"
#include "computer/testing/random_games.h"
#include "computer/tools/hard_set.h"
#include "computer/tools/review_bench.h"
#include "computer/tools/signature.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// The longest foreseen time of a move `plis` deeper than `derniere`, two plies deeper than
// `avant_derniere`.
double plusLongPrevu(const tmesure& avant_derniere, const tmesure& derniere, int plis) {
    double plus_long = 0;
    for (std::size_t i = 0; i < derniere.temps.size(); ++i) {
        const double par_deux_plis = derniere.temps[i] / std::max(avant_derniere.temps[i], 1e-6);
        plus_long = std::max(plus_long, derniere.temps[i] * std::pow(par_deux_plis, plis / 2.0));
    }
    return plus_long;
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

// The hard set at depth 20 with one thread and with `fils`, each position searched with one and
// then the other, each time with a fresh search, `essais` rounds; a position's time is the median
// of its rounds. Wall time says what this machine gives; on a machine whose other programs take
// cores, threads wait for a core and wall time says little of the search. So the busiest thread's
// processor time, summed over the depths, is given beside it: the time where each thread has a
// core of its own, which the search's threads never wait for each other but at the end of a depth.
int chronometrerFils(int fils) {
    constexpr int prof = 20;
    constexpr int essais = 3;
    const std::vector<tjeu> positions = positionsDifficiles();
    const std::atomic<bool> jamais{false};
    // [0]: one thread, [1]: `fils`; per position, per round.
    std::array<std::vector<std::vector<double>>, 2> murs, critiques;
    std::array<uint64_t, 2> noeuds{};
    for (int k = 0; k < 2; ++k) {
        murs[k].resize(positions.size());
        critiques[k].resize(positions.size());
    }
    for (int essai = 0; essai < essais; ++essai)
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (int j = 0; j < 2; ++j) {
                const int k = (j + int(i) + essai) % 2; // each goes first in turn
                trecherche recherche(trecherche::taille_table_par_defaut, k == 0 ? 1 : fils);
                const auto debut = thorloge::now();
                const tanalyse a = recherche.analyser(positions[i], prof, jamais);
                murs[k][i].push_back(secondesDepuis(debut));
                critiques[k][i].push_back(a.secondes_critiques);
                noeuds[k] += a.noeuds;
            }
    const auto medianes = [](const std::vector<std::vector<double>>& v) {
        tmesure m;
        for (const std::vector<double>& t : v)
            m.temps.push_back(tmesure{t, 0}.mediane());
        return m;
    };
    std::printf("%zu hard positions, depth %d, %d and 1 thread(s), each the median of %d rounds\n",
                positions.size(), prof, fils, essais);
    std::printf("%-28s %9s %8s %14s\n", "", "median s", "max s", "nodes a round");
    const char* noms[2] = {"one thread", "threads"};
    std::array<tmesure, 2> m_murs, m_critiques;
    for (int k = 0; k < 2; ++k) {
        m_murs[k] = medianes(murs[k]);
        m_critiques[k] = medianes(critiques[k]);
        std::printf("%-12s wall            %9.3f %8.3f %14llu\n", noms[k], m_murs[k].mediane(),
                    m_murs[k].maximum(), static_cast<unsigned long long>(noeuds[k] / essais));
        std::printf("%-12s busiest thread  %9.3f %8.3f\n", noms[k], m_critiques[k].mediane(),
                    m_critiques[k].maximum());
    }
    std::printf(
        "ratio of %d threads to one: wall %.2f (max %.2f), busiest thread %.2f (max %.2f)\n", fils,
        m_murs[1].mediane() / m_murs[0].mediane(), m_murs[1].maximum() / m_murs[0].maximum(),
        m_critiques[1].mediane() / m_critiques[0].mediane(),
        m_critiques[1].maximum() / m_critiques[0].maximum());
    return 0;
}

// The hard set at depth 20, every move valued exactly (analyserTout, as the analysis band asks),
// by the computer's valuation and by the player's value, each position searched by one and then
// the other, each time with a fresh search, `essais` rounds; a position's time is the median of
// its rounds. The player's value is a second mode of the one search: it must cost about the same.
int chronometrerBaremes(int fils, int essais) {
    constexpr int prof = 20;
    const std::vector<tjeu> positions = positionsDifficiles();
    const std::atomic<bool> jamais{false};
    constexpr tbareme baremes[2] = {tbareme::ordinateur, tbareme::joueur};
    std::array<std::vector<std::vector<double>>, 2> temps;
    std::array<uint64_t, 2> noeuds{};
    for (auto& t : temps)
        t.resize(positions.size());
    for (int essai = 0; essai < essais; ++essai)
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (int j = 0; j < 2; ++j) {
                const int k = (j + int(i) + essai) % 2; // each goes first in turn
                trecherche recherche(trecherche::taille_table_par_defaut, fils, baremes[k]);
                const auto debut = thorloge::now();
                const tvaleurs_racine r = recherche.analyserTout(positions[i], prof, jamais);
                temps[k][i].push_back(secondesDepuis(debut));
                noeuds[k] += r.analyse.noeuds;
            }
    std::printf("%zu hard positions, every move valued at depth %d, %d thread(s), each the median "
                "of %d round(s)\n",
                positions.size(), prof, fils, essais);
    std::printf("%-22s %9s %8s %9s %14s\n", "", "median s", "max s", "total s", "nodes a round");
    const char* noms[2] = {"computer's valuation", "player's value"};
    std::array<tmesure, 2> m;
    for (int k = 0; k < 2; ++k) {
        for (const std::vector<double>& t : temps[k])
            m[k].temps.push_back(tmesure{t, 0}.mediane());
        std::printf("%-22s %9.3f %8.3f %9.3f %14llu\n", noms[k], m[k].mediane(), m[k].maximum(),
                    m[k].total(), static_cast<unsigned long long>(noeuds[k] / uint64_t(essais)));
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < positions.size(); ++i)
        ratios.push_back(m[1].temps[i] / std::max(m[0].temps[i], 1e-9));
    std::printf("player's value to computer's: median %.3f, total %.3f, median of the positions' "
                "ratios %.3f\n",
                m[1].mediane() / m[0].mediane(), m[1].total() / m[0].total(),
                tmesure{ratios, 0}.mediane());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // --help and --version answer before the positions are built.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("usage: grenalo-bench [--positions]\n\nTimes the search on fixed positions "
                    "at fixed depths and prints the nodes searched by one thread; --positions "
                    "prints the positions instead, as grenalo-analyse reads them; --threads N "
                    "times the hard positions at depth 20 with one thread and with N; --revue "
                    "GRENALO-ANALYSE [THREADS [ROUNDS]] times the review of five games at depth "
                    "20 against one GRENALO-ANALYSE --joueur process a position at the same "
                    "aligned depths; --baremes [THREADS [ROUNDS]] times every move of the hard "
                    "positions at depth 20 by the computer's valuation and by the player's "
                    "value.\n");
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("grenalo-bench " GRENALO_VERSION "\n");
        return 0;
    }
    const std::vector<tjeu> positions = positionsDuBanc();
    if (argc == 2 && std::string_view(argv[1]) == "--positions") {
        ecrirePositions(positions);
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--hard-positions") {
        ecrirePositions(positionsDifficiles());
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--signature") {
        std::printf("%llu\n", static_cast<unsigned long long>(signatureDeLaRecherche()));
        return 0;
    }
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--processes")
        return chronometrerPositionsDifficiles(std::vector<std::string>(argv + 2, argv + argc));
    // --revue GRENALO-ANALYSE [THREADS [ROUNDS]]
    if (argc >= 3 && argc <= 5 && std::string_view(argv[1]) == "--revue") {
        const int fils = argc >= 4 ? std::atoi(argv[3]) : 1;
        const int essais = argc == 5 ? std::atoi(argv[4]) : 1;
        if (fils >= 1 && fils <= trecherche::fils_max && essais >= 1)
            return chronometrerRevue(argv[2], fils, essais);
    }
    // --baremes [THREADS [ROUNDS]]
    if (argc >= 2 && argc <= 4 && std::string_view(argv[1]) == "--baremes") {
        const int fils = argc >= 3 ? std::atoi(argv[2]) : 1;
        const int essais = argc == 4 ? std::atoi(argv[3]) : 3;
        if (fils >= 1 && fils <= trecherche::fils_max && essais >= 1)
            return chronometrerBaremes(fils, essais);
    }
    if (argc == 3 && std::string_view(argv[1]) == "--threads") {
        const int fils = std::atoi(argv[2]);
        if (fils >= 1 && fils <= trecherche::fils_max)
            return chronometrerFils(fils);
    }
    if (argc > 1) {
        std::fprintf(stderr,
                     "usage: grenalo-bench [--positions | --hard-positions | --signature |\n"
                     "       --processes GRENALO-ANALYSE [ANOTHER-GRENALO-ANALYSE] |\n"
                     "       --threads N | --revue GRENALO-ANALYSE [THREADS [ROUNDS]] |\n"
                     "       --baremes [THREADS [ROUNDS]]]\n");
        return 2;
    }
    std::printf("%zu positions (the start and %zu midgame positions), table of %zu MiB\n\n",
                positions.size(), positions.size() - 1, trecherche::taille_table_par_defaut >> 20);
    std::printf("        two threads      one thread\n");
    std::printf("depth  median s    max s  median s       nodes   literal s   ratio\n");

    // The literal minimax runs at a depth only where each of its moves should take under a
    // minute: each position's time is foreseen from its last two depths, whose ratio is the
    // growth of two plies.
    tmesure avant_derniere = mesurerLitterale(positions, 4);
    tmesure derniere = mesurerLitterale(positions, 6);
    int prof_derniere = 6;

    uint64_t noeuds = 0;
    for (int prof : profondeurs) {
        const tmesure m = mesurerRecherche(positions, prof, 2);
        const tmesure seul = mesurerRecherche(positions, prof, 1);
        noeuds += seul.noeuds;
        std::printf("%5d %9.4f %8.4f %9.4f %11llu", prof, m.mediane(), m.maximum(), seul.mediane(),
                    static_cast<unsigned long long>(seul.noeuds));
        if (prof_derniere > 0 &&
            plusLongPrevu(avant_derniere, derniere, prof - prof_derniere) <= minute) {
            const tmesure litterale = mesurerLitterale(positions, prof);
            std::printf(" %11.2f %7.0f\n", litterale.total(), litterale.total() / m.total());
            avant_derniere = derniere;
            derniere = litterale;
            prof_derniere = prof;
        } else {
            std::printf("     skipped\n");
            prof_derniere = 0; // deeper still would take longer
        }
        std::fflush(stdout);
    }
    std::printf("\nNodes searched by one thread: %llu\n", static_cast<unsigned long long>(noeuds));
}
