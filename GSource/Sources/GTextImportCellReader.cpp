#include "GSource/Sources/GTextImportCellReader.h"

#include <algorithm>
#include <string>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Sources/GTextImportNumber.h"
#include "GSource/Sources/GTextRecordReader.h"

namespace {

// The table's first data lines are read field by field, each column's first number from its
// text, which tells how the column shows its numbers; the records after them that hold numbers
// and empty fields only are read whole, a column's number there giving its places only.
constexpr int kDataLinesReadByField = 2;
// How far the reader gets between two releases of the text behind it.
constexpr std::size_t kReleaseStep = std::size_t{8} << 20;

bool IsAscii(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

bool IsBlank(std::string_view field)
{
    return field.find_first_not_of(' ') == std::string_view::npos;
}

// The longest field whose other decimal point is changed in place rather than in a copy.
constexpr std::size_t kShortField = 64;

// A short unquoted field without a "." with the other decimal point made one, as the general
// path changes it, written into the buffer; any other field as it is.
std::string_view WithPointMadeDot(std::string_view field, char point, char (&buffer)[kShortField])
{
    if (point == 0 || field.empty() || field.size() > kShortField || field[0] == '"' ||
        field.find('.') != std::string_view::npos)
        return field;
    std::replace_copy(field.begin(), field.end(), buffer, point, '.');
    return {buffer, field.size()};
}

// The copies a general field is read from when it cannot be read where it stands.
struct FieldCopies {
    char pointed[kShortField];
    std::string unquoted;
    std::string pointedUnquoted;
};

// A general field read by the import's number rule: as it stands, its other decimal point
// (none when 0) made a point; then its quotes taken off and, without a ".", its other point
// made a point. True with the value and the number's text (blanks around it aside); false with
// the text the field stands for (its quotes taken off). Either text may lie in `copies`.
bool ReadGeneralField(std::string_view field, char point, FieldCopies& copies, double* value,
                      std::string_view* read)
{
    // A number with a decimal comma is read where it stands as well, its comma made a point
    // (a field without one reads the same either way).
    const std::string_view plain = WithPointMadeDot(field, point, copies.pointed);
    if (ReadWholeImportNumber(plain, value)) {
        *read = plain;
        return true;
    }
    // Only a quoted field is read from a copy, its quotes taken off.
    std::string_view text = field;
    if (GTextRecordReader::IsQuoted(field)) {
        copies.unquoted = GTextRecordReader::FieldText(field);
        text = copies.unquoted;
    }
    // Only a field with the other decimal point and no "." is read from a changed copy.
    std::string_view number = text;
    if (point != 0 && text.find('.') == std::string_view::npos &&
        text.find(point) != std::string_view::npos) {
        copies.pointedUnquoted = text;
        std::replace(copies.pointedUnquoted.begin(), copies.pointedUnquoted.end(), point, '.');
        number = copies.pointedUnquoted;
    }
    if (ParseImportNumber(number, value)) {
        // The blanks around a number imply no precision.
        *read = WithoutNumberBlanks(number);
        return true;
    }
    *read = text;
    return false;
}

// A number read from its text (its point "."): how it is written.
void NoteNumberText(GTextImportColumn& column, std::string_view text, double value)
{
    column.NoteWritten(GWrittenForm::Of(text), value);
}

// Whether some column's next number must be noted from its text (NeedsWrittenText), which the
// quick path over whole records does not keep.
bool SomeColumnNeedsWrittenText(const std::vector<GTextImportColumn>& columns)
{
    return std::any_of(columns.begin(), columns.end(),
                       [](const GTextImportColumn& c) { return c.NeedsWrittenText(); });
}

}  // namespace

GTextImportCellReader::GTextImportCellReader(std::string_view text, GTextFieldRule rule)
    : m_Text(text), m_Rule(std::move(rule))
{}

bool GTextImportCellReader::Read(std::size_t start, std::size_t end, std::size_t fieldsToSkip,
                                 std::size_t columnCount, bool widens, std::size_t maxColumns,
                                 std::vector<GTextImportColumn>* columns)
{
    // Every column is sized once, for at most one cell per line end of the region.
    const std::size_t regionStart = std::min(start, m_Text.size());
    const std::size_t regionEnd = std::min(end + 1, m_Text.size());
    m_nReservedRows = 1 + CountLineEndBytes(m_Text.substr(
                              regionStart, std::max(regionStart, regionEnd) - regionStart));
    columns->clear();
    columns->reserve(columnCount);
    for (std::size_t i = 0; i < columnCount; ++i)
        AddColumn(columns, 0);

    GTextRecordReader reader(m_Text, m_Rule, start);
    // Room for a record of every column at once: a wide file's records would otherwise regrow
    // it into fresh memory several times.
    std::vector<GTextRecordField> fields;
    fields.reserve(columns->size());
    std::vector<double> numbers(columns->size());
    std::vector<int> places(columns->size());
    std::vector<std::uint8_t> empties(columns->size());
    // Whether the last record was numbers and empty fields only, as most records of such a
    // file are: the next is then tried as one first.
    bool numbersOnly = true;
    std::size_t rows = 0;
    // The data lines read, counted up to kDataLinesReadByField.
    int dataLines = 0;
    // Whether a column's next number must be read from its text: records then go field by
    // field.
    bool textWanted = true;
    std::size_t released = start;
    for (std::size_t before = reader.Position(); before < end; before = reader.Position()) {
        if (m_ReleaseBehind && before - released >= kReleaseStep) {
            m_ReleaseBehind(before);
            released = before;
        }
        // The common record, a number or an empty field for each column, goes straight into
        // the columns.
        if (numbersOnly && fieldsToSkip == 0 && dataLines == kDataLinesReadByField &&
            !textWanted &&
            reader.NextNumberRecord({numbers.data(), columns->size()},
                                    {places.data(), columns->size()},
                                    {empties.data(), columns->size()})) {
            ++rows;
            AppendNumberRecord(numbers, places, empties, columns);
            textWanted = SomeColumnNeedsWrittenText(*columns);
            continue;
        }
        if (!reader.NextTypedRecord(fields))
            break;
        numbersOnly = std::all_of(fields.begin(), fields.end(), [](const GTextRecordField& f) {
            return f.kind == GTextRecordField::Kind::kNumber ||
                   f.kind == GTextRecordField::Kind::kEmpty;
        });
        const std::size_t first = std::min(fieldsToSkip, fields.size());
        const std::size_t width = fields.size() - first;
        if (widens && width > columns->size()) {
            if (width > maxColumns)
                return false;
            while (columns->size() < width)
                AddColumn(columns, rows);
            numbers.resize(columns->size());
            places.resize(columns->size());
            empties.resize(columns->size());
        }
        ++rows;
        const std::size_t filled = std::min(width, columns->size());
        if (dataLines < kDataLinesReadByField && IsDataLine(fields, first, filled))
            ++dataLines;
        for (std::size_t i = 0; i < filled; ++i)
            AppendTypedField((*columns)[i], fields[first + i]);
        // A record with fewer fields gives empty fields at its end.
        for (std::size_t i = filled; i < columns->size(); ++i)
            AppendEmptyField((*columns)[i]);
        textWanted = SomeColumnNeedsWrittenText(*columns);
    }
    return true;
}

bool GTextImportCellReader::IsDataLine(const std::vector<GTextRecordField>& fields,
                                       std::size_t first, std::size_t count) const
{
    if (fields.empty() || GTextFieldRule::IsCommentLine(fields.front().bytes))
        return false;
    const auto end = fields.begin() + static_cast<std::ptrdiff_t>(first + count);
    return std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(first), end,
                       [this](const GTextRecordField& field) { return ReadsAsNumber(field); });
}

bool GTextImportCellReader::ReadsAsNumber(const GTextRecordField& field) const
{
    using Kind = GTextRecordField::Kind;
    if (field.kind != Kind::kGeneral)
        return field.kind == Kind::kNumber;
    FieldCopies copies;
    double value = 0.0;
    std::string_view read;
    return ReadGeneralField(field.bytes, m_Rule.m_OtherDecimalPoint, copies, &value, &read);
}

void GTextImportCellReader::AddColumn(std::vector<GTextImportColumn>* columns,
                                      std::size_t rows) const
{
    GTextImportColumn& column = columns->emplace_back();
    column.ExpectRows(m_nReservedRows);
    for (std::size_t row = 0; row < rows; ++row)
        AppendEmptyField(column);
}

void GTextImportCellReader::AppendField(GTextImportColumn& column, std::string_view field) const
{
    FieldCopies copies;
    double value = 0.0;
    std::string_view read;
    if (!ReadGeneralField(field, m_Rule.m_OtherDecimalPoint, copies, &value, &read)) {
        AppendText(column, read);
        return;
    }
    NoteNumberText(column, read, value);
    column.AppendNumber(value);
}

namespace {

// A number the quick scan read, with its decimal places.
void AppendScannedNumber(GTextImportColumn& column, double value, int places)
{
    column.AppendNumber(value);
    column.NotePlaces(places);
}

}  // namespace

void GTextImportCellReader::AppendNumberRecord(const std::vector<double>& numbers,
                                               const std::vector<int>& places,
                                               const std::vector<std::uint8_t>& empties,
                                               std::vector<GTextImportColumn>* columns) const
{
    // What an empty field is in a column whose rows differ.
    const GTextImportColumn::Filled emptyField = m_Rule.m_bBlankIsEmpty
                                                     ? GTextImportColumn::Filled::kEmptyCell
                                                     : GTextImportColumn::Filled::kValidText;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        GTextImportColumn& column = (*columns)[i];
        if (column.KeepsWhatEachRowHolds()) {
            column.AppendNumberOrOther(numbers[i], places[i], empties[i] != 0, emptyField);
            continue;
        }
        if (empties[i] != 0) {
            AppendEmptyField(column);
            continue;
        }
        AppendScannedNumber(column, numbers[i], places[i]);
    }
}

void GTextImportCellReader::AppendTypedField(GTextImportColumn& column,
                                             const GTextRecordField& field) const
{
    using Kind = GTextRecordField::Kind;
    switch (field.kind) {
    case Kind::kNumber: AppendReadNumber(column, field); return;
    case Kind::kEmpty: AppendEmptyField(column); return;
    // The reader tells a text only of ASCII bytes.
    case Kind::kText: AppendText(column, field.bytes, true); return;
    case Kind::kGeneral:
    default: AppendField(column, field.bytes); return;
    }
}

void GTextImportCellReader::AppendReadNumber(GTextImportColumn& column,
                                             const GTextRecordField& field) const
{
    // The record reader read the value and the places that AppendField would read again from
    // the text; how a number is written is left to take where the column needs it.
    if (!column.NeedsWrittenText() && !IsWrittenWithExponent(field.bytes)) {
        AppendScannedNumber(column, field.value, field.places);
        return;
    }
    if (field.bytes.size() > kShortField) {
        AppendField(column, field.bytes);
        return;
    }
    char buffer[kShortField];
    const std::string_view plain =
        WithPointMadeDot(field.bytes, m_Rule.m_OtherDecimalPoint, buffer);
    NoteNumberText(column, plain, field.value);
    column.AppendNumber(field.value);
}

void GTextImportCellReader::AppendText(GTextImportColumn& column, std::string_view text,
                                       bool ascii) const
{
    if (m_Rule.m_bBlankIsEmpty && IsBlank(text))
        AppendEmptyField(column);
    else if (ascii || IsAscii(text))
        column.AppendText(text);
    else
        column.AppendText(ToValidUtf8(std::string(text)));
}

void GTextImportCellReader::AppendEmptyField(GTextImportColumn& column) const
{
    if (m_Rule.m_bBlankIsEmpty)
        column.AppendEmptyCell();
    else
        column.AppendText(std::string());
}
