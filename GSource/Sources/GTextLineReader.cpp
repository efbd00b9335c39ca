/*
 * Hands out lines of a text as views into it, so the text's storage must outlive both reader and
 * results. Both line calls stop on the line end, not past it, and share the position and a flag
 * that the end there is still to be consumed.
 */
#include "GSource/Sources/GTextLineReader.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

GTextLineReader::GTextLineReader(std::string_view text, std::size_t position) : m_Text(text)
{
    Seek(position);
}

void GTextLineReader::Seek(std::size_t position)
{
    // Clamping keeps later offsets within the text. In "a\r\nb", offset 1 leaves the end pending,
    // while offset 2 does not, so NextPhysicalLine then gives an empty line.
    m_Position = std::min(position, m_Text.size());
    // A position right after a line's text has that line's end still to come.
    m_bLineEndPending = m_Position < m_Text.size() && IsLineEnd(m_Text[m_Position]) &&
                        m_Position > 0 && !IsLineEnd(m_Text[m_Position - 1]);
}

bool GTextLineReader::AtEnd() const { return m_Position >= m_Text.size(); }

std::string_view GTextLineReader::NextLine()
{
    while (m_Position < m_Text.size() && IsLineEnd(m_Text[m_Position]))
        ++m_Position;
    const std::size_t start = m_Position;
    m_Position = FindLineEnd(start);
    m_bLineEndPending = m_Position > start;
    return m_Text.substr(start, m_Position - start);
}

std::size_t GTextLineReader::FindLineEnd(std::size_t from) const
{
    // Two fast searches rather than a look at every byte: the line feed, then a carriage
    // return before it.
    const char* begin = m_Text.data() + from;
    const std::size_t length = m_Text.size() - from;
    const void* feed = std::memchr(begin, '\n', length);
    const std::size_t upTo = feed != nullptr ? static_cast<const char*>(feed) - begin : length;
    // Searching only up to the line feed keeps this from scanning the remaining text for each
    // line; "ab\r\ncd" gives 3, then 2.
    const void* carriage = std::memchr(begin, '\r', upTo);
    return from + (carriage != nullptr ? static_cast<const char*>(carriage) - begin : upTo);
}

bool GTextLineReader::NextPhysicalLine(std::string_view& line)
{
    if (m_bLineEndPending && m_Position < m_Text.size()) {
        const char first = m_Text[m_Position++];
        // A pair of different line-end characters ends one line.
        if (m_Position < m_Text.size() && IsLineEnd(m_Text[m_Position]) &&
            m_Text[m_Position] != first)
            ++m_Position;
    }
    // A final line end opens no further line: "a\n" yields "a", then false with line untouched.
    if (m_Position >= m_Text.size())
        return false;
    const std::size_t start = m_Position;
    m_Position = FindLineEnd(start);
    line = m_Text.substr(start, m_Position - start);
    // Set for empty lines too, or the next call would return the same one again.
    m_bLineEndPending = true;
    return true;
}

std::vector<std::string_view> SplitFieldRuns(std::string_view line, std::string_view delimiters)
{
    std::vector<std::string_view> fields;
    std::size_t position = 0;
    while (position < line.size()) {
        position = line.find_first_not_of(delimiters, position);
        if (position == std::string_view::npos)
            break;
        // Views into line; with no delimiters, a non-empty line is one field.
        std::size_t end = line.find_first_of(delimiters, position);
        if (end == std::string_view::npos)
            end = line.size();
        fields.push_back(line.substr(position, end - position));
        position = end;
    }
    return fields;
}
