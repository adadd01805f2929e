// grenalo-analyse: the computer's view of positions read from standard input, one a line, for
// checking the search against the literal minimax and for timing it from a shell.
#include "computer/analysis.h"
#include "computer/search.h"
#include "computer/tools/reading.h"
#include "computer/tools/writing.h"
#include "rules/perft.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "usage: grenalo-analyse [--depth 0..20] [--plain] [--threads 1|2] [--perft N] < positions\n";

// What --help prints: the usage, then what goes in and what comes out.
constexpr const char* aide =
    "Values the positions read from standard input, one a line: the top row's six pits, the\n"
    "bottom row's six pits, then the top and bottom scores (14 integers). The computer plays the\n"
    "top row. Each line printed holds the best value and its moves, then the second best.\n"
    "\n"
    "  --depth N      plies to search, 0 to 20 (8 by default)\n"
    "  --plain        the literal minimax instead of the fast search\n"
    "  --threads N    threads of the fast search, 1 or 2\n"
    "  --perft N      count the move sequences of N plies from the start, and read nothing\n"
    "  --help         print this help\n"
    "  --version      print the version\n"
    "\n"
    "Exit status: 0, or 2 for a bad option or a bad line (named on standard error).\n";

int analyserEntree(const toptions& options) {
    const auto debut = std::chrono::steady_clock::now();
    trecherche recherche(trecherche::taille_table_par_defaut,
                         options.fils > 0 ? options.fils : trecherche::filsParDefaut());
    const std::atomic<bool> jamais{false};
    uint64_t positions = 0;
    uint64_t noeuds = 0;
    std::string texte;
    for (int numero = 1; std::getline(std::cin, texte); ++numero) {
        const tligne ligne = lireLigne(texte);
        if (ligne.genre == tligne::rien)
            continue;
        if (ligne.genre == tligne::erreur) {
            std::cerr << "grenalo-analyse: line " << numero << ": " << ligne.message << "\n";
            return 2;
        }
        const tanalyse a = options.litterale
                               ? analyseLitterale(ligne.jeu, options.profondeur)
                               : recherche.analyser(ligne.jeu, options.profondeur, jamais);
        std::cout << ligneDeSortie(a) << std::endl;
        ++positions;
        noeuds += a.noeuds;
    }
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    // The literal minimax counts nothing; the fast search counts every position it visits.
    std::cerr << positions << " positions, "
              << (options.litterale ? "nodes not counted" : std::to_string(noeuds) + " nodes")
              << ", " << duree.count() << " s\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage << "\n" << aide;
            return 0;
        }
        if (argument == "--version") {
            std::cout << "grenalo-analyse " GRENALO_VERSION "\n";
            return 0;
        }
    }
    const tlecture_options lues = lireOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!lues.erreur.empty()) {
        std::cerr << "grenalo-analyse: " << lues.erreur << "\n" << usage;
        return 2;
    }
    if (lues.options.perft) {
        std::cout << perft(positionDepart(), bas, *lues.options.perft) << "\n";
        return 0;
    }
    return analyserEntree(lues.options);
}
