// The checks that say whether the computer's row can be empty within the plies left
// (computer/empty_row.h), and those of either row for the player's value, held to the rules on
// every board of a few seeds: whenever some sequence of legal moves empties the row, the check must
// say so, or the search's bounds on captures would cut a branch worth 10000. Where the check is
// exact, it must say so nowhere else either.
//
// Moves never add seeds to the board, so the boards of at most n seeds are closed under moves:
// each is valued once, ply after ply, from the values of the boards its moves lead to.
#include "computer/empty_row.h"

#include "rules/legal_moves.h"
#include "rules/move.h"
#include "rules/testing/boards.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace recherche_rapide;

#ifdef GRENALO_SLOW_BUILD
constexpr int graines_max = 8;
#else
constexpr int graines_max = 10;
#endif

constexpr int nb_cases = 2 * nb_colonnes;
constexpr int plis_max = 3;

// Every board of at most graines_max seeds, numbered in the order of its pits read as digits.
class tplateaux {
  public:
    tplateaux() {
        for (int k = 0; k <= nb_cases; ++k)
            for (int s = 0; s <= graines_max; ++s)
                nombre_[k][s] = k == 0 ? 1 : (s == 0 ? 1 : nombre_[k][s - 1] + nombre_[k - 1][s]);
        std::array<int32_t, nb_cases> pits{};
        enumerer(pits, 0, graines_max);
    }

    std::size_t taille() const { return plateaux_.size(); }
    const ttab& operator[](std::size_t i) const { return plateaux_[i]; }

    std::size_t numero(const ttab& t) const {
        std::size_t n = 0;
        int reste = graines_max;
        for (int i = 0; i < nb_cases; ++i) {
            const int32_t g = t[i / nb_colonnes][i % nb_colonnes];
            for (int v = 0; v < g; ++v)
                n += nombre_[nb_cases - 1 - i][reste - v];
            reste -= g;
        }
        return n;
    }

  private:
    void enumerer(std::array<int32_t, nb_cases>& pits, int i, int reste) {
        if (i == nb_cases) {
            ttab t;
            for (int k = 0; k < nb_cases; ++k)
                t[k / nb_colonnes][k % nb_colonnes] = pits[k];
            plateaux_.push_back(t);
            return;
        }
        for (int g = 0; g <= reste; ++g) {
            pits[i] = g;
            enumerer(pits, i + 1, reste - g);
        }
    }

    // nombre_[k][s]: the ways to fill k pits with at most s seeds.
    std::array<std::array<std::size_t, graines_max + 1>, nb_cases + 1> nombre_{};
    std::vector<ttab> plateaux_;
};

int indice(int qui) {
    return qui == haut ? 0 : 1;
}

// vide[plis][i][indice(qui)]: on board i with `qui` to move, some sequence of at most `plis`
// legal moves reaches a board where the computer's row is empty.
using tvides = std::array<std::vector<std::array<bool, 2>>, plis_max + 1>;

// The boards each side's legal moves lead to from each board, found once for all plies.
struct tsuites {
    std::vector<std::array<std::array<uint32_t, nb_colonnes>, 2>> plateaux;
    std::vector<std::array<uint8_t, 2>> nb;
};

tsuites suitesSelonLesRegles(const tplateaux& plateaux) {
    tsuites s{std::vector<std::array<std::array<uint32_t, nb_colonnes>, 2>>(plateaux.taille()),
              std::vector<std::array<uint8_t, 2>>(plateaux.taille())};
    for (std::size_t i = 0; i < plateaux.taille(); ++i)
        for (int qui : {haut, bas}) {
            const tjeu jeu{{}, plateaux[i]};
            const tcoups coups = coupsPossibles(jeu, qui);
            for (int c = 0; c < coups.nb_coups; ++c)
                s.plateaux[i][indice(qui)][c] =
                    uint32_t(plateaux.numero(jouer(jeu, qui, coups.coups[c]).jeu.tableau));
            s.nb[i][indice(qui)] = uint8_t(coups.nb_coups);
        }
    return s;
}

tvides videsSelonLesRegles(const tplateaux& plateaux) {
    const tsuites suites = suitesSelonLesRegles(plateaux);
    tvides vides;
    for (int plis = 0; plis <= plis_max; ++plis) {
        vides[plis].resize(plateaux.taille());
        for (std::size_t i = 0; i < plateaux.taille(); ++i)
            for (int qui : {haut, bas}) {
                bool vide = nombreGraines(plateaux[i], haut) == 0;
                for (int c = 0; plis > 0 && c < suites.nb[i][indice(qui)]; ++c)
                    vide = vide || vides[plis - 1][suites.plateaux[i][indice(qui)][c]]
                                        [indice(adversaire(qui))];
                vides[plis][i][indice(qui)] = vide;
            }
    }
    return vides;
}

class EmptyComputerRow : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        plateaux_ = new tplateaux;
        vides_ = new tvides(videsSelonLesRegles(*plateaux_));
    }
    static void TearDownTestSuite() {
        delete vides_;
        delete plateaux_;
    }

    // Whether the rules can empty the computer's row on board i within `plis` moves, the first
    // by `qui`.
    static bool videSelonLesRegles(std::size_t i, int plis, int qui) {
        return (*vides_)[plis][i][indice(qui)];
    }
    static std::string decrire(std::size_t i) { return ::decrire(tjeu{{}, (*plateaux_)[i]}); }

    static tplateaux* plateaux_;
    static tvides* vides_;
};

tplateaux* EmptyComputerRow::plateaux_ = nullptr;
tvides* EmptyComputerRow::vides_ = nullptr;

TEST_F(EmptyComputerRow, TheBoardsAreEveryBoardOfAFewSeedsEachNumberedOnce) {
    EXPECT_EQ(plateaux_->taille(), graines_max == 10 ? 646646u : 125970u); // C(n + 12, 12)
    for (std::size_t i = 0; i < plateaux_->taille(); i += 997)
        ASSERT_EQ(plateaux_->numero((*plateaux_)[i]), i);
}

// Either side's one move: only the computer empties its own row, by sowing a lone pit at the far
// end; the person's move that would take it all gives it back.
TEST_F(EmptyComputerRow, OneMoveEmptiesItExactlyWhereTheCheckSays) {
    for (std::size_t i = 0; i < plateaux_->taille(); ++i) {
        const tplateau p = versPlateau(tjeu{{}, (*plateaux_)[i]});
        const bool peut = hautPeutSeVider(p.rangees[rangee(haut)]);
        ASSERT_EQ(peut, videSelonLesRegles(i, 1, haut) || videSelonLesRegles(i, 1, bas))
            << decrire(i);
        ASSERT_EQ(peut, videSelonLesRegles(i, 1, haut)) << decrire(i);
    }
}

// Two plies above the leaves, after a move of either side: the one reply left.
TEST_F(EmptyComputerRow, TwoPliesAboveTheLeavesTheCheckIsExact) {
    for (std::size_t i = 0; i < plateaux_->taille(); ++i) {
        const tplateau p = versPlateau(tjeu{{}, (*plateaux_)[i]});
        ASSERT_EQ(finPossibleADeux<haut>(p), videSelonLesRegles(i, 1, bas)) << decrire(i);
        ASSERT_EQ(finPossibleADeux<bas>(p), videSelonLesRegles(i, 1, haut)) << decrire(i);
    }
}

// Three plies above: the reply and the mover's last move. After the person's move the check is
// exact; after the computer's it may say yes where the rules do not empty the row.
TEST_F(EmptyComputerRow, ThreePliesAboveTheLeavesTheCheckMissesNoEmptyRow) {
    for (std::size_t i = 0; i < plateaux_->taille(); ++i) {
        const tplateau p = versPlateau(tjeu{{}, (*plateaux_)[i]});
        ASSERT_EQ(finPossibleATrois<bas>(p), videSelonLesRegles(i, 2, haut)) << decrire(i);
        ASSERT_TRUE(finPossibleATrois<haut>(p) || !videSelonLesRegles(i, 2, bas)) << decrire(i);
    }
}

// Four plies above: a reply, the mover's move and a last reply.
TEST_F(EmptyComputerRow, FourPliesAboveTheLeavesTheCheckMissesNoEmptyRow) {
    for (std::size_t i = 0; i < plateaux_->taille(); ++i) {
        const tplateau p = versPlateau(tjeu{{}, (*plateaux_)[i]});
        ASSERT_TRUE(finPossibleAQuatre<haut>(p) || !videSelonLesRegles(i, 3, bas))
            << decrire(i) << ", after the computer's move";
        ASSERT_TRUE(finPossibleAQuatre<bas>(p) || !videSelonLesRegles(i, 3, haut))
            << decrire(i) << ", after the person's move";
    }
}

// The player's value ends a game on either row: its checks rest on two facts of the rules, held
// here on every board. A row is emptied by its owner's next move exactly where peutSeVider says
// so (or is empty already), and never by the opponent's move.
TEST_F(EmptyComputerRow, EitherRowIsEmptiedOnlyByItsOwnerWhereTheCheckSays) {
    for (std::size_t i = 0; i < plateaux_->taille(); ++i) {
        const tjeu jeu{{}, (*plateaux_)[i]};
        const tplateau p = versPlateau(jeu);
        for (int qui : {haut, bas}) {
            bool videe = nombreGraines(jeu.tableau, uint8_t(qui)) == 0;
            const tcoups siens = coupsPossibles(jeu, qui);
            for (int c = 0; c < siens.nb_coups; ++c)
                videe = videe || nombreGraines(jouer(jeu, qui, siens.coups[c]).jeu.tableau,
                                               uint8_t(qui)) == 0;
            ASSERT_EQ(peutSeVider(p.rangees[rangee(qui)]), videe)
                << decrire(i) << ", " << (qui == haut ? "haut's" : "bas's") << " row";
            if (nombreGraines(jeu.tableau, uint8_t(qui)) == 0)
                continue;
            const tcoups autres = coupsPossibles(jeu, adversaire(qui));
            for (int c = 0; c < autres.nb_coups; ++c)
                ASSERT_GT(nombreGraines(jouer(jeu, adversaire(qui), autres.coups[c]).jeu.tableau,
                                        uint8_t(qui)),
                          0)
                    << decrire(i) << ", the opponent's column " << int(autres.coups[c]);
        }
    }
}

} // namespace
