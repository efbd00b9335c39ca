// An integer rectangle in pixels or logical units. The fields are stored top, left, bottom,
// right, but every constructor and setter taking four values takes (left, top, right, bottom).
// A rectangle may be inverted (right left of left, bottom above top); the operations that need
// order work on a normalised copy and leave the rectangle itself as it is.
#pragma once

#include <cstdint>

#include "GSource/Core/GPoint.h"
#include "GSource/Core/GResizeAnchor.h"

struct GRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    GRect() = default;
    GRect(int32_t leftValue, int32_t topValue, int32_t rightValue, int32_t bottomValue);

    void Set(int32_t leftValue, int32_t topValue, int32_t rightValue, int32_t bottomValue);
    void Set(const GRect& other);

    int32_t Width() const;   // |right - left|
    int32_t Height() const;  // |bottom - top|
    bool IsEmpty() const;    // no width or no height
    void Normalize();
    void Offset(int32_t dx, int32_t dy);

    // Edges count as inside.
    bool ContainsPoint(int32_t x, int32_t y) const;
    bool IsInside(const GRect& outer) const;
    GRect Union(const GRect& other) const;

    // Moves the edges named by the anchor code; code 1 moves each side by half the delta,
    // truncated toward zero.
    void ResizeByAnchor(int32_t dx, int32_t dy, GResizeAnchor code);
    // Scales the half width and half height about the centre; the result is normalised.
    void ScaleAboutCenter(double fx, double fy);

    GPoint GetTopLeft() const { return GPoint(left, top); }
    GPoint GetBottomRight() const { return GPoint(right, bottom); }

    bool operator==(const GRect& other) const;
    bool operator!=(const GRect& other) const { return !(*this == other); }
};

// A coordinate computed in double, truncated toward zero. Values beyond the int32 range are
// held at its ends and NaN becomes 0, so a wild value never wraps around.
int32_t TruncateToInt32(double value);
