#include "GSource/Sources/GTextImportColumn.h"

#include <gtest/gtest.h>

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
