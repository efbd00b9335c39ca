// GBlankSeparatedTable: tells whether a text is a table whose fields are separated by runs of
// blanks (a tab among them being one more blank), as instruments, R's write.table and print(),
// gnuplot and NIST's reference files write them, and how its lines split.
//
// A data line splits at blanks into two fields or more and holds mostly numbers, or ends with a
// number, as a line beside it of the same width does (words before the numbers: R's CO2); a
// line of numbers alone, however short, is a data line too where a data line of two fields or
// more stands. Numbers a cell cannot hold (1e30, 5e-324) count as numbers here: they are kept as
// texts in their own fields. What follows a "#" that begins a field or ends a number on a line
// is a comment, no field; a "#" in a word is the word's ("No#3"). The table
// begins at the longest run of data lines (comment lines and lines of blanks standing
// anywhere); the line just above it is its names line when it holds no number and has no more
// fields than most data lines, its names then standing over the last columns (the first ones
// hold row names).
// From the table's first line on, every line that holds a number splits, whatever its width
// (rows of other widths are padded), except a footer of words (words before its first number
// beyond the row names, and a word last), and the others are one text each (footers, titles
// between blocks); above the names line only the lines of blocks of the table's kind split
// (two data lines or more, most of them as wide as the table's), the others are titles, one
// text each, the values of a title page (NIST's certified values) included. Where most data
// lines end with the same count of numbers after a row name, the fields before that many last
// numbers are the row name whatever they hold ("Datsun 710", "Hornet 4 Drive"); a row name of
// more words than the shortest ("New Hampshire" beside "Ohio") is one field, so that its
// numbers stay in their columns; words before the numbers that every row has (R's CO2 written
// without quotes) stay fields of their own.
//
// Where one shape is shared by most lines that hold numbers and by two lines or more
// (GTableShape: the row name, then columns of numbers and of words, as most rows agree on
// them), it decides instead: the table begins at the run of lines holding the most rows of that
// shape (its titles above it are one text each, "key: value" lines and their numbers
// included), each line from there splits as it fits the shape or is one text, and a row of
// the shape is a data line however many words it holds, where the shape's columns hold more
// numbers than words or its rows are most lines of the text.
//
// The text is no blank-separated table when no data line begins near its start, when commas or
// semicolons separate its fields (a line split at them holds mostly numbers, or every line that
// holds a number is split at them, whatever blanks follow them, a comma right after a number
// splitting a line too: "a 1 3, z 3"; commas separate no fields where
// a field between them holds numbers lined up with blanks, as a row name "AARONSON,L.H." before
// its numbers), or when no more data lines are written with blanks between fields than with
// tabs between fields that hold words and blanks ("1\tred apple\t3": tabs separate those
// fields; in "1\t2   3" blanks and tabs both separate numbers).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Sources/GTextFieldRule.h"

class GBlankSeparatedTable {
public:
    // The rule that splits the text's lines (GTextFieldRule::Blanks, with where its names line
    // and data lines begin); none when the text is no blank-separated table.
    static std::optional<GTextFieldRule> FindRule(std::string_view text);

    // Whether at least one field is a number, quotes and blanks around it aside, and no fewer
    // fields are numbers than are texts, among the first 64 fields; empty fields count for
    // neither.
    static bool HoldsMostlyNumbers(const std::vector<std::string_view>& fields);

    // Whether a field is a number by the import's rule, quotes and blanks around it aside.
    static bool IsNumberField(std::string_view field);
    // Whether a field is written as a number, quotes and blanks around it aside, whether a cell
    // holds it or not (1e30), whatever letter writes its exponent (1.5D+03).
    static bool IsWrittenAsNumber(std::string_view field);
    // Whether a field is written as a missing number (NA, NaN, inf), as the last fields of a row
    // may be, quotes and blanks around it aside.
    static bool IsWrittenAsMissing(std::string_view field);

private:
    // What separates a line's fields: blanks alone, tabs (between fields that hold blanks), or
    // either (tabs where blanks could stand).
    enum class Separators {
        kBlanks,
        kTabs,
        kEither
    };
    // What a line that is no comment tells of the table.
    struct Line {
        std::size_t start = 0;
        std::size_t width = 0;
        // Its fields' kinds (GTableShape::KindsOf).
        std::string kinds;
        // Whether its first field ends with a colon, a key before its value ("Boxcar: 2").
        bool keyFirst = false;
        // The fields before its first number (all of them when it holds none).
        std::size_t leadingTexts = 0;
        bool holdsNumber = false;
        bool mostlyNumbers = false;
        bool endsWithNumber = false;
        // The numbers, missing ones included, the line ends with.
        std::size_t trailingNumbers = 0;
        // Whether all its fields are numbers.
        bool numbersOnly = false;
        // Whether commas or semicolons separate its fields (see the top).
        bool otherSeparators = false;
        bool dataLine = false;
        Separators separators = Separators::kBlanks;
    };

    explicit GBlankSeparatedTable(std::string_view text) : m_Text(text) {}

    std::optional<GTextFieldRule> Find();
    // Takes the line that begins at start, split at blanks into fields; false when it shows
    // that the text is no blank-separated table.
    bool TakeLine(std::size_t start, const std::vector<std::string_view>& fields);
    static Separators SeparatorsOf(std::string_view line);
    // Whether a field outside quotes holds a comma or a semicolon, and no field between them
    // holds two numbers lined up with blanks.
    static bool SplitsAtOtherSeparators(std::string_view line,
                                        const std::vector<std::string_view>& fields);
    // Whether a field is a number that a comma or a semicolon ends ("3,"): the line is split at
    // them, when every line that holds a number is ("a 1 3, z 3").
    static bool EndsNumberWithOtherSeparator(const std::vector<std::string_view>& fields);
    // Whether every line that holds a number is split at commas or semicolons.
    bool EveryNumberLineSplitsAtOtherSeparators() const;
    // The fields of the line that stand before its row's numbers (see the top), when the
    // table's rows end with `trailing` numbers.
    static std::size_t RowNameFields(const Line& line, std::size_t trailing);
    // Marks the data lines (see the top), the rows that fit the shape most lines agree on among
    // them; whether there is one.
    bool MarkDataLines(const std::optional<GTableShape>& shape);
    // The index of the first line of the longest run of data lines.
    std::size_t FirstLineOfLongestRun() const;
    // The rule for the table whose first data line is lines[first].
    GTextFieldRule RuleFor(std::size_t first) const;
    // The rule for the table whose rows most lines fit the shape of.
    GTextFieldRule RuleForShape(const GTableShape& shape) const;
    // Where the lines of the blocks above lines[first] begin that are of the table's kind: two
    // data lines or more, most of them `width` fields wide.
    std::vector<std::size_t> EarlierBlocksLines(std::size_t first, std::size_t width) const;
    // The offset where the line holding the field begins.
    std::size_t LineStart(std::string_view field) const;

    std::string_view m_Text;
    std::vector<Line> m_Lines;
};
