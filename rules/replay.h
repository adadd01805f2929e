// A list of moves played again on copies, exactly as the game's owner plays them: between two
// people bas moves first; against the computer its opening is played by haut and is not kept in
// the boards that repetitions are looked for in; every move passes the turn. Reading a file,
// loading a game, the list of moves and the tests' games all walk a game through here, so they
// cannot disagree on whose move a pit was or on when a game ends.
#pragma once

#include "rules/board.h"
#include "rules/game_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What a move led to.
enum class tsuite : uint8_t {
    continue_partie, // the player now to move has seeds and the boards do not cycle
    coups_repetes,   // the newest boards repeat three times: the game ends
    sans_graine,     // the player now to move has no seed: the game ends
};

// What the game comes to once the newest board is the last of the history, with that player to
// move.
tsuite jugerPosition(const std::vector<ttab>& historique, int32_t joueur);

// A game replayed on copies.
class trejeu {
  public:
    trejeu(); // the start, bas to move
    // From a position reached by the boards of historique, oldest first.
    trejeu(const tjeu& depuis, int32_t qui, std::vector<ttab> historique = {})
        : jeu_(depuis), joueur_(qui), historique_(std::move(historique)) {}

    const tjeu& jeu() const { return jeu_; }
    int32_t joueur() const { return joueur_; }
    bool permis(uint8_t colonne) const;
    // Plays an allowed column for the player to move.
    tsuite jouerCoup(uint8_t colonne);
    void donnerLaMain(int32_t qui) { joueur_ = qui; }
    // The computer's opening is not among the boards a repetition is looked for in.
    void oublierHistorique() { historique_.clear(); }

  private:
    tjeu jeu_;
    int32_t joueur_ = bas;
    std::vector<ttab> historique_;
};

// Where a move of a recorded game comes from.
enum class torigineCoup : uint8_t { ouverture, coups, a_retablir };

struct tcoupRejoue {
    torigineCoup origine;
    std::size_t rang = 0; // its place in its list, 0 for the first
    int32_t qui = 0;
    uint8_t colonne = 0;
    tjeu avant;
    tjeu apres; // once played
    // Whether the rules allow it there; when they do not, it is not played and the replay stops.
    bool permis = false;
    tsuite suite = tsuite::continue_partie; // what it led to, when played
};

// Walks the recorded game from the start, the opening first, then its moves, then the moves to
// redo; each move is handed over once judged, and the replay goes on while the visitor returns
// true and the move was allowed.
void rejouerPartie(const tpartieEnregistree& partie,
                   const std::function<bool(const tcoupRejoue&)>& visiter);

// The scores a finished game ended with, the seeds left on the board collected by their rows'
// owners; nothing when the recorded game goes on after its last move.
std::optional<tscores> resultatDe(const tpartieEnregistree& partie);
