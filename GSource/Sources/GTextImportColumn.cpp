#include "GSource/Sources/GTextImportColumn.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GColumn.h"

void GTextImportColumn::ApplyPrecision(GColumn* column) const
{
    const bool hasPrecisionLine = m_nPrecisionPlaces >= 0;
    if (hasPrecisionLine)
        column->SetPrecisionFromPlaces(m_nPrecisionPlaces);
    // Numbers written alike keep the precision their second line gives (6 places and more
    // show 3); numbers written unlike, or without a number on the second line, show at least
    // as many places as the widest.
    const bool lineDecides = hasPrecisionLine && m_nMostPlaces == m_nFewestPlaces;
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
    if (m_Filled.empty()) {
        // Numbers only: the column takes their array as it is, without a copy.
        column->AdoptValidNumbers(std::move(m_Values));
    } else {
        column->AdoptCells(std::move(m_Values), std::move(m_Filled),
                           m_pTexts != nullptr ? std::move(*m_pTexts) : GCellTexts());
    }
    // Swapped out, as assigning {} would keep the room they take.
    std::vector<double>().swap(m_Values);
    std::vector<std::uint8_t>().swap(m_Filled);
    m_pTexts.reset();
}

void GTextImportColumn::ReserveRows(std::size_t rows)
{
    m_Values.reserve(rows);
    AdviseHugePages(m_Values.data(), m_Values.capacity() * sizeof(double));
}
