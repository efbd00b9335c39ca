#include "GSource/Graphs/GPixelParityFill.h"

#include <algorithm>
#include <utility>

namespace {

// Floor division and its remainder for a positive divisor.
std::pair<int64_t, int64_t> FloorDivide(int64_t n, int64_t d)
{
    int64_t q = n / d;
    int64_t r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    return {q, r};
}

}  // namespace

GPixelParityFill::GPixelParityFill(const Platform::CanvasRect& area)
    : m_Area(area), m_nWidth(std::max(0, area.right - area.left)),
      m_nHeight(std::max(0, area.bottom - area.top)),
      m_Marks((static_cast<std::size_t>(m_nWidth + 1) * static_cast<std::size_t>(m_nHeight) + 63) /
                  64,
              0)
{}

void GPixelParityFill::AddPolygon(const std::vector<Platform::CanvasPoint>& points)
{
    const std::size_t n = points.size();
    if (n < 3)
        return;
    for (std::size_t i = 0; i + 1 < n; ++i)
        AddEdge(points[i], points[i + 1]);
    AddEdge(points[n - 1], points[0]);
}

// With the edge running down from (x1, y1) to (x2, y2), dy > 0, the scan line of row r, through
// y = r + 1/2, crosses it for y1 <= r < y2 at x(r), where 2 x(r) dy = 2 x1 dy + (2r + 1 - 2 y1) dx.
// The first pixel whose centre lies right of the crossing, c + 1/2 > x(r), is
// floor((2 x(r) dy - dy) / 2dy) + 1; the numerator grows by 2dx from row to row, so the quotient
// is carried along with its remainder rather than divided anew.
void GPixelParityFill::AddEdge(Platform::CanvasPoint a, Platform::CanvasPoint b)
{
    if (a.y == b.y)
        return;
    if (a.y > b.y)
        std::swap(a, b);
    const int32_t first = std::max(a.y, m_Area.top);
    const int32_t last = std::min(b.y, m_Area.bottom);  // excluded
    if (first >= last)
        return;
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dy = static_cast<int64_t>(b.y) - a.y;
    const int64_t divisor = 2 * dy;
    const int64_t start =
        2 * static_cast<int64_t>(a.x) * dy +
        (2 * static_cast<int64_t>(first) + 1 - 2 * static_cast<int64_t>(a.y)) * dx - dy;
    // The column of the first pixel right of the crossing, from the area's left edge.
    auto [column, remainder] = FloorDivide(start, divisor);
    column += 1 - m_Area.left;
    const auto [stepColumns, stepRemainder] = FloorDivide(2 * dx, divisor);
    const auto height = static_cast<std::size_t>(m_nHeight);
    std::uint64_t* marks = m_Marks.data();
    const auto top = static_cast<std::size_t>(first - m_Area.top);
    for (std::size_t row = 0, rows = static_cast<std::size_t>(last - first); row < rows; ++row) {
        const auto at = static_cast<std::size_t>(std::clamp<int64_t>(column, 0, m_nWidth));
        const std::size_t bit = at * height + top + row;
        marks[bit >> 6] ^= std::uint64_t{1} << (bit & 63);
        column += stepColumns;
        remainder += stepRemainder;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++column;
        }
    }
}

// The parity of a column is that of the column left of it with the column's own marks; a run
// of inside pixels down a column goes to the canvas as one rectangle.
void GPixelParityFill::ForEachRun(
    const std::function<void(const Platform::CanvasRect&)>& fill) const
{
    const auto height = static_cast<std::size_t>(m_nHeight);
    std::vector<std::uint8_t> inside(height + 1, 0);  // the last row stays outside
    for (int32_t x = 0; x < m_nWidth; ++x) {
        const std::size_t first = static_cast<std::size_t>(x) * height;
        for (std::size_t y = 0; y < height; ++y) {
            const std::size_t bit = first + y;
            inside[y] ^= static_cast<std::uint8_t>((m_Marks[bit >> 6] >> (bit & 63)) & 1);
        }
        std::size_t runStart = 0;
        bool inRun = false;
        for (std::size_t y = 0; y <= height; ++y) {
            if (inside[y] != 0 && !inRun) {
                runStart = y;
                inRun = true;
            } else if (inside[y] == 0 && inRun) {
                inRun = false;
                fill(Platform::CanvasRect{
                    m_Area.left + x, m_Area.top + static_cast<int32_t>(runStart),
                    m_Area.left + x + 1, m_Area.top + static_cast<int32_t>(y)});
            }
        }
    }
}
