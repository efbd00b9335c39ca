// A line joined by pixel columns sets exactly the pixels of the point-by-point line, with thin
// and wide pens, including a trace's last column, where no following segment draws the leaving
// point: written-out runs for each way a column can be left, then random walks over a few
// columns, and lines through points in random order, which reach the canvas as one polyline.
#include "GSource/Graphs/GPixelColumnLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "GSource/Drawing/stSetPen.h"
#include "Platform/Canvas.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

namespace {

using Points = std::vector<Platform::CanvasPoint>;

// The line through the points, drawn on the canvas.
void Trace(Platform::Canvas* canvas, const Points& points, bool join, int width)
{
    GPixelColumnLine line(canvas, join, width > 1);
    line.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        line.LineTo(points[i]);
    line.Flush();
}

std::vector<uint8_t> Drawn(const Points& points, bool join, int width = 1)
{
    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(40, 40);
    stSetPen pen(image.get(), Platform::CanvasPen{Platform::PS_SOLID, width, 0});
    Trace(image.get(), points, join, width);
    return image->GetPixelRows24();
}

// The first pen width, of 1 to 6, at which the joined line's pixels differ from those of the
// point-by-point line; 0 when none does.
int FirstDifferingWidth(const Points& points)
{
    for (int width = 1; width <= 6; ++width) {
        if (Drawn(points, true, width) != Drawn(points, false, width))
            return width;
    }
    return 0;
}

}  // namespace

TEST(GPixelColumnLineTest, EveryWayOfLeavingAColumnSetsThePointByPointPixels)
{
    EnsureGuiApplication();
    const Points cases[] = {
        {{5, 5}, {5, 3}, {5, 4}},          // leaves inside the covered rows
        {{5, 3}, {5, 6}},                  // leaves just below them
        {{5, 6}, {5, 3}},                  // leaves just above them
        {{5, 3}, {5, 6}, {5, 4}, {5, 6}},  // leaves at the lowest covered row
        {{5, 6}, {5, 3}, {5, 5}, {5, 3}},  // leaves at the highest covered row
        {{5, 2}, {5, 9}, {5, 2}},          // back where it entered
        {{5, 4}, {5, 4}, {5, 4}},          // one pixel only
        {{1, 5}, {1, 3}, {2, 7}, {2, 2}, {2, 4}, {6, 4}, {6, 9}, {6, 8}},  // three columns
    };
    for (const Points& points : cases) {
        SCOPED_TRACE(testing::PrintToString(points.size()) + " points from " +
                     testing::PrintToString(points.front().y));
        EXPECT_EQ(FirstDifferingWidth(points), 0);
    }
}

TEST(GPixelColumnLineTest, RandomWalksOverFewColumnsSetThePointByPointPixels)
{
    EnsureGuiApplication();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> column(0, 9);
    std::uniform_int_distribution<int> row(-3, 42);  // a little beyond the image too
    std::uniform_int_distribution<int> stay(0, 3);
    for (int walk = 0; walk < 300; ++walk) {
        Points points{{10 + column(random), row(random)}};
        for (int i = 0; i < 40; ++i) {
            const int x = stay(random) != 0 ? points.back().x : 10 + column(random);
            points.push_back({x, row(random)});
        }
        ASSERT_EQ(FirstDifferingWidth(points), 0) << "walk " << walk;
    }
}

TEST(GPixelColumnLineTest, UnorderedPointsReachTheCanvasAsOnePolylineOfTheSamePixels)
{
    EnsureGuiApplication();
    std::mt19937 random(23);
    std::uniform_int_distribution<int> coordinate(-3, 42);
    Points points;
    for (int i = 0; i < 400; ++i)
        points.push_back({coordinate(random), coordinate(random)});
    for (int width : {1, 2, 3, 6}) {
        RecordingCanvas canvas(Platform::CanvasSize{40, 40});
        Trace(&canvas, points, true, width);
        EXPECT_TRUE(canvas.CallsNamed("LineTo").empty()) << width;
        EXPECT_EQ(canvas.CallsNamed("Polyline").size(), 1u) << width;
        EXPECT_TRUE(Drawn(points, true, width) == Drawn(points, false, width)) << width;
    }
}

namespace {

// The points with x and y exchanged.
Points Transposed(Points points)
{
    for (Platform::CanvasPoint& point : points)
        std::swap(point.x, point.y);
    return points;
}

}  // namespace

TEST(GPixelColumnLineTest, EveryWayOfLeavingARowSetsThePointByPointPixels)
{
    EnsureGuiApplication();
    const Points cases[] = {
        {{5, 5}, {3, 5}, {4, 5}},          // leaves inside the covered columns
        {{3, 5}, {6, 5}},                  // leaves just right of them
        {{6, 5}, {3, 5}},                  // leaves just left of them
        {{3, 5}, {6, 5}, {4, 5}, {6, 5}},  // leaves at the rightmost covered column
        {{6, 5}, {3, 5}, {5, 5}, {3, 5}},  // leaves at the leftmost covered column
        {{2, 5}, {9, 5}, {2, 5}},          // back where it entered
        {{4, 4}, {4, 4}, {7, 4}, {7, 4}},  // a repeated pixel before and after the run
        {{5, 1}, {3, 1}, {7, 2}, {2, 2}, {4, 2}, {4, 6}, {9, 6}, {8, 6}},  // three rows
        {{5, 1}, {5, 3}, {8, 3}, {8, 9}, {1, 9}, {1, 9}, {1, 2}},  // columns and rows in turn
    };
    for (const Points& points : cases) {
        SCOPED_TRACE(testing::PrintToString(points.size()) + " points from " +
                     testing::PrintToString(points.front().x));
        EXPECT_EQ(FirstDifferingWidth(points), 0);
        EXPECT_EQ(FirstDifferingWidth(Transposed(points)), 0);
    }
}

TEST(GPixelColumnLineTest, RandomWalksOverFewRowsSetThePointByPointPixels)
{
    EnsureGuiApplication();
    std::mt19937 random(13);
    std::uniform_int_distribution<int> rowOf(0, 9);
    std::uniform_int_distribution<int> column(-3, 42);  // a little beyond the image too
    std::uniform_int_distribution<int> move(0, 5);
    for (int walk = 0; walk < 300; ++walk) {
        Points points{{column(random), 10 + rowOf(random)}};
        for (int i = 0; i < 40; ++i) {
            // Mostly along the row; now and then along the column or to a new row.
            const int step = move(random);
            const Platform::CanvasPoint last = points.back();
            if (step == 0)
                points.push_back({column(random), 10 + rowOf(random)});
            else if (step == 1)
                points.push_back({last.x, 10 + rowOf(random)});
            else if (step == 2)
                points.push_back(last);
            else
                points.push_back({column(random), last.y});
        }
        ASSERT_EQ(FirstDifferingWidth(points), 0) << "walk " << walk;
    }
}

// Points sorted by y, as a sort of the trace's column leaves them: each row's points, in any
// column order, join into one run of at most four points, and the pixels stay the same.
TEST(GPixelColumnLineTest, PointsSortedByRowReachTheCanvasAsAFewPointsARow)
{
    EnsureGuiApplication();
    std::mt19937 random(29);
    std::uniform_int_distribution<int> column(-3, 42);
    constexpr int kRows = 30;
    constexpr int kPointsARow = 40;
    Points points;
    for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < kPointsARow; ++i)
            points.push_back({column(random), row + 5});
    for (int width : {1, 3}) {
        RecordingCanvas canvas(Platform::CanvasSize{40, 40});
        Trace(&canvas, points, true, width);
        std::size_t drawnPoints = 0;
        for (const auto& call : canvas.CallsNamed("Polyline"))
            drawnPoints += call.values.size() / 2;
        EXPECT_LE(drawnPoints, std::size_t{4 * kRows}) << width;
        EXPECT_TRUE(Drawn(points, true, width) == Drawn(points, false, width)) << width;
    }
}
