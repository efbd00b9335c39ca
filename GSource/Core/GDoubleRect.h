// A rectangle in page units (inches): the bounds of page objects, page rectangles and graph
// frames. The fields are stored top, left, bottom, right, but every constructor and setter
// taking four values takes (left, top, right, bottom). A rectangle may be inverted; the
// operations that need order work on a normalised copy.
#pragma once

#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GRect.h"
#include "GSource/Core/GResizeAnchor.h"

struct GDoubleRect {
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;

    GDoubleRect() = default;
    GDoubleRect(double leftValue, double topValue, double rightValue, double bottomValue);

    GDoubleRect& Set(double leftValue, double topValue, double rightValue, double bottomValue);

    double Width() const;   // |right - left|
    double Height() const;  // |bottom - top|
    bool IsEmpty() const;   // no width or no height
    void Normalize();
    GDoubleRect& Offset(double dx, double dy);
    // Normalises, then moves every edge inward by d.
    void Inset(double d);

    // Edges count as inside.
    bool ContainsPoint(double x, double y) const;
    bool IsInside(const GDoubleRect& outer) const;
    GDoubleRect Union(const GDoubleRect& other) const;

    // Moves the edges named by the handle code; code 1 moves each side by exactly half.
    void ResizeByHandle(double dx, double dy, GResizeAnchor code);
    // As ResizeByHandle, but a dragged edge stops at the minimum distance from its opposite edge
    // and never passes it (code 1 has no minimum). An edge equal to its opposite counts as the
    // one at the larger coordinate, so a degenerate rectangle grows that way.
    void ResizeByHandleWithMinimum(double dx, double dy, GResizeAnchor code, double minWidth,
                                   double minHeight);
    // Scales the signed half width and half height about the centre; an inverted rectangle
    // stays inverted.
    void ScaleAboutCenter(double fx, double fy);
    // A copy shifted, without changing its size, to lie inside the bounds; where it does not
    // fit, its right and bottom edges end on those of the bounds.
    GDoubleRect MovedInside(const GDoubleRect& bounds) const;

    // Each edge truncated toward zero.
    GRect ToRect() const;
    GDoublePoint GetTopLeft() const { return GDoublePoint(left, top); }
    GDoublePoint GetBottomRight() const { return GDoublePoint(right, bottom); }

    bool operator==(const GDoubleRect& other) const;
    bool operator!=(const GDoubleRect& other) const { return !(*this == other); }
};
