// The look through a ColumnCells value piece by piece: it finds the values whole that the
// damage finder finds whole, and a column that takes the rows' numbers it converted holds
// exactly the cells that reading the value's lines gives.
#include "GSource/Data/GColumnCellsCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "tests/support/ColumnWorldFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RandomCellValue.h"

namespace {

// The value handed over in random pieces, as a reader hands over a long one.
GColumnCellsCheck CheckInPieces(const std::string& value, std::mt19937_64& random)
{
    GColumnCellsCheck check;
    std::uniform_int_distribution<std::size_t> pieceSize(1, 24);
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t size = std::min(pieceSize(random), value.size() - at);
        check.Take(std::string_view(value).substr(at, size));
        at += size;
    }
    check.Finish();
    return check;
}

class GColumnCellsCheckTest : public ColumnWorldFixture {
protected:
    void SetUp() override
    {
        ColumnWorldFixture::SetUp();
        set = AddDataSet("Run");
    }

    // The cells of a column that reads the element, with the numbers read ahead when given.
    std::vector<GCell> ReadCells(const std::string& value, GFileIO::ReadAheadCells* readAhead)
    {
        DocumentTextReader text("<DataColumn><ColumnCells>" + value +
                                "</ColumnCells></DataColumn>");
        GFileIO& reader = text.Reader();
        GFileIO::ReadAheadNumbers numbers;
        if (readAhead != nullptr)
            numbers.emplace(std::string_view("<DataColumn><ColumnCells>").size(), *readAhead);
        reader.SetReadAheadNumbers(&numbers);
        GColumn column(GObjectTypeCode::kDataColumn, set);
        column.DecrementBroadcastingCounter();
        column.DeleteAllCells();
        EXPECT_EQ(reader.ReadTag(), GXMBLTag::kDataColumn);
        column.ReadFromXMBL(reader);
        EXPECT_FALSE(reader.IsDamaged());
        EXPECT_TRUE(numbers.empty()) << "the numbers read ahead were not taken";
        return column.GetCells();
    }

    DataSetStandIn* set = nullptr;
};

}  // namespace

TEST_F(GColumnCellsCheckTest, FindsWholeWhatTheDamageFinderFindsWholeOnRandomValues)
{
    std::mt19937_64 random(84);
    int whole = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string value = RandomCellValue(random);
        const GColumnCellsCheck check = CheckInPieces(value, random);
        const bool expectWhole = GColumn::FindDamagedCellLine(value) == std::string_view::npos &&
                                 value.find('<') == std::string::npos;
        ASSERT_EQ(check.IsWhole(), expectWhole) << "value: " << value;
        whole += check.IsWhole() ? 1 : 0;
    }
    // The values cover both answers.
    EXPECT_GT(whole, 300);
    EXPECT_LT(whole, 2700);
}

TEST_F(GColumnCellsCheckTest, NumbersReadAheadGiveTheCellsThatReadingTheLinesGives)
{
    std::mt19937_64 random(85);
    int compared = 0;
    int withMarkedLines = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string value = RandomCellValue(random);
        GColumnCellsCheck check = CheckInPieces(value, random);
        if (!check.IsWhole())
            continue;
        GFileIO::ReadAheadCells numbers = check.TakeReadAhead();
        withMarkedLines += value.find('Z') != std::string::npos ? 1 : 0;
        const std::vector<GCell> read = ReadCells(value, nullptr);
        // The marked rows read from the stream, and from the value's text where it stands.
        GFileIO::ReadAheadCells withText = numbers;
        withText.text = value;
        for (GFileIO::ReadAheadCells* ahead : {&numbers, &withText}) {
            const std::vector<GCell> readAhead = ReadCells(value, ahead);
            ASSERT_EQ(readAhead.size(), read.size()) << "value: " << value;
            for (std::size_t row = 0; row < read.size(); ++row) {
                EXPECT_EQ(readAhead[row].GetStatus(), read[row].GetStatus());
                EXPECT_EQ(readAhead[row].GetKind(), read[row].GetKind());
                EXPECT_EQ(readAhead[row].GetText(), read[row].GetText());
                EXPECT_EQ(std::bit_cast<std::uint64_t>(readAhead[row].GetValue()),
                          std::bit_cast<std::uint64_t>(read[row].GetValue()))
                    << "row " << row << " of value: " << value;
            }
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(withMarkedLines, 20);
}
