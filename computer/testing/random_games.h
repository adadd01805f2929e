// Positions that games really reach: random legal play from the starting board, the same for a
// given seed on every machine (std::mt19937 is fully specified; the draws avoid the library's
// distributions, which are not).
#pragma once

#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/perft.h"

#include <cstdint>
#include <random>
#include <vector>

struct tposition_tiree {
    tjeu jeu;
    int joueur; // the side to move
};

// After `plis` random moves from the start, bas moving first; fewer when a side runs out of seeds.
inline tposition_tiree partieAleatoire(std::mt19937& hasard, int plis) {
    tposition_tiree t{positionDepart(), bas};
    for (int pli = 0; pli < plis; ++pli) {
        const tcoups coups = coupsPossibles(t.jeu, t.joueur);
        if (coups.nb_coups == 0)
            break;
        t.jeu = jouer(t.jeu, t.joueur, coups.coups[hasard() % coups.nb_coups]).jeu;
        t.joueur = adversaire(t.joueur);
    }
    return t;
}

// `nombre` positions after 0 to plis_max random moves each.
inline std::vector<tposition_tiree> positionsAleatoires(uint32_t graine, int nombre, int plis_max) {
    std::mt19937 hasard(graine);
    std::vector<tposition_tiree> positions;
    for (int i = 0; i < nombre; ++i)
        positions.push_back(partieAleatoire(hasard, int(hasard() % uint32_t(plis_max + 1))));
    return positions;
}

// The benchmark's positions: the start, then midgame positions with the computer to move and at
// least half the seeds still on the board.
inline std::vector<tjeu> positionsDuBanc() {
    constexpr std::size_t nb_milieux = 11;
    std::vector<tjeu> positions{positionDepart()};
    std::mt19937 hasard(48);
    while (positions.size() < 1 + nb_milieux) {
        const tposition_tiree t = partieAleatoire(hasard, 9 + 2 * int(hasard() % 12));
        const int sur_plateau =
            nombreGraines(t.jeu.tableau, haut) + nombreGraines(t.jeu.tableau, bas);
        if (t.joueur == haut && sur_plateau >= 24 && !partieFinie(t.jeu.tableau, haut))
            positions.push_back(t.jeu);
    }
    return positions;
}

// The positions the deepest search finds hardest: early games with many seeds. Each is a game of
// 1 to 40 random moves from the start, bas first, kept when the top row is to move with at least
// 36 seeds on the board.
inline std::vector<tjeu> positionsDifficiles() {
    constexpr std::size_t nombre = 60;
    constexpr int32_t graines_min = 36;
    std::vector<tjeu> positions;
    std::mt19937 hasard(2026);
    while (positions.size() < nombre) {
        const tposition_tiree t = partieAleatoire(hasard, 1 + int(hasard() % 40));
        const int sur_plateau =
            nombreGraines(t.jeu.tableau, haut) + nombreGraines(t.jeu.tableau, bas);
        if (t.joueur == haut && sur_plateau >= graines_min && !partieFinie(t.jeu.tableau, haut))
            positions.push_back(t.jeu);
    }
    return positions;
}
