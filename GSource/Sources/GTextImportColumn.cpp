#include "GSource/Sources/GTextImportColumn.h"

#include <span>
#include <utility>
#include <vector>

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GColumn.h"

void GTextImportColumn::MoveInto(GColumn* column)
{
    if (m_bHasPrecisionText)
        column->SetPrecisionFromNumberString(m_PrecisionText);
    if (m_OtherCells.empty()) {
        // Numbers only: the column takes their array as it is, without a copy.
        column->AdoptValidNumbers(std::move(m_Values));
    } else {
        column->ReserveCells(static_cast<int>(Rows()));
        const std::span<const double> values(m_Values);
        std::size_t row = 0;
        for (const auto& [at, cell] : m_OtherCells) {
            column->AppendValidNumbers(values.subspan(row, at - row));
            column->AppendCells(cell, 1);
            row = at + 1;
        }
        column->AppendValidNumbers(values.subspan(row));
    }
    // Swapped out, as assigning {} would keep the room they take.
    std::vector<double>().swap(m_Values);
    std::vector<std::pair<std::size_t, GCell>>().swap(m_OtherCells);
}

void GTextImportColumn::ReserveRows(std::size_t rows)
{
    m_Values.reserve(rows);
    AdviseHugePages(m_Values.data(), m_Values.capacity() * sizeof(double));
}
