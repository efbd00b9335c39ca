// A line joined by pixel columns sets exactly the pixels of the point-by-point line, with thin
// and wide pens, including a trace's last column, where no following segment draws the leaving
// point: written-out runs for each way a column can be left, then random walks over a few
// columns, and lines through points in random order, which reach the canvas as one polyline.
#include "GSource/Graphs/GPixelColumnLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "GSource/Drawing/stSetPen.h"
#include "Platform/Canvas.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

namespace {

using Points = std::vector<Platform::CanvasPoint>;

std::vector<uint8_t> Drawn(const Points& points, bool join, int width = 1)
{
    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(40, 40);
    stSetPen pen(image.get(), Platform::CanvasPen{Platform::PS_SOLID, width, 0});
    GPixelColumnLine line(image.get(), join, width > 1);
    line.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        line.LineTo(points[i]);
    line.Flush();
    return image->GetPixelRows24();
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
        EXPECT_TRUE(Drawn(points, true) == Drawn(points, false));
        for (int width = 2; width <= 6; ++width)
            EXPECT_TRUE(Drawn(points, true, width) == Drawn(points, false, width)) << width;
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
        ASSERT_TRUE(Drawn(points, true) == Drawn(points, false)) << "walk " << walk;
        for (int width = 2; width <= 6; ++width)
            ASSERT_TRUE(Drawn(points, true, width) == Drawn(points, false, width))
                << "walk " << walk << " width " << width;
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
        GPixelColumnLine line(&canvas, true, width > 1);
        line.MoveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            line.LineTo(points[i]);
        line.Flush();
        EXPECT_TRUE(canvas.CallsNamed("LineTo").empty()) << width;
        EXPECT_EQ(canvas.CallsNamed("Polyline").size(), 1u) << width;
        EXPECT_TRUE(Drawn(points, true, width) == Drawn(points, false, width)) << width;
    }
}
