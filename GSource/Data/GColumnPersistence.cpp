// GColumn: the DataColumn element of the document stream and the line form of the cells.
//
// Cell lines: a valid number is written bare in general notation; every other cell is written
// marked, "Z", status, blank, kind, ":" and then the number or the text. Numbers always use "."
// as the decimal point, so documents read back the same under any locale. In a text, "&", CR,
// LF and "<" are written as "&#38;", "&#13;", "&#10;" and "&#60;", so that every text keeps
// its one line and cannot end the element.
#include "GSource/Data/GColumn.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string_view>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GDecimalReader.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"
#include "Pace/PACEDigit.h"

namespace {

// A double as an output stream writes it by default: up to six significant digits.
std::string DoubleToStreamText(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string FlagText(bool flag) { return flag ? "1" : "0"; }

double ReadBareNumber(std::string_view line);
std::optional<double> ReadWrittenNumber(std::string_view text);

// Whether a bare line of these characters reads as exactly this value.
bool ReadsBackAs(const char* first, const char* last, double value)
{
    const std::optional<double> read =
        ReadWrittenNumber(std::string_view(first, static_cast<std::size_t>(last - first)));
    return read && *read == value;
}

// The significant digits of a number text: from the first digit that is not 0 to the last,
// before any exponent.
int SignificantDigitCount(const char* first, const char* last)
{
    const char* const exponent = std::find(first, last, 'e');
    const auto isSignificant = [](char c) { return c >= '1' && c <= '9'; };
    const char* const from = std::find_if(first, exponent, isSignificant);
    if (from == exponent)
        return 0;
    const char* const to = std::find_if(std::make_reverse_iterator(exponent),
                                        std::make_reverse_iterator(from), isSignificant)
                               .base();
    return static_cast<int>(std::count_if(from, to, PACE::IsDigit));
}

// A cell's number in the usual general form (twelve significant digits, a three-digit
// exponent) when that reads back to the same value, else the shortest text that does, so that
// no cell loses digits in a save. Written straight into `out`, without a string of its own.
void AppendCellNumberText(double value, std::string& out)
{
    if (!std::isfinite(value)) {
        out += NumberToDocumentText(value, 0, kNumberFormatGeneral);
        return;
    }
    // Twelve digits, a point, a sign and "E-308" fit well inside; so does the shortest form.
    std::array<char, 48> shortest{};
    char* const shortestEnd = std::to_chars(shortest.data(), shortest.data() + 32, value).ptr;
    // No text of twelve digits or fewer reads back when the shortest one needs more.
    constexpr int kGeneralDigits = 12;
    if (SignificantDigitCount(shortest.data(), shortestEnd) > kGeneralDigits) {
        out.append(shortest.data(), shortestEnd);
        return;
    }
    std::array<char, 48> buffer{};
    char* const first = buffer.data();
    char* last =
        std::to_chars(first, first + 32, value, std::chars_format::general, kGeneralDigits).ptr;
    last = WidenExponent(first, last);
    if (ReadsBackAs(first, last, value)) {
        out.append(first, last);
        return;
    }
    out.append(shortest.data(), shortestEnd);
}

// The error value in the stream's default form when that reads back the same, else the
// shortest text that does.
std::string ErrorValueText(double value)
{
    const std::string usual = DoubleToStreamText(value);
    if (!std::isfinite(value) || ReadBareNumber(usual) == value)
        return usual;
    return DoubleToDocumentText(value);
}

// The error value's text as an input stream reads a double: the longest number at its start.
double ReadBareNumber(std::string_view line)
{
    // The usual value, a plain number and nothing else, is read directly; it reads the same
    // value as the stream would. Anything else goes through the stream.
    if (!line.empty() && line.front() != '+') {
        double value = 0.0;
        const char* end = line.data() + line.size();
        const auto result = std::from_chars(line.data(), end, value);
        if (result.ec == std::errc() && result.ptr == end)
            return value;
    }
    std::istringstream in{std::string(line)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value))
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// Longer than any number a save writes (the shortest text of a double has at most 24).
constexpr std::size_t kLongestCellNumber = 32;

// Whether a character is the exponent mark of a number, "e" or "E".
bool IsExponentMark(char c) { return (c | 0x20) == 'e'; }

bool IsSign(char c) { return c == '+' || c == '-'; }

// The bytes of eight characters that are "e" or "E", as 0x80 each: with the bit of 0x20 set,
// only those two of a number's characters read "e".
std::uint64_t ExponentMarkBytes(const char* word)
{
    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    constexpr std::uint64_t kLow7 = 0x7F * kEachByte;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, word, sizeof bytes);
    bytes = (bytes | (0x20 * kEachByte)) ^ ('e' * kEachByte);
    return ~(((bytes & kLow7) + kLow7) | bytes | kLow7);
}

// Whether a number text holds an "e" or "E", looked for eight characters at a time; the last
// word ends with the text, overlapping the one before it.
bool HoldsExponentMark(const char* first, const char* last)
{
    if (last - first < 8)
        return std::any_of(first, last, IsExponentMark);
    std::uint64_t marks = ExponentMarkBytes(first) | ExponentMarkBytes(last - 8);
    for (const char* word = first + 8; word + 8 < last; word += 8)
        marks |= ExponentMarkBytes(word);
    return marks != 0;
}

// Whether a text that from_chars reads whole as `value` is a number as a save writes it, which
// from_chars reads more loosely: finite, not too long, a point has digits after it ("1." and
// "1.E+05" are not), and an exponent is "e" or "E", a sign and two or three digits. Only the
// text's last characters can hold such an exponent; an "e" anywhere else begins one written
// otherwise.
bool IsWrittenNumber(const char* first, const char* last, double value)
{
    const auto size = static_cast<std::size_t>(last - first);
    if (!std::isfinite(value) || size > kLongestCellNumber || last[-1] == '.')
        return false;
    const char* mantissaEnd = nullptr;
    if (size >= 4 && IsExponentMark(last[-4]) && IsSign(last[-3]))
        mantissaEnd = last - 4;
    else if (size >= 5 && IsExponentMark(last[-5]) && IsSign(last[-4]))
        mantissaEnd = last - 5;
    else
        return !HoldsExponentMark(first, last);
    // from_chars found a digit before the exponent, so the mantissa is not empty.
    return mantissaEnd[-1] != '.';
}

// A number of an older save, written with a decimal comma: read with a point in its place.
std::optional<double> ReadWrittenNumberWithComma(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.size() > kLongestCellNumber)
        return std::nullopt;
    std::array<char, kLongestCellNumber> copy{};
    std::copy(text.begin(), text.end(), copy.begin());
    copy[comma] = '.';
    double value = 0.0;
    const char* const last = copy.data() + text.size();
    const auto [stop, error] = std::from_chars(copy.data(), last, value);
    if (error != std::errc() || stop != last || !IsWrittenNumber(copy.data(), last, value))
        return std::nullopt;
    return value;
}

// A cell's number as a save writes it, read whole: an optional minus, digits, optionally a
// point (or the decimal comma of older saves) and digits, which may also stand alone after
// the point, optionally an exponent of "e" or "E", its sign and two or three digits; finite.
// Nothing else: no blank, plus, hexadecimal, inf or nan. from_chars reads it first, and only
// the forms it reads more loosely are looked for afterwards, so that a number's characters
// are passed over once.
std::optional<double> ReadWrittenNumber(std::string_view text)
{
    if (text.empty() || text.size() > kLongestCellNumber)
        return std::nullopt;
    double value = 0.0;
    const char* const last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || stop != last)
        return ReadWrittenNumberWithComma(text);
    if (!IsWrittenNumber(text.data(), last, value))
        return std::nullopt;
    return value;
}

// The exponent of a number as a save writes it, at `at`: "e" or "E", a sign and two or three
// digits; none (0) when there is no exponent mark. The answer is where it ends, or nullptr
// when the mark begins an exponent written otherwise.
const char* TakeWrittenExponent(const char* at, const char* end, int& exponent)
{
    exponent = 0;
    if (at == end || !IsExponentMark(*at))
        return at;
    if (++at == end || !IsSign(*at))
        return nullptr;
    const bool negative = *at == '-';
    const char* const digits = ++at;
    // A fourth digit is read only to refuse it.
    while (at != end && PACE::IsDigit(*at) && at - digits < 4)
        exponent = exponent * 10 + (*at++ - '0');
    if (at - digits < 2 || at - digits > 3)
        return nullptr;
    exponent = negative ? -exponent : exponent;
    return at;
}

// A bare number line as a save writes it, read in one pass over its characters: the grammar
// of ReadWrittenNumber without the decimal comma (an optional minus, digits, a point and at
// least one digit, which may stand alone after it, then optionally "e" or "E", a sign and two
// or three digits), followed by LF or CR LF. The answer is where its LF stands, or nullptr
// when the text at `at` is no such line or its line end is not in the text. The value is
// converted exactly on the way when it can be (GDecimalReader::ExactValue), otherwise by
// from_chars.
const char* ReadWrittenNumberLine(const char* first, const char* end, double& number)
{
    const bool negative = first != end && *first == '-';
    GDecimalReader::Mantissa mantissa;
    const char* const numberStart = first + (negative ? 1 : 0);
    const char* at = GDecimalReader::ReadMantissa(numberStart, end, mantissa);
    if (mantissa.point ? mantissa.fractionDigits == 0 : mantissa.wholeDigits == 0)
        return nullptr;
    int exponent = 0;
    at = TakeWrittenExponent(at, end, exponent);
    if (at == nullptr || at == end || at - first > static_cast<std::ptrdiff_t>(kLongestCellNumber))
        return nullptr;
    const char* const numberEnd = at;
    if (*at == '\r' && ++at == end)
        return nullptr;
    if (*at != '\n')
        return nullptr;
    const GDecimalReader::Parts parts{mantissa.digits, exponent - mantissa.fractionDigits,
                                      negative};
    if (mantissa.exact && GDecimalReader::ExactValue(parts, number))
        return at;
    const auto [stop, error] = std::from_chars(first, numberEnd, number);
    if (error != std::errc() || stop != numberEnd || !std::isfinite(number))
        return nullptr;
    return at;
}

// A status or kind digit of a marked line: one digit from `lowest` to `highest`.
std::optional<int> ReadMarkDigit(std::string_view line, std::size_t at, int lowest, int highest)
{
    if (at >= line.size() || !PACE::IsDigit(line[at]))
        return std::nullopt;
    const int digit = line[at] - '0';
    if (digit < lowest || digit > highest)
        return std::nullopt;
    return digit;
}

// The status and kind of a marked line.
struct CellMark {
    int status = kCellValid;
    int kind = kCellNumber;
};

// Where the value of a marked line starts: after "Z1 2:".
constexpr std::size_t kMarkedValueStart = 5;

// Whether a mark begins at `at`: "Z", a status, a blank, a kind and a colon, as every marked
// line begins.
bool IsMarkAt(std::string_view text, std::size_t at)
{
    return text.size() >= at + kMarkedValueStart && text[at] == 'Z' && text[at + 2] == ' ' &&
           text[at + 4] == ':' && ReadMarkDigit(text, at + 1, kCellValid, kCellStruckThrough) &&
           ReadMarkDigit(text, at + 3, kCellNumber, kCellText);
}

// Whether a written text holds a mark: a save writes the "Z" of one as an entity, so that a
// mark in a text line is where another line began (its line end changed into another byte).
bool HoldsMark(std::string_view text)
{
    for (std::size_t at = text.find('Z'); at != std::string_view::npos; at = text.find('Z', at + 1))
        if (IsMarkAt(text, at))
            return true;
    return false;
}

// The text of a text cell as its line holds it: escaped as every stream text, and the "Z" of
// anything that reads as a mark written as its entity.
std::string CellLineText(std::string_view text)
{
    std::string escaped = EscapeStreamText(text);
    for (std::size_t at = escaped.find('Z'); at != std::string::npos; at = escaped.find('Z', at))
        if (IsMarkAt(escaped, at))
            escaped.replace(at, 1, kStreamEntityOfZ);
        else
            ++at;
    return escaped;
}

// The mark of a marked line as a save writes it: "Z", the status (valid, empty or struck
// through), a blank, the kind (number or text), a colon, then the number (none for a number
// that is not finite) or the escaped text, which holds no CR. None for any other line.
std::optional<CellMark> ReadMark(std::string_view line)
{
    if (line.size() < kMarkedValueStart || line[0] != 'Z' || line[2] != ' ' || line[4] != ':')
        return std::nullopt;
    const std::optional<int> status = ReadMarkDigit(line, 1, kCellValid, kCellStruckThrough);
    const std::optional<int> kind = ReadMarkDigit(line, 3, kCellNumber, kCellText);
    if (!status || !kind)
        return std::nullopt;
    const std::string_view value = line.substr(kMarkedValueStart);
    const bool valueWritten = *kind == kCellNumber
                                  ? value.empty() || ReadWrittenNumber(value).has_value()
                                  : value.find('\r') == std::string_view::npos && !HoldsMark(value);
    if (!valueWritten)
        return std::nullopt;
    return CellMark{*status, *kind};
}

// The cell of a marked line as a save writes it; none for any other line.
std::optional<GCell> ReadMarkedLine(std::string_view line)
{
    const std::optional<CellMark> mark = ReadMark(line);
    if (!mark)
        return std::nullopt;
    const std::string_view value = line.substr(kMarkedValueStart);
    GCell cell;
    if (mark->kind == kCellNumber)
        cell.SetValue(value.empty() ? std::numeric_limits<double>::quiet_NaN()
                                    : *ReadWrittenNumber(value));
    else  // bytes that are not UTF-8 in a text are taken as Windows-1252
        cell.SetText(UnescapeStreamText(ToValidUtf8(std::string(value))));
    cell.SetStatus(mark->status);
    cell.SetKind(mark->kind);
    return cell;
}

// Whether one line (without its line end) is a cell line as a save writes it.
bool IsWrittenCellLine(std::string_view line)
{
    if (!line.empty() && line.front() == 'Z')
        return ReadMark(line).has_value();
    return ReadWrittenNumber(line).has_value();
}

// One line of a ColumnCells value ends at its LF; a CR before the LF belongs to the line end.
std::string_view WithoutCarriageReturn(std::string_view line)
{
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// A cell count as a save writes it: decimal digits, nothing else but the blanks around them.
bool ParseWholeCount(const std::string& text, int32_t* count)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, *count);
    return error == std::errc() && stop == end && PACE::IsDigit(*begin);
}

}  // namespace

bool GColumn::IsCellLineAsWritten(std::string_view line) { return IsWrittenCellLine(line); }

std::size_t GColumn::CountCellLines(std::string_view cells)
{
    const std::size_t firstEmpty = cells.starts_with('\n') || cells.starts_with("\r\n") ? 1 : 0;
    const auto lineEnds = static_cast<std::size_t>(std::count(cells.begin(), cells.end(), '\n'));
    return lineEnds - std::min(lineEnds, firstEmpty);
}

std::optional<double> GColumn::ReadBareCellLine(std::string_view line)
{
    if (!line.empty() && line.front() == 'Z')
        return std::nullopt;
    return ReadWrittenNumber(line);
}

std::size_t GColumn::ReadBareCellLines(std::string_view text, std::vector<double>& numbers)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    double number = 0.0;
    while (const char* lineEnd = ReadWrittenNumberLine(at, end, number)) {
        numbers.push_back(number);
        at = lineEnd + 1;
    }
    return static_cast<std::size_t>(at - text.data());
}

std::size_t GColumn::FindDamagedCellLine(std::string_view cells)
{
    // Only the line right after the begin tag is empty; every line ends with its line end.
    for (std::size_t at = 0; at < cells.size();) {
        const std::size_t lineEnd = cells.find('\n', at);
        if (lineEnd == std::string_view::npos)
            return at;
        const std::string_view line = WithoutCarriageReturn(cells.substr(at, lineEnd - at));
        if (!(at == 0 && line.empty()) && !IsWrittenCellLine(line))
            return at;
        at = lineEnd + 1;
    }
    return std::string_view::npos;
}

void GColumn::AppendCellLine(int row, std::string& out) const
{
    const double value = m_Cells.Value(row);
    // A valid number that is not finite would write an empty line, which reading skips; the
    // marked form keeps it in its row.
    if (m_Cells.IsValidNumber(row) && IsFiniteDouble(value)) {
        AppendCellNumberText(value, out);
        return;
    }
    const int kind = m_Cells.Kind(row);
    out += 'Z';
    out += std::to_string(m_Cells.Status(row));
    out += ' ';
    out += std::to_string(kind);
    out += ':';
    if (kind == kCellNumber)
        AppendCellNumberText(value, out);
    else
        out += CellLineText(m_Cells.Text(row));
}

bool GColumn::HasLiveDataSource() const
{
    // A column whose source is gone (pasted without it, or from a damaged file) has nothing to
    // compute its cells again after reading, so it keeps them in the stream. Histogram and FFT
    // graphs own their sources, hence the search of the whole tree.
    return HasDataSource() && GetObjectPtrFromID(GetDataSourceID()) != nullptr;
}

bool GColumn::WritesItsCells() const
{
    // The bins, counts and spectra of histogram and FFT graphs keep their cells although their
    // source computes them: an opened graph shows and scales them at once, and keeps them when
    // its source can no longer compute them; a save after an open writes what the first wrote.
    const auto* set = dynamic_cast<const GDataSet*>(GetParent());
    return !HasLiveDataSource() || (set != nullptr && (set->IsHistogram() || set->IsFFT()));
}

void GColumn::WriteToXMBL(std::ostream& out) { WriteColumnToXMBL(out, false); }

void GColumn::WritePlainValuesToXMBL(std::ostream& out) { WriteColumnToXMBL(out, true); }

void GColumn::WriteColumnToXMBL(std::ostream& out, bool asPlainValues)
{
    const GWaitCursor waitCursor;
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kDataColumn, true);
    WriteDataElementsToXMBL(out, asPlainValues);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kColumnUnits, Units());
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnProtected, FlagText(m_bProtected && !asPlainValues));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnTreatAsText, FlagText(m_bTreatAsText));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnPPStyle, std::to_string(m_nPPStyle));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnDisplayPPInterval, std::to_string(m_nPPInterval));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnUseErrorCalculations,
                       FlagText(m_bUseErrorCalculations));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorFixed, FlagText(m_bErrorFixed));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorConstant, FlagText(m_bErrorConstant));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorValue, ErrorValueText(m_ErrorValue));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorColumnID, std::to_string(m_nErrorColumnID));
    // Only a chosen display is written: a column without the element shows its numbers as typed.
    if (m_bDisplayChosen)
        GFileIO::WriteLeaf(out, GXMBLTag::kColumnDisplayChosen, FlagText(true));

    const bool writesCells = asPlainValues || WritesItsCells();
    GFileIO::WriteBeginTag(out, GXMBLTag::kColumnCells, false);
    if (writesCells) {
        // The lines go out in blocks of about a megabyte, each written with one call. A short
        // column asks only for the room its lines take, so writing many small columns does not
        // take and give back a megabyte each time.
        constexpr std::size_t kBlockSize = 1 << 20;
        constexpr std::size_t kTypicalLineSize = 24;
        std::string block = "\n";
        const std::size_t linesRoom = static_cast<std::size_t>(GetCellCount()) * kTypicalLineSize;
        block.reserve(std::min(kBlockSize, linesRoom) + 64);
        for (int row = 0; row < GetCellCount(); ++row) {
            AppendCellLine(row, block);
            block += '\n';
            if (block.size() >= kBlockSize) {
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
                block.clear();
            }
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    GFileIO::WriteEndTag(out, GXMBLTag::kColumnCells, false);
    // Nothing else tells two rows from one whose line end became a digit, or from a line split
    // in two: the count of the lines does.
    if (writesCells)
        GFileIO::WriteLeaf(out, GXMBLTag::kColumnCellCount, std::to_string(GetCellCount()));
    GFileIO::WriteEndTag(out, GXMBLTag::kDataColumn, true);
}

bool GColumn::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    bool handled = true;
    switch (tag) {
    case GXMBLTag::kColumnUnits: SetUnits(reader.ReadTextContents()); break;
    case GXMBLTag::kColumnProtected: m_bProtected = LeafToInt(reader.ReadContents()) == 1; break;
    case GXMBLTag::kColumnTreatAsText:
        m_bTreatAsText = LeafToInt(reader.ReadContents()) == 1;
        break;
    case GXMBLTag::kColumnPPStyle: m_nPPStyle = LeafToInt(reader.ReadContents()); break;
    case GXMBLTag::kColumnDisplayPPInterval:
        m_nPPInterval = LeafToInt(reader.ReadContents());
        break;
    case GXMBLTag::kColumnUseErrorCalculations:
        m_bUseErrorCalculations = LeafToInt(reader.ReadContents()) == 1;
        break;
    case GXMBLTag::kColumnErrorFixed: m_bErrorFixed = LeafToInt(reader.ReadContents()) == 1; break;
    case GXMBLTag::kColumnErrorConstant:
        m_bErrorConstant = LeafToInt(reader.ReadContents()) == 1;
        break;
    case GXMBLTag::kColumnErrorValue: m_ErrorValue = LeafToDouble(reader.ReadContents()); break;
    case GXMBLTag::kColumnDisplayChosen:
        m_bDisplayChosen = LeafToInt(reader.ReadContents()) == 1;
        break;
    case GXMBLTag::kColumnErrorColumnID:
        SetErrorColumnID(ObjectIDFromText(reader.ReadContents()));
        break;
    case GXMBLTag::kColumnCells:
        // One block of cells a column: a second is damage, passed over whole.
        if (m_bCellBlockRead) {
            reader.ReportDamage();
            handled = false;
            break;
        }
        m_bCellBlockRead = true;
        ReadCellLines(reader);
        break;
    case GXMBLTag::kColumnCellCount: {
        // Written after the cells: the count of the lines read, or damage.
        int32_t count = 0;
        if (!ParseWholeCount(reader.ReadContents(), &count) || count != GetCellCount())
            reader.ReportDamage();
        break;
    }
    default: handled = GData::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

void GColumn::PrepareForRead()
{
    GData::PrepareForRead();
    m_bCellBlockRead = false;
}

void GColumn::ReadCellLines(GFileIO& reader)
{
    // Lines end with LF (CR LF in older files); only the first, right after the begin tag, is
    // empty. The value comes in pieces, and lines are read in place; only a line cut by the
    // end of a piece waits in `cut` for the rest. A line that is not as a save writes it is
    // damage and keeps its row as an empty cell, so that no row below it moves.
    // The look through a file before it is read may have converted the rows' numbers already
    // (NaN for a marked line): then only the marked lines are read here.
    std::optional<GFileIO::ReadAheadCells> readAhead = reader.TakeReadAheadCells();
    const bool numbersReadAhead = readAhead.has_value();
    const int firstRow = GetCellCount();
    bool hasMarkedRows = false;
    if (numbersReadAhead) {
        hasMarkedRows = readAhead->unconverted > 0;
        m_Cells.AdoptValidNumbers(std::move(readAhead->numbers));
    }
    std::string cut;
    bool firstLine = true;
    bool damaged = false;
    int row = firstRow;
    const auto readLine = [&](std::string_view line) {
        line = WithoutCarriageReturn(line);
        if (firstLine && line.empty()) {
            firstLine = false;
            return;
        }
        firstLine = false;
        if (!numbersReadAhead) {
            damaged = !ReadCellLine(line) || damaged;
        } else if (row < GetCellCount() && std::isnan(m_Cells.Value(row))) {
            if (const std::optional<GCell> cell = ReadMarkedLine(line))
                m_Cells.Set(row, *cell);
        }
        ++row;
    };
    // With the value's text at hand, only the marked lines are read, where they stand.
    const bool inPlace =
        numbersReadAhead && (!hasMarkedRows || (!readAhead->text.empty() &&
                                                readAhead->text.size() == readAhead->textSize));
    if (inPlace && reader.PassOverText(readAhead->textSize, readAhead->lineEnds)) {
        if (hasMarkedRows)
            ReadMarkedRows(readAhead->text, firstRow, readAhead->unconverted);
        reader.ReadContentsInPieces([](std::string_view) {});  // the end tag
    } else {
        reader.ReadContentsInPieces([&](std::string_view piece) {
            // Room for as many cells as the piece could hold lines, asked for once per piece;
            // the room grows at least twofold, so it stays within twice what the cells need.
            if (!numbersReadAhead)
                m_Cells.Reserve(static_cast<std::size_t>(m_Cells.Size()) + piece.size() / 2 + 1);
            const char* at = piece.data();
            const char* const end = at + piece.size();
            while (at < end) {
                const char* const lineEnd = std::find(at, end, '\n');
                if (lineEnd == end) {
                    cut.append(at, end);
                    return;
                }
                if (cut.empty()) {
                    readLine(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
                } else {
                    cut.append(at, lineEnd);
                    readLine(cut);
                    cut.clear();
                }
                at = lineEnd + 1;
            }
        });
    }
    // A last line without its line end was cut short.
    if (!cut.empty()) {
        ReadCellLine(WithoutCarriageReturn(cut));
        damaged = true;
    }
    if (damaged)
        reader.ReportDamage();
    // Filled columns are computed again by their source once the document is in.
    PostAsyncMessage(GetDataSourceID(), GSourceMsg::kFilterData);
}

void GColumn::ReadMarkedRows(std::string_view text, int firstRow, std::size_t markedRows)
{
    // The first line, right after the begin tag, is empty and holds no row.
    std::size_t at = text.starts_with("\r\n") ? 2 : text.starts_with('\n') ? 1 : 0;
    int row = firstRow;
    const auto isMarked = [this](int r) { return std::isnan(m_Cells.Value(r)); };
    // The rows after the last marked one are not looked through.
    for (std::size_t found = 0; found < markedRows; ++found) {
        int marked = row;
        while (marked < GetCellCount() && !isMarked(marked))
            ++marked;
        if (marked >= GetCellCount() || at >= text.size())
            return;
        at = FindAfterLineFeeds(text, at, static_cast<std::size_t>(marked - row));
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        if (const std::optional<GCell> cell =
                ReadMarkedLine(WithoutCarriageReturn(text.substr(at, lineEnd - at))))
            m_Cells.Set(marked, *cell);
        at = lineEnd + 1;
        row = marked + 1;
    }
}

bool GColumn::ReadCellLine(std::string_view line)
{
    // Most lines are plain numbers, stored without a cell of their own.
    if (line.empty() || line.front() != 'Z') {
        if (const std::optional<double> number = ReadWrittenNumber(line)) {
            m_Cells.AppendValidNumber(*number);
            return true;
        }
    } else if (const std::optional<GCell> cell = ReadMarkedLine(line)) {
        m_Cells.Append(*cell, 1);
        return true;
    }
    AppendEmptyCell();
    return false;
}
