/*
 * Does the arithmetic of page rectangles held as four doubles. Size, union, hit tests and plain
 * resizing go straight to GRectOperations, while insetting, scaling, limited resizing and moving
 * inside bounds are worked out here on the edges. Setters and resizers change the rectangle in
 * place; Union and MovedInside leave it alone and return another.
 */
#include "GSource/Core/GDoubleRect.h"

#include "GSource/Core/GRectOperations.h"

namespace {

// The new position of a dragged edge that must keep the minimum distance from its opposite
// edge and stay on its side of it.
double LimitedEdge(double edge, double opposite, double delta, double minimum)
{
    // With edge 5, opposite 2, delta -4 and minimum 1, moved is 1, short of 2 + 1, so the edge
    // stops at 3.
    double moved = edge + delta;
    if (edge >= opposite)
        return moved > opposite + minimum ? moved : opposite + minimum;
    return moved < opposite - minimum ? moved : opposite - minimum;
}

}  // namespace

GDoubleRect::GDoubleRect(double leftValue, double topValue, double rightValue, double bottomValue)
{
    Set(leftValue, topValue, rightValue, bottomValue);
}

GDoubleRect& GDoubleRect::Set(double leftValue, double topValue, double rightValue,
                              double bottomValue)
{
    GRectOperations::SetEdges(*this, leftValue, topValue, rightValue, bottomValue);
    return *this;
}

double GDoubleRect::Width() const { return GRectOperations::Width(*this); }

double GDoubleRect::Height() const { return GRectOperations::Height(*this); }

bool GDoubleRect::IsEmpty() const { return GRectOperations::IsEmpty(*this); }

void GDoubleRect::Normalize() { GRectOperations::Normalize(*this); }

GDoubleRect& GDoubleRect::Offset(double dx, double dy)
{
    GRectOperations::Offset(*this, dx, dy);
    return *this;
}

void GDoubleRect::Inset(double d)
{
    // On an inverted rectangle the steps below would push the edges outward. A d above half the
    // size still inverts the result: 0 to 4 with d 3 gives 3 to 1.
    Normalize();
    top += d;
    left += d;
    bottom -= d;
    right -= d;
}

bool GDoubleRect::ContainsPoint(double x, double y) const
{
    return GRectOperations::ContainsPoint(*this, x, y);
}

bool GDoubleRect::IsInside(const GDoubleRect& outer) const
{
    return GRectOperations::IsInside(*this, outer);
}

GDoubleRect GDoubleRect::Union(const GDoubleRect& other) const
{
    return GRectOperations::Union(*this, other);
}

void GDoubleRect::ResizeByHandle(double dx, double dy, GResizeAnchor code)
{
    GRectOperations::ResizeByAnchor(*this, dx, dy, code);
}

void GDoubleRect::ResizeByHandleWithMinimum(double dx, double dy, GResizeAnchor code,
                                            double minWidth, double minHeight)
{
    // Here both edges of an axis move, so neither stays put for a limit to be measured from.
    if (code == kResizeAboutCenter) {
        ResizeByHandle(dx, dy, code);
        return;
    }
    // A code never moves both edges of one axis, so each limit reads the opposite edge as it was.
    const GAnchorEdges edges = EdgesMovedByAnchor(code);
    if (edges.left)
        left = LimitedEdge(left, right, dx, minWidth);
    if (edges.top)
        top = LimitedEdge(top, bottom, dy, minHeight);
    if (edges.right)
        right = LimitedEdge(right, left, dx, minWidth);
    if (edges.bottom)
        bottom = LimitedEdge(bottom, top, dy, minHeight);
}

void GDoubleRect::ScaleAboutCenter(double fx, double fy)
{
    // Centre and half width are both taken before an edge is written. Edges 2 and 6 with fx 0.5
    // give centre 4 and half width 1, so 3 and 5.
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
    // The right edge is tested after the left shift, so it wins when the width does not fit: -1 to
    // 5 in bounds 0 to 4 becomes 0 to 6, then -2 to 4.
    if (moved.left < bounds.left)
        moved.Offset(bounds.left - moved.left, 0);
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
    return GRectOperations::SameEdges(*this, other);
}
