/*
 * Checks how a Cartesian graph turns values into pixels and back, and how its limits move under
 * autoscaling, zooming, scrolling and grouping. Most tests follow one path: a graph is built, its
 * limits are set, one operation runs, and the resulting limits, ticks or pixels are compared with
 * figures worked out by hand. A recording listener counts the bounds-changed broadcasts, and the
 * zoom depth shows whether the history was kept. Limits, scale and ticks are separate state, so
 * tests that set limits directly call UpdateScale or UpdateTicks where they need the derived
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "tests/support/CartesianGraphFixture.h"

namespace {

// An absolute tolerance, enough for limits such as 9.2 that a double can't hold exactly. Pixels
// are integers and are compared exactly instead.
constexpr double kTolerance = 1e-9;

// The arguments run xMin, xMax, yMin, yMax, whereas the GDoubleRect passed to SetLimits runs xMin,
// yMin, xMax, yMax. Limits copied from one form to the other need their middle two swapped.
void ExpectLimits(const GUIGraphCartesian* graph, double xMin, double xMax, double yMin,
                  double yMax)
{
    EXPECT_NEAR(graph->GetXMin(), xMin, kTolerance);
    EXPECT_NEAR(graph->GetXMax(), xMax, kTolerance);
    EXPECT_NEAR(graph->GetYMin(), yMin, kTolerance);
    EXPECT_NEAR(graph->GetYMax(), yMax, kTolerance);
}

// Adds a quick way to get a graph with data. Each call of PlotOf makes its own data set, columns
// and graph, so the cases of a table don't share values.
class GUIGraphCartesianScaleTest : public CartesianGraphFixture {
protected:
    // A graph plotting y against x from one data set.
    GUIGraphCartesian* PlotOf(const std::vector<Cell>& xs, const std::vector<Cell>& ys)
    {
        GDataSet* set = m_Build.Set("Run");
        GColumn* x = m_Build.Column(set, "x", xs);
        GColumn* y = m_Build.Column(set, "y", ys);
        GUIGraphCartesian* graph = AddGraph();
        graph->ClearTraces();  // nothing borrowed from the graph made before
        graph->SetBaseColumnID(Id(x), true);
        graph->AddTrace(Id(y));
        return graph;
    }
};

}  // namespace

TEST_F(GUIGraphCartesianScaleTest, ValuesMapToPixelsOfThePlotAndBack)
{
    GUIGraphCartesian* graph = AddGraph();  // 0..100 on (50, 20)-(250, 220)
    // The plot is 200 pixels wide for 100 units, 0.5 units per pixel, so 50 lands at 50 + 50 / 0.5
    // = 150. Pixels grow downward while y grows upward, so y counts from the maximum: 20 + (100 -
    // 25) / 0.5 = 170.
    EXPECT_EQ(graph->XValueToPixel(50.0), 150);
    EXPECT_EQ(graph->YValueToPixel(25.0), 170);
    EXPECT_EQ(graph->ValueToPixel(0.0, 100.0, false), GPoint(50, 20));
    EXPECT_DOUBLE_EQ(graph->XPixelToValue(150), 50.0);
    EXPECT_DOUBLE_EQ(graph->YPixelToValue(170), 25.0);
    // Distances use the scale alone, without the plot's origin: 50 pixels * 0.5 = 25 units, and 10
    // units / 0.5 = 20 pixels.
    EXPECT_DOUBLE_EQ(graph->PixelsToValueDistance(50, false), 25.0);
    EXPECT_EQ(graph->XDistanceToPixels(10.0, false), 20);
    // Far values are held ten spans out: 100 + 10 * 100 at 0.5 per pixel.
    EXPECT_EQ(graph->XValueToPixel(1e6), 50 + 2200);
    EXPECT_EQ(graph->XValueToPixel(std::numeric_limits<double>::quiet_NaN()), -1);
    // Infinity is held at 1100 like other far values, while NaN has no place and gives -1. The
    // offset is (100 - 1100) / 0.5 = -2000; adding a half and truncating toward zero makes it
    // -1999, not -2000.
    EXPECT_EQ(graph->YValueToPixel(std::numeric_limits<double>::infinity()), 20 - 1999);

    // A reversed axis maps its minimum to the left edge all the same.
    graph->SetXRange(100.0, 0.0);
    // The scale is signed on a reversed axis. Here it becomes -0.5, so 25 lies (25 - 100) / -0.5 =
    // 150 pixels from the left edge, at pixel 200. Without this call the old 0.5 would still be
    // used.
    graph->UpdateScale();
    EXPECT_EQ(graph->XValueToPixel(100.0), 50);
    EXPECT_EQ(graph->XValueToPixel(25.0), 200);

    // A scale left from before a limit change saturates instead of overflowing.
    graph->SetXRange(0.0, 100.0);
    graph->UpdateScale();
    // UpdateScale is left out on purpose: the limit is now 1e25 but the scale is still 0.5, so the
    // offset of 2e25 pixels far exceeds an int32_t and must stop at its largest value.
    graph->SetXMax(1e25);
    EXPECT_EQ(graph->XValueToPixel(1e25), 2147483647);

    // A zero-sized plot keeps the old scale; no scale at all answers -1.
    graph->SetPlotRect(GRect(50, 20, 50, 20));
    // A plot without width or height would give a division by zero, so the 0.5 from before must
    // survive, even though the x maximum is now 1e25.
    graph->UpdateScale();
    EXPECT_DOUBLE_EQ(graph->GetXUnitsPerPixel(), 0.5);
    GUIGraphCartesian fresh;
    EXPECT_EQ(fresh.XValueToPixel(1.0), -1);
    EXPECT_EQ(fresh.YValueToPixel(1.0), -1);
}

// The mapping is computed without library calls for speed; it must give the pixel the plain
// formula gives (held ten spans out, truncated after adding a half, saturated), on random
// limits, plot sizes and values, from tiny to enormous, either way round.
TEST_F(GUIGraphCartesianScaleTest, PixelsAreThoseOfThePlainFormulaOnRandomValues)
{
    // Pixels run from min on x, and down from max on y.
    const auto plainPixel = [](double value, double min, double max, bool down,
                               double unitsPerPixel, int32_t origin) {
        // Zero units per pixel means there is no scale to divide by. This and NaN must be caught
        // first, as neither can give a meaningful offset.
        if (unitsPerPixel == 0.0 || std::isnan(value))
            return -1;
        // The band is measured from the limits in either order. For 0..100 or 100..0 the span is
        // 100 and values are held to -1000..1100, which is why min and max are sorted only for the
        // clamp and not for the offset.
        const double span = std::fabs(max - min) * GUIGraphCartesian::kPixelBandSpans;
        const double held = std::clamp(value, std::min(min, max) - span, std::max(min, max) + span);
        const double offset = down ? max - held : held - min;
        // Truncation comes before the origin is added; doing it afterwards would round negative
        // offsets differently. An offset of -1999.5 becomes -1999 and then, with origin 20, -1979.
        return TruncateToInt32(std::trunc(offset / unitsPerPixel + 0.5) + origin);
    };
    // The fixed seed lets a failing trial be repeated with the same library.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Magnitudes run from about 1e-12 to 1e24, so limits and values of very different size meet in
    // one trial.
    std::uniform_int_distribution<int> exponent(-12, 24);
    std::uniform_int_distribution<int> size(1, 3000);
    const auto wide = [&] { return unit(random) * std::pow(10.0, exponent(random)); };
    const double specials[] = {0.0,
                               -0.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               1e300,
                               -1e300};
    GUIGraphCartesian* graph = AddGraph();
    for (int trial = 0; trial < 400; ++trial) {
        const double a = wide();
        // About one trial in eight gives x equal limits, to cover an axis with no span.
        const double b = random() % 8 == 0 ? a : a + wide();
        const double c = wide();
        const double d = c + wide();
        const int32_t left = static_cast<int32_t>(random() % 500);
        const int32_t top = static_cast<int32_t>(random() % 500);
        graph->SetXRange(a, b);
        graph->SetYRange(c, d);
        graph->SetPlotRect(GRect(left, top, left + size(random), top + size(random)));
        graph->UpdateScale();
        // The limits are read back because the setters may change what they are given, such as
        // tiny numbers stored as 0. The formula has to start from the numbers the graph really
        // holds.
        const double xMin = graph->GetXMin(), xMax = graph->GetXMax();
        const double yMin = graph->GetYMin(), yMax = graph->GetYMax();
        for (int k = 0; k < 60; ++k) {
            // The first seven values are the special ones. After that, every third value lies
            // between one span before xMin and one span past xMax, since the factor runs from -1
            // to 2; the rest are of any magnitude and mostly fall far outside.
            const double value = k < 7        ? specials[k]
                                 : k % 3 == 0 ? xMin + (xMax - xMin) * (unit(random) * 1.5 + 0.5)
                                              : wide();
            // The expected pixel uses the graph's own units per pixel, so this test checks the
            // mapping only, not how UpdateScale arrives at the scale.
            ASSERT_EQ(graph->XValueToPixel(value),
                      plainPixel(value, xMin, xMax, false, graph->GetXUnitsPerPixel(), left))
                << "x " << value << " in " << xMin << ".." << xMax;
            ASSERT_EQ(graph->YValueToPixel(value),
                      plainPixel(value, yMin, yMax, true, graph->GetYUnitsPerPixel(), top))
                << "y " << value << " in " << yMin << ".." << yMax;
        }
    }
}

TEST_F(GUIGraphCartesianScaleTest, LimitsAreStoredWithinTheMagnitudeBounds)
{
    GUIGraphCartesian* graph = AddGraph();
    // A limit beyond 1e25 in magnitude is cut to that bound with its sign kept, a tiny one such as
    // 1e-30 becomes 0, and NaN is stored as 0, so later arithmetic on limits starts from finite
    // numbers.
    graph->SetXMin(1e30);
    EXPECT_EQ(graph->GetXMin(), 1e25);
    graph->SetXMin(1e-30);
    EXPECT_EQ(graph->GetXMin(), 0.0);
    graph->SetYMax(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(graph->GetYMax(), -1e25);
    graph->SetYMin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(graph->GetYMin(), 0.0);
    // The maximum may lie below the minimum: the setters bound each limit by itself and don't
    // reorder the pair.
    EXPECT_EQ(graph->GetLimits(), GDoubleRect(0.0, 0.0, 100.0, -1e25));
}

TEST_F(GUIGraphCartesianScaleTest, AutoscaleCasesWorkedByHand)
{
    // One row holds the data, the mode stored on each axis, the argument given to Autoscale, and
    // the expected limits and number of broadcasts.
    struct Case {
        const char* name;
        std::vector<Cell> xs;
        std::vector<Cell> ys;
        int32_t xMode;
        int32_t yMode;
        int32_t argument;
        bool bars;
        double xMin, xMax, yMin, yMax;
        int broadcasts;
    };
    // Arguments 0 and 1 apply to both axes whatever their stored modes; argument 3 leaves each
    // axis to its own mode, where 2 keeps the limits as they are. With argument 1, data 5..9 gives
    // 0..9.2: one end is pinned to zero and the other goes 0.2 past the data. Data below zero
    // mirrors this. A single x value of 3 gets one unit on either side, 2..4. A row expects no
    // broadcast when its limits end at the 0..100 they started from.
    const std::vector<Case> cases = {
        {"from 0 above zero", {5.0, 9.0}, {5.0, 9.0}, 0, 0, 1, false, 0, 9.2, 0, 9.2, 1},
        {"from 0 below zero", {-9.0, -5.0}, {-9.0, -5.0}, 0, 0, 1, false, -9.2, 0, -9.2, 0, 1},
        {"nice bounds", {2.3, 9.3}, {0.0, 9.3}, 0, 0, 0, false, 2, 11, 0, 11, 1},
        {"one x value", {3.0, 3.0}, {0.0, 9.3}, 0, 0, 0, false, 2, 4, 0, 11, 1},
        {"bars padded", {1.0, 2.0, 3.0, 4.0}, {2.3, 9.3, 5, 5}, 0, 0, 3, true, 0.6, 4.6, 2, 11, 1},
        {"x manual", {2.3, 9.3}, {2.3, 9.3}, 2, 0, 3, false, 0, 100, 2, 11, 1},
        {"both manual", {2.3, 9.3}, {2.3, 9.3}, 2, 2, 3, false, 0, 100, 0, 100, 0},
        {"manual overridden", {2.3, 9.3}, {2.3, 9.3}, 2, 2, 0, false, 2, 11, 2, 11, 1},
        {"no data", {"a"}, {Cell::Empty()}, 2, 2, 0, false, 0, 100, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUIGraphCartesian* graph = PlotOf(c.xs, c.ys);
        graph->SetXAutoscaleMode(c.xMode);
        graph->SetYAutoscaleMode(c.yMode);
        graph->SetBarGraph(c.bars);
        // Zooming puts one entry in the history, and SetLimits then brings the window back to
        // 0..100. The depth afterwards shows whether Autoscale cleared the history.
        graph->ZoomIn();
        graph->SetLimits(GDoubleRect(0.0, 0.0, 100.0, 100.0));
        // The listener is added after the setup, so it counts only what Autoscale broadcasts.
        RecordingObject* listener = Listen(graph);
        graph->Autoscale(c.argument);
        ExpectLimits(graph, c.xMin, c.xMax, c.yMin, c.yMax);
        EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), c.broadcasts);
        // A change empties the zoom history; a graph left alone keeps it.
        EXPECT_EQ(graph->GetZoomDepth(), c.broadcasts == 0 ? 1 : 0);
        // An argument that overrides the modes does so for this one call; the stored mode stays.
        EXPECT_EQ(graph->GetXAutoscaleMode(), c.xMode);
    }
}

TEST_F(GUIGraphCartesianScaleTest, WithoutDataBothAxesFallBackToHundred)
{
    GUIGraphCartesian* graph = AddGraph();
    graph->SetYRange(5.0, 7.0);
    // A manual axis normally keeps its limits. The zoom below moves x to 25..75, and x must still
    // return to 0..100, so without data even a manual axis is reset.
    graph->SetXAutoscaleMode(kAutoscaleManual);
    graph->ZoomIn();
    RecordingObject* listener = Listen(graph);
    graph->Autoscale(kAutoscaleEachAxisOwnMode);
    ExpectLimits(graph, 0, 100, 0, 100);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 1);
    EXPECT_EQ(graph->GetZoomDepth(), 0);
    EXPECT_EQ(graph->GetXTicks().size(), 6u);
}

TEST_F(GUIGraphCartesianScaleTest, BarWidthIsHalfTheSmallestSpacing)
{
    // The gaps are 2, 0, 0.5 and 2.5. The zero gap between the two equal values is passed over,
    // otherwise the bars would have no width; half of 0.5 gives 0.25.
    EXPECT_DOUBLE_EQ(PlotOf({1.0, 3.0, 3.0, 3.5, 6.0}, {1.0, 2.0, 3.0, 4.0, 5.0})->GetBarWidth(),
                     0.25);
    // Two equal x values leave no spacing to halve, so the width falls back to 0.5.
    EXPECT_DOUBLE_EQ(PlotOf({2.0, 2.0}, {1.0, 2.0})->GetBarWidth(), 0.5);
    EXPECT_DOUBLE_EQ(AddGraph()->GetBarWidth(), 0.5);
}

TEST_F(GUIGraphCartesianScaleTest, ZoomInTwiceAndOutTwiceRestoresTheWindow)
{
    GUIGraphCartesian* graph = AddGraph();
    RecordingObject* listener = Listen(graph);
    // Without a selection, zooming in keeps the middle half of each axis: 0..100 becomes 25..75,
    // then 37.5..62.5.
    graph->ZoomIn();
    ExpectLimits(graph, 25, 75, 25, 75);
    graph->ZoomIn();
    ExpectLimits(graph, 37.5, 62.5, 37.5, 62.5);
    EXPECT_EQ(graph->GetZoomDepth(), 2);
    graph->ZoomOut();
    ExpectLimits(graph, 25, 75, 25, 75);
    graph->ZoomOut();
    ExpectLimits(graph, 0, 100, 0, 100);
    EXPECT_FALSE(graph->HasSelection());
    // With an empty history the window doubles about its centre.
    graph->ZoomOut();
    // The width of 100 doubles to 200 about the centre 50, giving -50..150.
    ExpectLimits(graph, -50, 150, -50, 150);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 5);
    // Zooming refreshes the scale by itself: 200 units over 200 pixels is 1.0, with no call of
    // UpdateScale here.
    EXPECT_DOUBLE_EQ(graph->GetXUnitsPerPixel(), 1.0);
}

TEST_F(GUIGraphCartesianScaleTest, SelectionZoomKeepsTheAxisDirection)
{
    GUIGraphCartesian* graph = AddGraph();
    // With x running from 100 down to 0, the selection's 20..40 must become 40..20, or the zoom
    // would turn the axis round.
    graph->SetXRange(100.0, 0.0);
    graph->SetSelectionRect(GDoubleRect(20.0, 10.0, 40.0, 30.0), false);
    graph->ZoomIn();
    ExpectLimits(graph, 40, 20, 10, 30);
    EXPECT_FALSE(graph->HasSelection());
    graph->ZoomOut();
    ExpectLimits(graph, 100, 0, 0, 100);
    // A history entry holds the selection along with the limits, so zooming out brings back both.
    EXPECT_TRUE(graph->HasSelection());
    EXPECT_EQ(graph->GetSelectionRect(), GDoubleRect(20.0, 10.0, 40.0, 30.0));
}

TEST_F(GUIGraphCartesianScaleTest, TooSmallASelectionIsRefusedButRemembered)
{
    GUIGraphCartesian* graph = AddGraph();             // 0.5 units per pixel
    const GDoubleRect narrow(10.0, 10.0, 12.0, 60.0);  // 4 pixels wide
    graph->SetSelectionRect(narrow, false);
    RecordingObject* listener = Listen(graph);
    // The selection is 100 pixels tall but only 4 wide, and one narrow side is enough to refuse
    // it. The history still gains an entry, while the limits stay and nothing is broadcast.
    graph->ZoomIn();
    ExpectLimits(graph, 0, 100, 0, 100);
    EXPECT_EQ(graph->GetZoomDepth(), 1);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 0);
    // The selection is switched off by hand, so that finding it again after ZoomOut proves it came
    // from the history.
    graph->SetHasSelection(false);
    graph->ZoomOut();
    ExpectLimits(graph, 0, 100, 0, 100);
    EXPECT_TRUE(graph->HasSelection());
    EXPECT_EQ(graph->GetSelectionRect(), narrow);
    EXPECT_EQ(graph->GetZoomDepth(), 0);
}

TEST_F(GUIGraphCartesianScaleTest, TicksShareOneMinorCountAndScrollByAMinorStep)
{
    GUIGraphCartesian* graph = AddGraph();
    graph->SetLimits(GDoubleRect(0.0, 5.0, 10.0, 5.0));  // y has no ticks
    // The 7s are there to be overwritten. The x ticks set the count to 1, and the y axis, having
    // no ticks of its own, ends with that same 1.
    graph->SetXMinorTickCount(7);
    graph->SetYMinorTickCount(7);
    graph->UpdateTicks();
    EXPECT_EQ(graph->GetXTicks(), (std::vector<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(graph->GetXMinorTickCount(), 1);
    EXPECT_TRUE(graph->GetYTicks().empty());
    EXPECT_EQ(graph->GetYMinorTickCount(), 1);  // what the x run left
    // Major ticks 2 apart with one minor tick between them give a step of 2 / (1 + 1) = 1. Without
    // ticks the step is 0.
    EXPECT_DOUBLE_EQ(graph->GetXMinorStep(), 1.0);
    EXPECT_DOUBLE_EQ(graph->GetYMinorStep(), 0.0);

    // Gives the history an entry, so that the depth of 0 after the scroll shows that scrolling
    // empties it.
    graph->ZoomIn();
    graph->SetLimits(GDoubleRect(0.0, 5.0, 10.0, 5.0));
    RecordingObject* listener = Listen(graph);
    graph->ScrollXLeft();
    ExpectLimits(graph, -1, 9, 5, 5);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 1);
    EXPECT_EQ(graph->GetZoomDepth(), 0);
    graph->ScrollXRight();
    graph->ScrollXRight();
    ExpectLimits(graph, 1, 11, 5, 5);
    graph->ScrollYUp();  // fewer than two y ticks: nothing
    ExpectLimits(graph, 1, 11, 5, 5);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 3);
}

TEST_F(GUIGraphCartesianScaleTest, TickSpanAndLayout)
{
    GUIGraphCartesian* graph = AddGraph();
    graph->SetLimits(GDoubleRect(0.5, 0.0, 9.5, 100.0));
    graph->UpdateTicks();  // x ticks 0, 2, ..., 10
    // The ticks at 0 and 10 lie outside 0.5..9.5, so the span runs from the first tick within the
    // limits, 2, to the last, 8. A tick exactly on a limit counts as within, as y shows.
    EXPECT_EQ(graph->GetXTickSpan(), (GValueRange{2.0, 8.0}));
    EXPECT_EQ(graph->GetYTickSpan(), (GValueRange{0.0, 100.0}));
    // The ticks are still 0..10 after this change, and none falls in 0.1..0.2. The search for the
    // first one ends at 10 and the search for the last at 0.
    graph->SetXRange(0.1, 0.2);  // no tick within the limits: the ends swap
    EXPECT_EQ(graph->GetXTickSpan(), (GValueRange{10.0, 0.0}));

    graph->SetLimits(GDoubleRect(0.0, 0.0, 100.0, 100.0));
    const GTickLayout layout = graph->GetTickLayout(GRect(0, 0, 100, 100), false);
    EXPECT_EQ(layout.m_XMajor, (std::vector<int32_t>{0, 20, 40, 60, 80, 100}));
    // One minor tick follows each major one, the last included, so 110 lies beyond the 100-pixel
    // plot.
    EXPECT_EQ(layout.m_XMinor, (std::vector<int32_t>{10, 30, 50, 70, 90, 110}));
    EXPECT_EQ(layout.m_YMajor, (std::vector<int32_t>{100, 80, 60, 40, 20, 0}));
    EXPECT_EQ(layout.m_nMajorStyle, 1);
    EXPECT_EQ(layout.m_nMinorStyle, 3);
    // Asking for the layout also makes the given rectangle the graph's plot, so it isn't a plain
    // query.
    EXPECT_EQ(graph->GetPlotRect(), GRect(0, 0, 100, 100));
}

TEST_F(GUIGraphCartesianScaleTest, LimitTextsFollowTheSpanOrTheTextAxis)
{
    GUIGraphCartesian* graph = AddGraph();
    // The decimals depend on the span: 10 units are written without any, 5 units with one.
    graph->SetLimits(GDoubleRect(0.0, 0.0, 10.0, 5.0));
    EXPECT_EQ(graph->GetXMinText(), "0");
    EXPECT_EQ(graph->GetXMaxText(), "10");
    EXPECT_EQ(graph->GetYMinText(), "0.0");
    EXPECT_EQ(graph->GetYMaxText(), "5.0");

    GDataSet* set = m_Build.Set("Names");
    GColumn* names = m_Build.Column(set, "Name", {"red", "green", "blue"});
    ASSERT_TRUE(names->IsTextColumn());
    graph->SetBaseColumnID(Id(names), false);
    graph->SetXRange(1.0, 3.0);
    // On a text column the limits are positions in the column, so the expected text is asked of
    // the column itself.
    EXPECT_EQ(graph->GetXMinText(), names->GetAxisLabelForPosition(1.0));
    EXPECT_EQ(graph->GetXMaxText(), names->GetAxisLabelForPosition(3.0));
}

TEST_F(GUIGraphCartesianScaleTest, GroupedGraphsOfOneXColumnNameShareTheirXLimits)
{
    GDataSet* set = m_Build.Set("Run");
    // Two columns in different data sets carry the same name. Sharing goes by that name, not by
    // the column's ID, so a and b belong together while c, plotted against Depth, stays apart.
    GColumn* time = m_Build.Column(set, "Time", {0.0, 1.0});
    GDataSet* other = m_Build.Set("Other");
    GColumn* time2 = m_Build.Column(other, "Time", {0.0, 1.0});
    GColumn* depth = m_Build.Column(other, "Depth", {0.0, 1.0});
    auto* group = new GUIGroup(GObjectTypeCode::kPageGroup, Page());
    Page()->AddChild(group);
    GUIGraphCartesian* a = AddGraph(group);
    GUIGraphCartesian* b = AddGraph(group);
    GUIGraphCartesian* c = AddGraph(group);
    a->SetBaseColumnID(Id(time), false);
    b->SetBaseColumnID(Id(time2), false);
    c->SetBaseColumnID(Id(depth), false);
    GraphBrain()->m_GroupNotices.clear();

    a->SetXMin(3.0);
    EXPECT_EQ(b->GetXMin(), 3.0);
    EXPECT_EQ(c->GetXMin(), 0.0);
    using Notice = std::pair<int32_t, int32_t>;
    // The graph that was changed announces first, then the one that followed it. Each appears
    // once, so b's own announcement doesn't set a off again.
    EXPECT_EQ(GraphBrain()->m_GroupNotices,
              (std::vector<Notice>{{GGraphMsg::kGraphXMinChange, Id(a)},
                                   {GGraphMsg::kGraphXMinChange, Id(b)}}));

    // Only the x extent of a selection is shared.
    a->SetSelectionRect(GDoubleRect(4.0, 5.0, 6.0, 7.0), false);
    // The graph passed with the message is where b reads the selection from. It takes 4..6 for x
    // and keeps its own 0 for y.
    b->Message(GGraphMsg::kGraphSelectionChanged, a);
    EXPECT_EQ(b->GetSelectionRect(), GDoubleRect(4.0, 0.0, 6.0, 0.0));

    // A graph on its own announces nothing.
    GUIGraphCartesian* alone = AddGraph();
    GraphBrain()->m_GroupNotices.clear();
    alone->SetXMin(7.0);
    EXPECT_TRUE(GraphBrain()->m_GroupNotices.empty());
}

TEST_F(GUIGraphCartesianScaleTest, DataBeyondTheViewOnEitherSide)
{
    GUIGraphCartesian* graph = PlotOf({0.0, 5.0, 10.0}, {1.0, 2.0, 3.0});
    const int32_t trace = graph->GetTraceIDs().front();
    // On this reversed axis the value 10 lies left of 8 and the value 0 lies right of 2, so both
    // sides have hidden data.
    graph->SetXRange(8.0, 2.0);
    EXPECT_TRUE(graph->HasDataLeftOfView(trace));
    EXPECT_TRUE(graph->HasDataRightOfView(trace));
    // Points exactly on the limits count as visible, so neither side reports anything.
    graph->SetXRange(0.0, 10.0);
    EXPECT_FALSE(graph->HasDataLeftOfView(trace));
    EXPECT_FALSE(graph->HasDataRightOfView(trace));
}
