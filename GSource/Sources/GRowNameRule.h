// GRowNameRule: which fields of a blank-separated table's data line make its row name. Where
// the table's rows end with the same count of numbers (R's print() and format()), the fields
// before that many last numbers are the row name whatever they hold ("Datsun 710", "Hornet 4
// Drive"); otherwise the words before the line's first number are. The table's reader
// (GBlankSeparatedTable) and the line splitter (GTextRecordReader) both ask it, each with its own
// fields judged by the one test of a field (GTableShape::KindOf), so that they agree on every
// line.
#pragma once

#include <cstddef>
#include <span>

class GRowNameRule {
public:
    // How many of the first fields are no number by isNumber: the words before the line's first
    // number (all of them when it holds none).
    template <class Field, class IsNumber>
    static std::size_t LeadingTexts(std::span<const Field> fields, IsNumber&& isNumber)
    {
        std::size_t count = 0;
        while (count < fields.size() && !isNumber(fields[count]))
            ++count;
        return count;
    }

    // How many of the last fields are numbers or missing ones by isNumberOrMissing.
    template <class Field, class IsNumberOrMissing>
    static std::size_t TrailingNumbers(std::span<const Field> fields,
                                       IsNumberOrMissing&& isNumberOrMissing)
    {
        std::size_t count = 0;
        while (count < fields.size() && isNumberOrMissing(fields[fields.size() - 1 - count]))
            ++count;
        return count;
    }

    // The fields that make the row name of a line `width` fields wide with `leadingTexts` words
    // before its first number, when the table's rows end with tableTrailing numbers (0: no such
    // count). lineTrailing() answers the line's own TrailingNumbers; it is asked only when the
    // answer depends on it.
    template <class LineTrailing>
    static std::size_t RowNameFields(std::size_t width, std::size_t leadingTexts,
                                     std::size_t tableTrailing, LineTrailing&& lineTrailing)
    {
        // A row name begins with a word; the numbers it holds are those before the row's own.
        if (tableTrailing >= 1 && leadingTexts >= 1 && lineTrailing() >= tableTrailing)
            return width - tableTrailing;
        return leadingTexts;
    }
};
