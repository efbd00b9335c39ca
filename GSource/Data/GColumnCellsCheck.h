// The cell lines of a ColumnCells value looked through as a reader hands the value over piece
// by piece (GFileIO::ReadContentsInPieces), without holding it whole: whether every line is as a
// save writes it, and the number of each row, so that a document looked through before it is
// read need not convert its numbers a second time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GSource/Core/GFileIO.h"

class GColumnCellsCheck {
public:
    // Room for the numbers of as many rows, asked for before the first piece when the value's
    // line count is known, so that they are neither moved nor paged in twice as they grow.
    void Reserve(std::size_t rows);
    // The next piece of the value, in the stream's order.
    void Take(std::string_view piece);
    // After the last piece: a last line without its line end is cut short.
    void Finish();

    // Whether the value held nothing but cell lines as a save writes them (GColumn::
    // FindDamagedCellLine finds none), and no tag.
    bool IsWhole() const { return m_bWhole; }
    // For a whole value, one number per row, moved out: the number of a bare line (always
    // finite), NaN for a marked line, whose cell the reader makes from the line itself; with
    // the size of the value's text and its line ends, for the reader that reads the value next
    // (GFileIO::SetReadAheadNumbers).
    GFileIO::ReadAheadCells TakeReadAhead();
    // The line ends of the pieces taken so far; all of them only while the value is whole.
    int GetLineEndCount() const { return m_nLineEnds; }

private:
    void TakeLine(std::string_view line);
    void Damaged();

    // A line cut by the end of a piece, waiting for the rest.
    std::string m_Cut;
    std::vector<double> m_Numbers;
    std::size_t m_nBytes = 0;
    std::size_t m_nMarkedLines = 0;
    int m_nLineEnds = 0;
    bool m_bFirstLine = true;
    bool m_bWhole = true;
};
