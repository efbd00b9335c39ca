// GBlankSeparatedTable: tells whether a text is a table whose fields are separated by runs of
// blanks, as instruments, R's write.table, gnuplot and NIST's reference files write them, and
// where its lines begin to split. The table is the run of lines at the text's end that split
// at blanks into the same number (two or more) of fields, the first of them holding mostly
// numbers; comment lines (beginning with #, % or !) and lines of blanks may stand anywhere. The
// line just above the run is its names line when it has no more fields than the table; the
// lines above the names line are titles, each read whole. A line that holds a tab, a comma or a
// semicolon outside quotes and mostly numbers shows that those separate the fields: no such
// text is a blank-separated table.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class GBlankSeparatedTable {
public:
    // The offset of the first line that splits at blanks (the names line, or the table's first
    // line); none when the text is no blank-separated table.
    static std::optional<std::size_t> FindSplitStart(std::string_view text);

    // Whether at least one field is a number, quotes and blanks around it aside, and no fewer
    // fields are numbers than are texts, among the first 64 fields; empty fields count for
    // neither.
    static bool HoldsMostlyNumbers(const std::vector<std::string_view>& fields);

private:
    explicit GBlankSeparatedTable(std::string_view text) : m_Text(text) {}

    std::optional<std::size_t> Find();
    // Takes the line that begins at start, split at blanks into fields; false when it shows
    // that the text is no blank-separated table.
    bool TakeLine(std::size_t start, const std::vector<std::string_view>& fields);
    // Whether a field outside quotes holds a tab, a comma or a semicolon, and the line, split
    // at those and at blanks, holds mostly numbers.
    bool ShowsOtherSeparators(std::size_t start, const std::vector<std::string_view>& fields) const;
    // The offset where the line holding the field begins.
    std::size_t LineStart(std::string_view field) const;

    std::string_view m_Text;
    // The run of lines of one width that reaches the line taken last, when there is one.
    bool m_bInRun = false;
    std::size_t m_nRunWidth = 0;
    std::size_t m_nSplitFrom = 0;
    // The line taken before (0 fields: none yet).
    std::size_t m_nPreviousStart = 0;
    std::size_t m_nPreviousWidth = 0;
    // Whether a line holding mostly numbers was seen.
    bool m_bSawData = false;
};
