// The cell values met by a look through a stream's text before it is read (a document chosen
// to be opened, a fragment about to be pasted): each value is looked through where it stands in
// the text, its rows' numbers converted on the way, so that the reader that reads the same
// stream next takes them (GFileIO::SetReadAheadNumbers) and converts nothing twice.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "GSource/Core/GFileIO.h"

class GCheckedCellValues {
public:
    // `text`: all of the stream's text; `numbers`: where the values looked through whole leave
    // their rows' numbers, by the stream position where each begins.
    GCheckedCellValues(std::string_view text, GFileIO::ReadAheadNumbers& numbers)
        : m_Text(text), m_Numbers(numbers)
    {
    }

    // Reads the value of the ColumnCells element whose begin tag was just read. Its text up to
    // the first "<" (all of it, unless it is damaged) is looked through where it stands in the
    // text and passed over; the rest comes from the reader piece by piece, as a damaged value's
    // does. Answers the number of its cell lines when the value is whole.
    std::optional<std::size_t> Take(GFileIO& reader);

    // Whether the value beginning at that stream position was found whole.
    bool IsWhole(std::streamoff start) const { return m_Whole.contains(start); }
    // For the last value taken, when it was not whole and line ends are judged as read: the
    // line ends before its first line that no save writes.
    int GetLineEndsBeforeDamage() const { return m_nLineEndsBeforeDamage; }
    // Whether the numbers of the values taken from now on are kept (a value that will not be
    // read is still looked through, its numbers dropped).
    void SetKeepingNumbers(bool keep) { m_bKeepNumbers = keep; }
    // Whether values are judged as the reader reads them, CR LF as LF and up to their end tag
    // past any other "<", rather than as the text holds them up to the first "<" (a document's
    // whole text is looked through again for the second). Only a value that ends at its end
    // tag and holds no CR is then looked through in place; any other is read as the reader
    // reads it, and its numbers are not kept.
    void SetJudgingAsRead(bool asRead) { m_bJudgeAsRead = asRead; }

private:
    bool EndsAtItsEndTagWithoutCR(std::streamoff start) const;
    std::optional<std::size_t> TakeAsRead(GFileIO& reader);

    std::string_view m_Text;
    GFileIO::ReadAheadNumbers& m_Numbers;
    std::unordered_set<std::streamoff> m_Whole;
    bool m_bKeepNumbers = true;
    bool m_bJudgeAsRead = false;
    int m_nLineEndsBeforeDamage = 0;
};
