/*
 * Holds one flag per pixel of a fixed rectangle, row by row, and sets it on the first mark there.
 */
#include "GSource/Graphs/GPixelMarks.h"

#include <algorithm>

GPixelMarks::GPixelMarks(const Platform::CanvasRect& area) : m_Area(area)
{
    // Widened to 64 bits before subtracting so that extreme edges cannot overflow; inverted edges
    // count as zero.
    const int64_t width = std::max<int64_t>(0, int64_t{area.right} - area.left);
    const int64_t height = std::max<int64_t>(0, int64_t{area.bottom} - area.top);
    m_nWidth = static_cast<int32_t>(width);
    m_Marked.assign(static_cast<std::size_t>(width * height), false);
}

bool GPixelMarks::MarkNew(Platform::CanvasPoint p)
{
    if (m_Marked.empty() || p.x < m_Area.left || p.x >= m_Area.right || p.y < m_Area.top ||
        p.y >= m_Area.bottom)
        return true;
    // For left 10, top 5 and width 20, pixel (12, 6) has index 1 * 20 + 2 = 22.
    const std::size_t index =
        static_cast<std::size_t>(p.y - m_Area.top) * static_cast<std::size_t>(m_nWidth) +
        static_cast<std::size_t>(p.x - m_Area.left);
    if (m_Marked[index])
        return false;
    m_Marked[index] = true;
    return true;
}
