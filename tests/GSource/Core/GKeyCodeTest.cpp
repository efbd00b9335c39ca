/*
 * Checks how key events become the core's key codes by running tables of virtual keys and of typed
 * characters through one mapping function. The kind of event decides the result: 37 is the left
 * arrow as a virtual key, but as a character it is '%' and maps to no code.
 */
#include "GSource/Core/GKeyCode.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "GSource/Core/GKeyEvent.h"

namespace {

TEST(KeyCode, VirtualKeysMapToCoreKeyCodes)
{
    struct Case {
        uint32_t virtualKey;
        GKeyCode code;
    };
    // 0x10025 has 0x25, the 37 of the left arrow, in its low 16 bits; it must give no code, so the
    // value may not be cut to 16 bits before the lookup.
    const Case cases[] = {
        {8, kKeyCodeBackspace}, {9, kKeyCodeRight},  // Tab acts as Right
        {13, kKeyCodeEnter},    {27, kKeyCodeEscape}, {37, kKeyCodeLeft},
        {38, kKeyCodeUp},       {39, kKeyCodeRight},  {40, kKeyCodeDown},
        {65, kKeyCodeNone},     {0, kKeyCodeNone},    {0x10025, kKeyCodeNone},
    };
    for (const Case& c : cases) {
        const GKeyEvent event = GKeyEvent::Key(c.virtualKey);
        EXPECT_EQ(MapVirtualKeyToKeyCode(&event), c.code) << c.virtualKey;
    }
    EXPECT_EQ(MapVirtualKeyToKeyCode(nullptr), kKeyCodeNone);
}

// Typed characters share codes 37 to 40 with the arrows ('%', '&', ''', '('); only the control
// characters for backspace, tab, enter and escape mean keys.
TEST(KeyCode, TypedCharactersAreNotArrows)
{
    struct Case {
        uint32_t codePoint;
        GKeyCode code;
    };
    const Case cases[] = {
        {'%', kKeyCodeNone}, {'&', kKeyCodeNone}, {'\'', kKeyCodeNone},
        {'(', kKeyCodeNone}, {'a', kKeyCodeNone}, {8, kKeyCodeBackspace},
        {9, kKeyCodeRight},  {13, kKeyCodeEnter}, {27, kKeyCodeEscape},
    };
    for (const Case& c : cases) {
        const GKeyEvent event = GKeyEvent::Character(c.codePoint);
        EXPECT_EQ(MapVirtualKeyToKeyCode(&event), c.code) << c.codePoint;
    }
}

}  // namespace
