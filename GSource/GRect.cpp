/*
 * Does integer arithmetic on a rectangle's four edges, which may stand either way round until
 * Normalize swaps them. Sizes are absolute distances, and the containment tests and Union order
 * copies first, so a reversed rectangle gives the same answers without being changed. Offsetting,
 * resizing and scaling write the edges directly; scaling computes in doubles and comes back to
 * integers through TruncateToInt32.
 */
#include "GSource/GRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

int32_t TruncateToInt32(double value)
{
    // The clamp below would let NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // The clamp comes before the cast because an out-of-range conversion is undefined: -2.7 gives
    // -2, and 1e10 gives 2147483647.
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
}

GRect::GRect(int32_t leftValue, int32_t topValue, int32_t rightValue, int32_t bottomValue)
    : top(topValue)
    , left(leftValue)
    , bottom(bottomValue)
    , right(rightValue)
{
}

void GRect::Set(int32_t leftValue, int32_t topValue, int32_t rightValue, int32_t bottomValue)
{
    top = topValue;
    left = leftValue;
    bottom = bottomValue;
    right = rightValue;
}

void GRect::Set(const GRect& other)
{
    *this = other;
}

int32_t GRect::Width() const
{
    return std::abs(right - left);
}

int32_t GRect::Height() const
{
    return std::abs(bottom - top);
}

bool GRect::IsEmpty() const
{
    // Zero extent in one direction is enough; a reversed rectangle with some extent both ways is
    // not empty.
    return top == bottom || left == right;
}

void GRect::Normalize()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void GRect::Offset(int32_t dx, int32_t dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

bool GRect::ContainsPoint(int32_t x, int32_t y) const
{
    GRect r = *this;
    r.Normalize();
    // Both edges count as inside: a span of 0 to 10 contains 0 and 10.
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

bool GRect::IsInside(const GRect& outer) const
{
    GRect r = *this;
    GRect o = outer;
    r.Normalize();
    o.Normalize();
    return r.left >= o.left && r.right <= o.right && r.top >= o.top && r.bottom <= o.bottom;
}

GRect GRect::Union(const GRect& other) const
{
    GRect a = *this;
    GRect b = other;
    a.Normalize();
    b.Normalize();
    return GRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom));
}

void GRect::ResizeByAnchor(int32_t dx, int32_t dy, GResizeAnchor code)
{
    switch (code) {
    case 0:
        right += dx;
        bottom += dy;
        break;
    case 1:
        // Integer division drops the odd unit: a dx of 5 moves each side by 2, so an ordered
        // rectangle widens by 4.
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

void GRect::ScaleAboutCenter(double fx, double fy)
{
    // Centre and half width must be taken before left and right are overwritten. Edges 10 and 21
    // with fx 2 give centre 15 and half width 5, so the new edges are 5 and 25.
    int32_t cx = (left + right) / 2;
    int32_t halfWidth = Width() / 2;
    left = TruncateToInt32(cx - halfWidth * fx);
    right = TruncateToInt32(cx + halfWidth * fx);
    int32_t cy = (top + bottom) / 2;
    int32_t halfHeight = Height() / 2;
    top = TruncateToInt32(cy - halfHeight * fy);
    bottom = TruncateToInt32(cy + halfHeight * fy);
}

bool GRect::operator==(const GRect& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}
