/*
 * Checks the enlarging of small font sizes, first as a plain function of size and flag, then
 * through the brain's large text preference.
 */
#include <gtest/gtest.h>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GLargeTextFontSize.h"
#include "tests/support/CoreFixture.h"

namespace {

TEST(GLargeTextFontSize, EnlargesSmallSizesOnlyWhenAsked)
{
    // The mapping does not keep the order of sizes: 14 becomes 16, while 15 stays 15.
    const struct {
        short size, large;
    } cases[] = {
        {1, 8},   {6, 8},   {7, 9},   {8, 10},  {9, 12},  {10, 12},
        {11, 14}, {12, 14}, {13, 16}, {14, 16}, {15, 15}, {36, 36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnlargedFontSize(c.size, true), c.large) << c.size;
        EXPECT_EQ(EnlargedFontSize(c.size, false), c.size) << c.size;
    }
}

class GLargeTextFontSizeBrainTest : public CoreFixture {};

TEST_F(GLargeTextFontSizeBrainTest, FollowsTheBrainsPreference)
{
    Brain()->SetLargeText(false);
    // The second and third arguments differ between the two calls, yet the preference decides: 9
    // stays 9, then becomes 12.
    EXPECT_EQ(LargeTextFontSize(9, true, 3), 9);
    Brain()->SetLargeText(true);
    EXPECT_EQ(LargeTextFontSize(9, false, 0), 12);
}

}  // namespace
