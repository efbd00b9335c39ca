// The cells that the text importer read for one column, kept compactly until the column is
// made: one value per row, the rows that are not numbers (texts and empty fields) kept apart
// as whole cells, and, when its second data line held an in-range number, that number's text,
// from which the column takes its display precision.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Data/GCell.h"

class GColumn;

struct GTextImportColumn {
    // The most decimal places a column shows, as its options offer them.
    static constexpr int kMostPlacesShown = 9;

    // A row that is not a number holds 0 here and its cell in m_OtherCells.
    std::vector<double> m_Values;
    // By increasing row.
    std::vector<std::pair<std::size_t, GCell>> m_OtherCells;
    bool m_bHasPrecisionText = false;
    std::string m_PrecisionText;
    // The fewest and the most decimal places of the in-range numbers read (-1: none read).
    int m_nFewestPlaces = -1;
    int m_nMostPlaces = -1;

    std::size_t Rows() const { return m_Values.size(); }
    // Room for the rows, asked of the system in large pages where it offers them: a long
    // column then costs few page faults.
    void ReserveRows(std::size_t rows);
    void AppendNumber(double value) { m_Values.push_back(value); }
    // Notes the decimal places an in-range number of the column was written with.
    void NotePlaces(int places)
    {
        m_nFewestPlaces = m_nMostPlaces < 0 ? places : std::min(m_nFewestPlaces, places);
        m_nMostPlaces = std::max(m_nMostPlaces, places);
    }
    void AppendOther(GCell cell)
    {
        m_OtherCells.emplace_back(m_Values.size(), std::move(cell));
        m_Values.push_back(0.0);
    }

    // Appends the cells to the column, the runs of numbers each in one piece, and gives the
    // column the precision: the second data line's, raised, when the numbers were written with
    // differing places or the second line held none, to the most places any was written with
    // (at most kMostPlacesShown), so that no number shows fewer digits than it was written
    // with. The cells are released
    // as they go.
    void MoveInto(GColumn* column);
};
