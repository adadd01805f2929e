// The search's own board. The rules' tjeu is made to be read; the search plays billions of moves,
// so it keeps each row in one 64-bit word, one pit per byte, in sowing order: byte k of haut's word
// is column 5 - k, byte k of bas's word is column k. Seeds then always travel towards higher bytes
// and from byte 5 of one row to byte 0 of the other, so a sowing is two additions of a precomputed
// pattern, a row's seeds are one multiplication, and the look-back of captures runs towards byte 0.
// Only the score difference is kept: it is all a value depends on.
//
// The move generator plays each pit once and sorts the moves by the legal-move preferences as it
// goes: a move is put aside exactly when the opponent's row is empty after its sowing and captures
// (before any giving back), which is what coupsPossibles decides with its two flags. The sowing is
// inline: it is the innermost loop of the search.
#pragma once

#include "rules/board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// The fast search's internals share one namespace: their short French names (a slot, a board,
// a key) are the very names the windows use for things of their own.
namespace recherche_rapide {

// Plain aggregates, left uninitialised unless value-initialised ({}): the search fills thousands
// of move lists a millisecond and never reads a slot it has not written.
struct tplateau {
    std::array<uint64_t, 2> rangees; // rangees[rangee(joueur)]: six pits, one per byte
    int32_t ecart;                   // score_haut - score_bas
    bool operator==(const tplateau&) const = default;
};

// A move already played: the position it leads to, its column, the seeds it took (after any
// giving back) and the seeds that were lifted.
struct tenfant {
    tplateau plateau;
    uint8_t colonne;
    uint8_t prises;
    uint8_t graines;
};

struct tenfants {
    std::array<tenfant, nb_colonnes> liste;
    int nb;
};

// The search works on positions with at most 48 seeds on the board and a score difference of at
// most 79 either way, so that every count and difference it meets fits in a byte. Every position
// of a game qualifies.
constexpr int32_t ecart_max = 79;
bool representable(const tjeu& jeu);

tplateau versPlateau(const tjeu& jeu);

// The byte that holds a column of a player's row.
constexpr int octet(int joueur, int colonne) {
    return joueur == haut ? 5 - colonne : colonne;
}

constexpr uint32_t graines(const tplateau& p, int joueur, int colonne) {
    return uint32_t(p.rangees[rangee(joueur)] >> (8 * octet(joueur, colonne))) & 0xFF;
}

// The seeds of a row: each partial sum stays below 256, so no byte carries into the top one.
constexpr uint32_t sommeRangee(uint64_t rangee) {
    return uint32_t((rangee * 0x0101010101010101ULL) >> 56);
}

namespace semis_detail {

constexpr int nb_cases = 2 * nb_colonnes; // haut's bytes 0..5, then bas's bytes 0..5
constexpr uint64_t unOctet(int k) {
    return uint64_t(0xFF) << (8 * k);
}

// What sowing n seeds from a pit adds to each row, and the pit that gets the last seed: constant
// data for every pit and every count up to the 48 seeds of a game, computed by the compiler with
// the sowing rule spelled out seed by seed.
struct tsemis {
    std::array<std::array<std::array<uint64_t, 2>, nb_graines_total + 1>, nb_cases> ajouts{};
    // The pit of the opponent's row that gets the last seed, as a bit (its byte is the bit's
    // rank, found without dividing), 0 when the last seed stays on the mover's row or nothing is
    // sown.
    std::array<std::array<uint8_t, nb_graines_total + 1>, nb_cases> dernier_en_face{};
    // The same for n seeds or n + 1, one lookup where the bounds on captures need both.
    std::array<std::array<uint8_t, nb_graines_total + 1>, nb_cases> dernier_a_un_pres{};
};

constexpr tsemis calculerSemis() {
    tsemis t;
    for (int depart = 0; depart < nb_cases; ++depart) {
        for (int n = 1; n <= nb_graines_total; ++n) {
            int i = depart;
            for (int g = 0; g < n; ++g) {
                i = (i + 1) % nb_cases;
                if (i == depart) // the emptied pit never receives a seed
                    i = (i + 1) % nb_cases;
                t.ajouts[depart][n][i / nb_colonnes] += uint64_t(1) << (8 * (i % nb_colonnes));
            }
            if (i / nb_colonnes != depart / nb_colonnes)
                t.dernier_en_face[depart][n] = uint8_t(1u << (i % nb_colonnes));
        }
        for (int n = 0; n <= nb_graines_total; ++n)
            t.dernier_a_un_pres[depart][n] =
                t.dernier_en_face[depart][n] |
                (n < nb_graines_total ? t.dernier_en_face[depart][n + 1] : 0);
    }
    return t;
}

inline constexpr tsemis semis = calculerSemis();

constexpr uint64_t uns = 0x0000010101010101ULL; // 1 in each of the six bytes of a row

// The pits of a row holding at least k seeds (1 <= k <= 128), as 0x80 in their byte: counts
// stay below 128, so adding 0x80 - k to a byte carries into its top bit exactly then, and never
// into the next byte.
constexpr uint64_t auMoins(uint64_t rangee, uint32_t k) {
    return (rangee + (0x80 - k) * uns) & (0x80 * uns);
}

// The pits of a row that hold 2 or 3 seeds, as 0x80 in their byte. Counts stay below 128, so
// adding 0x7F to each byte of (count with its low bit cleared) xor 2 carries into the top bit of
// the byte exactly when that is not zero.
inline uint64_t prenables(uint64_t rangee) {
    const uint64_t x = (rangee & ~uns) ^ (2 * uns);
    return ~(x + 0x7F * uns) & (0x80 * uns);
}

// The pits of a row holding 2 or 3 seeds, as bits 0..5: the top bits of prenables gathered by
// one multiplication (each byte's bit lands in the top byte, and no two products overlap).
inline uint32_t prenablesEnBits(uint64_t rangee) {
    return uint32_t(((prenables(rangee) >> 7) * 0x0102040810204080ULL) >> 56);
}

// For each set of pits holding 2 or 3 (bits 0..5) and each byte where the last seed falls (6:
// beyond the opponent's row), the pits taken, 0xFF in their byte: the last pit when it can be
// taken, and, whether or not it was, the unbroken run of pits that can be taken sown just before
// it, towards byte 0; but nothing before a last pit at the far end of the row (byte 5: bas's
// column 5, haut's column 0).
struct tprises_par_motif {
    std::array<std::array<uint64_t, nb_colonnes + 1>, 64> prises{};
};

constexpr tprises_par_motif calculerPrisesParMotif() {
    tprises_par_motif t;
    for (uint32_t motif = 0; motif < 64; ++motif)
        for (int dernier = 0; dernier < nb_colonnes; ++dernier) {
            uint64_t prises = motif >> dernier & 1 ? unOctet(dernier) : 0;
            if (dernier < nb_colonnes - 1)
                for (int k = dernier - 1; k >= 0 && (motif >> k & 1); --k)
                    prises |= unOctet(k);
            t.prises[motif][dernier] = prises;
        }
    return t;
}

inline constexpr tprises_par_motif prises_par_motif = calculerPrisesParMotif();

// The seeds taken when the last seed falls in byte `dernier` of the opponent's row (6: beyond
// it, which takes nothing), taken off the row. One lookup and no branch: the pattern of captures
// is different at nearly every move, and a mispredicted branch costs more than the lookup.
inline uint32_t prendre(uint64_t& rangee, int dernier) {
    const uint64_t prises = prises_par_motif.prises[prenablesEnBits(rangee)][dernier];
    const uint32_t graines_prises = sommeRangee(rangee & prises);
    rangee &= ~prises;
    return graines_prises;
}

// The most seeds one capture can take when each pit can be taken with at most the seeds its byte
// of `au_plus` holds, 0 for a pit that cannot be taken, and one more pit, any, with at most 3: a
// capture is an unbroken run of pits ending at the last pit sown, or the far end pit alone. Pit
// by pit: the reference, which the table below is made from.
constexpr uint32_t plusGrandePriseAvecUnPuitsDePlus(uint64_t au_plus) {
    uint32_t meilleure = 3;
    uint32_t suite = 0;      // without that pit
    uint32_t suite_avec = 0; // with it, somewhere in the run
    for (int k = 0; k < nb_colonnes - 1; ++k) {
        const uint32_t g = uint32_t(au_plus >> (8 * k)) & 0xFF;
        suite_avec = g == 0 ? suite + 3 : suite_avec + g;
        suite = g == 0 ? 0 : suite + g;
        meilleure = std::max(meilleure, suite_avec);
    }
    return meilleure;
}

// plusGrandePriseAvecUnPuitsDePlus where each of the pits 0..4 can be taken with 3 or not at
// all, by the set of those that can (bits 0..4).
struct tprises_a_trois {
    std::array<uint8_t, 32> prises{};
};

constexpr tprises_a_trois calculerPrisesATrois() {
    tprises_a_trois t;
    for (uint32_t pits = 0; pits < 32; ++pits) {
        uint64_t au_plus = 0;
        for (int k = 0; k < nb_colonnes - 1; ++k)
            au_plus |= uint64_t(pits >> k & 1 ? 3 : 0) << (8 * k);
        t.prises[pits] = uint8_t(plusGrandePriseAvecUnPuitsDePlus(au_plus));
    }
    return t;
}

inline constexpr tprises_a_trois prises_a_trois = calculerPrisesATrois();

// plusGrandePriseAvecUnPuitsDePlus(troisSiAuPlusDeux(rangee)): each pit holding at most 2 seeds
// can be taken with 3.
inline uint32_t plusGrandePriseATrois(uint64_t rangee) {
    const uint64_t au_plus_deux = ~auMoins(rangee, 3) & (0x80 * uns);
    return prises_a_trois.prises[uint32_t((au_plus_deux >> 7) * 0x0102040810204080ULL >> 56) & 31];
}

// The most seeds one capture can take when each pit can be taken with at most the seeds its byte
// of `au_plus` holds, and a capture can end only where the bits of `derniers` say: a run of pits
// ends at the last pit sown, or just before it when that pit is not taken; the far end pit is
// taken alone. Pit by pit: the reference, which the table below is made from.
constexpr uint32_t plusGrandePriseFinissantAPasAPas(uint64_t au_plus, uint32_t derniers) {
    uint32_t meilleure = derniers >> (nb_colonnes - 1) & 1 ? uint32_t(au_plus >> 40) & 0xFF : 0;
    uint32_t suite = 0;
    for (int k = 0; k < nb_colonnes - 1; ++k) {
        const uint32_t g = uint32_t(au_plus >> (8 * k)) & 0xFF;
        const uint32_t avant = suite;
        suite = g == 0 ? 0 : suite + g;
        const uint32_t prise = (g == 0 ? avant : suite) & (0 - (derniers >> k & 1));
        meilleure = std::max(meilleure, prise);
    }
    return meilleure;
}

// The bounds on captures only ever give pits at most 3, and never 1: each of the pits 0..4 then
// holds 0, 2 or 3, which the low two bits of its byte tell. The ten bits of the five pits.
constexpr uint32_t codeDesCinqPremiers(uint64_t au_plus) {
    const uint64_t x = au_plus & 0x0000000303030303ULL;
    const uint64_t y = x | (x >> 6); // pits 0 and 1 in bits 0..3, 2 and 3 in 16..19, 4 in 32..33
    return uint32_t((y & 0xF) | ((y >> 12) & 0xF0) | ((y >> 24) & 0x300));
}

// For each pattern of the pits 0..4, the seeds of the largest capture ending at each of them, four
// bits a pit; and for each set of pits 0..4 where a capture may end, their four bits.
struct tprises_par_fin {
    std::array<uint32_t, 1024> prises{};
    std::array<uint32_t, 32> quartets{};
};

constexpr tprises_par_fin calculerPrisesParFin() {
    tprises_par_fin t;
    for (uint32_t code = 0; code < 1024; ++code) {
        uint64_t au_plus = 0;
        for (int k = 0; k < nb_colonnes - 1; ++k)
            au_plus |= uint64_t(code >> (2 * k) & 3) << (8 * k);
        for (int k = 0; k < nb_colonnes - 1; ++k)
            t.prises[code] |= plusGrandePriseFinissantAPasAPas(au_plus, 1u << k) << (4 * k);
    }
    for (uint32_t derniers = 0; derniers < 32; ++derniers)
        for (int k = 0; k < nb_colonnes - 1; ++k)
            if (derniers >> k & 1)
                t.quartets[derniers] |= 0xFu << (4 * k);
    return t;
}

inline constexpr tprises_par_fin prises_par_fin = calculerPrisesParFin();

// plusGrandePriseFinissantAPasAPas for pits holding 0, 2 or 3 (the far end pit any count): two
// lookups and the largest of five quartets, where the pit by pit loop cost a tenth of the search.
inline uint32_t plusGrandePriseFinissantA(uint64_t au_plus, uint32_t derniers) {
    const uint32_t bout = derniers >> (nb_colonnes - 1) & 1 ? uint32_t(au_plus >> 40) & 0xFF : 0;
    const uint32_t p = prises_par_fin.prises[codeDesCinqPremiers(au_plus)] &
                       prises_par_fin.quartets[derniers & 31];
    const uint32_t a = std::max(p & 0xF, (p >> 4) & 0xF);
    const uint32_t b = std::max((p >> 8) & 0xF, (p >> 12) & 0xF);
    return std::max(std::max(a, b), std::max(p >> 16, bout));
}

// The pits of the opponent's row, as bits 0..5, where the last seed of a move of `semeur` falls
// when its pits hold the counts of `semeuse`, or with `a_un_pres` also one seed more each.
template <int semeur, bool a_un_pres> inline uint32_t derniersPuits(uint64_t semeuse) {
    constexpr int debut = rangee(semeur) * nb_colonnes;
    uint32_t derniers = 0;
    for (int k = 0; k < nb_colonnes; ++k) {
        const uint32_t n = uint32_t(semeuse >> (8 * k)) & 0xFF;
        derniers |=
            a_un_pres ? semis.dernier_a_un_pres[debut + k][n] : semis.dernier_en_face[debut + k][n];
    }
    return derniers;
}

// Each pit holding at most 2 seeds, as 3 in its byte.
inline uint64_t troisSiAuPlusDeux(uint64_t rangee) {
    return ((~auMoins(rangee, 3) & (0x80 * uns)) >> 7) * 3;
}

} // namespace semis_detail

// At most the seeds one move of the opponent of `rangee`'s owner can take from it, the opponent's
// row being `semeuse`. A taken pit was just sown and then holds 2 or 3 seeds. A sowing of at most
// 11 seeds reaches each pit once, so only pits holding 1 or 2 can be taken, with one more seed
// each; a longer one may reach a pit twice or more, and every pit holding at most 2 may then be
// taken, with at most 3. A move that would take the whole row gives it back and scores only
// what it sowed there, less than what it would have taken. So the bound holds for every move.
// Only the pits where a move's last seed falls can end a capture: looking at them, the search
// visits a fifth fewer nodes at depth 20 for about the same time.
template <int semeur> inline uint32_t prisesAuPlus(uint64_t rangee, uint64_t semeuse) {
    using namespace semis_detail;
    const uint32_t derniers = derniersPuits<semeur, false>(semeuse);
    const bool longue = auMoins(semeuse, 12) != 0;
    if (longue)
        return plusGrandePriseFinissantA(troisSiAuPlusDeux(rangee), derniers);
    const uint64_t semee = rangee + uns;
    return plusGrandePriseFinissantA(semee & ((prenables(semee) >> 7) * 0xFF), derniers);
}

// At most the seeds the move after next of the owner of `semeuse` can take from `rangee`, the
// opponent's row, whatever the opponent plays in between. While the opponent's pits hold at most
// 11 seeds and the mover's at most 10, neither sowing laps the board, even after the reply has
// added a seed to the mover's pit: a pit of `rangee` gets at most one seed from each, so a pit
// holding 1 or 2 is taken with at most 3, an empty one with at most 2, a fuller one never (the
// pit the reply empties gets one seed), and a capture ends where a pit of the mover holding as
// many seeds as now, or one more, sows its last seed. Beyond that, the pit the reply empties may
// be taken too. Inlined by force, as coupsJoues below: with both valuations' searches calling
// them, the compiler's own budget left them out of line, 1 % more instructions on the hard
// positions.
template <int semeur>
[[gnu::always_inline]] inline uint32_t prisesAuPlusApresReponse(uint64_t rangee, uint64_t semeuse) {
    using namespace semis_detail;
    if ((auMoins(rangee, 12) | auMoins(semeuse, 11)) != 0)
        return plusGrandePriseATrois(rangee);
    const uint32_t derniers = derniersPuits<semeur, true>(semeuse);
    const uint64_t vides = (~auMoins(rangee, 1) & (0x80 * uns)) >> 7;
    return plusGrandePriseFinissantA(troisSiAuPlusDeux(rangee) - vides, derniers);
}

// Plays pit `colonne` of `joueur`, which holds n > 0 seeds, into e. Returns whether the opponent's
// row is empty after the sowing and the captures: such a move gives the row back, and is played
// only when nothing else is possible. The mover is a template argument so that both rows stay in
// registers.
template <int joueur>
inline bool jouerPuits(const tplateau& p, int colonne, uint32_t n, tenfant& e) {
    using namespace semis_detail;
    constexpr int moi = rangee(joueur);
    constexpr int lui = 1 - moi;
    const int k = octet(joueur, colonne);
    const int depart = moi * nb_colonnes + k;
    const std::array<uint64_t, 2>& ajouts = semis.ajouts[depart][n];
    const uint32_t en_face = semis.dernier_en_face[depart][n];

    uint64_t mienne = (p.rangees[moi] & ~unOctet(k)) + ajouts[moi];
    uint64_t sienne = p.rangees[lui] + ajouts[lui];
    // A last seed on the mover's own row reads as one beyond the opponent's, which takes nothing:
    // no branch, whose outcome changes from move to move.
    uint32_t prises = prendre(sienne, std::countr_zero(en_face | (1u << nb_colonnes)));
    const bool de_cote = sienne == 0;
    if (de_cote) {
        const uint32_t avant = sommeRangee(p.rangees[lui]);
        sienne = p.rangees[lui];
        prises -= avant;
    }
    e.plateau.rangees[moi] = mienne;
    e.plateau.rangees[lui] = sienne;
    e.plateau.ecart = p.ecart + (joueur == haut ? int32_t(prises) : -int32_t(prises));
    e.colonne = uint8_t(colonne);
    e.prises = uint8_t(prises);
    e.graines = uint8_t(n);
    return de_cote;
}

// The legal moves of `joueur`, each played once, in increasing column order: the same list as
// coupsPossibles, with the positions jouer gives.
template <int joueur>
[[gnu::always_inline]] inline void coupsJoues(const tplateau& p, tenfants& coups) {
    coups.nb = 0;
    std::array<tenfant, nb_colonnes> de_cote;
    int nb_de_cote = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        const uint32_t n = graines(p, joueur, c);
        if (n == 0)
            continue;
        tenfant& e = coups.liste[coups.nb];
        if (jouerPuits<joueur>(p, c, n, e))
            de_cote[nb_de_cote++] = e;
        else
            ++coups.nb;
    }
    if (coups.nb == 0) {
        for (int i = 0; i < nb_de_cote; ++i)
            coups.liste[i] = de_cote[i];
        coups.nb = nb_de_cote;
    }
}

inline void coupsJoues(const tplateau& p, int joueur, tenfants& coups) {
    if (joueur == haut)
        coupsJoues<haut>(p, coups);
    else
        coupsJoues<bas>(p, coups);
}

} // namespace recherche_rapide
