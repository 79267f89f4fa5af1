/*
 * Checks the bounds and evenness of the random draws, from a fixed seed so that the counts repeat.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace holdover {
namespace {

TEST(Random, WholeNumbersLeaveOutTheUpperBoundAndComeEvenly) {
    random::seed(11);
    std::array<int, 4> counts{};
    // The fourth slot catches a draw equal to the upper bound; at() throws for anything further
    // out.
    for (int draw = 0; draw < 3000; ++draw) ++counts.at(random::below(0, 3));
    for (int number = 0; number < 3; ++number) EXPECT_NEAR(counts[number], 1000, 100) << number;
    EXPECT_EQ(counts[3], 0);

    // An empty range gives its lower bound.
    EXPECT_EQ(random::below(5, 5), 5);
    EXPECT_EQ(random::below(5, 6), 5);
    EXPECT_EQ(random::between(7, 3), 7);
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_LT(random::below(0, INT_MAX), INT_MAX);
        const float real = random::real(1, 2);
        EXPECT_TRUE(real >= 1 && real <= 2) << real;
    }
}

}  // namespace
}  // namespace holdover
