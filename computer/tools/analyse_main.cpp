// grenalo-analyse: the computer's view of positions read from standard input, one a line, for
// checking the search against the literal references and for timing it from a shell; with
// --partie, the review of a game file, one line a move. The positions are valued by the
// computer's valuation, which scripts and the golden files rely on, or with --joueur by the
// player's value; the review always by the player's value, as the windows review. It is
// installed with the game, so its help and its messages are in French; what it prints on
// standard output stays in the plain figures that scripts and the golden files read.
#include "computer/analysis.h"
#include "computer/review.h"
#include "computer/search.h"
#include "computer/tools/line_reader.h"
#include "computer/tools/reading.h"
#include "computer/tools/writing.h"
#include "rules/game_file_disk.h"
#include "rules/perft.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

constexpr const char* usage =
    "utilisation\u00a0: grenalo-analyse [--depth 0..20] [--plain] [--all] [--joueur] "
    "[--threads N] [--perft N] < positions\n"
    "              grenalo-analyse --partie FICHIER [--depth 0..20] [--plain] [--threads N]\n";

// What --help prints: the usage, then what goes in and what comes out.
constexpr const char* aide =
    "Évalue les positions lues sur l'entrée standard, une par ligne\u00a0: les six trous de la\n"
    "rangée du haut, les six de la rangée du bas, puis le score du haut et celui du bas\n"
    "(14 entiers). L'ordinateur joue la rangée du haut. Une ligne a au plus 4\u202f096 octets.\n"
    "Les coups sont des colonnes numérotées de 0 à 5, de gauche à droite, là où le jeu\n"
    "numérote les trous de 1 à 6. Chaque ligne écrite donne la meilleure valeur et ses coups,\n"
    "puis la deuxième et ses coups\u00a0; «\u00a0- -\u00a0» à la place de la deuxième quand "
    "tous\n"
    "les coups se valent, et «\u00a0no move\u00a0» seul quand le haut n'a aucun coup.\n"
    "Une valeur est l'avance de l'ordinateur en graines prises au bout des coups examinés,\n"
    "sans celles qui restent sur le plateau\u00a0; 10000 ou \u221210000 quand sa rangée s'y "
    "vide,\n"
    "selon qu'il mène ou est mené. C'est ainsi que l'ordinateur choisit ses coups.\n"
    "Avec --joueur, c'est la valeur du joueur, celle des conseils et de la revue\u00a0: l'écart\n"
    "en graines au bout des coups examinés\u00a0; quand le joueur qui doit jouer n'a plus de\n"
    "graine, la partie est finie, chacun ramasse les graines de sa rangée, et la valeur est\n"
    "l'écart final. Les répétitions de positions ne sont pas recherchées.\n"
    "\n"
    "  --depth N      profondeur de la recherche, de 0 à 20 (8 par défaut).\n"
    "  --plain        la recherche littérale, sans coupure, au lieu de la recherche rapide.\n"
    "  --all          la valeur de chacune des six colonnes (- pour une colonne qui ne peut pas\n"
    "                 être jouée), puis la ligne de jeu qui commence par le premier meilleur\n"
    "                 coup, colonnes séparées par des virgules\u00a0; avec --joueur, suivie de\n"
    "                 «\u00a0fin N\u00a0» quand cette ligne finit la partie, N l'écart final "
    "du haut.\n"
    "  --joueur       la valeur du joueur au lieu de celle de l'ordinateur.\n"
    "  --threads N    fils d'exécution de la recherche rapide, de 1 à 64 (par défaut,\n"
    "                 autant que la machine en fait tourner à la fois).\n"
    "  --perft N      compte les suites de N coups depuis le départ, sans rien lire.\n"
    "  --partie FICHIER\n"
    "                 revoit la partie enregistrée dans FICHIER (.grenalo), finie ou non,\n"
    "                 jusqu'au coup en cours, à sa profondeur ou à celle de --depth\u00a0: une\n"
    "                 ligne par coup, le numéro du coup (0 pour l'ouverture de l'ordinateur),\n"
    "                 le joueur (haut ou bas), le trou joué, la valeur du coup joué, la\n"
    "                 meilleure valeur, la perte, puis les meilleurs trous séparés par des\n"
    "                 virgules. Les valeurs, calculées comme avec --joueur, sont celles du\n"
    "                 joueur qui a joué\u00a0; à la profondeur D, les coups du bas sont examinés\n"
    "                 D coups plus loin, ceux du haut D\u00a0\u2212\u00a01, pour que toutes les\n"
    "                 suites s'arrêtent après un coup du même joueur.\n"
    "                 Ici les trous sont numérotés de 1 à 6, comme dans le jeu, là où les\n"
    "                 autres sorties donnent des colonnes de 0 à 5.\n"
    "  -h, --help     affiche cette aide.\n"
    "  -v, --version  affiche la version.\n"
    "\n"
    "Code de retour\u00a0: 0, ou 2 pour une option, une ligne ou un fichier incorrects (nommés\n"
    "sur la sortie d'erreur), une ligne trop longue ou une entrée qui ne peut pas être lue.\n";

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
    if (r.finDeLigne) {
        s += " fin ";
        s += std::to_string(*r.finDeLigne);
    }
    return s;
}

std::string analyser(trecherche& recherche, const toptions& options, const tjeu& jeu,
                     uint64_t& noeuds) {
    const std::atomic<bool> jamais{false};
    const int32_t prof = options.profondeur;
    const tbareme bareme = recherche.bareme();
    if (options.toutes) {
        const tvaleurs_racine r =
            options.litterale ? valeursLitterales(jeu, prof, ttete_de_ligne::premier, bareme)
                              : recherche.analyserTout(jeu, prof, jamais);
        noeuds += r.analyse.noeuds;
        return ligneDeSortie(r);
    }
    const tanalyse a = options.litterale ? analyseLitterale(jeu, prof, bareme)
                                         : recherche.analyser(jeu, prof, jamais);
    noeuds += a.noeuds;
    return ligneDeSortie(a);
}

// A count with its digits in groups of three, a narrow non-breaking space between: "1 300".
std::string enGroupes(uint64_t n) {
    const std::string chiffres = std::to_string(n);
    std::string s;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            s += "\u202f";
        s += chiffres[i];
    }
    return s;
}

// French writes "0 position, 1 position, 2 positions".
std::string pluriel(uint64_t n, const std::string& nom) {
    std::string s = enGroupes(n);
    s += ' ';
    s += nom;
    if (n > 1)
        s += 's';
    return s;
}

// A message on standard error is a sentence: it ends with a period.
std::string phrase(const std::string& message) {
    return message.ends_with('.') ? message : message + ".";
}

// A duration to the millisecond, with the decimal comma.
std::string enFrancais(double secondes) {
    std::ostringstream texte;
    texte << std::fixed << std::setprecision(3) << secondes;
    std::string s = texte.str();
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// Why standard input could not be read, in French: the causes a person meets, else the number.
std::string raisonDeLecture(int numero) {
    switch (numero) {
    case EISDIR:
        return "c'est un dossier";
    case EIO:
        return "le disque a signalé une erreur";
    default:
        return "erreur du système " + std::to_string(numero);
    }
}

int analyserEntree(const toptions& options) {
    const auto debut = std::chrono::steady_clock::now();
    trecherche recherche(trecherche::taille_table_par_defaut,
                         options.fils > 0 ? options.fils : trecherche::filsParDefaut(),
                         options.joueur ? tbareme::joueur : tbareme::ordinateur);
    uint64_t positions = 0;
    uint64_t noeuds = 0;
    std::string texte;
    tlecteurLignes lecteur = tlecteurLignes::deDescripteur(STDIN_FILENO);
    // 64 bits: a stream of lines never wraps the count.
    for (uint64_t numero = 1;; ++numero) {
        const tlecteurLignes::tresultat lu = lecteur.suivante(texte);
        if (lu == tlecteurLignes::tresultat::fin)
            break;
        if (lu == tlecteurLignes::tresultat::trop_longue) {
            std::cerr << "grenalo-analyse\u00a0: ligne " << numero << "\u00a0: plus de "
                      << enGroupes(tlecteurLignes::longueur_max) << " octets.\n";
            return 2;
        }
        if (lu == tlecteurLignes::tresultat::erreur) {
            std::cerr << "grenalo-analyse\u00a0: l'entrée standard ne peut pas être lue (ligne "
                      << numero << ")\u00a0: " << raisonDeLecture(lecteur.erreur()) << ".\n";
            return 2;
        }
        const tligne ligne = lireLigne(texte);
        if (ligne.genre == tligne::rien)
            continue;
        if (ligne.genre == tligne::erreur) {
            std::cerr << "grenalo-analyse\u00a0: ligne " << numero
                      << "\u00a0: " << phrase(ligne.message) << "\n";
            return 2;
        }
        std::cout << analyser(recherche, options, ligne.jeu, noeuds) << std::endl;
        ++positions;
    }
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    // The literal minimax counts nothing; the fast search counts every position it visits.
    std::cerr << pluriel(positions, "position") << ", "
              << (options.litterale ? "nœuds non comptés" : pluriel(noeuds, "nœud")) << ", "
              << enFrancais(duree.count()) << "\u00a0s.\n";
    return 0;
}

// A move of a review: "3 bas 4 -2 1 3 2,5", pits 1 to 6 as the game shows them.
// Appended piece by piece: GCC 12 warns wrongly of overlapping copies (-Wrestrict) in a chain of
// literals and strings joined by +.
std::string ligneDeRevue(std::size_t numero, const tcoupAJuger& coup, const tjugement& j) {
    std::string s = std::to_string(numero);
    s += coup.qui == haut ? " haut " : " bas ";
    for (const int32_t n : {int32_t(coup.colonne) + 1, j.joue, j.meilleur, j.perte()}) {
        s += std::to_string(n);
        s += ' ';
    }
    for (int i = 0; i < j.meilleurs.nb_coups; ++i) {
        if (i > 0)
            s += ',';
        s += std::to_string(j.meilleurs.coups[i] + 1);
    }
    return s;
}

// Every move up to the current one, the moves to redo left out; the computer's opening is move 0.
int revoirPartie(const toptions& options) {
    const auto debut = std::chrono::steady_clock::now();
    const auto lu = disque::lireFichierPartie(options.partie);
    if (const auto* message = std::get_if<std::string>(&lu)) {
        std::cerr << "grenalo-analyse\u00a0: " << phrase(*message) << "\n";
        return 2;
    }
    const tpartieEnregistree& partie = std::get<tpartieEnregistree>(lu);
    std::size_t a_retablir = 0;
    std::vector<tcoupAJuger> coups = coupsDeLaPartie(partie, &a_retablir);
    coups.resize(a_retablir);
    const int32_t prof = options.profondeur_choisie ? options.profondeur : partie.profondeur;
    std::vector<tjugement> jugements;
    if (options.litterale) {
        for (const tcoupAJuger& coup : coups)
            jugements.push_back(jugerCoupLitteral(coup, prof));
    } else {
        trevue revue(trecherche::taille_table_par_defaut,
                     options.fils > 0 ? options.fils : trecherche::filsParDefaut());
        const std::atomic<bool> jamais{false};
        jugements = revue.revoir(coups, prof, jamais);
    }
    const std::size_t premier = partie.ouverture ? 0 : 1;
    for (std::size_t i = 0; i < coups.size(); ++i)
        std::cout << ligneDeRevue(premier + i, coups[i], jugements[i]) << "\n";
    std::cout.flush();
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    std::cerr << pluriel(coups.size(), "coup") << " revu" << (coups.size() > 1 ? "s" : "")
              << " à la profondeur " << prof << ", " << enFrancais(duree.count()) << "\u00a0s.\n";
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
        std::cerr << "grenalo-analyse\u00a0: " << phrase(lues.erreur) << "\n" << usage;
        return 2;
    }
    if (lues.options.perft) {
        std::cout << perft(positionDepart(), bas, *lues.options.perft) << "\n";
        return 0;
    }
    if (!lues.options.partie.empty())
        return revoirPartie(lues.options);
    return analyserEntree(lues.options);
}
