#include "GSource/Data/GCopiedValues.h"

#include <sstream>
#include <string_view>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"

namespace {

// The rows of a cells value: one line each, the empty line right after the begin tag aside.
std::vector<std::optional<double>> ReadCellNumbers(GFileIO& reader)
{
    std::string text;
    reader.ReadContentsInPieces([&text](std::string_view piece) { text.append(piece); });
    std::vector<std::optional<double>> numbers;
    std::size_t at = text.starts_with("\r\n") ? 2 : text.starts_with('\n') ? 1 : 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        numbers.push_back(GColumn::ReadBareCellLine(line));
        at = end + 1;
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
            else if (tag == GXMBLTag::kColumnCells)
                at.column->numbers = ReadCellNumbers(reader);
        }
        if (reader.IsDamaged())
            return {};
    }
    return sets;
}
