/*
 * Checks how a device path gives a cable number, and that opening with no cable attached returns
 * null with ENODEV.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Platform/Posix/LibusbLinkCables.h"
#include "Platform/UsbLinkCables.h"

TEST(UsbLinkCables, TheNumberEndingThePathPicksTheCable)
{
    // The whole run of trailing digits counts, so "Silver12" gives 12, not 2. No digits, or a
    // number too large for an int, gives 0.
    const struct {
        const char* path;
        int index;
    } cases[] = {
        {"\\\\.\\Silver0", 0},
        {"\\\\.\\Silver1", 1},
        {"\\\\.\\Silver12", 12},
        {"Silver", 0},
        {"", 0},
        {"99999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::UsbLinkCableIndex(c.path), c.index) << c.path;
}

// No calculator cable is attached where the tests run (nor, often, any USB access at all).
TEST(UsbLinkCables, OpeningWithoutACableFailsWithNoDevice)
{
    int error = 0;
    EXPECT_EQ(Platform::LibusbLinkCables().Open("\\\\.\\Silver0", &error), nullptr);
    EXPECT_EQ(error, ENODEV);
    // The error pointer may be null.
    EXPECT_EQ(Platform::GetUsbLinkCables().Open("\\\\.\\Silver3", nullptr), nullptr);
}
