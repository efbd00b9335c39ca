// One row of a data-set sort (the sort column's cell and the row it stood in), and the row
// order that sorts such rows by their cells.
#pragma once

#include <vector>

#include "GSource/Data/GCell.h"

class GCellStore;

struct GSortEntry {
    GCell m_Cell;
    int m_nRow = 0;
};

// The rows of the entries in sorted order: every number cell before every text cell; within
// each kind the valid cells by value or by byte order (ascending or descending), then, in
// their previous order, the cells that cannot be compared: a number cell holding NaN, then the
// empty and struck-through cells of the kind. Rows whose cells compare equal keep their order.
// Takes time n log n.
std::vector<int> SortedRowOrder(const std::vector<GSortEntry>& entries, bool ascending);

// The same order for every row of a column's cells, read where they are stored: no cell is
// copied, and the rows are grouped first so that only numbers and texts are sorted, numbers by
// a radix sort of their values (time linear in the rows), texts by their bytes.
std::vector<int> SortedRowOrder(const GCellStore& cells, bool ascending);
