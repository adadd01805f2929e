// How often the computer takes one of its best moves. The rule is a threshold of
// sqrt(difficulte / 100) * 100 in extended precision (a 64-bit mantissa), compared with a draw of
// 0..99. That arithmetic is not the same everywhere: with a 53-bit long double, difficulties 9
// and 36 would give 30 % and 60 % instead of 31 % and 61 %. So the game reads the outcome from a
// table computed once with the extended-precision rule, and a test checks the table against that
// rule where long double has a 64-bit mantissa.
#pragma once

#include <array>
#include <cstdint>

// The threshold as the extended-precision rule computes it.
long double seuilDifficulte(int32_t pourcentage);

// For each difficulty 0..100, how many of the draws 0..99 take a best move: a draw r does when
// r < tirages_meilleurs[pourcentage].
inline constexpr std::array<uint8_t, 101> tirages_meilleurs = {
    0,   10, 15, 18, 20, 23, 25, 27, 29, 31,  //
    32,  34, 35, 37, 38, 39, 40, 42, 43, 44,  //
    45,  46, 47, 48, 49, 50, 51, 52, 53, 54,  //
    55,  56, 57, 58, 59, 60, 61, 61, 62, 63,  //
    64,  65, 65, 66, 67, 68, 68, 69, 70, 70,  //
    71,  72, 73, 73, 74, 75, 75, 76, 77, 77,  //
    78,  79, 79, 80, 80, 81, 82, 82, 83, 84,  //
    84,  85, 85, 86, 87, 87, 88, 88, 89, 89,  //
    90,  90, 91, 92, 92, 93, 93, 94, 94, 95,  //
    95,  96, 96, 97, 97, 98, 98, 99, 99, 100, //
    100,
};

// Whether the draw r (0..99) takes a best move at that difficulty (0..100).
constexpr bool tirageMeilleur(int32_t r, int32_t pourcentage) {
    return r < tirages_meilleurs[pourcentage];
}
