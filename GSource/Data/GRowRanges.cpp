/*
 * Reduces row ranges to a sorted list with gaps between its entries, plus a running count of the
 * rows named before each one. The queries find their place in that list by binary search and shift
 * a row by the count there. Code that changes the list must call Index afterwards, or the shifts
 * come out wrong.
 */
#include "GSource/Data/GRowRanges.h"

#include <algorithm>

GRowRanges::GRowRanges(std::vector<std::pair<int, int>> ranges)
{
    std::erase_if(ranges,
                  [](const std::pair<int, int>& range) { return range.second < range.first; });
    std::sort(ranges.begin(), ranges.end());
    // Widened to 64 bits because a last row of INT_MAX plus 1 would overflow int; 2-4 and 5-7
    // become 2-7.
    for (const auto& range : ranges) {
        // A range that touches or overlaps the one before joins it.
        if (!m_Ranges.empty() &&
            static_cast<int64_t>(range.first) <= static_cast<int64_t>(m_Ranges.back().second) + 1)
            m_Ranges.back().second = std::max(m_Ranges.back().second, range.second);
        else
            m_Ranges.push_back(range);
    }
    Index();
}

void GRowRanges::Index()
{
    m_CountBefore.clear();
    m_CountBefore.reserve(m_Ranges.size());
    m_nCount = 0;
    for (const auto& [first, last] : m_Ranges) {
        m_CountBefore.push_back(m_nCount);
        m_nCount += static_cast<int64_t>(last) - first + 1;
    }
}

// Clipping keeps the order and the gaps, so nothing is merged again; a rowCount of 0 leaves no
// ranges.
GRowRanges GRowRanges::ClippedTo(int rowCount) const
{
    GRowRanges clipped;
    for (const auto& [first, last] : m_Ranges) {
        const int from = std::max(first, 0);
        const int to = std::min(last, rowCount - 1);
        if (from <= to)
            clipped.m_Ranges.emplace_back(from, to);
    }
    clipped.Index();
    return clipped;
}

bool GRowRanges::Contains(int row) const
{
    const auto after = std::partition_point(
        m_Ranges.begin(), m_Ranges.end(), [row](const auto& range) { return range.second < row; });
    return after != m_Ranges.end() && after->first <= row;
}

int GRowRanges::RowAfter(int row) const
{
    // The first range that does not end before the row.
    const auto after = std::partition_point(
        m_Ranges.begin(), m_Ranges.end(), [row](const auto& range) { return range.second < row; });
    const auto index = static_cast<std::size_t>(after - m_Ranges.begin());
    if (after != m_Ranges.end() && after->first <= row)
        return -1;
    // With ranges 2-3 and 6-6, row 5 has 2 rows before it and moves to 3; row 7 lies past both and
    // moves to 4.
    const int64_t before = index < m_Ranges.size() ? m_CountBefore[index] : m_nCount;
    return static_cast<int>(row - before);
}

int GRowRanges::RowWithInserted(int row) const
{
    // A range goes before the row when it starts at or above where the row would be without
    // the ranges after it.
    const auto before =
        std::partition_point(m_Ranges.begin(), m_Ranges.end(), [&](const auto& range) {
            const auto index = static_cast<std::size_t>(&range - m_Ranges.data());
            // This difference grows from range to range, as the search requires. With 2-3 and 6-6,
            // row 3 goes to 5 and row 4 to 7.
            return static_cast<int64_t>(range.first) - m_CountBefore[index] <= row;
        });
    const auto count = static_cast<std::size_t>(before - m_Ranges.begin());
    const int64_t inserted = count < m_Ranges.size() ? m_CountBefore[count] : m_nCount;
    return static_cast<int>(row + inserted);
}
