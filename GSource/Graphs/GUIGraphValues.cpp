// Values of column traces at any x, slopes, the examine cursor's life on the graph and the
// graph's selection rectangle turned into a cell selection for the tables of its page.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GDataSelection.h"

namespace {

// Answers questions about a graph's column traces and keeps the state that users move over them.
// Values and slopes at an x come from the two points that bracket it, taken afresh from the data
// world on each call, while slopes at a row read the cells directly. The examine cursor lives in
// m_pExamine: a key press computes a new x, SetExamineX replaces the cursor, and messages then
// carry it to the page's tables and, on request, to graphs in the same group. A selection
// rectangle is stored first and, when notifying, turned into row ranges per trace for those
// tables.
constexpr const char* kSourceName = "GSource/GUIGraph";

// Null when there is no application brain or it has no data world, so callers test the result
// before using it.
GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// The usable points of a pair of data columns; empty unless both are columns.
GXYPoints ColumnPairPoints(int32_t baseID, int32_t traceID)
{
    GDataWorld* world = World();
    if (world == nullptr || world->GetColumn(baseID) == nullptr ||
        world->GetColumn(traceID) == nullptr)
        return {};
    return world->GetXYPoints(baseID, traceID, nullptr);
}

// The nearest point at or below x and the nearest point above it; the first of equally near
// points wins.
bool Bracket(const GXYPoints& points, double x, int32_t* below, int32_t* above)
{
    // The points need not be sorted, since the whole list is scanned. With x values 1, 3 and 5, x
    // = 3 gives indexes 1 and 2, because a distance of zero counts as below. x = 5 fails for want
    // of a point above, and x = 0 for want of one below.
    int32_t lower = -1;
    int32_t upper = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
        const double d = x - points[static_cast<std::size_t>(i)].first;
        if (d >= 0.0) {
            if (lower < 0 || d < x - points[static_cast<std::size_t>(lower)].first)
                lower = i;
        } else if (upper < 0 || -d < points[static_cast<std::size_t>(upper)].first - x) {
            upper = i;
        }
    }
    // Both sides are required, so there is no extrapolation, and the outputs stay untouched on
    // failure.
    if (lower < 0 || upper < 0)
        return false;
    *below = lower;
    *above = upper;
    return true;
}

// An empty result, as when there is no current page, makes both AnyGraph functions below return
// false.
std::vector<GUIGraph*> GraphsOfCurrentPage()
{
    std::vector<GUIGraph*> graphs;
    GPage* page = GetCurrentDocumentPage();
    if (page == nullptr)
        return graphs;
    for (GStdObject* object : page->GetDescendantVectorOfTypes(
             {GObjectTypeCode::kPageGraphCartesian, GObjectTypeCode::kPageGraphHistogram})) {
        if (auto* graph = dynamic_cast<GUIGraph*>(object))
            graphs.push_back(graph);
    }
    return graphs;
}

}  // namespace

// ---- Values at x and slopes ----

bool GUIGraph::FindBracketingPoints(int32_t traceID, double x, int32_t* below, int32_t* above) const
{
    // The indexes handed back count positions in the pair's list of usable points.
    const GXYPoints points = ColumnPairPoints(GetBaseColumnForTrace(traceID), traceID);
    int32_t lower = 0;
    int32_t upper = 0;
    if (!Bracket(points, x, &lower, &upper))
        return false;
    if (below != nullptr)
        *below = lower;
    if (above != nullptr)
        *above = upper;
    return true;
}

// Linear interpolation between the bracketing points. With (2, 10) and (4, 20), x = 3 gives 10 +
// 10 * 1 / 2 = 15. The division cannot be by zero, because Bracket puts one point at or below x
// and the other strictly above it.
bool GUIGraph::InterpolateAt(int32_t traceID, double x, GDoublePoint* point) const
{
    const GXYPoints points = ColumnPairPoints(GetBaseColumnForTrace(traceID), traceID);
    int32_t below = 0;
    int32_t above = 0;
    if (!Bracket(points, x, &below, &above))
        return false;
    const auto [x0, y0] = points[static_cast<std::size_t>(below)];
    const auto [x1, y1] = points[static_cast<std::size_t>(above)];
    if (point != nullptr)
        *point = GDoublePoint(x, y0 + (y1 - y0) * (x - x0) / (x1 - x0));
    return true;
}

// The slope is that of the straight segment around x, so it is constant between two neighbouring
// points and jumps at a point. With (2, 10) and (4, 20) it is 5 for x = 2 up to but not including
// 4.
bool GUIGraph::GetSlopeAtX(int32_t traceID, double x, double* slope, GDoublePoint* point) const
{
    const GXYPoints points = ColumnPairPoints(GetBaseColumnForTrace(traceID), traceID);
    int32_t below = 0;
    int32_t above = 0;
    if (!Bracket(points, x, &below, &above))
        return false;
    const auto [x0, y0] = points[static_cast<std::size_t>(below)];
    const auto [x1, y1] = points[static_cast<std::size_t>(above)];
    if (x1 == x0)
        return false;
    if (slope != nullptr)
        *slope = (y1 - y0) / (x1 - x0);
    if (point != nullptr)
        *point = GDoublePoint(x, y0 + (y1 - y0) * (x - x0) / (x1 - x0));
    return true;
}

// Central difference where both neighbours serve, else forward, else backward.
bool GUIGraph::GetSlopeAtRow(int32_t traceID, int32_t row, double* slope, GDoublePoint* point) const
{
    // Cleared before any check, so a caller that ignores a false return reads 0. The point gets no
    // such default.
    if (slope != nullptr)
        *slope = 0.0;
    GDataWorld* world = World();
    const GColumn* base =
        world != nullptr ? world->GetColumn(GetBaseColumnForTrace(traceID)) : nullptr;
    const GColumn* trace = world != nullptr ? world->GetColumn(traceID) : nullptr;
    if (base == nullptr || trace == nullptr)
        return false;
    // Row 0 becomes its own predecessor. Its x then equals that of the row itself, which rules out
    // the backward quotient below and leaves the forward one.
    const int32_t prev = std::max(row - 1, 0);
    const int32_t next = std::min({row + 1, base->GetCellCount(), trace->GetCellCount()});
    struct Point {
        bool present = false;
        double x = 0.0;
        double y = 0.0;
    };
    const auto read = [&](int32_t r) {
        Point p;
        // A row serves only if both its x and its y can be read.
        p.present = base->GetValue(r, &p.x) && trace->GetValue(r, &p.y);
        return p;
    };
    const Point before = read(prev);
    const Point at = read(row);
    const Point after = read(next);
    if (!at.present)
        return false;
    const auto quotient = [](const Point& a, const Point& b) { return (b.y - a.y) / (b.x - a.x); };
    double result = 0.0;
    // The mean of the two one-sided quotients, not the quotient across both neighbours. For (0,
    // 0), (1, 2), (3, 10) the middle row gets (2 + 4) / 2 = 3, where the outer points alone would
    // give 10 / 3. Repeated x values are excluded to avoid dividing by zero.
    if (before.present && after.present && at.x != before.x && at.x != after.x)
        result = (quotient(before, at) + quotient(at, after)) / 2.0;
    else if (after.present && at.x != after.x)
        result = quotient(at, after);
    else if (before.present && before.x != at.x)
        result = quotient(before, at);
    else
        return false;
    if (slope != nullptr)
        *slope = result;
    if (point != nullptr)
        *point = GDoublePoint(at.x, at.y);
    return true;
}

// The absolute value keeps the width positive for an axis that runs from high to low.
double GUIGraph::GetXRangeWidth() const
{
    const GValueRange range = GetXRange();
    return std::abs(range.second - range.first);
}

// Finds the points with the smallest and largest x, each with its own y, so the y values are not
// the extremes of y. Of points with equal x the first wins: (1, 5), (4, 2), (1, 9) gives (1, 5)
// and (4, 2).
bool GUIGraph::GetPointXBounds(int32_t baseID, int32_t traceID, GDoublePoint* min,
                               GDoublePoint* max)
{
    GDataWorld* world = World();
    if (world == nullptr)
        return false;
    const GXYPoints points = world->GetXYPoints(baseID, traceID, nullptr);
    if (points.empty())
        return false;
    GDoublePoint low(points.front().first, points.front().second);
    GDoublePoint high = low;
    for (const auto& [x, y] : points) {
        if (x < low.x)
            low = GDoublePoint(x, y);
        if (x > high.x)
            high = GDoublePoint(x, y);
    }
    if (min != nullptr)
        *min = low;
    if (max != nullptr)
        *max = high;
    return true;
}

// The caller's refresh is passed on for the first corner only. Corners are not reordered, so the
// result follows the direction of the axes.
GRect GUIGraph::ValueRectToPixelRect(const GDoubleRect& rect, bool refresh)
{
    const GPoint topLeft = ValueToPixel(rect.left, rect.top, refresh);
    const GPoint bottomRight = ValueToPixel(rect.right, rect.bottom, false);
    return GRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

GDoublePoint GUIGraph::ValueToPageInches(double x, double y, bool refresh)
{
    const GPoint pixel = ValueToPixel(x, y, refresh);
    return GDrawing::ScreenPixelPointToInches(pixel.x, pixel.y);
}

bool GUIGraph::IsInsideLimits(double x, double y) const
{
    return GetAxisLimits().ContainsPoint(x, y);
}

// ---- Examine cursor ----

void GUIGraph::SetExamine(const GDataExamine& examine)
{
    // Assigning in place keeps the object's address, so a pointer to the cursor handed out in an
    // earlier message still points to the current one.
    if (m_pExamine != nullptr)
        *m_pExamine = examine;
    else
        m_pExamine = std::make_unique<GDataExamine>(examine);
}

// Does nothing unless points or the tangent are shown. The cursor must be replaced before the
// messages go out, since they carry a pointer to it.
void GUIGraph::SetExamineX(double x, bool syncGroup)
{
    if (!m_bShowPoints && !GetShowTangent())
        return;
    SetExamine(
        GDataExamine(x, GetInterpolate(), m_bShowPoints, GetShowTangent(), GetTraces(), GetID()));
    Broadcast(GGraphMsg::kExamineChanged, m_pExamine.get());
    SendToPageTables(GGraphMsg::kExamineChanged, m_pExamine.get());
    if (syncGroup)
        SyncGroupExamine();
}

void GUIGraph::SendToPageTables(int32_t message, void* data)
{
    GPage* page = GetPage();
    if (page == nullptr)
        return;
    // IDs are gathered before anything is sent, so a handler that changes the page's children
    // cannot disturb the walk over them. Only direct children of the page are considered.
    std::vector<int32_t> tables;
    for (GStdObject* child : page->GetChildren()) {
        if (child->GetType() == GObjectTypeCode::kPageTable)
            tables.push_back(child->GetID());
    }
    for (int32_t id : tables)
        page->MessageByID(id, message, data);
}

// Grouped graphs of this kind that plot against a column of the same name follow the cursor.
void GUIGraph::SyncGroupExamine()
{
    // Only a graph whose immediate parent is a group has others to inform. The members are
    // messaged directly rather than through SetExamineX, and m_pExamine has been set by the caller
    // by then.
    if (m_pParent == nullptr || m_pParent->GetType() != GObjectTypeCode::kPageGroup)
        return;
    auto* group = dynamic_cast<GUIObject*>(m_pParent);
    if (!AssertCheck(group != nullptr, kSourceName, __LINE__))
        return;
    const std::string baseName = GetBaseColumnName();
    for (GStdObject* member : group->GetChildren()) {
        auto* graph = dynamic_cast<GUIGraph*>(member);
        if (graph != nullptr && graph != this && graph->GetType() == GetType() &&
            graph->GetBaseColumnName() == baseName)
            graph->Message(GGraphMsg::kExamineChanged, m_pExamine.get());
    }
}

// Needs an active cursor and a shown point or tangent. The return value is 0 on every path, so
// HandleKey reports the key as used by itself.
int32_t GUIGraph::MoveExamineByKey(bool forward)
{
    if ((!m_bShowPoints && !GetShowTangent()) || m_pExamine == nullptr || !m_pExamine->IsActive())
        return 0;
    double x = m_pExamine->GetX();
    if (m_pExamine->IsInterpolating()) {
        // One pixel's worth of x; a plot without width has no pixel to step by.
        const int32_t width = m_PlotRect.Width();
        if (width <= 0)
            return 0;
        // An x range of 10 across 500 pixels gives a step of 0.02. As the width is never negative,
        // forward means a larger x even on a reversed axis.
        const double step = GetXRangeWidth() / width;
        x = forward ? x + step : x - step;
    } else {
        x = m_pExamine->GetAdjacentX(forward);
    }
    if (m_bShowPoints)
        SendMessageToBrain(GGraphMsg::kShowPoints, &x);
    if (GetShowTangent())
        SendMessageToBrain(GGraphMsg::kShowTangent, &x);
    // Passing false leaves the other graphs of the group out of this call.
    SetExamineX(x, false);
    UpdateOSData(11);
    Invalidate();
    return 0;
}

// Returns 1 for an arrow key even when the cursor could not move, and 0 when neither points nor
// tangent are shown.
int32_t GUIGraph::HandleKey(GKeyCode key)
{
    if (!m_bShowPoints && !GetShowTangent())
        return 0;
    switch (key) {
    case kKeyCodeLeft:
    case kKeyCodeDown: MoveExamineByKey(false); return 1;
    case kKeyCodeRight:
    case kKeyCodeUp: MoveExamineByKey(true); return 1;
    default: return 0;
    }
}

bool AnyGraphShowsPoints()
{
    const std::vector<GUIGraph*> graphs = GraphsOfCurrentPage();
    return std::any_of(graphs.begin(), graphs.end(),
                       [](const GUIGraph* graph) { return graph->GetShowPoints(); });
}

bool AnyGraphShowsTangent()
{
    const std::vector<GUIGraph*> graphs = GraphsOfCurrentPage();
    return std::any_of(graphs.begin(), graphs.end(),
                       [](const GUIGraph* graph) { return graph->GetShowTangent(); });
}

bool IsGraphKeyNavigationActive()
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr || GetCurrentDocumentPage() == nullptr)
        return false;
    // A table being edited keeps the arrow keys for itself, whatever the graphs show.
    const GObjectRef target = brain->GetDeepCurrentTarget();
    if (target.m_nType == GObjectTypeCode::kPageTable) {
        auto* table = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(target.m_nID));
        if (table != nullptr && table->IsEditActive())
            return false;
    }
    return AnyGraphShowsPoints() || AnyGraphShowsTangent();
}

// ---- Selection ----

int32_t GUIGraph::SetSelectionRect(const GDoubleRect& rect, bool notify)
{
    // The rectangle is stored even when nobody is to be notified.
    m_SelectionRect = rect;
    // Only the horizontal extent decides, so a rectangle without height still counts as shown.
    // SetSelectionFromTable relies on this.
    m_bSelectionShown = rect.left != rect.right;
    if (!notify || GetPage() == nullptr)
        return 0;
    SendMessageToBrain(GGraphMsg::kGraphSelectionChanged, this);
    // A drag from right to left gives left greater than right, so the row lookup needs the ends in
    // order.
    const double lo = std::min(rect.left, rect.right);
    const double hi = std::max(rect.left, rect.right);
    GDataSelection selection;
    if (GDataWorld* world = World()) {
        for (const GTracePair& pair : GetColumnTraces()) {
            const GRowRange rows =
                world->GetRowRangeInXRange(pair.m_nBaseColumnID, pair.m_nTraceObjectID, lo, hi);
            // A negative first row means this trace contributes nothing.
            if (rows.first < 0)
                continue;
            // Set only once a trace has rows. If none has, the tables are still sent a selection,
            // without columns.
            selection.active = m_bSelectionShown;
            selection.columns.push_back({pair.m_nBaseColumnID, {rows.first}, {rows.second}});
            selection.columns.push_back({pair.m_nTraceObjectID, {rows.first}, {rows.second}});
        }
    }
    // The selection is a local object, so its address is good only until this method returns.
    SendToPageTables(GTempMsg::kUpdateDataSelection, &selection);
    return 0;
}

void GUIGraph::SetSelectionFromPixels(int32_t px1, int32_t py1, int32_t px2, int32_t py2,
                                      bool notify)
{
    const GDoublePoint first = PixelToValue(px1, py1, false);
    const GDoublePoint second = PixelToValue(px2, py2, false);
    SetSelectionRect(GDoubleRect(first.x, first.y, second.x, second.y), notify);
}

void GUIGraph::SetSelectionFromValueAndPixel(double x1, double y1, int32_t px2, int32_t py2,
                                             bool notify)
{
    const GDoublePoint second = PixelToValue(px2, py2, false);
    SetSelectionRect(GDoubleRect(x1, y1, second.x, second.y), notify);
}

// Accepts only a record for this graph's own base column. A record from 2 to 5 becomes the
// rectangle (2, -1, 5, -1), and notify is false so that the selection is not sent back to the
// tables.
void GUIGraph::SetSelectionFromTable(const GTableSelectionRecord& record)
{
    if (record.m_nColumnID == 0 || record.m_nColumnID != GetBaseColumnID())
        return;
    SetSelectionRect(GDoubleRect(record.m_Lo, -1.0, record.m_Hi, -1.0), false);
    UpdateOSData(12);
    Invalidate();
}
