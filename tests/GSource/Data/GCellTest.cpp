/*
 * Checks how a cell's status, kind, number and text change together. Setting a value or a text
 * makes the cell valid and switches its kind. Formatting a number fills the text that GetText
 * returns, which then stays until it is cleared or a new value is set.
 */
#include "GSource/Data/GCell.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/CellBuilders.h"

using CellBuilders::Number;
using CellBuilders::Text;

TEST(GCellTest, NewCellIsAnEmptyNumberCellHoldingZero)
{
    const GCell cell;
    EXPECT_EQ(cell.GetValue(), 0.0);
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetStatus(), kCellEmpty);
    EXPECT_EQ(cell.GetKind(), kCellNumber);
    EXPECT_FALSE(cell.IsValid());
}

TEST(GCellTest, SettingAValueOrATextMakesAStruckCellValidAgain)
{
    GCell cell = Number(2.0, kCellStruckThrough);
    cell.SetText("abc");
    EXPECT_EQ(cell.GetStatus(), kCellValid);
    EXPECT_EQ(cell.GetKind(), kCellText);
    EXPECT_EQ(cell.GetValue(), 2.0) << "a text cell keeps the value it held";

    // Struck again because SetText has already made the cell valid, which would hide whether
    // SetValue does so too.
    cell.SetStatus(kCellStruckThrough);
    cell.SetValue(7.5);
    EXPECT_EQ(cell.GetStatus(), kCellValid);
    EXPECT_EQ(cell.GetKind(), kCellNumber);
    EXPECT_EQ(cell.GetText(), "") << "a new value drops the cached display text";
}

TEST(GCellTest, DisplayTextOfANumberIsFormattedOnceAndKeptUntilCleared)
{
    GCell cell = Number(2.5, kCellStruckThrough);
    EXPECT_EQ(cell.GetDisplayText(3, 1), "2.500") << "struck cells format like valid ones";
    EXPECT_EQ(cell.GetDisplayText(1, 1), "2.500") << "the cache does not know its digits";
    EXPECT_EQ(cell.GetText(), "2.500");

    cell.ClearDisplayText();
    EXPECT_EQ(cell.GetDisplayText(1, 1), "2.5");
}

TEST(GCellTest, EmptyNumberCellShowsNothingAndTextCellsKeepTheirText)
{
    GCell empty;
    // The value goes in before the status, since SetValue would turn an empty cell valid again.
    empty.SetValue(42.0);
    empty.SetStatus(kCellEmpty);
    EXPECT_EQ(empty.GetDisplayText(2, 1), "");
    EXPECT_EQ(empty.GetText(), "") << "nothing is cached for an empty cell";

    GCell text = Text("beta");
    // Clearing drops only text derived from a number; here the text is the content itself.
    text.ClearDisplayText();
    EXPECT_EQ(text.GetDisplayText(2, 1), "beta");
}

TEST(GCellTest, ValueTextUsesSixSignificantDigitsAndNoCache)
{
    GCell cell = Number(1234567.0);
    // Seven digits round to six, 1234567 to 1.23457e+06.
    EXPECT_EQ(cell.GetValueText(), "1.23457e+06");
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(Number(0.1).GetValueText(), "0.1");
}
