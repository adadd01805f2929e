#include "computer/difficulty.h"

#include <cmath>

long double seuilDifficulte(int32_t difficulte) {
    return std::sqrt(static_cast<long double>(difficulte) / 100.0L) * 100.0L;
}
