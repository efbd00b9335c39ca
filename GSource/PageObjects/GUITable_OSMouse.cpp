// GUITable: what lies under a point, the mouse inside the table (selecting cells, rows and
// columns, resizing columns, dragging columns and data sets out of the header), scrolling
// while a selection is dragged past the cells, double clicks and the context menu.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

// Mouse positions arrive in screen pixels, are turned into inches relative to the table's corner,
// and are matched to a part of the table. The part found at the button press is kept in the
// table's OS data and decides how later moves and the release are handled, wherever the pointer
// has gone since. A press sets an anchor and a current cell, moves and autoscroll ticks shift the
// current one, and the range between them becomes the selection. The handlers share this state
// without null checks, so they rely on OSMouseEvent having run OSInitialize first.
constexpr int32_t kCellCursor = 9;
constexpr int32_t kBorderCursor = 34;
constexpr int32_t kDragColumnsCursor = 11;
constexpr int32_t kDragDataSetCursor = 17;
constexpr int32_t kDropColumnsCursor = 12;
constexpr int32_t kDropDataSetCursor = 18;
// Passed both to CanAcceptDrop and to Drop, so a target is asked about the same kind of drop that
// it then receives.
constexpr int32_t kDropObjects = 2;
// In inches, like the widths it limits in ResizeColumnTo.
constexpr double kNarrowestColumn = 0.1;
// In screen pixels, for each axis on its own: a release 9 pixels away still counts as a click, one
// 10 pixels away does not.
constexpr int kClickSlack = 10;
constexpr int kArrowTicks = 20;
constexpr int32_t kTableMenu = 1047;
constexpr int32_t kTableOptionsCommand = 2024;

// Scroll directions kept in m_nAutoScrollDirection. They are unrelated to the key codes of the
// same names in GUITable_OSEdit.cpp; each set lives in its own unnamed namespace.
enum Direction {
    kUp = 0,
    kDown = 1,
    kLeft = 2,
    kRight = 3
};

bool Inside(double left, double top, double right, double bottom, double x, double y)
{
    return GDoubleRect(left, top, right, bottom).ContainsPoint(x, y);
}

}  // namespace

// ---- Hit testing ----

void GUITable::HitTestTable(double x, double y, GTableHit* hit) const
{
    *hit = GTableHit{};
    // Before the first layout there are no row or header heights to measure with, so the hit stays
    // at its default value, as it does for a table without columns.
    const GTableOSData* data = OSData();
    if (m_ColumnIDs.empty() || data == nullptr || !data->m_bLaidOut)
        return;
    const double band = GetBarBand();
    const double W = m_Bounds.right - m_Bounds.left, H = m_Bounds.bottom - m_Bounds.top;
    const double rowHeight = data->m_RowHeight, header = data->m_HeaderHeight;
    const double labelWidth = data->m_RowLabelWidth;
    // Left edge of the first column, which moves left as the table scrolls and may be negative:
    // with labels 0.5 inch wide and a scroll of 1.25 inches it is -0.75.
    const double start = labelWidth - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    // The columns end at their total width or at the vertical bar's band, whichever comes first,
    // so a part cut off by the band is not hit.
    const double colsEnd = std::min(start + GetShownTotalColumnWidth(), W - band);

    // Borders are looked for before anything else, so a point close to a column's edge resizes
    // instead of selecting. The search begins below the data set header band, where edges cannot
    // be grabbed.
    if (y >= rowHeight && y <= H - band) {
        const double skip = labelWidth + GDrawing::ScreenPixelsToInches(2);
        const double reach = GetHandleSize() / 2.0;
        double left = start;
        for (int id : m_ColumnIDs) {
            const double right = left + GetShownColumnWidth(id, share);
            if (right > colsEnd)
                break;
            // An edge scrolled under the row labels, or within two pixels of them, is passed over.
            // The distance is compared in pixels: a handle size of 6 gives a reach of 3 on either
            // side of the edge.
            if (right > skip &&
                std::fabs(GDrawing::ToScreenPixels(std::fabs(right - x))) <= reach) {
                *hit = GTableHit{kTableHitColumnBorder, 0, left, right, id, false};
                return;
            }
            left = right;
        }
    }
    // Rows count from the start index; a point above the cells reads a negative offset.
    const int row = static_cast<int>((y - header) / rowHeight) + m_nStartIndex;
    // Stays 0 when no column lies under x.
    int column = 0;
    double left = start;
    for (int id : m_ColumnIDs) {
        const double right = left + GetShownColumnWidth(id, share);
        // Both ends are included, so a point exactly on a shared edge belongs to the left column,
        // where the loop stops first.
        if (left <= x && x <= right) {
            column = id;
            break;
        }
        left = right;
    }
    // The row numbers are hit down to the last of the visible rows, while the cells further on are
    // hit down to the horizontal bar's band. The tests run in order and the first match wins, so
    // the strip right of the columns must come after the cells that it contains.
    if (Inside(0, header, labelWidth, header + data->m_nVisibleRows * rowHeight, x, y)) {
        *hit = GTableHit{kTableHitRowLabel, row, 0, 0, 0, false};
    } else if (Inside(labelWidth, 0, colsEnd, rowHeight, x, y)) {
        GColumn* shown = ColumnOf(column);
        // A header band hit carries the data set's ID instead of a column's. It is 0 when the
        // column is gone or has no parent.
        const int set =
            shown != nullptr && shown->GetParent() != nullptr ? shown->GetParent()->GetID() : 0;
        *hit = GTableHit{kTableHitDataSetHeader, 0, 0, 0, set, true};
    } else if (Inside(labelWidth, rowHeight, colsEnd, header, x, y)) {
        *hit = GTableHit{kTableHitColumnHeader, 0, 0, 0, column, true};
    } else if (Inside(labelWidth, header, colsEnd, H - band, x, y)) {
        *hit = GTableHit{kTableHitCell, row, 0, 0, column, false};
    } else if (Inside(labelWidth, header, W - band, H - band, x, y)) {
        *hit = GTableHit{kTableHitRightOfColumns, row, 0, 0, 0, false};
    } else if (Inside(W - band, header, W, H - band, x, y)) {
        *hit = GTableHit{kTableHitVerticalBar, 0, 0, 0, 0, false};
    } else if (Inside(labelWidth, H - band, W - band, H, x, y)) {
        *hit = GTableHit{kTableHitHorizontalBar, 0, 0, 0, 0, false};
    }
}

// The event must not be null. HitTestTable works from the table's own top left corner, so the
// bounds are subtracted after the change to inches.
GTableHit GUITable::HitAtEvent(const GMouseEvent* event) const
{
    const GDoublePoint point = GDrawing::ScreenPixelPointToInches(event->m_nX, event->m_nY);
    GTableHit hit;
    HitTestTable(point.x - m_Bounds.left, point.y - m_Bounds.top, &hit);
    return hit;
}

// The base class answers first, and its codes stand except for the interior of a table without
// columns.
int32_t GUITable::HitTest(const GMouseEvent* event)
{
    const int32_t code = GUIObject::HitTest(event);
    // An empty table moves from anywhere inside.
    if (code == GHitCode::kInterior && m_ColumnIDs.empty())
        return GHitCode::kFrame;
    return code;
}

int32_t GUITable::GetCursorType(int32_t code, const GMouseEvent* event)
{
    // The null test must come before HitAtEvent, which reads the event's position.
    if (code != GHitCode::kInterior || event == nullptr)
        return GUIObject::GetCursorType(code, event);
    switch (HitAtEvent(event).Part) {
    case kTableHitColumnBorder: return kBorderCursor;
    case kTableHitCell: return kCellCursor;
    default: return 0;
    }
}

int32_t GUITable::GetDropCursor(int32_t, int32_t, bool columns)
{
    return columns ? kDropColumnsCursor : kDropDataSetCursor;
}

// ---- The mouse ----

int32_t GUITable::OSMouseEvent(int32_t message, GMouseEvent* event)
{
    // Returns 0 for each message, handled or not.
    if (event == nullptr)
        return 0;
    OSInitialize();
    switch (message) {
    case GViewMsg::kButtonDown: OnButtonDown(event); break;
    case GViewMsg::kMouseMove: OnMouseMove(event); break;
    case GViewMsg::kButtonUp: OnButtonUp(event); break;
    default: break;
    }
    return 0;
}

// Records where and on what the press fell, then sets the first selection. Shift extends the
// present selection, provided that both its anchor and its end can be read; otherwise the press
// starts a new one.
void GUITable::OnButtonDown(GMouseEvent* event)
{
    GTableOSData* data = OSData();
    // The open edit is stored while the selection still names the edited cell: StoreEditedText
    // writes to the first selected column and row, so changing the selection first would send the
    // text to another cell.
    DeactivateEdit(true);
    if (GPage* page = CurrentPage())
        page->SetCurrentSubTarget(GetTypeAndID());
    SetFocused(true);
    // Holds until the end of the first move, so that work done once per drag, such as the undo
    // step or collecting the dragged objects, can tell that move from later ones.
    data->m_bButtonDown = true;
    data->m_bSelecting = false;
    data->m_DownX = event->m_nX;
    data->m_DownY = event->m_nY;
    // Row -1 and column 0 mean that no range is set; SetSelectionRange does nothing when it is
    // given either.
    data->m_nAnchorRow = data->m_nCurrentRow = -1;
    data->m_nAnchorColumnID = data->m_nCurrentColumnID = 0;
    data->m_LastHit = HitAtEvent(event);
    const GTableHit& hit = data->m_LastHit;
    int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
    const bool extend =
        event->m_bShift && GetSelectionAnchor(&row1, &column1) && GetSelectionEnd(&row2, &column2);
    switch (hit.Part) {
    case kTableHitVerticalBar: data->m_pVScroll->OnButtonDown(event); break;
    case kTableHitHorizontalBar: data->m_pHScroll->OnButtonDown(event); break;
    case kTableHitCell:
        data->m_bSelecting = true;
        // Shift keeps the far end of the old selection. With rows 3 to 6 selected, a click on row
        // 9 anchors at 3 and gives 3 to 9; a click on row 1 anchors at 6 and covers 1 to 6.
        // Columns follow the same idea, using their display order.
        data->m_nAnchorRow = extend ? (row1 < hit.Row ? row1 : row2) : hit.Row;
        data->m_nAnchorColumnID =
            extend ? (ColumnPrecedes(hit.ID, column1) ? column2 : column1) : hit.ID;
        data->m_nCurrentRow = hit.Row;
        data->m_nCurrentColumnID = hit.ID;
        // A click begins a run of typing there: Enter comes back to this column.
        data->m_nTypingRunColumnID = hit.ID;
        break;
    case kTableHitRowLabel:
        data->m_bSelecting = true;
        data->m_nAnchorRow = extend ? (row1 < hit.Row ? row1 : row2) : hit.Row;
        data->m_nCurrentRow = hit.Row;
        // A row is selected across its full width, from the first displayed column to the last.
        data->m_nAnchorColumnID = GetFirstColumnID();
        data->m_nCurrentColumnID = GetLastColumnID();
        Invalidate();
        break;
    case kTableHitColumnHeader:
        if (GColumn* column = ColumnOf(hit.ID)) {
            data->m_bSelecting = true;
            data->m_nAnchorColumnID =
                extend ? (ColumnPrecedes(hit.ID, column1) ? column2 : column1) : hit.ID;
            data->m_nAnchorRow = 0;
            // A column without cells gives -1 here, so SetSelectionRange leaves the selection as
            // it is.
            data->m_nCurrentRow = column->GetCellCount() - 1;
            data->m_nCurrentColumnID = hit.ID;
            Invalidate();
        }
        break;
    // Resizing keeps the present selection, whereas a press on a part without a case of its own,
    // such as the data set header, clears it.
    case kTableHitColumnBorder: break;
    default: ClearSelection(); break;
    }
    if (data->m_bSelecting) {
        SetSelectionRange(data->m_nAnchorRow, data->m_nCurrentRow, data->m_nAnchorColumnID,
                          data->m_nCurrentColumnID);
        BroadcastSelectionToGraphs();
    }
}

// The part pressed chooses the action, not the part now under the pointer, so a scroll bar or a
// border keeps the drag after the pointer leaves it.
void GUITable::OnMouseMove(GMouseEvent* event)
{
    GTableOSData* data = OSData();
    GTableHit& last = data->m_LastHit;
    const GDoublePoint page = GDrawing::ScreenPixelPointToInches(event->m_nX, event->m_nY);
    const double x = page.x - m_Bounds.left, y = page.y - m_Bounds.top;
    switch (last.Part) {
    case kTableHitVerticalBar: data->m_pVScroll->OnMouseMove(event); break;
    case kTableHitHorizontalBar: data->m_pHScroll->OnMouseMove(event); break;
    case kTableHitColumnBorder: ResizeColumnTo(x); break;
    case kTableHitCell:
    case kTableHitRowLabel: ExtendSelectionTo(x, y); break;
    case kTableHitColumnHeader:
    case kTableHitDataSetHeader: DragHeader(event); break;
    default: break;
    }
    // Cleared only after the handler has run, since ResizeColumnTo and DragHeader test it to
    // recognise the first move.
    data->m_bButtonDown = false;
}

void GUITable::ResizeColumnTo(double x)
{
    GTableOSData* data = OSData();
    GTableHit& last = data->m_LastHit;
    // Undo is recorded on the first move alone, so a whole drag is one step and a press without a
    // move records nothing. An answer of 2 clears the pressed part, which makes the remaining
    // moves of this drag do nothing.
    if (data->m_bButtonDown) {
        const int32_t answer = RecordUndo(GPageMsg::kChangeColumnWidth);
        if (answer == 2) {
            last.Part = kTableHitNone;
            return;
        }
        if (answer == 1)
            RecordUndoStep(GPageMsg::kChangeColumnWidth, GetType(), GetID());
    }
    // The pointer is held left of the vertical bar's band, and the width is measured from the
    // column's left edge as found at the press. With that edge at 2.0, a pointer at 2.05 gives 0.1
    // rather than 0.05. The shown width is then turned into the column's own width, which is what
    // gets compared and stored.
    const double edge = std::min(x, m_Bounds.right - m_Bounds.left - GetBarBand());
    const double width = GetOwnWidthShowing(last.ID, std::max(edge - last.Left, kNarrowestColumn));
    if (width != GetColumnWidth(last.ID)) {
        SetColumnWidth(last.ID, width);
        Invalidate();
    }
}

// Updates the current row and column and starts or stops autoscrolling. The selection itself is
// not set here but by the timer's ticks and at the button-up.
void GUITable::ExtendSelectionTo(double x, double y)
{
    GTableOSData* data = OSData();
    const GDoubleRect area = GetCellsArea();
    const bool inside = area.ContainsPoint(x, y);
    if (inside && data->m_bAutoScrolling) {
        StopAutoScroll();
    } else if (!inside && !data->m_bAutoScrolling) {
        // The timer starts once, when the pointer leaves the cells area, and the direction is
        // fixed then until it comes back in. Vertical wins at a corner: a point both below and to
        // the right scrolls down.
        GetViewTimers().SetTimerTarget(GViewTimers::kObjectTimer, this);
        GetViewTimers().StartTimer(GViewTimers::kObjectTimer);
        data->m_nAutoScrollTicks = 0;
        data->m_bAutoScrolling = true;
        data->m_nAutoScrollDirection = y < area.top      ? kUp
                                       : y > area.bottom ? kDown
                                       : x < area.left   ? kLeft
                                                         : kRight;
    }
    GTableHit hit;
    HitTestTable(x, y, &hit);
    // A drag begun on a cell follows both row and column, and over the row labels it reaches back
    // to the first column. A drag begun on a row label changes the row alone, so the full width
    // stays selected.
    if (data->m_LastHit.Part == kTableHitCell) {
        if (hit.Part == kTableHitCell) {
            data->m_nCurrentRow = hit.Row;
            data->m_nCurrentColumnID = hit.ID;
        } else if (hit.Part == kTableHitRowLabel) {
            data->m_nCurrentRow = hit.Row;
            data->m_nCurrentColumnID = GetFirstColumnID();
        } else if (hit.Part == kTableHitRightOfColumns) {
            data->m_nCurrentRow = hit.Row;
            if (hit.ID != 0)
                data->m_nCurrentColumnID = hit.ID;
        }
    } else if (hit.Part == kTableHitCell || hit.Part == kTableHitRowLabel) {
        data->m_nCurrentRow = hit.Row;
    }
    Invalidate();
}

// A header dragged onto a page object that takes data objects hands them over at the button-up.
void GUITable::DragHeader(GMouseEvent* event)
{
    GTableOSData* data = OSData();
    if (data->m_bButtonDown) {
        // A deleted column's slot, or the band over a non-column, drags nothing.
        if (GStdObject* object = GetDataObjectPtr(data->m_LastHit.ID))
            data->m_DragObjects.push_back(object->GetTypeAndID());
        // Keeps OnButtonUp from setting the column range again once the press has become a drag.
        data->m_bSelecting = false;
        Invalidate();
    }
    if (data->m_DragObjects.empty())
        return;
    // The first object's type stands for the whole list, which holds either a column or a data
    // set.
    const bool columns = data->m_DragObjects.front().m_nType != GObjectTypeCode::kDataSet;
    int32_t cursor = columns ? kDragColumnsCursor : kDragDataSetCursor;
    GPage* page = CurrentPage();
    GStdObject* target =
        page != nullptr ? page->FindObjectAtPoint(event->m_nX, event->m_nY) : nullptr;
    // The page itself does not count as a target. Another object is asked first whether it accepts
    // the drop, and its own cursor replaces the plain drag cursor only if it does.
    if (target != nullptr && target != page &&
        target->CanAcceptDrop(kDropObjects, event->m_nX, event->m_nY))
        cursor = target->GetDropCursor(event->m_nX, event->m_nY, columns);
    RequestCursorType(cursor);
}

// Ends what the press began. Autoscrolling stops first, so no later tick moves the current cell
// after the final range has been set.
void GUITable::OnButtonUp(GMouseEvent* event)
{
    GTableOSData* data = OSData();
    if (data->m_bAutoScrolling)
        StopAutoScroll();
    switch (data->m_LastHit.Part) {
    case kTableHitVerticalBar: data->m_pVScroll->OnButtonUp(event); break;
    case kTableHitHorizontalBar: data->m_pHScroll->OnButtonUp(event); break;
    case kTableHitColumnHeader:
    case kTableHitDataSetHeader: DropHeader(event); break;
    default:
        // A click on a cell opens its editor; one on a row number chooses the row, also in a
        // table of one column, where the row is that one cell: Delete then takes the row.
        if (data->m_bSelecting && data->m_LastHit.Part == kTableHitCell &&
            std::abs(event->m_nX - data->m_DownX) < kClickSlack &&
            std::abs(event->m_nY - data->m_DownY) < kClickSlack &&
            data->m_nAnchorRow == data->m_nCurrentRow &&
            data->m_nAnchorColumnID == data->m_nCurrentColumnID) {
            // The empty text makes the editor show the cell's own text, all selected. Anchor and
            // current cell must be the same, so a Shift click that extended the selection opens no
            // editor.
            ActivateEdit("");
            Invalidate();
        }
        break;
    }
    if (data->m_bSelecting) {
        SetSelectionRange(data->m_nAnchorRow, data->m_nCurrentRow, data->m_nAnchorColumnID,
                          data->m_nCurrentColumnID);
        BroadcastSelectionToGraphs();
    }
}

void GUITable::DropHeader(GMouseEvent* event)
{
    GTableOSData* data = OSData();
    std::vector<GObjectRef> dragged;
    // Emptying the list before anything else ends the drag whether or not a target takes it. The
    // target gets a pointer to this local list, which is gone once DropHeader returns.
    dragged.swap(data->m_DragObjects);
    GPage* page = CurrentPage();
    GStdObject* target =
        page != nullptr ? page->FindObjectAtPoint(event->m_nX, event->m_nY) : nullptr;
    if (!dragged.empty() && target != nullptr && target != page &&
        target->CanAcceptDrop(kDropObjects, event->m_nX, event->m_nY))
        target->Drop(kDropObjects, &dragged, event->m_nX, event->m_nY);
}

// Walks the columns in display order, so the two column IDs may come in either order. The rows are
// passed on as given: a drag upward from 6 to 1 hands over 6 and then 1.
void GUITable::SetSelectionRange(int anchorRow, int currentRow, int anchorColumnID,
                                 int currentColumnID)
{
    if (anchorRow == -1 || currentRow == -1 || anchorColumnID == 0 || currentColumnID == 0)
        return;
    GDataSelection selection{true, {}};
    int end = 0;
    for (int id : m_ColumnIDs) {
        // An end of 0 means the range has not begun, which works because column 0 was refused
        // above. With columns 11, 12, 13 and 14, anchor 13 and current 11, the walk starts at 11,
        // sets the end to 13 and takes 11, 12 and 13. When both are the same column, it takes that
        // one and stops.
        if (end == 0) {
            if (id != anchorColumnID && id != currentColumnID)
                continue;
            end = id == anchorColumnID ? currentColumnID : anchorColumnID;
        }
        selection.columns.push_back(GColumnSelection{id, {anchorRow}, {currentRow}});
        if (id == end)
            break;
    }
    SetSelection(selection);
}

// ---- Autoscroll ----

void GUITable::StopAutoScroll()
{
    // The timer's target is cleared along with the timer, so it no longer holds a pointer to this
    // table.
    GTableOSData* data = OSData();
    GetViewTimers().KillTimer(GViewTimers::kObjectTimer);
    GetViewTimers().SetTimerTarget(GViewTimers::kObjectTimer, nullptr);
    data->m_bAutoScrolling = false;
}

void GUITable::OnViewTimer(int32_t timerID)
{
    if (timerID == GViewTimers::kObjectTimer)
        OnAutoScrollTimer();
}

void GUITable::OnAutoScrollTimer()
{
    GTableOSData* data = OSData();
    // A tick that arrives when no autoscroll is running is ignored.
    if (data == nullptr || !data->m_bAutoScrolling)
        return;
    ++data->m_nAutoScrollTicks;
    // The first 20 ticks scroll as if the bar's arrow were held; from the 21st on, vertical
    // scrolling acts as a press on the track. Horizontal scrolling stays with the arrows.
    const bool byArrow = data->m_nAutoScrollTicks <= kArrowTicks;
    // In a drag over row numbers the current column must stay the last one, or the rows would no
    // longer be selected across their full width.
    const bool onCells = data->m_LastHit.Part != kTableHitRowLabel;
    switch (data->m_nAutoScrollDirection) {
    case kUp:
        data->m_pVScroll->SetPressedPart(byArrow ? CWinSmartScrollBar::kUpArrow
                                                 : CWinSmartScrollBar::kTrackAbove);
        data->m_pVScroll->AutoScrollStep();
        data->m_nCurrentRow = m_nStartIndex;
        break;
    case kDown:
        data->m_pVScroll->SetPressedPart(byArrow ? CWinSmartScrollBar::kDownArrow
                                                 : CWinSmartScrollBar::kTrackBelow);
        data->m_pVScroll->AutoScrollStep();
        // Read after the scroll step. A start index of 10 with 8 visible rows gives 18, the row
        // after the last visible one.
        data->m_nCurrentRow = m_nStartIndex + data->m_nVisibleRows;
        break;
    case kLeft:
        data->m_pHScroll->SetPressedPart(CWinSmartScrollBar::kLeftArrow);
        data->m_pHScroll->AutoScrollStep();
        if (onCells)
            data->m_nCurrentColumnID = GetFirstVisibleColumnID();
        break;
    default:
        data->m_pHScroll->SetPressedPart(CWinSmartScrollBar::kRightArrow);
        data->m_pHScroll->AutoScrollStep();
        if (onCells)
            data->m_nCurrentColumnID = GetColumnAtRightEdge();
        break;
    }
    SetSelectionRange(data->m_nAnchorRow, data->m_nCurrentRow, data->m_nAnchorColumnID,
                      data->m_nCurrentColumnID);
    Invalidate();
}

// Finds the first column whose left edge is not hidden, so one cut off by the row labels is
// skipped. With labels 0.5 inch wide, columns of 1 inch and a scroll of 1.5, the left edges are
// -1, 0 and 1, and the third column is returned. If there is none, the result is 0, which
// SetSelectionRange refuses.
int GUITable::GetFirstVisibleColumnID() const
{
    const double visibleLeft = m_Bounds.left + GetRowLabelWidth();
    double left = visibleLeft - GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        if (left >= visibleLeft)
            return id;
        left += GetShownColumnWidth(id, share);
    }
    return 0;
}

// The first column whose right edge passes the cells area's right edge, else the last.
int GUITable::GetColumnAtRightEdge() const
{
    const double limit = m_Bounds.right - GetBarBand();
    double right = m_Bounds.left + GetRowLabelWidth() -
                   GDrawing::ScreenPixelsToInches(GetHorizontalPosition());
    const double share = GetColumnShare();
    for (int id : m_ColumnIDs) {
        right += GetShownColumnWidth(id, share);
        // A column that ends exactly at the limit is wholly in view, so the one after it is taken.
        if (right > limit)
            return id;
    }
    return GetLastColumnID();
}

// ---- Double click and context menu ----
// A popup menu is a flat list: the column entries (their qualified names) follow
// "Table Options..." where the column submenu stands.

void GUITable::EditOptions(int32_t x, int32_t y)
{
    // An event is made up from the point so that a double click is matched to a part in the same
    // way as a press.
    GMouseEvent event;
    event.m_nX = x;
    event.m_nY = y;
    const GTableHit hit = HitAtEvent(&event);
    const GDoublePoint point = GDrawing::ScreenPixelPointToInches(x, y);
    switch (hit.Part) {
    case kTableHitHorizontalBar:
    case kTableHitVerticalBar: return;
    case kTableHitCell:
        // The cell is selected before the edit starts, because the editor opens on the first
        // selected cell.
        SelectCell(hit.ID, hit.Row);
        ActivateEdit("");
        return;
    case kTableHitColumnHeader:
    case kTableHitColumnBorder:
        // GetColumnAtPoint takes the point in page inches, not relative to the table. The message
        // carries the address of a local ID, so a receiver must not keep that pointer.
        if (int32_t id = GetColumnAtPoint(point); id != 0)
            SendMessageToBrain(GDataMsg::kEditColumn, &id);
        return;
    case kTableHitDataSetHeader:
        // The data set is reached through the column under the point; without a column or a
        // parent, no message is sent.
        if (GColumn* column = ColumnOf(GetColumnAtPoint(point));
            column != nullptr && column->GetParent() != nullptr) {
            int32_t id = column->GetParent()->GetID();
            SendMessageToBrain(GDataMsg::kEditDataSet, &id);
        }
        return;
    default: SendMessageToBrain(GPageMsg::kTableOptions, nullptr); return;
    }
}

// The "Column Options" popup is filled by the shell with the displayed columns, numbered from
// the first column command, with "More..." after twenty.
std::vector<GPopupMenuItem> GUITable::GetContextMenuItems() const
{
    // The entry has no command of its own; it carries the column IDs in display order.
    GPopupMenuItem columnMenu{"Column Options", 0};
    columnMenu.m_bColumnMenu = true;
    columnMenu.m_ColumnIDs.assign(m_ColumnIDs.begin(), m_ColumnIDs.end());
    return {{"Table Options...", kTableOptionsCommand},
            columnMenu,
            {},
            {"Cu&t\tCtrl+X", 1964},
            {"&Copy\tCtrl+C", 1965},
            {"&Duplicate\tCtrl-D", 2038},
            {"&Paste\tCtrl+V", 1969},
            {"C&lear Contents", 1987},
            {"D&elete\tDel", 2137},
            {},
            {"Move To &Front", 2189},
            {"Move To &Back", 2190},
            {},
            {"Help...", 2217}};
}

int32_t GUITable::OSGetContextMenu(const GMouseEvent*) { return kTableMenu; }

// The event is not used, so the menu is the same wherever in the table it is opened.
std::vector<GPopupMenuItem> GUITable::OSGetContextMenuItems(const GMouseEvent*)
{
    return GetContextMenuItems();
}
