// The review of the game on the board as the flow keeps it: whether it is asked for, the game's
// moves it judges (the computer's opening first, the moves to redo last), how many of them are on
// the board, the judgements known so far and the one request running. The flow tells it where the
// game stands after each command; it keeps the judgements of the moves still in the game (those to
// redo included), asks the reviewer for the moves up to the one on the board that it lacks, and
// drops any answer but the one it waits for. Each call says whether what it shows has changed, so
// that the flow's signal names the review only then.
#pragma once

#include "windows/flow/reviewer.h"

#include <cstddef>
#include <optional>
#include <vector>

class trevuePlateau {
  public:
    explicit trevuePlateau(treviseur& reviseur) : reviseur_(reviseur) {}

    bool voulue() const { return voulue_; }
    bool enCours() const { return demandee_.has_value(); }
    const std::vector<tcoupAJuger>& coups() const { return coups_; }
    std::size_t courants() const { return courants_; }
    const std::vector<tjugement>& jugements() const { return jugements_; }
    // Whether the moves are worth following: asked for, or some of them judged already.
    bool aSuivre() const { return voulue_ || !jugements_.empty(); }

    // A game set up: nothing judged, nothing asked for.
    void oublier();
    // The judgements of its first moves known already, made the same way at depth prof (the
    // library's): none of them is searched again while the review runs at that depth.
    void connaitre(std::vector<tjugement> jugements, int32_t prof);
    bool vouloir(bool voulue);
    // Where the game stands: its moves, how many are on the board, and whether a review may run
    // now (a person is to move, or a finished game is reviewed). Asks for what is lacking.
    bool suivre(std::vector<tcoupAJuger> coups, std::size_t courants, bool permise, int32_t prof);
    bool recevoir(treviseur::tnumero numero, const std::vector<tjugement>& faits,
                  std::size_t total);
    bool arreter();

  private:
    treviseur& reviseur_;
    bool voulue_ = false;
    std::optional<treviseur::tnumero> demandee_;
    std::size_t jusqua_ = 0;             // the moves the running request judges
    std::vector<tcoupAJuger> coups_;     // the game's moves, the moves to redo included
    std::size_t courants_ = 0;           // of which on the board
    std::vector<tjugement> jugements_;   // of the first of them
    std::optional<int32_t> prof_connus_; // the depth of judgements known before the review
    bool a_placer_ = false;              // those judgements wait for the game's moves
};
