// GTextImportSource: the object, choosing and opening the file, the layout, the data sets and
// columns, and the cells, which every layout reads the same way.
#include "GSource/Sources/GTextImportSource.h"

#include <algorithm>
#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFileKindMessage.h"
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
#include "GSource/Data/GDataSet.h"
#include "GSource/Sources/GImportFileChooser.h"
#include "GSource/Sources/GTextFileFormat.h"
#include "GSource/Sources/GTextFileInput.h"
#include "GSource/Sources/GTextImportCellReader.h"
#include "GSource/Sources/GTextLineReader.h"
#include "Resources/StringIDs.h"

namespace {

constexpr std::size_t kTextCheckLength = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The file's name without its folders.
std::string FileNamePart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// A new column of the set, named so, or by default without a name; null when none was made.
// The set found takes the request itself, as its handler of GDataMsg::kNewChildDataColumn does:
// no look-up by identifier, no search for the column made, per column.
GColumn* NewColumnIn(GDataSet* set, int32_t setID, const std::string* name)
{
    if (set != nullptr)
        return name != nullptr ? set->NewColumn(*name) : set->NewDefaultColumn();
    std::string nameText = name != nullptr ? *name : std::string();
    const int32_t columnID = SendMessageToID(setID, GDataMsg::kNewChildDataColumn,
                                             name != nullptr ? &nameText : nullptr);
    return columnID > 0 ? dynamic_cast<GColumn*>(GetDataObjectPtr(columnID)) : nullptr;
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
    // A sender that opened the file already hands it over: it is not opened a second time.
    if (input->m_File.IsOpen() && input->m_File.GetPath() == path)
        return true;
    switch (input->m_File.Open(path)) {
    case Platform::FileOpenResult::kOpened: return true;
    case Platform::FileOpenResult::kNotRegularFile:
        MessageBoxOK(NotARegularFileMessage(path, input->m_File.GetKind()));
        return false;
    case Platform::FileOpenResult::kOpenFailed:
    default: ReportUnreadable(path, input->m_File.GetError()); return false;
    }
}

void GTextImportSource::ReportUnreadable(const std::string& path, int error)
{
    MessageBoxOK(UnreadableFileMessage(path, error));
}

bool GTextImportSource::CheckLoadedText()
{
    if (FileText().starts_with(kByteOrderMark))
        m_TextBytes.SkipPrefix(kByteOrderMark.size());
    return FileText().substr(0, kTextCheckLength).find('\0') == std::string_view::npos;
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
    GTextLineReader lines(FileText());
    const std::string_view first = lines.NextLine();
    const int32_t guess = DetectTextFileFormat(first, lines.NextLine());
    // Two whole numbers over a line that is not all whole numbers are as likely a plain file's
    // first rows (x,y data, a header line under counts) as the start of counted blocks: only a
    // file whose block header reads is taken for blocks.
    if (guess == kTextFileTwoNumberHeader && !HoldsCountedBlocks())
        return kTextFileDelimited;
    return guess;
}

int GTextImportSource::NoTableMessage() const
{
    switch (m_nLayout) {
    case kTextFileExport: return GStringID::kNoExportTableMessage;
    case kTextFileTwoNumberHeader: return GStringID::kNoCountedBlockMessage;
    case kTextFileConfiguration: return GStringID::kNoConfigurationTable;
    case kTextFileDelimited: return GStringID::kEmptyFileMessage;
    default: return GStringID::kNoTableMessage;
    }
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
    if (input == nullptr)
        return false;
    if (!m_TextBytes.Load(input->m_File)) {
        m_TextBytes.Clear();
        ReportUnreadable(m_FileName, input->m_File.GetError());
        return false;
    }
    // Everything that is needed is held now.
    input->m_File.Close();
    return ScanLoadedText();
}

bool GTextImportSource::ScanText(std::istream& stream)
{
    m_TextBytes.Load(stream);
    return ScanLoadedText();
}

bool GTextImportSource::ScanLoadedText()
{
    if (!CheckLoadedText()) {
        MessageBoxOK(GStringID::kNotTextMessage);
        return false;
    }
    m_nLayout = ChooseLayout();
    m_FieldRule = ChooseFieldRule();
    m_Tables.clear();
    m_TableCells.clear();
    const bool read = ReadLayout(m_nLayout);
    if (!read || m_Tables.empty()) {
        MessageBoxOK(NoTableMessage());
        return false;
    }
    if (!TablesAreUsable() || !ReadTextImportCells()) {
        m_TableCells.clear();
        MessageBoxOK(GStringID::kTooWideMessage);
        return false;
    }
    // The cells and the tables hold all that is needed of the text: it goes before the
    // columns are made, keeping the import's peak memory low.
    m_TextBytes.Clear();
    return true;
}

GTextFieldRule GTextImportSource::ChooseFieldRule() const
{
    switch (m_nLayout) {
    case kTextFileExport: {
        // An export writes numbers with the display's decimal point.
        const std::string& point = GetDisplayDecimalPoint();
        return GTextFieldRule::Exported(point.size() == 1 ? point[0] : '.');
    }
    case kTextFileDelimited: return GTextFieldRule::ChooseForPlainColumns(FileText());
    default: return GTextFieldRule::TabsAndCommas();
    }
}

bool GTextImportSource::TablesWiden() const
{
    // The tables of a configuration file share their lines, each reading its own fields.
    return m_nLayout != kTextFileConfiguration || m_Tables.size() == 1;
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

bool GTextImportSource::FillTable(std::size_t index, GDataBrowserState* state)
{
    const GTextImportBlock& table = m_Tables[index];
    std::string name = table.m_Name;
    const int32_t setID = SendMessageToObjectRef(
        GObjectTypeCode::kDataWorld, GFixedObjectID::kDataWorld, GDataMsg::kAddNewDataSet, &name);
    if (setID <= 0)
        return false;
    state->m_ExpandedDataSetIDs.push_back(setID);
    std::string sourceName = m_FileName;
    SendMessageToID(setID, GDataMsg::kSetDataSourceName, &sourceName);
    const bool named = m_nLayout != kTextFileDelimited;
    const auto entry = [](const std::vector<std::string>& texts, std::size_t i) {
        return i < texts.size() ? &texts[i] : nullptr;
    };
    // Thousands of columns each get their unique name without a look at all the others.
    auto* set = dynamic_cast<GDataSet*>(GetObjectPtrFromID(setID));
    struct AddingMany {
        GDataSet* set;
        ~AddingMany()
        {
            if (set != nullptr)
                set->EndAddingMany();
        }
    } addingMany{set};
    // Each column is emptied and filled right after it is made.
    if (set != nullptr)
        set->BeginAddingMany(true);
    std::vector<GTextImportColumn>& cells = m_TableCells[index];
    // The lines may have widened the table beyond the columns it names.
    const std::size_t count =
        std::max(cells.size(), static_cast<std::size_t>(std::max(table.m_nColumnCount, 0)));
    // Each column made takes the next column of cells, so the cells stay dense when the data
    // world refuses a column.
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* columnName = named ? entry(table.m_ColumnNames, i) : nullptr;
        GColumn* column = NewColumnIn(set, setID, columnName);
        if (column == nullptr)
            continue;
        if (named) {
            if (const std::string* units = entry(table.m_Units, i))
                column->SetUnits(*units);
            if (const std::string* shortName = entry(table.m_ShortNames, i))
                column->SetShortName(*shortName);
        }
        if (column->GetCellCount() != 0)
            column->DeleteAllCells();
        if (next < cells.size())
            cells[next++].MoveInto(column);
    }
    cells.clear();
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
    // A caller that found the tables itself has not read their cells yet.
    if (m_TableCells.size() != m_Tables.size())
        ReadTextImportCells();
    for (std::size_t i = 0; i < m_Tables.size(); ++i)
        FillTable(i, &state);
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
    SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr);
    return true;
}

// ---- Cells ----

bool GTextImportSource::ReadTextImportCells()
{
    m_TableCells.clear();
    m_TableCells.resize(m_Tables.size());
    GTextImportCellReader reader(FileText(), m_FieldRule);
    // A single table reads the text once: what lies behind its reader can go, so that a long
    // file's text and its values are not both held whole.
    if (m_Tables.size() == 1)
        reader.SetReleaseBehind([this](std::size_t offset) { m_TextBytes.ReleaseBefore(offset); });
    for (std::size_t i = 0; i < m_Tables.size(); ++i) {
        const GTextImportBlock& table = m_Tables[i];
        if (!reader.Read(table.m_nDataStart, table.m_nDataEnd,
                         static_cast<std::size_t>(std::max(table.m_nFieldsToSkip, 0)),
                         static_cast<std::size_t>(std::max(table.m_nColumnCount, 0)), TablesWiden(),
                         kMaxColumns, &m_TableCells[i]))
            return false;
    }
    return true;
}
