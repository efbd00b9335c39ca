#include "GSource/Sources/GTextRecordReader.h"

#include <algorithm>
#include <cstring>

#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Sources/GBlankSeparatedTable.h"
#include "GSource/Sources/GRowNameRule.h"
#include "GSource/Sources/GTableShape.h"
#include "GSource/Sources/GTextImportNumber.h"

GTextRecordReader::GTextRecordReader(std::string_view text, const GTextFieldRule& rule,
                                     std::size_t position)
    : m_Text(text), m_Rule(rule), m_Position(std::min(position, text.size()))
{
    m_bShapesLines = m_Rule.m_nSplitFrom > 0 || m_Rule.m_nDataFrom != GTextFieldRule::kNoOffset;
    for (char c : m_Rule.m_Separators) {
        m_Separator[static_cast<unsigned char>(c)] = true;
        m_FieldStop[static_cast<unsigned char>(c)] = true;
    }
    m_FieldStop['\r'] = true;
    m_FieldStop['\n'] = true;
    // A "#" ends a number, not a word ("No#3", "A#"): see CommentCut.
    m_NumberStop = m_FieldStop;
    if (m_Rule.m_bTrailingComments)
        m_NumberStop['#'] = true;
    if (!IsSeparator(m_Rule.m_OtherDecimalPoint))
        m_OtherDecimalPoint = m_Rule.m_OtherDecimalPoint;
    // What a number's text may begin with, blanks around it aside.
    for (char c : std::string_view("+-.0123456789 \t"))
        m_NumberStart[static_cast<unsigned char>(c)] = true;
    const char point = m_Rule.m_OtherDecimalPoint;
    m_NumberStart[static_cast<unsigned char>(point)] = true;
    m_bPlainPoint =
        point == 0 || std::string_view("0123456789+-eE \t").find(point) == std::string_view::npos;
    m_NoNumberAfterDigits.fill(true);
    for (char c : std::string_view("0123456789.eE \t"))
        m_NoNumberAfterDigits[static_cast<unsigned char>(c)] = false;
    m_NoNumberAfterDigits[static_cast<unsigned char>(point)] = false;
    for (std::size_t c = 0; c < m_NumberStop.size(); ++c) {
        if (m_NumberStop[c])
            m_NoNumberAfterDigits[c] = false;
    }
}

template <class ReadField, class TakeWholeLine>
bool GTextRecordReader::ReadRecordWith(ReadField&& readField, TakeWholeLine&& takeWholeLine)
{
    std::size_t at = m_Position;
    const std::size_t size = m_Text.size();
    for (;;) {
        while (at < size && IsLineEnd(m_Text[at]))
            ++at;
        if (at >= size) {
            m_Position = size;
            return false;
        }
        // With runs counting as one, a line of separators only holds no field: no record.
        const std::size_t first = SkipSeparatorRun(at);
        if (!m_Rule.m_bRunsAsOne || (first < size && !IsLineEnd(m_Text[first])))
            break;
        at = first;
    }
    m_nRecordStart = at;
    m_bRecordWhole = IsWholeLine(at);
    std::size_t fieldsRead = 0;
    if (m_bRecordWhole) {
        const std::size_t end = LineEnd(at);
        takeWholeLine(WithoutNumberBlanks(m_Text.substr(at, end - at)));
        m_Position = end;
        return true;
    }
    for (;;) {
        if (m_Rule.m_bRunsAsOne) {
            while (at < size && IsSeparator(m_Text[at]))
                ++at;
            if (at >= size || IsLineEnd(m_Text[at]))
                break;
        }
        if (IsCommentStart(at)) {
            at = LineEnd(at);
            break;
        }
        at = readField(at);
        ++fieldsRead;
        if (m_Rule.m_bRunsAsOne)
            continue;
        // Single separators: one after the last field opens an empty one.
        if (at >= size || !IsSeparator(m_Text[at]))
            break;
        at = PastSeparator(at, fieldsRead);
    }
    m_Position = at;
    return true;
}

std::size_t GTextRecordReader::LineEnd(std::size_t at) const
{
    while (at < m_Text.size() && !IsLineEnd(m_Text[at]))
        ++at;
    return at;
}

bool GTextRecordReader::IsCommentStart(std::size_t at) const
{
    return m_Rule.m_bTrailingComments && at < m_Text.size() && m_Text[at] == '#';
}

std::size_t GTextRecordReader::CommentCut(std::size_t start, std::size_t stop) const
{
    if (!m_Rule.m_bTrailingComments)
        return stop;
    const std::size_t mark = m_Text.substr(start, stop - start).find('#');
    if (mark == std::string_view::npos)
        return stop;
    return GBlankSeparatedTable::IsWrittenAsNumber(m_Text.substr(start, mark)) ? start + mark
                                                                               : stop;
}

std::size_t GTextRecordReader::PastSeparator(std::size_t at, std::size_t nextField) const
{
    const bool comma = m_Text[at] == ',';
    ++at;
    if (comma && nextField < m_Rule.m_BlanksAfterComma.size() &&
        m_Rule.m_BlanksAfterComma[nextField]) {
        while (at < m_Text.size() && m_Text[at] == ' ')
            ++at;
    }
    return at;
}

bool GTextRecordReader::IsWholeLine(std::size_t start) const
{
    if (start < m_Rule.m_nSplitFrom) {
        // A title line, unless it is a line of an earlier block.
        return !std::binary_search(m_Rule.m_SplitTitleLines.begin(), m_Rule.m_SplitTitleLines.end(),
                                   start);
    }
    if (!m_Rule.m_bCommentLinesWhole)
        return false;
    const std::size_t first = m_Text.find_first_not_of(" \t", start);
    return first != std::string_view::npos &&
           GTextFieldRule::kCommentMarks.find(m_Text[first]) != std::string_view::npos;
}

bool GTextRecordReader::NextRecord(std::vector<std::string_view>& fields)
{
    fields.clear();
    const bool read = ReadRecordWith(
        [this, &fields](std::size_t start) {
            const std::size_t end = FieldEnd(start);
            fields.push_back(m_Text.substr(start, end - start));
            return end;
        },
        [&fields](std::string_view line) { fields.push_back(line); });
    if (read && !m_bRecordWhole && m_bShapesLines)
        ShapeRecord(fields);
    return read;
}

bool GTextRecordReader::NextTypedRecord(std::vector<GTextRecordField>& fields)
{
    fields.clear();
    const bool read = ReadRecordWith(
        [this, &fields](std::size_t start) { return ReadTypedField(start, fields.emplace_back()); },
        [&fields](std::string_view line) { fields.push_back(WholeLineField(line)); });
    if (read && !m_bRecordWhole && m_bShapesLines)
        ShapeRecord(fields);
    return read;
}

GTextRecordField GTextRecordReader::WholeLineField(std::string_view line)
{
    // A whole line is a text, whatever it holds; the general rule makes valid UTF-8 of one with
    // other bytes than ASCII.
    GTextRecordField field;
    field.bytes = line;
    const bool ascii =
        std::none_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
    field.kind = ascii ? GTextRecordField::Kind::kText : GTextRecordField::Kind::kGeneral;
    return field;
}

// ---- Lines split by what they hold (blank-separated tables) ----

namespace {

std::string_view BytesOf(std::string_view field) { return field; }
std::string_view BytesOf(const GTextRecordField& field) { return field.bytes; }

// The one judgement of a field that the table's reader makes too (GTableShape::KindOf); a
// number the record reader read is one by it.
char KindOf(std::string_view field) { return GTableShape::KindOf(field); }
char KindOf(const GTextRecordField& field)
{
    return field.kind == GTextRecordField::Kind::kNumber ? GTableShape::kNumber
                                                         : GTableShape::KindOf(field.bytes);
}

// Whether the field is written as a number, whether a cell holds it or not.
template <class Field>
bool IsNumber(const Field& field)
{
    return KindOf(field) == GTableShape::kNumber;
}

// Whether the field is written as a number or as a missing one.
template <class Field>
bool IsNumberOrMissing(const Field& field)
{
    return KindOf(field) != GTableShape::kWord;
}

// Whether a line with words before its first number beyond the row names is a footer of words
// ("End of data. 5 readings."): fewer numbers than words, and a word last.
template <class Field>
bool IsFooterOfWords(const std::vector<Field>& fields)
{
    if (IsNumberOrMissing(fields.back()))
        return false;
    const auto numbers = static_cast<std::size_t>(std::count_if(
        fields.begin(), fields.end(), [](const Field& field) { return IsNumber(field); }));
    return numbers * 2 < fields.size();
}

std::string_view MadeField(std::string_view bytes, const std::string_view*) { return bytes; }
GTextRecordField MadeField(std::string_view bytes, const GTextRecordField*)
{
    return GTextRecordReader::WholeLineField(bytes);
}

std::string_view EmptyField(std::string_view at, const std::string_view*) { return at; }
GTextRecordField EmptyField(std::string_view at, const GTextRecordField*)
{
    GTextRecordField field;
    field.bytes = at;
    field.kind = GTextRecordField::Kind::kEmpty;
    return field;
}

}  // namespace

template <class Field>
void GTextRecordReader::ShapeRecord(std::vector<Field>& fields) const
{
    const std::size_t start = m_nRecordStart;
    // Picks the overloads that make fields of this kind.
    const Field* const kind = nullptr;
    if (fields.empty())
        return;
    // The title lines were read whole (IsWholeLine); the lines of an earlier block of the table
    // split as its rows do.
    if (start < m_Rule.m_nSplitFrom) {
        if (m_Rule.m_Shape)
            ShapeByTable(fields);
        return;
    }
    if (start < m_Rule.m_nDataFrom) {
        // The names line, after the fields of the row names it does not name.
        if (start == m_Rule.m_nSplitFrom)
            fields.insert(fields.begin(), m_Rule.m_nNamesShift,
                          EmptyField(m_Text.substr(start, 0), kind));
        return;
    }
    if (m_Rule.m_Shape) {
        ShapeByTable(fields);
        return;
    }
    const std::span<const Field> all(fields);
    const std::size_t leading =
        GRowNameRule::LeadingTexts(all, [](const Field& field) { return IsNumber(field); });
    const std::size_t rowName = m_Rule.m_nLeadingTexts;
    const std::size_t shapedWidth =
        rowName >= 1 && leading > rowName ? fields.size() - (leading - rowName) : fields.size();
    // Only after a row name can a line of words and numbers of the table's width be a row: in a
    // table without row names such a line is a footer.
    const bool tableRow =
        rowName >= 1 && m_Rule.m_nTableWidth != 0 && shapedWidth == m_Rule.m_nTableWidth;
    if (leading == fields.size() || (leading > rowName && !tableRow && IsFooterOfWords(fields))) {
        // A footer or a title between blocks.
        const std::string_view line = m_Text.substr(start, m_Position - start);
        fields.assign(1, MadeField(WithoutNumberBlanks(line), kind));
        return;
    }
    // The row name: the fields before the row's last numbers where the table's rows end with
    // a count of them, else the words before its first number.
    const std::size_t names =
        GRowNameRule::RowNameFields(fields.size(), leading, m_Rule.m_nTrailingNumbers, [&all] {
            return GRowNameRule::TrailingNumbers(
                all, [](const Field& field) { return IsNumberOrMissing(field); });
        });
    if (rowName == 0 || names <= rowName)
        return;
    JoinRowName(fields, names - rowName + 1);
}

template <class Field>
void GTextRecordReader::ShapeByTable(std::vector<Field>& fields) const
{
    std::string& kinds = m_Kinds;
    kinds.clear();
    for (const Field& field : fields)
        kinds += KindOf(field);
    const std::size_t joined = m_Rule.m_Shape->Split(kinds);
    if (joined == GTableShape::kWholeLine) {
        const std::string_view line = m_Text.substr(m_nRecordStart, m_Position - m_nRecordStart);
        fields.assign(1, MadeField(WithoutNumberBlanks(line), static_cast<const Field*>(nullptr)));
        return;
    }
    if (joined >= 2)
        JoinRowName(fields, joined);
}

template <class Field>
void GTextRecordReader::JoinRowName(std::vector<Field>& fields, std::size_t joined) const
{
    const Field* const kind = nullptr;
    // The first fields are one row name, unless one of them is quoted (a name of its own).
    if (std::any_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(joined),
                    [](const Field& field) { return IsQuoted(BytesOf(field)); }))
        return;
    const std::string_view first = BytesOf(fields.front());
    const std::string_view last = BytesOf(fields[joined - 1]);
    const std::string_view name(first.data(),
                                static_cast<std::size_t>(last.data() - first.data()) + last.size());
    fields.erase(fields.begin() + 1, fields.begin() + static_cast<std::ptrdiff_t>(joined));
    fields.front() = MadeField(name, kind);
}

std::size_t GTextRecordReader::ReadTypedField(std::size_t start, GTextRecordField& field)
{
    using Kind = GTextRecordField::Kind;
    const char* const text = m_Text.data();
    const char* const end = text + m_Text.size();
    if (start >= m_Text.size() || m_FieldStop[static_cast<unsigned char>(text[start])]) {
        field.bytes = m_Text.substr(start, 0);
        field.kind = Kind::kEmpty;
        return start;
    }
    // Digits before a byte that no number holds there (a date's "-", a time's ":") begin a
    // text: told without reading the digits as a number.
    if (m_bPlainPoint) {
        const char* const digitsEnd = SkipShortDigitRun(text + start, end);
        if (digitsEnd != nullptr && m_NoNumberAfterDigits[static_cast<unsigned char>(*digitsEnd)])
            return ReadFieldRest(start, digitsEnd, true, field);
    }
    // Most fields are numbers that end where the field does: read in the same pass. A point
    // that a number holds anyway leaves every field to the general rule.
    const char* const after =
        m_bPlainPoint
            ? ScanImportNumber(text + start, end, m_OtherDecimalPoint, &field.value, &field.places)
            : nullptr;
    if (after != nullptr && (after == end || m_NumberStop[static_cast<unsigned char>(*after)])) {
        const auto stop = static_cast<std::size_t>(after - text);
        field.bytes = m_Text.substr(start, stop - start);
        field.kind = Kind::kNumber;
        return stop;
    }
    // A quoted field, one that may still be a number, and one with other bytes than ASCII
    // are left to the general rule.
    if (text[start] == '"') {
        const std::size_t stop = FieldEnd(start);
        field.bytes = m_Text.substr(start, stop - start);
        field.kind = Kind::kGeneral;
        return stop;
    }
    // A number read up to a byte that no number holds there or a field whose first byte
    // begins no number is a text: no second look at its form.
    const bool noNumber =
        m_bPlainPoint &&
        (after != nullptr ? *after != ' ' && *after != '\t'
                          : !m_NumberStart[static_cast<unsigned char>(text[start])]);
    return ReadFieldRest(start, after != nullptr ? after : text + start, noNumber, field);
}

std::size_t GTextRecordReader::ReadFieldRest(std::size_t start, const char* from, bool noNumber,
                                             GTextRecordField& field) const
{
    using Kind = GTextRecordField::Kind;
    const char* const text = m_Text.data();
    const char* const end = text + m_Text.size();
    // The rest of the field, its bytes gathered to tell ASCII.
    const char* at = from;
    unsigned char bits = 0;
    while (at < end && !m_FieldStop[static_cast<unsigned char>(*at)])
        bits |= static_cast<unsigned char>(*at++);
    const auto whole = static_cast<std::size_t>(at - text);
    const std::size_t stop = CommentCut(start, whole);
    // A number against a comment is left to the general rule, whatever its first bytes said.
    noNumber = noNumber && stop == whole;
    field.bytes = m_Text.substr(start, stop - start);
    const bool ascii = (bits & 0x80) == 0;
    field.kind =
        ascii && (noNumber || !HasImportNumberForm(field.bytes, m_Rule.m_OtherDecimalPoint))
            ? Kind::kText
            : Kind::kGeneral;
    return stop;
}

bool GTextRecordReader::NextNumberRecord(std::span<double> values, std::span<int> places,
                                         std::span<std::uint8_t> empties)
{
    const bool wantsPlaces = places.size() == values.size();
    const bool flagsEmpty = empties.size() == values.size();
    const bool takesEmpty = flagsEmpty && !m_Rule.m_bRunsAsOne;
    if (!m_bPlainPoint)
        return false;
    const std::size_t size = m_Text.size();
    const char* const text = m_Text.data();
    std::size_t at = m_Position;
    while (at < size && IsLineEnd(text[at]))
        ++at;
    // A line read whole is no record of numbers.
    if (at < size && IsWholeLine(at))
        return false;
    std::size_t count = 0;
    // An empty field taken; false when the record has more fields than values.
    const auto takeEmpty = [&] {
        if (count >= values.size())
            return false;
        if (wantsPlaces)
            places[count] = 0;
        empties[count] = 1;
        values[count++] = 0.0;
        return true;
    };
    for (at = SkipSeparatorRun(at); at < size && !IsLineEnd(text[at]);) {
        if (takesEmpty && IsSeparator(text[at])) {
            if (!takeEmpty())
                return false;
            at = PastSeparator(at, count);
            // A single separator before the line end opens one more empty field.
            if ((at >= size || IsLineEnd(text[at])) && !takeEmpty())
                return false;
            continue;
        }
        double value = 0.0;
        int written = 0;
        bool exponent = false;
        const char* const after =
            count < values.size()
                ? ScanImportNumber(text + at, text + size, m_OtherDecimalPoint, &value,
                                   wantsPlaces ? &written : nullptr, &exponent)
                : nullptr;
        // A number must end where its field does. One written with an exponent shows as
        // written, which its places alone do not tell: its record is read field by field.
        if (after == nullptr ||
            (after < text + size && !m_NumberStop[static_cast<unsigned char>(*after)]) ||
            (wantsPlaces && exponent))
            return false;
        if (wantsPlaces)
            places[count] = written;
        if (flagsEmpty)
            empties[count] = 0;
        values[count++] = value;
        at = static_cast<std::size_t>(after - text);
        if (at < size && IsSeparator(text[at])) {
            at = m_Rule.m_bRunsAsOne ? SkipSeparatorRun(at) : PastSeparator(at, count);
            // A single separator before the line end opens an empty field.
            if (!m_Rule.m_bRunsAsOne && (at >= size || IsLineEnd(text[at])) &&
                !(takesEmpty && takeEmpty()))
                return false;
        }
    }
    if (count == 0 || count != values.size())
        return false;
    m_Position = at;
    return true;
}

std::size_t GTextRecordReader::SkipSeparatorRun(std::size_t at) const
{
    if (!m_Rule.m_bRunsAsOne)
        return at;
    while (at < m_Text.size() && IsSeparator(m_Text[at]))
        ++at;
    return at;
}

std::size_t GTextRecordReader::FieldEnd(std::size_t start)
{
    std::size_t at = start;
    bool quoted = false;
    if (m_Rule.m_bQuotes && m_Text[start] == '"') {
        const std::size_t closing = ClosingQuote(start);
        if (closing != std::string_view::npos) {
            // A comment may begin right after the closing quote; a "#" inside is the text's.
            quoted = true;
            at = closing + 1;
            if (IsCommentStart(at))
                return at;
        }
    }
    const std::size_t size = m_Text.size();
    while (at < size && !m_FieldStop[static_cast<unsigned char>(m_Text[at])])
        ++at;
    return quoted ? at : CommentCut(start, at);
}

std::size_t GTextRecordReader::ClosingQuote(std::size_t start)
{
    const char* base = m_Text.data();
    std::size_t at = start + 1;
    while (at < m_Text.size()) {
        const void* quote = std::memchr(base + at, '"', m_Text.size() - at);
        if (quote == nullptr)
            break;
        const std::size_t found = static_cast<std::size_t>(static_cast<const char*>(quote) - base);
        if (found + 1 < m_Text.size() && m_Text[found + 1] == '"') {
            at = found + 2;
            continue;
        }
        return found;
    }
    return std::string_view::npos;
}

bool GTextRecordReader::IsQuoted(std::string_view field)
{
    if (field.size() < 2 || field[0] != '"')
        return false;
    // Quoted when a single quote closes it; an unclosed one was read as it stands.
    for (std::size_t at = 1; at < field.size(); ++at) {
        if (field[at] != '"')
            continue;
        if (at + 1 < field.size() && field[at + 1] == '"') {
            ++at;
            continue;
        }
        return true;
    }
    return false;
}

std::string GTextRecordReader::FieldText(std::string_view field)
{
    if (!IsQuoted(field))
        return std::string(field);
    std::string text;
    text.reserve(field.size());
    for (std::size_t at = 1; at < field.size(); ++at) {
        if (field[at] != '"') {
            text += field[at];
            continue;
        }
        if (at + 1 < field.size() && field[at + 1] == '"') {
            text += '"';
            ++at;
            continue;
        }
        text.append(field.substr(at + 1));
        break;
    }
    return text;
}

std::vector<std::string_view> SplitQuotedFields(std::string_view line, std::string_view separators)
{
    GTextFieldRule rule;
    rule.m_Separators = std::string(separators);
    rule.m_bRunsAsOne = true;
    GTextRecordReader reader(line, rule);
    std::vector<std::string_view> fields;
    reader.NextRecord(fields);
    return fields;
}
