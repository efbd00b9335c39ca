// GUITable: the Edit commands on the selected cells (Cut, Clear, Delete, StrikeThrough and
// Restore), each as one undo step, and the enabling of the table's commands.
#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnsGoingWith.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GRowRanges.h"
#include "GSource/PageObjects/GProtectedColumnMessage.h"
#include "GSource/PageObjects/GUITable.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUITableCommands";
constexpr int kStruckCell = 3;

// The lower and upper end of each range, whichever way it was dragged; (0, -1) of an empty
// column gives no range.
std::vector<std::pair<int, int>> OrderedRanges(const GColumnSelection& column)
{
    std::vector<std::pair<int, int>> ranges;
    const std::size_t count = std::min(column.firstRows.size(), column.lastRows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int low = std::min(column.firstRows[i], column.lastRows[i]);
        const int high = std::max(column.firstRows[i], column.lastRows[i]);
        if (high >= 0)
            ranges.emplace_back(std::max(low, 0), high);
    }
    return ranges;
}

// Whether the selection is whole rows, as clicking a row number makes: every column of the
// table, each with the same rows.
bool IsWholeRowSelection(const GDataSelection& selection, const std::list<int>& columnIDs)
{
    if (!selection.active || selection.columns.size() != columnIDs.size() ||
        selection.columns.empty())
        return false;
    auto id = columnIDs.begin();
    for (const GColumnSelection& column : selection.columns) {
        if (column.columnID != *id++ || column.firstRows != selection.columns.front().firstRows ||
            column.lastRows != selection.columns.front().lastRows)
            return false;
    }
    return true;
}

// Why Clear or Delete leaves the column's cells: a histogram's or FFT's column goes only with
// its graph; another is computed or locked.
void ShowCellsKeptMessage(const GColumn& column)
{
    const auto* set = dynamic_cast<const GDataSet*>(column.GetParent());
    if (set != nullptr && !set->IsNormalDataSet())
        MessageBoxOK(GStringID::kOwnedColumnMessage);
    else
        ShowProtectedColumnMessage(column);
}

// The rows the column selection names, whichever way each range was dragged.
GRowRanges SelectedRows(const GColumnSelection& column)
{
    return GRowRanges(OrderedRanges(column));
}

}  // namespace

int32_t GUITable::CutSelection()
{
    RequestWaitCursor();
    const std::string text = GetSelectionText();
    if (text.empty())
        return -1;
    // A clipboard that refused the text keeps the cells: nothing would be left of them.
    if (!CopyTextToClipboard(text, true))
        return 0;
    return CellCommand(false, true);
}

// The first selected column whose cells Clear and Delete leave alone, and whether any selected
// column takes them.
GColumn* GUITable::FindProtectedSelectedColumn(bool* anyChangeable) const
{
    GColumn* protectedColumn = nullptr;
    *anyChangeable = false;
    for (const GColumnSelection& selected : m_Selection.columns) {
        GColumn* column = ColumnOf(selected.columnID);
        if (column == nullptr || !IsColumnDisplayed(selected.columnID))
            continue;
        if (!column->IsProtected())
            *anyChangeable = true;
        else if (protectedColumn == nullptr)
            protectedColumn = column;
    }
    return protectedColumn;
}

int32_t GUITable::CellCommand(bool clear, bool cut)
{
    if (!m_Selection.active)
        return 1;
    // Cells of computed and locked columns stay: the user is told so, and a command that
    // would change nothing else records no step.
    // Whole rows chosen by their numbers take the rows of the columns that take typing; the
    // computed ones follow their sources, without a word.
    bool anyChangeable = false;
    if (const GColumn* kept = FindProtectedSelectedColumn(&anyChangeable)) {
        if (!anyChangeable || !IsWholeRowSelection(m_Selection, m_ColumnIDs))
            ShowCellsKeptMessage(*kept);
        if (!anyChangeable)
            return 1;
    }
    // Deleting every cell of a column deletes the column: the columns computed from it go
    // too, as they go with Data > Delete Column, once the user agrees.
    if (!clear && !MayDeleteColumnsComputedFrom(ColumnsDeleteEmpties()))
        return 1;
    const int32_t kind = cut ? GCoreMsg::kEditCut : GCoreMsg::kEditDelete;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (world == nullptr)
        return 1;
    {
        const std::vector<int32_t> selected = GetSelectedColumnIDs();
        GDataWorld::CloneAllDataBracket bracket(world, &selected);
        // The undo step keeps the rows the command changes, not the columns they belong to.
        GCellRowsUndoRecord::Plan plan;
        const bool rowsAlone = PlanCellRowsUndo(clear, &plan);
        GDataWorld::CellRowsBracket rowsBracket(world, rowsAlone ? &plan : nullptr);
        if (brain->RecordUndoCheckpoint(kind, false, true, true, true, true)) {
            DeactivateEdit(true);
            SetFocused(true);
            ClearOrDeleteSelectedCells(clear);
            Broadcast(GDataMsg::kTableChangedData, this);
        }
    }
    SendMessageToID(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser, nullptr);
    return 1;
}

std::vector<GColumn*> GUITable::ColumnsClearAndDeleteChange()
{
    std::vector<GColumn*> columns;
    for (const GColumnSelection& selected : m_Selection.columns) {
        GColumn* column = ColumnOf(selected.columnID);
        if (column == nullptr || !IsColumnDisplayed(selected.columnID) || column->IsProtected())
            continue;
        if (std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    }
    return columns;
}

std::vector<int32_t> GUITable::ColumnsDeleteEmpties()
{
    std::vector<int32_t> emptied;
    for (GColumn* column : ColumnsClearAndDeleteChange()) {
        // Each selection of the column deletes from what the ones before it left.
        int left = column->GetCellCount();
        for (const GColumnSelection& selected : m_Selection.columns)
            if (selected.columnID == column->GetID())
                left -= static_cast<int>(SelectedRows(selected).ClippedTo(left).Count());
        if (left == 0)
            emptied.push_back(column->GetID());
    }
    return emptied;
}

bool GUITable::PlanCellRowsUndo(bool clear, GCellRowsUndoRecord::Plan* plan)
{
    plan->m_bDelete = !clear;
    plan->m_Columns.clear();
    for (GColumn* column : ColumnsClearAndDeleteChange()) {
        const auto isColumns = [column](const GColumnSelection& selected) {
            return selected.columnID == column->GetID();
        };
        const auto end = m_Selection.columns.end();
        const auto selected = std::find_if(m_Selection.columns.begin(), end, isColumns);
        // A column selected more than once is kept whole, by a snapshot.
        if (selected == end || std::find_if(std::next(selected), end, isColumns) != end)
            return false;
        GRowRanges rows = SelectedRows(*selected).ClippedTo(column->GetCellCount());
        if (!clear && rows.Count() == column->GetCellCount())
            return false;
        if (!rows.Empty())
            plan->m_Columns.push_back({column->GetID(), std::move(rows)});
    }
    return true;
}

void GUITable::ClearOrDeleteSelectedCells(bool clear)
{
    if (!m_Selection.active)
        return;
    // Every column changes first, each in one pass, and then announces its change once: what
    // is computed from the columns is computed once, and a graph looks at their cells once,
    // however many rows and ranges the selection names.
    const std::vector<GColumn*> columns = ColumnsClearAndDeleteChange();
    std::vector<GColumn*> changed;
    for (const GColumnSelection& selected : m_Selection.columns) {
        const auto taken = std::find_if(columns.begin(), columns.end(), [&](GColumn* column) {
            return column->GetID() == selected.columnID;
        });
        if (taken == columns.end())
            continue;
        GColumn* column = *taken;
        const GRowRanges rows = SelectedRows(selected);
        const bool named = clear ? column->ClearCellRows(rows) : column->DeleteCellRows(rows);
        if (named && std::find(changed.begin(), changed.end(), column) == changed.end())
            changed.push_back(column);
    }
    // A column Delete leaves without cells goes right after: it announces its going alone, so
    // that nothing is computed from it (for millions of rows) only to go with it.
    const auto goes = [clear](const GColumn* column) {
        return !clear && column->GetCellCount() == 0;
    };
    for (GColumn* column : changed)
        if (!goes(column))
            column->Broadcast(GDataMsg::kDataObjectChangedData, column);
    // The emptied column itself goes, not the first column of its set bearing its name.
    for (GColumn* column : columns)
        if (goes(column))
            if (GStdObject* parent = column->GetParent())
                parent->DeleteChild(column->GetID());
    Invalidate();
    if (!clear)
        m_Selection.active = false;
}

int32_t GUITable::StrikeOrRestoreSelectedCells(bool strike)
{
    const std::vector<int32_t> ids = GetSelectedColumnIDs();
    if (ids.empty())
        return 0;
    const int32_t kind = strike ? GCoreMsg::kStrikeThroughDataCells : GCoreMsg::kRestoreDataCells;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    int32_t answer = 0;
    if (brain != nullptr && brain->IsCurrentMessage(kind)) {
        bool first = true;
        for (int32_t id : ids) {
            GStdObject* object = GetDataObjectPtr(id);
            int32_t change = kind;
            answer = object != nullptr ? object->Message(GUndoMsg::kRecordUndo, &change) : 0;
            if (answer != 1)
                break;
            AppendToUndoStep(kind, object->GetType(), id, !first, true);
            first = false;
        }
    }
    if (answer == 2)
        return -1;
    DeactivateEdit(true);
    SetFocused(true);
    for (const GColumnSelection& selected : m_Selection.columns) {
        GColumn* column = ColumnOf(selected.columnID);
        if (column == nullptr || !IsColumnDisplayed(selected.columnID))
            continue;
        for (const auto& [low, high] : OrderedRanges(selected))
            column->StrikeThroughCells(low, high, strike);
    }
    Invalidate();
    Broadcast(GDataMsg::kTableChangedData, this);
    return 1;
}

bool GUITable::AnySelectedCellHasStatus(bool struck)
{
    if (!m_Selection.active)
        return false;
    for (const GColumnSelection& selected : m_Selection.columns) {
        AssertCheck(selected.firstRows.size() == selected.lastRows.size(), kSourceName, __LINE__);
        GColumn* column = ColumnOf(selected.columnID);
        for (const auto& [low, high] : OrderedRanges(selected)) {
            for (int row = low; row <= high; ++row) {
                const int status = column != nullptr ? column->GetCellStatus(row) : 0;
                if ((status == kStruckCell) == struck && (column != nullptr || !struck))
                    return true;
                // Past the column's end every further row reads the same.
                if (column == nullptr || row >= column->GetCellCount())
                    break;
            }
        }
    }
    return false;
}

bool GUITable::CanRestoreSelection() { return AnySelectedCellHasStatus(true); }

bool GUITable::CanStrikeSelection()
{
    return GetFirstSelectedRow() >= 0 && AnySelectedCellHasStatus(false);
}

bool GUITable::IsEnabledForMessage(int32_t message)
{
    if (!IsFocused())
        return message == GCoreMsg::kEditSelectAll;
    switch (message) {
    case GCoreMsg::kEditCut:
    case GCoreMsg::kEditCopy:
    case GCoreMsg::kEditClear:
    case GCoreMsg::kEditDelete:
    case GViewMsg::kKeyBoardEvent: return HasSelection();
    case GCoreMsg::kEditPaste:
        return IsClipboardTextAvailable() || GDataWorld::OSClipboardHasData();
    case GCoreMsg::kEditSelectAll: return CanSelectAll();
    case GCoreMsg::kStrikeThroughDataCells: return HasSelection() && CanStrikeSelection();
    case GCoreMsg::kRestoreDataCells: return CanRestoreSelection();
    default: return false;
    }
}
