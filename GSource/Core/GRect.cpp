/*
 * Forwards the shared rectangle operations to the GRectOperations templates, which work on the
 * four edges directly. Scaling is computed here instead, because it goes through double and comes
 * back to whole coordinates by way of TruncateToInt32.
 */
#include "GSource/Core/GRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GSource/Core/GRectOperations.h"

int32_t TruncateToInt32(double value)
{
    // Tested first, since std::clamp lets NaN through and converting NaN to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // Both int32 limits are exact in double, so a clamped value always fits the cast.
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
}

GRect::GRect(int32_t leftValue, int32_t topValue, int32_t rightValue, int32_t bottomValue)
{
    Set(leftValue, topValue, rightValue, bottomValue);
}

void GRect::Set(int32_t leftValue, int32_t topValue, int32_t rightValue, int32_t bottomValue)
{
    GRectOperations::SetEdges(*this, leftValue, topValue, rightValue, bottomValue);
}

void GRect::Set(const GRect& other) { *this = other; }

int32_t GRect::Width() const { return GRectOperations::Width(*this); }

int32_t GRect::Height() const { return GRectOperations::Height(*this); }

bool GRect::IsEmpty() const { return GRectOperations::IsEmpty(*this); }

void GRect::Normalize() { GRectOperations::Normalize(*this); }

void GRect::Offset(int32_t dx, int32_t dy) { GRectOperations::Offset(*this, dx, dy); }

bool GRect::ContainsPoint(int32_t x, int32_t y) const
{
    return GRectOperations::ContainsPoint(*this, x, y);
}

bool GRect::IsInside(const GRect& outer) const { return GRectOperations::IsInside(*this, outer); }

GRect GRect::Union(const GRect& other) const { return GRectOperations::Union(*this, other); }

void GRect::ResizeByAnchor(int32_t dx, int32_t dy, GResizeAnchor code)
{
    GRectOperations::ResizeByAnchor(*this, dx, dy, code);
}

void GRect::ScaleAboutCenter(double fx, double fy)
{
    // Centre and half width are taken before left and right are overwritten. Integer halves drop
    // an odd unit: edges 0 and 5 with factor 1 give centre 2, half width 2 and new edges 0 and 4.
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
    return GRectOperations::SameEdges(*this, other);
}
