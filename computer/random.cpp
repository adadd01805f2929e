/*
 * Random hands each draw to the installed function if there is one, else to one Mersenne Twister,
 * seeded 0 until the clock reseeds it.
 */
#include "computer/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& generateur() {
    static std::mt19937 g(0);
    return g;
}

std::function<int32_t(int32_t)>& remplacant() {
    static std::function<int32_t(int32_t)> f;
    return f;
}

} // namespace

int32_t Random(int32_t n) {
    if (remplacant())
        return remplacant()(n);
    // Both bounds are inclusive: n = 6 draws 0..5.
    return std::uniform_int_distribution<int32_t>(0, n - 1)(generateur());
}

void semerHasardDepuisHorloge() {
    generateur().seed(
        uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void installerTirages(std::function<int32_t(int32_t)> tirage) {
    remplacant() = std::move(tirage);
}
