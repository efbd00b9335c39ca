// GTextRecordReader: walks the records of a delimited text held in memory and finds their
// fields in place, by a GTextFieldRule. A record is a line, except that a quoted field may run
// over line ends: it begins with a double quote and ends at the matching closing quote, a
// doubled quote inside standing for one quote; separators and line ends inside belong to the
// field. A field whose quote is never closed is read as an unquoted one. Empty lines are no
// records, nor, where runs of separators count as one, lines of separators only. A comment or
// title line that the rule reads whole is one field. A field is a view of its bytes, quotes
// included; FieldText gives its text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Sources/GTextFieldRule.h"

// A field of a record as GTextRecordReader::NextTypedRecord reads it: its bytes (quotes
// included) and what they are.
struct GTextRecordField {
    enum class Kind : std::uint8_t {
        // A plain number read exactly (see ScanImportNumber): value and places hold it.
        kNumber,
        // Nothing between its separators.
        kEmpty,
        // Unquoted ASCII, and no number by the import's rule (see HasImportNumberForm): a text
        // as it stands.
        kText,
        // A quoted field, one that may be a number the quick scan does not read (a "+", blanks
        // around it, many digits), or one with bytes beyond ASCII: for the general rule to read.
        kGeneral
    };
    std::string_view bytes;
    double value = 0.0;
    int places = 0;
    Kind kind = Kind::kGeneral;
};

class GTextRecordReader {
public:
    GTextRecordReader(std::string_view text, const GTextFieldRule& rule, std::size_t position = 0);

    // The next record's fields; false at the end of the text.
    bool NextRecord(std::vector<std::string_view>& fields);

    // The next record when it is exactly values.size() fields that are each a plain number read
    // exactly (see ScanImportNumber), its values in values, taken as NextRecord takes a record;
    // false, with nothing taken, for any other record, which NextRecord then reads. When
    // places is as long as values, it gets the decimal places each number is written with, and
    // a record holding a number written with an exponent is left to the other readers too.
    // When empties is as long as values and a field may be empty (runs of separators do not
    // count as one), an empty field (nothing between its separators) is taken as well: its
    // value 0, empties 1 there (0 for a number).
    bool NextNumberRecord(std::span<double> values, std::span<int> places = {},
                          std::span<std::uint8_t> empties = {});

    // The next record's fields, each with what it is, in one pass over its bytes; false at the
    // end of the text. The fields and the position are those NextRecord gives.
    bool NextTypedRecord(std::vector<GTextRecordField>& fields);

    // Right after the last byte of the record taken last (before its line end).
    std::size_t Position() const { return m_Position; }

    // Whether a field's view is a quoted field.
    static bool IsQuoted(std::string_view field);
    // A whole line (or any bytes) as one field: a text.
    static GTextRecordField WholeLineField(std::string_view line);
    // The field's text: a quoted field without its quotes, doubled quotes made single, and
    // whatever followed its closing quote appended; any other field as it stands.
    static std::string FieldText(std::string_view field);

private:
    bool IsLineEnd(char c) const { return c == '\r' || c == '\n'; }
    bool IsSeparator(char c) const { return m_Separator[static_cast<unsigned char>(c)]; }
    // Reads the field that begins at the offset into field; where it ends.
    std::size_t ReadTypedField(std::size_t start, GTextRecordField& field);
    // Reads the rest of a field that is no plain number, from `from` on, into field: a text
    // when it is ASCII and either noNumber is set or its form is no number's, else a field for
    // the general rule. Where it ends.
    std::size_t ReadFieldRest(std::size_t start, const char* from, bool noNumber,
                              GTextRecordField& field) const;
    // Where the line that holds the offset ends.
    std::size_t LineEnd(std::size_t at) const;
    // Whether a comment that ends the line's fields begins at the offset (see
    // GTextFieldRule::m_bTrailingComments).
    bool IsCommentStart(std::size_t at) const;
    // Where an unquoted field from start to stop ends when the rule reads trailing comments: at
    // its "#" when what stands before it is a number ("3# x"), else at stop, the "#" being a
    // word's ("No#3", "A#").
    std::size_t CommentCut(std::size_t start, std::size_t stop) const;
    // Past the separator at the offset, and past the blanks after a comma where they belong to
    // it before the line's field nextField (GTextFieldRule::m_BlanksAfterComma).
    std::size_t PastSeparator(std::size_t at, std::size_t nextField) const;
    // Whether the line that begins at start is one field, the whole line: a comment line, or a
    // title line (see GTextFieldRule::m_nSplitFrom).
    bool IsWholeLine(std::size_t start) const;
    // Shapes the record just read, from the rule's names line on, by what its fields hold (see
    // GTextFieldRule::m_nDataFrom and the fields after it): empty fields before the names
    // line's, one field for a line without a number (a footer), a row name of several words as
    // one field.
    template <class Field>
    void ShapeRecord(std::vector<Field>& fields) const;
    // Shapes a data line by the table's shape (GTextFieldRule::m_Shape): its row name one
    // field, or the whole line one field when it does not split.
    template <class Field>
    void ShapeByTable(std::vector<Field>& fields) const;
    // Takes the first `joined` fields together as one, the row name.
    template <class Field>
    void JoinRowName(std::vector<Field>& fields, std::size_t joined) const;
    // Reads the next record's fields with readField(start), which answers where the field
    // ends, or, for a line that is one field, with takeWholeLine(its text without the blanks
    // around it); false at the end of the text.
    template <class ReadField, class TakeWholeLine>
    bool ReadRecordWith(ReadField&& readField, TakeWholeLine&& takeWholeLine);
    // Where the field that begins at the offset ends.
    std::size_t FieldEnd(std::size_t start);
    // The offset of the quote closing a quoted field that opens at start; npos when none.
    std::size_t ClosingQuote(std::size_t start);
    // Past the separators that may stand before a field at the offset: a run of them when runs
    // count as one, none otherwise.
    std::size_t SkipSeparatorRun(std::size_t at) const;

    std::string_view m_Text;
    GTextFieldRule m_Rule;
    std::size_t m_Position = 0;
    // Where the record taken last begins (its line's first byte), and whether it was a line
    // read whole as the comment it is.
    std::size_t m_nRecordStart = 0;
    bool m_bRecordWhole = false;
    // Whether the rule splits some lines by what they hold (ShapeRecord).
    bool m_bShapesLines = false;
    // The kinds of the fields of the line being shaped, kept to spare an allocation a line.
    mutable std::string m_Kinds;
    std::array<bool, 256> m_Separator{};
    std::array<bool, 256> m_FieldStop{};
    // The bytes that end a field that is a number: those that end any field, and a comment's
    // "#" where the rule reads trailing comments.
    std::array<bool, 256> m_NumberStop{};
    // The rule's other decimal point, unless it also separates fields; 0 for none.
    char m_OtherDecimalPoint = 0;
    // The bytes a field that is a number may begin with, blanks included.
    std::array<bool, 256> m_NumberStart{};
    // The bytes that cannot follow the leading digits of a field that is a number: all but
    // digits, points, an exponent's "e", blanks and the bytes that end a field.
    std::array<bool, 256> m_NoNumberAfterDigits{};
    // Whether the rule's other decimal point is no byte that a number holds anyway, so that a
    // field's bytes alone can tell that it is no number.
    bool m_bPlainPoint = true;
};

// The fields of a single line split at runs of the separators, leading ones skipped, quoted
// fields read as GTextRecordReader reads them (FieldText gives their texts).
std::vector<std::string_view> SplitQuotedFields(std::string_view line, std::string_view separators);
