#include "GSource/Sources/GTextImportColumn.h"

#include <span>

#include "GSource/Data/GColumn.h"

void GTextImportColumn::MoveInto(GColumn* column)
{
    if (m_bHasPrecisionText)
        column->SetPrecisionFromNumberString(m_PrecisionText);
    column->ReserveCells(static_cast<int>(Rows()));
    const std::span<const double> values(m_Values);
    std::size_t row = 0;
    for (const auto& [at, cell] : m_OtherCells) {
        column->AppendValidNumbers(values.subspan(row, at - row));
        column->AppendCells(cell, 1);
        row = at + 1;
    }
    column->AppendValidNumbers(values.subspan(row));
    // Swapped out, as assigning {} would keep the room they take.
    std::vector<double>().swap(m_Values);
    std::vector<std::pair<std::size_t, GCell>>().swap(m_OtherCells);
}
