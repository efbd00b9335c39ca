// The operations that GRect and GDoubleRect share, written once over the rectangle type: both
// store top, left, bottom and right and are built from (left, top, right, bottom). Inverted
// rectangles are handled as the two classes document: the operations that need order work on
// a normalised copy.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "GSource/Core/GResizeAnchor.h"

namespace GRectOperations {

template <class Rect, class Value>
void SetEdges(Rect& r, Value left, Value top, Value right, Value bottom)
{
    r.top = top;
    r.left = left;
    r.bottom = bottom;
    r.right = right;
}

template <class Rect>
auto Width(const Rect& r)
{
    return std::abs(r.right - r.left);
}

template <class Rect>
auto Height(const Rect& r)
{
    return std::abs(r.bottom - r.top);
}

template <class Rect>
bool IsEmpty(const Rect& r)
{
    return r.top == r.bottom || r.left == r.right;
}

template <class Rect>
void Normalize(Rect& r)
{
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
}

template <class Rect>
Rect Normalized(Rect r)
{
    Normalize(r);
    return r;
}

template <class Rect, class Value>
void Offset(Rect& r, Value dx, Value dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Edges count as inside.
template <class Rect, class Value>
bool ContainsPoint(const Rect& rect, Value x, Value y)
{
    const Rect r = Normalized(rect);
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

template <class Rect>
bool IsInside(const Rect& inner, const Rect& outer)
{
    const Rect r = Normalized(inner);
    const Rect o = Normalized(outer);
    return r.left >= o.left && r.right <= o.right && r.top >= o.top && r.bottom <= o.bottom;
}

template <class Rect>
Rect Union(const Rect& first, const Rect& second)
{
    const Rect a = Normalized(first);
    const Rect b = Normalized(second);
    return Rect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
}

// The part both rectangles cover; its right or bottom edge lies before its left or top one
// when they do not meet.
template <class Rect>
Rect Intersection(const Rect& first, const Rect& second)
{
    const Rect a = Normalized(first);
    const Rect b = Normalized(second);
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Code 1 moves each side by half the delta (an integer half is truncated toward zero); every
// other code moves the edges it names by the whole delta.
template <class Rect, class Value>
void ResizeByAnchor(Rect& r, Value dx, Value dy, GResizeAnchor code)
{
    if (code == kResizeAboutCenter) {
        r.left -= dx / 2;
        r.right += dx / 2;
        r.top -= dy / 2;
        r.bottom += dy / 2;
        return;
    }
    const GAnchorEdges edges = EdgesMovedByAnchor(code);
    if (edges.left)
        r.left += dx;
    if (edges.top)
        r.top += dy;
    if (edges.right)
        r.right += dx;
    if (edges.bottom)
        r.bottom += dy;
}

template <class Rect>
bool SameEdges(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace GRectOperations
