// GColumn: the DataColumn element of the document stream and the line form of the cells.
//
// Cell lines: a valid number is written bare in general notation; every other cell is written
// marked, "Z", status, blank, kind, ":" and then the number or the text. Numbers always use "."
// as the decimal point, so documents read back the same under any locale. In a text, "&", CR,
// LF and "<" are written as "&#38;", "&#13;", "&#10;" and "&#60;", so that every text keeps
// its one line and cannot end the element.
#include "GSource/Data/GColumn.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"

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

double ReadBareNumber(const std::string& line);

// A cell's number in the usual general form when that reads back to the same value, else the
// shortest text that does, so that no cell loses digits in a save.
std::string CellNumberText(double value)
{
    const std::string general = NumberToDocumentText(value, 0, kNumberFormatGeneral);
    if (!std::isfinite(value) || ReadBareNumber(general) == value)
        return general;
    return DoubleToDocumentText(value);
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
double ReadBareNumber(const std::string& line)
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
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value))
        return std::numeric_limits<double>::quiet_NaN();
    return value;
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
        cell.SetValue(TextToDouble(valueText));
    else
        cell.SetText(UnescapeStreamText(valueText));
    cell.SetStatus(status);
    cell.SetKind(kind);
    return cell;
}

}  // namespace

std::string GColumn::CellLine(const GCell& cell) const
{
    const bool number = cell.GetKind() == kCellNumber;
    // A valid number that is not finite would write an empty line, which reading skips; the
    // marked form keeps it in its row.
    if (number && cell.GetStatus() == kCellValid && IsFiniteDouble(cell.GetValue()))
        return CellNumberText(cell.GetValue());
    std::string line =
        "Z" + std::to_string(cell.GetStatus()) + " " + std::to_string(cell.GetKind()) + ":";
    if (number)
        line += CellNumberText(cell.GetValue());
    else
        line += EscapeStreamText(cell.GetText());
    return line;
}

bool GColumn::HasLiveDataSource() const
{
    // A column whose source is gone (pasted without it, or from a damaged file) has nothing to
    // compute its cells again after reading, so it keeps them in the stream. Histogram and FFT
    // graphs own their sources, hence the search of the whole tree.
    return HasDataSource() && GetObjectPtrFromID(GetDataSourceID()) != nullptr;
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
    if (!HasLiveDataSource()) {
        out << '\n';
        for (const GCell& cell : m_Cells)
            out << CellLine(cell) << '\n';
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
    case GXMBLTag::kColumnCells: ReadCellLines(reader.ReadContents()); break;
    default: handled = GData::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

void GColumn::ReadCellLines(const std::string& text)
{
    std::istringstream in(NormalizeLineEndings(text));
    std::string line;
    while (ReadTextLine(in, line)) {
        if (line.empty())
            continue;
        if (line.find('Z') != std::string::npos) {
            m_Cells.push_back(ReadMarkedCell(line));
            continue;
        }
        GCell cell;
        cell.SetValue(ReadBareNumber(line));
        // A bare line that is not a finite number is dropped.
        if (IsFiniteDouble(cell.GetValue()))
            m_Cells.push_back(cell);
    }
    // Filled columns are computed again by their source once the document is in.
    PostAsyncMessage(GetDataSourceID(), GSourceMsg::kFilterData);
}
