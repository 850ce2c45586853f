// The one random generator of the game.
#include "core/Random.h"

#include <gtest/gtest.h>

// Fixes the numbers that a seed must produce, since a seeded game repeats only if they stay the
// same, and then checks how Roll scales them.
TEST(Random, FollowsTheLinearCongruentialSequence) {
    SeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(Random(), value);
}

TEST(Random, SameSeedSameSequence) {
    SeedRandom(123456789u);
    int first[50];
    for (int& value : first) value = Random();
    SeedRandom(123456789u);
    for (int value : first) EXPECT_EQ(Random(), value);
}

TEST(Random, RollScalesAndTruncates) {
    SeedRandom(1);
    // 41 * 8 / 32767 = 0; 18467 * 8 / 32767 = 4; 6334 * 8 / 32767 = 1
    EXPECT_EQ(Roll(8), 0);
    EXPECT_EQ(Roll(8), 4);
    EXPECT_EQ(Roll(8), 1);
    SeedRandom(7);
    for (int i = 0; i < 2000; ++i) {
        const int r = Roll(10);
        ASSERT_GE(r, 0);
        // The upper end is included: a Random of 32767 gives 32767 * 10 / 32767 = 10.
        ASSERT_LE(r, 10);
    }
}
