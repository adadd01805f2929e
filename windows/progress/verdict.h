// What Grenalo says of the pit a person plays in an exercise: whether it is one of the best, and
// the player's value of it and of the best move, for bas, at the game's depth with the review's
// horizons (computer/review.h), so that an exercise and the review of its game never disagree.
// The stored judgement already holds the value of the move played in the game and of every best
// move; any other pit is searched, by the review itself, so that its valuation and its depth
// rule are the review's by construction. The best line is the analysis's, made for bas on the
// turned board. Searches return soon after their stop is set, with nothing.
#pragma once

#include "computer/analysis.h"
#include "computer/review.h"
#include "computer/search.h"
#include "windows/progress/choice.h"

#include <atomic>
#include <optional>
#include <vector>

namespace progres {

struct tverdict {
    uint8_t colonne = 0;  // the pit played, the real board's column 0..5
    int32_t valeur = 0;   // the player's value of that move, in seeds, for bas
    int32_t meilleur = 0; // the player's value of the best move
    tcoups meilleurs;     // every column valued meilleur, increasing
    bool cherche = false; // searched now, the stored judgement not holding it
    bool parmiLesMeilleurs() const { return valeur == meilleur; }
};

// Whether bas may play that column there.
bool coupPermis(const texercice& e, uint8_t colonne);

// The verdict from the stored judgement alone, when it holds that column's value.
std::optional<tverdict> verdictConnu(const texercice& e, uint8_t colonne);

// The verdict of a legal column: known, else searched with the review; nothing when stopped.
std::optional<tverdict> verdict(trevue& revue, const texercice& e, uint8_t colonne,
                                const std::atomic<bool>& arret);

// The line of best moves from the exercise's position, bas's move first, in the real game's rows
// and columns; empty when stopped. recherche must value by the player's value.
std::vector<tcoup_de_ligne> meilleureSuite(trecherche& recherche, const texercice& e,
                                           const std::atomic<bool>& arret);

} // namespace progres
