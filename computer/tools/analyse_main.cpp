// grenalo-analyse: the computer's view of positions read from standard input, one a line, for
// checking the search against the literal minimax and for timing it from a shell. It is installed
// with the game, so its help and its messages are in French; what it prints on standard output
// stays in the plain figures that scripts and the golden files read.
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

constexpr const char* usage = "usage: grenalo-analyse [--depth 0..20] [--plain] [--all] "
                              "[--threads N] [--perft N] < positions\n";

// What --help prints: the usage, then what goes in and what comes out.
constexpr const char* aide =
    "Évalue les positions lues sur l'entrée standard, une par ligne : les six trous de la rangée\n"
    "du haut, les six de la rangée du bas, puis le score du haut et celui du bas (14 entiers).\n"
    "L'ordinateur joue la rangée du haut. Les coups sont des colonnes numérotées de 0 à 5, de\n"
    "gauche à droite, là où le jeu numérote les trous de 1 à 6. Chaque ligne écrite donne la\n"
    "meilleure valeur et ses coups, puis la deuxième et ses coups.\n"
    "\n"
    "  --depth N      profondeur de la recherche, de 0 à 20 (8 par défaut)\n"
    "  --plain        le minimax littéral au lieu de la recherche rapide\n"
    "  --all          la valeur de chacune des six colonnes (- pour un coup interdit), puis la\n"
    "                 ligne que suit le premier meilleur coup, colonnes séparées par des virgules\n"
    "  --threads N    fils de la recherche rapide, de 1 à 64 (par défaut, autant que la machine\n"
    "                 en fait tourner à la fois)\n"
    "  --perft N      compte les suites de N coups depuis le départ, sans rien lire\n"
    "  -h, --help     affiche cette aide\n"
    "  -v, --version  affiche la version\n"
    "\n"
    "Code de sortie : 0, ou 2 pour une option ou une ligne mauvaise (nommée sur la sortie\n"
    "d'erreur).\n";

// --all: the six columns' values, "-" where a move cannot be played, then the line, "-" when
// there is none.
std::string ligneDeSortie(const tvaleurs_racine& r) {
    std::string s;
    for (int c = 0; c < nb_colonnes; ++c) {
        s += r.jouable[c] ? std::to_string(r.valeurs[c]) : "-";
        s += ' ';
    }
    if (r.ligne.empty())
        return s + "-";
    for (std::size_t i = 0; i < r.ligne.size(); ++i) {
        if (i > 0)
            s += ',';
        s += std::to_string(r.ligne[i]);
    }
    return s;
}

std::string analyser(trecherche& recherche, const toptions& options, const tjeu& jeu,
                     uint64_t& noeuds) {
    const std::atomic<bool> jamais{false};
    const int32_t prof = options.profondeur;
    if (options.toutes) {
        const tvaleurs_racine r = options.litterale ? valeursLitterales(jeu, prof)
                                                    : recherche.analyserTout(jeu, prof, jamais);
        noeuds += r.analyse.noeuds;
        return ligneDeSortie(r);
    }
    const tanalyse a =
        options.litterale ? analyseLitterale(jeu, prof) : recherche.analyser(jeu, prof, jamais);
    noeuds += a.noeuds;
    return ligneDeSortie(a);
}

int analyserEntree(const toptions& options) {
    const auto debut = std::chrono::steady_clock::now();
    trecherche recherche(trecherche::taille_table_par_defaut,
                         options.fils > 0 ? options.fils : trecherche::filsParDefaut());
    uint64_t positions = 0;
    uint64_t noeuds = 0;
    std::string texte;
    for (int numero = 1; std::getline(std::cin, texte); ++numero) {
        const tligne ligne = lireLigne(texte);
        if (ligne.genre == tligne::rien)
            continue;
        if (ligne.genre == tligne::erreur) {
            std::cerr << "grenalo-analyse\u00a0: ligne " << numero << "\u00a0: " << ligne.message
                      << "\n";
            return 2;
        }
        std::cout << analyser(recherche, options, ligne.jeu, noeuds) << std::endl;
        ++positions;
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
        if (argument == "--version" || argument == "-v") {
            std::cout << "grenalo-analyse " GRENALO_VERSION "\n";
            return 0;
        }
    }
    const tlecture_options lues = lireOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!lues.erreur.empty()) {
        std::cerr << "grenalo-analyse\u00a0: " << lues.erreur << "\n" << usage;
        return 2;
    }
    if (lues.options.perft) {
        std::cout << perft(positionDepart(), bas, *lues.options.perft) << "\n";
        return 0;
    }
    return analyserEntree(lues.options);
}
