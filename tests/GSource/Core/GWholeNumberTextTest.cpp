// The rule by which a typed or pasted text becomes a number cell: the whole text, blanks and
// tabs around it aside, one decimal number that a cell holds as written.
#include "GSource/Core/GWholeNumberText.h"

#include <gtest/gtest.h>

#include <string>

TEST(GWholeNumberTextTest, ACellTakesAWholeNumberItHoldsAsWrittenAndNothingElse)
{
    const struct {
        const char* text;
        bool number;
        double value;
    } cellNumberCases[] = {
        {"12", true, 12.0},
        {" \t-2.5e3\t ", true, -2500.0},
        {"+7", true, 7.0},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"0", true, 0.0},
        {"0e-999", true, 0.0},
        {"1e25", true, 1e25},
        {"-1e25", true, -1e25},
        // Other blanks than spaces and tabs are part of the text.
        {"12\r", false, 0.0},
        {"\v12", false, 0.0},
        {"12\n", false, 0.0},
        {"\f12", false, 0.0},
        {"1 2", false, 0.0},
        // Beyond what a cell holds: the text stays.
        {"1e30", false, 0.0},
        {"-1e-30", false, 0.0},
        {"1e400", false, 0.0},
        {"1e-400", false, 0.0},
        // Only a start that reads as a number.
        {"12abc", false, 0.0},
        {"1e", false, 0.0},
        {"0x10", false, 0.0},
        {"inf", false, 0.0},
        {"nan", false, 0.0},
        {"6.1.5", false, 0.0},
        {"7,5", false, 0.0},
        {"+", false, 0.0},
        {" ", false, 0.0},
        {"", false, 0.0},
    };
    for (const auto& c : cellNumberCases) {
        double value = -123.0;
        EXPECT_EQ(ParseCellNumber(c.text, &value), c.number) << "'" << c.text << "'";
        EXPECT_EQ(value, c.number ? c.value : -123.0) << "'" << c.text << "'";
        EXPECT_EQ(IsWholeNumberBeyondStoredMagnitudes(c.text),
                  !c.number && IsWholeDecimalNumber(WithoutNumberBlanks(c.text)))
            << "'" << c.text << "'";
    }
}
