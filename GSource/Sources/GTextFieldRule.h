// How the text importer splits a line into fields and reads a field's number: which characters
// separate fields, whether a run of them counts as one, whether a field may be quoted, and
// which character other than "." a number may use as its decimal point.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Sources/GTableShape.h"

struct GTextFieldRule {
    std::string m_Separators = "\t,";
    // Runs of separators count as one and leading ones are skipped, so no field is empty (how
    // names and units lines are split). Otherwise every separator ends a field, so an empty
    // field keeps its place, as a spreadsheet shows it.
    bool m_bRunsAsOne = false;
    // A field that begins with a double quote runs to its closing quote (spreadsheet style).
    bool m_bQuotes = true;
    // Read as the decimal point in a field that holds no "."; none when 0.
    char m_OtherDecimalPoint = 0;
    // A field of blanks is an empty cell rather than a text.
    bool m_bBlankIsEmpty = false;
    // Whether a comment line (IsCommentLine) is one field: the whole line, without the blanks
    // around it.
    bool m_bCommentLinesWhole = false;
    // The lines that begin before this offset are one field each, the whole line without the
    // blanks around it: the title lines above a table's names line. Those that begin at one of
    // the offsets after it split nonetheless: an earlier block of the table (sorted).
    std::size_t m_nSplitFrom = 0;
    std::vector<std::size_t> m_SplitTitleLines;
    // The lines that begin at this offset or after it (a blank-separated table's data lines
    // and what follows them) are one field each, the whole line, when they hold no number: a
    // footer, a title between blocks. kNoOffset: none.
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);
    std::size_t m_nDataFrom = kNoOffset;
    // The empty fields put before those of the names line (the line that begins at
    // m_nSplitFrom, when that is before m_nDataFrom), so that the names stand over their
    // columns when the data lines begin with row names that the names line does not name.
    std::size_t m_nNamesShift = 0;
    // The fields before the first number of most data lines (their row names); a line from
    // m_nDataFrom on with more takes its first ones together as one field, so that a row name of
    // two words ("New Hampshire") keeps its numbers in their columns. 0: none taken together.
    std::size_t m_nLeadingTexts = 0;
    // The count of numbers that most data lines with row names end with: a line from
    // m_nDataFrom on whose first field is a word and that ends with at least as many takes the
    // fields before its last this many as its row name, numbers among them ("Datsun 710",
    // "Hornet 4 Drive"). 0: the row name ends at the first number.
    std::size_t m_nTrailingNumbers = 0;
    // The width of most data lines, their row names one field: a line of that width is a row
    // of the table, never a footer, even with a word last ("New Hampshire 3 4 good"). 0: unknown.
    std::size_t m_nTableWidth = 0;
    // The shape most rows of a blank-separated table agree on: where it is known, each line
    // from m_nDataFrom on splits as it fits the shape, or is one field, the whole line
    // (GTableShape), and the three counts above are left unused.
    std::optional<GTableShape> m_Shape;
    // A "#" outside quotes where a field begins, right after a number or right after a quoted
    // field ends the line's fields: what follows it on a data line is a comment, left out. One
    // inside or at the end of a word is the word's ("No#3", "A#").
    bool m_bTrailingComments = false;
    // By a field's index in its line: whether the blanks after the comma before it belong to
    // the separator (a comma file written with ", ", every line alike).
    std::vector<bool> m_BlanksAfterComma;

    // What a comment line begins with, blanks before it aside.
    static constexpr std::string_view kCommentMarks = "#%!";
    // Whether the line's first byte other than a blank or a tab is a comment mark.
    static bool IsCommentLine(std::string_view line);

    // Tabs and commas, as every layout but the export splits its data lines.
    static GTextFieldRule TabsAndCommas();
    // Tabs without quotes: the program's own export, whose numbers may carry the display's
    // decimal point.
    static GTextFieldRule Exported(char displayDecimalPoint);
    // Tabs only, or semicolons only, each reading decimal commas.
    static GTextFieldRule TabsWithDecimalCommas();
    static GTextFieldRule SemicolonsWithDecimalCommas();
    // Runs of blanks and tabs, as instruments and programs write columns of numbers lined up;
    // fields may be quoted (R writes its texts so), comment lines are whole, and so are the
    // lines that begin before splitFrom.
    static GTextFieldRule Blanks(std::size_t splitFrom = 0);

    // The rule for plain columns: blanks for a blank-separated table (GBlankSeparatedTable
    // tells its lines apart), and for numbers written with decimal commas between blanks
    // ("1,5  2,5": each field whole, a text);
    // otherwise from the first lines of the text that are no comment lines (outside quoted
    // fields, a quoted field being one that opens with a quote where a field begins, as the
    // reader takes it), from the line above the first one that holds mostly numbers (its names
    // line) when there is one: tabs when they hold tabs, semicolons when they hold semicolons
    // and no tabs, else tabs and commas. A line with commas but without the other separator
    // shows that commas separate fields, and keeps tabs and commas; where every line of those
    // that holds a number has blanks after the comma before a field, they belong to the
    // separator there.
    static GTextFieldRule ChooseForPlainColumns(std::string_view text);

    bool operator==(const GTextFieldRule&) const = default;
};
