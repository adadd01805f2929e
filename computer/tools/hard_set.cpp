#include "computer/tools/hard_set.h"

#include "computer/testing/random_games.h"
#include "computer/tools/processes.h"
#include "rules/perft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int prof = 20;
constexpr int nb_essais = 5; // each position's time is the median of this many processes

std::string ligneDe(const tjeu& jeu) {
    std::string s;
    for (const auto& ligne : jeu.tableau)
        for (int32_t g : ligne)
            s += std::to_string(g) + " ";
    return s + std::to_string(jeu.score.score_haut) + " " + std::to_string(jeu.score.score_bas) +
           "\n";
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The smallest value with at least 90 % of the values at or below it.
double percentile90(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t rang = std::size_t(std::ceil(0.9 * double(v.size())));
    return v[std::max<std::size_t>(rang, 1) - 1];
}

// Each binary's times: essais[binaire][position][essai].
using tessais = std::vector<std::vector<std::vector<double>>>;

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
    const std::size_t nb_binaires = binaires.size();
    tessais essais(nb_binaires, std::vector<std::vector<double>>(positions.size()));
    std::vector<std::string> reponses(positions.size());

    std::printf("the start and %zu hard positions, depth %d, one thread, each the median of %d "
                "whole processes\n",
                difficiles.size(), prof, nb_essais);
    std::fflush(stdout);
    for (int essai = 0; essai < nb_essais; ++essai)
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (std::size_t k = 0; k < nb_binaires; ++k) {
                // The binaries take turns at going first.
                const std::size_t b = (k + i + std::size_t(essai)) % nb_binaires;
                const tprocessus_fini fini =
                    executer({binaires[b], "--depth", std::to_string(prof), "--threads", "1"},
                             ligneDe(positions[i]));
                if (fini.statut != 0) {
                    std::fprintf(stderr, "grenalo-bench: %s failed on %s", binaires[b].c_str(),
                                 ligneDe(positions[i]).c_str());
                    return 1;
                }
                if (reponses[i].empty())
                    reponses[i] = fini.sortie;
                else if (fini.sortie != reponses[i]) {
                    std::fprintf(stderr, "grenalo-bench: the binaries disagree on %s",
                                 ligneDe(positions[i]).c_str());
                    return 1;
                }
                essais[b][i].push_back(fini.secondes);
            }

    std::printf("%8s %9s %8s %8s  binary\n", "start s", "median s", "p90 s", "max s");
    std::vector<tchiffres> chiffres;
    for (std::size_t b = 0; b < nb_binaires; ++b) {
        chiffres.push_back(chiffresDe(essais[b]));
        const tchiffres& c = chiffres.back();
        std::printf("%8.3f %9.3f %8.3f %8.3f  %s\n", c.depart, c.mediane, c.p90, c.max,
                    binaires[b].c_str());
    }
    for (std::size_t b = 1; b < nb_binaires; ++b) {
        const tchiffres &a = chiffres[0], &c = chiffres[b];
        std::printf("%8.2f %9.2f %8.2f %8.2f  ratio of the first to this one\n",
                    a.depart / c.depart, a.mediane / c.mediane, a.p90 / c.p90, a.max / c.max);
    }
    return 0;
}
