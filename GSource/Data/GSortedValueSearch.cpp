#include "GSource/Data/GSortedValueSearch.h"

#include <cmath>

#include "GSource/Data/GCellStore.h"

bool GSortedValueSearch::ValueAt(const GCellStore& cells, int row, double* value)
{
    if (!cells.IsValidNumber(row) || !std::isfinite(cells.Value(row)))
        return false;
    *value = cells.Value(row);
    return true;
}

bool GSortedValueSearch::IsAscending(const GCellStore& cells, int* rowsWithout)
{
    int without = 0;
    bool any = false;
    double last = 0.0;
    bool ascending = true;
    for (int row = 0; row < cells.Size(); ++row) {
        double v = 0.0;
        if (!ValueAt(cells, row, &v)) {
            ++without;
            continue;
        }
        if (any && v < last)
            ascending = false;
        last = v;
        any = true;
    }
    *rowsWithout = without;
    return ascending;
}

GSortedValueSearch::GSortedValueSearch(const GCellStore& cells)
    : m_Cells(cells), m_nRows(cells.Size())
{}

int GSortedValueSearch::FirstWithValue(int row, int end, double* value) const
{
    while (row < end && !ValueAt(m_Cells, row, value))
        ++row;
    return row;
}

int GSortedValueSearch::LastWithValueBefore(int row, double* value) const
{
    do {
        --row;
    } while (row >= 0 && !ValueAt(m_Cells, row, value));
    return row;
}

template <class Keeps>
int GSortedValueSearch::FirstFailing(int first, int last, Keeps keeps) const
{
    // Each row answers for the first row with a value from it on: a run of rows that keep,
    // then rows that fail (or have no value after them).
    int low = first;
    int high = last;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        double v = 0.0;
        const int row = FirstWithValue(middle, last, &v);
        if (row < last && keeps(v))
            low = row + 1;
        else
            high = middle;
    }
    double v = 0.0;
    return FirstWithValue(low, last, &v);
}

int GSortedValueSearch::FindClosest(double x, int mode) const
{
    const auto distance = [x](double v) { return std::fabs(x - v); };
    const int firstNotBelow = FirstFailing(0, m_nRows, [x](double v) { return v < x; });
    // Below x the distances, as computed, never grow towards x: the first row of the smallest
    // is the first whose distance is no larger than that of the last row below x.
    int below = -1;
    double belowDistance = 0.0;
    double v = 0.0;
    if (mode != kAbove) {
        const int last = LastWithValueBefore(firstNotBelow, &v);
        if (last >= 0) {
            belowDistance = distance(v);
            below = FirstFailing(0, last + 1, [&](double w) { return distance(w) > belowDistance; });
        }
    }
    // Above (or at) x the distances never fall: the first row admitted is the closest.
    int above = -1;
    double aboveDistance = 0.0;
    if (mode != kBelow) {
        const int first = mode == kAbove
                              ? FirstFailing(firstNotBelow, m_nRows, [x](double w) { return w <= x; })
                              : firstNotBelow;
        if (first < m_nRows && ValueAt(m_Cells, first, &v)) {
            above = first;
            aboveDistance = distance(v);
        }
    }
    if (below < 0)
        return above;
    if (above < 0)
        return below;
    // On a tie the row below comes first.
    return belowDistance <= aboveDistance ? below : above;
}
