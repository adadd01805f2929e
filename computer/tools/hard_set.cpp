/*
 * Starts grenalo-analyse once per variant, position and round through executer, and reduces the
 * times in two steps: rounds to a median per position, then positions to a median, a 90th
 * percentile and a maximum. A variant is a binary with its default output, or the first binary
 * with --all. The start position stays at index 0 of the positions and of each table, which
 * chiffresDe relies on to report it apart. A process that fails or an output that differs from an
 * earlier one ends the run with 1 before any figure is printed.
 */
#include "computer/tools/hard_set.h"

#include "computer/testing/random_games.h"
#include "computer/tools/processes.h"
#include "rules/perft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int prof = 20;
constexpr int nb_essais = 5; // each position's time is the median of this many processes

// Takes a copy, so sorting leaves the caller's round order alone. An even count averages the two
// middle values: {1, 2, 4, 9} gives 3. The vector must not be empty.
double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The smallest value with at least 90 % of the values at or below it.
double percentile90(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With 12 values, 0.9 * 12 = 10.8 rounds up to rank 11, so v[10] is returned. Ranks count from
    // 1, hence the - 1 below.
    const std::size_t rang = std::size_t(std::ceil(0.9 * double(v.size())));
    return v[std::max<std::size_t>(rang, 1) - 1];
}

// Each binary's times: essais[binaire][position][essai].
using tessais = std::vector<std::vector<std::vector<double>>>;

struct tvariante {
    std::string binaire;
    bool toutes; // --all
};

struct tchiffres {
    double depart;  // the start
    double mediane; // the rest: the hard set
    double p90;
    double max;
};

// Positions' times: the start first, then the hard set.
tchiffres chiffresDe(const std::vector<std::vector<double>>& essais) {
    std::vector<double> temps;
    for (std::size_t i = 1; i < essais.size(); ++i)
        temps.push_back(mediane(essais[i]));
    return {mediane(essais[0]), mediane(temps), percentile90(temps),
            *std::max_element(temps.begin(), temps.end())};
}

} // namespace

int chronometrerPositionsDifficiles(const std::vector<std::string>& binaires) {
    std::vector<tjeu> positions{positionDepart()};
    const std::vector<tjeu> difficiles = positionsDifficiles();
    positions.insert(positions.end(), difficiles.begin(), difficiles.end());
    // Each binary's default output, then the first one's --all, which the windows' analysis
    // costs beside the turn's search.
    std::vector<tvariante> variantes;
    for (const std::string& b : binaires)
        variantes.push_back({b, false});
    // The --all variant must stay last and the first binary at index 0: the ratios at the end find
    // them by those places.
    variantes.push_back({binaires[0], true});
    const std::size_t nb_variantes = variantes.size();
    tessais essais(nb_variantes, std::vector<std::vector<double>>(positions.size()));
    std::array<std::vector<std::string>, 2> reponses; // [--all]
    reponses.fill(std::vector<std::string>(positions.size()));

    std::printf("the start and %zu hard positions, depth %d, one thread, each the median of %d "
                "whole processes\n",
                difficiles.size(), prof, nb_essais);
    std::fflush(stdout);
    for (int essai = 0; essai < nb_essais; ++essai)
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (std::size_t k = 0; k < nb_variantes; ++k) {
                // The variants take turns at going first.
                const std::size_t b = (k + i + std::size_t(essai)) % nb_variantes;
                // With three variants, position 1 in round 1 runs them in the order 2, 0, 1.
                const tvariante& v = variantes[b];
                std::vector<std::string> argv{v.binaire, "--depth", std::to_string(prof),
                                              "--threads", "1"};
                if (v.toutes)
                    argv.push_back("--all");
                const tprocessus_fini fini = executer(argv, ligneDEntree(positions[i]));
                if (fini.statut != 0) {
                    std::fprintf(stderr, "grenalo-bench: %s failed on %s", v.binaire.c_str(),
                                 ligneDEntree(positions[i]).c_str());
                    return 1;
                }
                // Outputs are compared only among runs with the same --all setting, since the two
                // settings print different things. The first output for a position becomes the
                // reference for later rounds and binaries.
                std::string& reponse = reponses[v.toutes][i];
                if (reponse.empty())
                    reponse = fini.sortie;
                else if (fini.sortie != reponse) {
                    std::fprintf(stderr, "grenalo-bench: the binaries disagree on %s",
                                 ligneDEntree(positions[i]).c_str());
                    return 1;
                }
                essais[b][i].push_back(fini.secondes);
            }

    std::printf("%8s %9s %8s %8s  binary\n", "start s", "median s", "p90 s", "max s");
    std::vector<tchiffres> chiffres;
    for (std::size_t b = 0; b < nb_variantes; ++b) {
        chiffres.push_back(chiffresDe(essais[b]));
        const tchiffres& c = chiffres.back();
        std::printf("%8.3f %9.3f %8.3f %8.3f  %s%s\n", c.depart, c.mediane, c.p90, c.max,
                    variantes[b].binaire.c_str(), variantes[b].toutes ? " --all" : "");
    }
    const auto ratio = [](const tchiffres& a, const tchiffres& c, const char* quoi) {
        std::printf("%8.2f %9.2f %8.2f %8.2f  %s\n", a.depart / c.depart, a.mediane / c.mediane,
                    a.p90 / c.p90, a.max / c.max, quoi);
    };
    // Stops before the last variant, which is the --all one. With a single binary there are two
    // variants and the loop prints nothing.
    for (std::size_t b = 1; b + 1 < nb_variantes; ++b)
        ratio(chiffres[0], chiffres[b], "ratio of the first to this one");
    ratio(chiffres.back(), chiffres[0], "ratio of the first's --all to its default output");
    return 0;
}
