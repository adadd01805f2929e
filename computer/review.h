// The review of a game: every move compared with the best one its player had, by the player's
// value (computer/valuation.h): the seeds the player leads by at the end of the line the search
// looked at, the seeds left on the rows collected where that line ends the game; repetitions are
// not looked for. The search values the top row only, so a bas move is valued on the board turned
// half a turn. Horizons are aligned: at the review's depth D, bas's positions are searched D
// plies below each move and haut's D - 1, so that every line stops after a move of the same player
// (haut's at an odd depth, bas's at an even one) and neighbouring values do not alternate by
// parity; the person, who plays bas against the computer, is judged at the full depth. A review is
// asked again each time the game changes: the moves already judged, at the same place of the same
// game at the same depth, are kept, so only new moves are searched.
#pragma once

#include "computer/analysis.h"
#include "computer/search.h"
#include "rules/board.h"
#include "rules/game_file.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A move to judge: who played which column of their row, on which board.
struct tcoupAJuger {
    int32_t qui = bas;
    uint8_t colonne = 0; // 0..5, the real board's column
    tjeu avant;
    bool operator==(const tcoupAJuger&) const = default;
};

// The depth a position of `qui` is searched at in a review at depth prof: bas's at prof, haut's
// one ply less (0 stays 0), so that every line stops after a move of the same player.
constexpr int32_t profondeurDeRevue(int32_t qui, int32_t prof) {
    return qui == haut && prof > 0 ? prof - 1 : prof;
}

// Whether a game is decided before a move: a player has captured more than half the seeds.
constexpr bool partieDecidee(const tjeu& avant) {
    return 2 * avant.score.score_haut > nb_graines_total ||
           2 * avant.score.score_bas > nb_graines_total;
}

// A move judged, the values for its player.
struct tjugement {
    int32_t joue = 0;     // the value of the move played
    int32_t meilleur = 0; // the best value of the position
    tcoups meilleurs; // the real board's columns of the player's row valued meilleur, increasing
    bool decidee = false; // the game was decided before the move (partieDecidee)
    int32_t perte() const { return meilleur - joue; }
    bool operator==(const tjugement& o) const {
        return joue == o.joue && meilleur == o.meilleur && decidee == o.decidee &&
               std::equal(meilleurs.coups.begin(), meilleurs.coups.begin() + meilleurs.nb_coups,
                          o.meilleurs.coups.begin(),
                          o.meilleurs.coups.begin() + o.meilleurs.nb_coups) &&
               meilleurs.nb_coups == o.meilleurs.nb_coups;
    }
};

// The reference: every legal move of the player valued by the literal player's value, at the
// review's depth for that player (profondeurDeRevue).
tjugement jugerCoupLitteral(const tcoupAJuger& coup, int32_t prof);

// The moves of a recorded game in the order they were played, the opening first and the moves
// to redo last; *premier_a_retablir is set to the index where the moves to redo begin.
std::vector<tcoupAJuger> coupsDeLaPartie(const tpartieEnregistree& partie,
                                         std::size_t* premier_a_retablir = nullptr);

class trevue {
  public:
    // The review searches with its own table, kept from one position to the next: a position's
    // search covers much of the next one's. It values by the player's value.
    explicit trevue(std::size_t octets_table = trecherche::taille_table_par_defaut,
                    int nb_fils = trecherche::filsParDefaut());

    // Called on the reviewing thread after each move judged: how many of the moves asked for
    // are judged now.
    using tprogres = std::function<void(std::size_t faits, std::size_t total)>;

    // Judges the moves, in order; a move already judged at that place, after the same moves, at
    // that depth, is not searched again, and moves judged beyond the list (taken back, to be
    // played again) stay known while the list agrees with them. Returns soon after `arret`
    // becomes true: the moves judged until then are kept and returned, fewer than asked.
    std::vector<tjugement> revoir(const std::vector<tcoupAJuger>& coups, int32_t prof,
                                  const std::atomic<bool>& arret, const tprogres& progres = {});

    // The judgements of the first moves made elsewhere the same way at that depth (a review
    // stored earlier): taken as if judged here, so that they are not searched again. What it
    // judged itself of the same moves stays.
    void connaitre(const std::vector<tcoupAJuger>& coups, int32_t prof,
                   const std::vector<tjugement>& jugements);

    // How many positions were searched since the review was made, and the nodes of their
    // searches: the tests count them.
    std::size_t positionsCherchees() const { return cherchees_; }
    uint64_t noeudsCherches() const { return noeuds_; }

  private:
    trecherche recherche_;
    int32_t prof_ = -1;
    std::vector<tcoupAJuger> coups_;   // the moves judged, in order
    std::vector<tjugement> jugements_; // their judgements
    std::size_t cherchees_ = 0;
    uint64_t noeuds_ = 0;
};

// How a loss is marked in the list of moves, from the loss in seeds and what the move changed:
// a loss of 1 or 2 is an imprecision (?!), 3 to 5 an error (?), 6 or more a blunder (??); a move
// that turns a lead or a draw into a deficit, or a lead into a draw, is at least an error; and
// once the game is decided no move is marked more than an imprecision.
enum class tmarque : uint8_t { aucune, imprecision, erreur, gaffe };
tmarque marqueDe(const tjugement& j);
const char* texteMarque(tmarque m); // "", "?!", "?", "??"

// A player's moves summed up.
struct tbilan {
    int32_t coups = 0;     // moves judged
    int32_t meilleurs = 0; // of which a best move
    int32_t perte = 0;     // the total loss of the moves, in seeds
};
tbilan bilan(const std::vector<tcoupAJuger>& coups, const std::vector<tjugement>& jugements,
             int32_t joueur);
