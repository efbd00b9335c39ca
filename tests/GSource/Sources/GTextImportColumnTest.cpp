#include "GSource/Sources/GTextImportColumn.h"

#include <gtest/gtest.h>

#include "GSource/Sources/GTextImportCellReader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GTextImportColumnTest : public DataWorldFixture {};

}  // namespace

// The cells go into the column in their rows, and the room they took goes with them, so that
// a long file's values are not held twice while its columns are filled.
TEST_F(GTextImportColumnTest, MovingIntoAColumnKeepsTheRowsAndReleasesTheRoom)
{
    GTextImportColumn cells;
    cells.m_Values.reserve(1000);
    cells.AppendNumber(1.5);
    cells.AppendText("x");
    cells.AppendNumber(-2.0);
    cells.AppendText("");
    cells.AppendEmptyCell();
    cells.AppendNumber(3.25);
    GColumn* column = m_Build.Column(m_Build.Set("Run"), "C");
    column->DeleteAllCells();
    cells.MoveInto(column);
    EXPECT_EQ(DataWorldBuilder::Describe(column),
              (std::vector<std::string>{"1.5", "x", "-2", "", "<empty>", "3.25"}));
    const std::vector<GCell> stored = column->GetCells();
    EXPECT_EQ(stored[3].GetKind(), kCellText);
    EXPECT_EQ(stored[3].GetStatus(), kCellValid);
    EXPECT_EQ(stored[4].GetKind(), kCellText);
    EXPECT_EQ(cells.m_Values.capacity(), 0u);
    EXPECT_EQ(cells.m_Filled.capacity(), 0u);
    EXPECT_TRUE(cells.m_pTexts == nullptr || cells.m_pTexts->Empty());
}

// Texts appended later leave the earlier ones where they are: a file of many texts is read
// without moving what was read before.
TEST_F(GTextImportColumnTest, AppendingTextsMovesNoEarlierText)
{
    GTextImportColumn cells;
    cells.AppendText("first text, too long to be held inside its string");
    ASSERT_NE(cells.m_pTexts, nullptr);
    const auto first = cells.m_pTexts->Find(0);
    ASSERT_TRUE(first.has_value());
    const char* firstBytes = first->data();
    for (int i = 0; i < 100000; ++i)
        cells.AppendText("text " + std::to_string(i));
    EXPECT_EQ(cells.m_pTexts->Find(0), first);
    EXPECT_EQ(cells.m_pTexts->Find(0)->data(), firstBytes);
    EXPECT_EQ(cells.Rows(), 100001u);
}

// A column of numbers only takes the array they were read into, without a copy.
TEST_F(GTextImportColumnTest, NumbersOnlyGoIntoTheColumnWithoutACopy)
{
    GTextImportColumn cells;
    for (int i = 0; i < 100; ++i)
        cells.AppendNumber(i * 0.5);
    const double* array = cells.m_Values.data();
    GColumn* column = m_Build.Column(m_Build.Set("Run"), "C");
    column->DeleteAllCells();
    cells.MoveInto(column);
    EXPECT_EQ(column->GetRawValues().data(), array);
    ASSERT_EQ(column->GetCellCount(), 100);
    EXPECT_EQ(column->GetCells()[99].GetValue(), 49.5);
    EXPECT_EQ(column->GetCells()[99].GetStatus(), kCellValid);
    EXPECT_EQ(cells.m_Values.capacity(), 0u);
}

// A column of texts alone (dates, times) keeps its texts and no value or kind per row, and
// the column takes it so; one of texts and empty fields keeps no values.
TEST_F(GTextImportColumnTest, AColumnOfTextsAloneKeepsNoValueOrKindPerRow)
{
    GTextImportColumn dates;
    for (int day = 1; day <= 28; ++day)
        dates.AppendText("2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    EXPECT_TRUE(dates.m_Values.empty());
    EXPECT_TRUE(dates.m_Filled.empty());
    EXPECT_EQ(dates.Rows(), 28u);
    GColumn* column = m_Build.Column(m_Build.Set("Run"), "Date");
    column->DeleteAllCells();
    dates.MoveInto(column);
    EXPECT_TRUE(column->GetRawValues().empty());
    ASSERT_EQ(column->GetCellCount(), 28);
    EXPECT_EQ(column->GetCellText(27), "2026-02-28");
    EXPECT_TRUE(column->IsValidText(0));

    GTextImportColumn words;
    words.AppendText("dry");
    words.AppendEmptyCell();
    words.AppendText("wet");
    EXPECT_TRUE(words.m_Values.empty());
    EXPECT_EQ(words.m_Filled.size(), 3u);
}

// Only a column that holds a number takes room for values: a file's dates and times take none
// however long it is, and a column whose first number comes after texts takes room for all its
// rows then, at once.
TEST_F(GTextImportColumnTest, OnlyColumnsThatHoldNumbersTakeRoomForValues)
{
    constexpr std::size_t kRows = 1000;
    std::string text;
    for (std::size_t row = 0; row < kRows; ++row)
        text += "2026-01-01,12:00:00," + std::string(row < 10 ? "n/a" : "1.5") + ",2.5\n";
    GTextImportCellReader reader(text, GTextFieldRule::TabsAndCommas());
    std::vector<GTextImportColumn> columns;
    ASSERT_TRUE(reader.Read(0, text.size(), 0, 4, true, 100, &columns));
    ASSERT_EQ(columns.size(), 4u);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(columns[i].Rows(), kRows);
        EXPECT_EQ(columns[i].m_Values.capacity(), 0u) << i;
    }
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(columns[i].m_Values.size(), kRows) << i;
        // Room for the rows taken once, not grown twofold as numbers came.
        EXPECT_LE(columns[i].m_Values.capacity(), kRows + 1) << i;
    }
    EXPECT_EQ(columns[2].m_Values[9], 0.0);
    EXPECT_EQ(columns[2].m_Values[10], 1.5);
}

// Records of numbers and empty fields, as the reader appends them, leave each column as
// appending their cells one by one does: the same values, what each row holds, and the places
// noted, whichever comes first in a column and however the rule takes an empty field.
TEST_F(GTextImportColumnTest, RecordsOfNumbersAndEmptyFieldsAppendAsCellsOneByOne)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 60; ++round) {
        GTextFieldRule rule = GTextFieldRule::TabsAndCommas();
        rule.m_bBlankIsEmpty = round % 2 == 0;
        const double emptyShare = std::vector<double>{0.0, 0.05, 0.2, 0.6, 1.0}[round % 5];
        std::bernoulli_distribution empty(emptyShare);
        constexpr std::size_t kColumns = 4;
        std::vector<GTextImportColumn> expected(kColumns);
        std::string text;
        const int rows = 1 + static_cast<int>(random() % 300);
        for (int row = 0; row < rows; ++row) {
            for (std::size_t c = 0; c < kColumns; ++c) {
                if (c > 0)
                    text += ',';
                GTextImportColumn& column = expected[c];
                if (empty(random)) {
                    if (rule.m_bBlankIsEmpty)
                        column.AppendEmptyCell();
                    else
                        column.AppendText("");
                    continue;
                }
                const int places = static_cast<int>(random() % 5);
                const double whole =
                    static_cast<double>(static_cast<int>(random() % 20001) - 10000);
                char field[32];
                std::snprintf(field, sizeof field, "%.*f", places, whole / 7.0);
                text += field;
                column.AppendNumber(std::strtod(field, nullptr));
                column.NotePlaces(places);
            }
            text += '\n';
        }
        GTextImportCellReader reader(text, rule);
        std::vector<GTextImportColumn> read;
        ASSERT_TRUE(reader.Read(0, text.size(), 0, kColumns, true, 100, &read));
        ASSERT_EQ(read.size(), kColumns);
        for (std::size_t c = 0; c < kColumns; ++c) {
            SCOPED_TRACE("round " + std::to_string(round) + " column " + std::to_string(c));
            EXPECT_EQ(read[c].Rows(), expected[c].Rows());
            EXPECT_EQ(read[c].m_Values, expected[c].m_Values);
            EXPECT_EQ(read[c].m_Filled, expected[c].m_Filled);
            EXPECT_EQ(read[c].m_EveryRow, expected[c].m_EveryRow);
            EXPECT_EQ(read[c].m_Written.MostPlaces(), expected[c].m_Written.MostPlaces());
        }
    }
}

// A number after texts gives the rows before it the value 0 they hold, and the readers of the
// column then find every cell as the column holds cells put in one by one.
TEST_F(GTextImportColumnTest, ColumnsThatTurnMixedReadAsCellsPutInOneByOne)
{
    using Rows = std::vector<std::string>;
    const std::vector<Rows> columns = {
        {"12:00:01", "12:00:02", "12:00:03", "12:00:04"},
        {"b", "a", "", "c"},
        {"b", "<empty>", "a", "<empty>"},
        {"x", "y", "2.5", "z", "-1"},
        {"<empty>", "<empty>", "7", "<empty>"},
        {"3", "<empty>", "word", "1"},
    };
    for (const Rows& rows : columns) {
        GTextImportColumn cells;
        std::vector<GCell> expected;
        for (const std::string& row : rows) {
            GCell cell;
            if (row == "<empty>") {
                cells.AppendEmptyCell();
                cell.SetKind(kCellText);
            } else if (!row.empty() &&
                       (std::isdigit(row.back()) != 0 && row.find(':') == std::string::npos)) {
                cells.AppendNumber(std::stod(row));
                cell.SetValue(std::stod(row));
            } else {
                cells.AppendText(row);
                cell.SetText(row);
            }
            expected.push_back(cell);
        }
        GDataSet* set = m_Build.Set("Run");
        GColumn* imported = m_Build.Column(set, "Imported");
        imported->DeleteAllCells();
        cells.MoveInto(imported);
        GColumn* typed = m_Build.Column(set, "Typed");
        typed->SetCells(expected);
        EXPECT_EQ(DataWorldBuilder::Describe(imported), DataWorldBuilder::Describe(typed));
        const std::vector<GCell> got = imported->GetCells();
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t row = 0; row < got.size(); ++row) {
            EXPECT_EQ(got[row].GetValue(), expected[row].GetValue()) << rows[row];
            EXPECT_EQ(got[row].GetStatus(), expected[row].GetStatus()) << rows[row];
            EXPECT_EQ(got[row].GetKind(), expected[row].GetKind()) << rows[row];
            EXPECT_EQ(got[row].GetText(), expected[row].GetText()) << rows[row];
        }
        for (bool ascending : {true, false})
            EXPECT_EQ(imported->GetSortedRowOrder(ascending), typed->GetSortedRowOrder(ascending));
        EXPECT_EQ(imported->GetValidValues(), typed->GetValidValues());
        EXPECT_EQ(imported->GetValuesOrNaN().size(), typed->GetValuesOrNaN().size());
        EXPECT_EQ(imported->ValuesReadAsStored(true), typed->ValuesReadAsStored(true));
        EXPECT_EQ(imported->CountValidCells(), typed->CountValidCells());
        EXPECT_EQ(imported->HasNumericData(), typed->HasNumericData());
        EXPECT_EQ(imported->GetUnstruckTexts(), typed->GetUnstruckTexts());
        // Sorted in place, as the data set sorts its columns.
        imported->ReorderCells(imported->GetSortedRowOrder(true));
        typed->ReorderCells(typed->GetSortedRowOrder(true));
        EXPECT_EQ(DataWorldBuilder::Describe(imported), DataWorldBuilder::Describe(typed));
    }
}
