#include "computer/packed_board.h"

#include <cstdlib>

namespace {

constexpr int nb_cases = 2 * nb_colonnes;

// The twelve pits in sowing order: haut's bytes 0..5, then bas's bytes 0..5.
constexpr int rangeeDeCase(int i) {
    return i / nb_colonnes;
}
constexpr int octetDeCase(int i) {
    return i % nb_colonnes;
}
constexpr uint64_t unOctet(int k) {
    return uint64_t(0xFF) << (8 * k);
}

// What sowing n seeds from a pit adds to each row, and the pit that receives the last seed.
struct tsemis {
    std::array<uint64_t, 2> ajouts{};
    uint8_t dernier = 0;
};

// One entry for every pit and every count up to the 48 seeds of a game; constant data, computed
// by the compiler with the sowing rule spelled out seed by seed.
constexpr auto semis = [] {
    std::array<std::array<tsemis, nb_graines_total + 1>, nb_cases> table{};
    for (int depart = 0; depart < nb_cases; ++depart) {
        for (int n = 1; n <= nb_graines_total; ++n) {
            tsemis& s = table[depart][n];
            int i = depart;
            for (int g = 0; g < n; ++g) {
                i = (i + 1) % nb_cases;
                if (i == depart) // the emptied pit never receives a seed
                    i = (i + 1) % nb_cases;
                s.ajouts[rangeeDeCase(i)] += uint64_t(1) << (8 * octetDeCase(i));
            }
            s.dernier = uint8_t(i);
        }
    }
    return table;
}();

bool prenable(uint64_t rangee, int k) {
    const uint32_t g = uint32_t(rangee >> (8 * k)) & 0xFF;
    return g == 2 || g == 3;
}

// The last pit when it holds 2 or 3, then the pits sown just before it, towards byte 0, while
// they hold 2 or 3, whether or not the last pit itself was taken; but nothing before a last pit
// at the far end of the row (byte 5: bas's column 5, haut's column 0).
uint32_t prendre(uint64_t& rangee, int dernier) {
    uint64_t prises = prenable(rangee, dernier) ? unOctet(dernier) : 0;
    if (dernier < nb_colonnes - 1)
        for (int k = dernier - 1; k >= 0 && prenable(rangee, k); --k)
            prises |= unOctet(k);
    const uint32_t graines_prises = sommeRangee(rangee & prises);
    rangee &= ~prises;
    return graines_prises;
}

// Plays a non-empty pit. `de_cote` tells whether the opponent's row is empty after the sowing and
// the captures: such a move gives the row back, and is played only when nothing else is possible.
tenfant jouerCoup(const tplateau& p, int joueur, int colonne, uint32_t n, bool& de_cote) {
    const int moi = rangee(joueur);
    const int lui = rangee(adversaire(joueur));
    const int k = octet(joueur, colonne);
    const tsemis& s = semis[moi * nb_colonnes + k][n];

    tenfant e;
    e.colonne = uint8_t(colonne);
    e.graines = uint8_t(n);
    auto& r = e.plateau.rangees;
    r = p.rangees;
    r[moi] &= ~unOctet(k);
    r[0] += s.ajouts[0];
    r[1] += s.ajouts[1];

    uint32_t prises = rangeeDeCase(s.dernier) == lui ? prendre(r[lui], octetDeCase(s.dernier)) : 0;
    const uint32_t avant = sommeRangee(p.rangees[lui]);
    de_cote = sommeRangee(r[lui]) == 0;
    if (de_cote && avant != 0) {
        r[lui] = p.rangees[lui];
        prises -= avant;
    }
    e.prises = uint8_t(prises);
    e.plateau.ecart = p.ecart + (joueur == haut ? int32_t(prises) : -int32_t(prises));
    return e;
}

} // namespace

bool representable(const tjeu& jeu) {
    int64_t total = 0;
    for (const auto& ligne : jeu.tableau)
        for (int32_t g : ligne) {
            if (g < 0)
                return false;
            total += g;
        }
    const int64_t ecart = int64_t(jeu.score.score_haut) - jeu.score.score_bas;
    return total <= nb_graines_total && std::llabs(ecart) <= ecart_max;
}

tplateau versPlateau(const tjeu& jeu) {
    tplateau p;
    for (int joueur : {haut, bas})
        for (int c = 0; c < nb_colonnes; ++c)
            p.rangees[rangee(joueur)] |= uint64_t(jeu.tableau[rangee(joueur)][c])
                                         << (8 * octet(joueur, c));
    p.ecart = jeu.score.score_haut - jeu.score.score_bas;
    return p;
}

tenfants coupsJoues(const tplateau& p, int joueur) {
    tenfants coups;
    std::array<tenfant, nb_colonnes> de_cote;
    int nb_de_cote = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        const uint32_t n = graines(p, joueur, c);
        if (n == 0)
            continue;
        bool mis_de_cote = false;
        const tenfant e = jouerCoup(p, joueur, c, n, mis_de_cote);
        if (mis_de_cote)
            de_cote[nb_de_cote++] = e;
        else
            coups.liste[coups.nb++] = e;
    }
    if (coups.nb == 0) {
        for (int i = 0; i < nb_de_cote; ++i)
            coups.liste[i] = de_cote[i];
        coups.nb = nb_de_cote;
    }
    return coups;
}
