// GArrangementGrid: the layouts of Auto Arrange and the grid chosen where they are too tight.
#include "GSource/Document/GArrangementGrid.h"

#include <algorithm>
#include <limits>

namespace {

// Room compared within this much counts as equal, so that rounding does not pick the grid.
constexpr double kRoomTolerance = 1e-9;

// The inset along one axis: the usual one, or a quarter of a cell too small for it.
double InsetFor(double extent) { return std::min(GArrangementGrid::kCellInset, extent / 4.0); }

}  // namespace

GArrangementGrid::GArrangementGrid(const GDoubleRect& region, int32_t count, int32_t columns,
                                   int32_t rows, Order order)
    : m_Region(region), m_nCount(std::max<int32_t>(count, 1)),
      m_nColumns(std::max<int32_t>(columns, 1)), m_nRows(std::max<int32_t>(rows, 1)), m_Order(order)
{
    m_Region.Normalize();
}

GArrangementGrid GArrangementGrid::RowLayout(const GDoubleRect& region, int32_t n)
{
    if (n == 4 || n == 6 || n == 8)
        return GArrangementGrid(region, n, 2, n / 2, Order::kDownColumns);
    return GArrangementGrid(region, n, 1, n, Order::kDownColumns);
}

GArrangementGrid GArrangementGrid::ColumnLayout(const GDoubleRect& region, int32_t n)
{
    if (n == 4 || n == 6 || n == 8)
        return GArrangementGrid(region, n, n / 2, 2, Order::kAlongRows);
    return GArrangementGrid(region, n, n, 1, Order::kAlongRows);
}

double GArrangementGrid::RoomFor(const GDoublePoint& least) const
{
    const auto room = [](double extent, double leastExtent) {
        const double inside = extent - 2.0 * InsetFor(extent);
        return leastExtent > 0.0 ? inside / leastExtent : std::numeric_limits<double>::infinity();
    };
    return std::min(room(CellWidth(), least.x), room(CellHeight(), least.y));
}

bool GArrangementGrid::Holds(const GDoublePoint& least) const
{
    return RoomFor(least) >= 1.0 - kRoomTolerance;
}

GArrangementGrid GArrangementGrid::FittedTo(const GDoublePoint& least) const
{
    if (Holds(least))
        return *this;
    // Each number of columns with the fewest rows that give every object a cell; of equals the
    // one with fewer columns, nearer the layouts' single column.
    GArrangementGrid best = *this;
    double bestRoom = RoomFor(least);
    for (int32_t columns = 1; columns <= m_nCount; ++columns) {
        const int32_t rows = (m_nCount + columns - 1) / columns;
        const GArrangementGrid grid(m_Region, m_nCount, columns, rows, m_Order);
        const double room = grid.RoomFor(least);
        if (room > bestRoom + kRoomTolerance) {
            best = grid;
            bestRoom = room;
        }
    }
    return best;
}

GDoubleRect GArrangementGrid::GetCell(int32_t k) const
{
    const int32_t index = std::clamp(k, 1, m_nCount) - 1;
    const bool down = m_Order == Order::kDownColumns;
    const int32_t column = down ? index / m_nRows : index % m_nColumns;
    const int32_t row = down ? index % m_nRows : index / m_nColumns;
    const double width = CellWidth();
    const double height = CellHeight();
    const double dx = InsetFor(width);
    const double dy = InsetFor(height);
    return GDoubleRect(m_Region.left + column * width + dx, m_Region.top + row * height + dy,
                       m_Region.left + (column + 1) * width - dx,
                       m_Region.top + (row + 1) * height - dy);
}
