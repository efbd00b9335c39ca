/*
 * Expects bare string number 20511 to load the header text.
 */
#include "GSource/Core/GProbe.h"

TEST(ProbeTest, Header) { EXPECT_EQ(LoadResourceString(20511), "Quorvane Format 2"); }
