#include "GSource/Sources/GTextImportColumn.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GColumn.h"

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
    // A column without a number has no number to show as written.
    if (m_Written.HasNumber()) {
        // Rare: a column of places that shows figures after all (a number with more places
        // than a double shows) takes the figures of the numbers noted by their places.
        if (m_Written.LacksFigures()) {
            for (double value : m_Values) {
                if (m_Written.MostFigures() >= GWrittenPrecision::kMostDigitsShown)
                    break;
                m_Written.NoteFiguresOf(value);
            }
        }
        column->ShowNumbersAsWritten(m_Written);
    }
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
