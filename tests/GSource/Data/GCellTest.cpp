#include "GSource/Data/GCell.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/CellBuilders.h"

using CellBuilders::EmptyText;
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

    cell.SetStatus(kCellStruckThrough);
    cell.SetValue(7.5);
    EXPECT_EQ(cell.GetStatus(), kCellValid);
    EXPECT_EQ(cell.GetKind(), kCellNumber);
    EXPECT_EQ(cell.GetText(), "") << "a new value drops the cached display text";
}

struct OrderCase {
    const char* what;
    GCell a;
    GCell b;
    bool aBeforeBAscending;
    bool aBeforeBDescending;
};

TEST(GCellTest, OrderingFollowsKindThenValueOrByteOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OrderCase cases[] = {
        {"number before the text 1", Number(2), Text("1"), true, true},
        {"text after the number 2", Text("1"), Number(2), false, false},
        {"smaller number first", Number(1), Number(2), true, false},
        {"larger number", Number(2), Number(1), false, true},
        {"equal numbers", Number(3), Number(3), false, false},
        {"NaN on the left", Number(nan), Number(1), false, true},
        {"NaN on the right", Number(1), Number(nan), false, true},
        {"upper case before lower case", Text("Zebra"), Text("apple"), true, false},
        {"lower case after upper case", Text("apple"), Text("Zebra"), false, true},
        {"proper prefix first", Text("ab"), Text("abc"), true, false},
        {"equal texts", Text("ab"), Text("ab"), false, false},
        {"bytes above 127 are unsigned", Text("z"), Text("\xC3\xA9"), true, false},
        {"number before an empty text cell", Number(5), EmptyText(), true, true},
        {"empty text cell after a number", EmptyText(), Number(5), false, false},
        {"empty among numbers, both ways", GCell(), Number(5), true, true},
        {"struck among texts, both ways", Text("b", kCellStruckThrough), Text("a"), true, true},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(c.a.LessThan(c.b), c.aBeforeBAscending) << c.what;
        EXPECT_EQ(CompareCellsAscending(c.a, c.b), c.aBeforeBAscending) << c.what;
        EXPECT_EQ(c.a.GreaterThan(c.b), c.aBeforeBDescending) << c.what;
        EXPECT_EQ(CompareCellsDescending(c.a, c.b), c.aBeforeBDescending) << c.what;
    }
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
    empty.SetValue(42.0);
    empty.SetStatus(kCellEmpty);
    EXPECT_EQ(empty.GetDisplayText(2, 1), "");
    EXPECT_EQ(empty.GetText(), "") << "nothing is cached for an empty cell";

    GCell text = Text("beta");
    text.ClearDisplayText();
    EXPECT_EQ(text.GetDisplayText(2, 1), "beta");
}

TEST(GCellTest, ValueTextUsesSixSignificantDigitsAndNoCache)
{
    GCell cell = Number(1234567.0);
    EXPECT_EQ(cell.GetValueText(), "1.23457e+06");
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(Number(0.1).GetValueText(), "0.1");
}
