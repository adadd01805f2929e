// Everything a move can change, taken at once, so that a test can say that undo, redo or a window
// left the game exactly as it was.
#pragma once

#include "rules/state.h"

#include <vector>

struct tinstantane {
    ttab tableau;
    tscores score;
    int32_t joueur;
    int32_t derniere_case;
    int32_t dernier_joueur;
    std::vector<ttab> coups;
    bool operator==(const tinstantane&) const = default;
};

inline tinstantane instantane() {
    return {tableau, score, joueur, derniere_case, dernier_joueur, coups_};
}
