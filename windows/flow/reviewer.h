// What the game's flow asks of the review that runs off its thread: judge the moves of the game
// up to the one on the board, and stop. The judgements come back on the flow's thread with the
// number their request was given, after every move judged, so that a late answer is told from the
// one the flow waits for. The windows fill it in with a worker thread (reviewing.h); the flow's
// tests drive it by hand.
#pragma once

#include "computer/review.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class treviseur {
  public:
    using tnumero = uint64_t;

    virtual ~treviseur() = default;

    // Judges the moves at depth prof, in order. The moves it judged before, in place, are given
    // back at once without a search.
    virtual tnumero lancer(const std::vector<tcoupAJuger>& coups, int32_t prof) = 0;
    // Stops the running review; it answers no more.
    virtual void abandonner() = 0;
    // The judgements of the first moves, made the same way at depth prof and known already (the
    // library's): the next request takes them without a search.
    virtual void connaitre(const std::vector<tcoupAJuger>& coups, int32_t prof,
                           const std::vector<tjugement>& jugements) {
        (void)coups, (void)prof, (void)jugements;
    }

    // Set by the one who asks: the moves judged so far, the first ones of the list, and how many
    // the list has.
    std::function<void(tnumero, const std::vector<tjugement>& faits, std::size_t total)>
        surJugements;
};
