// What an exercise's verdict costs when the stored judgement does not hold the pit played: the
// review's search of that one pit at the game's depth, on a fresh table as the exercise window
// starts with, and the best line asked for after it. Positions of bas from random games,
// run by hand: a time is a figure for notes, never a test.
//   progress_bench [depth] [positions]
#include "progress_fixture.h"

#include "rules/legal_moves.h"
#include "windows/progress/verdict.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace progres;

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const int32_t profondeur = argc > 1 ? std::atoi(argv[1]) : 20;
    const int n = argc > 2 ? std::atoi(argv[2]) : 9;
    std::vector<double> verdicts, suites;
    const std::atomic<bool> arret{false};
    for (uint32_t graine = 1; int(verdicts.size()) < n; ++graine) {
        const tpartieEnregistree p = essai_progres::partie(graine, true, profondeur);
        const std::vector<std::size_t> rangs = essai_progres::rangsDe(p, bas, 8);
        if (rangs.size() < 8)
            continue;
        const tcoupAJuger coup = coupsDeLaPartie(p)[rangs[2 + graine % 6]];
        const tcoups permis = coupsPossibles(coup.avant, bas);
        if (permis.nb_coups < 2)
            continue;
        // A stored judgement that holds only the move played: the other pit is searched.
        tjugement j;
        ajouterCoup(j.meilleurs, coup.colonne);
        const texercice e{1, 0, profondeur, coup, j};
        const uint8_t autre = permis.coups[0] != coup.colonne ? permis.coups[0] : permis.coups[1];
        trevue revue;
        trecherche recherche(trecherche::taille_table_par_defaut, trecherche::filsParDefaut(),
                             tbareme::joueur);
        const auto t0 = std::chrono::steady_clock::now();
        const auto v = verdict(revue, e, autre, arret);
        const auto t1 = std::chrono::steady_clock::now();
        const auto suite = meilleureSuite(recherche, e, arret);
        const auto t2 = std::chrono::steady_clock::now();
        if (!v || suite.empty())
            return 1;
        verdicts.push_back(std::chrono::duration<double>(t1 - t0).count());
        suites.push_back(std::chrono::duration<double>(t2 - t1).count());
        std::printf("position %d: verdict %.3f s, best line %.3f s (%zu moves)\n",
                    int(verdicts.size()), verdicts.back(), suites.back(), suite.size());
    }
    std::printf("depth %d, %d positions, %d threads: verdict median %.3f s, max %.3f s; best "
                "line median %.3f s, max %.3f s\n",
                profondeur, n, trecherche::filsParDefaut(), mediane(verdicts),
                *std::max_element(verdicts.begin(), verdicts.end()), mediane(suites),
                *std::max_element(suites.begin(), suites.end()));
    return 0;
}
