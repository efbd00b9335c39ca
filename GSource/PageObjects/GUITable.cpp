/*
 * Keeps a page table's column list, width records, selection and marked examine cells, and answers
 * the messages that change them. Message is the way in: it sends edit commands to the open cell
 * editor or to the selected cells, and data notices to the column list. Columns are held by ID and
 * looked up when needed, so code must expect null for one that is gone. A column that joins
 * through AddColumn can register the table as a listener of itself and its data set. Selection
 * ranges keep the direction of the drag, so their ends may be in either order.
 */
#include "GSource/PageObjects/GUITable.h"
#include "GSource/PageObjects/GTableDrawColumns.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GKeyCode.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GTableSelectionRecord.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GProtectedColumnMessage.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUITable";

// C0 and C1 control characters and DEL.
bool IsControlCharacter(uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The lower and upper ends of a range kept as dragged.
int LowerEnd(const GColumnSelection& column, std::size_t range)
{
    // The range must exist in both lists; callers test for empty lists first. A drag from row 7 up
    // to row 3 gives 3.
    return std::min(column.firstRows[range], column.lastRows[range]);
}

// A typed character as UTF-8; a code point outside Unicode gives the replacement character.
std::string CodePointToUtf8(uint32_t code)
{
    // Surrogates, D800 to DFFF, are not characters by themselves and have no valid UTF-8 form.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    std::string text;
    // The first byte carries the length mark and top bits, and each later byte six more bits. 0xE9
    // gives C3 A9, and 0x20AC gives E2 82 AC.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

}  // namespace

// Null when there is no application brain, so callers test the result before using it.
GDataWorld* GUITable::World()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

GUITable::GUITable() { InitializeTable(); }

GUITable::GUITable(int32_t type, GStdObject* parent) : GUIObject(type, parent)
{
    InitializeTable();
}

GUITable::GUITable(GStdObject* source) : GUIObject(source)
{
    // CopyFrom returns early for a source that is not a table, and the new table then keeps this
    // default state.
    InitializeTable();
    CopyFrom(source);
}

// The order matters: the default options and bounds must be in place before TakeLookOfNewestTable,
// which overwrites the options and compares its width with the default one.
void GUITable::InitializeTable()
{
    m_nStartIndex = 0;
    m_Selection = GDataSelection{};
    SetOptions(GetDefaultOptions());
    PlaceDefaultBounds();
    TakeLookOfNewestTable();
    IncrementBroadcastingCounter();
}

// A new table looks like the table made last, and is at least as wide.
void GUITable::TakeLookOfNewestTable()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    // An ID of 0 means no table of this type. The newest may also be this table, which has nothing
    // to borrow from itself.
    const int32_t newest = document->GetMaxIDOfType(GetType());
    auto* table =
        newest != 0 ? dynamic_cast<GUITable*>(document->FindDescendantByID(newest)) : nullptr;
    if (table == nullptr || table == this)
        return;
    // The look, not the content: the new table starts without columns.
    GTableOptions look = table->GetOptions();
    look.columnsSet = false;
    SetOptions(look);
    const double width = table->m_Bounds.right - table->m_Bounds.left;
    // Only widens: a newest table narrower than the default changes nothing. m_OldBounds is kept
    // equal to m_Bounds, as in PlaceDefaultBounds.
    if (width > m_Bounds.right - m_Bounds.left) {
        m_Bounds.right = m_Bounds.left + width;
        m_OldBounds = m_Bounds;
    }
}

// The base placed the object at the page's next position; a table is taller and wider, kept
// half an inch inside the page's right and bottom edges.
void GUITable::PlaceDefaultBounds()
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return;
    const GDoubleRect pageBounds = page->GetBounds();
    GDoubleRect bounds(m_Bounds.left, m_Bounds.top, m_Bounds.left + kDefaultTableWidth,
                       m_Bounds.top + kDefaultTableHeight);
    const double rightLimit = pageBounds.right - kPageMargin;
    // With the limit at 8 and the right edge at 9, the box moves 1 to the left and keeps its
    // width. At the bottom the table is shortened instead of moved.
    if (bounds.right > rightLimit) {
        bounds.left -= bounds.right - rightLimit;
        bounds.right = rightLimit;
    }
    bounds.bottom = std::min(bounds.bottom, pageBounds.bottom - kPageMargin);
    m_Bounds = bounds;
    m_OldBounds = bounds;
}

GUITable::~GUITable()
{
    // The edit is ended first, before OSDestroy runs on the table's window side.
    DeactivateEdit(true);
    OSDestroy();
}

void GUITable::CopyFrom(GStdObject* source)
{
    auto* table = dynamic_cast<GUITable*>(source);
    if (!AssertCheck(table != nullptr, kSourceName, __LINE__))
        return;
    if (table == this)
        return;
    GUIObject::CopyFrom(source);
    // Goes through SetColumns, not a plain assignment, so that the listeners move from the old
    // columns to the new ones.
    SetColumns(table->m_ColumnIDs, true);
    m_ColumnWidths = table->m_ColumnWidths;
    SetStartIndex(table->m_nStartIndex);
    m_Selection = table->m_Selection;
    // Every option of the Table Options sheet: an undo snapshot is such a copy, and Undo puts
    // back only what the copy holds.
    m_Font = table->m_Font;
    m_bDisplayBlackAndWhite = table->m_bDisplayBlackAndWhite;
}

// The data pointer is untyped and each case casts it to the type its message carries, so a sender
// must pass exactly that type. The data notices answer 0 even when the table acted on them, while
// the select and arrow commands answer 1 once they have acted.
int32_t GUITable::Message(int32_t message, void* data)
{
    switch (message) {
    // Works on a table without the focus and gives it the focus; the deselect command below needs
    // the focus already.
    case GCoreMsg::kEditSelectAll:
        DeactivateEdit(true);
        SelectAll(true);
        SetFocused(true);
        Invalidate();
        return 1;
    case GCoreMsg::kEditDeSelectAll:
        if (!IsFocused())
            return 0;
        DeactivateEdit(true);
        SelectAll(false);
        SetFocused(true);
        Invalidate();
        return 1;
    case GDataMsg::kDeleteReferencesToDataWorld: m_ColumnIDs.clear(); return 0;
    case GCoreMsg::kObjectRestoredFromUndo:
    case GTempMsg::kObjectChanged:
    case GTempMsg::kObjectOptionsChanged:
    case GDataMsg::kObjectNameChanged:
    case GDataMsg::kDataObjectChangedData: {
        // The focus is saved around DeactivateEdit and put back straight into the field, so a data
        // change ends the cell edit without costing the table its focus.
        const bool focused = IsFocused();
        DeactivateEdit(true);
        m_bFocused = focused;
        Invalidate();
        return 0;
    }
    case GDataMsg::kNewDataObjectsAdded:
        if (GetAddNewData() && data != nullptr)
            OnNewDataObjectsAdded(*static_cast<const std::vector<int>*>(data));
        return 0;
    case GQZMsg::kApplicationPreferencesChanged: Invalidate(); return 0;
    case GGraphMsg::kUpdateSelectionFromGraph:
    case GTempMsg::kUpdateDataSelection:
        if (data != nullptr)
            SetSelectionFromGraph(*static_cast<const GDataSelection*>(data));
        return 0;
    case GPageMsg::kGetNonPageRefs:
        if (data != nullptr)
            AppendNonPageRefs(static_cast<GNonPageRefsRequest*>(data));
        return 0;
    case GViewMsg::kDeselect:
        DeactivateEdit(true);
        SetSelected(false);
        return 0;
    case GTempMsg::kObjectDeleted:
        if (data != nullptr)
            OnObjectDeleted(*static_cast<const int32_t*>(data));
        return 0;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GCoreMsg::kEditCut:
    case GCoreMsg::kEditCopy:
    case GCoreMsg::kEditClear:
    case GCoreMsg::kEditDelete:
    case GCoreMsg::kStrikeThroughDataCells:
    case GCoreMsg::kRestoreDataCells: return OnEditCommand(message);
    case GCoreMsg::kEditPaste: return PasteFromClipboard();
    case GQZMsg::kDropRequest:  // data: GDropRecord
        if (const auto* drop = static_cast<GDropRecord*>(data))
            Drop(drop->m_nKind, const_cast<std::vector<GObjectRef>*>(&drop->m_Objects), drop->m_nX,
                 drop->m_nY);
        return 0;
    case GGraphMsg::kExamineOff: ClearExamineCells(); return 0;
    case GGraphMsg::kExamineChanged:  // data: GDataExamine, or null
        MarkExamineCells(static_cast<const GDataExamine*>(data));
        return 0;
    case GPageMsg::kPrepareToPrint: return 0;
    case GViewMsg::kButtonDown:
    case GViewMsg::kMouseMove:
    case GViewMsg::kButtonUp:  // data: GMouseEvent
        return OSMouseEvent(message, static_cast<GMouseEvent*>(data));
    case GPageMsg::kTableHorizontalScroll:
    case GPageMsg::kTableVerticalScroll:  // data: int32 new position
        if (data != nullptr)
            OSScroll(message, *static_cast<const int32_t*>(data));
        return 0;
    case GViewMsg::kKeyBoardEvent:  // data: GKeyEvent
        return OnKeyBoardEvent(static_cast<const GKeyEvent*>(data));
    case GGraphMsg::kInitFromCreateNewUIObject:
        // A table that already has columns is left as it is, so the visible data sets are not
        // added to a choice already made.
        if (m_ColumnIDs.empty())
            AddAllVisibleDataSets();
        return 0;
    case GViewMsg::kArrowLeft:
    case GViewMsg::kArrowRight:
        // Left and right are declined with 0 when a graph wants them. Up and down enter below this
        // test and depend on the table's focus alone.
        if (ArrowsBelongToAGraph())
            return 0;
        [[fallthrough]];
    case GViewMsg::kArrowUp:
    case GViewMsg::kArrowDown:
        if (!IsFocused())
            return 0;
        MoveSelectionByArrow(message);
        return 1;
    case GTempMsg::kChangeOldIDToNewID: {
        GUIObject::Message(message, data);
        if (const auto* pair = static_cast<const GIDRemapPair*>(data))
            ReplaceColumnID(pair->m_nOldID, pair->m_nNewID);
        return 0;
    }
    // Drops and renews the listeners of the same columns. The list is passed as a copy because
    // SetColumns takes a reference and assigns to m_ColumnIDs.
    case GTempMsg::kSetBroadcasters: SetColumns(std::list<int>(m_ColumnIDs), true); return 0;
    default: return GUIObject::Message(message, data);
    }
}

// Cut, Copy, Clear, Delete, StrikeThrough and Restore act on a focused table's selection; while
// a cell is being edited the first four act on the editor's text instead.
int32_t GUITable::OnEditCommand(int32_t message)
{
    if (!IsFocused() || !HasSelection())
        return 0;
    switch (message) {
    // Handled ahead of the editor test, so these two reach the cells even while an editor is open.
    case GCoreMsg::kStrikeThroughDataCells: return StrikeOrRestoreSelectedCells(true);
    case GCoreMsg::kRestoreDataCells: return StrikeOrRestoreSelectedCells(false);
    default: break;
    }
    if (IsEditActive())
        return EditCommand(message);
    // The default case is Delete, the one command sent here by Message that has not been dealt
    // with by this point.
    switch (message) {
    case GCoreMsg::kEditCut: return CutSelection();
    case GCoreMsg::kEditCopy: return CopySelectionToClipboard();
    case GCoreMsg::kEditClear: return CellCommand(true, false);
    default: return CellCommand(false, false);
    }
}

// A key the core knows goes to the key handler; any other character opens the cell's editor
// with it.
int32_t GUITable::OnKeyBoardEvent(const GKeyEvent* key)
{
    if (key == nullptr || !IsFocused() || !HasSelection())
        return 0;
    // Asked before the character test, so a key that has a key code is treated as a key even if it
    // also types a character.
    if (MapVirtualKeyToKeyCode(key) != kKeyCodeNone) {
        OSKeyEvent(GPageMsg::kInPlaceEditKey, *key);
        return 1;
    }
    // Control characters (Ctrl with a letter gives one) type nothing.
    if (!key->m_bCharacter || IsControlCharacter(key->m_nCode))
        return 0;
    // Asked at every character without an open editor: a click or a key that selects such a
    // cell leaves the table edit-active, with no editor open on it.
    if (GetCellEditor() == nullptr && RefuseTypingIntoProtectedCell())
        return 1;
    ActivateEdit(CodePointToUtf8(key->m_nCode));
    return 1;
}

bool GUITable::RefuseTypingIntoProtectedCell()
{
    // front() needs at least one selected column, which OnKeyBoardEvent ensures by testing
    // HasSelection first.
    const GColumn* column = ColumnOf(m_Selection.columns.front().columnID);
    if (column == nullptr || !column->IsProtected())
        return false;
    ShowProtectedColumnMessage(*column);
    return true;
}

// Left and right move a graph's examine cursor or tangent while one shows them, unless a
// table's cell is being edited.
bool GUITable::ArrowsBelongToAGraph()
{
    GPage* page = GetCurrentDocumentPage();
    // An open cell edit wins over the graphs; otherwise one graph on the page with points or a
    // tangent showing is enough.
    if (page == nullptr || IsEditActiveTableTarget())
        return false;
    for (GStdObject* object : page->GetDescendantsOfTypes(
             {GObjectTypeCode::kPageGraphCartesian, GObjectTypeCode::kPageGraphHistogram}))
        if (auto* graph = dynamic_cast<GUIGraph*>(object);
            graph != nullptr && (graph->GetShowPoints() || graph->GetShowTangent()))
            return true;
    return false;
}

bool GUITable::IsEditActiveTableTarget()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr)
        return false;
    // Asks about the application's current target, not about this table, so an edit open in
    // another table counts as well.
    const GObjectRef target = brain->GetDeepCurrentTarget();
    auto* table = dynamic_cast<GUITable*>(GetObjectPtrFromID(target.m_nID));
    return table != nullptr && table->IsEditActive();
}

// Sends each selected column's value range to its listeners, from the first range alone. Blank
// ends are trimmed: rows 2 to 6 with 2 and 6 blank send the values of rows 3 and 5. These are the
// values at the two ends, not the smallest and largest between them. A column left with a single
// row, or with equal end values, is skipped.
void GUITable::BroadcastSelectionToGraphs()
{
    if (!m_Selection.active)
        return;
    for (const GColumnSelection& selected : m_Selection.columns) {
        GColumn* column = ColumnOf(selected.columnID);
        if (column == nullptr || selected.firstRows.empty() || selected.lastRows.empty())
            continue;
        // The ends may have been dragged upwards, so they are put in order before the trimming
        // loops, which walk towards each other.
        int low = std::min(selected.firstRows[0], selected.lastRows[0]);
        int high = std::max(selected.firstRows[0], selected.lastRows[0]);
        double lowValue = 0.0;
        double highValue = 0.0;
        while (low < high && !column->GetValue(low, &lowValue))
            ++low;
        while (high > low && !column->GetValue(high, &highValue))
            --high;
        if (low >= high || !column->GetValue(low, &lowValue) ||
            !column->GetValue(high, &highValue) || lowValue == highValue)
            continue;
        GTableSelectionRecord record{column->GetID(), lowValue, highValue};
        column->Broadcast(GGraphMsg::kSetSelectionFromTable, &record);
    }
}

// Old marks go first, so a null examine, one not showing points or an interpolating one leaves
// none. A result can mark two cells of one row, in its base column and its trace column, each only
// if the table shows that column.
void GUITable::MarkExamineCells(const GDataExamine* examine)
{
    m_ExamineCells.clear();
    if (examine != nullptr && examine->GetShowPoints() && !examine->IsInterpolating()) {
        for (const GDataExamineResult& result : examine->GetPointResults()) {
            if (IsColumnDisplayed(result.m_nBaseColumnID))
                m_ExamineCells.push_back(GTableCellRef{result.m_nBaseColumnID, result.m_nRow});
            if (IsColumnDisplayed(result.m_nTraceObjectID))
                m_ExamineCells.push_back(GTableCellRef{result.m_nTraceObjectID, result.m_nRow});
        }
    }
    Invalidate();
}

void GUITable::ClearExamineCells() { MarkExamineCells(nullptr); }

// The selection is stored before the scroll that brings it into view. BroadcastSelectionToGraphs
// is not called here, so this method does not send a graph's selection back to the graphs.
void GUITable::SetSelectionFromGraph(const GDataSelection& selection)
{
    SetSelection(selection);
    ScrollSelectionIntoView();
    Invalidate();
}

// A shown data set's new columns, and new columns of any data set, join the table. Only the
// user's own data bring the view across to them: the columns a histogram or FFT graph makes for
// its results join where they fall, leaving the table on the cells the user is working in.
void GUITable::OnNewDataObjectsAdded(const std::vector<int>& ids)
{
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    std::vector<int> taken;
    std::vector<int> graphResults;
    for (int id : ids) {
        // An ID may name a data set or an object inside one. A hidden set is skipped, but a column
        // named by its own ID is taken even if its set is hidden. An object whose parent is no
        // data set is left out.
        GDataSet* set = world->GetDataSet(id);
        if (set != nullptr && !set->GetShowInDataBrowser())
            continue;
        if (set == nullptr) {
            GData* object = world->GetDataObject(id);
            set = object != nullptr ? dynamic_cast<GDataSet*>(object->GetParent()) : nullptr;
        }
        if (set != nullptr)
            (set->IsHistogram() || set->IsFFT() ? graphResults : taken).push_back(id);
    }
    if (taken.empty() && graphResults.empty())
        return;
    // JoinColumns does not scroll, whereas AddColumns scrolls to the columns that newly joined, so
    // the two lists must stay apart.
    JoinColumns(CollectColumnIDsFromIDs(graphResults), 0);
    AddColumns(taken, 0);
    Invalidate();
}

void GUITable::AppendNonPageRefs(GNonPageRefsRequest* request) const
{
    // The table refers to its columns without owning them, so a request for owned data gets
    // nothing from it.
    if (request->m_bOwnedData)
        return;
    request->m_IDs.insert(request->m_IDs.end(), m_ColumnIDs.begin(), m_ColumnIDs.end());
    // A column's data source is needed as well as the column. Two columns with one source add its
    // ID twice, so the list may hold repeats.
    for (int id : m_ColumnIDs)
        if (GColumn* column = ColumnOf(id); column != nullptr && column->GetDataSourceID() != 0)
            request->m_IDs.push_back(column->GetDataSourceID());
}

// A shown column deleted elsewhere leaves the table in the same undo step.
void GUITable::OnObjectDeleted(int32_t id)
{
    DeactivateEdit(true);
    // Must come before RemoveColumn, so that the recorded state still has the column and undo can
    // bring it back. If nothing can be recorded, the column list stays unchanged.
    if (!RecordIntoNewestStep(GTempMsg::kDependentObjectDeleted))
        return;
    RemoveColumn(id);
    Invalidate();
}

void GUITable::ValidateReferences()
{
    GUIObject::ValidateReferences();
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    // Drops IDs the data world no longer has; the loop below also drops columns without a parent.
    // Those kept are listened to again. Width records and the selection are not touched.
    const std::vector<int32_t> present =
        world->RemoveMissingIDs(std::vector<int32_t>(m_ColumnIDs.begin(), m_ColumnIDs.end()));
    std::list<int> kept;
    for (int id : present) {
        GColumn* column = ColumnOf(id);
        if (column != nullptr && column->GetParent() != nullptr) {
            kept.push_back(id);
            ListenTo(id);
        }
    }
    m_ColumnIDs = kept;
}

GDoublePoint GUITable::GetPreferredSize()
{
    // Pixels divided by the screen resolution give inches, the unit of the bounds.
    const double scrollBar = (kLayoutConstant + 2) / GDrawing::GetScreenResolution();
    // GetMaxRowCount does not fall below 1, so a table without columns still asks for 1 + 4 = 5
    // row heights.
    m_PreferredSize =
        GDoublePoint(GetRowLabelWidth() + GetTotalColumnWidth(m_ColumnIDs) + scrollBar,
                     GetRowHeight() * (GetMaxRowCount() + 4));
    return m_PreferredSize;
}

// Width records and the selection follow the column, so a renumbered table keeps them.
void GUITable::ReplaceColumnID(int oldID, int newID)
{
    // 0 stands for no column, as in GetFirstColumnID, so it is not a reference to rename.
    if (oldID == 0)
        return;
    std::replace(m_ColumnIDs.begin(), m_ColumnIDs.end(), oldID, newID);
    for (GTableColumnWidth& record : m_ColumnWidths)
        if (record.columnID == oldID)
            record.columnID = newID;
    for (GColumnSelection& column : m_Selection.columns)
        if (column.columnID == oldID)
            column.columnID = newID;
}

// ---- Column set ----

GColumn* GUITable::ColumnOf(int id)
{
    // GTableDrawColumns is asked first and the general lookup serves as the fallback. The cast
    // gives null when the ID names something other than a column, so callers must test the result.
    if (GColumn* drawn = GTableDrawColumns::Find(id))
        return drawn;
    return dynamic_cast<GColumn*>(GetDataObjectPtr(id));
}

void GUITable::ListenTo(int columnID)
{
    GStdObject* object = GetDataObjectPtr(columnID);
    if (object == nullptr)
        return;
    // The listener is registered by the table's ID, not its pointer. The parent is included only
    // if it is a data set.
    object->AddListener(GetID());
    if (GStdObject* parent = object->GetParent(); dynamic_cast<GDataSet*>(parent) != nullptr)
        parent->AddListener(GetID());
}

// Removes the listener from the column alone. The table stays registered with the data set, which
// its other columns may still need.
void GUITable::StopListeningTo(int columnID)
{
    if (GStdObject* object = GetDataObjectPtr(columnID))
        object->RemoveListener(GetID());
}

void GUITable::SetColumns(const std::list<int>& ids, bool listen)
{
    // The old columns must be released before the list is overwritten, as the list is the record
    // of which ones to release.
    for (int id : m_ColumnIDs)
        StopListeningTo(id);
    m_ColumnIDs = ids;
    if (listen)
        for (int id : m_ColumnIDs)
            ListenTo(id);
}

// Tells whether AddColumn would leave the order as it is. With columns 5, 7, 9, column 7 stands
// before 9, and column 9 stands at the end for a beforeID of 0. A beforeID that is not shown also
// counts as the end, which matches where AddColumn would insert.
bool GUITable::StandsAt(int columnID, int beforeID) const
{
    if (m_ColumnIDs.empty())
        return false;
    if (columnID == beforeID)
        return true;
    if (beforeID == 0 || !IsColumnDisplayed(beforeID))
        return GetLastColumnID() == columnID;
    return GetColumnBefore(beforeID) == columnID && beforeID != GetFirstColumnID();
}

bool GUITable::AddColumn(int columnID, int beforeID, bool listen)
{
    // False means that nothing changed: the ID is no column, or the column is already in its
    // place.
    if (ColumnOf(columnID) == nullptr || StandsAt(columnID, beforeID))
        return false;
    // Taking the ID out first makes this a move for a shown column and keeps it from being listed
    // twice. In 5, 7, 9, placing 9 before 5 gives 9, 5, 7.
    m_ColumnIDs.remove(columnID);
    auto place = std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), beforeID);
    m_ColumnIDs.insert(beforeID == 0 ? m_ColumnIDs.end() : place, columnID);
    if (listen)
        ListenTo(columnID);
    return true;
}

// Skips the tests of AddColumn, so the caller must pass a column that is not null and not shown
// yet. It uses the pointer directly and needs no lookup by ID.
void GUITable::AppendNewColumn(GColumn* column)
{
    m_ColumnIDs.push_back(column->GetID());
    column->AddListener(GetID());
    if (GStdObject* parent = column->GetParent(); dynamic_cast<GDataSet*>(parent) != nullptr)
        parent->AddListener(GetID());
}

bool GUITable::AddColumn(const std::string& name, int beforeID)
{
    GDataWorld* world = World();
    return world != nullptr && AddColumn(world->GetIDByName(name), beforeID, true);
}

bool GUITable::AddColumns(const std::vector<int>& ids, int beforeID)
{
    // The result tells whether the IDs led to any columns, not whether the table changed: columns
    // already in place still give true.
    const std::vector<int> columns = CollectColumnIDsFromIDs(ids);
    if (columns.empty())
        return false;
    // Columns the table shows already (announced again, or moved by a drop) leave the view
    // where the user has it.
    if (const std::vector<int> joined = JoinColumns(columns, beforeID); !joined.empty())
        ScrollColumnsIntoView(joined);
    return true;
}

// Without a given place, a column goes behind the last shown column of its own data set. If the
// table shows A1, A2, B1, a new A3 finds A2 as the last of its set and is inserted before B1.
// Returns just the columns that were not shown before.
std::vector<int> GUITable::JoinColumns(const std::vector<int>& columns, int beforeID)
{
    GDataWorld* world = World();
    std::vector<int> joined;
    for (int id : columns) {
        int position = beforeID;
        if (position == 0 && world != nullptr) {
            GDataSet* set = world->GetDataSetOfObject(id);
            int lastOfSet = 0;
            for (int shown : m_ColumnIDs)
                if (shown != id && set != nullptr && world->GetDataSetOfObject(shown) == set)
                    lastOfSet = shown;
            // If that column ends the table, GetColumnAfter gives 0, which AddColumn takes as the
            // end. With no other column of the set shown, the position stays 0 too.
            if (lastOfSet != 0)
                position = GetColumnAfter(lastOfSet);
        }
        // Must be read before AddColumn, after which the column is shown in either case and a move
        // would look like a new column.
        const bool joins = !IsColumnDisplayed(id);
        if (AddColumn(id, position, true) && joins)
            joined.push_back(id);
    }
    return joined;
}

bool GUITable::AddDataSetColumns(int setID, int beforeID)
{
    GDataWorld* world = World();
    if (world == nullptr)
        return false;
    bool added = false;
    // The call stands to the left of ||, so it runs for every column even after one was added.
    // Inserting each before the same beforeID keeps the set's order: 3 and 4 before 9 give 3, 4,
    // 9.
    for (int id : world->GetColumnIDs(setID))
        added = AddColumn(id, beforeID, true) || added;
    return added;
}

bool GUITable::AddDataSetColumns(const std::string& name, int beforeID)
{
    GDataWorld* world = World();
    return world != nullptr && AddDataSetColumns(world->GetIDByName(name), beforeID);
}

bool GUITable::RemoveDataSetColumns(int setID)
{
    GDataWorld* world = World();
    if (world == nullptr)
        return false;
    bool removed = false;
    // As when adding, the call comes first so that || cannot skip the remaining columns.
    for (int id : world->GetColumnIDs(setID))
        removed = RemoveColumn(id) || removed;
    return removed;
}

bool GUITable::RemoveDataSetColumns(const std::string& name)
{
    GDataWorld* world = World();
    return world != nullptr && RemoveDataSetColumns(world->GetIDByName(name));
}

// Returns whether the column was shown, noted before the list changes. The width record stays, so
// a column that comes back has its former width.
bool GUITable::RemoveColumn(int columnID)
{
    const bool shown = IsColumnDisplayed(columnID);
    m_ColumnIDs.remove(columnID);
    StopListeningTo(columnID);
    return shown;
}

bool GUITable::RemoveColumn(const std::string& name)
{
    GDataWorld* world = World();
    return world != nullptr && RemoveColumn(world->GetIDByName(name));
}

bool GUITable::IsColumnDisplayed(int id) const
{
    return std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), id) != m_ColumnIDs.end();
}

// Counts from 0; -1 means not shown, and MoveSelectionByArrow stops on it.
int GUITable::GetColumnIndex(int id) const
{
    auto found = std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), id);
    return found == m_ColumnIDs.end() ? -1
                                      : static_cast<int>(std::distance(m_ColumnIDs.begin(), found));
}

int GUITable::GetColumnIDAt(int index) const
{
    // 0 stands for no column. The test must come first, because std::next past the end of the list
    // is undefined.
    if (index < 0 || index >= static_cast<int>(m_ColumnIDs.size()))
        return 0;
    return *std::next(m_ColumnIDs.begin(), index);
}

int GUITable::GetFirstColumnID() const { return m_ColumnIDs.empty() ? 0 : m_ColumnIDs.front(); }

int GUITable::GetLastColumnID() const { return m_ColumnIDs.empty() ? 0 : m_ColumnIDs.back(); }

// Gives the next column, 0 if the column is the last, or the ID itself if it is not shown. The 0
// can go straight to AddColumn as its beforeID, where it means the end.
int GUITable::GetColumnAfter(int id) const
{
    AssertCheck(!m_ColumnIDs.empty(), kSourceName, __LINE__);
    auto found = std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), id);
    if (found == m_ColumnIDs.end())
        return id;
    ++found;
    return found == m_ColumnIDs.end() ? 0 : *found;
}

// Unlike GetColumnAfter this has no 0 answer from a filled table's edge: both the first column and
// one not shown give back the ID itself.
int GUITable::GetColumnBefore(int id) const
{
    AssertCheck(!m_ColumnIDs.empty(), kSourceName, __LINE__);
    auto found = std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), id);
    if (found == m_ColumnIDs.end() || found == m_ColumnIDs.begin())
        return id;
    return *std::prev(found);
}

// The first of the two met in display order decides. A shown a with b not shown gives true, as
// does a shown column compared with itself.
bool GUITable::ColumnPrecedes(int a, int b) const
{
    for (int id : m_ColumnIDs) {
        if (id == a)
            return true;
        if (id == b)
            return false;
    }
    return false;
}

std::vector<int> GUITable::GetColumnIDVector() const
{
    return std::vector<int>(m_ColumnIDs.begin(), m_ColumnIDs.end());
}

// The sets come in the order of their first shown column, and the search keeps a set with several
// columns from being listed twice.
std::vector<int> GUITable::GetDataSetIDs() const
{
    std::vector<int> sets;
    for (int id : m_ColumnIDs) {
        GColumn* column = ColumnOf(id);
        GStdObject* parent = column != nullptr ? column->GetParent() : nullptr;
        if (parent != nullptr && std::find(sets.begin(), sets.end(), parent->GetID()) == sets.end())
            sets.push_back(parent->GetID());
    }
    return sets;
}

int GUITable::GetMaxRowCount() const
{
    // Starts at 1, so an empty table, or one with empty columns, still counts one row.
    int most = 1;
    for (int id : m_ColumnIDs)
        if (GColumn* column = ColumnOf(id))
            most = std::max(most, column->GetCellCount());
    return most;
}

void GUITable::AddAllVisibleDataSets()
{
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    // A beforeID of 0 appends, so in an empty table the columns of each set end up side by side.
    for (int id : world->GetNormalDataSetIDs())
        if (GDataSet* set = world->GetDataSet(id); set != nullptr && set->GetShowInDataBrowser())
            AddDataSetColumns(id, 0);
}

// ---- Column widths ----

double GUITable::GetColumnWidth(int id) const
{
    // Columns without a record have the default width, so a record is needed only where a width
    // was set.
    for (const GTableColumnWidth& record : m_ColumnWidths)
        if (record.columnID == id)
            return record.width;
    return kDefaultColumnWidth;
}

void GUITable::SetColumnWidth(int id, double width)
{
    for (GTableColumnWidth& record : m_ColumnWidths)
        if (record.columnID == id) {
            record.width = width;
            return;
        }
    // Reached only when no record for the column was found above, so setting a width twice does
    // not add a second record.
    m_ColumnWidths.push_back(GTableColumnWidth{id, width});
}

// Without its record the column falls back to the default width in GetColumnWidth.
void GUITable::RemoveColumnWidth(int id)
{
    m_ColumnWidths.remove_if([id](const GTableColumnWidth& r) { return r.columnID == id; });
}

double GUITable::GetTotalColumnWidth(const std::list<int>& ids) const
{
    double total = 0.0;
    for (int id : ids)
        total += GetColumnWidth(id);
    return total;
}

// ---- Selection ----

void GUITable::SetSelection(const GDataSelection& selection)
{
    m_Selection = selection;
    // An inactive selection leaves the focus alone. Nothing is redrawn here, so callers such as
    // ClearSelection and SetSelectionFromGraph invalidate afterwards.
    if (m_Selection.active && !IsFocused())
        SetFocused(true);
}

void GUITable::ClearSelection()
{
    SetSelection(GDataSelection{});
    Invalidate();
}

void GUITable::SelectCell(int columnID, int row)
{
    // One cell is a range whose two ends are the same row. The row is not checked against the
    // column's length, so an arrow key can step below its last cell.
    SetSelection(GDataSelection{true, {GColumnSelection{columnID, {row}, {row}}}});
}

void GUITable::SelectRow(int row)
{
    // Every shown column gets an entry, including columns too short to have a cell in this row.
    GDataSelection selection{true, {}};
    for (int id : m_ColumnIDs)
        selection.columns.push_back(GColumnSelection{id, {row}, {row}});
    SetSelection(selection);
}

void GUITable::SelectColumn(int columnID)
{
    GColumn* column = ColumnOf(columnID);
    if (column == nullptr)
        return;
    // Rows count from 0, so 20 cells give the range 0 to 19. An empty column gives (0, -1), which
    // GetFirstSelectedRow passes over.
    SetSelection(
        GDataSelection{true, {GColumnSelection{columnID, {0}, {column->GetCellCount() - 1}}}});
}

void GUITable::SelectAll(bool select)
{
    // Deselecting only turns the flag off; the columns and their ranges stay in m_Selection.
    if (!select) {
        m_Selection.active = false;
        return;
    }
    GDataSelection selection{true, {}};
    for (int id : m_ColumnIDs) {
        GColumn* column = ColumnOf(id);
        const int count = column != nullptr ? column->GetCellCount() : 0;
        selection.columns.push_back(GColumnSelection{id, {0}, {count - 1}});
    }
    SetSelection(selection);
}

// Both tests are needed: SelectAll(false) leaves columns behind with the flag off, and SelectRow
// on a table without columns sets the flag with none.
bool GUITable::HasSelection() { return m_Selection.active && !m_Selection.columns.empty(); }

std::vector<int32_t> GUITable::GetSelectedColumnIDs()
{
    std::vector<int32_t> ids;
    if (!m_Selection.active)
        return ids;
    // A selection may list one column more than once; its ID is returned once, at the place of its
    // first entry.
    for (const GColumnSelection& column : m_Selection.columns)
        if (std::find(ids.begin(), ids.end(), column.columnID) == ids.end())
            ids.push_back(column.columnID);
    return ids;
}

// Takes the smallest row among the columns' first ranges, whichever way they were dragged: 7 to 3
// in one column and 5 to 9 in another give 3. Returns -1 if the selection is inactive or names no
// row.
int GUITable::GetFirstSelectedRow()
{
    if (!m_Selection.active)
        return -1;
    int first = -1;
    for (const GColumnSelection& column : m_Selection.columns) {
        if (column.firstRows.empty() || column.lastRows.empty())
            continue;
        const int low = LowerEnd(column, 0);
        if (std::max(column.firstRows[0], column.lastRows[0]) < 0)
            continue;  // (0, -1) of an empty column names no row
        if (first < 0 || low < first)
            first = low;
    }
    return first;
}

// Unlike GetFirstSelectedRow, this goes through all ranges of a column, and it ignores columns the
// table no longer shows. Both ends are compared because either may be the larger one. The answer
// is -1 when nothing counts.
int GUITable::GetLastSelectedRow()
{
    int last = -1;
    // Noted once: a selection of thousands of columns (a wide paste's) looks each one up.
    const std::unordered_set<int> displayed(m_ColumnIDs.begin(), m_ColumnIDs.end());
    for (const GColumnSelection& column : m_Selection.columns) {
        if (!displayed.contains(column.columnID))
            continue;
        for (int row : column.firstRows)
            last = std::max(last, row);
        for (int row : column.lastRows)
            last = std::max(last, row);
    }
    return last;
}

int GUITable::GetFirstSelectedColumnID() const
{
    return m_Selection.active && !m_Selection.columns.empty() ? m_Selection.columns.front().columnID
                                                              : 0;
}

int GUITable::GetLastSelectedColumnID() const
{
    return m_Selection.active && !m_Selection.columns.empty() ? m_Selection.columns.back().columnID
                                                              : 0;
}

// The anchor is where the selection was begun, so its row may be the larger end. Without a
// selection the result is false but the outputs still name row 0 of the first column, which
// MoveSelectionByArrow uses as its starting cell.
bool GUITable::GetSelectionAnchor(int* row, int* columnID)
{
    *row = 0;
    *columnID = GetFirstColumnID();
    if (!m_Selection.active || m_Selection.columns.empty() ||
        m_Selection.columns.front().firstRows.empty())
        return false;
    *row = m_Selection.columns.front().firstRows.front();
    *columnID = m_Selection.columns.front().columnID;
    return true;
}

bool GUITable::GetSelectionEnd(int* row, int* columnID)
{
    // The outputs are left untouched on false, unlike in GetSelectionAnchor, so a caller must test
    // the result or set them beforehand.
    if (!m_Selection.active || m_Selection.columns.empty() ||
        m_Selection.columns.back().lastRows.empty())
        return false;
    *row = m_Selection.columns.back().lastRows.front();
    *columnID = m_Selection.columns.back().columnID;
    return true;
}

// Gives the upper row of the first range, not the anchor. A selection is expected; without one the
// check fails and the outputs stay at -1 and 0.
void GUITable::GetFirstSelectedCell(int* row, int* columnID)
{
    *row = -1;
    *columnID = 0;
    if (!AssertCheck(HasSelection(), kSourceName, __LINE__))
        return;
    const GColumnSelection& first = m_Selection.columns.front();
    if (first.firstRows.empty() || first.lastRows.empty())
        return;
    *row = LowerEnd(first, 0);
    *columnID = first.columnID;
}

void GUITable::MoveSelectionByArrow(int32_t message)
{
    int row = 0;
    int columnID = 0;
    GetSelectionAnchor(&row, &columnID);
    // Not found if the table has no columns or the selected column is no longer shown; the
    // selection then stays where it is.
    int index = GetColumnIndex(columnID);
    if (index < 0)
        return;
    const int count = static_cast<int>(m_ColumnIDs.size());
    // Left and right change index inside their conditions, so the step is taken even when the
    // branch is not, and the branch handles the wrap alone. With three columns, right from index 2
    // goes to index 0 one row down, and left from index 0 goes to index 2 one row up. Row 0 is the
    // upper limit; there is no lower one.
    if (message == GViewMsg::kArrowUp)
        row = std::max(row - 1, 0);
    else if (message == GViewMsg::kArrowDown)
        ++row;
    else if (message == GViewMsg::kArrowLeft && --index < 0) {
        index = count - 1;
        row = std::max(row - 1, 0);
    } else if (message == GViewMsg::kArrowRight && ++index >= count) {
        index = 0;
        ++row;
    }
    SelectCell(GetColumnIDAt(index), row);
    ActivateEdit("");
    Invalidate();
}

bool GUITable::IsExamineCell(int row, int columnID) const
{
    // The reference is built column first and then row, as in MarkExamineCells, although this
    // method takes the row first.
    return std::find(m_ExamineCells.begin(), m_ExamineCells.end(), GTableCellRef{columnID, row}) !=
           m_ExamineCells.end();
}
