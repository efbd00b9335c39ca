// GArrangementGrid: the grid of cells in which Auto Arrange sets one class of a page's objects.
// The row layout (one column of rows, two columns for 4, 6 or 8 objects, filled down each
// column) and the column layout (its transpose, filled along each row) are kept wherever their
// cells hold the objects' least size; elsewhere the grid is the one whose cells leave the most
// room over that size, so that no object grows over its neighbours. On a region too small for
// that many objects of their least size the cells of that grid are smaller than it: the
// objects share the region rather than cover each other or leave it.
#pragma once

#include <cstdint>

#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GDoubleRect.h"

class GArrangementGrid {
public:
    // The space left on every side of an object in its cell, in inches.
    static constexpr double kCellInset = 0.08;

    // The row layout of n cells in the region (GPage::GetRowCell).
    static GArrangementGrid RowLayout(const GDoubleRect& region, int32_t n);
    // The column layout of n cells in the region (GPage::GetColumnCell).
    static GArrangementGrid ColumnLayout(const GDoubleRect& region, int32_t n);

    // This grid when its cells hold the least size (width, height); otherwise the grid of as
    // many cells, filled in the same order, that leaves the most room over it.
    GArrangementGrid FittedTo(const GDoublePoint& least) const;
    // Each inset cell is at least the least size.
    bool Holds(const GDoublePoint& least) const;

    int32_t GetColumns() const { return m_nColumns; }
    int32_t GetRows() const { return m_nRows; }
    // Cell k (from 1, lowered to the number of cells), normalised and inset by kCellInset, or
    // by a quarter of a cell too small for that.
    GDoubleRect GetCell(int32_t k) const;

private:
    enum class Order {
        kDownColumns,
        kAlongRows
    };

    GArrangementGrid(const GDoubleRect& region, int32_t count, int32_t columns, int32_t rows,
                     Order order);
    // How many times the least size fits into an inset cell along its tighter axis.
    double RoomFor(const GDoublePoint& least) const;
    double CellWidth() const { return m_Region.Width() / m_nColumns; }
    double CellHeight() const { return m_Region.Height() / m_nRows; }

    GDoubleRect m_Region;
    int32_t m_nCount;
    int32_t m_nColumns;
    int32_t m_nRows;
    Order m_Order;
};
