// GUITable: its options record, its element of the document stream and its debug dump.
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "Resources/StringIDs.h"

namespace {

// The table's settings travel two ways here: as a GTableOptions record that the option dialog
// edits and SetOptions applies field by field, and as leaves that WriteToXMBL writes and
// ReadElement takes back one tag at a time. Reading starts with PrepareForRead, and the column
// leaves have to come before the leaf of an open edit, which is checked against them. Numbers read
// for columns and edits are parsed strictly, and a leaf that fails is dropped or falls back to a
// default without failing the read.
constexpr int kLargestStartIndex = 1000000000;
// A stored column narrower than this is damaged, not a width.
constexpr double kNarrowestStoredWidth = 0.1;

// Reads whitespace-separated words of a leaf's contents, each as a whole number.
bool ReadWord(std::istringstream& words, std::string* word)
{
    return static_cast<bool>(words >> *word);
}

// The whole word has to be the number: "12abc" fails because parsing stops at the "a", and a
// number too large for long long fails as well. Callers must look at the answer before the value,
// which "12abc" still sets to 12.
bool ParseInt(const std::string& word, long long* value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseFiniteDouble(const std::string& word, double* value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, *value);
    // from_chars also accepts "inf" and "nan", which would be useless as widths, hence the test
    // for a finite value.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

std::string NumberText(double value)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so a width survives saving and loading exactly. Such text is at most 24 characters, so the
    // buffer suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The page's table option routine reaches tables through this access.
const bool kRegistered = [] {
    // This runs during static initialisation; the constant exists only to trigger it. The static
    // casts below are valid only for objects that the first function has accepted as tables.
    GOptionAccess<GTableOptions>::Register(GOptionAccess<GTableOptions>{
        [](GUIObject* object) { return dynamic_cast<GUITable*>(object) != nullptr; },
        [](GUIObject* object) { return static_cast<GUITable*>(object)->GetOptions(); },
        [](GUIObject* object, const GTableOptions& options) {
            static_cast<GUITable*>(object)->SetOptions(options);
        },
        [](GTableOptions& options, int32_t) { return GUITable::RunTableOptionsDialog(&options); }});
    return true;
}();

}  // namespace

// ---- Options ----

bool GUITable::RunTableOptionsDialog(GTableOptions* options)
{
    return RunDialogOnCopy(options, [](GTableOptions& edited) {
        return GetDialogRunner().RunTableOptionsDialog(&edited);
    });
}

GTableOptions GUITable::GetDefaultOptions()
{
    GFontSpec font;
    GDrawing::MakeDefaultFont(font, true);
    GTableOptions options;
    options.fontName = font.GetName();
    options.size = font.GetSize();
    // Slot 0 of the styles is bold and slot 1 italic, here as in GetOptions and SetOptions.
    options.bold = font.GetStyles()[0] != 0;
    options.italic = font.GetStyles()[1] != 0;
    options.blackAndWhite = false;
    options.addNewData = true;
    return options;
}

GTableOptions GUITable::GetOptions() const
{
    GTableOptions options;
    options.columns = m_ColumnIDs;
    options.fontName = m_Font.GetName();
    options.size = m_Font.GetSize();
    options.bold = m_Font.GetStyles()[0] != 0;
    options.italic = m_Font.GetStyles()[1] != 0;
    options.blackAndWhite = m_bDisplayBlackAndWhite;
    options.addNewData = m_bAddNewData;
    return options;
}

// Only fields whose Set flag is on are applied, so a partly filled record leaves the other
// settings alone. The broadcasting counter must be raised again before the closing Broadcast,
// which announces the changes together.
void GUITable::SetOptions(const GTableOptions& options)
{
    DecrementBroadcastingCounter();
    if (options.columnsSet)
        SetColumns(options.columns, true);
    if (options.fontNameSet)
        m_Font.SetName(options.fontName);
    if (options.sizeSet)
        m_Font.SetSize(options.size);
    // The current styles are the starting point, so that setting bold alone keeps italic as it is.
    GFontStyles styles = m_Font.GetStyles();
    if (options.boldSet)
        styles[0] = options.bold ? 1 : 0;
    if (options.italicSet)
        styles[1] = options.italic ? 1 : 0;
    m_Font.SetStyles(styles);
    if (options.blackAndWhiteSet)
        SetDisplayBlackAndWhite(options.blackAndWhite);
    if (options.addNewDataSet)
        SetAddNewData(options.addNewData);
    IncrementBroadcastingCounter();
    Broadcast(GTempMsg::kObjectOptionsChanged, this);
}

// True means the options should not go ahead: they would leave the table without columns and the
// user did not agree to that. In other cases the answer is false and no question is asked.
bool GUITable::ConfirmOptions(const GTableOptions& options)
{
    return options.columnsSet && options.columns.empty() &&
           !MessageBoxYesNo(GStringID::kNoColumnsQuestion);
}

// ---- Document stream ----

void GUITable::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageTable, true);
    GUIObject::WriteToXMBL(out);
    // Columns go out in display order, since reading appends them as they come. Column 12 at width
    // 1.25 is written as " 12 1.25 ".
    for (int id : m_ColumnIDs)
        GFileIO::WriteLeaf(out, GXMBLTag::kTableColumn,
                           " " + std::to_string(id) + " " + NumberText(GetColumnWidth(id)) + " ");
    // An edit left open in a column the table no longer shows has no cell to resume in.
    if (IsEditActive() && !m_Selection.columns.empty() &&
        !m_Selection.columns.front().firstRows.empty() &&
        IsColumnDisplayed(m_Selection.columns.front().columnID)) {
        // Only the first row of the first selected column is stored, row before column ID, which
        // is the order ReadTableEditActive expects.
        const GColumnSelection& first = m_Selection.columns.front();
        GFileIO::WriteLeaf(out, GXMBLTag::kTableEditActive,
                           " " + std::to_string(first.firstRows.front()) + " " +
                               std::to_string(first.columnID) + " ");
    }
    GFileIO::WriteLeaf(out, GXMBLTag::kStartIndex, " " + std::to_string(m_nStartIndex) + " ");
    m_Font.WriteToXMBL(out);
    GFileIO::WriteLeaf(out, GXMBLTag::kDisplayBlackAndWhite,
                       m_bDisplayBlackAndWhite ? " 1 " : " 0 ");
    GFileIO::WriteEndTag(out, GXMBLTag::kPageTable, true);
}

void GUITable::PrepareForRead()
{
    GUIObject::PrepareForRead();
    // ReadTableColumn only appends, so columns left from before would otherwise stay ahead of
    // those read.
    m_ColumnIDs.clear();
}

bool GUITable::ReadElement(GFileIO& reader, int32_t tag)
{
    // Tags of other elements go to the base class before the counter is touched, so this early
    // return leaves it balanced. A new tag needs a case in both switches: listed only here, it
    // would reach the second one's default and be read as an open edit.
    switch (tag) {
    case GXMBLTag::kFont:
    case GXMBLTag::kTableColumn:
    case GXMBLTag::kStartIndex:
    case GXMBLTag::kDisplayBlackAndWhite:
    case GXMBLTag::kTableEditActive: break;
    default: return GUIObject::ReadElement(reader, tag);
    }
    DecrementBroadcastingCounter();
    bool result = true;
    switch (tag) {
    case GXMBLTag::kFont: {
        GFontSpec font;
        // Only the font can make the answer false; the other leaves answer true even when their
        // contents are unusable.
        result = font.ReadFromStream(&reader);
        m_Font = font;
        break;
    }
    case GXMBLTag::kTableColumn: ReadTableColumn(reader.ReadContents()); break;
    case GXMBLTag::kStartIndex:
        // A larger stored index is cut to the limit before SetStartIndex sees it.
        SetStartIndex(std::min(LeadingIntegerClamped(reader.ReadContents()), kLargestStartIndex));
        break;
    case GXMBLTag::kDisplayBlackAndWhite:
        m_bDisplayBlackAndWhite = LeadingIntegerClamped(reader.ReadContents()) == 1;
        break;
    default: ReadTableEditActive(reader.ReadContents()); break;
    }
    IncrementBroadcastingCounter();
    return result;
}

// " ID width ": a damaged or implausible width keeps the column at the default width.
void GUITable::ReadTableColumn(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    long long id = 0;
    // Without a usable ID the whole leaf is skipped, its width included. The range check comes
    // before the cast to int, which could otherwise turn a huge number into another column's ID.
    if (!ReadWord(words, &word) || !ParseInt(word, &id) || id <= 0 || id > INT32_MAX)
        return;
    m_ColumnIDs.push_back(static_cast<int>(id));
    double width = kDefaultColumnWidth;
    // " 7 0.05 " keeps column 7 but ignores the width, while " 7 1.5 " sets it. A failed parse may
    // have changed the local width, but the chain then ends before it is used.
    if (ReadWord(words, &word) && ParseFiniteDouble(word, &width) &&
        width >= kNarrowestStoredWidth && width != kDefaultColumnWidth)
        SetColumnWidth(static_cast<int>(id), width);
}

// " row columnID ": the document resumes the cell edit once the whole file is read.
void GUITable::ReadTableEditActive(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    long long row = -1;
    long long columnID = 0;
    if (!ReadWord(words, &word) || !ParseInt(word, &row) || !ReadWord(words, &word) ||
        !ParseInt(word, &columnID))
        return;
    // Row 0 is valid, and a column that is not displayed has no cell to edit, so its leaf is
    // ignored.
    if (row < 0 || row > INT32_MAX || !IsColumnDisplayed(static_cast<int>(columnID)))
        return;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    // The edit is only handed over here; with no document to hold it, it is dropped.
    if (GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr)
        document->SetPendingTableEdit(GetID(), static_cast<int32_t>(row),
                                      static_cast<int32_t>(columnID));
}

// ---- Debug dump ----

void GUITable::DebugTrace()
{
    GUIObject::DebugTrace();
    if (m_ColumnIDs.empty())
        return;
    std::string text;
    if (m_Selection.active) {
        text += "    Selection:\n";
        for (const GColumnSelection& column : m_Selection.columns) {
            // Just the first range of each column is shown, and -1 stands for a column without
            // one.
            const int start = column.firstRows.empty() ? -1 : column.firstRows.front();
            const int end = column.lastRows.empty() ? -1 : column.lastRows.front();
            text += "        ColumnID: " + std::to_string(column.columnID) +
                    " start: " + std::to_string(start) + " end: " + std::to_string(end) + "\n";
        }
    }
    text += "    Columns:\n";
    for (int id : m_ColumnIDs)
        text += "        ID: " + std::to_string(id) + " width: " + NumberText(GetColumnWidth(id)) +
                "\n";
    WriteDebugTrace(text);
}
