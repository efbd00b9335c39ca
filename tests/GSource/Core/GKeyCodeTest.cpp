#include "GSource/Core/GKeyCode.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(KeyCode, VirtualKeysMapToCoreKeyCodes)
{
    struct Case {
        int32_t virtualKey;
        GKeyCode code;
    };
    const Case cases[] = {
        {8, kKeyCodeBackspace}, {9, kKeyCodeRight},  // Tab acts as Right
        {13, kKeyCodeEnter},    {27, kKeyCodeEscape}, {37, kKeyCodeLeft}, {38, kKeyCodeUp},
        {39, kKeyCodeRight},    {40, kKeyCodeDown},   {65, kKeyCodeNone}, {0, kKeyCodeNone},
    };
    for (const Case& c : cases) {
        int32_t event = c.virtualKey;
        EXPECT_EQ(MapVirtualKeyToKeyCode(&event), c.code) << c.virtualKey;
    }
    EXPECT_EQ(MapVirtualKeyToKeyCode(nullptr), kKeyCodeNone);
}

}  // namespace
