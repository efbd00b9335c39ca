/*
 * Paints a scroll bar into a canvas and turns presses, drags and timer ticks into position reports
 * for the owner. Draw also lays out the arrow and thumb rectangles that PartAt tests, so a press
 * is judged against what was last painted. A press on an arrow or the track steps at once and then
 * on the view timer, while a press on the thumb lets mouse moves compute the position. A report
 * leaves m_nPos as it is; SetScrollPos alone changes it.
 */
#include "GSource/Drawing/CWinSmartScrollBar.h"

#include <algorithm>
#include <array>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetPen.h"

using Platform::Canvas;
using Platform::CanvasPoint;
using Platform::CanvasRect;

namespace {

constexpr const char* kSourceName = "WSource/WinSmartScrollBar";
constexpr int kWhite = 41;
constexpr int kLightGray = 42;
constexpr int kGray = 43;
constexpr int kDarkGray = 44;
constexpr int kBlack = 46;

// The track's 8 by 8 checkerboard of white and light gray.
Platform::CanvasBrush TrackBrush()
{
    std::array<Platform::COLORREF, 64> pixels{};
    const Platform::COLORREF white = Platform::MakeCOLORREF(255, 255, 255);
    const Platform::COLORREF light = Platform::MakeCOLORREF(192, 192, 192);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            pixels[row * 8 + column] = (row + column) % 2 == 0 ? white : light;
    return Platform::CanvasBrush::Pattern(pixels);
}

// A line through the points, each segment excluding its end as the canvas draws lines.
void Polyline(Canvas* dc, int color, std::initializer_list<CanvasPoint> points)
{
    stSetPen pen(dc, NamedColorHairline(color));
    auto it = points.begin();
    dc->MoveTo(it->x, it->y);
    for (++it; it != points.end(); ++it)
        dc->LineTo(it->x, it->y);
}

// The right and bottom edges are outside, so the empty rectangle of an undrawn or disabled thumb
// contains no point.
bool Contains(const CanvasRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int Width(const CanvasRect& r) { return r.right - r.left; }
int Height(const CanvasRect& r) { return r.bottom - r.top; }

}  // namespace

// A bar destroyed in mid-repeat has to withdraw as the timer's target, or the next tick would go
// to a dead object.
CWinSmartScrollBar::~CWinSmartScrollBar() { StopRepeating(); }

void CWinSmartScrollBar::SetScrollPos(int position)
{
    m_nPos = position;
    m_nMax = std::max(m_nMax, position);
}

// ---- Drawing ----

void CWinSmartScrollBar::Draw(Canvas* dc)
{
    if (dc == nullptr)
        return;
    const CanvasRect& r = m_rcBar;
    Polyline(dc, kDarkGray,
             {{r.left + 1, r.top + 1},
              {r.left + 1, r.bottom - 1},
              {r.right - 1, r.bottom - 1},
              {r.right - 1, r.top + 1},
              {r.left + 1, r.top + 1}});
    const CanvasRect track{r.left + 2, r.top + 2, r.right - 1, r.bottom - 1};
    if (dc->IsPrinting())
        dc->FillSolidRect(track, NamedColorToCOLORREF(kWhite));
    else
        dc->FillRect(track, TrackBrush());
    const CanvasRect q{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    CanvasRect thumbTrack = q;
    if (m_bHorizontal) {
        // The arrows are squares as wide as the inner bar is thick, and the thumb's track lies
        // between them. A bar from (0,0) to (200,16) has the inner rectangle (2,2,198,14), side
        // 12, arrows at 2 to 14 and 186 to 198, and a track from 14 to 186.
        const int side = Height(q);
        m_rcFirstArrow = {q.left, q.top, q.left + side, q.bottom};
        m_rcSecondArrow = {q.right - side, q.top, q.right, q.bottom};
        thumbTrack.left += side;
        thumbTrack.right -= side;
    } else {
        const int side = Width(q);
        m_rcFirstArrow = {q.left, q.top, q.right, q.top + side};
        m_rcSecondArrow = {q.left, q.bottom - side, q.right, q.bottom};
        thumbTrack.top += side;
        thumbTrack.bottom -= side;
    }
    DrawArrow(dc, m_rcFirstArrow, m_bHorizontal ? kLeftArrow : kUpArrow);
    DrawArrow(dc, m_rcSecondArrow, m_bHorizontal ? kRightArrow : kDownArrow);
    if (m_bEnabled)
        DrawThumb(dc, thumbTrack);
    else
        m_rcThumb = {};
}

void CWinSmartScrollBar::DrawArrow(Canvas* dc, const CanvasRect& a, int part)
{
    dc->FillSolidRect(a, NamedColorToCOLORREF(kGray));
    const CanvasRect i{a.left + 1, a.top + 1, a.right - 1, a.bottom - 1};
    // The pressed part keeps its value after the release, so the button flag is also needed to
    // draw the arrow raised again.
    if (m_bButtonDown && m_nPressedPart == part) {
        Polyline(dc, kDarkGray,
                 {{a.left, a.bottom},
                  {a.right, a.bottom},
                  {a.right, a.top},
                  {a.left, a.top},
                  {a.left, a.bottom}});
    } else {
        // Lines leave out their last point, so running to top - 1 is what paints the corner pixel
        // at top.
        Polyline(dc, kBlack, {{a.left, a.bottom}, {a.right, a.bottom}, {a.right, a.top - 1}});
        Polyline(dc, kLightGray, {{a.left, a.bottom - 1}, {a.left, a.top}, {a.right, a.top}});
        Polyline(dc, kDarkGray, {{i.left, i.bottom}, {i.right, i.bottom}, {i.right, i.top - 1}});
        Polyline(dc, kWhite, {{i.left, i.bottom - 1}, {i.left, i.top}, {i.right, i.top}});
    }
    const int w = Width(a);
    const int h = Height(a);
    const int cx = (a.left + a.right) / 2;
    const int cy = (a.top + a.bottom) / 2;
    const int x1 = a.left + w / 3, x2 = a.left + (2 * w) / 3;
    const int y1 = a.top + h / 3, y2 = a.top + (2 * h) / 3;
    std::vector<CanvasPoint> points;
    switch (part) {
    case kLeftArrow: points = {{x1, cy}, {x2, y1}, {x2, y2}}; break;
    case kRightArrow: points = {{x2, cy}, {x1, y2}, {x1, y1}}; break;
    case kUpArrow: points = {{cx, y1}, {x2, y2}, {x1, y2}}; break;
    default: points = {{cx, y2}, {x2, y1}, {x1, y1}}; break;
    }
    points.push_back(points.front());
    const int color = m_bEnabled ? kBlack : kDarkGray;
    stSetPen pen(dc, NamedColorHairline(color));
    stSetBrush brush(dc, Platform::CanvasBrush::Solid(NamedColorToCOLORREF(color)));
    dc->Polygon(points);
}

void CWinSmartScrollBar::DrawThumb(Canvas* dc, const CanvasRect& t)
{
    // The range is a divisor and so is at least 1; long long keeps the products below from
    // overflowing int.
    const long long range = std::max(Range(), 1);
    const int span = m_bHorizontal ? Width(t) : Height(t);
    // The thumb covers the visible share of the track. With positions 0 to 99, 20 visible and a
    // span of 172 it is 34 pixels long, and position 50 gives the offset 86.
    int length = static_cast<int>(static_cast<long long>(m_nVisible) * span / range);
    if (length <= kSmallestThumb)
        length = kSmallestThumb;
    // At the far end of a long list the thumb keeps its length inside the track rather than
    // being cut to a pixel by the track's end.
    const int room = std::max(0, span - length - (m_bHorizontal ? 1 : 2));
    // With those numbers a horizontal bar has a room of 137, so position 95, which would give 163,
    // stops at 137 and the thumb ends exactly at the track's end.
    const int offset =
        std::min(static_cast<int>(static_cast<long long>(m_nPos - m_nMin) * span / range), room);
    CanvasRect thumb = t;
    if (m_bHorizontal) {
        thumb.left = std::max(t.left + 1, t.left + offset + 1);
        thumb.right = std::min(t.right, t.left + offset + 1 + length);
    } else {
        thumb.top = std::max(t.top + 1, t.top + offset + 1);
        thumb.bottom = std::min(t.bottom - 1, t.top + offset + 1 + length);
    }
    m_rcThumb = thumb;
    dc->FillSolidRect(thumb, NamedColorToCOLORREF(kGray));
    const CanvasRect i{thumb.left + 1, thumb.top + 1, thumb.right - 1, thumb.bottom - 1};
    Polyline(dc, kBlack,
             {{thumb.right, thumb.top}, {thumb.right, thumb.bottom}, {thumb.left, thumb.bottom}});
    Polyline(
        dc, kLightGray,
        {{thumb.left, thumb.bottom - 1}, {thumb.left, thumb.top}, {thumb.right - 1, thumb.top}});
    Polyline(dc, kDarkGray, {{i.left, i.bottom}, {i.right, i.bottom}, {i.right, i.top}});
    Polyline(dc, kWhite, {{i.left, i.bottom - 1}, {i.left, i.top}, {i.right, i.top}});
}

// ---- Mouse ----

int CWinSmartScrollBar::PartAt(int x, int y)
{
    // Arrows and thumb are tested first. Other points inside the bar, the frame included, count as
    // track before or after the thumb, and a point level with the thumb but outside it belongs to
    // no part.
    if (Contains(m_rcFirstArrow, x, y))
        return m_bHorizontal ? kLeftArrow : kUpArrow;
    if (Contains(m_rcSecondArrow, x, y))
        return m_bHorizontal ? kRightArrow : kDownArrow;
    if (Contains(m_rcThumb, x, y))
        return kThumb;
    if (!Contains(m_rcBar, x, y))
        return kNoPart;
    if (m_bHorizontal)
        return x < m_rcThumb.left ? kTrackLeft : x >= m_rcThumb.right ? kTrackRight : kNoPart;
    return y < m_rcThumb.top ? kTrackAbove : y >= m_rcThumb.bottom ? kTrackBelow : kNoPart;
}

void CWinSmartScrollBar::OnButtonDown(const GMouseEvent* event)
{
    if (event == nullptr)
        return;
    m_bButtonDown = event->m_bLeftButton;
    if (!m_bEnabled)
        return;
    m_nPressedPart = PartAt(event->m_nX, event->m_nY);
    if (m_nPressedPart == kThumb) {
        // The pointer's distance from the thumb's edge is kept so that a drag carries the thumb
        // along without its edge jumping to the pointer.
        m_ptGrab = {event->m_nX - m_rcThumb.left, event->m_nY - m_rcThumb.top};
        m_bRepeating = false;
        return;
    }
    if (m_nPressedPart == kNoPart) {
        m_bRepeating = false;
        return;
    }
    // The first step comes with the press itself, so a click shorter than the timer's interval
    // still moves one step.
    AutoScrollStep();
    m_bRepeating = true;
    GetViewTimers().SetTimerTarget(GViewTimers::kScrollBarTimer, this);
    GetViewTimers().StartTimer(GViewTimers::kScrollBarTimer);
}

void CWinSmartScrollBar::OnMouseMove(const GMouseEvent* event)
{
    if (event == nullptr)
        return;
    m_bButtonDown = event->m_bLeftButton;
    if (m_nPressedPart != kThumb)
        return;
    // The thumb's edge is mapped from the stretch between the arrows to the range. A horizontal
    // bar from (0,0) to (200,16) has start 16, end 184 and span 168, so with positions 0 to 99 an
    // edge at 100 gives 100 * 84 / 168 = 50.
    const int side = m_bHorizontal ? Height(m_rcBar) : Width(m_rcBar);
    const int start = (m_bHorizontal ? m_rcBar.left : m_rcBar.top) + side;
    const int end = (m_bHorizontal ? m_rcBar.right : m_rcBar.bottom) - side;
    const int span = end - start;
    if (span <= 0)
        return;
    const int edge = m_bHorizontal ? event->m_nX - m_ptGrab.x : event->m_nY - m_ptGrab.y;
    const int clamped = std::clamp(edge, start, end);
    const long long position = m_nMin + static_cast<long long>(Range()) * (clamped - start) / span;
    // The minimum is applied last and so wins when a large page step puts the largest position
    // below it.
    Report(static_cast<int>(
        std::max<long long>(m_nMin, std::min<long long>(position, GetLargestPosition()))));
}

void CWinSmartScrollBar::OnButtonUp(const GMouseEvent* event)
{
    if (event != nullptr)
        m_bButtonDown = event->m_bLeftButton;
    StopRepeating();
}

void CWinSmartScrollBar::StopRepeating()
{
    // All bars of this class use the same timer ID and target, so one that isn't repeating must
    // leave them alone; they may be serving another bar.
    if (!m_bRepeating)
        return;
    m_bRepeating = false;
    GetViewTimers().KillTimer(GViewTimers::kScrollBarTimer);
    GetViewTimers().SetTimerTarget(GViewTimers::kScrollBarTimer, nullptr);
}

void CWinSmartScrollBar::OnViewTimer(int32_t timerID)
{
    if (timerID == GViewTimers::kScrollBarTimer && m_bRepeating)
        AutoScrollStep();
}

void CWinSmartScrollBar::AutoScrollStep()
{
    // Each step starts from m_nPos, so a repeat advances only if the owner takes the reports
    // through SetScrollPos. Near an end the step is cut short: a right arrow at 90 with a largest
    // position of 98 reports 98, not 115.
    const int largest = GetLargestPosition();
    int position = m_nPos;
    switch (m_nPressedPart) {
    case kLeftArrow: position = std::max(m_nMin, m_nPos - kHorizontalArrowStep); break;
    case kRightArrow: position = std::min(largest, m_nPos + kHorizontalArrowStep); break;
    case kUpArrow: position = std::max(m_nMin, m_nPos - kVerticalArrowStep); break;
    case kDownArrow: position = std::min(largest, m_nPos + kVerticalArrowStep); break;
    case kTrackLeft:
    case kTrackAbove: position = std::max(m_nMin, m_nPos - m_nPageStep); break;
    case kTrackRight:
    case kTrackBelow: position = std::min(largest, m_nPos + m_nPageStep); break;
    // The thumb and kNoPart have no step, so they assert and report nothing.
    default: AssertCheck(false, kSourceName, __LINE__); return;
    }
    // A page smaller than the bar's step never leaves the position below the minimum.
    Report(std::max(position, m_nMin));
}

void CWinSmartScrollBar::Report(int position)
{
    if (m_pOwner == nullptr)
        return;
    // The owner gets the address of a local, so it must read the value during the call.
    int32_t newPosition = position;
    m_pOwner->Message(m_bHorizontal ? GPageMsg::kTableHorizontalScroll
                                    : GPageMsg::kTableVerticalScroll,
                      &newPosition);
}
