// The computer's only source of chance. Seeded once from the clock when the program starts, so
// its choices differ from one run to the next; tests replace the draws with a fixed sequence.
#pragma once

#include <cstdint>
#include <functional>

// A uniform integer in 0..n-1, for n >= 1.
int32_t Random(int32_t n);

void semerHasardDepuisHorloge();

// Replaces the generator; an empty function restores it.
void installerTirages(std::function<int32_t(int32_t)> tirage);
