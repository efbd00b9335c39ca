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
#include <cstring>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double ReadBareNumber(std::string_view line);

// "e+15" becomes "E+015", in place: the exponent of the general form in the documents always
// has an "E", its sign and at least three digits. There is room for two more characters.
char* WidenExponent(char* first, char* last)
{
    char* const e = std::find(first, last, 'e');
    if (e == last)
        return last;
    *e = 'E';
    char* const digits = e + 2;  // to_chars always writes the exponent's sign
    const std::ptrdiff_t count = last - digits;
    if (count >= 3)
        return last;
    const std::ptrdiff_t pad = 3 - count;
    std::memmove(digits + pad, digits, static_cast<std::size_t>(count));
    std::fill(digits, digits + pad, '0');
    return last + pad;
}

// Whether a bare line of these characters reads as exactly this value.
bool ReadsBackAs(const char* first, const char* last, double value)
{
    return ReadBareNumber(std::string_view(first, static_cast<std::size_t>(last - first))) == value;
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
    return static_cast<int>(std::count_if(from, to, IsDigit));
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

// A bare line: the longest number at its start, read as an input stream reads a double.
double ReadBareNumber(std::string_view line)
{
    // The usual line, a plain number and nothing else, is read directly; it reads the same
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

// The number of a marked line: a plain number written by a save reads back exactly, whatever
// its size or sign (a struck-through -0 or 1E+300 stays what it was); anything else reads as a
// typed number does.
double ReadMarkedNumber(const std::string& text)
{
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (!text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value))
        return value;
    return TextToDouble(text);
}

GCell ReadMarkedCell(const std::string& line)
{
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    char marker = 0;
    int status = kCellValid;
    int kind = kCellNumber;
    int number = 0;
    // Like the stream reads of old, a field that does not read leaves the value it had.
    if (in >> marker && in >> number) {
        status = number;
        if (in >> number)
            kind = number;
    }
    const std::size_t colon = line.find(':');
    const std::string valueText = colon == std::string::npos ? line : line.substr(colon + 1);
    // A damaged line may name any status and kind. Status 4 means "no such cell" to every
    // reader, and a kind other than number or text is neither, so such cells would be kept but
    // never shown or counted.
    if (kind != kCellNumber && kind != kCellText)
        kind = kCellText;
    if (status != kCellValid && status != kCellEmpty && status != kCellStruckThrough)
        status = valueText.empty() ? kCellEmpty : kCellValid;
    GCell cell;
    if (kind == kCellNumber)
        cell.SetValue(ReadMarkedNumber(valueText));
    else
        cell.SetText(UnescapeStreamText(valueText));
    cell.SetStatus(status);
    cell.SetKind(kind);
    return cell;
}

// Skips an optional minus and one or more digits at `at`; false when there is no digit.
bool SkipInteger(std::string_view line, std::size_t& at)
{
    if (at < line.size() && line[at] == '-')
        ++at;
    const std::size_t digits = at;
    while (at < line.size() && IsDigit(line[at]))
        ++at;
    return at > digits;
}

// "Z", the status, one blank, the kind and a colon, as a save writes a marked cell.
bool BeginsAsMarkedLine(std::string_view line)
{
    std::size_t at = 1;
    if (line.empty() || line[0] != 'Z' || !SkipInteger(line, at) || at >= line.size() ||
        line[at++] != ' ' || !SkipInteger(line, at))
        return false;
    return at < line.size() && line[at] == ':';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Whether the exponent whose "e" or "E" stands at `at` keeps a number of a short line finite:
// a negative one or one below 250 always does.
bool IsSmallExponent(std::string_view line, std::size_t at)
{
    ++at;
    if (at < line.size() && line[at] == '-')
        return true;
    if (at < line.size() && line[at] == '+')
        ++at;
    int exponent = 0;
    for (; at < line.size() && IsDigit(line[at]) && exponent < 250; ++at)
        exponent = exponent * 10 + (line[at] - '0');
    return exponent < 250;
}

// Whether reading a bare line gives a finite number. A sign and a digit, or a point and a
// digit, always read as a number; only a long line or a large exponent can make it infinite,
// and only such lines are read in full.
bool BeginsWithFiniteNumber(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    if (at < line.size() && (line[at] == '-' || line[at] == '+'))
        ++at;
    if (at < line.size() && line[at] == '.')
        ++at;
    if (at >= line.size() || !IsDigit(line[at]))
        return false;
    std::size_t e = at;
    while (e < line.size() && line[e] != 'e' && line[e] != 'E')
        ++e;
    constexpr std::size_t kShortLine = 32;
    if (line.size() < kShortLine && (e == line.size() || IsSmallExponent(line, e)))
        return true;
    return IsFiniteDouble(ReadBareNumber(line));
}

}  // namespace

bool GColumn::IsWrittenCellLine(std::string_view line)
{
    if (line.empty())
        return true;
    // Reading takes any line with a "Z" in it as a marked one.
    if (line.front() == 'Z')
        return BeginsAsMarkedLine(line);
    return line.find('Z') == std::string_view::npos && BeginsWithFiniteNumber(line);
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
        out += EscapeStreamText(m_Cells.Text(row));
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

void GColumn::WriteToXMBL(std::ostream& out)
{
    const GWaitCursor waitCursor;
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kDataColumn, true);
    GData::WriteToXMBL(out);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kColumnUnits, m_Units);
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnProtected, FlagText(m_bProtected));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnTreatAsText, FlagText(m_bTreatAsText));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnPPStyle, std::to_string(m_nPPStyle));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnDisplayPPInterval, std::to_string(m_nPPInterval));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnUseErrorCalculations,
                       FlagText(m_bUseErrorCalculations));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorFixed, FlagText(m_bErrorFixed));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorConstant, FlagText(m_bErrorConstant));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorValue, ErrorValueText(m_ErrorValue));
    GFileIO::WriteLeaf(out, GXMBLTag::kColumnErrorColumnID, std::to_string(m_nErrorColumnID));

    GFileIO::WriteBeginTag(out, GXMBLTag::kColumnCells, false);
    if (WritesItsCells()) {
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
    case GXMBLTag::kColumnErrorColumnID:
        SetErrorColumnID(ObjectIDFromText(reader.ReadContents()));
        break;
    case GXMBLTag::kColumnCells: ReadCellLines(reader); break;
    default: handled = GData::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

void GColumn::ReadCellLines(GFileIO& reader)
{
    // Every CR, LF or CR LF ends a line, and empty lines are skipped, so a line is a run of
    // characters that holds neither. The value comes in pieces, and lines are read in place;
    // only a line cut by the end of a piece waits in `cut` for the rest.
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    std::string cut;
    reader.ReadContentsInPieces([&](std::string_view piece) {
        // Room for as many cells as the piece could hold lines, asked for once per piece; the
        // room grows at least twofold, so it stays within twice what the cells need.
        m_Cells.Reserve(static_cast<std::size_t>(m_Cells.Size()) + piece.size() / 2 + 1);
        const char* at = piece.data();
        const char* const end = at + piece.size();
        while (at < end) {
            const char* const lineEnd = std::find_if(at, end, isLineEnd);
            if (lineEnd == end) {
                cut.append(at, end);
                return;
            }
            if (cut.empty()) {
                ReadCellLine(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
            } else {
                cut.append(at, lineEnd);
                ReadCellLine(cut);
                cut.clear();
            }
            at = lineEnd + 1;
        }
    });
    ReadCellLine(cut);
    // Filled columns are computed again by their source once the document is in.
    PostAsyncMessage(GetDataSourceID(), GSourceMsg::kFilterData);
}

void GColumn::ReadCellLine(std::string_view line)
{
    if (line.empty())
        return;
    if (line.find('Z') != std::string_view::npos) {
        // Bytes that are not UTF-8 in a text are taken as Windows-1252.
        m_Cells.Append(ReadMarkedCell(ToValidUtf8(std::string(line))), 1);
        return;
    }
    // A bare line that is not a finite number is dropped.
    const double value = ReadBareNumber(line);
    if (IsFiniteDouble(value))
        m_Cells.AppendValidNumber(value);
}
