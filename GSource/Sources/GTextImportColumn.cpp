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

void GTextImportColumn::SpellOutFilled()
{
    if (!m_Filled.empty())
        return;
    const std::size_t rows = Rows();
    m_Filled.reserve(std::max(m_nExpectedRows, rows + 1));
    m_Filled.assign(rows, static_cast<std::uint8_t>(m_EveryRow));
}

void GTextImportColumn::AppendUnlike(Filled what)
{
    SpellOutFilled();
    m_Filled.push_back(static_cast<std::uint8_t>(what));
    if (!m_Values.empty())
        m_Values.push_back(0.0);
}

void GTextImportColumn::AppendNumberAmongOthers(double value)
{
    // The rows before the first number hold 0.
    if (m_Values.empty()) {
        ReserveValues();
        m_Values.assign(Rows(), 0.0);
    }
    SpellOutFilled();
    m_Filled.push_back(static_cast<std::uint8_t>(Filled::kValidNumber));
    m_Values.push_back(value);
}

void GTextImportColumn::MoveInto(GColumn* column)
{
    ApplyPrecision(column);
    if (m_Filled.empty() && m_EveryRow == Filled::kValidNumber) {
        // Numbers only: the column takes their array as it is, without a copy.
        column->AdoptValidNumbers(std::move(m_Values));
    } else {
        const std::size_t rows = Rows();
        column->AdoptCells(rows, std::move(m_Values), std::move(m_Filled), m_EveryRow,
                           m_pTexts != nullptr ? std::move(*m_pTexts) : GCellTexts());
    }
    // Swapped out, as assigning {} would keep the room they take.
    std::vector<double>().swap(m_Values);
    std::vector<std::uint8_t>().swap(m_Filled);
    m_pTexts.reset();
    m_EveryRow = Filled::kValidNumber;
    m_nSameRows = 0;
}

void GTextImportColumn::ReserveValues()
{
    if (m_Values.capacity() >= m_nExpectedRows)
        return;
    m_Values.reserve(m_nExpectedRows);
    AdviseHugePages(m_Values.data(), m_Values.capacity() * sizeof(double));
}
