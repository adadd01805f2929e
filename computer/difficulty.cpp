/*
 * Applies a square-root curve to a percentage: 25 gives 50.
 */
#include "computer/difficulty.h"

#include <cmath>

long double seuilDifficulte(int32_t pourcentage) {
    return std::sqrt(static_cast<long double>(pourcentage) / 100.0L) * 100.0L;
}
