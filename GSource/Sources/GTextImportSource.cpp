// GTextImportSource: the object, choosing and opening the file, the layout, the data sets and
// columns, and the cells, which every layout reads the same way.
#include "GSource/Sources/GTextImportSource.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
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
constexpr std::string_view kImportDelimiters = "\t,\r\n";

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
    stream.seekg(0);
    m_Text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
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
    std::istringstream content(m_Text);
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
    auto* input = static_cast<GTextFileInput*>(data);
    if (input == nullptr)
        return false;
    if (!LoadText(input->m_Stream)) {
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
    // Every column is sized once for the lines of its table.
    GTextLineReader counter(m_Text, start);
    int lines = 0;
    for (std::size_t before = counter.Position(); before < end && !counter.NextLine().empty();
         before = counter.Position())
        ++lines;
    for (GColumn* column : columns)
        column->ReserveCells(lines);

    GTextLineReader reader(m_Text, start);
    const auto skip = static_cast<std::size_t>(std::max(fieldsToSkip, 0));
    std::string converted;
    int lineNumber = 0;
    for (std::size_t before = reader.Position(); before < end; before = reader.Position()) {
        const std::string_view line = reader.NextLine();
        if (line.empty())
            break;
        ++lineNumber;
        const std::vector<std::string_view> fields =
            exported ? SplitAtTabs(line) : SplitFieldRuns(line, kImportDelimiters);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t index = skip + c;
            const std::string_view field =
                index < fields.size() ? fields[index] : std::string_view();
            if (exported && IsBlank(field)) {
                columns[c]->AppendEmptyCell();
                continue;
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
                    columns[c]->SetPrecisionFromNumberString(std::string(number));
                columns[c]->AppendValue(value, 1);
            } else {
                columns[c]->AppendText(ToValidUtf8(std::string(field)), 1);
            }
        }
    }
}
