// GUITable: pasting tab-separated text into the cells from the selection on, growing columns and
// making new ones at the right edge, and dropping columns and data sets onto the table.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GDeletionWatch.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GStreamTokenizer.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GCopiedValues.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GExportedText.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFragmentCheck.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GPasteColumnWalk.h"
#include "GSource/PageObjects/GProtectedColumnMessage.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/Sources/GTextImportSource.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUITablePaste";
constexpr int32_t kDropText = 0;
constexpr int32_t kDropObjects = 2;

// Every empty field becomes a single blank, so that the tokenizer, which skips runs of tabs,
// still counts it. One pass, so that a line of many empty fields takes time in its length.
std::string MarkEmptyFields(const std::string& line)
{
    std::string marked;
    marked.reserve(line.size() + line.size() / 2 + 1);
    char previous = '\t';  // a line that starts with a tab starts with an empty field
    for (const char c : line) {
        if (c == '\t' && previous == '\t')
            marked += ' ';
        marked += c;
        previous = c;
    }
    return marked;
}

// Whether a line break stands anywhere but at the text's end.
bool HoldsSeveralLines(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The most fields a line of the text holds, split as the paste splits it.
std::size_t WidestLineFields(const std::string& text)
{
    std::size_t widest = 0;
    std::istringstream lines(NormalizeLineEndings(text));
    std::string line;
    while (ReadTextLine(lines, line)) {
        std::istringstream fields(MarkEmptyFields(line));
        GStreamTokenizer tokenizer(fields, "\t");
        std::size_t count = 0;
        while (!tokenizer.NextToken().empty())
            ++count;
        widest = std::max(widest, count);
    }
    return widest;
}

// Whether the data browser's fragment fails the look that Edit > Paste in the data browser gives
// it: its numbers are then not taken, and the text pastes as it reads.
bool FragmentIsDamaged(const std::string& fragment)
{
    const GApplicationBrain* brain = GetApplicationBrainPtr();
    const GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    return document == nullptr ||
           GDocumentFragmentCheck::Of(fragment, GDocumentFragmentCheck::Kind::kDataWorld,
                                      document->GetFileIDString())
               .damaged;
}

}  // namespace

int32_t GUITable::PasteFromClipboard()
{
    RequestWaitCursor();
    if (!IsClipboardTextAvailable())
        return 0;
    std::string text;
    if (!GetTextFromClipboard(&text))
        return 0;
    // The data browser's copy puts its fragment beside its text: the fragment holds the
    // numbers exactly, the text in twelve figures.
    std::vector<GCopiedDataSet> copied;
    std::string fragment;
    if (GDataWorld::OSClipboardHasData() && GDataWorld::OSGetFromClipboard(&fragment) &&
        !FragmentIsDamaged(fragment))
        copied = GCopiedValues::Read(fragment);
    return PasteGivenText(text, copied) ? 1 : 0;
}

bool GUITable::PasteData(int32_t kind, void* data)
{
    // Only text pastes; anything else records nothing and answers false.
    if (kind != kDropText || data == nullptr)
        return false;
    return PasteGivenText(*static_cast<const std::string*>(data), {});
}

bool GUITable::PasteGivenText(const std::string& given, const std::vector<GCopiedDataSet>& copied)
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr)
        return false;
    // The paste starts at the selection's anchor as it stands before an open cell edit is
    // stored as its own step (storing the edit leaves the selection inactive).
    int anchorRow = 0;
    int anchorColumn = 0;
    GetSelectionAnchor(&anchorRow, &anchorColumn);
    DeactivateEdit(true);
    // The data browser's copy, in the text export's form, pastes its cells: its lines of
    // names and units name the columns the paste makes, and are no cells.
    // The whole text is checked first, its lines of names and units included, then the rows the
    // copy's blocks make side by side, and the columns its names would make.
    if (RefusedPaste(given))
        return true;
    const std::optional<GExportedText> exported = GExportedText::Read(given, copied);
    const std::string& text = exported ? exported->rows : given;
    if (exported && RefusedPaste(text))
        return true;
    if (exported &&
        exported->names.size() > static_cast<std::size_t>(GTextImportSource::kMaxColumns)) {
        MessageBoxOK(LoadResourceString(GStringID::kClipboardTextTooWide));
        return true;
    }
    // A paste is all or nothing: one that would land a field in a computed or locked column,
    // which keeps its cells, is refused whole with the reason and records no step. Placing the
    // other fields left a paste done by half, its fields no longer side by side as copied.
    if (const GColumn* kept = FindProtectedPasteColumn(text, anchorColumn)) {
        ShowProtectedColumnMessage(*kept);
        return true;
    }
    if (!brain->RecordUndoCheckpoint(GViewMsg::kPaste, false, true, true, true, true))
        return true;
    // The table itself joins the step, so that columns the paste adds leave it at Undo.
    if (RecordUndo(GViewMsg::kPaste) == 1)
        AppendToUndoStep(GViewMsg::kPaste, GetType(), GetID(), true, true);
    const GExportedText* headings = exported ? &*exported : nullptr;
    PasteText(text, std::max(anchorRow, 0), anchorColumn, headings);
    return true;
}

bool GUITable::RefusedPaste(const std::string& text)
{
    // Text on the clipboard is UTF-8; bytes that are not would be stored as they are and read
    // back from the document as other characters, so such a text is refused whole.
    if (!IsValidUtf8(text)) {
        MessageBoxOK(LoadResourceString(GStringID::kClipboardTextNotUtf8));
        return true;
    }
    // A line wider than an imported table may be is refused as import refuses it: each field
    // past the last column would make a column of its own.
    if (WidestLineFields(text) > static_cast<std::size_t>(GTextImportSource::kMaxColumns)) {
        MessageBoxOK(LoadResourceString(GStringID::kClipboardTextTooWide));
        return true;
    }
    return false;
}

bool GUITable::OnEditorPaste(const std::string& text)
{
    // Lines of cells (a copy of the table, of the data browser or of another program) go into
    // the cells from the edited one on, as Edit > Paste puts them: the editor holds one line,
    // and would keep one of them, the copy's names say, as the cell's text. As Edit > Paste,
    // the paste drops the typing and starts at the edited cell.
    if (HoldsSeveralLines(text)) {
        CancelCellEdit();
        SendMessageToBrain(GCoreMsg::kEditPaste, nullptr);
        return false;
    }
    // What the table refuses to paste, an open cell refuses too, rather than holding it whole.
    return !RefusedPaste(text);
}

GColumn* GUITable::FindProtectedPasteColumn(const std::string& text, int anchorColumn) const
{
    GPasteColumnWalk walk(m_ColumnIDs, [](int id) { return ColumnOf(id); });
    std::istringstream lines(NormalizeLineEndings(text));
    std::string line;
    while (ReadTextLine(lines, line)) {
        std::istringstream fields(MarkEmptyFields(line));
        GStreamTokenizer tokenizer(fields, "\t");
        int columnID = anchorColumn;
        for (std::string field = tokenizer.NextToken(); !field.empty();
             field = tokenizer.NextToken()) {
            GColumn* column = walk.ColumnOf(columnID);
            // A field past the last column makes a new one, and so does every field after it.
            if (column == nullptr)
                break;
            if (column->IsProtected())
                return column;
            columnID = walk.ColumnAfter(columnID);
        }
    }
    return nullptr;
}

void GUITable::PasteText(const std::string& text, int anchorRow, int anchorColumn,
                         const GExportedText* headings)
{
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    // Objects deleted meanwhile are told from live ones without a search of the data world.
    GDeletionWatch deletions;
    std::vector<GStdObject*> touched;
    std::vector<int32_t> touchedIDs;
    std::unordered_set<GStdObject*> remembered;
    const auto remember = [&](GStdObject* object) {
        if (remembered.insert(object).second) {
            touched.push_back(object);
            touchedIDs.push_back(object->GetID());
        }
    };
    GPasteColumnWalk walk(m_ColumnIDs, [](int id) { return ColumnOf(id); });
    std::istringstream lines(NormalizeLineEndings(text));
    std::string line;
    int row = anchorRow;
    while (ReadTextLine(lines, line)) {
        std::istringstream fields(MarkEmptyFields(line));
        GStreamTokenizer tokenizer(fields, "\t");
        GDataSet* target = nullptr;
        int columnID = anchorColumn;
        std::size_t fieldIndex = 0;
        for (std::string field = tokenizer.NextToken(); !field.empty();
             field = tokenizer.NextToken(), ++fieldIndex) {
            GColumn* column = walk.ColumnOf(columnID);
            if (column == nullptr) {
                if (target == nullptr) {
                    target = world->NewEmptyNamedDataSet();
                    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
                        return;
                    remember(target);
                }
                walk.AddingTo(target);
                column = NewPastedColumn(target, headings, fieldIndex);
                if (!AssertCheck(column != nullptr, kSourceName, __LINE__))
                    return;
                AppendNewColumn(column);
                walk.NoteAppended(column);
                column->AppendText("", row);
                // An empty table's first new column is where every later line starts.
                if (anchorColumn == 0)
                    anchorColumn = column->GetID();
            }
            PasteField(column, row, field);
            if (!column->IsProtected())
                remember(column);
            target = dynamic_cast<GDataSet*>(column->GetParent());
            columnID = walk.ColumnAfter(column->GetID());
        }
        ++row;
    }
    walk.AddingTo(nullptr);
    SelectPasted(touched, anchorRow, row - 1);
    for (std::size_t i = 0; i < touched.size(); ++i) {
        // Only an object whose address was freed meanwhile needs a look: another may live there.
        GStdObject* object = touched[i];
        if (!deletions.WasDeleted(object) || GetDataObjectPtr(touchedIDs[i]) == object)
            object->Broadcast(GDataMsg::kDataObjectChangedData, object);
    }
    if (IsEditActive())
        DeactivateEdit(true);
}

GColumn* GUITable::NewPastedColumn(GDataSet* target, const GExportedText* headings,
                                   std::size_t field)
{
    if (headings == nullptr || field >= headings->names.size() || headings->names[field].empty())
        return target->NewDefaultColumn();
    GColumn* column = target->NewColumn(headings->names[field]);
    if (column == nullptr)
        return nullptr;
    if (field < headings->shortNames.size() && !headings->shortNames[field].empty())
        column->SetShortName(headings->shortNames[field]);
    if (field < headings->units.size())
        column->SetUnits(headings->units[field]);
    return column;
}

// Locked and calculated columns keep their cells: a recompute would overwrite them anyway.
void GUITable::PasteField(GColumn* column, int row, const std::string& field)
{
    if (column->IsProtected())
        return;
    // A field is a number by the rule a typed cell follows: "12abc" stays the text it is
    // rather than turning into 12, a number beyond what a cell holds stays the text pasted
    // rather than becoming another, and a column that treats its cells as text keeps "12" as
    // the text pasted.
    // A pasted number shows as written, as a typed one does.
    double value = 0.0;
    if (!column->IsTreatAsText() && ParseCellNumber(field, &value)) {
        column->SetValueAt(row, value);
        column->ShowNumberAsWritten(row, WithoutNumberBlanks(field), value);
    } else
        column->SetTextAt(row, field);
}

void GUITable::SelectPasted(const std::vector<GStdObject*>& touched, int firstRow, int lastRow)
{
    GDataSelection selection{true, {}};
    for (GStdObject* object : touched)
        if (dynamic_cast<GColumn*>(object) != nullptr)
            selection.columns.push_back(GColumnSelection{object->GetID(), {firstRow}, {lastRow}});
    SetSelection(selection);
}

// ---- Drop ----

bool GUITable::CanAcceptDrop(int32_t dropKind, int32_t, int32_t)
{
    return dropKind == kDropObjects;
}

int32_t GUITable::DropPositionAt(int32_t x, int32_t y)
{
    const GDoublePoint point = GDrawing::ScreenPixelPointToInches(x, y);
    return GetColumnAtPoint(point);
}

bool GUITable::WouldDropChange(int32_t dropKind, const std::vector<GObjectRef>* refs, int32_t x,
                               int32_t y)
{
    if (dropKind != kDropObjects || refs == nullptr || refs->empty())
        return false;
    const std::vector<int> ids = CollectColumnIDsFromObjectRefs(*refs);
    if (ids.empty())
        return false;
    if (m_ColumnIDs.empty())
        return true;
    const int before = DropPositionAt(x, y);
    for (int id : ids)
        if (!StandsAt(id, before))
            return true;
    return false;
}

bool GUITable::Drop(int32_t dropKind, void* items, int32_t x, int32_t y)
{
    const auto* refs = static_cast<const std::vector<GObjectRef>*>(items);
    if (!WouldDropChange(dropKind, refs, x, y))
        return false;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr ||
        !brain->RecordUndoCheckpoint(GViewMsg::kDragAndDrop, true, false, false, false, false))
        return false;
    AddColumns(CollectColumnIDsFromObjectRefs(*refs), DropPositionAt(x, y));
    if (GPage* page = CurrentPage())
        page->SelectAllObjects(false);
    SetSelected(true);
    Invalidate();
    return false;
}

void GUITable::ExportColumnsText(std::ostream& out)
{
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    std::vector<GObjectRef> refs;
    for (int id : m_ColumnIDs)
        if (GStdObject* object = GetDataObjectPtr(id))
            refs.push_back(object->GetTypeAndID());
    world->ExportColumnsText(out, &refs);
}
