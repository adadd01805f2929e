// The two valuations of the one search. The computer chooses its moves by its own valuation,
// which the difficulty, the demonstration and the known answers rest on and which must never
// change. Everything a person reads as advice or judgement (the hint, the analysis band, the
// review) uses the player's value instead: the seeds the game would really give. Both are kept
// in one enum so that a search, a literal reference and a review each name the valuation they
// value with, once, where they are made.
#pragma once

#include <cstdint>

// Which valuation a search uses: the computer's own, which its moves are chosen by, or the
// player's value, which everything a person reads as advice or judgement uses.
//
// The computer's valuation reads the top row alone: its row empty with a lead is 10000, with a
// deficit -10000, and no seed left on the board is counted.
//
// The player's value: at every node, the last one included, when the player to move has no seed
// the game is over, each player collects the seeds left on their own row, and the value is that
// final margin; otherwise, at the last ply, the lead in captured seeds. Values are seeds for the
// player to move, alternating down the tree. An opponent without a seed is no end by itself: the
// legal moves make the player feed them, and where nothing can, the next node ends the game.
// Repetitions are not looked for.
//
// A scoped enumerator is only ever named tbareme::joueur, yet GCC's -Wshadow still takes it for a
// second `joueur` beside the rules' player to move (rules/state.h): the warning is off for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class tbareme : uint8_t { ordinateur, joueur };
#pragma GCC diagnostic pop
