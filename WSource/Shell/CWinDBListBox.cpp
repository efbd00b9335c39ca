/*
 * Shows data sets and, below the expanded ones, their data objects as rows to select, tick, drag
 * and rename. Rows are not stored: WalkRows derives them from the set ids and the expanded ids at
 * each use, while m_nRowCount, refreshed by RebuildList, limits how many are shown. So RebuildList
 * must follow a change of the sets or of their expansion. State is kept by object id, with 0 for
 * no object, and the scroll bar counts rows, not pixels. A press on a row already selected leaves
 * open what follows; the release decides between a drop, a lone selection and a rename.
 */
#include "WSource/Shell/CWinDBListBox.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "Platform/Qt/QtCanvas.h"
#include "Platform/Qt/QtCursorDisplay.h"
#include "Platform/Qt/QtLineEditor.h"
#include "WSource/Shell/CWinAccelerators.h"
#include "WSource/Shell/CWinDBListPainter.h"
#include "WSource/Shell/CWinPopupMenuShower.h"

namespace {

using Layout = CWinDBListLayout;

// Double clicks in the browser: edit a data set (data: int*), edit columns (data:
// std::vector<int>*).
constexpr int32_t kEditDataSetMessage = 1009;
constexpr int32_t kEditColumnsMessage = 1005;
// Rows dragged from the browser drop as a list of object references.
constexpr int32_t kDropObjectRefs = 2;

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives null without a brain and for an object that is not a data set, so callers test the result
// instead of the type.
GDataSet* FindDataSet(int id)
{
    return GetApplicationBrainPtr() != nullptr ? dynamic_cast<GDataSet*>(GetDataObjectPtr(id))
                                               : nullptr;
}

GDataWorld* FindDataWorld()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// 0 means no type, which is also the answer while there is no brain; ToggleCheck then ticks
// nothing new.
int32_t TypeOf(int id) { return GetApplicationBrainPtr() != nullptr ? GetDataObjectType(id) : 0; }

// The name a row shows and a rename starts from.
std::string NameOf(int id)
{
    if (GetApplicationBrainPtr() == nullptr)
        return {};
    GStdObject* object = GetDataObjectPtr(id);
    if (const auto* set = dynamic_cast<const GDataSet*>(object))
        return set->GetName();
    if (const auto* data = dynamic_cast<const GData*>(object))
        return data->GetName();
    return {};
}

// The view's window, through which screen points become page pixels.
GOSWindow* ViewWindow()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GMainWindow* mainWindow = brain != nullptr ? brain->GetMainWindow() : nullptr;
    return mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
}

// A screen point in the view's page pixels (client point plus scroll), as the view's mouse
// events and popup menus count them.
Platform::CanvasPoint ScreenToPagePixels(const QPoint& global)
{
    Platform::CanvasPoint point{global.x(), global.y()};
    GOSWindow* view = ViewWindow();
    if (view == nullptr)
        return point;
    point = view->ScreenToClient(point);
    const Platform::CanvasPoint origin = view->GetViewportOrigin();
    // Subtracting the origin adds the scroll: client point (100, 50) with an origin of (0, -200)
    // gives (100, 250).
    return {point.x - origin.x, point.y - origin.y};
}

QRect ToQRect(const Layout::Rect& rect)
{
    // QRect's corner constructor takes the last pixel inside, while the layout's right and bottom
    // lie one past it: left 10 and right 50 become pixels 10 to 49, a width of 40.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

CWinDBListBox::CWinDBListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    // A click takes the focus itself, once an open rename has ended.
    setFocusPolicy(Qt::TabFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll bar's value is the index of the top row, so one step is one row.
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollRange();
}

// The member is cleared before the editor dies, so events raised by its destruction find no open
// rename here.
CWinDBListBox::~CWinDBListBox() { delete std::exchange(m_pNameEdit, nullptr); }

// ---- The lists ----

void CWinDBListBox::SetDataSets(const std::vector<int>& ids)
{
    // Ids that are not data sets, and sets hidden from the browser, are left out. The row count
    // stays as it was, so RebuildList has to follow before the new rows are counted.
    m_DataSetIDs.clear();
    for (int id : ids) {
        const GDataSet* set = FindDataSet(id);
        if (set != nullptr && set->GetShowInDataBrowser())
            m_DataSetIDs.push_back(id);
    }
}

void CWinDBListBox::SetSelectedIDs(std::vector<int> ids)
{
    m_SelectedIDs = std::move(ids);
    viewport()->update();
}

bool CWinDBListBox::IsExpanded(int id) const { return Contains(m_ExpandedIDs, id); }
bool CWinDBListBox::IsSelected(int id) const { return Contains(m_SelectedIDs, id); }
bool CWinDBListBox::IsChecked(int id) const { return Contains(m_CheckedIDs, id); }

void CWinDBListBox::SetDrawEnabled(bool enabled)
{
    m_bDrawEnabled = enabled;
    viewport()->update();
}

// Fixes the row count that painting, hit tests and the caret keep to until the next rebuild. Caret
// and scroll position are dropped because a row number may now mean another object; LeftButtonUp
// puts both back after a click on an expander or a check box.
void CWinDBListBox::RebuildList()
{
    m_nRowCount = static_cast<int>(WalkRows().size());
    m_nFocusedID = 0;
    m_nCaretRow = -1;
    UpdateScrollRange();
    SetTopIndex(0);
    viewport()->update();
}

// One expanded set is enough to make this a collapse: with one of three sets open, the first call
// closes it and the second opens all three.
void CWinDBListBox::ToggleExpandAll()
{
    const bool anyExpanded = std::any_of(m_DataSetIDs.begin(), m_DataSetIDs.end(),
                                         [this](int id) { return IsExpanded(id); });
    m_ExpandedIDs.clear();
    if (!anyExpanded)
        m_ExpandedIDs = m_DataSetIDs;
    RebuildList();
}

void CWinDBListBox::SelectSameNames()
{
    GDataWorld* world = FindDataWorld();
    if (world == nullptr)
        return;
    // The search runs over the data world, not over the shown rows, so it does not depend on which
    // sets are expanded.
    const std::vector<int32_t> everything = world->GetDescendantIDs();
    // The loop walks a copy because push_back may reallocate m_SelectedIDs during the iteration.
    // Ids added on the way need no turn of their own, since they carry a name already searched
    // for.
    const std::vector<int> selected = m_SelectedIDs;
    for (int id : selected) {
        const auto* chosen = dynamic_cast<const GData*>(GetDataObjectPtr(id));
        if (chosen == nullptr)
            continue;
        for (int32_t other : everything) {
            const auto* data = dynamic_cast<const GData*>(GetDataObjectPtr(other));
            if (data != nullptr && data->GetName() == chosen->GetName() && !IsSelected(other))
                m_SelectedIDs.push_back(other);
        }
    }
    viewport()->update();
}

// The callback may be empty: keyPressEvent then still consumes the command keys but runs nothing.
void CWinDBListBox::EnableCommandKeys(std::function<void(int32_t)> post)
{
    m_bCommandKeys = true;
    m_PostCommand = std::move(post);
}

// ---- Rows ----

std::vector<CWinDBListBox::RowObject> CWinDBListBox::WalkRows() const
{
    // Each set is followed directly by its data objects if it is expanded. With sets 10 and 20,
    // where 10 is expanded and holds 11 and 12, the rows are 10, 11, 12, 20. Sets that can no
    // longer be found are skipped, so the result can be shorter than m_nRowCount.
    std::vector<RowObject> rows;
    for (int setID : m_DataSetIDs) {
        GDataSet* set = FindDataSet(setID);
        if (set == nullptr)
            continue;
        rows.push_back({setID, GObjectTypeCode::kDataSet});
        if (!IsExpanded(setID))
            continue;
        for (GStdObject* child : set->GetChildren())
            if (dynamic_cast<const GData*>(child) != nullptr)
                rows.push_back({child->GetID(), child->GetType()});
    }
    return rows;
}

// Rows gained since the last RebuildList are cut off at the end, because the scroll range and the
// caret limits were computed for m_nRowCount rows.
std::vector<CWinDBListBox::RowObject> CWinDBListBox::ShownRows() const
{
    std::vector<RowObject> rows = WalkRows();
    if (static_cast<int>(rows.size()) > m_nRowCount)
        rows.resize(m_nRowCount);
    return rows;
}

int CWinDBListBox::GetRowObject(int row) const
{
    if (row < 0 || row >= m_nRowCount)
        return 0;
    const std::vector<RowObject> rows = ShownRows();
    // The second bound matters when the data has lost rows since the last rebuild: m_nRowCount may
    // still be 12 while only 10 rows can be walked.
    return row < static_cast<int>(rows.size()) ? rows[row].m_nID : 0;
}

// A data object in a collapsed set has no row, so -1 is an ordinary answer and not a sign that the
// object is gone.
int CWinDBListBox::GetRowOfObject(int id) const
{
    const std::vector<RowObject> rows = ShownRows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [id](const RowObject& row) { return row.m_nID == id; });
    return found != rows.end() ? static_cast<int>(found - rows.begin()) : -1;
}

bool CWinDBListBox::IsDataSetRow(int row) const
{
    const int id = GetRowObject(row);
    return id != 0 && TypeOf(id) == GObjectTypeCode::kDataSet;
}

int CWinDBListBox::GetRowHeight() const
{
    return Layout::RowHeight(QFontMetrics(font()).lineSpacing());
}

// The rectangle is in viewport pixels and moves with scrolling: with 16-pixel rows and row 5 on
// top, row 7 spans 32 to 48. A row scrolled off above gets a negative top.
Layout::Rect CWinDBListBox::GetRowRect(int row) const
{
    const int h = GetRowHeight();
    const int top = (row - GetTopIndex()) * h;
    return {0, top, viewport()->width(), top + h};
}

int CWinDBListBox::GetRowAt(const QPoint& point) const
{
    // A negative y has to be refused before the division, which rounds toward zero and would count
    // -5 as the top row.
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0)
        return -1;
    // The inverse of GetRowRect: with 16-pixel rows and row 5 on top, y 40 lies 40 / 16 = 2 rows
    // down, in row 7.
    const int row = GetTopIndex() + point.y() / GetRowHeight();
    return row < m_nRowCount ? row : -1;
}

int CWinDBListBox::GetTopIndex() const { return verticalScrollBar()->value(); }

// QScrollBar itself limits the value to its range, so UpdateScrollRange must have run for the
// current row count first.
void CWinDBListBox::SetTopIndex(int row) { verticalScrollBar()->setValue(std::max(0, row)); }

// A row out of range means no caret, stored as -1. The focused id follows the caret only while the
// list has the focus; focusInEvent catches up otherwise.
void CWinDBListBox::SetCaretRow(int row)
{
    m_nCaretRow = row >= 0 && row < m_nRowCount ? row : -1;
    if (hasFocus() && m_nCaretRow != -1)
        m_nFocusedID = GetRowObject(m_nCaretRow);
    viewport()->update();
}

void CWinDBListBox::UpdateScrollRange()
{
    // At least one row counts as visible, even in a viewport lower than a row. With 200 pixels,
    // 16-pixel rows and 30 rows in all, 12 are visible and the top index runs from 0 to 18.
    const int visible = std::max(1, viewport()->height() / GetRowHeight());
    verticalScrollBar()->setRange(0, std::max(0, m_nRowCount - visible));
    verticalScrollBar()->setPageStep(visible);
}

// ---- Painting ----

Platform::CanvasFont CWinDBListBox::CanvasFontOf() const
{
    Platform::CanvasFont canvasFont;
    canvasFont.face = font().family().toStdString();
    canvasFont.height = QFontMetrics(font()).height();
    canvasFont.weight = font().bold() ? 700 : 400;
    canvasFont.italic = font().italic();
    return canvasFont;
}

// Rows are drawn through the platform canvas into an image of the viewport's size. The inner block
// ends the canvas before QPainter copies that image. While drawing is disabled only the background
// appears.
void CWinDBListBox::paintEvent(QPaintEvent* /*event*/)
{
    QImage image(viewport()->size(), QImage::Format_RGB32);
    const QColor background = palette().color(QPalette::Base);
    image.fill(background);
    {
        Platform::QtCanvas canvas(&image);
        canvas.SetBkColor(
            Platform::MakeCOLORREF(background.red(), background.green(), background.blue()));
        canvas.SelectFont(CanvasFontOf());
        if (m_bDrawEnabled)
            PaintRows(&canvas);
    }
    QPainter painter(viewport());
    painter.drawImage(0, 0, image);
}

void CWinDBListBox::PaintRows(Platform::Canvas* dc)
{
    const std::vector<RowObject> rows = ShownRows();
    const int shown = static_cast<int>(rows.size());
    for (int row = GetTopIndex(); row < shown; ++row) {
        CWinDBListPainter::Row look;
        look.m_Rect = GetRowRect(row);
        if (look.m_Rect.top >= viewport()->height())
            break;
        const int id = rows[row].m_nID;
        look.m_nCheckMode = m_nCheckMode;
        look.m_bDataSet = rows[row].m_nType == GObjectTypeCode::kDataSet;
        look.m_bExpanded = IsExpanded(id);
        look.m_bSelected = IsSelected(id);
        look.m_bChecked = IsChecked(id);
        look.m_bFocused = hasFocus() && row == m_nCaretRow;
        // Painting also updates state: ToggleWithSpace acts on m_nFocusedID, so it is refreshed
        // with the object the caret row shows now.
        if (look.m_bFocused)
            m_nFocusedID = id;
        // For the rows set, column, column, set this gives true, true, false, false.
        look.m_bDataObjectFollows =
            row + 1 < shown && rows[row + 1].m_nType != GObjectTypeCode::kDataSet;
        look.m_Name = NameOf(id);
        if (const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id))) {
            // A column Time with the unit s is drawn as Time (s). The unit is added to the drawn
            // text alone; a rename starts from NameOf, without it.
            if (!column->GetUnits().empty())
                look.m_Name += " (" + column->GetUnits() + ")";
            look.m_bColumn = true;
            look.m_Color = ColorToCOLORREF(column->GetColor());
            look.m_nMarkerStyle = column->GetPointProtectorStyle();
        }
        CWinDBListPainter::DrawRow(dc, look);
    }
}

void CWinDBListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

// dy counts rows, as the scroll bar does: going from top row 3 to 5 gives dy = -2, which with
// 16-pixel rows moves the editor up by 32 pixels.
void CWinDBListBox::scrollContentsBy(int /*dx*/, int dy)
{
    // An open rename editor stays over its row.
    if (m_pNameEdit != nullptr)
        m_pNameEdit->move(m_pNameEdit->pos() + QPoint(0, dy * GetRowHeight()));
    viewport()->update();
}

// ---- Mouse ----

void CWinDBListBox::mousePressEvent(QMouseEvent* event)
{
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    if (event->button() == Qt::LeftButton)
        LeftButtonDown(event->position().toPoint(), shift, control);
    else if (event->button() == Qt::RightButton)
        RightButtonDown(event->position().toPoint(), event->globalPosition().toPoint());
    event->accept();
}

void CWinDBListBox::LeftButtonDown(const QPoint& point, bool shift, bool control)
{
    m_bButtonDown = true;
    m_bDragging = false;
    m_bDragCandidate = false;
    // Stays -1 unless a row is hit, so that LeftButtonUp then leaves the caret and the scroll
    // position alone.
    m_nClickRow = -1;
    if (m_pNameEdit != nullptr) {
        // The rename must end before SelectClicked can move m_nAnchorID, through which EndNameEdit
        // finds the object to rename. If the new name is refused, the editor stays open and the
        // click does nothing more.
        if (!EndNameEdit(true))
            return;
        m_SelectedIDs.clear();
    }
    setFocus(Qt::MouseFocusReason);
    const int row = GetRowAt(point);
    const int id = GetRowObject(row);
    if (id == 0) {
        m_SelectedIDs.clear();
        viewport()->update();
        return;
    }
    m_nClickedID = id;
    // Saved before the switch, because ToggleExpansion and RebuildList scroll to the top. The
    // clicked row keeps its number, since expanding or collapsing a set changes only the rows
    // below it.
    m_nClickTopIndex = GetTopIndex();
    m_nClickRow = row;
    const Layout::Part part =
        Layout::HitPart(IsDataSetRow(row), GetRowRect(row), m_nCheckMode, point.x(), point.y());
    switch (part) {
    case Layout::kExpander: ToggleExpansion(id); break;
    case Layout::kSetCheckBox:
    case Layout::kObjectCheckBox:
        ToggleCheck(id);
        RebuildList();
        break;
    case Layout::kSetName:
    case Layout::kIndent:
    case Layout::kObjectName:
    case Layout::kSwatch: SelectClicked(row, id, part, shift, control); break;
    case Layout::kNone: break;
    }
}

// A plain click on a selected row does not reduce the selection yet, as it may begin a drag of
// everything selected; LeftButtonUp reduces it if no drag came. Shift adds the rows between anchor
// and click to the selection and leaves the anchor in place: anchor row 6 and a click on row 3 add
// rows 3 to 6. An anchor that has no row adds nothing.
void CWinDBListBox::SelectClicked(int row, int id, Layout::Part part, bool shift, bool control)
{
    m_bDragCandidate = true;
    if (shift) {
        const int anchorRow = GetRowOfObject(m_nAnchorID);
        if (anchorRow != -1)
            for (int r = std::min(anchorRow, row); r <= std::max(anchorRow, row); ++r)
                if (const int object = GetRowObject(r); object != 0 && !IsSelected(object))
                    m_SelectedIDs.push_back(object);
    }
    if (control)
        ToggleSelection(id);
    if (!shift && !control) {
        m_nAnchorID = id;
        if (IsSelected(id)) {
            m_bReselectPending = true;
            // A rename takes a plain click on the name of an object that was selected before; a
            // click on the swatch or the indent only reselects.
            m_bRenamePending =
                m_bBrowserMode && (part == Layout::kSetName || part == Layout::kObjectName);
        } else {
            m_SelectedIDs = {id};
        }
    }
    viewport()->update();
}

void CWinDBListBox::ToggleExpansion(int id)
{
    if (IsExpanded(id))
        std::erase(m_ExpandedIDs, id);
    else if (FindDataSet(id) != nullptr)
        m_ExpandedIDs.push_back(id);
    RebuildList();
}

// A tick can be removed in any mode but set only where m_nCheckMode allows the type: under
// kCheckDataSets a column cannot be ticked.
void CWinDBListBox::ToggleCheck(int id)
{
    if (IsChecked(id)) {
        std::erase(m_CheckedIDs, id);
        return;
    }
    const int32_t type = TypeOf(id);
    if (type == 0)
        return;
    const bool dataSet = type == GObjectTypeCode::kDataSet;
    if (m_nCheckMode == kCheckAll || (dataSet && m_nCheckMode == kCheckDataSets) ||
        (!dataSet && m_nCheckMode == kCheckDataObjects))
        m_CheckedIDs.push_back(id);
}

void CWinDBListBox::ToggleSelection(int id)
{
    if (IsSelected(id))
        std::erase(m_SelectedIDs, id);
    else
        m_SelectedIDs.push_back(id);
}

void CWinDBListBox::mouseMoveEvent(QMouseEvent* event)
{
    DragTo(event->globalPosition().toPoint());
    event->accept();
}

// Over the list itself the target is the row's object and the point stays (0, 0). The rest of the
// window takes no drop. Beyond it the current page is searched at the screen point, which is also
// handed back for CanAcceptDrop and Drop.
GStdObject* CWinDBListBox::FindDropTarget(const QPoint& global, Platform::CanvasPoint* point) const
{
    *point = {0, 0};
    const QPoint local = viewport()->mapFromGlobal(global);
    if (viewport()->rect().contains(local)) {
        const int id = GetRowObject(GetRowAt(local));
        return id != 0 ? GetDataObjectPtr(id) : nullptr;
    }
    if (window()->frameGeometry().contains(global))
        return nullptr;
    GApplicationBrain* brain = GetApplicationBrainPtr();
    GPage* page = brain != nullptr ? brain->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return nullptr;
    *point = {global.x(), global.y()};
    return page->FindObjectAtScreenPoint(*point);
}

void CWinDBListBox::DragTo(const QPoint& global)
{
    // Only SelectClicked sets m_bDragCandidate, so a press on an expander, a check box or empty
    // space starts no drag.
    if (!m_bButtonDown || !m_bDragEnabled || !m_bDragCandidate)
        return;
    // The first move is enough, with no minimum distance; from here on LeftButtonUp drops instead
    // of reselecting or renaming.
    m_bDragging = true;
    Platform::CanvasPoint point;
    GStdObject* target = FindDropTarget(global, &point);
    // The anchor's type alone decides this, even when the selection mixes types.
    const bool columnDrag = TypeOf(m_nAnchorID) == GObjectTypeCode::kDataColumn;
    const bool accepts =
        target != nullptr && target->CanAcceptDrop(kDropObjectRefs, point.x, point.y);
    // GetDropCursor is asked only of a target that accepts, which also rules out a null target.
    int32_t cursor = Layout::DragCursor(
        columnDrag, accepts, accepts ? target->GetDropCursor(point.x, point.y, columnDrag) : 0);
    SendMessageToBrain(GCoreMsg::kSetCursorType, &cursor);
    // The core shows its cursor over the view; while the list holds the mouse it shows it too.
    viewport()->setCursor(
        Platform::QtCursorDisplay::ShapeOf(GApplicationAssembly::GetCursorResourceID(cursor)));
}

// The target is looked up and asked again at the release point, since DragTo keeps nothing of its
// answer. The list of references is local, so its address holds only during the call.
void CWinDBListBox::Drop(const QPoint& global)
{
    std::vector<GObjectRef> refs;
    for (int id : m_SelectedIDs)
        refs.push_back(GObjectRef{TypeOf(id), id});
    Platform::CanvasPoint point;
    GStdObject* target = FindDropTarget(global, &point);
    if (target != nullptr && target->CanAcceptDrop(kDropObjectRefs, point.x, point.y))
        target->Drop(kDropObjectRefs, &refs, point.x, point.y);
}

void CWinDBListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        LeftButtonUp(event->globalPosition().toPoint());
    event->accept();
}

void CWinDBListBox::LeftButtonUp(const QPoint& global)
{
    m_bButtonDown = false;
    // A drag goes before a pending reselection, so the selection is not reduced to the anchor
    // after dragging several objects.
    if (m_bDragging) {
        viewport()->unsetCursor();
        Drop(global);
    } else if (m_bReselectPending) {
        m_SelectedIDs = {m_nAnchorID};
        viewport()->update();
        if (m_bRenamePending)
            BeginNameEdit(m_nAnchorID);
    }
    // The rebuilds of an expansion or a tick went back to the top: return to the clicked row.
    if (m_nClickRow != -1) {
        SetCaretRow(m_nClickRow);
        SetTopIndex(m_nClickTopIndex);
    }
    m_bReselectPending = false;
    m_bDragging = false;
    m_bRenamePending = false;
}

void CWinDBListBox::RightButtonDown(const QPoint& point, const QPoint& global)
{
    if (!m_bBrowserMode)
        return;
    if (m_pNameEdit != nullptr)
        EndNameEdit(true);
    setFocus(Qt::MouseFocusReason);
    const int id = GetRowObject(GetRowAt(point));
    // The clicked row becomes the whole selection, and empty space clears it, before the menu for
    // that row's type is chosen.
    m_SelectedIDs.clear();
    if (id != 0)
        m_SelectedIDs.push_back(id);
    viewport()->update();
    const std::vector<GPopupMenuItem> items =
        Layout::ContextMenu(Layout::MenuForRow(id != 0, TypeOf(id)));
    if (items.empty() || CWinPopupMenuShower::Get() == nullptr)
        return;
    const Platform::CanvasPoint at = ScreenToPagePixels(global);
    CWinPopupMenuShower::ShowIfAny(items, at.x, at.y);
}

void CWinDBListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_bBrowserMode)
        return;
    int id = GetRowObject(GetRowAt(event->position().toPoint()));
    // Both messages carry the address of a local variable, which is valid only while
    // SendMessageToBrain runs.
    switch (TypeOf(id)) {
    case GObjectTypeCode::kDataSet: SendMessageToBrain(kEditDataSetMessage, &id); break;
    case GObjectTypeCode::kDataColumn: {
        std::vector<int> ids{id};
        SendMessageToBrain(kEditColumnsMessage, &ids);
        break;
    }
    default: break;
    }
}

// ---- Keys and focus ----

int32_t CWinDBListBox::CommandOfKey(const QKeyEvent& event) const
{
    // A control letter is the control character of its place in the alphabet (Ctrl+A is 1).
    const bool controlLetter = event.modifiers() == Qt::ControlModifier &&
                               event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
    // Ctrl must be the only modifier: Ctrl+C becomes character 3, while Ctrl+Shift+C gives 0 and
    // goes on as an ordinary key.
    if (!m_bCommandKeys || !controlLetter)
        return 0;
    return Layout::CommandForControlCharacter(event.key() - Qt::Key_A + 1);
}

bool CWinDBListBox::event(QEvent* event)
{
    // The list's command keys come to it as key presses, so that it runs them after the key;
    // the main window's shortcuts, which its tool windows share, must not take them first.
    if (event->type() == QEvent::ShortcutOverride &&
        CommandOfKey(*static_cast<QKeyEvent*>(event)) != 0) {
        // In Qt, accepting a ShortcutOverride makes the key arrive as a normal key press, where
        // keyPressEvent finds the same command again.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CWinDBListBox::keyPressEvent(QKeyEvent* event)
{
    if (const int32_t command = CommandOfKey(*event); command != 0) {
        if (m_PostCommand)
            m_PostCommand(command);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        ToggleWithSpace();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && m_bBrowserMode) {
        DeleteSelection();
        event->accept();
        return;
    }
    if (MoveCaret(event->key())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// The focused object goes before the selection. The loop works on a copy, because ToggleSelection
// changes m_SelectedIDs under it.
void CWinDBListBox::ToggleWithSpace()
{
    const std::vector<int> objects =
        m_nFocusedID != 0 ? std::vector<int>{m_nFocusedID} : m_SelectedIDs;
    for (int id : objects) {
        if (m_nCheckMode != kCheckNone)
            ToggleCheck(id);
        else
            ToggleSelection(id);
    }
    viewport()->update();
}

void CWinDBListBox::DeleteSelection()
{
    // The core gets a copy: refreshing the browser while it deletes replaces the selection.
    std::vector<int> selected = m_SelectedIDs;
    SendMessageToBrain(GDataMsg::kDataBrowserDelete, &selected);
    GDataWorld* world = FindDataWorld();
    // The sets are read afresh because the deletion may have removed some; without a world the
    // list becomes empty. m_ExpandedIDs is not cleared here, so the remaining sets can keep their
    // expansion.
    SetDataSets(world != nullptr ? world->GetChildIDs() : std::vector<int>{});
    RebuildList();
}

bool CWinDBListBox::MoveCaret(int key)
{
    const int page = std::max(1, viewport()->height() / GetRowHeight());
    const int from = m_nCaretRow;
    int to = from;
    switch (key) {
    case Qt::Key_Up: to = from - 1; break;
    case Qt::Key_Down: to = from + 1; break;
    case Qt::Key_PageUp: to = from - page; break;
    case Qt::Key_PageDown: to = from + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = m_nRowCount - 1; break;
    default: return false;
    }
    // An empty list still claims the key. Returning here also keeps std::clamp from getting an
    // upper bound of -1 below its lower bound of 0, which is undefined behaviour.
    if (m_nRowCount == 0)
        return true;
    // Without a caret, every navigation key but End starts at row 0. Otherwise the target is kept
    // in range: Page Down by 12 from row 25 of 30 stops at 29.
    to = std::clamp(from == -1 && key != Qt::Key_End ? 0 : to, 0, m_nRowCount - 1);
    SetCaretRow(to);
    // Scrolls just far enough: with 12 rows to a page and row 0 on top, moving to row 12 makes row
    // 1 the top row.
    if (to < GetTopIndex())
        SetTopIndex(to);
    else if (to >= GetTopIndex() + page)
        SetTopIndex(to - page + 1);
    return true;
}

void CWinDBListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Catches up with a caret that SetCaretRow placed while the list had no focus.
    if (m_nCaretRow != -1)
        m_nFocusedID = GetRowObject(m_nCaretRow);
    viewport()->update();
    if (!m_bBrowserMode)
        return;
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    if (GApplicationBrain* brain = GetApplicationBrainPtr())
        brain->SetDataBrowserAsCurrentTarget();
}

// ---- Renaming ----

Layout::Rect CWinDBListBox::NameRectOf(int id) const
{
    const int row = GetRowOfObject(id);
    if (row == -1)
        return {};
    const Layout::Rect rect = GetRowRect(row);
    return IsDataSetRow(row) ? Layout::LayOutDataSetRow(rect, m_nCheckMode).m_Name
                             : Layout::LayOutDataObjectRow(rect, m_nCheckMode).m_Name;
}

void CWinDBListBox::BeginNameEdit(int id)
{
    CheckMemoryFailure();
    auto* edit = new Platform::QtLineEditor(viewport());
    Platform::QtEditorSurroundings keys;
    keys.m_IsUndoKey = &CWinAccelerators::IsUndoKey;
    keys.m_IsRedoKey = &CWinAccelerators::IsRedoKey;
    edit->SetSurroundings(std::move(keys));
    // The editor is a child of the viewport, so the row's viewport coordinates fit it unchanged.
    edit->setGeometry(ToQRect(NameRectOf(id)));
    edit->setFont(font());
    edit->SetText(NameOf(id));
    edit->selectAll();
    edit->installEventFilter(this);
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    // Set last, so that events raised while the editor is being shown and focused find no open
    // rename.
    m_pNameEdit = edit;
}

// Returns false only when the new name was refused and the editor is open again with its text
// selected. Cancelling, or calling it with no editor open, returns true.
bool CWinDBListBox::EndNameEdit(bool commit)
{
    if (m_pNameEdit == nullptr)
        return true;
    // Detached while the data world is asked: its message box may bring the focus back here.
    Platform::QtLineEditor* edit = std::exchange(m_pNameEdit, nullptr);
    if (commit) {
        const std::string text = edit->GetText();
        GStdObject* object =
            GetApplicationBrainPtr() != nullptr ? GetDataObjectPtr(m_nAnchorID) : nullptr;
        GDataWorld* world = FindDataWorld();
        // A refusal counts only if the text differs from the current name, so committing an
        // unchanged name closes the editor normally.
        if (object != nullptr && world != nullptr && !world->ChangeObjectName(text, object) &&
            text != NameOf(m_nAnchorID)) {
            m_pNameEdit = edit;
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
    }
    // Asked before hide, which takes the focus from the editor. The list takes the focus back only
    // if the editor still had it, so a widget clicked meanwhile keeps it.
    const bool hadFocus = edit->hasFocus();
    edit->removeEventFilter(this);
    edit->hide();
    // Deferred because eventFilter can get here while the editor's own key event is still being
    // delivered.
    edit->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
    return true;
}

// Enter commits the rename and Escape cancels it.
bool CWinDBListBox::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is consumed even when the name is refused, so the editor that stays open does not
    // handle the key as well.
    if (watched == m_pNameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndNameEdit(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            EndNameEdit(false);
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
