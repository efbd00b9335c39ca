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

}  // namespace

std::vector<std::string> GTableNumberShapes::Read(GColumn& column, char widest)
{
    std::set<std::string> shapes;
    const int rows = std::min(column.GetCellCount(), kRowsRead);
    s_RowsRead += static_cast<std::uint64_t>(std::max(rows, 0));
    for (int row = 0; row < rows; ++row)
        if (column.GetCellAt(row).GetKind() == kCellNumber)
            shapes.insert(WithWidestDigits(column.GetCellDisplayText(row), widest));
    return {shapes.begin(), shapes.end()};
}

const std::vector<std::string>& GTableNumberShapes::Of(GColumn& column, char widest)
{
    Kept& kept = m_Kept[column.GetID()];
    const std::uint64_t stamp = column.GetCellsStamp();
    const int precision = column.GetPrecision();
    const bool decimal = column.IsPrecisionDecimal();
    if (!kept.made || kept.cellsStamp != stamp || kept.precision != precision ||
        kept.decimal != decimal || kept.widest != widest) {
        kept.shapes = Read(column, widest);
        kept.cellsStamp = stamp;
        kept.precision = precision;
        kept.decimal = decimal;
        kept.widest = widest;
        kept.made = true;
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
