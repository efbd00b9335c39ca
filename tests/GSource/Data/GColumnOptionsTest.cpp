// Display and error-bar options of a column, the error amount of a cell and the precision
// taken from a number's text.
#include "GSource/Data/GColumn.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GMessageID.h"
#include "tests/support/ColumnWorldFixture.h"

namespace {

// These tests share one data set, "Run 1", with a column "y" holding 2 and -4. The names matter to
// the test that picks a column by "Run 1:dy", and the negative cell shows that a percentage error
// is taken from the size of the value.
class GColumnOptionsTest : public ColumnWorldFixture {
protected:
    void SetUp() override
    {
        ColumnWorldFixture::SetUp();
        set = AddDataSet("Run 1");
        column = AddColumn(set, "y", {2, -4});
    }

    // The value-initialized struct has its m_bHas flags false, and SetOptions ignores a field
    // whose flag is false. A test therefore switches on just the fields it wants to give.
    static GColumnOptions NothingGiven() { return GColumnOptions{}; }

    DataSetStandIn* set = nullptr;
    GColumn* column = nullptr;
};

}  // namespace

TEST_F(GColumnOptionsTest, OptionsNotGivenOrUnchangedChangeNothing)
{
    RecordingObject* listener = ListenTo(column);
    EXPECT_FALSE(column->SetOptions(NothingGiven()));
    // What GetOptions returns describes the column's present state, so handing it straight back
    // must count as no change and send no notice.
    EXPECT_FALSE(column->SetOptions(column->GetOptions()));
    EXPECT_TRUE(DataNotices(listener).empty());
    EXPECT_EQ(column->GetPrecision(), 3);
}

TEST_F(GColumnOptionsTest, GivenOptionsAreApplied)
{
    GColumnOptions options = NothingGiven();
    options.m_bHasStyle = true;
    options.m_nStyle = 9;
    options.m_bHasInterval = true;
    options.m_nInterval = 4;
    options.m_bHasColor = true;
    options.m_Color = GRGBColor{65535, 0, 0};
    options.m_bHasPrecision = true;
    options.m_nPrecision = 2;
    EXPECT_TRUE(column->SetOptions(options));
    EXPECT_EQ(column->GetPointProtectorStyle(), 9);
    EXPECT_EQ(column->GetPointProtectorInterval(), 4);
    EXPECT_EQ(column->GetColor(), (GRGBColor{65535, 0, 0}));
    EXPECT_EQ(column->GetPrecision(), 2);
    EXPECT_FALSE(column->IsPrecisionDecimal()) << "not given, so kept";
}

TEST_F(GColumnOptionsTest, SignificantFiguresNeverShowZeroDigits)
{
    column->SetPrecisionDecimal(true);
    // Zero digits is accepted here because the column already counts decimals. Switching to
    // significant figures must then raise the stored 0 to 1.
    column->SetPrecision(0);
    GColumnOptions options = NothingGiven();
    options.m_bHasPrecisionDecimal = true;
    options.m_bPrecisionDecimal = false;
    EXPECT_TRUE(column->SetOptions(options));
    EXPECT_EQ(column->GetPrecision(), 1);

    column->SetPrecisionDecimal(true);
    column->SetPrecision(4);
    // Both fields are now given at once. The precision goes from 4 to 0 while the column still
    // counts decimals, then the flag turns it to significant figures and lifts the 0 to 1.
    options.m_bHasPrecision = true;
    options.m_nPrecision = 0;
    EXPECT_TRUE(column->SetOptions(options));
    EXPECT_EQ(column->GetPrecision(), 1) << "the precision is applied before the flag";
}

TEST_F(GColumnOptionsTest, DisplayCachesAreClearedWhenOptionsAreApplied)
{
    // Asking for the text once fills the display cache with three significant figures, "2.00". If
    // SetOptions left the cache alone, the second request would still return that text instead of
    // "2".
    EXPECT_EQ(column->GetCellDisplayText(0), "2.00");
    GColumnOptions options = NothingGiven();
    options.m_bHasPrecision = true;
    options.m_nPrecision = 1;
    column->SetOptions(options);
    EXPECT_EQ(column->GetCellDisplayText(0), "2");
}

TEST_F(GColumnOptionsTest, ErrorNoticesSayWhatChanged)
{
    struct Case {
        const char* what;
        bool turnOn;
        bool changeValue;
        std::vector<int32_t> notices;
    };
    // Switching the bars on and changing the value have separate notices. When both happen in one
    // call, both are sent, with the switch announced first.
    const Case cases[] = {
        {"error bars on", true, false, {GDataMsg::kDataColumnErrorOn}},
        {"error value", false, true, {GDataMsg::kDataColumnErrorChanged}},
        {"both", true, true, {GDataMsg::kDataColumnErrorOn, GDataMsg::kDataColumnErrorChanged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GColumn* target = AddColumn(set, "e", {1});
        // Each round starts from bars off and a value of 0, so the options given are real changes.
        // The listener is attached afterwards and so does not record this preparation.
        target->SetUseErrorCalculations(false);
        target->SetErrorValue(0.0);
        RecordingObject* listener = ListenTo(target);
        GColumnOptions options = NothingGiven();
        options.m_bHasUseErrorCalculations = c.turnOn;
        // The values are filled in for every case and only the m_bHas flags differ, so the cases
        // also show that a value without its flag is ignored.
        options.m_bUseErrorCalculations = true;
        options.m_bHasErrorValue = c.changeValue;
        options.m_ErrorValue = 2.5;
        EXPECT_TRUE(target->SetOptions(options));
        EXPECT_EQ(DataNotices(listener), c.notices);
    }
}

TEST_F(GColumnOptionsTest, ErrorValueNaNCountsAsNoChange)
{
    GColumnOptions options = NothingGiven();
    options.m_bHasErrorValue = true;
    // NaN is unequal even to itself, so a plain comparison with the old value would report a
    // change here and store the NaN.
    options.m_ErrorValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(column->SetOptions(options));
    EXPECT_EQ(column->GetErrorValue(), 0.0);
}

TEST_F(GColumnOptionsTest, DisplayOptionsMessageAnnouncesAChangedColumn)
{
    RecordingObject* listener = ListenTo(column);
    GColumnOptions options = column->GetOptions();
    EXPECT_EQ(column->Message(GDataMsg::kSetDisplayOptions, &options), 0);
    EXPECT_EQ(listener->CountOf(GDataMsg::kColumnAttributesChanged), 0);
    // No m_bHasStyle is set here: the options came from GetOptions, which already marks its fields
    // as given, so changing the value is enough.
    options.m_nStyle = 6;
    column->Message(GDataMsg::kSetDisplayOptions, &options);
    EXPECT_EQ(listener->CountOf(GDataMsg::kColumnAttributesChanged), 1);
}

TEST_F(GColumnOptionsTest, TheErrorColumnIsChosenByQualifiedName)
{
    GColumn* errors = AddColumn(set, "dy", {0.5, 1});
    GColumnOptions options = NothingGiven();
    options.m_bHasErrorColumn = true;
    // An entry is the data set's name, a colon and the column's name, and the index picks from
    // this list. Index 1 therefore selects "dy".
    options.m_ErrorColumnNames = {"Run 1:y", "Run 1:dy"};
    options.m_nErrorColumnIndex = 1;
    EXPECT_TRUE(column->SetOptions(options));
    EXPECT_EQ(column->GetErrorColumnID(), errors->GetID());
    EXPECT_TRUE(errors->HasListener(column->GetID()));

    // Choosing the same column again is no change and makes no new link.
    errors->RemoveListener(column->GetID());
    // The link was removed by hand just before, so a needless second linking would show up as the
    // listener being back.
    EXPECT_FALSE(column->SetOptions(options));
    EXPECT_FALSE(errors->HasListener(column->GetID()));

    // The options cannot remove an error column.
    for (int index : {-1, 2}) {
        // These are the nearest indexes outside a list of two names.
        options.m_nErrorColumnIndex = index;
        EXPECT_FALSE(column->SetOptions(options)) << index;
    }
    // Here the index is valid but no column has the name, and the error column chosen earlier must
    // stay.
    options.m_ErrorColumnNames = {"Run 1:none"};
    options.m_nErrorColumnIndex = 0;
    EXPECT_FALSE(column->SetOptions(options));
    EXPECT_EQ(column->GetErrorColumnID(), errors->GetID());
}

TEST_F(GColumnOptionsTest, ErrorAmountOfACell)
{
    GColumn* errors = AddColumn(set, "dy", {3});
    errors->AppendEmptyCell();
    struct Case {
        const char* what;
        bool on;
        bool fixed;
        bool constant;
        double value;
        int errorColumnID;
        int row;
        double amount;
    };
    const int none = 0;
    // A percentage is taken of the cell's absolute value: 10% of -4 is 0.4. With an error column,
    // its cell supplies the amount or the percentage, so 3 gives 3.0 when fixed and 3% of 2, or
    // 0.06, otherwise. The set value of 0.5 stands in for an empty error cell, but not for an
    // absent error column, which gives 0.
    const Case cases[] = {
        {"off", false, true, true, 0.5, none, 0, 0.0},
        {"fixed constant", true, true, true, 0.5, none, 1, 0.5},
        {"percentage of -4", true, false, true, 10, none, 1, 0.4},
        {"fixed from the column", true, true, false, 0.5, errors->GetID(), 0, 3.0},
        {"percentage from the column", true, false, false, 0.5, errors->GetID(), 0, 0.06},
        {"empty error cell uses the value", true, true, false, 0.5, errors->GetID(), 1, 0.5},
        {"no error column", true, true, false, 0.5, none, 0, 0.0},
        {"percentage of a missing row", true, false, true, 10, none, 5, 0.0},
    };
    for (const Case& c : cases) {
        column->SetUseErrorCalculations(c.on);
        column->SetErrorFixed(c.fixed);
        column->SetErrorConstant(c.constant);
        column->SetErrorValue(c.value);
        column->SetErrorColumnID(c.errorColumnID);
        EXPECT_DOUBLE_EQ(column->GetErrorAmount(c.row, nullptr), c.amount) << c.what;
    }
    column->SetErrorColumnID(none);
    column->SetErrorFixed(true);
    column->SetErrorConstant(false);
    // The column has no error column of its own now, and the same settings gave 0 in the table.
    // The 3.0 can come only from the column passed in.
    EXPECT_DOUBLE_EQ(column->GetErrorAmount(0, errors), 3.0) << "a given error column is used";
}

TEST_F(GColumnOptionsTest, ValueRangeWithErrorBars)
{
    GColumn* errors = AddColumn(set, "dy", {1, 0.5});
    column->SetUseErrorCalculations(true);
    column->SetErrorFixed(true);
    column->SetErrorConstant(false);
    column->SetErrorColumnID(errors->GetID());
    double range[2] = {0, 0};
    // With bars the cells span 2 ± 1 and -4 ± 0.5, that is 1 to 3 and -4.5 to -3.5, so the range
    // runs from -4.5 to 3. Without them it is -4 to 2.
    EXPECT_TRUE(column->GetValueRange(range, true));
    EXPECT_EQ(range[0], -4.5);
    EXPECT_EQ(range[1], 3.0);
    EXPECT_TRUE(column->GetValueRange(range, false));
    EXPECT_EQ(range[0], -4.0);
    EXPECT_EQ(range[1], 2.0);
}

TEST_F(GColumnOptionsTest, PrecisionFromTheWayANumberIsWritten)
{
    struct Case {
        const char* text;
        int precision;
    };
    // The digits after the decimal sign are counted. A lone comma is that sign, so "1,5" gives 1,
    // but in "1,234.5" the comma groups thousands and only the 5 counts. The last text has 21
    // decimals and is held to 17.
    const Case cases[] = {
        {"12.345", 3}, {"1,5", 1}, {"100", 0}, {"1,234.5", 1}, {"7.", 0},
        // Six places and more show as written (they showed 3), up to the 17 a column offers.
        {"0.123456", 6}, {"0.1234567", 7}, {"0.123456789012", 12},
        {"0.123456789012345678901", 17},
    };
    for (const Case& c : cases) {
        // Neither significant figures nor a precision of 9 is an expected result, so the message
        // has to set both for a case to pass.
        column->SetPrecisionDecimal(false);
        column->SetPrecision(9);
        std::string text = c.text;
        EXPECT_EQ(column->Message(GDataMsg::kSetPrecisionFromNumberString, &text), 0);
        EXPECT_TRUE(column->IsPrecisionDecimal()) << c.text;
        EXPECT_EQ(column->GetPrecision(), c.precision) << c.text;
    }
}

TEST_F(GColumnOptionsTest, HollowPointStyles)
{
    // Style 0 and the odd styles are hollow, the other even ones are not.
    for (int style = 0; style < kPPStyleCount; ++style)
        EXPECT_EQ(GColumn::IsHollowPointStyle(style), style == 0 || style % 2 == 1) << style;
}
