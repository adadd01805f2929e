// grenalo-analyse: the computer's view of positions read from standard input, one a line, for
// checking the search against the literal minimax and for timing it from a shell. It is installed
// with the game, so its help and its messages are in French; what it prints on standard output
// stays in the plain figures that scripts and the golden files read.
#include "computer/analysis.h"
#include "computer/search.h"
#include "computer/tools/reading.h"
#include "computer/tools/writing.h"
#include "rules/perft.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "utilisation\u00a0: grenalo-analyse [--depth 0..20] [--plain] [--all] "
    "[--threads N] [--perft N] < positions\n";

// What --help prints: the usage, then what goes in and what comes out.
constexpr const char* aide =
    "Évalue les positions lues sur l'entrée standard, une par ligne\u00a0: les six trous de la\n"
    "rangée du haut, les six de la rangée du bas, puis le score du haut et celui du bas\n"
    "(14 entiers). L'ordinateur joue la rangée du haut.\n"
    "Les coups sont des colonnes numérotées de 0 à 5, de gauche à droite, là où le jeu\n"
    "numérote les trous de 1 à 6. Chaque ligne écrite donne la meilleure valeur et ses coups,\n"
    "puis la deuxième et ses coups. Une valeur est l'avance de l'ordinateur en graines prises\n"
    "au bout des coups examinés, sans celles qui restent sur le plateau\u00a0; 10000 ou \u221210000\n"
    "quand sa rangée s'y vide, selon qu'il mène ou est mené.\n"
    "\n"
    "  --depth N      profondeur de la recherche, de 0 à 20 (8 par défaut)\n"
    "  --plain        le minimax littéral au lieu de la recherche rapide\n"
    "  --all          la valeur de chacune des six colonnes (- pour une colonne qui ne peut pas\n"
    "                 être jouée), puis la ligne de jeu qui commence par le premier meilleur\n"
    "                 coup, colonnes séparées par des virgules\n"
    "  --threads N    fils de la recherche rapide, de 1 à 64 (par défaut, autant que la\n"
    "                 machine en fait tourner à la fois)\n"
    "  --perft N      compte les suites de N coups depuis le départ, sans rien lire\n"
    "  -h, --help     affiche cette aide\n"
    "  -v, --version  affiche la version\n"
    "\n"
    "Code de retour\u00a0: 0, ou 2 pour une option ou une ligne incorrecte (nommée sur la sortie\n"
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

// French writes "0 position, 1 position, 2 positions".
std::string pluriel(uint64_t n, const std::string& nom) {
    return std::to_string(n) + " " + nom + (n > 1 ? "s" : "");
}

// A duration to the millisecond, with the decimal comma.
std::string enFrancais(double secondes) {
    std::ostringstream texte;
    texte << std::fixed << std::setprecision(3) << secondes;
    std::string s = texte.str();
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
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
    std::cerr << pluriel(positions, "position") << ", "
              << (options.litterale ? "nœuds non comptés" : pluriel(noeuds, "nœud")) << ", "
              << enFrancais(duree.count()) << "\u00a0s\n";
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
