#include "GSource/Core/GRandom.h"

#include <gtest/gtest.h>

namespace {

// The first numbers of the classic C runtime generator from its start-up state, as published
// for that runtime.
const int kSequenceFromStart[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

// The generator as the process starts it, whatever an earlier test drew.
class GRandomFromStartUp : public ::testing::Test {
protected:
    void SetUp() override { SeedRandomNumbers(kRandomStartState); }
};

TEST_F(GRandomFromStartUp, StartsWithTheClassicRuntimeSequence)
{
    for (int expected : kSequenceFromStart)
        EXPECT_EQ(RandomNumber(), expected);
}

TEST(GRandom, SeedingRestartsTheSequence)
{
    for (int i = 0; i < 100; ++i) {
        int value = RandomNumber();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandomNumberMax);
    }
    SeedRandomNumbers(1);
    EXPECT_EQ(RandomNumber(), 41);
    EXPECT_EQ(RandomNumber(), 18467);
}

}  // namespace
