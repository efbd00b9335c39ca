#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Graphs/GHistogramOSData.h"
#include "Platform/Canvas.h"
#include "tests/support/FFTGraphFixture.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/HistogramDrawing.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/TraceColors.h"

using Platform::CanvasRect;

namespace {

// Text 10 pixels a character; the graph's text height is 20 pixels.
class GUIGraphFFTDrawTest : public HistogramDrawing<FFTGraphFixture> {
protected:
    // The filled rectangles narrower than the frame's background, with their colours.
    std::vector<std::pair<CanvasRect, std::int64_t>> Bars() const
    {
        std::vector<std::pair<CanvasRect, std::int64_t>> bars;
        for (const RecordedCall& call : m_Canvas.CallsNamed("FillSolidRect")) {
            const CanvasRect r{
                static_cast<int32_t>(call.values[0]), static_cast<int32_t>(call.values[1]),
                static_cast<int32_t>(call.values[2]), static_cast<int32_t>(call.values[3])};
            if (r.right - r.left < 100)
                bars.emplace_back(r, call.values[4]);
        }
        return bars;
    }
    // Segments standing on the plot's last row: the spectrum's lines.
    std::vector<CanvasRect> Lines(const GRect& plot) const
    {
        std::vector<CanvasRect> lines;
        for (const CanvasRect& s : m_Canvas.Segments()) {
            if (s.left == s.right && s.top == plot.bottom - 1 && s.left > plot.left &&
                s.left < plot.right)
                lines.push_back(s);
        }
        return lines;
    }
    // The graph at (1, 1, 6, 5) inches, plot (204, 150, 570, 436), with both axes fixed.
    void FixAxes(GUIGraphFFT* graph, double fMax, double mMax)
    {
        graph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
        GFFTGraphOptions options = graph->GetOptions();
        options.dataColumnIDsSet = false;
        options.frequencyScaling = kHistogramManual;
        options.frequencyMinimum = 0.0;
        options.frequencyMaximum = fMax;
        options.magnitudeScaling = kHistogramManual;
        options.magnitudeMinimum = 0.0;
        options.magnitudeMaximum = mMax;
        graph->SetOptions(options, false);
    }
    // The frequency and magnitude of the k-th spectrum's rows.
    std::vector<std::pair<double, double>> Rows(const GUIGraphFFT* graph, std::size_t k = 0) const
    {
        const std::vector<double> f = Bins(graph, k);
        const std::vector<double> m = Counts(graph, k);
        std::vector<std::pair<double, double>> rows;
        for (std::size_t i = 0; i < std::min(f.size(), m.size()); ++i)
            rows.emplace_back(f[i], m[i]);
        return rows;
    }
    // Worked by hand for the plot above: a value's distance in pixels, rounded half up.
    static int32_t X(double f, double unitsPerPixel)
    {
        return 204 + static_cast<int32_t>(std::floor(f / unitsPerPixel + 0.5));
    }
    // Rows beyond the plot are held one above its top and at its last row.
    static int32_t Y(double m, double unitsPerPixel)
    {
        return std::clamp(436 - static_cast<int32_t>(std::floor(m / unitsPerPixel + 0.5)), 149,
                          435);
    }
};

}  // namespace

TEST_F(GUIGraphFFTDrawTest, TheLayoutIgnoresTheTextScaleAndTheTitlesReadFrequencyAndAmplitude)
{
    GUIGraphFFT* graph = NewFFTGraph();
    graph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
    Draw(graph);
    // Worked by hand at 100 pixels an inch, text 0.2 inch high, ticks 0.14 inch: margins
    // 0.1 + 0.4 (title) on top, 0.4 + 0.1 + 0.14 below, 0.8 + 0.1 + 0.14 left, 0.2 + 0.1 right.
    EXPECT_EQ(graph->GetPlotRect(), GRect(204, 150, 570, 436));
    // Clipped to exactly the bounds.
    const std::vector<RecordedCall> clips = m_Canvas.CallsNamed("IntersectClipRect");
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(std::vector<std::int64_t>(clips[0].values.begin(), clips[0].values.begin() + 4),
              (std::vector<std::int64_t>{100, 100, 600, 500}));
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Frequency"), texts.end());
    for (const char* histogramText : {"Bin Size", "Bins"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), histogramText), texts.end());
    // The plot's outline, and no spectrum without data.
    const std::vector<CanvasRect> segments = m_Canvas.Segments();
    for (const CanvasRect& side : {CanvasRect{204, 150, 570, 150}, CanvasRect{570, 150, 570, 436},
                                   CanvasRect{570, 436, 204, 436}, CanvasRect{204, 436, 204, 150}})
        EXPECT_NE(std::find(segments.begin(), segments.end(), side), segments.end());
    EXPECT_TRUE(Bars().empty());
    EXPECT_EQ(graph->GetOSRecord()->m_pDC, nullptr);

    graph->SetTitle("");
    Brain()->SetLargeText(true);
    Draw(graph);
    EXPECT_EQ(graph->GetPlotRect(), GRect(204, 110, 570, 436));
}

TEST_F(GUIGraphFFTDrawTest, AStepOfTenPixelsDrawsBarsFivePixelsWideTwoRightOfTheFrequency)
{
    GColumn* signal = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    signal->SetColor(kRed);
    GUIGraphFFT* graph = NewFFTGraph();
    // 366 pixels for 18.3: 0.05 a pixel, so the step of 0.5 spans 10 pixels and w = 11.
    FixAxes(graph, 18.3, 0.5);
    Draw(graph);
    const double yUnits = 0.5 / 286.0;
    std::vector<std::pair<CanvasRect, std::int64_t>> expected;
    for (const auto& [f, m] : Rows(graph)) {
        const int32_t px = X(f, 0.05);
        expected.push_back({CanvasRect{px + 2, Y(m, yUnits), px + 7, 435}, ColorToCOLORREF(kRed)});
    }
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(Bars(), expected);

    // 366 pixels for 91.5: the step spans 2 pixels, so each magnitude is a line.
    FixAxes(graph, 91.5, 0.5);
    Draw(graph);
    EXPECT_TRUE(Bars().empty());
    std::vector<CanvasRect> lines;
    for (const auto& [f, m] : Rows(graph)) {
        const int32_t px = X(f, 0.25);
        if (px > 204)
            lines.push_back(CanvasRect{px, 435, px, Y(m, yUnits)});
    }
    EXPECT_EQ(Lines(graph->GetPlotRect()), lines);
}

TEST_F(GUIGraphFFTDrawTest, TheSmallestStepOfAllSpectraSetsTheBarWidth)
{
    GColumn* coarse = AddRun("A", "Coarse", 16, 0.03125, 4.0);  // steps of 1.0
    coarse->SetColor(kBlue);
    GUIGraphFFT* graph = NewFFTGraph();
    FixAxes(graph, 18.3, 0.5);
    Draw(graph);
    // A step of 20 pixels alone: bars 10 wide, 5 right of the frequency.
    ASSERT_FALSE(Bars().empty());
    const CanvasRect first = Bars().front().first;
    EXPECT_EQ(first.right - first.left, 10);
    EXPECT_EQ(first.left, X(Rows(graph).front().first, 0.05) + 5);

    GColumn* fine = AddRun("B", "Fine", 16, 0.0625, 2.0);  // steps of 0.5
    graph->AddColumns({fine->GetID()});
    ASSERT_EQ(graph->GetTraces().size(), 2u);
    Draw(graph);
    for (const auto& [bar, color] : Bars())
        EXPECT_EQ(bar.right - bar.left, 5);
    const auto bars = Bars();
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(),
                            [](const auto& bar) { return bar.second == ColorToCOLORREF(kBlue); }));
}

TEST_F(GUIGraphFFTDrawTest, WhatCannotBeDrawnIsLeftOut)
{
    // A spectrum of one row: frame, labels, outline and axes, but no spectrum.
    GDataSet* run = m_Build.Set("Short");
    m_Build.Column(run, "Time", {0.0, 0.1}, "s");
    m_Build.Column(run, "Y", {1.0, 2.0});
    GUIGraphFFT* graph = NewFFTGraph();
    ASSERT_EQ(graph->GetTraces().size(), 1u);
    FixAxes(graph, 18.3, 0.5);
    Draw(graph);
    EXPECT_TRUE(Bars().empty());
    EXPECT_TRUE(Lines(graph->GetPlotRect()).empty());
    EXPECT_FALSE(m_Canvas.CallsNamed("DrawText").empty());
    DeleteFromPage(graph);

    // Values that are not finite are skipped; one far above the plot stands to its top.
    GColumn* signal = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    graph = NewFFTGraph();
    graph->AddColumns({signal->GetID()});
    FixAxes(graph, 18.3, 0.5);
    auto* magnitudes =
        dynamic_cast<GColumn*>(GetDataObjectPtr(graph->GetTraces().at(0).m_nTraceObjectID));
    const double inf = std::numeric_limits<double>::infinity();
    ASSERT_TRUE(magnitudes->SetValue(1, 1e300));
    ASSERT_TRUE(magnitudes->SetValue(2, inf));
    ASSERT_TRUE(magnitudes->SetValue(3, std::numeric_limits<double>::quiet_NaN()));
    Draw(graph);
    const auto bars = Bars();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[1].first, (CanvasRect{X(0.5, 0.05) + 2, 149, X(0.5, 0.05) + 7, 435}));
    for (const auto& [bar, color] : bars)
        EXPECT_NE(bar.left, X(1.0, 0.05) + 2);

    // A step far wider than the axis: pixels beyond the 32-bit range are held, not wrapped.
    FixAxes(graph, 1e-9, 0.5);
    Draw(graph);
    EXPECT_LE(Bars().size(), 1u);

    // A plot without width draws no spectrum.
    graph->SetBounds(GDoubleRect(1.0, 1.0, 2.34, 5.0));
    Draw(graph);
    EXPECT_EQ(graph->GetPlotRect().Width(), 0);
    EXPECT_TRUE(Bars().empty());
    // Equal frequency limits are repaired before drawing (to 100 wide) and draw no NaN.
    graph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
    GFFTGraphOptions options = graph->GetOptions();
    options.dataColumnIDsSet = false;
    options.frequencyMinimum = options.frequencyMaximum = 3.0;
    graph->SetOptions(options, false);
    Draw(graph);
    EXPECT_EQ(graph->GetAxisLimits().right, 103.0);
}

TEST_F(GUIGraphFFTDrawTest, DropCursorsMenuAndTheExamineLine)
{
    AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* graph = NewFFTGraph();
    FixAxes(graph, 18.3, 0.5);
    Draw(graph);
    EXPECT_EQ(graph->GetDropCursor(300, 300, true), 12);
    EXPECT_EQ(graph->GetDropCursor(300, 300, false), 18);
    EXPECT_EQ(graph->GetDropCursor(110, 110, true), 11);
    EXPECT_EQ(graph->GetDropCursor(110, 110, false), 17);

    EXPECT_EQ(graph->OSGetContextMenu(nullptr), 1053);
    const std::vector<GPopupMenuItem> menu = graph->GetContextMenuItems();
    ASSERT_EQ(menu.size(), 12u);
    EXPECT_EQ(menu.front().m_Text, "FFT &Graph Options...");
    EXPECT_EQ(menu.front().m_nCommandID, 2101);
    EXPECT_EQ(menu[1].m_Text, "Column Options");
    EXPECT_EQ(menu[1].m_ColumnIDs, graph->GetFFTColumnIDs());
    EXPECT_EQ(menu.back().m_Text, "Help...");
    // The page shows no second menu of its own for the graph.
    EXPECT_TRUE(GetContextMenuItems(1053).empty());
    // A right click answers the graph's own menu, with its columns.
    GMouseEvent click;
    click.m_nX = 300;
    click.m_nY = 300;
    const std::vector<GPopupMenuItem> answered = graph->OSGetContextMenuItems(&click);
    ASSERT_EQ(answered.size(), menu.size());
    EXPECT_EQ(answered.front().m_nCommandID, 2101);
    EXPECT_EQ(answered[1].m_ColumnIDs, graph->GetFFTColumnIDs());

    // No part edits in place; with examine on the line follows the mouse.
    GMouseEvent event;
    event.m_nX = X(2.0, 0.05);
    event.m_nY = 300;
    EXPECT_EQ(graph->HitTestPart(event.m_nX, event.m_nY), kHistogramEditNone);
    EXPECT_EQ(graph->GetCursorType(13, &event), 0);
    graph->OSMouse(GViewMsg::kButtonDown, &event);
    graph->Message(GGraphMsg::kExamineOn, nullptr);
    graph->OSMouse(GViewMsg::kMouseMove, &event);
    EXPECT_DOUBLE_EQ(graph->GetExamineX(), 2.0);
    EXPECT_TRUE(graph->IsExamineMarkerDrawn());
}

TEST_F(GUIGraphFFTDrawTest, ASpectrumOnAPage)
{
    EnsureGuiApplication();
    GColumn* a = AddRun("Run", "Signal", 64, 0.03125, 3.0);
    a->SetColor(kRed);
    GUIGraphFFT* graph = NewFFTGraph();
    graph->SetBounds(GDoubleRect(0.2, 0.2, 6.2, 4.7));
    GFFTGraphOptions options = graph->GetOptions();
    options.majorTickStyle = 1;
    options.dataColumnIDsSet = false;
    graph->SetOptions(options, false);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(660, 500);
    Draw(graph, canvas.get());
    const std::string path = ::testing::TempDir() + "fft_graph.png";
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*canvas, path)) << path;
    // The peak at 3 Hz stands in the plot in the signal's colour.
    const GRect plot = graph->GetPlotRect();
    const int32_t x = graph->BinValueToPixel(3.0);
    bool red = false;
    for (int32_t dx = 0; dx < 6; ++dx)
        red = red || canvas->GetPixel(x + dx, plot.bottom - 3) == ColorToCOLORREF(kRed);
    EXPECT_TRUE(red);
}
