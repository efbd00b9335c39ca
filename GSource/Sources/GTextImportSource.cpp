// GTextImportSource: the object, choosing and opening the file, the layout, the data sets and
// columns, and the cells, which every layout reads the same way.
#include "GSource/Sources/GTextImportSource.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>
#include <system_error>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Sources/GImportFileChooser.h"
#include "GSource/Sources/GTextFileFormat.h"
#include "GSource/Sources/GTextFileInput.h"
#include "GSource/Sources/GTextImportNumber.h"
#include "GSource/Sources/GTextLineReader.h"

namespace {

constexpr int kCannotOpenMessage = 29170;  // "The file could not be opened: "
constexpr int kNotTextMessage = 29171;     // "This file does not hold text ..."
constexpr int kNoTableMessage = 29172;     // "No table was found in this file."
constexpr int kTooWideMessage = 29173;     // "This file has more than 16384 columns ..."
constexpr std::size_t kTextCheckLength = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The file's name without its folders.
std::string FileNamePart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// A field of an exported file: blank or empty is no cell, and the display's decimal point is
// read as well as ".".
bool IsBlank(std::string_view field)
{
    return field.find_first_not_of(" ") == std::string_view::npos;
}

// A value the number rule did not limit: 1e25 stands for anything larger, and 0 for a tiny
// magnitude written with other digits than zeros.
bool IsInRange(std::string_view field, double value)
{
    if (std::abs(value) >= 1e25)
        return false;
    if (value != 0.0)
        return true;
    const std::size_t exponent = field.find_first_of("eE");
    return field.substr(0, exponent).find_first_of("123456789") == std::string_view::npos;
}

bool IsImportDelimiter(char c) { return c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// A field from at that is a plain number ending at a separator (a tab in an export, else a tab
// or a comma) or at the line's end: its value goes to the column and the answer is where the
// field ends; npos, with nothing appended, for any other field. The value is the one
// ParseImportNumber reads from the field.
std::size_t ReadPlainNumberField(std::string_view line, std::size_t at, bool exported,
                                 bool givesPrecision, GColumn* column)
{
    const char* begin = line.data() + at;
    const char* end = line.data() + line.size();
    const char* first = begin < end && *begin == '-' ? begin + 1 : begin;
    if (first < end && *first == '.')
        ++first;
    if (first >= end || *first < '0' || *first > '9')
        return std::string_view::npos;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec != std::errc())
        return std::string_view::npos;
    const bool separated =
        result.ptr == end || *result.ptr == '\t' || (!exported && IsImportDelimiter(*result.ptr));
    if (!separated)
        return std::string_view::npos;
    value = ClampDoubleMagnitude(value);
    const std::string_view field(begin, static_cast<std::size_t>(result.ptr - begin));
    if (givesPrecision && IsInRange(field, value))
        column->SetPrecisionFromNumberString(std::string(field));
    column->AppendValue(value, 1);
    return static_cast<std::size_t>(result.ptr - line.data());
}

}  // namespace

GTextImportSource::GTextImportSource() = default;

GTextImportSource::GTextImportSource(int32_t type, GStdObject* parent) : GDataSource(type, parent)
{}

GTextImportSource::~GTextImportSource() = default;

std::string GTextImportSource::GetClassName() { return "GTextImportSource"; }

int32_t GTextImportSource::Message(int32_t, void*) { return 0; }

GUndoObject::Deleter GTextImportSource::GetUndoDataDeleter() { return nullptr; }

bool GTextImportSource::GenerateData(void*) { return false; }

// ---- Choosing and reading the file ----

bool GTextImportSource::UserConfigure(void* data)
{
    auto* input = static_cast<GTextFileInput*>(data);
    if (input == nullptr)
        return false;
    std::string path = input->m_Path.empty() ? ChooseTextFileToImport() : input->m_Path;
    // Cancel: nothing happens and nobody is told.
    if (path.empty())
        return false;
    m_FileName = path;
    input->m_Path = path;
    input->m_Stream.close();
    errno = 0;
    input->m_Stream.open(path, std::ios::in | std::ios::binary);
    if (!input->m_Stream.is_open()) {
        const int reason = errno != 0 ? errno : ENOENT;
        MessageBoxOK(LoadResourceString(kCannotOpenMessage) + path + "\n" + std::strerror(reason));
        return false;
    }
    input->m_Stream.seekg(0);
    return true;
}

bool GTextImportSource::LoadText(std::istream& stream)
{
    stream.clear();
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0);
    m_Text.clear();
    if (size > 0) {
        // Read in one piece where the stream tells its size.
        m_Text.resize(static_cast<std::size_t>(size));
        stream.read(m_Text.data(), size);
        m_Text.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    }
    if (size < 0 || stream.peek() != std::char_traits<char>::eof()) {
        stream.clear();
        m_Text.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    if (m_Text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        m_Text.erase(0, kByteOrderMark.size());
    return m_Text.find('\0') >= kTextCheckLength;
}

int32_t GTextImportSource::ChooseLayout() const
{
    // A name ending in ".TEXT" (as written, not ".text") is a counted-block file whatever it
    // holds.
    const std::string name = FileNamePart(m_FileName);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.find("TEXT", dot) != std::string::npos)
        return kTextFileTwoNumberHeader;
    // The guess looks at two lines at most: only they are handed over, not the whole text.
    GTextLineReader lines(m_Text);
    lines.NextLine();
    lines.NextLine();
    std::istringstream content(m_Text.substr(0, lines.Position()));
    return DetectTextFileFormat(content);
}

bool GTextImportSource::TablesAreUsable() const
{
    return std::all_of(m_Tables.begin(), m_Tables.end(), [](const GTextImportBlock& table) {
        return table.m_nColumnCount <= kMaxColumns;
    });
}

bool GTextImportSource::ScanFile(void* data)
{
    const GWaitCursor waitCursor;
    auto* input = static_cast<GTextFileInput*>(data);
    return input != nullptr && ScanText(input->m_Stream);
}

bool GTextImportSource::ScanText(std::istream& stream)
{
    if (!LoadText(stream)) {
        MessageBoxOK(kNotTextMessage);
        return false;
    }
    m_nLayout = ChooseLayout();
    m_Tables.clear();
    const bool read = ReadLayout(m_nLayout);
    if (!read || m_Tables.empty()) {
        MessageBoxOK(kNoTableMessage);
        return false;
    }
    if (!TablesAreUsable()) {
        MessageBoxOK(kTooWideMessage);
        return false;
    }
    return true;
}

bool GTextImportSource::ReadLayout(int32_t layout)
{
    switch (layout) {
    case kTextFileExport: return ReadExportFormat();
    case kTextFileTwoNumberHeader: return ReadCountedBlocks();
    case kTextFileConfiguration: return ReadConfigurationTable();
    case kTextFileDelimited: return ReadPlainColumns();
    default: return false;
    }
}

// ---- Data sets and columns ----

bool GTextImportSource::FillTable(const GTextImportBlock& table, GDataBrowserState* state)
{
    std::string name = table.m_Name;
    const int32_t setID = SendMessageToObjectRef(
        GObjectTypeCode::kDataWorld, GFixedObjectID::kDataWorld, GDataMsg::kAddNewDataSet, &name);
    if (setID <= 0)
        return false;
    state->m_ExpandedDataSetIDs.push_back(setID);
    std::string sourceName = m_FileName;
    SendMessageToID(setID, GDataMsg::kSetDataSourceName, &sourceName);
    const bool named = m_nLayout != kTextFileDelimited;
    const auto entry = [](const std::vector<std::string>& texts, int i) -> const std::string* {
        return i < static_cast<int>(texts.size()) ? &texts[static_cast<std::size_t>(i)] : nullptr;
    };
    std::vector<GColumn*> columns;
    for (int i = 0; i < table.m_nColumnCount; ++i) {
        std::string columnName = named && entry(table.m_ColumnNames, i) != nullptr
                                     ? *entry(table.m_ColumnNames, i)
                                     : std::string();
        const bool hasName = named && entry(table.m_ColumnNames, i) != nullptr;
        const int32_t columnID =
            SendMessageToID(setID, GDataMsg::kNewChildDataColumn, hasName ? &columnName : nullptr);
        auto* column = columnID > 0 ? dynamic_cast<GColumn*>(GetDataObjectPtr(columnID)) : nullptr;
        if (column == nullptr)
            continue;
        if (named) {
            if (const std::string* units = entry(table.m_Units, i))
                column->SetUnits(*units);
            if (const std::string* shortName = entry(table.m_ShortNames, i))
                column->SetShortName(*shortName);
        }
        column->DeleteAllCells();
        columns.push_back(column);
    }
    ReadTextImportCells(table.m_nDataStart, table.m_nDataEnd, table.m_nFieldsToSkip, columns);
    std::vector<int> added{setID};
    SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &added);
    return true;
}

bool GTextImportSource::UserGenerateData(void* data)
{
    const GWaitCursor waitCursor;
    const auto* input = static_cast<GTextFileInput*>(data);
    if (input == nullptr)
        return false;
    GDataBrowserState state;
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    if (input->m_bRecordUndo) {
        GApplicationBrain* brain = GetApplicationBrain();
        // A refused checkpoint changes nothing at all.
        if (brain == nullptr ||
            !brain->RecordUndoCheckpoint(GSourceMsg::kImportText, false, true, true, true, true))
            return false;
    }
    SendMessageToObjectRef(GObjectTypeCode::kDataWorld, GFixedObjectID::kDataWorld,
                           GDataMsg::kDeleteSingletonEmptyDataSet, nullptr);
    for (const GTextImportBlock& table : m_Tables)
        FillTable(table, &state);
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
    SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr);
    return true;
}

// ---- Cells ----

void GTextImportSource::ReadTextImportCells(std::size_t start, std::size_t end,
                                            int32_t fieldsToSkip,
                                            const std::vector<GColumn*>& columns)
{
    const bool exported = m_nLayout == kTextFileExport;
    const std::string& point = GetDisplayDecimalPoint();
    const bool otherPoint = exported && point.size() == 1 && point != ".";
    // Every column is sized once, for at most one cell per line end of the region.
    const std::size_t regionEnd = std::min(end + 1, m_Text.size());
    const auto lineEnds =
        std::count_if(m_Text.begin() + static_cast<std::ptrdiff_t>(std::min(start, regionEnd)),
                      m_Text.begin() + static_cast<std::ptrdiff_t>(regionEnd),
                      [](char c) { return c == '\n' || c == '\r'; });
    for (GColumn* column : columns)
        column->ReserveCells(static_cast<int>(std::min<std::ptrdiff_t>(lineEnds + 1, 1 << 30)));

    GTextLineReader reader(m_Text, start);
    const auto skip = static_cast<std::size_t>(std::max(fieldsToSkip, 0));
    std::string converted;
    int lineNumber = 0;
    const auto fill = [&](GColumn* column, std::string_view field) {
        if (exported && IsBlank(field)) {
            column->AppendEmptyCell();
            return;
        }
        std::string_view number = field;
        if (otherPoint && field.find('.') == std::string_view::npos &&
            field.find(point[0]) != std::string_view::npos) {
            converted.assign(field);
            std::replace(converted.begin(), converted.end(), point[0], '.');
            number = converted;
        }
        double value = 0.0;
        if (ParseImportNumber(number, &value)) {
            if (lineNumber == 2 && IsInRange(number, value))
                column->SetPrecisionFromNumberString(std::string(number));
            column->AppendValue(value, 1);
        } else {
            column->AppendText(ToValidUtf8(std::string(field)), 1);
        }
    };
    for (std::size_t before = reader.Position(); before < end; before = reader.Position()) {
        const std::string_view line = reader.NextLine();
        if (line.empty())
            break;
        ++lineNumber;
        // The fields in place: at single tabs (empty ones kept) in an export, else at runs of
        // tabs and commas.
        std::size_t index = 0;
        std::size_t column = 0;
        std::size_t at = 0;
        while (column < columns.size() && at <= line.size()) {
            if (!exported) {
                while (at < line.size() && IsImportDelimiter(line[at]))
                    ++at;
                if (at >= line.size())
                    break;
            }
            // The common field, a plain number up to the next separator, is read where it
            // stands; anything else goes through the general rule.
            if (index >= skip && !otherPoint) {
                const std::size_t stop =
                    ReadPlainNumberField(line, at, exported, lineNumber == 2, columns[column]);
                if (stop != std::string_view::npos) {
                    ++index;
                    ++column;
                    at = stop + 1;
                    continue;
                }
            }
            std::size_t stop = at;
            if (exported) {
                stop = line.find('\t', at);
                if (stop == std::string_view::npos)
                    stop = line.size();
            } else {
                while (stop < line.size() && !IsImportDelimiter(line[stop]))
                    ++stop;
            }
            if (index++ >= skip)
                fill(columns[column++], line.substr(at, stop - at));
            at = stop + 1;
        }
        // A line with fewer fields gives empty fields at its end.
        for (; column < columns.size(); ++column)
            fill(columns[column], std::string_view());
    }
}
