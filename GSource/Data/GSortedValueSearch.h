// GSortedValueSearch: the row of a column's cells whose value is closest to x, where the values stand
// in ascending order, found by halving instead of a look at every row. Examine and hover ask
// for the row closest to the mouse on every move; a look at every row of a measured column of
// ten million rows takes tens of milliseconds, and such a column is usually in order of x.
//
// Rows without a value (empty, text or struck-through cells, values that are not finite) are
// stepped over, as the look at every row passes them by. The answer is exactly what that look
// answers: the first row of the smallest distance |x - v| as computed in floating point, among
// the rows the mode admits.
#pragma once

class GCellStore;

class GSortedValueSearch {
public:
    // Modes as GColumn::FindClosestCell takes them.
    static constexpr int kBelow = 0;
    static constexpr int kAbove = 1;
    static constexpr int kEither = 2;

    // Whether no value of the cells is smaller than the one of an earlier row; *rowsWithout
    // gets the number of rows without a value.
    static bool IsAscending(const GCellStore& cells, int* rowsWithout);

    // `cells` must be ascending (IsAscending) and outlive the search.
    explicit GSortedValueSearch(const GCellStore& cells);

    // The row of the closest value to the finite x: below x (kBelow), above it (kAbove) or on
    // either side (kEither); -1 when there is none.
    int FindClosest(double x, int mode) const;

private:
    // The value of a row, as GColumn::GetValue answers it: a valid, finite number.
    static bool ValueAt(const GCellStore& cells, int row, double* value);
    // The first row from `row` on, before `end`, that holds a value (put in *value), or end.
    int FirstWithValue(int row, int end, double* value) const;
    // The last row before `row` that holds a value (put in *value), or -1.
    int LastWithValueBefore(int row, double* value) const;
    // Of the rows in [first, last) holding a value, the first whose value fails `keeps`, or
    // last; `keeps` holds for the values of a run of rows and fails for all after it.
    template <class Keeps>
    int FirstFailing(int first, int last, Keeps keeps) const;

    const GCellStore& m_Cells;
    int m_nRows;
};
