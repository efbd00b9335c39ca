// GUITable: typing into the cells. One cell at a time is edited in a single-line editor laid
// over it; Enter, Tab and the arrows store the text as one undo step and move on to the next
// cell (Enter to the next one that takes typing, and from the end of a row back to where the
// run of typing began), which opens at the next paint; Esc drops the typing.
#include <algorithm>
#include <iterator>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

constexpr uint32_t kTab = 9;
constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kLeft = 37;
constexpr uint32_t kUp = 38;
constexpr uint32_t kRight = 39;
constexpr uint32_t kDown = 40;
// The editor's justification codes for left- and right-aligned text.
constexpr int32_t kLeftAligned = 0;
constexpr int32_t kRightAligned = 2;

// Whether the cell holds a text, which the table draws left-aligned.
bool ShowsTextCell(int columnID, int row)
{
    const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(columnID));
    return column != nullptr && row >= 0 && row < column->GetCellCount() &&
           column->GetCellAt(row).GetKind() != kCellNumber &&
           !column->GetCellAt(row).GetText().empty();
}

int TextScalePercent()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetTextScalePercent() : 100;
}

bool MovesSelectionDown()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr && brain->GetMoveTableSelectionDown();
}

}  // namespace

// ---- Keys ----

void GUITable::OSKeyEvent(int32_t virtualKey)
{
    OSKeyEvent(GPageMsg::kInPlaceEditKey, GKeyEvent::Key(static_cast<uint32_t>(virtualKey)));
}

void GUITable::OSKeyEvent(int32_t, const GKeyEvent& key)
{
    // Typed characters carry their own code; backspace, tab, enter and escape share it.
    uint32_t code = key.m_nCode & 0xFF;
    if (key.m_bCharacter && code != kTab && code != kEnter && code != kEscape)
        return;
    const bool enter = code == kEnter;
    if (enter)
        code = MovesSelectionDown() ? kDown : kTab;
    if (code == kEscape) {
        CancelCellEdit();
        return;
    }
    int step = 0;
    switch (code) {
    case kTab:
    case kRight:
    case kLeft: break;
    case kUp: step = -1; break;
    case kDown: step = 1; break;
    default: return;
    }
    if (!HasSelection())
        return;
    const GColumnSelection& first = m_Selection.columns.front();
    if (first.firstRows.empty())
        return;
    int columnID = first.columnID;
    const int row = first.firstRows.front();
    if (code == kTab || code == kRight) {
        // Enter goes on to the next cell that takes typing, Tab and Right to the next cell.
        if (!enter || !FindNextTypingCell(&columnID, &step)) {
            columnID = GetColumnAfter(columnID);
            if (columnID == 0) {
                step = 1;
                columnID = GetFirstColumnID();
            }
        }
    } else if (code == kLeft) {
        const int before = GetColumnBefore(columnID);
        if (before == columnID) {
            step = -1;
            columnID = GetLastColumnID();
        } else {
            columnID = before;
        }
    }
    const int newRow = std::max(row + step, 0);
    DeactivateEdit(true);
    SelectCell(columnID, newRow);
    ScrollCellIntoView(columnID, newRow, step);
    OSInitialize();
    // An arrow key begins a new run of typing; Tab and Enter go on with the present one.
    if (!enter && code != kTab)
        OSData()->m_nTypingRunColumnID = columnID;
    OSData()->m_bEditPending = true;
    OSData()->m_PendingText.clear();
    Invalidate();
}

bool GUITable::ColumnTakesTyping(int columnID)
{
    const GColumn* column = ColumnOf(columnID);
    return column != nullptr && !column->IsProtected();
}

// Right of the column in its row, else back at the run's first column in the next row: a value
// typed after Enter never lands on a calculated or locked column, where it would go nowhere, nor
// in another data set's columns or left of where the user began typing.
bool GUITable::FindNextTypingCell(int* columnID, int* step) const
{
    const auto current = std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), *columnID);
    const GColumn* column = ColumnOf(*columnID);
    if (current == m_ColumnIDs.end() || column == nullptr)
        return false;
    const GStdObject* dataSet = column->GetParent();
    const int runStart = GetTypingRunStart(*columnID);
    const auto inRun = [&](int id) { return TakesRunTyping(id, dataSet, runStart); };
    const auto right = std::find_if(std::next(current), m_ColumnIDs.end(), inRun);
    if (right != m_ColumnIDs.end()) {
        *columnID = *right;
        return true;
    }
    // Without a run begun by a click or an arrow key, the row begins at the data set's first
    // column that takes typing.
    const auto rowStart = runStart != 0
                              ? std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), runStart)
                              : m_ColumnIDs.begin();
    const auto first = std::find_if(rowStart, m_ColumnIDs.end(), inRun);
    if (first == m_ColumnIDs.end())
        return false;
    *columnID = *first;
    *step = 1;
    return true;
}

int GUITable::GetTypingRunStart(int columnID) const
{
    const GTableOSData* data = OSData();
    const int start = data != nullptr ? data->m_nTypingRunColumnID : 0;
    const GColumn* column = ColumnOf(columnID);
    const GColumn* startColumn = ColumnOf(start);
    if (column == nullptr || startColumn == nullptr || !IsColumnDisplayed(start) ||
        startColumn->GetParent() != column->GetParent() ||
        (start != columnID && !ColumnPrecedes(start, columnID)))
        return 0;
    return start;
}

bool GUITable::TakesRunTyping(int columnID, const GStdObject* dataSet, int runStart)
{
    const GColumn* column = ColumnOf(columnID);
    return column != nullptr && column->GetParent() == dataSet && ColumnTakesTyping(columnID) &&
           (columnID == runStart || !column->HoldsGeneratedSeries());
}

void GUITable::CancelCellEdit()
{
    if (!IsEditActive())
        return;
    int row = -1;
    int columnID = 0;
    const bool remembered = HasSelection() && !m_Selection.columns.front().firstRows.empty();
    if (remembered) {
        row = m_Selection.columns.front().firstRows.front();
        columnID = m_Selection.columns.front().columnID;
    }
    DeactivateEdit(false);
    if (remembered)
        SelectCell(columnID, row);
    Invalidate();
}

// One row at a time vertically; horizontally by the cell's overshoot past the cells area, to the
// next column's edge, so that the column at the left of the view shows whole.
void GUITable::ScrollCellIntoView(int columnID, int row, int step)
{
    GTableOSData* data = OSData();
    if (data == nullptr)
        return;
    if (row >= m_nStartIndex + data->m_nVisibleRows || row < m_nStartIndex) {
        SetStartIndex(m_nStartIndex + step);
        data->m_pVScroll->SetScrollPos(std::max(m_nStartIndex, 0));
    }
    const auto found = std::find(m_ColumnIDs.begin(), m_ColumnIDs.end(), columnID);
    if (found == m_ColumnIDs.end())
        return;
    const int cellStart = ColumnStartPixels()[std::distance(m_ColumnIDs.begin(), found)];
    const GDoubleRect cell = GetCellRect(columnID, row);
    const double leftLimit = m_Bounds.left + GetRowLabelWidth();
    const double rightLimit = m_Bounds.right - GetBarBand();
    CWinSmartScrollBar& bar = *data->m_pHScroll;
    if (cell.left >= leftLimit && cell.right > rightLimit) {
        const int past = bar.GetScrollPos() + GDrawing::ToScreenPixels(cell.right - rightLimit);
        bar.SetScrollPos(std::min(ColumnStartAtOrAfter(past), cellStart));
    } else if (cell.left < leftLimit) {
        bar.SetScrollPos(cellStart);
    }
}

// ---- The editor ----

void GUITable::OSBeginEdit(const std::string& text)
{
    OSInitialize();
    GTableOSData* data = OSData();
    GPage* page = CurrentPage();
    // The editor takes its font from a canvas; without a paint under way it waits for the next.
    if (page == nullptr || page->GetCDC() == nullptr || !data->m_bLaidOut) {
        data->m_bEditPending = true;
        data->m_PendingText = text;
        Invalidate();
        return;
    }
    if (!m_Selection.active || m_Selection.columns.empty() ||
        m_Selection.columns.front().firstRows.empty())
        return;
    GColumn* column = ColumnOf(m_Selection.columns.front().columnID);
    if (column == nullptr || column->IsProtected())
        return;
    const int row = m_Selection.columns.front().firstRows.front();
    data->m_EditStartText = column->GetCellString(row, true);
    OpenCellEditor(page->GetCDC(), row, text);
}

void GUITable::OSEndEdit(bool commit)
{
    GTableOSData* data = OSData();
    if (data == nullptr || data->m_pEditor == nullptr)
        return;
    std::unique_ptr<GInPlaceEditor> editor = std::move(data->m_pEditor);
    // An editor whose window went away behind the table's back changes nothing.
    if (!editor->IsAlive())
        return;
    const std::string text = editor->GetDocument().GetText();
    editor.reset();
    if (commit)
        StoreEditedText(text);
    m_Selection.active = false;
}

void GUITable::StoreEditedText(const std::string& text)
{
    const GTableOSData* data = OSData();
    if (data == nullptr || text == data->m_EditStartText || m_Selection.columns.empty() ||
        m_Selection.columns.front().firstRows.empty())
        return;
    GColumn* column = ColumnOf(m_Selection.columns.front().columnID);
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (column == nullptr || brain == nullptr ||
        !brain->RecordUndoCheckpoint(GPageMsg::kEditCell, false, true, true, true, true))
        return;
    column->SetCellFromText(m_Selection.columns.front().firstRows.front(), text);
    column->Broadcast(GDataMsg::kDataObjectChangedData, column);
}

void GUITable::OSSetBounds(const GDoubleRect&) { CloseEditorWithoutStoring(); }

void GUITable::CloseEditorWithoutStoring()
{
    GTableOSData* data = OSData();
    if (data != nullptr)
        data->m_pEditor.reset();
}

int32_t GUITable::EditCommand(int32_t message)
{
    GTableOSData* data = OSData();
    if (data != nullptr && data->m_pEditor != nullptr)
        EditorCommand(message);
    else if (message != GCoreMsg::kEditCopy)
        // A calculated or locked cell, which opens no editor, changes for no command: the
        // user is told so, as for a character typed there.
        RefuseTypingIntoProtectedCell();
    return 1;
}

// ---- The editor control ----

GInPlaceEditor* GUITable::GetCellEditor() const
{
    return OSData() != nullptr ? OSData()->m_pEditor.get() : nullptr;
}

// A line editor over the cell, in the table's font and the cell's alignment, showing the typed
// text with the caret after it, or the cell's text all selected.
void GUITable::OpenCellEditor(Platform::Canvas* dc, int row, const std::string& text)
{
    GTableOSData* data = OSData();
    GInPlaceEditorHost* host = GetInPlaceEditorHost();
    if (host == nullptr) {
        data->m_bEditPending = true;
        data->m_PendingText = text;
        return;
    }
    GInPlaceEditorSpec spec;
    const Platform::CanvasRect cell = GDrawing::ClampRect16(
        GDrawing::ToScreenPixelRect(GetCellRect(m_Selection.columns.front().columnID, row)));
    spec.m_Rect = {cell.left, cell.top, cell.right + 1, cell.bottom + 1};
    spec.m_Font = OSCreateFont(dc, &m_Font, TextScalePercent(), false);
    // Aligned as the cell shows its text (a number right, a text left): the text stays where
    // it was, so a click on it puts the caret there, not past its end.
    spec.m_nJustify = text.empty() && ShowsTextCell(m_Selection.columns.front().columnID, row)
                          ? kLeftAligned
                          : kRightAligned;
    data->m_pEditor = host->CreateLineEditor(spec, this);
    if (data->m_pEditor == nullptr)
        return;
    Platform::TextDocument& document = data->m_pEditor->GetDocument();
    if (text.empty()) {
        document.SetText(data->m_EditStartText);
        document.SetSelection(0, -1);
    } else {
        document.SetText(text);
        document.SetSelection(document.GetLength(), -1);
    }
    data->m_pEditor->SetFocus();
}

void GUITable::OnEditorKey(int32_t virtualKey) { OSKeyEvent(virtualKey); }

void GUITable::EditorCommand(int32_t message)
{
    Platform::TextDocument& document = OSData()->m_pEditor->GetDocument();
    if (message == GCoreMsg::kEditCut || message == GCoreMsg::kEditCopy) {
        const std::string selected = document.GetSelectedText();
        if (selected.empty() || !CopyTextToClipboard(selected, true))
            return;
    }
    if (message != GCoreMsg::kEditCopy)
        document.ClearSelection();
}
