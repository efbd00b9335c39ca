// GUIGraphCartesian: the window half's mouse handling. Presses pick the active area the last
// drawing recorded: end labels open the limit editor, arrows scroll on the view's graph timer
// while held, the tick bands stretch an axis, the plot drags a selection and range marks drag
// a result box's range.
#include <algorithm>
#include <cmath>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GViewTimers.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawingUtilities.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GOpaqueFramesInFront.h"

namespace {

constexpr char kSourceName[] = "GUIGraphCartesian_OSMouse.cpp";
// StretchAxis leaves the axis alone when one of its factors or the result is no larger than this
// in size.
constexpr double kSmallestStretch = 1e-26;

// Left and top edges inside, right and bottom outside.
bool Contains(const Platform::CanvasRect& r, int32_t x, int32_t y)
{
    // The half-open test means two rectangles sharing an edge never both claim a pixel: with left
    // 10 and right 20, x = 10 is inside and x = 20 belongs to the neighbour.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

void GGraphTimerTarget::OnViewTimer(int32_t timerID)
{
    // Ticks of other timers are ignored, and so is a tick that comes while no graph is attached.
    if (timerID == GViewTimers::kGraphTimer && m_pGraph != nullptr)
        m_pGraph->OnViewTimer();
}

// Returns the code of the area under the pixel, or kHitNone when there is no drawing data. It also
// has a side effect: a hit on a range mark stores that mark's box in m_nHitRangeBox, which
// OnButtonDown and OnMouseMove read later. Cursor queries go through here too, so they update that
// field as well.
int32_t GUIGraphCartesian::HitTestArea(int32_t x, int32_t y)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os == nullptr)
        return kHitNone;
    int32_t area = kHitNone;
    // The order is the priority, because the search stops at the first rectangle that holds the
    // point. The plot stands last, so a label, arrow, band or title lying over it wins.
    const std::pair<const Platform::CanvasRect*, int32_t> areas[] = {
        {&os->m_Labels[0], kHitXMinLabel},
        {&os->m_Labels[1], kHitXMaxLabel},
        {&os->m_Labels[2], kHitYMinLabel},
        {&os->m_Labels[3], kHitYMaxLabel},
        {&os->m_Arrows[0], kHitXLeftArrow},
        {&os->m_Arrows[1], kHitXRightArrow},
        {&os->m_Arrows[2], kHitYDownArrow},
        {&os->m_Arrows[3], kHitYUpArrow},
        {&os->m_XTickBand, kHitXTickBand},
        {&os->m_YTickBand, kHitYTickBand},
        {&os->m_XTitle, kHitXTitle},
        {&os->m_YTitle, kHitYTitle},
        {&os->m_Plot, kHitPlot},
    };
    for (const auto& [rect, code] : areas)
        if (Contains(*rect, x, y)) {
            area = code;
            break;
        }
    // Range marks are tested after the table and replace its answer, since they can lie over the
    // plot. There is no break, so where marks overlap the last one in the list wins.
    for (const GRangeMark& mark : os->m_RangeMarks)
        if (mark.m_Rect.ContainsPoint(x, y)) {
            os->m_nHitRangeBox = mark.m_nBoxID;
            area = mark.m_bStart ? kHitRangeStart : kHitRangeEnd;
        }
    return area;
}

int32_t GUIGraphCartesian::GetCursorType(int32_t code, const GMouseEvent* event)
{
    return GetAreaCursorType(code, event);
}

int32_t GUIGraphCartesian::GetAreaCursorType(int32_t code, const GMouseEvent* event)
{
    // Only the interior is divided into areas, and without an event there is no position to test,
    // so both other cases go to the base class.
    if (code != GHitCode::kInterior || event == nullptr)
        return GUIGraph::GetCursorType(code, event);
    switch (HitTestArea(event->m_nX, event->m_nY)) {
    case kHitXMinLabel:
    case kHitXMaxLabel:
    case kHitYMinLabel:
    case kHitYMaxLabel: return 8;
    case kHitXLeftArrow: return 30;
    case kHitXRightArrow: return 31;
    case kHitYDownArrow: return 33;
    case kHitYUpArrow: return 32;
    case kHitXTickBand: return 23;
    case kHitYTickBand: return 24;
    case kHitXTitle: return 27;
    case kHitYTitle: return 28;
    case kHitPlot: return 7;
    case kHitRangeStart: return 25;
    case kHitRangeEnd: return 26;
    default: return 0;
    }
}

int32_t GUIGraphCartesian::GetDropCursor(int32_t x, int32_t y, bool canDrop)
{
    // The plot and the Y axis share one pair of cursors and the X axis has its own. Outside these
    // zones the answer is 17 whatever canDrop says, the same cursor as for a refused drop on the X
    // axis.
    switch (GetDropZone(x, y)) {
    case kDropZonePlot:
    case kDropZoneYAxis: return canDrop ? 14 : 20;
    case kDropZoneXAxis: return canDrop ? 13 : 17;
    default: return 17;
    }
}

int32_t GUIGraphCartesian::OSMouse(int32_t message, GMouseEvent* event)
{
    GCartesianOSData* os = GetCartesianOSData();
    // The three handlers below use the drawing data without testing it again, so they rely on this
    // check having passed.
    if (os == nullptr || event == nullptr)
        return 0;
    os->m_nMouseX = event->m_nX;
    os->m_nMouseY = event->m_nY;
    switch (message) {
    case GViewMsg::kButtonDown: OnButtonDown(*event); break;
    case GViewMsg::kMouseMove: OnMouseMove(*event); break;
    case GViewMsg::kButtonUp: OnButtonUp(*event); break;
    default: break;
    }
    return 0;
}

void GUIGraphCartesian::OnButtonDown(const GMouseEvent& event)
{
    GCartesianOSData* os = GetCartesianOSData();
    // Each press starts from a clean state, so a flag left over from an earlier drag cannot steer
    // this one.
    os->m_bStretchingX = os->m_bStretchingY = os->m_bSelecting = os->m_bDraggingRange = false;
    os->m_bFirstMove = true;
    // The anchor is kept as a value, not a pixel, so it still names the same point of the data
    // after the axis limits have changed during the drag.
    const GDoublePoint anchor = PixelToValue(event.m_nX, event.m_nY, false);
    os->m_dAnchorX = anchor.x;
    os->m_dAnchorY = anchor.y;
    // The pressed area stays stored while the button is held: OnScrollTimer reads it on each tick
    // to choose the direction.
    os->m_nPressedArea = HitTestArea(event.m_nX, event.m_nY);
    switch (os->m_nPressedArea) {
    case kHitXMinLabel:
    case kHitXMaxLabel:
    case kHitYMinLabel:
    case kHitYMaxLabel: ActivateEdit(""); break;
    case kHitXLeftArrow:
    case kHitXRightArrow:
    case kHitYDownArrow:
    case kHitYUpArrow:
        // The target is set before the timer starts, so no tick finds it missing. The direct
        // OnViewTimer call runs the first tick at once instead of after the first interval.
        if (!os->m_bTimerRunning) {
            GetViewTimers().SetTimerTarget(GViewTimers::kGraphTimer, &os->m_TimerTarget);
            GetViewTimers().StartTimer(GViewTimers::kGraphTimer);
            os->m_bTimerRunning = true;
            OnViewTimer();
        }
        break;
    case kHitXTickBand: os->m_bStretchingX = true; break;
    case kHitYTickBand: os->m_bStretchingY = true; break;
    case kHitXTitle:
    case kHitYTitle:
        if (GPage* page = CurrentPage(); page != nullptr && !IsPreview()) {
            if (os->m_nPressedArea == kHitXTitle)
                page->EditXAxisOptions(this);
            else
                page->EditYAxisOptions(this);
        }
        break;
    case kHitPlot:
        os->m_bSelecting = true;
        SetHasSelection(false);
        SetSelectionFromPixels(event.m_nX, event.m_nY, event.m_nX, event.m_nY, true);
        Invalidate();
        break;
    case kHitRangeStart:
    case kHitRangeEnd: {
        os->m_bSelecting = os->m_bDraggingRange = true;
        SetHasSelection(true);
        auto* box = dynamic_cast<GUIHelperData*>(GetObjectPtrFromID(os->m_nHitRangeBox));
        if (box != nullptr) {
            const GDoubleRect range = box->GetRangeEndPoints();
            const bool start = os->m_nPressedArea == kHitRangeStart;
            // The anchor moves to the end opposite the grabbed mark, which then stays fixed while
            // the other follows the mouse. For a range from 2 to 5, grabbing the start mark
            // anchors at 5, and moving to 3 gives 3 to 5. If the box is no longer found, the
            // anchor stays at the pressed point.
            os->m_dAnchorX = start ? range.right : range.left;
            os->m_dAnchorY = start ? range.bottom : range.top;
            SetSelectionRect(range, true);
        }
        Invalidate();
        break;
    }
    default: break;
    }
}

void GUIGraphCartesian::OnMouseMove(const GMouseEvent& event)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os->m_bSelecting) {
        SetHasSelection(true);
        SetSelectionFromValueAndPixel(os->m_dAnchorX, os->m_dAnchorY, event.m_nX, event.m_nY, true);
        if (os->m_bDraggingRange) {
            auto* box = dynamic_cast<GUIHelperData*>(GetObjectPtrFromID(os->m_nHitRangeBox));
            if (box != nullptr) {
                const GDoubleRect s = GetSelectionRect();
                // The ends are put in order because the mouse may pass the anchor: with the anchor
                // at 5 and the mouse at 7, the box gets 5 to 7 although the start mark was
                // grabbed. The trace is passed back unchanged.
                box->SetRangeAndTrace(std::min(s.left, s.right), std::max(s.left, s.right),
                                      box->GetTraceColumnID());
                box->Invalidate();
            }
        }
        Invalidate();
    }
    const GDoublePoint v = PixelToValue(event.m_nX, event.m_nY, false);
    // One undo checkpoint covers the whole stretch. It is recorded on the first move, before
    // StretchAxis touches a limit, so it holds the old limits, and a press without a move records
    // nothing.
    if (os->m_bFirstMove && !IsPreview() && (os->m_bStretchingX || os->m_bStretchingY)) {
        GApplicationBrain* brain = GetApplicationBrain();
        if (brain != nullptr)
            brain->RecordUndoCheckpoint(GGraphMsg::kGraphChange, true, false, false, false, false);
        os->m_bFirstMove = false;
    }
    if (os->m_bStretchingX)
        StretchAxis(true, v, event);
    if (os->m_bStretchingY)
        StretchAxis(false, v, event);
    if (Contains(os->m_Plot, event.m_nX, event.m_nY)) {
        // Only the read-out's strip along the bottom is repainted, over the kept picture.
        if (m_bShowCursorStatus)
            InvalidateCursorStatus();
        SetExamineX(v.x, true);
        double x = v.x;
        if (GetShowPoints())
            Message(GGraphMsg::kShowPoints, &x);
        if (m_bShowTangent)
            Message(GGraphMsg::kShowTangent, &x);
    }
}

void GUIGraphCartesian::InvalidateCursorStatus()
{
    const GCartesianOSData* os = GetCartesianOSData();
    const Platform::CanvasRect& b = os->m_Bounds;
    const Platform::CanvasRect& last = os->m_CursorStatusBox;
    // The strip is one text line high, just above the bottom edge: with the bottom at 400 and a
    // text height of 14 it runs from 385 to 399. Its right side reaches to the last read-out's box
    // if that was wider than the graph, so that no old text remains there.
    InvalidateObjectRect(Platform::CanvasRect{b.left + 1, b.bottom - os->m_nTextHeight - 1,
                                              std::max(b.right, last.right), b.bottom - 1},
                         GetOpaqueFramesInFront(this));
}

// The limit at the far end moves so that the value first grabbed follows the mouse while the
// minimum stays.
void GUIGraphCartesian::StretchAxis(bool isX, const GDoublePoint& v, const GMouseEvent& event)
{
    const GCartesianOSData* os = GetCartesianOSData();
    const double min = isX ? m_dXMin : m_dYMin;
    const double max = isX ? m_dXMax : m_dYMax;
    const double at = isX ? v.x : v.y;
    // With the mouse exactly at the minimum, the division below would be by zero.
    if (min == at)
        return;
    const double a = (isX ? os->m_dAnchorX : os->m_dAnchorY) - min;
    const double r = max - min;
    const double d = at - min;
    // Scales the range so that the grabbed value comes to lie under the mouse. With limits 0 and
    // 10, a grab at 5 and the mouse now at 4, n is 5 * 10 / 4 = 12.5. The mouse stands at 40
    // percent of the axis, and 40 percent of 12.5 is 5 again.
    const double n = a * r / d;
    // A result that is not a number fails these comparisons too, so it never becomes a limit.
    const bool large = std::fabs(a) > kSmallestStretch && std::fabs(r) > kSmallestStretch &&
                       std::fabs(d) > kSmallestStretch && std::fabs(n) > kSmallestStretch;
    // The mouse must be past the minimum's edge of the plot. Pixel Y grows downwards, so for the Y
    // axis that means above the bottom.
    const bool inside = isX ? event.m_nX > os->m_Plot.left : event.m_nY < os->m_Plot.bottom;
    if (!large || !inside)
        return;
    if (isX)
        SetXMax(min + n);
    else
        SetYMax(min + n);
    ClearZoomStack();
    Invalidate();
}

void GUIGraphCartesian::OnButtonUp(const GMouseEvent& event)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os->m_bSelecting && HasSelection())
        SetSelectionFromValueAndPixel(os->m_dAnchorX, os->m_dAnchorY, event.m_nX, event.m_nY, true);
    // m_bDraggingRange may stay set, because OnMouseMove looks at it only while m_bSelecting is on
    // and the next press clears it.
    os->m_bStretchingX = os->m_bStretchingY = os->m_bSelecting = false;
    if (os->m_bTimerRunning)
        StopScrollTimer();
}

void GUIGraphCartesian::StopScrollTimer()
{
    GCartesianOSData* os = GetCartesianOSData();
    // The timer is stopped before its target is taken away, and the cleared flag lets the next
    // arrow press start it again.
    GetViewTimers().KillTimer(GViewTimers::kGraphTimer);
    GetViewTimers().SetTimerTarget(GViewTimers::kGraphTimer, nullptr);
    os->m_bTimerRunning = false;
}

void GUIGraphCartesian::OnScrollTimer()
{
    GCartesianOSData* os = GetCartesianOSData();
    // Tested here because a tick does not come through OSMouse, which makes this check for the
    // mouse handlers.
    if (os == nullptr)
        return;
    switch (os->m_nPressedArea) {
    case kHitXLeftArrow: ScrollXLeft(); break;
    case kHitXRightArrow: ScrollXRight(); break;
    case kHitYDownArrow: ScrollYDown(); break;
    case kHitYUpArrow: ScrollYUp(); break;
    // The timer is started only by a press on an arrow, so another area here means the state is
    // out of step. Nothing is scrolled or repainted then.
    default: AssertCheck(false, kSourceName, __LINE__); return;
    }
    Invalidate();
}

// The menu with a column popup of these columns; the shell fills the popup, numbering the
// columns from the first column command and ending with "More..." after twenty.
std::vector<GPopupMenuItem> GUIGraphCartesian::MakeContextMenuItems(std::vector<int32_t> columns)
{
    GPopupMenuItem columnMenu{"Column Options", 0};
    columnMenu.m_bColumnMenu = true;
    columnMenu.m_ColumnIDs = std::move(columns);
    return WithEditItems(
        {{"Cartesian &Graph Options...", 2097},
         columnMenu,
         {"&Zoom In", 2027},
         {"Zoom &Out", 2029},
         {"Autoscale Graph", 0, {{"&Autoscale\tCtrl-U", 2030}, {"Autoscale From &0", 2143}}}},
        2205);
}

// The graph's distinct columns in order of first appearance.
std::vector<GPopupMenuItem> GUIGraphCartesian::GetContextMenuItems() const
{
    std::vector<int32_t> columns;
    // Zero stands for no column and is left out. The IDs 4, 7, 4, 0, 9 give 4, 7, 9.
    for (int32_t id : GetColumnIDs())
        if (id != 0 && std::find(columns.begin(), columns.end(), id) == columns.end())
            columns.push_back(id);
    return MakeContextMenuItems(std::move(columns));
}

// A right click answers the menu registered under the identifier, so the column popup is
// filled with this graph's columns just before.
int32_t GUIGraphCartesian::OSGetContextMenu(const GMouseEvent*)
{
    RegisterContextMenu(kContextMenu, GetContextMenuItems());
    return kContextMenu;
}

void GUIGraphCartesian::EditOptions(int32_t x, int32_t y)
{
    // Labels, arrows and titles already have their own action on a press in OnButtonDown, so they
    // do not open the graph's options as well. The plot, the tick bands and the empty area do.
    switch (HitTestArea(x, y)) {
    case kHitXMinLabel:
    case kHitXMaxLabel:
    case kHitYMinLabel:
    case kHitYMaxLabel:
    case kHitXLeftArrow:
    case kHitXRightArrow:
    case kHitYDownArrow:
    case kHitYUpArrow:
    case kHitXTitle:
    case kHitYTitle: return;
    default: break;
    }
    if (GPage* page = CurrentPage())
        page->EditCartesianGraphOptions({this});
}

bool RunCartesianGraphOptionsSheet(GCartesianGraphOptions& options)
{
    return RunDialogOnCopy(&options, [](GCartesianGraphOptions& edited) {
        return GetDialogRunner().RunCartesianGraphOptionsDialog(&edited);
    });
}
