// GTableShape: the shape that most rows of a blank-separated table agree on, and how one line
// fits it. A row is its row name (none, or one field or more, which may be several words
// taken together), then the table's columns, each holding numbers or words: R's print() of
// mtcars with a text column ("Hornet 4 Drive  21.4 6 ... automatic 3 1"), a survey's
// "Cheerios 110 2.5 6 enriched". A line's fields are told apart by one judgement, KindOf, as
// a number, a missing number (NA, NaN, Inf) or a word, one letter a field; the table's reader
// (GBlankSeparatedTable) and the line splitter (GTextRecordReader) both judge by it, so that
// they agree on every line.
//
// A line that fits the shape splits into its columns, its row name one field. A line that does
// not fit splits as it stands only when every field lands in a column of its kind (a word may
// stand in a column of numbers, as a text in its column; a number never stands in a column of
// words; fields past the last column widen the table) and it is no footer of words ("End of
// data. 3 readings."); any other line is kept whole, one text, so that no number is moved to
// another column.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GTableShape {
public:
    // The kinds of a field, one letter each.
    static constexpr char kNumber = 'n';
    static constexpr char kMissing = 'm';
    static constexpr char kWord = 'w';
    // What Split answers for a line kept whole.
    static constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);

    // The judgement of one field, quotes and blanks around it aside: a number when it is written
    // as one, whether a cell holds it or not (1e30) and whatever letter writes its exponent
    // (Fortran's 1.5D+03); a missing number as R and pandas write one; else a word. An empty
    // field is a word (an empty text).
    static char KindOf(std::string_view field);
    // The kinds of the fields, one letter each, judged by KindOf.
    static std::string KindsOf(std::span<const std::string_view> fields);

    // The shape that most of the lines agree on, given their kinds (lines without a number say
    // nothing); none when no shape is shared by two lines and by more than half of the lines
    // that hold numbers.
    static std::optional<GTableShape> Find(const std::vector<std::string>& lineKinds);

    // How the line of these kinds splits: the count of its first fields taken together as its
    // row name (1 when none are joined), or kWholeLine.
    std::size_t Split(std::string_view kinds) const;
    // Whether the line is a row of the table's shape: a line that splits, beginning as the
    // table's rows begin (with a word where they have row names, else with a number).
    bool IsRow(std::string_view kinds) const;
    // Whether the line fits the shape itself, a row name of numbers included where the table's
    // names allow them.
    bool Fits(std::string_view kinds) const { return FitJoined(kinds) != kWholeLine; }

    // Whether its columns hold more numbers (missing ones included) than words.
    bool HoldsMostlyNumbers() const;
    // The kinds of the columns after the row name.
    const std::string& Columns() const { return m_Columns; }
    // The fields of the fewest row name (0: the table has no row names).
    std::size_t NameFields() const { return m_nNameFields; }
    // The width of a row, its row name one field.
    std::size_t Width() const { return m_nNameFields + m_Columns.size(); }

    bool operator==(const GTableShape&) const = default;

private:
    GTableShape(std::string columns, std::size_t nameFields, bool namesHoldNumbers)
        : m_Columns(std::move(columns)), m_nNameFields(nameFields),
          m_bNamesHoldNumbers(namesHoldNumbers)
    {}

    // The fields joined as the row name when the line fits the shape, else kWholeLine.
    std::size_t FitJoined(std::string_view kinds) const;
    // The same for a line that does not fit, split as it stands (see the top).
    std::size_t LandJoined(std::string_view kinds) const;
    // How many of the fields after a row name, of these kinds, are words in columns of numbers.
    std::size_t WordsForNumbers(std::string_view columns) const;
    // Whether the fields after a row name, of these kinds, put no number in a column of words.
    bool NoNumberAmongWords(std::string_view columns) const;
    // Whether a row name of these kinds may be one: it begins with a word, and numbers in it
    // stand before one of its words ("Hornet 4 Drive") or the table's names allow them.
    bool IsRowName(std::string_view name) const;

    std::string m_Columns;
    std::size_t m_nNameFields = 0;
    // Whether a row name may end with numbers ("Datsun 710"): the rows end with a column of
    // words, or some row names are several words.
    bool m_bNamesHoldNumbers = false;
};
