// Blank-separated files of every shape, imported through the source server, compared cell by
// cell with the table pandas reads from each (tests/data/text-import/blank-separated, written
// with its make-expected.py): ragged rows, a last line of text, words before the numbers, a tab
// among the blanks, row names of two words, a footer, comment lines and blocks; a comma file
// with blanks after its commas, commas in row names, tabs among blanks between numbers, row
// names holding numbers, comments after the data, numbers a cell cannot hold, a lone short line
// and a footer of words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GTextFileInput.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

// One table, row by row: "n:<number>", "t:<text>", or "" for an empty cell.
using Table = std::vector<std::vector<std::string>>;

Table ReadExpected(const fs::path& path)
{
    Table table;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string>& row = table.emplace_back();
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t'))
            row.push_back(cell);
        // A last empty cell leaves nothing after its tab.
        if (!line.empty() && line.back() == '\t')
            row.emplace_back();
    }
    return table;
}

// The cell as the expected tables write it: an empty text and an empty cell alike are empty,
// as a row padded by pandas is.
std::string Describe(const GCell& cell)
{
    if (cell.GetStatus() == kCellEmpty)
        return "";
    if (cell.GetKind() == kCellText)
        return cell.GetText().empty() ? "" : "t:" + cell.GetText();
    return "n:";
}

class GBlankSeparatedImportTest : public DataWorldFixture {
protected:
    int Import(const std::string& path) const
    {
        GTextFileInput input;
        input.m_Path = path;
        return SendMessageToID(GFixedObjectID::kSourceServer, GSourceMsg::kImportText, &input);
    }

    std::vector<GColumn*> NewestColumns() const
    {
        GDataSet* set = nullptr;
        for (GStdObject* child : World()->GetChildren())
            set = dynamic_cast<GDataSet*>(child);
        std::vector<GColumn*> columns;
        if (set != nullptr) {
            for (int id : set->GetColumnIDs())
                columns.push_back(set->GetColumn(id));
        }
        return columns;
    }

    // Compares the imported columns with the expected rows, every cell of either.
    void ExpectTable(const std::string& what, const Table& expected) const
    {
        const std::vector<GColumn*> columns = NewestColumns();
        std::size_t rows = expected.size();
        std::size_t width = columns.size();
        for (const auto& row : expected)
            width = std::max(width, row.size());
        for (GColumn* column : columns)
            rows = std::max(rows, static_cast<std::size_t>(column->GetCellCount()));
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < width; ++c) {
                const std::string want =
                    r < expected.size() && c < expected[r].size() ? expected[r][c] : "";
                std::string got;
                if (c < columns.size() && r < static_cast<std::size_t>(columns[c]->GetCellCount()))
                    got = Describe(columns[c]->GetCellAt(static_cast<int>(r)));
                const std::string where =
                    what + " row " + std::to_string(r + 1) + " column " + std::to_string(c + 1);
                if (got == "n:" && want.starts_with("n:")) {
                    EXPECT_EQ(columns[c]->GetCellAt(static_cast<int>(r)).GetValue(),
                              std::strtod(want.c_str() + 2, nullptr))
                        << where;
                    continue;
                }
                EXPECT_EQ(got, want) << where;
            }
        }
    }
};

TEST_F(GBlankSeparatedImportTest, EveryFileReadsAsPandasReadsIt)
{
    const fs::path folder = fs::path(TestDataFolder()) / "text-import" / "blank-separated";
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path sample = entry.path();
        if (sample.extension() == ".expected" || sample.extension() == ".py")
            continue;
        fs::path expected = sample;
        expected.replace_extension(".expected");
        ASSERT_TRUE(fs::exists(expected)) << sample;
        ASSERT_EQ(Import(sample.string()), 0) << sample;
        ExpectTable(sample.filename().string(), ReadExpected(expected));
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

}  // namespace
