/*
 * Compares perft's counts, bas moving first, with fixed values for 0 to 8 plies.
 */
#include "rules/perft.h"

#include <gtest/gtest.h>

TEST(Perft, CountsFromTheStartWithBasToMove) {
    const uint64_t attendu[] = {1, 6, 36, 190, 1014, 5167, 26872, 134634, 677159};
    for (int plis = 0; plis <= 8; ++plis)
        EXPECT_EQ(perft(positionDepart(), bas, plis), attendu[plis]) << plis << " plies";
}
