/*
 * Keeps a rectangle as four double edges and moves, resizes, combines and tests it. The edges may
 * be stored in either order, so left can exceed right. The containment tests and Union put ordered
 * copies to work and leave the object alone, while Inset reorders the object itself. The two
 * handle-resizing methods share one set of codes, the second holding dragged edges to a minimum
 * size.
 */
#include "GSource/GDoubleRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The new position of a dragged edge that must keep the minimum distance from its opposite
// edge and stay on its side of it.
double LimitedEdge(double edge, double opposite, double delta, double minimum)
{
    // The side is judged from the edge's position before the move, so a drag past the opposite
    // edge cannot flip the rectangle. With edge 10, opposite 0, delta -9 and minimum 5, moved is 1
    // and the result is 5. Equal edges count as the right or bottom side.
    double moved = edge + delta;
    if (edge >= opposite)
        return moved > opposite + minimum ? moved : opposite + minimum;
    return moved < opposite - minimum ? moved : opposite - minimum;
}

} // namespace

GDoubleRect::GDoubleRect(double leftValue, double topValue, double rightValue, double bottomValue)
{
    Set(leftValue, topValue, rightValue, bottomValue);
}

GDoubleRect& GDoubleRect::Set(
    double leftValue, double topValue, double rightValue, double bottomValue)
{
    top = topValue;
    left = leftValue;
    bottom = bottomValue;
    right = rightValue;
    return *this;
}

double GDoubleRect::Width() const
{
    // The absolute value keeps the size positive when the edges are swapped.
    return std::fabs(right - left);
}

double GDoubleRect::Height() const
{
    return std::fabs(bottom - top);
}

bool GDoubleRect::IsEmpty() const
{
    return top == bottom || left == right;
}

void GDoubleRect::Normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

GDoubleRect& GDoubleRect::Offset(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

void GDoubleRect::Inset(double d)
{
    // On swapped edges the steps below would enlarge the rectangle instead of shrinking it. Too
    // large an inset makes the edges cross: 0 to 10 with d = 6 becomes 6 to 4.
    Normalize();
    top += d;
    left += d;
    bottom -= d;
    right -= d;
}

bool GDoubleRect::ContainsPoint(double x, double y) const
{
    GDoubleRect r = *this;
    r.Normalize();
    // All four borders belong to the rectangle, so one of zero width still contains the points on
    // its line.
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

bool GDoubleRect::IsInside(const GDoubleRect& outer) const
{
    GDoubleRect r = *this;
    GDoubleRect o = outer;
    r.Normalize();
    o.Normalize();
    // Touching edges count as inside, so a rectangle is inside itself.
    return r.left >= o.left && r.right <= o.right && r.top >= o.top && r.bottom <= o.bottom;
}

GDoubleRect GDoubleRect::Union(const GDoubleRect& other) const
{
    GDoubleRect a = *this;
    GDoubleRect b = other;
    a.Normalize();
    b.Normalize();
    // An empty rectangle is not skipped: its position still stretches the result.
    return GDoubleRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom));
}

void GDoubleRect::ResizeByHandle(double dx, double dy, GResizeAnchor code)
{
    // The code selects the edges that follow the drag, and an unknown code changes nothing. There
    // is no limit here, so an edge may cross its opposite.
    switch (code) {
    case 0:
        right += dx;
        bottom += dy;
        break;
    case 1:
        // Each side takes half the change, so the center stays put: 0 to 10 with dx = 4 becomes -2
        // to 12.
        left -= dx / 2;
        right += dx / 2;
        top -= dy / 2;
        bottom += dy / 2;
        break;
    case 2:
        bottom += dy;
        break;
    case 3:
        right += dx;
        break;
    case 4:
        top += dy;
        break;
    case 5:
        left += dx;
        break;
    case 6:
        left += dx;
        bottom += dy;
        break;
    case 7:
        top += dy;
        right += dx;
        break;
    case 8:
        top += dy;
        left += dx;
        break;
    default:
        break;
    }
}

void GDoubleRect::ResizeByHandleWithMinimum(
    double dx, double dy, GResizeAnchor code, double minWidth, double minHeight)
{
    // Each helper reads the opposite edge at the time of the call. The corner cases pair one
    // horizontal with one vertical edge, so their order does not matter.
    auto moveLeft = [&] { left = LimitedEdge(left, right, dx, minWidth); };
    auto moveRight = [&] { right = LimitedEdge(right, left, dx, minWidth); };
    auto moveTop = [&] { top = LimitedEdge(top, bottom, dy, minHeight); };
    auto moveBottom = [&] { bottom = LimitedEdge(bottom, top, dy, minHeight); };
    switch (code) {
    case 0:
        moveRight();
        moveBottom();
        break;
    case 1:
        ResizeByHandle(dx, dy, code);
        break;
    case 2:
        moveBottom();
        break;
    case 3:
        moveRight();
        break;
    case 4:
        moveTop();
        break;
    case 5:
        moveLeft();
        break;
    case 6:
        moveLeft();
        moveBottom();
        break;
    case 7:
        moveTop();
        moveRight();
        break;
    case 8:
        moveTop();
        moveLeft();
        break;
    default:
        break;
    }
}

void GDoubleRect::ScaleAboutCenter(double fx, double fy)
{
    // Center and half size are taken before either edge is overwritten, as both need the old
    // values. 0 to 10 with factor 2 has center 5 and half width 10, giving -5 to 15.
    double cx = (left + right) / 2;
    double halfWidth = (right - left) / 2 * fx;
    left = cx - halfWidth;
    right = cx + halfWidth;
    double cy = (top + bottom) / 2;
    double halfHeight = (bottom - top) / 2 * fy;
    top = cy - halfHeight;
    bottom = cy + halfHeight;
}

GDoubleRect GDoubleRect::MovedInside(const GDoubleRect& bounds) const
{
    GDoubleRect moved = *this;
    if (moved.left < bounds.left)
        moved.Offset(bounds.left - moved.left, 0);
    // The right edge is checked after the left and so wins when the rectangle is too wide: 0 to 20
    // in bounds 5 to 15 moves to 5 to 25, then to -5 to 15. Bottom wins over top in the same way.
    if (moved.right > bounds.right)
        moved.Offset(bounds.right - moved.right, 0);
    if (moved.top < bounds.top)
        moved.Offset(0, bounds.top - moved.top);
    if (moved.bottom > bounds.bottom)
        moved.Offset(0, bounds.bottom - moved.bottom);
    return moved;
}

GRect GDoubleRect::ToRect() const
{
    return GRect(TruncateToInt32(left), TruncateToInt32(top), TruncateToInt32(right),
        TruncateToInt32(bottom));
}

bool GDoubleRect::operator==(const GDoubleRect& other) const
{
    // Stored edges are compared exactly, so two rectangles covering the same area with swapped
    // edges are unequal.
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}
