// Rows of a column named by ranges, as a selection names them: each range from its first to its
// last row, in any order, overlapping or not. Kept sorted and merged, so that the rows they name
// can be removed or changed in one pass over the column, and each later row told where it moves.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class GRowRanges {
public:
    GRowRanges() = default;
    // Each pair a first and last row; a pair whose last row is below its first names nothing.
    explicit GRowRanges(std::vector<std::pair<int, int>> ranges);

    // The same rows, without those outside 0 to rowCount - 1.
    GRowRanges ClippedTo(int rowCount) const;

    bool Empty() const { return m_Ranges.empty(); }
    // How many rows are named, each once.
    int64_t Count() const { return m_nCount; }
    // Sorted, none touching another.
    const std::vector<std::pair<int, int>>& Ranges() const { return m_Ranges; }
    bool Contains(int row) const;
    // Where the row is once the named rows are gone: later rows move up; -1 for a named row.
    int RowAfter(int row) const;
    // The other way: where a row is once the named rows are put in before it (the ranges name
    // the rows they will have, and later rows move down).
    int RowWithInserted(int row) const;
    // Calls f(begin, end) for each run of rows not named, from the end of the first range up to
    // rowCount, end excluded: what moves up when the named rows go.
    template <class F>
    void ForEachKeptRunAfterFirst(int rowCount, F&& f) const
    {
        for (std::size_t i = 0; i < m_Ranges.size(); ++i) {
            const int begin = m_Ranges[i].second + 1;
            const int end = i + 1 < m_Ranges.size() ? m_Ranges[i + 1].first : rowCount;
            if (begin < end)
                f(begin, end);
        }
    }

private:
    std::vector<std::pair<int, int>> m_Ranges;
    // Rows named before each range.
    std::vector<int64_t> m_CountBefore;
    int64_t m_nCount = 0;

    void Index();
};
