#include "GSource/PageObjects/GTableNumberShapes.h"

#include <algorithm>
#include <set>

#include "GSource/Data/GCell.h"
#include "GSource/Data/GColumn.h"
#include "Pace/PACEDigit.h"

namespace {

std::uint64_t s_RowsRead = 0;

// A number's text with every digit written as the widest digit: numbers of one shape (digits,
// point, sign, exponent) then measure alike, so that a column's widest number is found by
// measuring each shape once.
std::string WithWidestDigits(std::string text, char widest)
{
    for (char& c : text)
        if (PACE::IsDigit(c))
            c = widest;
    return text;
}

// The distinct shapes of the numbers in the column's first rows, in order.
std::vector<std::string> ReadShapes(GColumn& column, char widest)
{
    std::set<std::string> shapes;
    const int rows = std::min(column.GetCellCount(), GTableNumberShapes::kRowsRead);
    s_RowsRead += static_cast<std::uint64_t>(std::max(rows, 0));
    for (int row = 0; row < rows; ++row)
        if (column.GetCellAt(row).GetKind() == kCellNumber)
            shapes.insert(WithWidestDigits(column.GetCellDisplayText(row), widest));
    return {shapes.begin(), shapes.end()};
}

}  // namespace

const std::vector<std::string>& GTableNumberShapes::Of(GColumn& column, char widest)
{
    Kept& kept = m_Kept[column.GetID()];
    const Source source{column.GetCellsStamp(), column.GetPrecision(), column.IsPrecisionDecimal(),
                        widest};
    if (kept.source != source) {
        kept.shapes = ReadShapes(column, widest);
        kept.source = source;
    }
    return kept.shapes;
}

void GTableNumberShapes::KeepOnly(const std::list<int>& columnIDs)
{
    // Sorted once: a table of thousands of columns would otherwise look along its list for each.
    std::vector<int> shown(columnIDs.begin(), columnIDs.end());
    std::sort(shown.begin(), shown.end());
    std::erase_if(m_Kept, [&](const auto& entry) {
        return !std::binary_search(shown.begin(), shown.end(), entry.first);
    });
}

std::uint64_t GTableNumberShapes::RowsReadInAll() { return s_RowsRead; }
