// Which positions become exercises: the person's own mistakes. Against the computer the person
// always plays bas, so only bas's moves of those games count, and only once the review has judged
// them; a move is taken when the review marks it « ? » or « ?? » (an imprecision « ?! » is the
// usual price of a move that looks as good, and would bury the lessons under noise). The
// library keeps a judgement without the game's state, so whether the game was decided before
// the move, which the marks weigh, is worked out again from the board before it. Plain data and
// the rules only, so that the tests need neither a file nor a display.
#pragma once

#include "computer/review.h"
#include "rules/game_file.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace progres {

// A position of a game where the person went wrong, as the review judged it.
struct texercice {
    qint64 partie = 0;         // the game's id in the library
    int32_t rang = 0;          // the move's place in the game, 0 for the first, an opening included
    int32_t profondeur = 0;    // the game's depth: the depth its verdicts are searched at
    tcoupAJuger coup;          // bas, the column the person played, the board before it
    tjugement jugement;        // the review's judgement of that move
    int32_t coup_de_haut = -1; // the column haut played just before, -1 for none
    // The move's number as the move list and grenalo-analyse show it: the computer's opening is
    // move 0, so it is rang after an opening and rang + 1 when the person moved first.
    int32_t numero = 0;
};

// A loss of one seed never makes an exercise, though the list of moves marks « ? » the one that
// turns a draw into a deficit (or a lead into a draw): one seed is the size of what a deeper
// search changes (the same pit of the starting position is one of the best at depth 12 and not
// at depth 20), and from the starting position, met in every game, such moves flooded the
// exercises with one board. A loss of 2 that turns the outcome, or of 3 and more, is a mistake
// worth going back to.
inline constexpr int32_t perte_minimale = 2;

// The person's moves of a game against the computer that its judgements mark « ? » or « ?? »
// with a loss of at least perte_minimale, in the order played; none for a game between two
// people. The judgements run from the game's
// first move; moves beyond them are not judged and not taken.
// What makes two exercises one: the board, the scores and the player to move before the move,
// and the depth its verdict is searched at. The same position met in several games is one
// exercise.
QString clePosition(const texercice& e);

std::vector<texercice> exercicesDeLaPartie(qint64 id, const tpartieEnregistree& partie,
                                           const std::vector<tjugement>& jugements);

} // namespace progres
