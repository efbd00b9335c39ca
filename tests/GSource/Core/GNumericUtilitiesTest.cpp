/*
 * Pins the edge behaviour of small numeric helpers with literal values: inclusive or exclusive
 * bounds, ties, whole numbers and values that are not finite.
 */
#include "GSource/Core/GNumericUtilities.h"

#include <gtest/gtest.h>

#include "tests/support/SpecialNumbers.h"
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumericUtilities, FinitenessAndRanges)
{
    EXPECT_TRUE(IsFiniteDouble(0.0));
    EXPECT_TRUE(IsFiniteDouble(-1e308));
    EXPECT_FALSE(IsFiniteDouble(kNaN));
    EXPECT_FALSE(IsFiniteDouble(kInfinity));
    EXPECT_FALSE(IsFiniteDouble(-kInfinity));

    // The tested value is the middle argument; the ends count as inside and may come in either
    // order.
    EXPECT_TRUE(IsBetween(5, 5, 1));
    EXPECT_TRUE(IsBetween(1, 1, 5));
    EXPECT_TRUE(IsBetween(5, 3, 1));
    EXPECT_FALSE(IsBetween(5, 0.5, 1));
    EXPECT_FALSE(IsBetween(1, 5.5, 5));
    EXPECT_FALSE(IsBetween(1, kNaN, 5));

    // The tolerance comes first and is exclusive: 5 and 6 differ by exactly 1, so they are not
    // within 1.
    EXPECT_FALSE(IsWithin(1, 5, 6));
    EXPECT_FALSE(IsWithin(1, 5, 4));
    EXPECT_TRUE(IsWithin(1, 5, 5.999));
    EXPECT_TRUE(IsWithin(1, 5, 4.001));

    EXPECT_EQ(SquaredDistance(1, 2, 4, 6), 25.0);
    // Large coordinates do not overflow.
    EXPECT_EQ(SquaredDistance(-2000000000, 0, 2000000000, 0), 1.6e19);
}

TEST(NumericUtilities, MonotonicFollowsTheFirstStep)
{
    struct Case {
        std::vector<double> values;
        bool monotonic;
    };
    // Later ties are allowed, but an equal first pair demands that all values stay equal: {2, 2,
    // 3} fails.
    const Case cases[] = {
        {{}, true},         {{3}, true},           {{1, 2, 2, 5}, true},
        {{1, 2, 1}, false}, {{5, 4, 4, -1}, true}, {{5, 4, 6}, false},
        {{2, 2, 2}, true},  {{2, 2, 3}, false},    {{2, 2, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsMonotonic(c.values), c.monotonic) << ::testing::PrintToString(c.values);
    }
    // Only the first coordinate counts; here the second goes 9, 0, 5.
    EXPECT_TRUE(IsMonotonicX({{1, 9}, {2, 0}, {3, 5}}));
    EXPECT_FALSE(IsMonotonicX({{1, 0}, {3, 1}, {2, 2}}));
}

TEST(NumericUtilities, ReverseCode0To3)
{
    // Codes 0 to 3 become 3 minus the code; others pass through unchanged.
    EXPECT_EQ(ReverseCode0To3(0), 3);
    EXPECT_EQ(ReverseCode0To3(1), 2);
    EXPECT_EQ(ReverseCode0To3(3), 0);
    EXPECT_EQ(ReverseCode0To3(4), 4);
    EXPECT_EQ(ReverseCode0To3(17), 17);
}

TEST(NumericUtilities, DecimalPlacesOf)
{
    struct Case {
        double value;
        int places;
    };
    // The result is one more than the position of the first nonzero decimal, not the count of
    // decimals: 0.05 gives 3, -0.125 gives 2.
    const Case cases[] = {
        {3.0, 0}, {-7, 0},  {0, 0},    {2.5, 2},   {-0.125, 2}, {0.5, 2},  {0.25, 2},
        {0.1, 2}, {2.1, 2}, {0.05, 3}, {0.001, 4}, {1e20, 0},   {kNaN, 0}, {kInfinity, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalPlacesOf(c.value), c.places) << c.value;
}

}  // namespace
