// What the game's flow asks of a search that runs off its thread: start one, stop it, forget the
// earlier games. An answer comes back later, on the flow's thread, with the number its request
// was given, so that the flow can tell the answer it waits for from a late one. The windows fill
// it in with worker threads (thinking.h); the flow's tests drive it by hand, delivering answers
// late, twice, or for a position that has gone.
#pragma once

#include "computer/analysis.h"

#include <cstdint>
#include <functional>

class tchercheur {
  public:
    using tnumero = uint64_t;

    virtual ~tchercheur() = default;

    // A new game: the search forgets what earlier games taught it.
    virtual void nouvellePartie() = 0;
    // Values the top row's moves of the position, prof moves deep below each: one answer.
    virtual tnumero lancer(const tjeu& position, int32_t prof) = 0;
    // Values every move of the top row exactly, with the line the best one leads to: one answer
    // for each depth finished, the last one complete.
    virtual tnumero lancerTout(const tjeu& position, int32_t prof, ttete_de_ligne tete) = 0;
    // Stops the running search; it answers no more.
    virtual void abandonner() = 0;

    // Set by the one who asks.
    std::function<void(tnumero, const tanalyse&)> surAnalyse;
    std::function<void(tnumero, const tvaleurs_racine&)> surValeurs;
};
