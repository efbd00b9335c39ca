// Cell storage, editing and reading of a column, without the rest of the object tree.
#include "GSource/Data/GColumn.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Data/GCellStore.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEVectorPool.h"
#include "tests/support/CellBuilders.h"
#include "tests/support/SpecialNumbers.h"

namespace {

using CellBuilders::EmptyText;
using CellBuilders::Number;
using CellBuilders::Text;

class GColumnCellsTest : public ::testing::Test {
protected:
    void Fill(std::vector<GCell> cells) { column.SetCells(std::move(cells)); }

    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const GCell& cell : column.GetCells())
            texts.push_back(cell.GetText());
        return texts;
    }

    void WatchAssertions()
    {
        SetAssertionSinkObserver([this](const std::string&) { ++assertions; });
    }
    void TearDown() override { SetAssertionSinkObserver(nullptr); }

    // What a new column, its display chosen by no one, shows after the texts are typed into
    // its rows in turn.
    static std::vector<std::string> ShownAfterTyping(const std::vector<std::string>& typed)
    {
        GColumn fresh;
        EXPECT_FALSE(fresh.IsDisplayChosen());
        for (std::size_t row = 0; row < typed.size(); ++row)
            fresh.SetCellFromText(static_cast<int>(row), typed[row]);
        std::vector<std::string> shown;
        for (int row = 0; row < fresh.GetCellCount(); ++row)
            shown.push_back(fresh.GetCellDisplayText(row));
        return shown;
    }

    GColumn column;
    int assertions = 0;
};

}  // namespace

TEST_F(GColumnCellsTest, AppendsAndPadsWithEmptyTextCells)
{
    column.DeleteAllCells();
    EXPECT_EQ(column.AppendEmptyCells(2), 2);
    EXPECT_EQ(column.AppendValue(1e30, 2), 4);
    EXPECT_EQ(column.AppendValues({1.5, -2e-30}), 6);
    EXPECT_EQ(column.AppendText("x", 1), 7);

    const std::vector<GCell> cells = column.GetCells();
    EXPECT_EQ(cells[0].GetStatus(), kCellEmpty);
    EXPECT_EQ(cells[0].GetKind(), kCellText) << "padding cells are empty text cells";
    EXPECT_EQ(cells[2].GetValue(), 1e25) << "appended values are limited in magnitude";
    EXPECT_EQ(cells[5].GetValue(), 0.0);
    EXPECT_EQ(cells[6].GetKind(), kCellText);
    EXPECT_TRUE(cells[6].IsValid());
}

TEST_F(GColumnCellsTest, SetValueGrowsTheColumnAndKeepsAStrike)
{
    Fill({Number(1), Number(2, kCellStruckThrough)});
    EXPECT_TRUE(column.SetValue(5, 9.0));
    ASSERT_EQ(column.GetCellCount(), 6);
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(column.GetCellStatus(row), kCellEmpty) << row;
    EXPECT_EQ(column.GetCellStatus(5), kCellValid);

    column.SetValue(1, 7.0);
    EXPECT_EQ(column.GetCellStatus(1), kCellStruckThrough) << "a struck cell stays struck";
    EXPECT_EQ(column.GetValueAt(1), 7.0);

    column.SetValue(2, kInf);
    EXPECT_TRUE(std::isnan(column.GetValueAt(2))) << "a value that is not finite is kept as NaN";
    EXPECT_EQ(column.GetCellStatus(2), kCellValid);
    EXPECT_FALSE(column.IsValidNumber(2));
}

TEST_F(GColumnCellsTest, NoValueStaysNoValueWhateverTheWayIn)
{
    // A missing value (log of a negative number, say) must not become a valid 0.
    column.DeleteAllCells();
    column.AppendValue(kNaN, 1);
    column.AppendValues({2, kNaN});
    double value = -1;
    EXPECT_FALSE(column.GetValue(0, &value));
    EXPECT_FALSE(column.GetValue(2, &value));
    EXPECT_EQ(value, -1.0);

    column.DeleteAllCells();
    EXPECT_TRUE(column.SetValues(0, {1, kNaN, 3}));
    EXPECT_EQ(column.GetValidValues(), (std::vector<double>{1, 3}));
    EXPECT_EQ(column.GetRowOfNthValidCell(1), 1) << "the row stays, as a cell with no value";
    EXPECT_FALSE(column.IsValidNumber(1));

    EXPECT_TRUE(column.SetNthValidValue(0, kNaN));
    EXPECT_EQ(column.GetValidValues(), std::vector<double>{3});
}

TEST_F(GColumnCellsTest, SetValueAtStoresExactlyAndMakesTheCellValid)
{
    Fill({Number(1, kCellStruckThrough)});
    column.SetValueAt(0, 1e30);
    EXPECT_EQ(column.GetValueAt(0), 1e30);
    EXPECT_EQ(column.GetCellStatus(0), kCellValid);
}

TEST_F(GColumnCellsTest, NthValidValueSkipsCellsThatAreNotValid)
{
    Fill({EmptyText(), Number(1), Number(2, kCellStruckThrough), Number(3), Text("t")});
    EXPECT_EQ(column.GetRowOfNthValidCell(0), 1);
    EXPECT_EQ(column.GetRowOfNthValidCell(1), 3);
    EXPECT_EQ(column.GetRowOfNthValidCell(2), 4);
    EXPECT_EQ(column.GetRowOfNthValidCell(3), -1);
    EXPECT_EQ(column.GetValidIndexBeforeRow(4), 1);
    EXPECT_EQ(column.GetValidIndexBeforeRow(0), -1);

    double value = 0;
    EXPECT_TRUE(column.GetNthValidValue(1, &value));
    EXPECT_EQ(value, 3.0);
    EXPECT_FALSE(column.GetNthValidValue(2, &value)) << "the third valid cell is a text";

    EXPECT_TRUE(column.SetNthValidValues(0, {10, 30}));
    EXPECT_EQ(column.GetValueAt(1), 10.0);
    EXPECT_EQ(column.GetValueAt(3), 30.0);
    EXPECT_FALSE(column.SetNthValidValues(2, {1, 2})) << "there is no fourth valid cell";
    EXPECT_FALSE(column.SetNthValidValue(-1, 5.0));
}

TEST_F(GColumnCellsTest, TypedTextBecomesANumberUnlessTheColumnTreatsCellsAsText)
{
    struct Case {
        bool treatAsText;
        const char* typed;
        int kind;
        int status;
    };
    const Case cases[] = {
        {false, "12.5", kCellNumber, kCellValid}, {true, "12.5", kCellText, kCellValid},
        {false, "abc", kCellText, kCellValid},    {false, "", kCellText, kCellEmpty},
        {true, "", kCellText, kCellEmpty},
    };
    for (const Case& c : cases) {
        GColumn typed;
        typed.SetTreatAsText(c.treatAsText);
        typed.SetCellFromText(2, c.typed);
        ASSERT_EQ(typed.GetCellCount(), 3) << c.typed;
        const GCell cell = typed.GetCells()[2];
        EXPECT_EQ(cell.GetKind(), c.kind) << c.typed << " treat as text " << c.treatAsText;
        EXPECT_EQ(cell.GetStatus(), c.status) << c.typed;
    }
    column.SetCellFromText(0, "12.5");
    EXPECT_EQ(column.GetValueAt(0), 12.5);
}

// A typed text is a number only when all of it, blanks around it aside, reads as one; a typo is
// kept as typed, never stored as the number its start reads as.
TEST_F(GColumnCellsTest, ATypedTextIsANumberOnlyWhenAllOfItReadsAsOne)
{
    struct Case {
        const char* typed;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"8.5", true, 8.5},      {" 55.5 ", true, 55.5},  {"-.5", true, -0.5},
        {"+3", true, 3.0},       {"1.5e3", true, 1500.0},
        {"6.1.5", false, 0.0},   {"7,5", false, 0.0},     {"12abc", false, 0.0},
        {"8.58.60", false, 0.0}, {"1e", false, 0.0},      {"5 6", false, 0.0},
        {".", false, 0.0},       {"inf", false, 0.0},     {"0x1A", false, 0.0},
    };
    for (const Case& c : cases) {
        GColumn typed;
        typed.SetCellFromText(0, c.typed);
        const GCell cell = typed.GetCells()[0];
        EXPECT_EQ(cell.GetStatus(), kCellValid) << c.typed;
        if (c.number) {
            EXPECT_EQ(cell.GetKind(), kCellNumber) << c.typed;
            EXPECT_EQ(typed.GetValueAt(0), c.value) << c.typed;
        } else {
            EXPECT_EQ(cell.GetKind(), kCellText) << c.typed;
            EXPECT_EQ(typed.GetCellString(0, true), c.typed);
        }
    }
}

// A typed number beyond what a cell holds (1e30 used to be stored and shown as 1.00E+025, 1e-30
// as 0) stays the text typed; the magnitudes a cell holds, limits included, are numbers.
TEST_F(GColumnCellsTest, ATypedNumberBeyondWhatACellHoldsStaysTheTextTyped)
{
    for (const char* typed : {"1e30", "-1e30", " 1e30 ", "1e-30", "-1E-27", "1e400", "1e-400",
                              "100000000000000000000000000"}) {
        GColumn column;
        column.SetCellFromText(0, typed);
        const GCell cell = column.GetCells()[0];
        EXPECT_EQ(cell.GetKind(), kCellText) << typed;
        EXPECT_EQ(cell.GetStatus(), kCellValid) << typed;
        EXPECT_EQ(column.GetCellString(0, true), typed);
    }
    const struct {
        const char* typed;
        double value;
    } numbers[] = {{"1e25", 1e25}, {"-1e25", -1e25}, {"1e-26", 1e-26}, {"0e99", 0.0},
                   {"0.000", 0.0}, {"9.99e24", 9.99e24}};
    for (const auto& c : numbers) {
        GColumn column;
        column.SetCellFromText(0, c.typed);
        EXPECT_EQ(column.GetCells()[0].GetKind(), kCellNumber) << c.typed;
        EXPECT_EQ(column.GetValueAt(0), c.value) << c.typed;
    }
}

// Typed into a column whose display no one chose, every number shows as typed (the default
// three figures showed 1000 as 1.00E+003, and 10000001 and 10000003 both as 1.00E+007): the
// column's first number sets its places, or its figures when typed with an exponent, and a
// later number widens them to its own.
TEST_F(GColumnCellsTest, TypedNumbersShowAsTypedInAColumnWhoseDisplayNoOneChose)
{
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"1000"}, {"1000"}},
        {{"10000001", "10000003"}, {"10000001", "10000003"}},
        {{"8628960.12", "8633678.50"}, {"8628960.12", "8633678.50"}},
        {{"7", "42", "318", "4096", "51234", "612345", "7123456", "81234567"},
         {"7", "42", "318", "4096", "51234", "612345", "7123456", "81234567"}},
        {{"25.4", "26", "27.15"}, {"25.40", "26.00", "27.15"}},
        {{"0.0025", "0.5"}, {"0.0025", "0.5000"}},
        {{"6.02e23", "1.5e-12"}, {"6.02E+023", "1.50E-012"}},
        {{"2.5", "1.5e-12"}, {"2.5", "1.5E-012"}},
        {{"0.123456", "0.123460", "0.1234567891234"},
         {"0.1234560000000", "0.1234600000000", "0.1234567891234"}},
        {{"1234567890123456", "1234567890123457"}, {"1234567890123456", "1234567890123457"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownAfterTyping(c.typed), c.shown) << c.typed.front();
    }

    // The places a new column took from the column before it give way to its first number.
    GColumn after;
    after.SetPrecisionDecimal(true);
    after.SetPrecision(1);
    after.SetCellFromText(0, "1000");
    EXPECT_EQ(after.GetCellDisplayText(0), "1000");
}

// Typed, pasted and imported numbers follow one rule: they show apart up to the 17 figures a
// double holds, without a cap of their own (a first 0.0000000001 showed 1.000000000E-010,
// 0.1234567891 and 0.1234567892 both 0.123456789), and never with a figure no one typed
// (12345678901234567 showed 12345678901234568).
TEST_F(GColumnCellsTest, TypedNumbersShowApartUpToWhatADoubleHolds)
{
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"0.0000000001"}, {"0.0000000001"}},
        {{"0.1234567891", "0.1234567892"}, {"0.1234567891", "0.1234567892"}},
        {{"1.49486270904461e-12", "1.49486270904462e-12"},
         {"1.49486270904461E-012", "1.49486270904462E-012"}},
        {{"1.5e5", "2.25e5"}, {"1.50E+005", "2.25E+005"}},
        {{"12345678901234567", "12345678901234569"},
         {"1.23456789012346E+016", "1.23456789012346E+016"}},
        {{"5", "12345678901234567"}, {"5.00000000000000", "1.23456789012346E+016"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownAfterTyping(c.typed), c.shown) << c.typed.front();
    }
}

// A column whose numbers came from elsewhere (a document) keeps showing them as it did: a typed
// number widens the places it shows, never narrows them.
TEST_F(GColumnCellsTest, ATypedNumberWidensTheDisplayOfNumbersAlreadyThere)
{
    Fill({Number(1.5), Number(2.25)});
    column.SetPrecisionDecimal(true);
    column.SetPrecision(3);
    column.SetCellFromText(2, "7");
    EXPECT_EQ(column.GetCellDisplayText(0), "1.500");
    EXPECT_EQ(column.GetCellDisplayText(2), "7.000");
    column.SetCellFromText(3, "0.12345");
    EXPECT_EQ(column.GetCellDisplayText(0), "1.50000");
    // Once every cell is gone, the next number typed is the column's first.
    column.DeleteAllCells();
    column.SetCellFromText(0, "7");
    EXPECT_EQ(column.GetCellDisplayText(0), "7");
}

// A display the user chose stays as chosen, its numbers rounded to it: typing never changes it.
TEST_F(GColumnCellsTest, TypingKeepsADisplayTheUserChose)
{
    GColumnOptions options;
    options.m_bHasPrecision = true;
    options.m_nPrecision = 2;
    options.m_bHasPrecisionDecimal = true;
    options.m_bPrecisionDecimal = true;
    column.SetOptionsChosenByUser(options);
    ASSERT_TRUE(column.IsDisplayChosen());
    column.SetCellFromText(0, "3.14159");
    column.SetCellFromText(1, "1000");
    EXPECT_EQ(column.GetCellDisplayText(0), "3.14");
    EXPECT_EQ(column.GetCellDisplayText(1), "1000.00");

    // Options applied unchanged choose nothing.
    GColumn unchanged;
    unchanged.SetOptionsChosenByUser(unchanged.GetOptions());
    EXPECT_FALSE(unchanged.IsDisplayChosen());
}

TEST_F(GColumnCellsTest, ClampRangePutsTheRangeInOrderInsideTheColumn)
{
    struct Case {
        int count;
        int first;
        int last;
        bool answer;
        int clampedFirst;
        int clampedLast;
    };
    const Case cases[] = {
        {5, 7, 2, true, 2, 4},   {5, -1, -1, false, 0, 0}, {5, 0, -1, true, 0, 4},
        {5, 1, 3, true, 1, 3},   {5, 5, -1, false, 0, 0},  {5, 6, 9, false, 0, 0},
        {0, 0, -1, false, 0, 0}, {0, 0, 0, false, 0, 0},  // an empty column has no row to name
        {0, 3, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        GColumn sized;
        sized.DeleteAllCells();
        sized.AppendEmptyCells(c.count);
        int first = c.first;
        int last = c.last;
        EXPECT_EQ(sized.ClampRange(first, last), c.answer)
            << c.count << " cells, " << c.first << ".." << c.last;
        if (c.answer) {
            EXPECT_EQ(first, c.clampedFirst);
            EXPECT_EQ(last, c.clampedLast);
        }
    }
}

TEST_F(GColumnCellsTest, DeleteCellsMovesTheLaterCellsUp)
{
    Fill({Text("a"), Text("b"), Text("c"), Text("d"), Text("e")});
    column.DeleteCells(1, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "d", "e"}));
    column.DeleteCells(0, -1);
    EXPECT_EQ(column.GetCellCount(), 0);
    column.DeleteCells(0, 0);
    EXPECT_EQ(column.GetCellCount(), 0);
}

TEST_F(GColumnCellsTest, ClearingEmptiesAndStrikingThenUnstrikingMakesEveryCellValid)
{
    Fill({Number(1), Text("b"), EmptyText(), Number(4)});
    column.ClearCells(1, 1);
    EXPECT_EQ(column.GetCellStatus(1), kCellEmpty);
    EXPECT_EQ(column.GetCellText(1), "");

    column.StrikeThroughCells(0, -1, true);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(column.GetCellStatus(row), kCellStruckThrough);
    column.StrikeThroughCells(0, -1, false);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(column.GetCellStatus(row), kCellValid) << "former empty cells too";
}

TEST_F(GColumnCellsTest, ReorderTakesRowsInTheGivenOrderAndKeepsTheRest)
{
    Fill({Text("a"), Text("b"), Text("c"), Text("d")});
    column.ReorderCells({2, 0, 9});
    const std::vector<GCell> cells = column.GetCells();
    ASSERT_EQ(cells.size(), 4U);
    EXPECT_EQ(cells[0].GetText(), "c");
    EXPECT_EQ(cells[1].GetText(), "a");
    EXPECT_EQ(cells[2].GetStatus(), kCellEmpty) << "a row past the end gives a new empty cell";
    EXPECT_EQ(cells[2].GetKind(), kCellNumber);
    EXPECT_EQ(cells[3].GetText(), "d");
}

TEST_F(GColumnCellsTest, AColumnOfNumbersAloneIsReorderedAsItsCellsAre)
{
    // Such a column is gathered into kept storage (here a buffer of other values left in the
    // pool); every value, the largest magnitudes too, lands where the cells' own reordering
    // puts it, and orders that are no permutation of the rows go the cells' way.
    std::mt19937 random(1162);
    std::uniform_real_distribution<double> pick(-1e25, 1e25);
    for (const int n : {1, 7, 4000}) {
        std::vector<double> values;
        for (int row = 0; row < n; ++row)
            values.push_back(row % 5 == 1 ? -1e25 : pick(random));
        std::vector<int> shuffled(static_cast<std::size_t>(n));
        for (int row = 0; row < n; ++row)
            shuffled[static_cast<std::size_t>(row)] = row;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::vector<int> shorter(shuffled.begin(), shuffled.end() - 1);
        std::vector<int> outside = shuffled;
        outside.back() = n + 3;
        for (const std::vector<int>& order : {shuffled, shorter, outside}) {
            PACE::VectorPool::Give(std::vector<double>(static_cast<std::size_t>(2 * n), 7.0));
            column.DeleteAllCells();
            column.AppendValues(values);
            GCellStore expected;
            expected.AppendValidNumbers(column.GetRawValues());
            expected.Reorder(order);
            column.ReorderCells(order);
            const std::vector<GCell> cells = column.GetCells();
            const std::vector<GCell> wanted = expected.ToCells();
            ASSERT_EQ(cells.size(), wanted.size()) << "n " << n << " order of " << order.size();
            for (std::size_t row = 0; row < cells.size(); ++row) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(cells[row].GetValue()),
                          std::bit_cast<std::uint64_t>(wanted[row].GetValue()))
                    << "row " << row;
                EXPECT_EQ(cells[row].GetStatus(), wanted[row].GetStatus()) << "row " << row;
                EXPECT_EQ(cells[row].GetKind(), wanted[row].GetKind()) << "row " << row;
            }
        }
        PACE::VectorPool::Release();
    }
}

TEST_F(GColumnCellsTest, ReadersAnswerForRowsOutsideTheColumn)
{
    Fill({Number(1), Text("t")});
    WatchAssertions();
    double value = 5;
    std::string text = "kept";
    EXPECT_EQ(column.GetCellStatus(2), kCellNoSuchCell);
    EXPECT_EQ(column.GetCellStatus(-1), kCellNoSuchCell);
    EXPECT_FALSE(column.GetValue(2, &value));
    EXPECT_EQ(value, 5.0);
    EXPECT_FALSE(column.GetValidText(-1, &text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(column.GetCellDisplayText(7), "");
    EXPECT_EQ(column.GetCellString(-3, true), "");
    EXPECT_EQ(assertions, 0);

    EXPECT_TRUE(std::isnan(column.GetValueAt(2)));
    EXPECT_EQ(column.GetCellText(-1), "");
    column.SetCellStatus(5, kCellStruckThrough);
    EXPECT_EQ(column.GetCellCount(), 2) << "setting a status grows nothing";
    EXPECT_EQ(assertions, 3) << "each row that does not exist is reported";
}

TEST_F(GColumnCellsTest, NumberTextsFollowThePrecision)
{
    column.SetPrecision(2);
    column.SetPrecisionDecimal(true);
    Fill({Number(3.14159), Text("pi"), Number(2, kCellStruckThrough), Number(kNaN)});
    EXPECT_EQ(column.GetNumberText(0, false), "3.14");
    EXPECT_EQ(column.GetNumberText(0, true), "3.14159");
    EXPECT_EQ(column.GetNumberText(1, false), "");
    EXPECT_EQ(column.GetCellDisplayText(2), "2.00") << "struck numbers are shown";
    EXPECT_EQ(column.GetCellDisplayText(1), "pi");
    EXPECT_EQ(column.GetCellDisplayText(3), "");

    std::string text;
    EXPECT_TRUE(column.GetValidCellText(0, &text, false));
    EXPECT_EQ(text, "3.14");
    EXPECT_FALSE(column.GetValidCellText(2, &text, false));
    EXPECT_EQ(column.GetCellString(1, false), "pi");
    EXPECT_EQ(column.GetCellString(0, true), "3.14159");

    // The display text is a cache: it changes only once the caches are cleared.
    column.SetPrecision(1);
    EXPECT_EQ(column.GetCellDisplayText(2), "2.00");
    column.ClearCachedTexts();
    EXPECT_EQ(column.GetCellDisplayText(2), "2.0");
}

TEST_F(GColumnCellsTest, CountsAndValueListsUseValidFiniteNumbers)
{
    Fill({Number(4), Text(""), Text("x"), Number(-1), Number(kNaN), Number(9, kCellStruckThrough),
          Number(2), EmptyText(), EmptyText()});
    EXPECT_EQ(column.CountValidCells(), 6);
    EXPECT_EQ(column.CountNonEmptyValidCells(), 5);
    EXPECT_EQ(column.CountValuesInRange(-1, 4), 2) << "low included, high excluded";
    EXPECT_EQ(column.GetUsedCellCount(), 7);
    EXPECT_EQ(column.GetValidValues(), (std::vector<double>{4, -1, 2}));
    EXPECT_EQ(column.GetValidValuesInRows(1, 4), (std::vector<double>{-1}));
    EXPECT_EQ(column.GetValidValuesByValidIndex(0, 4), (std::vector<double>{4, -1}));

    const std::vector<double> orNaN = column.GetValuesOrNaN();
    ASSERT_EQ(orNaN.size(), 9U);
    EXPECT_EQ(orNaN[0], 4.0);
    EXPECT_TRUE(std::isnan(orNaN[1]));
    EXPECT_TRUE(std::isnan(orNaN[5]));

    double low = 0;
    double high = 0;
    EXPECT_TRUE(column.GetMinValue(&low));
    EXPECT_TRUE(column.GetMaxValue(&high));
    EXPECT_EQ(low, -1.0);
    EXPECT_EQ(high, 4.0);
    double range[2] = {7, 7};
    EXPECT_TRUE(column.GetValueRange(range, false));
    EXPECT_EQ(range[0], -1.0);
    EXPECT_EQ(range[1], 4.0);

    GColumn texts;
    texts.SetCells({Text("a")});
    EXPECT_FALSE(texts.GetMinValue(&low));
    EXPECT_EQ(low, -1.0);
    EXPECT_FALSE(texts.GetValueRange(range, false));
    EXPECT_EQ(range[0], -1.0);
}

// The range of a column's valid finite numbers against a reading of each row in turn, on random
// columns of every kind of cell, held cell by cell or as plain values: the same ends, down to
// which of 0 and -0 comes first.
TEST_F(GColumnCellsTest, ValueRangeIsTheRangeOfTheRowsReadOneByOne)
{
    std::mt19937 random(83);
    const double values[] = {0.0, -0.0, 1.5, -7.25, 1e300, -1e-300, kInf, -kInf, kNaN};
    const auto value = [&]() { return values[random() % std::size(values)]; };
    const auto cell = [&]() {
        switch (random() % 6) {
        case 0:
        case 1: return Number(value());
        case 2: return Number(value(), kCellStruckThrough);
        case 3: return EmptyText();
        case 4: return Text("t", random() % 2 == 0 ? kCellValid : kCellStruckThrough);
        default: return Number(value(), kCellEmpty);
        }
    };
    const auto rangeReadRowByRow = [](const GColumn& c, double range[2]) {
        bool found = false;
        for (int row = 0; row < c.GetCellCount(); ++row) {
            double v = 0.0;
            if (!c.GetValue(row, &v))
                continue;
            range[0] = found ? std::min(range[0], v) : v;
            range[1] = found ? std::max(range[1], v) : v;
            found = true;
        }
        return found;
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (int round = 0; round < 400; ++round) {
        GColumn c;
        if (round % 2 == 0) {
            std::vector<GCell> cells(random() % 40);
            for (GCell& each : cells)
                each = cell();
            c.SetCells(cells);
        } else {
            std::vector<double> plain(random() % 40);
            for (double& each : plain)
                each = value();
            c.AppendValues(plain);
        }
        double expected[2] = {3.0, 3.0};
        double range[2] = {3.0, 3.0};
        const bool found = rangeReadRowByRow(c, expected);
        ASSERT_EQ(c.GetValueRange(range, false), found) << "round " << round;
        EXPECT_EQ(bits(range[0]), bits(expected[0])) << "round " << round;
        EXPECT_EQ(bits(range[1]), bits(expected[1])) << "round " << round;
    }
}

// Of 0 and -0, an end of the range that is zero is the first of them in row order, wherever
// the two lie in a long column and whichever other values lie around them.
TEST_F(GColumnCellsTest, AZeroEndOfTheRangeIsTheFirstZeroOfALongColumn)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (const double sign : {1.0, -1.0}) {
        for (const auto& [first, second] :
             {std::pair{501, 702}, std::pair{702, 501}, std::pair{503, 600}, std::pair{600, 503},
              std::pair{2, 3}, std::pair{3, 1000}, std::pair{1000, 3}, std::pair{998, 999}}) {
            SCOPED_TRACE(testing::Message() << sign << " " << first << " " << second);
            std::vector<double> values(1001);
            for (std::size_t row = 0; row < values.size(); ++row)
                values[row] = sign * (1.0 + static_cast<double>(row % 7));
            values[static_cast<std::size_t>(first)] = 0.0;
            values[static_cast<std::size_t>(second)] = -0.0;
            // Numbers alone, and numbers beside a text (each cell's kind then kept apart).
            for (const bool withText : {false, true}) {
                std::vector<GCell> cells;
                for (const double value : values)
                    cells.push_back(Number(value));
                if (withText)
                    cells.push_back(Text("t"));
                GColumn c;
                c.SetCells(cells);
                double range[2] = {0.0, 0.0};
                ASSERT_TRUE(c.GetValueRange(range, false));
                const double zeroEnd = sign > 0 ? range[0] : range[1];
                EXPECT_EQ(bits(zeroEnd), bits(first < second ? 0.0 : -0.0)) << withText;
                EXPECT_EQ(sign > 0 ? range[1] : range[0], sign * 7.0) << withText;
            }
        }
    }
}

// The range is read from every row once for each state of the cells: asked again it costs no
// pass over the rows, and after any change of the cells it is read anew and follows the change.
TEST_F(GColumnCellsTest, ValueRangeIsReadOnceForEachStateOfTheCells)
{
    Fill({Number(1), Number(5), Number(-2), Text("t")});
    double range[2] = {0.0, 0.0};
    ASSERT_TRUE(column.GetValueRange(range, false));
    ASSERT_TRUE(column.GetValueRange(range, false));
    EXPECT_EQ(column.CountValueRangeReadings(), 1) << "asked twice, the cells unchanged";

    struct Change {
        const char* name;
        std::function<void()> make;
        double low;
        double high;
    };
    const std::vector<Change> changes = {
        {"a value raised", [this] { column.SetValue(1, 9.0); }, -2.0, 9.0},
        {"values appended", [this] { column.AppendValues({-4.0, 3.0}); }, -4.0, 9.0},
        {"the lowest struck through", [this] { column.StrikeThroughCells(4, 4, true); }, -2.0, 9.0},
        {"the highest cleared", [this] { column.ClearCells(1, 1); }, -2.0, 3.0},
        {"rows deleted", [this] { column.DeleteCells(2, 2); }, 1.0, 3.0},
        {"a text typed as a number", [this] { column.SetCellFromText(2, "-8.5"); }, -8.5, 3.0},
        {"values replaced in one step", [this] { column.ReplaceValues({2.0, -1.0}); }, -1.0, 2.0},
        {"cells replaced", [this] { Fill({Number(0.5), Number(0.25)}); }, 0.25, 0.5},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int readings = column.CountValueRangeReadings();
        change.make();
        ASSERT_TRUE(column.GetValueRange(range, false));
        EXPECT_EQ(range[0], change.low);
        EXPECT_EQ(range[1], change.high);
        EXPECT_TRUE(column.GetValueRange(range, false));
        EXPECT_EQ(column.CountValueRangeReadings(), readings + 1);
    }

    Fill({Text("a")});
    range[0] = range[1] = 7.0;
    EXPECT_FALSE(column.GetValueRange(range, false));
    EXPECT_FALSE(column.GetValueRange(range, false));
    EXPECT_EQ(range[0], 7.0) << "no number: the range is left as it was";
}

TEST_F(GColumnCellsTest, UnstruckTextsIncludeNumbersOnlyInATextColumn)
{
    Fill({Text("a"), Number(1.5), Text("b", kCellStruckThrough), EmptyText()});
    EXPECT_EQ(column.GetUnstruckTexts(), (std::vector<std::string>{"a", ""}));
    column.SetTreatAsText(true);
    EXPECT_EQ(column.GetUnstruckTexts(), (std::vector<std::string>{"a", "1.5", ""}));
}

TEST_F(GColumnCellsTest, TextColumnsAreThoseWithTextsAndNoValidNumbers)
{
    struct Case {
        const char* what;
        std::vector<GCell> cells;
        bool treatAsText;
        bool textColumn;
        bool numeric;
    };
    const Case cases[] = {
        {"texts only", {Text("a"), EmptyText()}, false, true, false},
        {"a number among texts", {Text("a"), Number(1)}, false, false, true},
        {"a struck number", {Text("a"), Number(1, kCellStruckThrough)}, false, true, false},
        {"only empty texts", {Text(""), EmptyText()}, false, false, false},
        {"treated as text", {Number(1)}, true, true, false},
    };
    for (const Case& c : cases) {
        GColumn typed;
        typed.SetCells(c.cells);
        typed.SetTreatAsText(c.treatAsText);
        EXPECT_EQ(typed.IsTextColumn(), c.textColumn) << c.what;
        EXPECT_EQ(typed.HasNumericData(), c.numeric) << c.what;
    }
}

TEST_F(GColumnCellsTest, AxisTextsNameRowsOfATextColumn)
{
    Fill({Text("a"), Text("b"), Text("c")});
    EXPECT_EQ(column.FindRowForAxisText("row-7"), 7);
    EXPECT_EQ(column.FindRowForAxisText("b"), 2);
    EXPECT_EQ(column.FindRowForAxisText("2"), 2);
    EXPECT_EQ(column.FindRowForAxisText("3"), -1);
    EXPECT_EQ(column.FindRowForAxisText("0"), 0);
    EXPECT_EQ(column.FindRowForAxisText("zz"), 0) << "a text without a number reads as row 0";

    Fill({Text("alpha"), Text("beta"), Text("gamma", kCellStruckThrough)});
    EXPECT_EQ(column.GetAxisLabelForPosition(2.0), "beta");
    EXPECT_EQ(column.GetAxisLabelForPosition(2.5), "row-2");
    EXPECT_EQ(column.GetAxisLabelForPosition(0.5), "");
    EXPECT_EQ(column.GetAxisLabelForPosition(3.0), "row-3") << "a struck cell gives no label";
    EXPECT_EQ(column.GetAxisLabelForPosition(kNaN), "");
    EXPECT_EQ(column.GetAxisLabelForPosition(1e300), "");
}

TEST_F(GColumnCellsTest, FindClosestCellByValueAndMode)
{
    Fill({Number(1), Number(3), Number(3)});
    EXPECT_EQ(column.FindClosestCell(3.4, 2), 1);
    EXPECT_EQ(column.FindClosestCell(3.4, 0), 1);
    EXPECT_EQ(column.FindClosestCell(3.4, 1), -1);
    EXPECT_EQ(column.FindClosestCell(0.0, 1), 0);
    EXPECT_EQ(column.FindClosestCell(2.0, 2), 0) << "the first row wins a tie";
}

namespace {

// The closest row as a look at every row finds it: the first admitted row of the smallest
// distance, as computed.
int ClosestRowByLookingAtEveryRow(const GColumn& column, double x, int mode)
{
    int answer = -1;
    double best = 0.0;
    for (int row = 0; row < column.GetCellCount(); ++row) {
        double v = 0.0;
        if (!column.GetValue(row, &v))
            continue;
        const double d = std::fabs(x - v);
        if (answer >= 0 && !(d < best))
            continue;
        if (mode == 2 || (mode == 0 && v < x) || (mode == 1 && v > x)) {
            answer = row;
            best = d;
        }
    }
    return answer;
}

}  // namespace

// Values in ascending order are searched by halving: the answers are those of a look at every
// row, for repeated values, ties, distances that round alike (a huge x beside small values),
// rows without a value between them, points outside the range and every mode; and a change of
// a cell that breaks the order is searched row by row again.
TEST_F(GColumnCellsTest, FindClosestCellInAscendingValuesAnswersAsALookAtEveryRow)
{
    std::mt19937 random(20261215);
    const double scales[] = {1.0, 1e-9, 1e12};
    const auto expectSameAnswers = [](const GColumn& searched, const std::vector<double>& probes,
                                      const std::string& what) {
        for (int mode = 0; mode <= 2; ++mode) {
            for (double x : probes)
                ASSERT_EQ(searched.FindClosestCell(x, mode),
                          ClosestRowByLookingAtEveryRow(searched, x, mode))
                    << what << " x " << x << " mode " << mode;
        }
    };
    for (int round = 0; round < 400; ++round) {
        const double scale = scales[round % 3];
        std::uniform_int_distribution<int> count(0, 60);
        std::uniform_int_distribution<int> step(0, 12);
        std::uniform_int_distribution<int> gap(0, 39);
        std::vector<double> values(static_cast<std::size_t>(count(random)));
        for (double& v : values)
            v = (step(random) - 6) * scale;
        std::sort(values.begin(), values.end());
        // Every other round puts a text or an empty cell before some values (a title row).
        std::vector<GCell> cells;
        for (double v : values) {
            if (round % 2 == 1 && gap(random) == 0)
                cells.push_back(gap(random) % 2 == 0 ? Text("x") : EmptyText());
            cells.push_back(Number(v));
        }
        GColumn ascending;
        if (round % 2 == 0)
            ascending.AppendValidNumbers(values);
        else
            ascending.SetCells(cells);
        std::vector<double> probes = {1e30, -1e30, 1e17, 0.5 * scale, -0.25 * scale};
        for (double v : values) {
            probes.push_back(v);
            probes.push_back(v + 0.5 * scale);
            probes.push_back(std::nextafter(v, 1e300));
        }
        const std::string what = "round " + std::to_string(round);
        expectSameAnswers(ascending, probes, what);
        if (values.size() < 2)
            continue;
        ascending.SetValue(ascending.GetCellCount() - 1, values.front() - 10 * scale);
        expectSameAnswers(ascending, probes, what + " after a change");
    }
}

TEST_F(GColumnCellsTest, FindClosestCellOfATextColumnByRowPosition)
{
    Fill({Text("a"), EmptyText(), EmptyText(), Text("d"), Text("e")});
    EXPECT_EQ(column.FindClosestCell(1.0, 2), 0);
    EXPECT_EQ(column.FindClosestCell(2.2, 2), 0) << "row 0 is nearer than row 3";
    EXPECT_EQ(column.FindClosestCell(3.5, 2), 3);
    EXPECT_EQ(column.FindClosestCell(2.5, 2), 0) << "a tie goes to the lower row";
    EXPECT_EQ(column.FindClosestCell(99.0, 2), 4);
    EXPECT_EQ(column.FindClosestCell(-5.0, 2), 4) << "positions outside start at the last row";
    EXPECT_EQ(column.FindClosestCell(kNaN, 2), 4);

    GColumn empty;
    empty.SetTreatAsText(true);
    empty.DeleteAllCells();
    EXPECT_EQ(empty.FindClosestCell(1.0, 2), -1);
}

TEST_F(GColumnCellsTest, NamesWithUnits)
{
    column.SetName("Time", false);
    column.SetShortName("t");
    EXPECT_EQ(column.GetNameWithUnits(), "Time");
    EXPECT_EQ(column.GetUnitsInParentheses(), "");
    column.SetUnits("s");
    EXPECT_EQ(column.GetNameWithUnits(), "Time (s)");
    EXPECT_EQ(column.GetQualifiedNameWithUnits(), "Time (s)");
    EXPECT_EQ(column.GetShortNameWithUnits(), "t (s)");

    GColumn other;
    EXPECT_FALSE(column.HasSameUnits(&other));
    other.SetUnits("s");
    EXPECT_TRUE(column.HasSameUnits(&other));
    EXPECT_FALSE(column.HasSameUnits(nullptr));
}

TEST_F(GColumnCellsTest, WritingManyValuesAtOnceEqualsWritingThemOneByOne)
{
    // Random columns of every kind of cell; the block writes against the single-cell writes.
    std::mt19937 random(59);
    const auto cell = [&]() {
        switch (random() % 5) {
        case 0: return Number(static_cast<double>(random() % 100));
        case 1: return Number(1.5, kCellStruckThrough);
        case 2: return EmptyText();
        case 3: return Text("t", random() % 2 == 0 ? kCellValid : kCellStruckThrough);
        default: return Number(kNaN);
        }
    };
    const auto sameCells = [](const GColumn& a, const GColumn& b) {
        const std::vector<GCell> x = a.GetCells();
        const std::vector<GCell> y = b.GetCells();
        if (x.size() != y.size())
            return false;
        for (std::size_t row = 0; row < x.size(); ++row) {
            if (std::bit_cast<std::uint64_t>(x[row].GetValue()) !=
                    std::bit_cast<std::uint64_t>(y[row].GetValue()) ||
                x[row].GetStatus() != y[row].GetStatus() || x[row].GetKind() != y[row].GetKind() ||
                x[row].GetText() != y[row].GetText())
                return false;
        }
        return true;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<GCell> cells(random() % 12);
        for (GCell& c : cells)
            c = cell();
        std::vector<double> values(random() % 8);
        for (double& v : values)
            v = random() % 4 == 0 ? kInf : static_cast<double>(random() % 1000) - 500.0;
        const int first = static_cast<int>(random() % 10);

        GColumn block;
        GColumn single;
        block.SetCells(cells);
        single.SetCells(cells);
        block.SetValues(first, values);
        for (std::size_t i = 0; i < values.size(); ++i)
            single.SetValues(first + static_cast<int>(i), {values[i]});
        EXPECT_TRUE(sameCells(block, single)) << "SetValues, round " << round;

        GColumn blockValid;
        GColumn singleValid;
        blockValid.SetCells(cells);
        singleValid.SetCells(cells);
        const bool all = blockValid.SetNthValidValues(first, values);
        bool each = true;
        for (std::size_t i = 0; i < values.size() && each; ++i)
            each = singleValid.SetNthValidValue(first + static_cast<int>(i), values[i]);
        EXPECT_EQ(all, each) << "round " << round;
        EXPECT_TRUE(sameCells(blockValid, singleValid)) << "SetNthValidValues, round " << round;
    }
}

namespace {

// Values whose stored form is easy to get wrong: NaNs of other bit patterns, infinities, a
// negative zero, magnitudes past either limit and a denormal.
std::vector<double> AwkwardValues()
{
    return {1.5,
            -0.0,
            kNaN,
            std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),
            std::bit_cast<double>(std::uint64_t{0xFFF8000000000000}),
            std::bit_cast<double>(std::uint64_t{0x7FF8DEADBEEF0000}),
            kInf,
            -kInf,
            2e25,
            -3e30,
            1e25,
            1e-30,
            -1e-27,
            std::numeric_limits<double>::denorm_min(),
            -123.25};
}

// The cell a column holds after a number was written into `cell`, by the cell rule: NaN stays
// the one "no value" NaN, other values are limited in magnitude, and a struck cell stays struck.
void WriteByCellRule(GCell& cell, double value)
{
    const bool struck = cell.GetStatus() == kCellStruckThrough;
    cell.SetValue(std::isnan(value) ? PACE::GetNaN() : ClampDoubleMagnitude(value));
    if (struck)
        cell.SetStatus(kCellStruckThrough);
}

void ExpectCells(const GColumn& column, const std::vector<GCell>& expected, int round)
{
    const std::vector<GCell> cells = column.GetCells();
    ASSERT_EQ(cells.size(), expected.size()) << "round " << round;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cells[row].GetValue()),
                  std::bit_cast<std::uint64_t>(expected[row].GetValue()))
            << "round " << round << " row " << row;
        EXPECT_EQ(cells[row].GetStatus(), expected[row].GetStatus()) << "round " << round;
        EXPECT_EQ(cells[row].GetKind(), expected[row].GetKind()) << "round " << round;
        EXPECT_EQ(cells[row].GetText(), expected[row].GetText()) << "round " << round;
    }
}

// The cells put into the column as the text importer puts a column without numbers (texts and
// empty cells, given compactly: no values, and no kinds when every row is a text holding one);
// any other cells as SetCells puts them.
void FillAsImported(GColumn& column, const std::vector<GCell>& cells)
{
    using Filled = GCellStore::Filled;
    std::vector<std::uint8_t> filled;
    GCellTexts texts;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        const GCell& cell = cells[row];
        const bool zero = std::bit_cast<std::uint64_t>(cell.GetValue()) == 0;
        const bool text = cell.GetKind() == kCellText && cell.GetStatus() == kCellValid;
        const bool empty =
            cell.GetKind() == kCellText && cell.GetStatus() == kCellEmpty && cell.GetText().empty();
        if (!zero || (!text && !empty)) {
            column.SetCells(cells);
            return;
        }
        filled.push_back(static_cast<std::uint8_t>(text ? Filled::kValidText : Filled::kEmptyCell));
        if (text && !cell.GetText().empty())
            texts.Set(static_cast<int32_t>(row), cell.GetText());
    }
    const bool textsAlone = texts.Size() == cells.size() &&
                            std::all_of(filled.begin(), filled.end(), [](std::uint8_t what) {
                                return what == static_cast<std::uint8_t>(Filled::kValidText);
                            });
    if (textsAlone)
        filled.clear();
    column.DeleteAllCells();
    column.AdoptCells(cells.size(), {}, std::move(filled), Filled::kValidText, std::move(texts));
}

}  // namespace

TEST_F(GColumnCellsTest, BlockWritesStoreWhatTheCellRuleStoresInEveryRow)
{
    // Random columns of every kind of cell (cached display texts and odd statuses included)
    // written with awkward values: SetValues, AppendValues and ReplaceValues against the cell
    // rule applied row by row to a plain vector of cells.
    std::mt19937 random(83);
    const std::vector<double> awkward = AwkwardValues();
    // Every third round a column without numbers as the importer fills it: texts alone (dates)
    // or texts among empty cells.
    const auto importedCell = [&](int round) {
        if (round % 6 == 2 || random() % 4 != 0)
            return Text("2026-01-0" + std::to_string(random() % 9));
        return EmptyText();
    };
    const auto cell = [&]() {
        switch (random() % 6) {
        case 0: return Number(static_cast<double>(random() % 100) - 50.0);
        case 1: return Number(kNaN, kCellStruckThrough);
        case 2: return EmptyText();
        case 3: return Text("t:" + std::to_string(random() % 9), 1 + random() % 3);
        case 4: {
            GCell shown = Number(2.0 / 3.0);
            shown.GetDisplayText(4, 0);
            return shown;
        }
        default: return Number(1.0, 7);
        }
    };
    for (int round = 0; round < 300; ++round) {
        const bool imported = round % 3 == 2;
        std::vector<GCell> cells(random() % 12);
        for (GCell& c : cells)
            c = imported ? importedCell(round) : cell();
        // Now and then a write long enough to be done in several pieces, most of them plain
        // numbers, some holding an awkward one.
        const bool longWrite = round % 25 == 24;
        std::vector<double> values(longWrite ? 4097 + random() % 1200 : random() % 10);
        for (double& v : values) {
            v = longWrite && random() % 800 != 0 ? 0.25 * static_cast<double>(1 + random() % 1000)
                                                 : awkward[random() % awkward.size()];
        }
        const int first = static_cast<int>(random() % 14);

        std::vector<GCell> expected = cells;
        GCell padding;
        padding.SetKind(kCellText);
        if (expected.size() < first + values.size())
            expected.resize(first + values.size(), padding);
        for (std::size_t i = 0; i < values.size(); ++i)
            WriteByCellRule(expected[first + i], values[i]);
        GColumn set;
        FillAsImported(set, cells);
        EXPECT_TRUE(set.SetValues(first, values));
        ExpectCells(set, values.empty() ? cells : expected, round);

        expected = cells;
        for (double value : values) {
            expected.emplace_back();
            WriteByCellRule(expected.back(), value);
        }
        GColumn append;
        FillAsImported(append, cells);
        EXPECT_EQ(append.AppendValues(values), static_cast<int>(expected.size()));
        ExpectCells(append, expected, round);

        expected = cells;
        expected.resize(values.size(), padding);
        for (std::size_t i = 0; i < values.size(); ++i)
            WriteByCellRule(expected[i], values[i]);
        GColumn replace;
        FillAsImported(replace, cells);
        std::vector<double> taken = values;
        replace.ReplaceValues(std::move(taken));
        ExpectCells(replace, expected, round);
        if (HasFailure())
            return;
    }
}

TEST_F(GColumnCellsTest, BlockWritesIntoStorageADeletedColumnLeftStoreWhatTheCellRuleStores)
{
    // A column growing for a long block write takes the storage a deleted column left, which
    // still holds that column's values: none of them shows through, and the cells the column
    // held stay in front.
    constexpr std::size_t kRows = 20000;
    std::mt19937 random(87);
    const std::vector<double> awkward = AwkwardValues();
    std::vector<double> values(kRows);
    for (double& v : values) {
        v = random() % 50 == 0 ? awkward[random() % awkward.size()]
                               : 0.25 * static_cast<double>(1 + random() % 1000);
    }
    const std::vector<GCell> cells = {Number(3.0), Text("t", 1), EmptyText(),
                                      Number(kNaN, kCellStruckThrough)};
    GCell padding;
    padding.SetKind(kCellText);
    struct Write {
        bool append;
        int first;  // of SetValues
    };
    const Write writes[] = {{false, 0}, {false, 2}, {false, 4}, {false, 9}, {true, 0}};
    for (std::size_t round = 0; round < std::size(writes); ++round) {
        const auto [append, first] = writes[round];
        PACE::VectorPool::Release();
        const double* storage = nullptr;
        {
            GColumn gone;
            gone.SetValues(0, std::vector<double>(kRows + 16, 7.75));
            storage = gone.GetRawValues().data();
        }
        GColumn column;
        column.SetCells(cells);
        std::vector<GCell> expected = cells;
        if (append) {
            EXPECT_EQ(column.AppendValues(values), static_cast<int>(cells.size() + kRows));
            for (double value : values) {
                expected.emplace_back();
                WriteByCellRule(expected.back(), value);
            }
        } else {
            EXPECT_TRUE(column.SetValues(first, values));
            expected.resize(std::max(expected.size(), first + kRows), padding);
            for (std::size_t i = 0; i < kRows; ++i)
                WriteByCellRule(expected[first + i], values[i]);
        }
        EXPECT_EQ(column.GetRawValues().data(), storage) << "round " << round;
        ExpectCells(column, expected, static_cast<int>(round));
        if (HasFailure())
            break;
    }
    PACE::VectorPool::Release();
}

TEST_F(GColumnCellsTest, LongBlockWritesStoreValuesBesideTheLimitsAsTheCellRuleDoes)
{
    // Long writes pass a block that limiting would leave as it is through as given, and limit
    // the others many values at a time: a value right at, just inside or just outside either
    // magnitude limit, a zero of either sign, NaN or infinity is stored as the cell rule stores
    // it, whether it stands alone among plain numbers at any row of a block or fills the whole
    // write.
    std::vector<double> edges = {0.0, -0.0, 1e25 * 4, 1e-26 / 4, kNaN, -kInf};
    for (const double limit : {1e25, 1e-26}) {
        for (const double sign : {1.0, -1.0}) {
            const double at = sign * limit;
            edges.insert(edges.end(),
                         {at, std::nextafter(at, 0.0), std::nextafter(at, sign * kInf)});
        }
    }
    std::mt19937 random(89);
    for (std::size_t round = 0; round < 2 * edges.size(); ++round) {
        const double edge = edges[round / 2];
        const bool alone = round % 2 == 0;
        std::vector<double> values(alone ? 3000 : 1100, edge);
        if (alone) {
            for (double& v : values)
                v = 0.5 + static_cast<double>(random() % 1000);
            values[random() % values.size()] = edge;
        }
        std::vector<GCell> expected(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            WriteByCellRule(expected[i], values[i]);
        GColumn set;
        set.DeleteAllCells();
        EXPECT_TRUE(set.SetValues(0, values));
        ExpectCells(set, expected, static_cast<int>(round));

        // The same values written over rows the column has, and given as its new array.
        GColumn over;
        over.SetValues(0, std::vector<double>(values.size(), 1.0));
        EXPECT_TRUE(over.SetValues(0, values));
        ExpectCells(over, expected, static_cast<int>(round));
        GColumn replace;
        std::vector<double> taken = values;
        replace.ReplaceValues(std::move(taken));
        ExpectCells(replace, expected, static_cast<int>(round));

        GColumn append;
        append.SetCells({Number(3.0)});
        expected.insert(expected.begin(), Number(3.0));
        EXPECT_EQ(append.AppendValues(values), static_cast<int>(expected.size()));
        ExpectCells(append, expected, static_cast<int>(round));
        if (HasFailure())
            return;
    }
}
