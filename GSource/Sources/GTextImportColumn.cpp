#include "GSource/Sources/GTextImportColumn.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GColumn.h"

void GTextImportColumn::ApplyPrecision(GColumn* column) const
{
    if (m_bHasPrecisionText)
        column->SetPrecisionFromNumberString(m_PrecisionText);
    // Numbers written alike keep the precision their second line gives (6 places and more
    // show 3); numbers written unlike, or without a number on the second line, show at least
    // as many places as the widest.
    const bool lineDecides = m_bHasPrecisionText && m_nMostPlaces == m_nFewestPlaces;
    const int places = std::min(m_nMostPlaces, kMostPlacesShown);
    if (!lineDecides && places > 0 &&
        (!column->IsPrecisionDecimal() || column->GetPrecision() < places)) {
        column->SetPrecisionDecimal(true);
        column->SetPrecision(places);
    }
}

void GTextImportColumn::MoveInto(GColumn* column)
{
    ApplyPrecision(column);
    if (m_OtherRows.empty()) {
        // Numbers only: the column takes their array as it is, without a copy.
        column->AdoptValidNumbers(std::move(m_Values));
    } else {
        column->ReserveCells(static_cast<int>(Rows()));
        column->ReserveTexts(m_Texts.size());
        GCell emptyCell;
        emptyCell.SetKind(kCellText);
        const std::span<const double> values(m_Values);
        std::size_t row = 0;
        for (const auto& [at, what] : m_OtherRows) {
            column->AppendValidNumbers(values.subspan(row, at - row));
            switch (what) {
            case Other::kText:
                column->AppendValidText(std::move(m_Texts.front()));
                m_Texts.pop_front();
                break;
            case Other::kEmptyText: column->AppendValidText(std::string()); break;
            case Other::kEmptyCell: column->AppendCells(emptyCell, 1); break;
            }
            row = at + 1;
        }
        column->AppendValidNumbers(values.subspan(row));
    }
    // Swapped out, as assigning {} would keep the room they take.
    std::vector<double>().swap(m_Values);
    std::vector<OtherRow>().swap(m_OtherRows);
    std::deque<std::string>().swap(m_Texts);
}

void GTextImportColumn::ReserveRows(std::size_t rows)
{
    m_Values.reserve(rows);
    AdviseHugePages(m_Values.data(), m_Values.capacity() * sizeof(double));
}
