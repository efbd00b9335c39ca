// GUIGraphCartesian: limits, the mapping between values and pixels, ticks, autoscale, zoom,
// scrolling, the limit texts and the coupling of grouped graphs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GUIGraphCartesian.h"

namespace {

// Keeps the axis limits of a graph and the values derived from them. Limits are stored first,
// UpdateScale turns them and the plot rectangle into units per pixel, and UpdateTicks works out
// the tick values; conversions and tick positions then read those stored results, so they are as
// fresh as the last update. Autoscale, zoom and scrolling change the limits through the setters,
// broadcast that the bounds changed and ask for a repaint. Changed x limits are also announced, so
// that graphs of one group can copy them. Zooming keeps earlier windows on a stack, which
// autoscaling and scrolling empty.
constexpr int32_t kDecimalPlaces = 1;
// UpdateOSData: the window half's data follow the limits and selection.
constexpr int32_t kUpdateAll = 1;
constexpr int32_t kUpdateSelection = 12;

GDataWorld* World()
{
    // A missing brain and a missing world both come out as null, so callers have one pointer to
    // test.
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// The two values in the order the axis runs: ascending when max > min, else descending.
std::pair<double, double> OrderedLike(double a, double b, double min, double max)
{
    // For 20 and 40, limits 0 to 100 give (20, 40) and limits 100 to 0 give (40, 20). Equal limits
    // count as descending.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return max > min ? std::make_pair(lo, hi) : std::make_pair(hi, lo);
}

}  // namespace

// ---- Limits ----

double GUIGraphCartesian::ClampLimit(double value) { return ClampDoubleMagnitude(value); }

void GUIGraphCartesian::AnnounceXLimit(int32_t message)
{
    // An undo snapshot stays silent, since its limits are set without the live graphs of the group
    // having to follow.
    if (IsInGroup() && !IsUndoSnapshot())
        SendMessageToBrain(message, this);
}

void GUIGraphCartesian::SetXMin(double value)
{
    // The comparison is made after clamping, so a value that clamps to the limit already held
    // counts as no change. This silence also ends the exchange between linked graphs: a graph that
    // copies a limit announces it in turn, and the first graph, already holding that value, does
    // not answer.
    const double old = m_dXMin;
    m_dXMin = ClampLimit(value);
    if (m_dXMin != old)
        AnnounceXLimit(GGraphMsg::kGraphXMinChange);
}

void GUIGraphCartesian::SetXMax(double value)
{
    const double old = m_dXMax;
    m_dXMax = ClampLimit(value);
    if (m_dXMax != old)
        AnnounceXLimit(GGraphMsg::kGraphXMaxChange);
}

void GUIGraphCartesian::SetXRange(double min, double max)
{
    // Both limits are stored before either message goes out, so a graph that reads this one while
    // handling the first message finds the complete new range and not one new and one old limit.
    const double newMin = ClampLimit(min);
    const double newMax = ClampLimit(max);
    const bool changed = newMin != m_dXMin || newMax != m_dXMax;
    m_dXMin = newMin;
    m_dXMax = newMax;
    if (!changed)
        return;
    // Both messages are sent even when one limit moved; a linked graph ignores the one whose value
    // it already has.
    AnnounceXLimit(GGraphMsg::kGraphXMinChange);
    AnnounceXLimit(GGraphMsg::kGraphXMaxChange);
}

void GUIGraphCartesian::SetYRange(double min, double max)
{
    SetYMin(min);
    SetYMax(max);
}

void GUIGraphCartesian::SetLimits(const GDoubleRect& limits)
{
    // The rectangle is in values, not pixels: left and right are the x limits, top is the y
    // minimum and bottom the y maximum. GetLimits fills it the same way, so its result can be
    // stored and handed back here.
    SetXRange(limits.left, limits.right);
    SetYRange(limits.top, limits.bottom);
}

GDoubleRect GUIGraphCartesian::GetLimits() const
{
    return GDoubleRect(m_dXMin, m_dYMin, m_dXMax, m_dYMax);
}

// ---- Mapping ----

void GUIGraphCartesian::UpdateScale()
{
    // Must run after the limits or the plot rectangle change, because the conversions use the
    // stored factors. An x axis from 0 to 100 over 400 pixels gives 0.25 units per pixel, and a
    // descending axis gives a negative factor. A plot without width or height keeps its previous
    // factor, which avoids a division by zero.
    const double width = m_PlotRect.right - m_PlotRect.left;
    const double height = m_PlotRect.bottom - m_PlotRect.top;
    if (width != 0.0)
        m_dXUnitsPerPixel = (m_dXMax - m_dXMin) / width;
    if (height != 0.0)
        m_dYUnitsPerPixel = (m_dYMax - m_dYMin) / height;
}

// Computed in double and saturated (see GAxisPixelScale): a scale left from before a limit
// change can put a value far beyond the int range.
GAxisPixelScale GUIGraphCartesian::XPixelScale() const
{
    // The x minimum is the anchor and lands on the left edge of the plot.
    return GAxisPixelScale(m_dXMin, m_dXMax, kPixelBandSpans, m_dXMin, m_dXUnitsPerPixel,
                           m_PlotRect.left);
}

// Pixels run down the screen while values run up: measured from the top limit, negatively.
GAxisPixelScale GUIGraphCartesian::YPixelScale() const
{
    return GAxisPixelScale(m_dYMin, m_dYMax, kPixelBandSpans, m_dYMax, -m_dYUnitsPerPixel,
                           m_PlotRect.top);
}

int32_t GUIGraphCartesian::XValueToPixel(double x) const { return XPixelScale().ToPixel(x); }

int32_t GUIGraphCartesian::YValueToPixel(double y) const { return YPixelScale().ToPixel(y); }

double GUIGraphCartesian::XPixelToValue(int32_t px) const
{
    // The pixel is widened to double before the subtraction, so extreme pixel values cannot
    // overflow an int.
    return m_dXMin + m_dXUnitsPerPixel * (static_cast<double>(px) - m_PlotRect.left);
}

double GUIGraphCartesian::YPixelToValue(int32_t py) const
{
    // Counts down from the top limit. With y from 0 to 50 over 200 pixels and the plot's top at
    // 10, pixel 110 gives 50 - 0.25 * 100 = 25.
    return m_dYMax - m_dYUnitsPerPixel * (static_cast<double>(py) - m_PlotRect.top);
}

GPoint GUIGraphCartesian::ValueToPixel(double x, double y, bool refresh)
{
    // Callers that convert several values in a row refresh on the first call and pass false for
    // the rest, since the scale cannot have changed in between.
    if (refresh)
        UpdateScale();
    return GPoint(XValueToPixel(x), YValueToPixel(y));
}

GDoublePoint GUIGraphCartesian::PixelToValue(int32_t px, int32_t py, bool refresh)
{
    if (refresh)
        UpdateScale();
    return GDoublePoint(XPixelToValue(px), YPixelToValue(py));
}

int32_t GUIGraphCartesian::XDistanceToPixels(double dx, bool refresh)
{
    // The far point is converted first because its call may refresh the scale that the near point
    // then uses. Both pixels are held in 64 bits: two saturated ints of opposite sign differ by
    // more than an int can hold.
    const int64_t far = ValueToPixel(dx, 0.0, refresh).x;
    const int64_t near = ValueToPixel(0.0, 0.0, false).x;
    return TruncateToInt32(static_cast<double>(std::llabs(far - near)));
}

double GUIGraphCartesian::PixelsToXDistance(int32_t n, bool refresh)
{
    return std::fabs(PixelToValue(n, 0, refresh).x - PixelToValue(0, 0, false).x);
}

double GUIGraphCartesian::PixelsToYDistance(int32_t n, bool refresh)
{
    return std::fabs(PixelToValue(0, n, refresh).y - PixelToValue(0, 0, false).y);
}

double GUIGraphCartesian::PixelsToValueDistance(int32_t n, bool refresh)
{
    // The two axes usually have different units per pixel, so the result is their mean: 10 pixels
    // that span 2 units in x and 4 in y give 3. The x call stands in its own statement so that its
    // refresh is done before the y distance is read.
    const double x = PixelsToXDistance(n, refresh);
    return (x + PixelsToYDistance(n, false)) / 2.0;
}

// ---- Ticks ----

void GUIGraphCartesian::UpdateTicks()
{
    int32_t count = 1;
    // The minor count comes back through the shared variable and is copied to its member before
    // the y call can overwrite it.
    m_XTicks = ComputeTicks(m_dXMin, m_dXMax, &count);
    m_nXMinorTicks = count;
    m_YTicks = ComputeTicks(m_dYMin, m_dYMax, &count);
    m_nYMinorTicks = count;
}

double GUIGraphCartesian::MinorStepOf(const std::vector<double>& ticks, int32_t count) const
{
    // Fewer than four ticks give a step of 0. Otherwise the minor ticks split the major distance
    // into count + 1 parts: majors 10 apart with 4 minor ticks give a step of 2. A count of -1
    // gives the major distance itself, which also avoids dividing by zero.
    if (ticks.size() < 4)
        return 0.0;
    const double major = ticks[1] - ticks[0];
    return count == -1 ? major : major / (count + 1);
}

double GUIGraphCartesian::GetXMinorStep() const { return MinorStepOf(m_XTicks, m_nXMinorTicks); }

double GUIGraphCartesian::GetYMinorStep() const { return MinorStepOf(m_YTicks, m_nYMinorTicks); }

namespace {

GValueRange TickSpan(const std::vector<double>& ticks, double min, double max)
{
    if (ticks.empty())
        return {0.0, 0.0};
    // The limits are sorted first, so a descending axis passes the same inside test.
    const double lo = std::min(min, max);
    const double hi = std::max(min, max);
    const auto inside = [lo, hi](double t) { return t >= lo && t <= hi; };
    // Searches from the front for the first tick within the limits and from the back for the last.
    // Ticks 0, 10, 20 and 30 with limits 5 and 25 give 10 and 20. Ticks that lie exactly on a
    // limit count as inside.
    const auto first = std::find_if(ticks.begin(), ticks.end(), inside);
    const auto last = std::find_if(ticks.rbegin(), ticks.rend(), inside);
    return {first != ticks.end() ? *first : ticks.back(),
            last != ticks.rend() ? *last : ticks.front()};
}

void AddPositions(const std::vector<double>& ticks, int32_t minorCount, double minorStep,
                  const std::function<int32_t(double)>& toPixel, std::vector<int32_t>* major,
                  std::vector<int32_t>* minor)
{
    // Every major tick, the last included, is followed by its minor ticks, so some positions can
    // lie past the final major tick. Tick 10 with 4 minor ticks and a step of 2 adds 12, 14, 16
    // and 18. A count of 0 or -1 adds none.
    for (double tick : ticks) {
        major->push_back(toPixel(tick));
        for (int32_t k = 1; k <= minorCount; ++k)
            minor->push_back(toPixel(tick + k * minorStep));
    }
}

}  // namespace

GValueRange GUIGraphCartesian::GetXTickSpan() const { return TickSpan(m_XTicks, m_dXMin, m_dXMax); }

GValueRange GUIGraphCartesian::GetYTickSpan() const { return TickSpan(m_YTicks, m_dYMin, m_dYMax); }

GTickLayout GUIGraphCartesian::GetTickLayout(const GRect& plot, bool force)
{
    // A new plot rectangle makes the pixel factors stale, so it is stored before UpdateScale reads
    // it. Tick values do not depend on pixels in UpdateTicks, so force recomputes the ticks alone.
    // Without either, the stored ticks are used, but their pixel positions are worked out again on
    // each call.
    if (plot != m_PlotRect) {
        m_PlotRect = plot;
        UpdateScale();
        UpdateTicks();
    } else if (force) {
        UpdateTicks();
    }
    GTickLayout layout;
    AddPositions(
        m_XTicks, m_nXMinorTicks, GetXMinorStep(), [this](double x) { return XValueToPixel(x); },
        &layout.m_XMajor, &layout.m_XMinor);
    AddPositions(
        m_YTicks, m_nYMinorTicks, GetYMinorStep(), [this](double y) { return YValueToPixel(y); },
        &layout.m_YMajor, &layout.m_YMinor);
    layout.m_nMajorStyle = m_nMajorTickStyle;
    layout.m_MajorColor = m_MajorTickColor;
    layout.m_nMinorStyle = m_nMinorTickStyle;
    layout.m_MinorColor = m_MinorTickColor;
    return layout;
}

// ---- Autoscale ----

void GUIGraphCartesian::AutoscaleAxis(double lo, double hi, int32_t mode, bool isX, bool* changed)
{
    if (isX && m_bBarGraph) {
        // Bars are centred on their x value, so the first and last need half a bar of room beyond
        // the data. With a bar width of 0.5, data from 1 to 4 is widened to 0.75 to 4.25 before
        // the bounds are rounded.
        const double half = GetBarWidth() / 2.0;
        lo -= half;
        hi += half;
    }
    std::tie(lo, hi) = ComputeNiceBounds(lo, hi);
    // Zero is pulled in after the rounding, so it stays an exact end of the range: bounds 20 to 80
    // become 0 to 80, and -30 to -10 become -30 to 0.
    if (mode == kAutoscaleFrom0) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // An axis without extent would give a scale of 0 units per pixel. A single value of 5 that is
    // still 5 to 5 here becomes 4 to 6.
    if (lo == hi) {
        lo -= 1.0;
        hi += 1.0;
    }
    // The flag is only ever raised, so the caller can pass the same one for both axes and learn
    // whether either moved.
    if ((isX ? m_dXMin : m_dYMin) != lo) {
        *changed = true;
        isX ? SetXMin(lo) : SetYMin(lo);
    }
    if ((isX ? m_dXMax : m_dYMax) != hi) {
        *changed = true;
        isX ? SetXMax(hi) : SetYMax(hi);
    }
}

void GUIGraphCartesian::Autoscale(int32_t mode)
{
    // The special mode lets each axis use its own stored setting; any other mode is applied to
    // both.
    const int32_t xMode = mode == kAutoscaleEachAxisOwnMode ? m_nXAutoscaleMode : mode;
    const int32_t yMode = mode == kAutoscaleEachAxisOwnMode ? m_nYAutoscaleMode : mode;
    if (xMode == kAutoscaleManual && yMode == kAutoscaleManual)
        return;
    bool changed = false;
    double xRange[2] = {0.0, 0.0};
    double yRange[2] = {0.0, 0.0};
    GDataWorld* world = World();
    const bool found =
        world != nullptr &&
        world->GetDataBounds(m_Traces, xRange, yRange, m_bShowBaseErrorBars, m_bShowTraceErrorBars);
    if (found) {
        if (xMode != kAutoscaleManual)
            AutoscaleAxis(xRange[0], xRange[1], xMode, true, &changed);
        if (yMode != kAutoscaleManual)
            AutoscaleAxis(yRange[0], yRange[1], yMode, false, &changed);
    } else {
        // Nothing to plot: both axes show 0 to 100, whatever their modes.
        changed = m_dXMin != 0.0 || m_dXMax != 100.0 || m_dYMin != 0.0 || m_dYMax != 100.0;
        SetXMin(0.0);
        SetXMax(100.0);
        SetYMin(0.0);
        SetYMax(100.0);
    }
    if (!changed)
        return;
    // The scale and ticks follow the new limits before the broadcast, so listeners that convert
    // values get current results. The zoom stack is emptied because its windows belong to the
    // limits just replaced.
    UpdateScale();
    UpdateTicks();
    ClearZoomStack();
    Broadcast(GGraphMsg::kGraphDataBoundsChanged, this);
    Invalidate();
}

double GUIGraphCartesian::GetBarWidth() const
{
    GDataWorld* world = World();
    std::vector<double> xs;
    if (world != nullptr) {
        for (const GTracePair& pair : m_Traces) {
            for (const GXYPoint& point :
                 world->GetXYPoints(pair.m_nBaseColumnID, pair.m_nTraceObjectID, nullptr))
                xs.push_back(point.first);
        }
    }
    std::sort(xs.begin(), xs.end());
    // Equal x values, common when several traces share a base column, are merged first; otherwise
    // their gap of 0 would make the bars vanish.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // One x value has no spacing to measure: a bar one unit wide.
    if (xs.size() < 2)
        return 0.5;
    // Half the smallest gap between neighbours leaves room between bars at every x: values 1, 2
    // and 4 have gaps 1 and 2 and give a width of 0.5.
    double smallest = xs[1] - xs[0];
    for (std::size_t i = 2; i < xs.size(); ++i)
        smallest = std::min(smallest, xs[i] - xs[i - 1]);
    return smallest / 2.0;
}

// ---- Zoom ----

void GUIGraphCartesian::ZoomIn()
{
    // The record keeps the selection with the limits, so that ZoomOut can bring back both. Without
    // a selection an empty rectangle is stored, which ZoomOut recognises.
    m_ZoomStack.push_back(
        GZoomRecord{GetLimits(), HasSelection() ? m_SelectionRect : GDoubleRect()});
    GDoubleRect window;
    if (HasSelection()) {
        // The selection may have been dragged either way. Ordering it like the current limits
        // keeps the axis direction: on an axis from 100 to 0, a selection of 20 to 40 becomes a
        // window from 40 to 20.
        const auto [x1, x2] =
            OrderedLike(m_SelectionRect.left, m_SelectionRect.right, m_dXMin, m_dXMax);
        const auto [y1, y2] =
            OrderedLike(m_SelectionRect.top, m_SelectionRect.bottom, m_dYMin, m_dYMax);
        window = GDoubleRect(x1, y1, x2, y2);
        const GRect pixels = ValueRectToPixelRect(window, true);
        if (pixels.Width() < kSmallestZoom || pixels.Height() < kSmallestZoom)
            return;
    } else {
        const double w = m_dXMax - m_dXMin;
        const double h = m_dYMax - m_dYMin;
        // Cuts a quarter off each end, which keeps the centre and halves the range: 0 to 100
        // becomes 25 to 75.
        window = GDoubleRect(m_dXMin + w / 4, m_dYMin + h / 4, m_dXMax - w / 4, m_dYMax - h / 4);
    }
    SetHasSelection(false);
    SetLimits(window);
    AfterZoom();
}

void GUIGraphCartesian::ZoomOut()
{
    if (!m_ZoomStack.empty()) {
        // Copied, not referenced, because pop_back destroys the element.
        const GZoomRecord record = m_ZoomStack.back();
        m_ZoomStack.pop_back();
        SetLimits(record.m_Limits);
        SetSelectionRect(record.m_Selection, false);
        const GDoubleRect& s = record.m_Selection;
        if (s.left != s.right || s.top != s.bottom)
            SetHasSelection(true);
    } else {
        const double w = m_dXMax - m_dXMin;
        const double h = m_dYMax - m_dYMin;
        // Adds half the range at each end, the reverse of the unselected ZoomIn: 25 to 75 becomes
        // 0 to 100 again. Nothing is pushed, so this can be repeated.
        SetLimits(GDoubleRect(m_dXMin - w / 2, m_dYMin - h / 2, m_dXMax + w / 2, m_dYMax + h / 2));
    }
    UpdateScale();
    AfterZoom();
}

void GUIGraphCartesian::AfterZoom()
{
    UpdateOSData(kUpdateAll);
    Broadcast(GGraphMsg::kGraphDataBoundsChanged, this);
    Invalidate();
}

// ---- Scrolling ----

void GUIGraphCartesian::ScrollBy(double dx, double dy)
{
    // An axis that does not move is left alone, so vertical scrolling announces no x limits to the
    // group.
    if (dx != 0.0) {
        SetXMin(m_dXMin + dx);
        SetXMax(m_dXMax + dx);
    }
    if (dy != 0.0) {
        SetYMin(m_dYMin + dy);
        SetYMax(m_dYMax + dy);
    }
    Broadcast(GGraphMsg::kGraphDataBoundsChanged, this);
    // The stored windows predate the scroll; zooming out to one of them would jump back to the old
    // position.
    ClearZoomStack();
    Invalidate();
}

void GUIGraphCartesian::ScrollXLeft()
{
    // Moves by one minor interval: majors 10 apart with 4 minor ticks scroll by 2. At least two
    // ticks are needed to measure the distance.
    if (m_XTicks.size() > 1)
        ScrollBy(-(m_XTicks[1] - m_XTicks[0]) / (m_nXMinorTicks + 1), 0.0);
}

void GUIGraphCartesian::ScrollXRight()
{
    if (m_XTicks.size() > 1)
        ScrollBy((m_XTicks[1] - m_XTicks[0]) / (m_nXMinorTicks + 1), 0.0);
}

void GUIGraphCartesian::ScrollYUp()
{
    // Both y limits rise, so the window moves towards higher values.
    if (m_YTicks.size() > 1)
        ScrollBy(0.0, (m_YTicks[1] - m_YTicks[0]) / (m_nYMinorTicks + 1));
}

void GUIGraphCartesian::ScrollYDown()
{
    if (m_YTicks.size() > 1)
        ScrollBy(0.0, -(m_YTicks[1] - m_YTicks[0]) / (m_nYMinorTicks + 1));
}

// ---- Limit texts ----

GColumn* GUIGraphCartesian::BaseColumn() const
{
    GDataWorld* world = World();
    return world != nullptr && m_nBaseColumnID != 0 ? world->GetColumn(m_nBaseColumnID) : nullptr;
}

std::string GUIGraphCartesian::XLimitText(double value) const
{
    const GColumn* base = BaseColumn();
    // A text base column has no meaningful numbers on its axis, so the limit is shown as the label
    // for that position.
    if (base != nullptr && base->IsTextColumn())
        return base->GetAxisLabelForPosition(value);
    // The decimals come from the whole range and not from the value, so both ends of the axis are
    // written alike.
    return NumberToText(value, GetLabelDecimals(m_dXMin, m_dXMax), kDecimalPlaces);
}

std::string GUIGraphCartesian::GetXMinText() const { return XLimitText(m_dXMin); }

std::string GUIGraphCartesian::GetXMaxText() const { return XLimitText(m_dXMax); }

std::string GUIGraphCartesian::GetYMinText() const
{
    return NumberToText(m_dYMin, GetLabelDecimals(m_dYMin, m_dYMax), kDecimalPlaces);
}

std::string GUIGraphCartesian::GetYMaxText() const
{
    return NumberToText(m_dYMax, GetLabelDecimals(m_dYMin, m_dYMax), kDecimalPlaces);
}

// ---- Graphs of one group ----

void GUIGraphCartesian::OnLinkedXLimitChange(GUIGraphCartesian* other, bool isMin)
{
    if (other == nullptr || other == this || other->GetParent() != GetParent() || !IsInGroup())
        return;
    const GColumn* base = BaseColumn();
    // Columns are matched by name and not by ID, so graphs can be linked when their base columns
    // are different objects with the same name.
    const GColumn* otherBase = other->BaseColumn();
    if (base == nullptr || otherBase == nullptr || base->GetName() != otherBase->GetName())
        return;
    bool changed = false;
    if (isMin && m_dXMin != other->m_dXMin) {
        SetXMin(other->m_dXMin);
        changed = true;
    } else if (!isMin && m_dXMax != other->m_dXMax) {
        SetXMax(other->m_dXMax);
        changed = true;
    }
    // Runs even when the limit already matched, so a selection cleared in the other graph is
    // cleared here too.
    if (!other->HasSelection())
        SetHasSelection(false);
    if (changed) {
        UpdateOSData(kUpdateSelection);
        Invalidate();
    }
}

void GUIGraphCartesian::OnLinkedSelectionChange(GUIGraphCartesian* other)
{
    if (other == nullptr || other == this || other->GetParent() != GetParent() || !IsInGroup())
        return;
    GDoubleRect shared = other->GetSelectionRect();
    // Graphs of one group share the x extent alone. The y values of the other graph have no
    // meaning on this graph's y axis, so they are dropped.
    shared.top = 0.0;
    shared.bottom = 0.0;
    SetSelectionRect(shared, false);
    UpdateOSData(kUpdateSelection);
    Invalidate();
}

// ---- What lies outside the window ----

bool GUIGraphCartesian::HasDataBeyondView(int32_t traceID, bool left) const
{
    GDataWorld* world = World();
    if (world == nullptr)
        return false;
    // Sorted so that a descending axis is tested against its true lower and upper limits.
    const double lo = std::min(m_dXMin, m_dXMax);
    const double hi = std::max(m_dXMin, m_dXMax);
    // The trace's x bounds answer without a copy of its points, which a redraw would pay for.
    double xRange[2] = {};
    double yRange[2] = {};
    if (!world->GetDataBounds({GTracePair{GetBaseColumnForTrace(traceID), traceID}}, xRange, yRange,
                              false, false))
        return false;
    // Data that just touches a limit is not beyond it: limits 10 to 50 and data from 5 to 50
    // answer true for left and false for right.
    return left ? xRange[0] < lo : xRange[1] > hi;
}

bool GUIGraphCartesian::HasDataLeftOfView(int32_t traceID) const
{
    return HasDataBeyondView(traceID, true);
}

bool GUIGraphCartesian::HasDataRightOfView(int32_t traceID) const
{
    return HasDataBeyondView(traceID, false);
}
