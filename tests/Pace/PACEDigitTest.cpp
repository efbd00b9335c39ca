#include "Pace/PACEDigit.h"

#include <gtest/gtest.h>

// Only '0' to '9' are digits: not the characters beside them, not a byte of another script's
// digit (UTF-8's Arabic-Indic digits begin with 0xD9), not the superscripts some locales count,
// and not the end-of-text marker the tokenizer reads past the text.
TEST(PACEDigitTest, OnlyTheTenAsciiDigitsAreDigits)
{
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(PACE::IsDigit(c)) << c;
    const int nextToDigits[] = {'/', ':', ' ', 'a', 'O', 'l', '.', '-', '\0', -1};
    for (int c : nextToDigits)
        EXPECT_FALSE(PACE::IsDigit(c)) << c;
    const int otherScripts[] = {static_cast<char>(0xD9), static_cast<char>(0xB2), 0xB2, 0x660};
    for (int c : otherScripts)
        EXPECT_FALSE(PACE::IsDigit(c)) << c;
}
