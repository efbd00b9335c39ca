#include "GSource/Data/GCopiedValues.h"

#include <cmath>
#include <sstream>
#include <string_view>
#include <utility>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumnCellsCheck.h"

namespace {

// The rows of a cells value, its lines judged as Open judges them: the number of a bare line,
// nothing for a marked one (a text, an empty or struck-through cell); nothing at all when a line
// is not one a save writes, so that no row is left out and the rows after it moved up.
std::optional<std::vector<std::optional<double>>> ReadCellNumbers(GFileIO& reader)
{
    GColumnCellsCheck check;
    reader.ReadContentsInPieces([&check](std::string_view piece) { check.Take(piece); });
    check.Finish();
    if (!check.IsWhole())
        return std::nullopt;
    std::vector<std::optional<double>> numbers;
    for (double number : check.TakeReadAhead().numbers) {
        // A bare line's number is always finite; NaN stands for a marked line.
        numbers.push_back(std::isnan(number) ? std::nullopt : std::optional<double>(number));
    }
    return numbers;
}

// Where the walk through the fragment stands: the data set and the column being read, each
// with the count of open elements that its begin tag made.
struct Position {
    GCopiedDataSet* set = nullptr;
    int setDepth = 0;
    GCopiedColumn* column = nullptr;
    int columnDepth = 0;

    // Leaves what the last end tag closed.
    void Follow(int depth)
    {
        if (column != nullptr && depth < columnDepth)
            column = nullptr;
        if (set != nullptr && depth < setDepth)
            set = nullptr;
    }
};

}  // namespace

std::vector<GCopiedDataSet> GCopiedValues::Read(const std::string& fragment)
{
    std::vector<GCopiedDataSet> sets;
    std::istringstream in(fragment);
    GFileIO reader(&in);
    Position at;
    for (;;) {
        const int tag = reader.ReadTag();
        if (reader.IsDamaged())
            return {};
        if (tag == -3)
            break;
        const int depth = reader.GetOpenElementCount();
        at.Follow(depth);
        if (tag == GXMBLTag::kStop && depth == 1)
            break;
        if (tag == GXMBLTag::kDataSet && depth == 1) {
            // The set before it is closed: a new one never moves a set being read.
            sets.emplace_back();
            at.set = &sets.back();
            at.setDepth = depth;
            continue;
        }
        if (at.set == nullptr)
            continue;
        if (at.column == nullptr && depth == at.setDepth + 1) {
            if (tag == GXMBLTag::kDataSetName) {
                at.set->name = reader.ReadTextContents();
            } else if (tag == GXMBLTag::kDataColumn) {
                at.set->columns.emplace_back();
                at.column = &at.set->columns.back();
                at.columnDepth = depth;
            }
        } else if (at.column != nullptr && depth == at.columnDepth + 1) {
            if (tag == GXMBLTag::kDataObjectName)
                at.column->name = reader.ReadTextContents();
            else if (tag == GXMBLTag::kColumnCells) {
                std::optional<std::vector<std::optional<double>>> numbers = ReadCellNumbers(reader);
                if (!numbers)
                    return {};
                at.column->numbers = std::move(*numbers);
            }
        }
        if (reader.IsDamaged())
            return {};
    }
    return sets;
}
