/*
 * Holds the worked examples of the rules as plain data: a position, the player, the moves, the
 * position they lead to and the pits permitted at the start, with final scores and an announcement
 * where the game ends. The moves are written out by hand, not computed here, so a change to one
 * field must be carried to the others and to the French text. In every position the seeds on the
 * board and both scores add up to 48. Pits count from 0 in the data and from 1 in the text.
 */
#include "windows/help/rules_examples.h"

namespace {

// Written as a person reads the board: the top row, then the bottom row, left to right.
tjeu position(std::array<int32_t, 6> rangee_haut, std::array<int32_t, 6> rangee_bas,
              int32_t score_haut, int32_t score_bas) {
    // Haut comes first in the scores and in the rows alike; swapping only one pair would credit
    // captures to the wrong side.
    return tjeu{{score_haut, score_bas}, {rangee_haut, rangee_bas}};
}

// Both rows are indexed left to right, but sowing runs rightwards along bas, then leftwards along
// haut: after bottom pit 5 comes top pit 5, and after top pit 0 comes bottom pit 0.
std::vector<texemple> creerExemples() {
    std::vector<texemple> e;

    // Pit 3 holds 4 seeds: bottom 4 and 5, then top 5 and 4, go from 4 to 5.
    e.push_back({.sujet = tsujet::semailles,
                 .explication = "Au départ, une graine tombe dans chacun des trous 5 et 6 de "
                                "bas, puis dans le trou 6 et le trou 5 de haut.",
                 .avant = position({4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, 0, 0),
                 .joueur = bas,
                 .coups = {3},
                 .apres = position({4, 4, 4, 4, 5, 5}, {4, 4, 4, 0, 5, 5}, 0, 0),
                 .permis = {0, 1, 2, 3, 4, 5}});

    // Two seeds go to bottom 4 and 5, six to the top row, three to bottom 0 to 2, and the twelfth
    // to bottom 4, which reaches 3. That is a number taken in the other row, but here it lies in
    // bas's own, so the scores stay 10 and 9.
    e.push_back({.sujet = tsujet::semailles,
                 .explication = "Avec 12 graines, bas fait le tour du plateau. Le trou qu'il vient "
                                "de vider est sauté : la douzième graine tombe dans le trou 5, "
                                "dans sa propre rangée.",
                 .avant = position({2, 2, 2, 2, 2, 2}, {1, 1, 1, 12, 1, 1}, 10, 9),
                 .joueur = bas,
                 .coups = {3},
                 .apres = position({3, 3, 3, 3, 3, 3}, {2, 2, 2, 0, 3, 2}, 10, 9),
                 .permis = {0, 1, 2, 3, 4, 5}});

    // The bottom pits reach 5, 2 and 3; taking 3 + 2 brings haut from 3 to 8.
    e.push_back({.sujet = tsujet::prises,
                 .explication =
                     "Haut sème 3 graines dans les trous 1, 2 et 3 de bas. Le trou 3 "
                     "arrive à 3 graines : il est pris. Le trou 2, juste avant, arrive "
                     "à 2 : il est pris aussi. Le trou 1 arrive à 5 : la prise s'arrête.",
                 .avant = position({3, 4, 4, 4, 4, 4}, {4, 1, 2, 4, 4, 4}, 3, 3),
                 .joueur = haut,
                 .coups = {0},
                 .apres = position({0, 4, 4, 4, 4, 4}, {5, 0, 0, 4, 4, 4}, 8, 3),
                 .permis = {0, 1, 2, 3, 4, 5}});

    // Only the 2 seeds of bottom pit 0 are taken, so haut goes from 2 to 4 and the 6 stay in
    // place.
    e.push_back({.sujet = tsujet::prises,
                 .explication = "La dernière graine laisse le trou 2 de bas à 6 graines : il n'est "
                                "pas pris. Le trou 1, semé juste avant, arrive à 2 : il est pris "
                                "quand même.",
                 .avant = position({2, 4, 4, 4, 4, 4}, {1, 5, 4, 4, 4, 4}, 2, 2),
                 .joueur = haut,
                 .coups = {0},
                 .apres = position({0, 4, 4, 4, 4, 4}, {0, 6, 4, 4, 4, 4}, 4, 2),
                 .permis = {0, 1, 2, 3, 4, 5}});

    // Six seeds make the bottom row 1, 1, 1, 1, 2, 2. Pits 4 and 5 both hold 2, yet only the last
    // is emptied, and haut goes from 10 to 12.
    e.push_back({.sujet = tsujet::prises,
                 .explication = "La dernière graine tombe dans le trou 6 de bas, le dernier de sa "
                                "rangée sur le chemin de haut : seul ce trou est pris. Le trou 5 "
                                "reste à 2 graines.",
                 .avant = position({6, 4, 4, 4, 4, 4}, {0, 0, 0, 0, 1, 1}, 10, 10),
                 .joueur = haut,
                 .coups = {0},
                 .apres = position({0, 4, 4, 4, 4, 4}, {1, 1, 1, 1, 2, 0}, 12, 10),
                 .permis = {0, 1, 2, 3, 4, 5}});

    // The move played is the permitted one, not the one the text explains: pit 5 passes its single
    // seed to pit 4 and nothing is taken. Pit 0 is therefore missing from permis although it holds
    // seeds.
    e.push_back({.sujet = tsujet::rangee_rendue,
                 .explication =
                     "Le trou 1 de haut, avec ses 2 graines, amènerait les trous 1 et 2 de bas à "
                     "2 graines chacun : haut les prendrait tous les deux, soit les quatre graines "
                     "de la rangée de bas. Comme haut a un autre coup, le trou 1 lui est "
                     "interdit.",
                 .avant = position({2, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0}, 22, 21),
                 .joueur = haut,
                 .coups = {5},
                 .apres = position({2, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 0, 0}, 22, 21),
                 .permis = {5},
                 .montrer_permis = true});

    // Same bottom row as the example before, but without haut's seed in pit 5, so pit 0 becomes
    // permitted. Haut goes from 22 to 24 and bas keeps 1 and 1: 24 + 22 + 2 is still 48.
    e.push_back({.sujet = tsujet::rangee_rendue,
                 .explication =
                     "Ici haut n'a pas d'autre coup. Les trous 1 et 2 de bas arriveraient "
                     "à 2 graines et seraient pris, ce qui viderait sa rangée : bas garde donc "
                     "ses graines, et haut ne compte pour lui que les 2 graines qu'il y a "
                     "semées.",
                 .avant = position({2, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 22, 22),
                 .joueur = haut,
                 .coups = {0},
                 .apres = position({0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 24, 22),
                 .permis = {0},
                 .montrer_permis = true});

    // Pit 0 would only move its seed to bottom pit 1, so permis leaves it out although it is not
    // empty.
    e.push_back({.sujet = tsujet::adversaire_sans_graines,
                 .explication = "Haut n'a plus de graines. Le trou 6 de bas lui en donne une, le "
                                "trou 1 ne lui donne rien.",
                 .avant = position({0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1}, 22, 24),
                 .joueur = bas,
                 .coups = {5},
                 .apres = position({0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0}, 22, 24),
                 .permis = {5},
                 .montrer_permis = true});

    // Reaching bas takes 2 seeds from pit 1 and 4 from pit 3, which hold 1 and 2. The position
    // after the move still shows 20 and 25; the final scores add the 3 seeds left on the board to
    // haut, 20 + 3 = 23.
    e.push_back({.sujet = tsujet::fin_rangee_vide,
                 .explication = "Bas n'a plus de graines, et aucun coup de haut ne peut lui en "
                                "donner : tous les trous non vides de haut sont permis.",
                 .avant = position({0, 1, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0}, 20, 25),
                 .joueur = haut,
                 .coups = {3},
                 .apres = position({0, 2, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 20, 25),
                 .permis = {1, 3},
                 .montrer_permis = true,
                 .fin = true,
                 .scores_finaux = {23, 25},
                 .annonce = "Bas a gagné !"});

    // The moves alternate, haut first, so the even places in the list are haut's and the odd ones
    // bas's. One pass brings each seed back to where it began, so avant and apres must stay equal
    // however often the list is gone through. Permis speaks of the first move only. At the end
    // each side adds the one seed in its row: 23 + 1 = 24.
    e.push_back({.sujet = tsujet::fin_repetition,
                 .explication =
                     "Haut et bas n'ont chacun qu'une graine, donc un seul coup. Au cinquième "
                     "coup, la graine de haut passe dans la rangée de bas : haut n'a plus de "
                     "graine et bas en a deux, mais bas doit donner des graines à haut, ce que "
                     "seul son trou 6 peut faire. Chaque coup est ainsi le seul permis : les deux "
                     "graines tournent "
                     "autour du plateau, qui redevient le même tous les 12 coups.",
                 .avant = position({0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, 23, 23),
                 .joueur = haut,
                 .coups = {2, 3, 1, 4, 0, 5, 5, 0, 4, 1, 3, 2},
                 .tours = 3,
                 .apres = position({0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, 23, 23),
                 .permis = {2},
                 .fin = true,
                 .scores_finaux = {24, 24},
                 .annonce = "Egalité !"});
    return e;
}

} // namespace

// The list is built at the first call and lives until the program ends, so callers may keep
// references to its examples.
const std::vector<texemple>& exemplesDesRegles() {
    static const std::vector<texemple> exemples = creerExemples();
    return exemples;
}
