// The grid of Auto Arrange: the row and column layouts where their cells hold the least size,
// otherwise the grid that leaves the most room over it, and the order in which cells fill.
#include "GSource/Document/GArrangementGrid.h"

#include <gtest/gtest.h>

#include "tests/support/ExpectRect.h"

// Sends a region, an object count and a least cell size through RowLayout or ColumnLayout and then
// FittedTo, and compares the grid with fixed expected values. The later tests check the rectangles
// GetCell answers, with cells counted from 1 and 0.08 left clear on each side.
TEST(GArrangementGridTest, LayoutsAreKeptWhereTheyHoldTheLeastSizeElseTheRoomiestGrid)
{
    struct Case {
        const char* name;
        bool rows;
        GDoubleRect region;
        int32_t n;
        GDoublePoint least;
        int32_t columns;
        int32_t gridRows;
        bool holds;
    };
    const GDoubleRect landscape(0, 0, 11.65, 7.7);
    // Three tables side by side would each be 2.9125 / 3 = 0.97 wide, under the least 1, so they
    // fold into two by two.
    const GDoubleRect column(0, 0, 2.9125, 7.7);
    // Four rows would be 7.7 / 4 = 1.925 high, under the least 2, so one column gives way to two
    // by two. Twenty graphs at five by four are also 1.925 high, so a grid is still answered but
    // Holds is false.
    const Case cases[] = {
        {"three graphs keep their column", true, landscape, 3, {2, 2}, 1, 3, true},
        {"four graphs keep two columns", true, landscape, 4, {2, 2}, 2, 2, true},
        {"five graphs in three columns", true, landscape, 5, {2, 2}, 3, 2, true},
        {"fifteen graphs fill the page", true, landscape, 15, {2, 2}, 5, 3, true},
        {"twenty graphs share it", true, landscape, 20, {2, 2}, 5, 4, false},
        {"small objects keep one column", true, landscape, 12, {0.33, 0.33}, 1, 12, true},
        {"two tables keep their row", false, landscape, 2, {1, 2}, 2, 1, true},
        {"three tables in a narrow column", false, column, 3, {1, 2}, 2, 2, true},
    };
    for (const Case& c : cases) {
        const GArrangementGrid layout = c.rows ? GArrangementGrid::RowLayout(c.region, c.n)
                                               : GArrangementGrid::ColumnLayout(c.region, c.n);
        const GArrangementGrid grid = layout.FittedTo(c.least);
        EXPECT_EQ(grid.GetColumns(), c.columns) << c.name;
        EXPECT_EQ(grid.GetRows(), c.gridRows) << c.name;
        EXPECT_EQ(grid.Holds(c.least), c.holds) << c.name;
    }
}

TEST(GArrangementGridTest, RowsFillDownEachColumnAndColumnsAlongEachRow)
{
    const GDoubleRect region(0, 0, 12, 8);
    const GArrangementGrid rows = GArrangementGrid::RowLayout(region, 5).FittedTo({3, 3});
    // The rectangles below are right only for cells of 12 / 3 by 8 / 2, so any other grid stops
    // the test here.
    ASSERT_EQ(rows.GetColumns(), 3);
    ASSERT_EQ(rows.GetRows(), 2);
    ExpectRect(rows.GetCell(2), GDoubleRect(0.08, 4.08, 3.92, 7.92));
    ExpectRect(rows.GetCell(3), GDoubleRect(4.08, 0.08, 7.92, 3.92));
    // An index past the five objects answers the last one's cell.
    ExpectRect(rows.GetCell(9), rows.GetCell(5));
    const GArrangementGrid columns = GArrangementGrid::ColumnLayout(region, 5).FittedTo({3, 3});
    ASSERT_EQ(columns.GetColumns(), 3);
    ExpectRect(columns.GetCell(2), GDoubleRect(4.08, 0.08, 7.92, 3.92));
    ExpectRect(columns.GetCell(4), GDoubleRect(0.08, 4.08, 3.92, 7.92));
}

TEST(GArrangementGridTest, CellsTooSmallForTheInsetKeepHalfTheirSize)
{
    // The usual 0.08 on each side would leave only 0.04 of a 0.2 cell.
    const GArrangementGrid grid = GArrangementGrid::RowLayout(GDoubleRect(0, 0, 0.2, 2.0), 10);
    // A cell 0.2 inch high gives 0.05 inch on either side, never an inverted rectangle.
    ExpectRect(grid.GetCell(1), GDoubleRect(0.05, 0.05, 0.15, 0.15));
}
