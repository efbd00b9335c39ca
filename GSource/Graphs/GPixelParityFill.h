// GPixelParityFill: the pixels that the odd-even fill of a polygon with whole-pixel corners
// sets inside a rectangle, found from its edges rather than handed to the canvas as a polygon.
// A pixel is inside when the scan line through its centre crosses the polygon's edges an odd
// number of times left of that centre; each edge marks, on every scan line it crosses, the first
// pixel right of its crossing, and the marks of a row summed from the left give the parity. The
// work is the rows each edge spans, and the memory one bit for each pixel of the rectangle,
// whatever the order of the corners: a polygon of ten million corners in no order, which a
// painter's scan conversion takes minutes over, is filled in the time its outline is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Canvas.h"

class GPixelParityFill {
public:
    // Inside `area` (right and bottom excluded).
    explicit GPixelParityFill(const Platform::CanvasRect& area);

    // The closed polygon through the points (the last joined back to the first).
    void AddPolygon(const std::vector<Platform::CanvasPoint>& points);
    // Hands each run of inside pixels down a pixel column to `fill` as the rectangle it covers
    // (right and bottom excluded), column by column from the left.
    void ForEachRun(const std::function<void(const Platform::CanvasRect&)>& fill) const;

private:
    void AddEdge(Platform::CanvasPoint a, Platform::CanvasPoint b);

    Platform::CanvasRect m_Area;
    int32_t m_nWidth;
    int32_t m_nHeight;
    // One bit a pixel, column after column (an edge goes down the rows, mostly in one column),
    // and one column more than the area: a mark right of every pixel belongs to no pixel. Each
    // bit holds the parity of the marks on it. Bits, not bytes: an edge in no order jumps a
    // column at most rows, and the table then stays in the processor's cache.
    std::vector<std::uint64_t> m_Marks;
};
