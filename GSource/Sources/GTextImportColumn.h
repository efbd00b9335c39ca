// The cells that the text importer read for one column, kept compactly until the column is
// made: one value per row, the rows that are not numbers (texts and empty fields) noted apart
// with their texts, and, when its second data line held an in-range number, that number's text,
// from which the column takes its display precision. Appending never moves what was appended
// before: a file of texts costs what a file of numbers costs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class GColumn;

struct GTextImportColumn {
    // The most decimal places a column shows, as its options offer them.
    static constexpr int kMostPlacesShown = 9;

    // What a row that is not a number holds.
    enum class Other : std::uint8_t {
        kText,       // a valid text cell; its text is the next of m_Texts
        kEmptyText,  // a valid text cell holding no text (an empty field)
        kEmptyCell,  // an empty cell of kind text (a blank field of an export)
    };
    struct OtherRow {
        std::size_t row;
        Other what;
    };

    // A row that is not a number holds 0 here and is noted in m_OtherRows.
    std::vector<double> m_Values;
    // By increasing row.
    std::vector<OtherRow> m_OtherRows;
    // The texts of the kText rows, in row order.
    std::deque<std::string> m_Texts;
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
    // A valid text cell, empty or not.
    void AppendText(std::string text)
    {
        if (text.empty()) {
            AppendOther(Other::kEmptyText);
            return;
        }
        m_Texts.push_back(std::move(text));
        AppendOther(Other::kText);
    }
    void AppendEmptyCell() { AppendOther(Other::kEmptyCell); }

    // Appends the cells to the column, the runs of numbers each in one piece, and gives the
    // column the precision: the second data line's, raised, when the numbers were written with
    // differing places or the second line held none, to the most places any was written with
    // (at most kMostPlacesShown), so that no number shows fewer digits than it was written
    // with. The cells are released as they go.
    void MoveInto(GColumn* column);

private:
    void AppendOther(Other what)
    {
        m_OtherRows.push_back(OtherRow{m_Values.size(), what});
        m_Values.push_back(0.0);
    }
    void ApplyPrecision(GColumn* column) const;
};
