#include "GSource/Sources/GTextImportColumn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GColumn.h"

namespace {

// Whether the value written in the fixed form with that many decimal places shows a digit
// other than 0. (A column would show such a value in the exponent form, with those places.)
bool ShowsANonzeroDigit(double value, int places)
{
    char fixed[400];
    const auto result =
        std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed, places);
    const std::string_view shown(fixed, static_cast<std::size_t>(result.ptr - fixed));
    return result.ec == std::errc() && shown.find_first_of("123456789") != std::string_view::npos;
}

// The fewest significant figures that give back the value (1.5e-12 has 2).
int ShortestSignificantFigures(double value)
{
    char text[40];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    const std::string_view mantissa = written.substr(0, written.find('e'));
    return static_cast<int>(std::count_if(mantissa.begin(), mantissa.end(),
                                          [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

void GTextImportColumn::ApplyPrecision(GColumn* column) const
{
    // A column without an in-range number has no number to show as written.
    if (!HasNumberNoted())
        return;
    // Numbers written with an exponent (1e10, 3.2e-13) show the figures they were written
    // with, in the exponent form for large and small magnitudes.
    if (m_bPrecisionExponent) {
        column->SetPrecisionDecimal(false);
        column->SetPrecision(SignificantFiguresWritten());
        return;
    }
    // The places the widest number was written with, so that a logger's six places (0.123456)
    // show six, and 12345 under an empty field shows whole.
    column->SetPrecisionDecimal(true);
    column->SetPrecision(std::min(m_nMostPlaces, kMostPlacesShown));
    KeepNonzeroNumbersNonzero(column);
}

void GTextImportColumn::KeepNonzeroNumbersNonzero(GColumn* column) const
{
    // A number written with no more places than are shown shows its last digit at least.
    if (m_nMostPlaces <= column->GetPrecision())
        return;
    const double smallest = SmallestNonzeroMagnitude();
    if (smallest == 0.0 || ShowsANonzeroDigit(smallest, column->GetPrecision()))
        return;
    // Significant figures show the small numbers in exponent form.
    column->SetPrecisionDecimal(false);
    column->SetPrecision(SignificantFiguresWritten());
}

double GTextImportColumn::SmallestNonzeroMagnitude() const
{
    // The rows that hold no number hold 0.
    double smallest = 0.0;
    for (double value : m_Values) {
        const double magnitude = std::abs(value);
        if (magnitude != 0.0 && (smallest == 0.0 || magnitude < smallest))
            smallest = magnitude;
    }
    return smallest;
}

int GTextImportColumn::SignificantFiguresWritten() const
{
    int figures = std::max<int>(m_nPrecisionFigures, 1);
    for (double value : m_Values) {
        if (figures >= kMostFiguresShown)
            break;
        // 1e25 stands for anything larger, and says nothing of the figures written.
        if (value != 0.0 && std::isfinite(value) && std::abs(value) < kLargestStoredMagnitude)
            figures = std::max(figures, ShortestSignificantFigures(value));
    }
    return std::min(figures, kMostFiguresShown);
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
