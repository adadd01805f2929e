// The writable object behind the game's state (rules/state.h). Only the rules library and the
// tests' set-ups are built with GRENALO_ETAT_MODIFIABLE, so only they can include this header:
// a window or the computer that tried to change the game directly would fail to compile rather
// than bypass the game's owner.
#pragma once

#ifndef GRENALO_ETAT_MODIFIABLE
#error                                                                                             \
    "The game's state is written by rules/current_game.h; tests set it with rules/testing/game_setup.h."
#endif

#include "rules/state.h"

#include <cstddef>
#include <vector>

namespace etat_interne {

// The start-up values, written here only.
struct tetat {
    ttab tableau{};
    tscores score{};
    int32_t joueur = bas;
    int32_t derniere_case = 0;
    int32_t dernier_joueur = 0;
    std::vector<ttab> coups_;

    bool mode = false;
    bool commencer = true;
    int32_t couleur_humain = 0;
    int32_t couleur_cpu = 0;
    int32_t profmax = 0;
    int32_t difficulte = 100;
    int32_t prof_conseil = 0;

    std::vector<tcoupJoue> joues;     // this game's moves that can be taken back, oldest first
    std::vector<tcoupJoue> a_refaire; // the moves taken back, the next to play again last
    int32_t ouverture = -1;           // the computer's opening column, once played; -1 without one
    bool operator==(const tetat&) const = default;
};

extern tetat etat;

} // namespace etat_interne
