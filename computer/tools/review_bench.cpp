/*
 * Plays one repeatable game for each fixed seed, then times two ways of finding the best value of
 * every position in it: one review inside this process, and one child process a position. The same
 * list of moves goes to both timers in every round, and each timer also hands back its best values
 * in game order. These must match before the game's medians are printed. The first failure or
 * disagreement ends the run.
 */
#include "computer/tools/review_bench.h"

#include "computer/hint.h"
#include "computer/review.h"
#include "computer/tools/processes.h"
#include "rules/legal_moves.h"
#include "rules/replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int32_t prof = 20;
constexpr uint32_t graines[] = {1, 2, 3, 4, 5};
constexpr std::size_t coups_min = 60;
constexpr std::size_t coups_max = 100;

// Each side plays one of its best moves at depth 4, drawn among the ties, after four random moves
// that make the games differ; the game is cut at a length drawn between 60 and 100 moves, and
// played again from the next draws when it ends sooner.
std::vector<tcoupAJuger> partieDuBanc(uint32_t graine) {
    // The generator lives outside the retry loop, so a game that ends too soon is followed by new
    // draws; seeding it inside would draw the same numbers again at each try.
    std::mt19937 hasard(graine);
    trecherche recherche(std::size_t(1) << 20, 1);
    const std::atomic<bool> jamais{false};
    for (;;) {
        // The remainder by 41 is 0 to 40, so voulus runs from 60 to 100, both included.
        const std::size_t voulus = coups_min + hasard() % (coups_max - coups_min + 1);
        tpartieEnregistree partie;
        trejeu r;
        tsuite suite = tsuite::continue_partie;
        while (partie.coups.size() < voulus && suite == tsuite::continue_partie) {
            uint8_t c;
            if (partie.coups.size() < 4) {
                const tcoups coups = coupsPossibles(r.jeu(), r.joueur());
                c = coups.coups[hasard() % uint32_t(coups.nb_coups)];
            } else {
                const tcoups m =
                    recherche.analyser(positionAAnalyser(r.jeu(), r.joueur()), 4, jamais)
                        .meilleursCoups;
                // The search was given the board as positionAAnalyser turns it, so its column is
                // turned back to the player's own before it is recorded and played.
                c = uint8_t(colonneDuJoueur(m.coups[hasard() % uint32_t(m.nb_coups)], r.joueur()));
            }
            partie.coups.push_back(c);
            suite = r.jouerCoup(c);
        }
        // The move that ends a game is already counted, so a game over at its 60th move is kept
        // and one over at its 59th is thrown away.
        if (partie.coups.size() >= coups_min)
            return coupsDeLaPartie(partie);
    }
}

double secondesDepuis(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// The review of the whole game, the table made and the search's threads started included.
double chronometrerLaRevue(const std::vector<tcoupAJuger>& coups, int fils,
                           std::vector<int32_t>& meilleurs) {
    const auto debut = std::chrono::steady_clock::now();
    trevue revue(trecherche::taille_table_par_defaut, fils);
    const std::atomic<bool> jamais{false};
    const std::vector<tjugement> jugements = revue.revoir(coups, prof, jamais);
    const double secondes = secondesDepuis(debut);
    meilleurs.clear();
    for (const tjugement& j : jugements)
        meilleurs.push_back(j.meilleur);
    return secondes;
}

// One process a position, each from its start to its exit, by the player's value at the review's
// depth for that position; a negative time when one failed.
double chronometrerLesProcessus(const std::string& analyse, const std::vector<tcoupAJuger>& coups,
                                int fils, std::vector<int32_t>& meilleurs) {
    double secondes = 0;
    meilleurs.clear();
    for (const tcoupAJuger& coup : coups) {
        const std::vector<std::string> argv{
            analyse,     "--joueur",
            "--depth",   std::to_string(profondeurDeRevue(coup.qui, prof)),
            "--threads", std::to_string(fils)};
        const tprocessus_fini fini =
            executer(argv, ligneDEntree(positionAAnalyser(coup.avant, coup.qui)));
        // The list of values is left incomplete here, so the caller must test for the negative
        // time before it compares them.
        if (fini.statut != 0)
            return -1;
        secondes += fini.secondes;
        // From "3 0,2 1 5" stoi reads 3 and stops at the space.
        meilleurs.push_back(std::stoi(fini.sortie)); // the best value comes first
    }
    return secondes;
}

// Sorts its own copy, so the caller's order stays. It needs at least one value: 1, 2, 9 gives 2,
// and 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int chronometrerRevue(const std::string& analyse, int fils, int essais) {
    std::printf("%zu games between two computers, depth %d, %d thread(s), each the median of %d "
                "round(s):\nthe review in one search, and one %s --joueur process a position at "
                "the same aligned depth\n",
                std::size(graines), prof, fils, essais, analyse.c_str());
    std::printf("%5s %6s %9s %12s %7s\n", "game", "moves", "review s", "processes s", "ratio");
    std::fflush(stdout);
    std::vector<double> ratios;
    double total_revue = 0;
    double total_processus = 0;
    for (std::size_t g = 0; g < std::size(graines); ++g) {
        const std::vector<tcoupAJuger> coups = partieDuBanc(graines[g]);
        std::vector<double> revues, processus;
        for (int essai = 0; essai < essais; ++essai) {
            std::vector<int32_t> par_revue, par_processus;
            // Game 0 starts with the review in round 0 and with the processes in round 1; game 1
            // does the reverse.
            const bool revue_d_abord = (g + std::size_t(essai)) % 2 == 0;
            for (int tour = 0; tour < 2; ++tour) {
                // True in exactly one of the two turns: turn 0 when the review goes first, turn 1
                // when it goes second.
                if ((tour == 0) == revue_d_abord) {
                    revues.push_back(chronometrerLaRevue(coups, fils, par_revue));
                } else {
                    processus.push_back(
                        chronometrerLesProcessus(analyse, coups, fils, par_processus));
                    if (processus.back() < 0) {
                        std::fprintf(stderr, "grenalo-bench: %s failed\n", analyse.c_str());
                        return 1;
                    }
                }
            }
            if (par_revue != par_processus) {
                std::fprintf(stderr, "grenalo-bench: the review and %s disagree on game %zu\n",
                             analyse.c_str(), g + 1);
                return 1;
            }
        }
        const double r = mediane(revues);
        const double p = mediane(processus);
        total_revue += r;
        total_processus += p;
        ratios.push_back(r / p);
        std::printf("%5zu %6zu %9.2f %12.2f %7.2f\n", g + 1, coups.size(), r, p, r / p);
        std::fflush(stdout);
    }
    // The total ratio divides summed seconds, so long games weigh more in it; the median ratio
    // counts every game alike.
    std::printf("total %6s %9.2f %12.2f %7.2f\nmedian ratio %.2f\n", "", total_revue,
                total_processus, total_revue / total_processus, mediane(ratios));
    return 0;
}
