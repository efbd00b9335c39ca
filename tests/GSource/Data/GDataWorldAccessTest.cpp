/*
 * Tests how the data world turns pairs of columns into points for a graph: which rows count,
 * reading in parts, row ranges, bounds with error bars, and the value nearest to an x. Columns are
 * named by identifier, so unknown identifiers and objects that are no columns belong to the cases.
 * Pair adds two new columns to the set made in SetUp on each call, so cases do not share cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataWorldAccessTest : public DataWorldFixture {
protected:
    // The base has to run first, since the set is made in the world that it prepares.
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pSet = m_Build.Set("Run");
    }

    // The identifiers of two new columns holding the cells.
    std::pair<int, int> Pair(const std::vector<Cell>& x, const std::vector<Cell>& y)
    {
        // A braced list is evaluated from left to right, so the x column is always made before the
        // y column. Ordinary function arguments would not promise that order.
        return {m_Build.Column(m_pSet, "X", x)->GetID(), m_Build.Column(m_pSet, "Y", y)->GetID()};
    }

    GDataSet* m_pSet = nullptr;
};

}  // namespace

TEST_F(GDataWorldAccessTest, PointsComeFromRowsWhereBothCellsAreUsable)
{
    // Rows count from 0, and a text x takes its row number plus one, so "a" in row 0 gives x = 1.
    // Rows beyond the end of the shorter column have no partner and drop out.
    const struct {
        const char* name;
        std::vector<Cell> x;
        std::vector<Cell> y;
        GXYPoints points;
        std::vector<int32_t> rows;
    } cases[] = {
        {"empty y cell, y shorter",
         {1.0, 2.0, 3.0, 4.0},
         {5.0, Cell::Empty(), 7.0},
         {{1, 5}, {3, 7}},
         {0, 2}},
        {"text x placed by row",
         {"a", "b", "c"},
         {10.0, 20.0, 30.0},
         {{1, 10}, {2, 20}, {3, 30}},
         {0, 1, 2}},
        {"struck cells in either column",
         {1.0, Cell::Struck(2.0), 3.0},
         {4.0, 5.0, Cell::Struck(6.0)},
         {{1, 4}},
         {0}},
        {"a number column ignores its texts",
         {1.0, "two", 3.0},
         {1.0, 2.0, 3.0},
         {{1, 1}, {3, 3}},
         {0, 2}},
    };
    for (const auto& c : cases) {
        const auto [x, y] = Pair(c.x, c.y);
        std::vector<int32_t> rows{99};  // the list is appended to, not emptied
        EXPECT_EQ(World()->GetXYPoints(x, y, &rows), c.points) << c.name;
        std::vector<int32_t> expectedRows{99};
        expectedRows.insert(expectedRows.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(rows, expectedRows) << c.name;
    }
    const auto [x, y] = Pair({1.0}, {2.0});
    // A data set is no column, so its identifier gives no points, just like an unknown one. The
    // list of rows may be left out with a null pointer.
    EXPECT_TRUE(World()->GetXYPoints(x, m_pSet->GetID(), nullptr).empty());
    EXPECT_TRUE(World()->GetXYPoints(424242, y, nullptr).empty());
}

// A graph reads a long trace a part at a time: the parts, of any size, join into the points
// and rows read at once, over empty, struck, text and not-a-number cells and unequal lengths.
TEST_F(GDataWorldAccessTest, PointsReadInPartsJoinIntoThePointsReadAtOnce)
{
    // A fixed seed keeps the cells the same from run to run, so that a failure can be repeated.
    std::mt19937 random(116);
    std::uniform_int_distribution<int> kind(0, 9);
    const auto randomCells = [&](int count) {
        std::vector<Cell> cells;
        for (int i = 0; i < count; ++i) {
            // On average four cells in ten are not plain numbers, so the parts often have to pass
            // over rows and end at uneven places.
            switch (kind(random)) {
            case 0: cells.push_back(Cell::Empty()); break;
            case 1: cells.push_back(Cell::Struck(i)); break;
            case 2: cells.push_back("text"); break;
            case 3: cells.push_back(std::nan("")); break;
            default: cells.push_back(i * 0.5); break;
            }
        }
        return cells;
    };
    const struct {
        const char* name;
        std::vector<Cell> x;
        std::vector<Cell> y;
    } cases[] = {
        {"no rows", {}, {}},
        {"every row usable", {1.0, 2.0, 3.0, 4.0, 5.0}, {5.0, 4.0, 3.0, 2.0, 1.0}},
        {"text x placed by row", {"a", "b", "c"}, {10.0, Cell::Empty(), 30.0}},
        {"mixed cells, y shorter", randomCells(300), randomCells(250)},
        {"mixed cells, x shorter", randomCells(200), randomCells(260)},
    };
    for (const auto& c : cases) {
        const auto [x, y] = Pair(c.x, c.y);
        std::vector<int32_t> allRows;
        const GXYPoints all = World()->GetXYPoints(x, y, &allRows);
        // The sizes count points, not rows. They go from a single point to more than the longest
        // case holds, so one read can also take in everything.
        for (const std::size_t part : {1, 2, 3, 7, 64, 1000}) {
            SCOPED_TRACE(std::string(c.name) + ", parts of " + std::to_string(part));
            GXYPoints joined;
            std::vector<int32_t> joinedRows;
            GXYPoints points{{9, 9}};  // the lists are emptied, not appended to
            std::vector<int32_t> rows{99};
            int next = 0;
            // The limit stops a read position that does not move from looping for ever. It is
            // ample: with parts of 1, the longest case has at most 250 points and needs one more
            // read to find the end.
            for (int reads = 0; reads <= 1000; ++reads) {
                // The answer is the row at which the next read starts. It is fed back unchanged,
                // because rows passed over make it run ahead of the number of points.
                next = World()->FillXYPointsFrom(x, y, next, part, &points, &rows);
                ASSERT_LE(points.size(), part);
                ASSERT_EQ(rows.size(), points.size());
                // Only an empty part is taken as the end; one smaller than asked for does not stop
                // the loop.
                if (points.empty())
                    break;
                joined.insert(joined.end(), points.begin(), points.end());
                joinedRows.insert(joinedRows.end(), rows.begin(), rows.end());
            }
            // Fails when the loop used up its reads without coming to an empty part, which would
            // otherwise show only as a difference in the points.
            EXPECT_TRUE(points.empty());
            EXPECT_EQ(joined, all);
            EXPECT_EQ(joinedRows, allRows);
        }
    }
}

TEST_F(GDataWorldAccessTest, TheRowRangeIsTheFirstRunInsideTheBounds)
{
    // Both ends of a range belong to it and rows count from 0. The bounds 4 and 2 give rows 1 to
    // 3, holding 2, 3 and 4, so values equal to a bound are inside. {-1, -1} means that no row was
    // found.
    const struct {
        const char* name;
        std::vector<Cell> x;
        double a;
        double b;
        GRowRange range;
    } cases[] = {
        {"bounds in either order", {1.0, 2.0, 3.0, 4.0, 5.0}, 4.0, 2.0, {1, 3}},
        {"only the first run counts", {1.0, 5.0, 2.0}, 0.0, 3.0, {0, 0}},
        {"an unusable row does not end the run", {1.0, Cell::Empty(), 2.0, 9.0}, 0.0, 3.0, {0, 2}},
        {"an unusable row does not start it", {Cell::Empty(), 2.0, 3.0}, 0.0, 3.0, {1, 2}},
        {"nothing inside", {1.0, 2.0}, 5.0, 6.0, {-1, -1}},
    };
    for (const auto& c : cases) {
        // A usable number in every row of y leaves the choice of rows to x alone.
        std::vector<Cell> y(c.x.size(), Cell(0.0));
        const auto [x, yID] = Pair(c.x, y);
        EXPECT_EQ(World()->GetRowRangeInXRange(x, yID, c.a, c.b), c.range) << c.name;
    }
    const auto [x, y] = Pair({1.0, 5.0, 2.0, 3.0}, {10.0, 50.0, 20.0, 30.0});
    EXPECT_EQ(World()->GetXYPointsInXRange(x, y, 4.0, 6.0), (GXYPoints{{5, 50}}));
    EXPECT_TRUE(World()->GetXYPointsInXRange(x, y, 7.0, 8.0).empty());
    // The x column has rows inside the bounds, but without a y column there are no points and so
    // no range.
    EXPECT_EQ(World()->GetRowRangeInXRange(x, 424242, 0.0, 9.0), (GRowRange{-1, -1}));
}

TEST_F(GDataWorldAccessTest, DataBoundsCoverEveryPointAndItsErrorBars)
{
    double xRange[2] = {0, 0};
    double yRange[2] = {0, 0};
    const auto [emptyX, emptyY] = Pair({Cell::Empty()}, {1.0});
    EXPECT_FALSE(World()->GetDataBounds({{emptyX, emptyY}}, xRange, yRange, true, true));
    // The starting values, low end above high end, remain when no point is found, so the ranges
    // must not be used after a false answer. They also show that the zeros passed in are not kept.
    EXPECT_EQ(xRange[0], 1e25);
    EXPECT_EQ(xRange[1], -1e25);
    EXPECT_EQ(yRange[0], 1e25);

    GColumn* xColumn = m_Build.Column(m_pSet, "X", {2.0});
    GColumn* yColumn = m_Build.Column(m_pSet, "Y", {3.0});
    const std::vector<GTracePair> one{{xColumn->GetID(), yColumn->GetID()}};
    ASSERT_TRUE(World()->GetDataBounds(one, xRange, yRange, false, false));
    EXPECT_EQ(xRange[0], 2.0);
    EXPECT_EQ(xRange[1], 2.0);
    EXPECT_EQ(yRange[0], 3.0);
    EXPECT_EQ(yRange[1], 3.0);

    xColumn->SetUseErrorCalculations(true);
    xColumn->SetErrorFixed(true);
    xColumn->SetErrorConstant(true);
    // A constant error of 0.5 on each side turns the single x of 2 into the range from 1.5 to 2.5.
    xColumn->SetErrorValue(0.5);
    ASSERT_TRUE(World()->GetDataBounds(one, xRange, yRange, true, false));
    EXPECT_EQ(xRange[0], 1.5);
    EXPECT_EQ(xRange[1], 2.5);
    // The same column without the first flag: its error counts only when the caller asks for it.
    ASSERT_TRUE(World()->GetDataBounds(one, xRange, yRange, false, false));
    EXPECT_EQ(xRange[0], 2.0);

    // Several pairs widen the bounds; a model trace and a missing column add nothing.
    GFunctionModel* model = m_pSet->NewFunctionModel("Fit");
    const auto [x2, y2] = Pair({-1.0, 8.0}, {4.0, -6.0});
    ASSERT_TRUE(World()->GetDataBounds({{xColumn->GetID(), yColumn->GetID()},
                                        {x2, y2},
                                        {xColumn->GetID(), model->GetID()},
                                        {424242, y2}},
                                       xRange, yRange, false, false));
    // The points are (2, 3), (-1, 4) and (8, -6), so x runs from -1 to 8 and y from -6 to 4.
    EXPECT_EQ(xRange[0], -1.0);
    EXPECT_EQ(xRange[1], 8.0);
    EXPECT_EQ(yRange[0], -6.0);
    EXPECT_EQ(yRange[1], 4.0);
}

TEST_F(GDataWorldAccessTest, ValueAtXReadsTheNearestRow)
{
    // The three rows differ only in the trace: a number, a struck cell and an empty one, which
    // lead to the three outcomes below.
    const auto [x, y] = Pair({1.0, 2.0, 3.0}, {10.0, Cell::Struck(20.0), Cell::Empty()});
    double out[2] = {0, 0};
    // Begins at a value that no call should give back, so that a row left unwritten is noticed.
    int row = 7;
    GTracePair pair{x, y};
    // Row 0 lies nearest to 1.2, and its own cells are read, 1 and 10, with nothing worked out
    // between rows.
    EXPECT_TRUE(World()->GetValueAtX(&pair, 1.2, out, &row));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], 10.0);
    // The nearest row is struck through in the trace: no row, no value.
    EXPECT_FALSE(World()->GetValueAtX(&pair, 2.1, out, &row));
    EXPECT_EQ(row, -1);
    // An empty trace cell: the row is known, the value is not.
    EXPECT_FALSE(World()->GetValueAtX(&pair, 2.9, out, &row));
    EXPECT_EQ(row, 2);
    // A function-model trace has no cells to read here.
    GTracePair modelPair{x, m_pSet->NewFunctionModel("Fit")->GetID()};
    EXPECT_FALSE(World()->GetValueAtX(&modelPair, 1.0, out, &row));
    EXPECT_EQ(row, -1);
    // A missing pair and a missing place for the row both give false and are not read or written
    // through.
    EXPECT_FALSE(World()->GetValueAtX(nullptr, 1.0, out, &row));
    EXPECT_FALSE(World()->GetValueAtX(&pair, 1.0, out, nullptr));
}
