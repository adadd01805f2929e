// Every step of one move, in the order a person sees it happen: the played pit emptied, each seed
// reaching its pit, each capture, the row given back, the score. A window that shows a move slowly
// draws the board after each step; replaying every step gives exactly what jouer gives, which the
// tests hold on every move of many random games. jouer stays the one the search runs: it is hot,
// and a list of steps would slow it for nothing.
#pragma once

#include "rules/board.h"

#include <vector>

enum class tgenre_etape : uint8_t {
    leve,   // the played pit is emptied into the mover's hand
    seme,   // one seed reaches a pit
    prise,  // a pit of the opponent's row holding 2 or 3 is taken
    rendu,  // the move would have taken every seed the opponent had: their row is given back
    marque, // the seeds the move took are added to the mover's score
};

struct tetape {
    tgenre_etape genre = tgenre_etape::leve;
    // leve, seme, prise: the pit. rendu: the opponent's row (the column is 0 and means nothing).
    // marque: the mover's row (the column is 0 and means nothing).
    tcase trou;
    // leve: the seeds lifted; seme: 1; prise: the seeds taken; rendu: the seeds given back;
    // marque: the seeds added to the mover's score, never negative.
    int32_t graines = 0;
    // rendu only: the opponent's row as it stood before the move.
    std::array<int32_t, nb_colonnes> rangee_rendue{};
    bool operator==(const tetape&) const = default;
};

// The steps of joueur playing column case_ of their row from jeu; none when that pit is empty.
// At most 1 + 48 + 6 + 1 + 1 steps.
std::vector<tetape> etapesCoup(const tjeu& jeu, int joueur, uint8_t case_);

// The position after one more step of joueur's move. Between the lift and the score the seeds in
// the mover's hand and those taken are on no pit, so the board alone does not hold 48 seeds.
void appliquerEtape(tjeu& jeu, int joueur, const tetape& etape);
