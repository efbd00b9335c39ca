// GTextLineReader: walks the lines of a text held in memory, as the text importer reads them.
// A line ends at a carriage return or a line feed, in any mix. NextLine skips empty lines (the
// next line always means the next non-empty one, and the empty text marks the end);
// NextPhysicalLine takes every line as written, empty ones included, one line end at a time.
// Positions are byte offsets into the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GTextLineReader {
public:
    explicit GTextLineReader(std::string_view text, std::size_t position = 0);

    // The next non-empty line; empty at the end of the text.
    std::string_view NextLine();
    // The line that begins after the end of the line taken before (one CR LF, LF CR, CR or LF),
    // empty or not; false at the end of the text.
    bool NextPhysicalLine(std::string_view& line);

    // Right after the text of the line taken last.
    std::size_t Position() const { return m_Position; }
    void Seek(std::size_t position);
    bool AtEnd() const;

private:
    // The offset of the first CR or LF from there on; the text's length when there is none.
    std::size_t FindLineEnd(std::size_t from) const;

    std::string_view m_Text;
    std::size_t m_Position = 0;
    bool m_bLineEndPending = false;
};

// The fields of a line split where any of the delimiters stands, runs of them counting as one
// and leading ones skipped, so no field is empty.
std::vector<std::string_view> SplitFieldRuns(std::string_view line, std::string_view delimiters);
