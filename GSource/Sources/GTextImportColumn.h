// The cells that the text importer read for one column, kept compactly until the column is
// made: one value per row; once a row is not a number (a text or an empty field), what each row
// holds, and the texts by row, in the form the column stores them, so that the column takes
// them without a copy; and, when its second data line held an in-range number, the places that
// number's text gives the column's display precision. A file of texts costs about what a
// file of numbers costs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Data/GCellStore.h"
#include "GSource/Data/GCellTexts.h"

class GColumn;

struct GTextImportColumn {
    // The most decimal places a column shows, as its options offer them.
    static constexpr int kMostPlacesShown = 9;

    using Filled = GCellStore::Filled;

    // A row that is not a number holds 0 here.
    std::vector<double> m_Values;
    // Empty while every row is a number; from the first row that is not, what each row holds
    // (a GCellStore::Filled), with room for the column's rows taken at once.
    std::vector<std::uint8_t> m_Filled;
    // The texts of the text rows that are not empty, by row; made with the first such text,
    // as most columns of a wide file hold none.
    std::unique_ptr<GCellTexts> m_pTexts;
    // The places of the in-range number on the second data line, as the column counts them for
    // its precision (GColumn::PlacesOfNumberString); -1 when that line held none.
    int m_nPrecisionPlaces = -1;
    // The fewest and the most decimal places of the in-range numbers read (-1: none read).
    int m_nFewestPlaces = -1;
    int m_nMostPlaces = -1;

    std::size_t Rows() const { return m_Values.size(); }
    // Room for the rows, asked of the system in large pages where it offers them: a long
    // column then costs few page faults.
    void ReserveRows(std::size_t rows);
    void AppendNumber(double value)
    {
        m_Values.push_back(value);
        if (!m_Filled.empty())
            m_Filled.push_back(static_cast<std::uint8_t>(Filled::kValidNumber));
    }
    // Notes the decimal places an in-range number of the column was written with.
    void NotePlaces(int places)
    {
        m_nFewestPlaces = m_nMostPlaces < 0 ? places : std::min(m_nFewestPlaces, places);
        m_nMostPlaces = std::max(m_nMostPlaces, places);
    }
    // A valid text cell, empty or not.
    void AppendText(std::string_view text)
    {
        if (!text.empty()) {
            if (m_pTexts == nullptr)
                m_pTexts = std::make_unique<GCellTexts>();
            m_pTexts->Set(static_cast<int32_t>(Rows()), text);
        }
        AppendOther(Filled::kValidText);
    }
    void AppendEmptyCell() { AppendOther(Filled::kEmptyCell); }

    // Appends the cells to the column, the runs of numbers each in one piece, and gives the
    // column the precision: the second data line's, raised, when the numbers were written with
    // differing places or the second line held none, to the most places any was written with
    // (at most kMostPlacesShown), so that no number shows fewer digits than it was written
    // with. The column takes the arrays themselves, without a copy.
    void MoveInto(GColumn* column);

private:
    void AppendOther(Filled what)
    {
        if (m_Filled.empty()) {
            m_Filled.reserve(std::max(m_Values.capacity(), Rows() + 1));
            m_Filled.assign(Rows(), static_cast<std::uint8_t>(Filled::kValidNumber));
        }
        m_Filled.push_back(static_cast<std::uint8_t>(what));
        m_Values.push_back(0.0);
    }
    void ApplyPrecision(GColumn* column) const;
};
