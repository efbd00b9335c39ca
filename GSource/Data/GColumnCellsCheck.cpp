#include "GSource/Data/GColumnCellsCheck.h"

#include <limits>
#include <optional>

#include "GSource/Core/GHugePages.h"
#include "GSource/Core/GPagePrefault.h"
#include "GSource/Data/GColumn.h"

void GColumnCellsCheck::Reserve(std::size_t rows)
{
    m_Numbers.reserve(rows);
    AdviseHugePages(m_Numbers.data(), rows * sizeof(double));
    // Nearly all of the room is written next, row by row: its pages are asked for at once.
    // The last sixteenth, room the estimate may leave over, gets pages only when written.
    PrefaultPages(m_Numbers.data(), (rows - rows / 16) * sizeof(double));
}

void GColumnCellsCheck::Take(std::string_view piece)
{
    m_nBytes += piece.size();
    if (!m_bWhole)
        return;
    // A tag inside the value (the reader hands over its text too) is no cell line, and the
    // value would not end where the look through the text finds its end.
    if (piece.find('<') != std::string_view::npos) {
        Damaged();
        return;
    }
    std::size_t at = 0;
    while (m_bWhole && at < piece.size()) {
        // Most lines are numbers, read up to their line ends in one go.
        if (m_Cut.empty()) {
            const std::size_t rowsBefore = m_Numbers.size();
            at += GColumn::ReadBareCellLines(piece.substr(at), m_Numbers);
            const std::size_t rows = m_Numbers.size() - rowsBefore;
            m_nLineEnds += static_cast<int>(rows);
            m_bFirstLine = m_bFirstLine && rows == 0;
            if (at == piece.size())
                return;
        }
        const std::size_t lineEnd = piece.find('\n', at);
        if (lineEnd == std::string_view::npos) {
            m_Cut.append(piece.substr(at));
            return;
        }
        const std::string_view rest = piece.substr(at, lineEnd - at);
        if (m_Cut.empty()) {
            TakeLine(rest);
        } else {
            m_Cut.append(rest);
            TakeLine(m_Cut);
            m_Cut.clear();
        }
        ++m_nLineEnds;
        at = lineEnd + 1;
    }
}

GFileIO::ReadAheadCells GColumnCellsCheck::TakeReadAhead()
{
    return GFileIO::ReadAheadCells{std::move(m_Numbers), m_nBytes, m_nLineEnds, {}, m_nMarkedLines};
}

void GColumnCellsCheck::Finish()
{
    if (!m_Cut.empty())
        Damaged();
}

void GColumnCellsCheck::TakeLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Only the line right after the begin tag is empty.
    const bool first = m_bFirstLine;
    m_bFirstLine = false;
    if (first && line.empty())
        return;
    if (const std::optional<double> number = GColumn::ReadBareCellLine(line)) {
        m_Numbers.push_back(*number);
    } else if (GColumn::IsCellLineAsWritten(line)) {
        m_Numbers.push_back(std::numeric_limits<double>::quiet_NaN());
        ++m_nMarkedLines;
    } else {
        Damaged();
    }
}

void GColumnCellsCheck::Damaged()
{
    m_bWhole = false;
    m_Numbers = std::vector<double>();
    m_nMarkedLines = 0;
}
