// The cartesian graph's drawing: the plot layout and recorded areas (recording canvas with set
// text sizes), the pixels of frame, ticks, traces and the XOR examine cursor on an image
// canvas, and a whole graph with a legend and examine box rendered to a PNG for a person.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperLegend.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "Platform/Canvas.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ImageScreenWindow.h"
#include "tests/support/PlainPixelsCanvas.h"
#include "tests/support/RecordingCanvas.h"

namespace {

constexpr Platform::COLORREF kWhitePixel = 0xFFFFFF;
constexpr Platform::COLORREF kRedPixel = 0x0000FF;
constexpr Platform::COLORREF kAxisGray = 0x808080;

bool SameRect(const Platform::CanvasRect& a, int l, int t, int r, int b)
{
    return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

}  // namespace

class CartesianDrawingTest : public CartesianGraphFixture {
protected:
    // The screen set-up finds its greys on a true-colour screen, as on any display today.
    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        Brain()->GetMainWindow()->SetOSWindow(&m_Screen);
        GDrawing::InitializeScreen();
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 8.5, 11.0));
    }
    void TearDown() override
    {
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        CartesianGraphFixture::TearDown();
    }

    // A graph at (1, 1)-(6, 5) inches with manual limits, ready to draw.
    GUIGraphCartesian* MakeGraph(double x0, double x1, double y0, double y1)
    {
        GUIGraphCartesian* graph = AddGraph();
        if (graph->GetCartesianOSData() == nullptr)
            graph->OSInitialize();
        graph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
        graph->SetXAutoscaleMode(kAutoscaleManual);
        graph->SetYAutoscaleMode(kAutoscaleManual);
        graph->SetLimits(GDoubleRect(x0, y0, x1, y1));
        return graph;
    }

    // A 0..10 by 0..100 graph showing the cursor status, drawn once for the screen on `canvas`
    // with 10-unit characters and 20-unit text.
    GUIGraphCartesian* DrawnWithCursorStatus(RecordingCanvas* canvas)
    {
        GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, 0.0, 100.0);
        graph->SetShowCursorStatus(true);
        canvas->SetCharacterWidth(10);
        canvas->SetTextHeight(20);
        Draw(canvas, graph);
        return graph;
    }

    void Draw(Platform::Canvas* canvas, GUIGraphCartesian* graph, bool forScreen = true)
    {
        Page()->SetCDC(canvas);
        Page()->SetDrawingForScreen(forScreen);
        graph->OSDraw();
        Page()->SetCDC(nullptr);
    }

    GColumn* RedTrace(GUIGraphCartesian* graph, const std::vector<Cell>& xs,
                      const std::vector<Cell>& ys)
    {
        GDataSet* run = m_Build.Set("Run");
        GColumn* x = m_Build.Column(run, "X", xs);
        GColumn* y = m_Build.Column(run, "Y", ys);
        y->SetColor(GRGBColor{0xFFFF, 0, 0});
        graph->SetBaseColumnID(x->GetID(), true);
        graph->SetTraces({{x->GetID(), y->GetID()}}, true);
        return y;
    }

    ImageScreenWindow m_Screen;
};

TEST_F(CartesianDrawingTest, ThePlotAreaLeavesRoomForTitleLabelsAndCursorStatus)
{
    struct Case {
        std::string title;
        bool cursorStatus;
        GRect plot;  // left, top, right, bottom
    };
    const Case cases[] = {
        {"", true, GRect(181, 115, 580, 416)},
        {"", false, GRect(181, 115, 580, 436)},
        {"Run", true, GRect(181, 150, 580, 416)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + (c.cursorStatus ? " status" : ""));
        GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, 0.0, 100.0);
        graph->SetTitle(c.title);
        graph->SetShowCursorStatus(c.cursorStatus);
        RecordingCanvas canvas;
        canvas.SetCharacterWidth(10);
        canvas.SetTextHeight(20);
        Draw(&canvas, graph);
        EXPECT_EQ(graph->GetPlotRect(), c.plot);
        EXPECT_EQ(graph->GetCartesianOSData()->m_pDC, nullptr);
    }
}

TEST_F(CartesianDrawingTest, TheDrawingRecordsBandsAndEndLabelsButArrowsOnlyOnScreen)
{
    RecordingCanvas canvas;
    GUIGraphCartesian* graph = DrawnWithCursorStatus(&canvas);
    const GCartesianOSData* os = graph->GetCartesianOSData();
    EXPECT_TRUE(SameRect(os->m_XTickBand, 191, 416, 580, 430));
    EXPECT_TRUE(SameRect(os->m_YTickBand, 167, 115, 181, 406));
    // The end labels reach the plot's edges: x min from the left, x max to the right.
    EXPECT_EQ(os->m_Labels[kHitXMinLabel - 1].left, 181);
    EXPECT_EQ(os->m_Labels[kHitXMaxLabel - 1].right, 580);
    EXPECT_EQ(os->m_Labels[kHitYMinLabel - 1].bottom, 416);
    EXPECT_EQ(os->m_Labels[kHitYMaxLabel - 1].top, 115);
    EXPECT_GT(os->m_Arrows[0].right, os->m_Arrows[0].left);

    Draw(&canvas, graph, false);
    for (const Platform::CanvasRect& arrow : graph->GetCartesianOSData()->m_Arrows)
        EXPECT_EQ(arrow.right - arrow.left, 0);
}

// An axis arrow is filled when data lie beyond that end: a point, or the end of an error bar
// the graph shows and the column computes. Bars that are shown but not computed, or computed
// but not shown, reach nowhere.
TEST_F(CartesianDrawingTest, AxisArrowsFillWhereDataOrTheirShownErrorBarsPassTheLimits)
{
    EnsureGuiApplication();
    GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, -1.0, 1.0);
    GColumn* y = RedTrace(graph, {1.0, 2.0, 3.0}, {0.5, -0.5, 0.9});
    y->SetErrorConstant(true);
    y->SetErrorFixed(true);
    y->SetErrorValue(0.25);  // takes 0.9 past the top
    const Platform::COLORREF dark =
        ColorToCOLORREF(GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray));
    // Left, right, down, up: whether each arrow is filled.
    const auto filled = [&] {
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(700, 600);
        Draw(canvas.get(), graph);
        std::array<bool, 4> answer{};
        for (int k = 0; k < 4; ++k) {
            const Platform::CanvasRect& r = graph->GetCartesianOSData()->m_Arrows[k];
            answer[k] = canvas->GetPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2) == dark;
        }
        return answer;
    };
    struct Case {
        const char* name;
        bool computed;
        bool shown;
        double yMax;
        std::array<bool, 4> expected;
    };
    const Case cases[] = {
        {"no bars", false, false, 1.0, {false, false, false, false}},
        {"bars shown, not computed", false, true, 1.0, {false, false, false, false}},
        {"bars computed, not shown", true, false, 1.0, {false, false, false, false}},
        {"bars shown and computed", true, true, 1.0, {false, false, false, true}},
        {"a point past the top", false, true, 0.8, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        y->SetUseErrorCalculations(c.computed);
        graph->SetShowTraceErrorBars(c.shown);
        graph->SetShowBaseErrorBars(c.shown);
        graph->SetLimits(GDoubleRect(0.0, -1.0, 10.0, c.yMax));
        graph->Invalidate();
        EXPECT_EQ(filled(), c.expected);
    }
}

// The read-out of the mouse position belongs to the screen: a copied picture or a print of the
// graph leaves it out.
TEST_F(CartesianDrawingTest, TheCursorStatusIsDrawnOnlyForTheScreen)
{
    RecordingCanvas canvas;
    GUIGraphCartesian* graph = DrawnWithCursorStatus(&canvas);
    const Platform::CanvasRect plot = graph->GetCartesianOSData()->m_Plot;
    graph->GetCartesianOSData()->m_nMouseX = (plot.left + plot.right) / 2;
    graph->GetCartesianOSData()->m_nMouseY = (plot.top + plot.bottom) / 2;
    const auto drawsReadOut = [&canvas] {
        for (const RecordedCall& call : canvas.Calls())
            if (call.text.rfind(" (", 0) == 0)
                return true;
        return false;
    };
    canvas.ClearCalls();
    Draw(&canvas, graph);
    EXPECT_TRUE(drawsReadOut());
    canvas.ClearCalls();
    Draw(&canvas, graph, false);
    EXPECT_FALSE(drawsReadOut());
}

TEST_F(CartesianDrawingTest, BarsOfThreeTracesStandSideBySideDownToZero)
{
    GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, 0.0, 100.0);
    GDataSet* run = m_Build.Set("Run");
    GColumn* x = m_Build.Column(run, "X", {2.0, 4.0});
    std::vector<GTracePair> traces;
    for (const char* name : {"A", "B", "C"})
        traces.push_back({x->GetID(), m_Build.Column(run, name, {50.0, 60.0})->GetID()});
    graph->SetBaseColumnID(x->GetID(), true);
    graph->SetTraces(traces, true);
    graph->SetBarGraph(true);
    RecordingCanvas canvas;
    canvas.SetCharacterWidth(10);
    canvas.SetTextHeight(20);
    Draw(&canvas, graph);

    const int32_t total = graph->XDistanceToPixels(graph->GetBarWidth(), false);
    const int32_t bar = total / 3;
    const GPoint p = graph->ValueToPixel(2.0, 50.0, false);
    const int32_t zero = graph->ValueToPixel(0.0, 0.0, false).y;
    std::vector<std::vector<int64_t>> fills;
    for (const RecordedCall& call : canvas.CallsNamed("FillSolidRect"))
        if (call.values.size() >= 4 && call.values[1] == p.y)
            fills.push_back({call.values[0], call.values[2], call.values[3]});
    ASSERT_EQ(fills.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fills[i][0], p.x + bar * i - total / 2);
        EXPECT_EQ(fills[i][1], p.x + bar * i - total / 2 + bar);
        EXPECT_EQ(fills[i][2], zero);
    }
}

TEST_F(CartesianDrawingTest, PixelsOfAxesTicksTraceAndTheErasableExamineCursor)
{
    EnsureGuiApplication();
    GUIGraphCartesian* graph = MakeGraph(10.0, 19.0, 10.0, 19.0);
    graph->SetMajorTickStyle(0);
    graph->SetMinorTickStyle(0);
    graph->SetShowCursorStatus(false);
    graph->SetConnectLines(true);
    RedTrace(graph, {11.0, 13.0, 17.0}, {11.0, 15.0, 12.0});
    graph->SetHasSelection(true);
    graph->SetSelectionRect(GDoubleRect(12.0, 12.0, 14.0, 14.0), false);
    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(700, 600);
    ASSERT_NE(image, nullptr);
    Draw(image.get(), graph);
    const GRect p = graph->GetPlotRect();

    // The axes run along the bottom and left only.
    for (int32_t x = p.left; x <= p.right; ++x)
        ASSERT_EQ(image->GetPixel(x, p.bottom), kAxisGray) << x;
    for (int32_t y = p.top + 1; y <= p.bottom; ++y)
        ASSERT_EQ(image->GetPixel(p.left, y), kAxisGray) << y;
    EXPECT_NE(image->GetPixel(p.right, p.top + 10), kAxisGray);
    // A major x tick hangs below the axis by the tick length.
    const int32_t tick = graph->ValueToPixel(12.0, 10.0, false).x;
    EXPECT_EQ(image->GetPixel(tick, p.bottom + 1), 0u);
    EXPECT_EQ(image->GetPixel(tick, p.bottom + 13), 0u);

    // The first point gets its plus mark, the line runs on; a line leaves out its end.
    const GPoint first = graph->ValueToPixel(11.0, 11.0, false);
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        EXPECT_EQ(image->GetPixel(first.x + dx, first.y + dy), kRedPixel) << dx << "," << dy;
    const GPoint second = graph->ValueToPixel(13.0, 15.0, false);
    EXPECT_EQ(image->GetPixel(second.x, second.y), kRedPixel);
    const GPoint third = graph->ValueToPixel(17.0, 12.0, false);
    EXPECT_NE(image->GetPixel(third.x, third.y), kRedPixel);

    // The selected x range is a light band over the plot's height, the selection darker: the
    // first two greys a true-colour screen shows apart from white.
    const Platform::COLORREF light = 0xF0F0F0;
    const Platform::COLORREF shade = 0xE0E0E0;
    const GPoint above = graph->ValueToPixel(12.5, 18.5, false);
    EXPECT_EQ(image->GetPixel(above.x, above.y), light);
    const GPoint inside = graph->ValueToPixel(13.5, 12.5, false);
    EXPECT_EQ(image->GetPixel(inside.x, inside.y), shade);
    const GPoint below = graph->ValueToPixel(12.5, 10.5, false);
    EXPECT_EQ(image->GetPixel(below.x, below.y), light);

    // The examine cursor inverts its column; drawing it again restores every pixel, also
    // under the markers over the trace.
    Page()->SetCDC(image.get());
    const std::vector<uint8_t> before = image->GetPixelRows24();
    const int32_t ex = graph->XValueToPixel(13.0);
    const Platform::COLORREF under = image->GetPixel(ex, (p.top + p.bottom) / 2);
    graph->OSDrawExamineMarker(13.0, false);
    EXPECT_TRUE(graph->IsExamineMarkerDrawn());
    EXPECT_EQ(image->GetPixel(ex, (p.top + p.bottom) / 2), ~under & 0xFFFFFFu);
    EXPECT_NE(image->GetPixelRows24(), before);
    graph->OSDrawExamineMarker(13.0, false);
    EXPECT_EQ(image->GetPixelRows24(), before);
    graph->OSDrawExamineMarker(25.0, false);
    EXPECT_FALSE(graph->IsExamineMarkerDrawn());
    EXPECT_EQ(image->GetPixelRows24(), before);
    Page()->SetCDC(nullptr);
    EXPECT_EQ(image->GetPixel(p.right + 5, p.top + 5), kWhitePixel);
}

TEST_F(CartesianDrawingTest, AGraphWithTwoTracesLegendAndExamineBoxRendersToPNG)
{
    EnsureGuiApplication();
    GDataSet* run = m_Build.Set("Run");
    GColumn* time = m_Build.Column(run, "Time", {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0});
    GColumn* temp = m_Build.Column(run, "Temp", {20.5, 21.0, 22.5, 24.0, 23.0, 22.0, 21.5});
    GColumn* press = m_Build.Column(run, "Press", {3.1, 6.2, 9.3, 12.4, 15.5, 18.6, 21.7});
    temp->SetColor(GRGBColor{0xFFFF, 0, 0});
    temp->SetPointProtectorStyle(4);
    press->SetColor(GRGBColor{0, 0, 0xFFFF});
    press->SetPointProtectorStyle(5);
    GUIGraphCartesian* graph = MakeGraph(0.0, 3.0, 0.0, 25.0);
    graph->SetBounds(GDoubleRect(0.2, 0.2, 7.0, 5.2));
    graph->SetBaseColumnID(time->GetID(), true);
    graph->SetTraces({{time->GetID(), temp->GetID()}, {time->GetID(), press->GetID()}}, true);
    graph->SetConnectLines(true);
    graph->SetShowPointProtectors(true);
    graph->SetMajorTickStyle(3);
    graph->SetMajorTickColor(GRGBColor{0xC000, 0xC000, 0xC000});
    graph->SetTitle("Run 1");
    graph->SetHasSelection(true);
    graph->SetSelectionRect(GDoubleRect(0.5, 5.0, 1.0, 20.0), false);

    auto* legend = new GUIHelperLegend(GObjectTypeCode::kPageHelperLegend, Page());
    graph->AttachSubordinate(legend);
    legend->ResetBounds();
    auto* examine = new GUIHelperPointsTangent(GObjectTypeCode::kPageHelperPointsTangent, Page());
    graph->AttachSubordinate(examine);
    examine->ResetBounds();
    examine->RebuildContent(true);
    examine->ComputeLines(2.0);

    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(720, 540);
    ASSERT_NE(image, nullptr);
    Page()->SetCDC(image.get());
    Page()->SetDrawingForScreen(true);
    graph->OSDraw();
    graph->OSDrawExamineMarker(2.0, false);
    legend->OSDraw();
    examine->OSDraw();
    Page()->SetCDC(nullptr);
    Platform::SaveCanvasAsPNG(*image, "cartesian-graph.png");

    const GPoint point = graph->ValueToPixel(1.5, 24.0, false);
    EXPECT_EQ(image->GetPixel(point.x, point.y), kRedPixel);
}

TEST_F(CartesianDrawingTest, IntegralsAreShadedAndAFittedModelIsDottedOutsideItsRange)
{
    EnsureGuiApplication();
    GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, 0.0, 12.0);
    graph->SetShowCursorStatus(false);
    graph->SetConnectLines(false);
    graph->SetShowPointProtectors(false);
    GColumn* y = RedTrace(graph, {0.5, 1.5, 5.0, 7.0, 9.0}, {2.0, 3.0, 6.0, 8.2, 9.9});
    auto* integral = new GUIHelperDataIntegral(GObjectTypeCode::kPageHelperDataIntegral, Page());
    graph->PlaceNewHelper(integral, y->GetID());
    integral->SetRangeAndTrace(0.0, 2.0, y->GetID());
    ASSERT_FALSE(integral->GetAreaPoints().empty());
    auto* fit = new GUIHelperDataCurveFit(GObjectTypeCode::kPageHelperDataCurveFit, Page());
    graph->PlaceNewHelper(fit, y->GetID());
    fit->SetRangeAndTrace(5.0, 9.0, y->GetID());
    fit->CreateLinearModel();
    GFunctionModel* model = fit->GetFunctionModel();
    ASSERT_NE(model, nullptr);
    model->SetColor(GRGBColor{0, 0, 0xFFFF});
    constexpr Platform::COLORREF kBlue = 0xFF0000;

    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(700, 600);
    ASSERT_NE(image, nullptr);
    Draw(image.get(), graph);
    Platform::SaveCanvasAsPNG(*image, "cartesian-fit-integral.png");
    const GRect p = graph->GetPlotRect();

    // The area under the trace from 0.5 to 1.5 takes the trace's colour; beyond it the plot
    // is white.
    const GPoint under = graph->ValueToPixel(1.0, 1.0, false);
    EXPECT_EQ(image->GetPixel(under.x, under.y), kRedPixel);
    const GPoint beyond = graph->ValueToPixel(6.5, 1.5, false);
    EXPECT_EQ(image->GetPixel(beyond.x, beyond.y), kWhitePixel);

    // The model is drawn at every second column: joined inside the fitted range, single
    // pixels outside it, so the columns between stay free of it there.
    const auto columnHasBlue = [&](int32_t px) {
        for (int32_t py = p.top; py < p.bottom; ++py)
            if (image->GetPixel(px, py) == kBlue)
                return true;
        return false;
    };
    int outsideChecked = 0;
    int insideChecked = 0;
    for (int32_t px = p.left + 2; px + 2 < p.right; px += 2) {
        const double a = graph->XPixelToValue(px);
        const double b = graph->XPixelToValue(px + 2);
        const bool outside = a > 2.0 && b < 5.0;
        const bool inside = a > 5.5 && b < 8.5;  // clear of the range marks
        if (outside) {
            EXPECT_EQ(image->GetPixel(px, graph->YValueToPixel(model->Evaluate(a))), kBlue) << px;
            EXPECT_FALSE(columnHasBlue(px + 1)) << px + 1;
            ++outsideChecked;
        } else if (inside) {
            EXPECT_TRUE(columnHasBlue(px + 1)) << px + 1;
            ++insideChecked;
        }
    }
    EXPECT_GT(outsideChecked, 40);
    EXPECT_GT(insideChecked, 20);

    // A graph in a dialog's button shows no shading.
    graph->SetHostedInButton(true);
    std::unique_ptr<Platform::Canvas> preview = Platform::CreateMemoryCanvas(700, 600);
    Draw(preview.get(), graph);
    const GPoint stillUnder = graph->ValueToPixel(1.0, 1.0, false);
    EXPECT_NE(preview->GetPixel(stillUnder.x, stillUnder.y), kRedPixel);
}

// A repaint that copies the kept picture back paints exactly the pixels a whole drawing paints,
// on any canvas, and the read-outs over it; a change of limits draws the graph anew.
TEST_F(CartesianDrawingTest, TheKeptPictureRepaintsWhatAWholeDrawingPaints)
{
    EnsureGuiApplication();
    GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, -1.0, 1.0);
    RedTrace(graph, {1.0, 2.0, 3.0, 4.0, 5.0}, {0.5, -0.5, 0.2, 0.9, -0.3});
    graph->SetShowCursorStatus(true);
    GCartesianOSData* os = graph->GetCartesianOSData();
    const auto drawOnGreen = [&] {
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(700, 600);
        canvas->FillSolidRect({0, 0, 700, 600}, 0x00FF00);
        Draw(canvas.get(), graph);
        return canvas->GetPixelRows24();
    };
    const auto moveMouse = [&](int x) {
        GMouseEvent event;
        event.m_nX = x;
        event.m_nY = (os->m_Plot.top + os->m_Plot.bottom) / 2;
        graph->OSMouse(GViewMsg::kMouseMove, &event);
    };
    drawOnGreen();
    moveMouse(os->m_Plot.left + 40);
    const int drawings = os->m_nContentDrawings;
    const std::vector<uint8_t> repainted = drawOnGreen();
    EXPECT_EQ(os->m_nContentDrawings, drawings);  // copied from the kept picture
    graph->Invalidate();
    EXPECT_EQ(drawOnGreen(), repainted);
    EXPECT_EQ(os->m_nContentDrawings, drawings + 1);

    graph->SetXMax(20.0);
    drawOnGreen();
    EXPECT_EQ(os->m_nContentDrawings, drawings + 2);
}

// A graph that reaches past the window (a page taller than the view) keeps the part it drew
// on the window: a repaint for the moving mouse copies it back, and paints what a whole drawing
// paints; scrolled so that more of the graph shows, it is drawn again.
TEST_F(CartesianDrawingTest, AGraphReachingPastTheWindowKeepsThePartOnTheWindow)
{
    EnsureGuiApplication();
    GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, -1.0, 1.0);
    RedTrace(graph, {1.0, 2.0, 3.0, 4.0, 5.0}, {0.5, -0.5, 0.2, 0.9, -0.3});
    graph->SetShowCursorStatus(true);
    GCartesianOSData* os = graph->GetCartesianOSData();
    // The graph reaches down to 502 pixels; the window shows 450 of them, or from 100 down.
    const auto drawOnWindow = [&](int32_t scrolled) {
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(700, 450);
        canvas->SetViewportOrg({0, -scrolled});
        Draw(canvas.get(), graph);
        return canvas->GetPixelRows24();
    };
    drawOnWindow(0);
    GMouseEvent event;
    event.m_nX = os->m_Plot.left + 40;
    event.m_nY = os->m_Plot.top + 20;
    graph->OSMouse(GViewMsg::kMouseMove, &event);
    const int drawings = os->m_nContentDrawings;
    const std::vector<uint8_t> repainted = drawOnWindow(0);
    EXPECT_EQ(os->m_nContentDrawings, drawings);
    graph->Invalidate();
    EXPECT_EQ(drawOnWindow(0), repainted);
    EXPECT_EQ(os->m_nContentDrawings, drawings + 1);

    drawOnWindow(100);
    EXPECT_EQ(os->m_nContentDrawings, drawings + 2);
    drawOnWindow(100);
    EXPECT_EQ(os->m_nContentDrawings, drawings + 2);
}

// Switching examine or tangent on or off changes only what is drawn over the graph: the next
// repaint copies the kept picture back rather than drawing every point again, and paints what
// a whole drawing paints.
TEST_F(CartesianDrawingTest, SwitchingExamineOrTangentRepaintsFromTheKeptPicture)
{
    EnsureGuiApplication();
    GUIGraphCartesian* graph = MakeGraph(0.0, 10.0, -1.0, 1.0);
    RedTrace(graph, {1.0, 2.0, 3.0, 4.0, 5.0}, {0.5, -0.5, 0.2, 0.9, -0.3});
    GCartesianOSData* os = graph->GetCartesianOSData();
    const auto draw = [&] {
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(700, 600);
        Draw(canvas.get(), graph);
        return canvas->GetPixelRows24();
    };
    draw();
    for (const int32_t message : {GGraphMsg::kExamineOn, GGraphMsg::kTangentOn,
                                  GGraphMsg::kTangentOff, GGraphMsg::kExamineOff}) {
        SCOPED_TRACE(message);
        graph->Message(message, nullptr);
        const int drawings = os->m_nContentDrawings;
        const std::vector<uint8_t> repainted = draw();
        EXPECT_EQ(os->m_nContentDrawings, drawings);
        graph->Invalidate();
        EXPECT_EQ(draw(), repainted);
        EXPECT_EQ(os->m_nContentDrawings, drawings + 1);
    }
}

// On an image the traces join the points of one pixel column and mark each pixel once; the
// picture must be the one the point-by-point drawing gives, pixel for pixel.
TEST_F(CartesianDrawingTest, ManyPointsDrawTheSamePixelsAsThePlainPointByPointPath)
{
    EnsureGuiApplication();
    // Noisy waves of n points, with a far outlier every thousand points so that lines leave
    // the plot and come back; the error-bar case takes a shorter set, its bars being slow.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    const auto makeSet = [&](const char* name, int n, bool errors) {
        std::vector<double> xs(n), ys(n);
        for (int i = 0; i < n; ++i) {
            xs[i] = i;
            ys[i] = i % 1000 == 500 ? 50.0 : std::sin(10.0 * M_PI * i / n) + noise(random);
        }
        GDataSet* set = m_Build.Set(name);
        GColumn* x = m_Build.Column(set, "X");
        GColumn* y = m_Build.Column(set, "Y");
        x->AppendValues(xs);
        y->AppendValues(ys);
        y->SetColor(GRGBColor{0xFFFF, 0, 0});
        for (GColumn* column : {x, y}) {
            column->SetUseErrorCalculations(errors);
            column->SetErrorConstant(true);
            column->SetErrorFixed(true);
            column->SetErrorValue(column == x ? n / 300.0 : 0.05);
        }
        return std::pair{x, y};
    };
    const auto [x, y] = makeSet("Run", 100000, false);
    const auto [shortX, shortY] = makeSet("Short", 20000, true);
    const auto [denseX, denseY] = makeSet("Dense", 5000, false);

    struct Case {
        const char* name;
        bool connect;
        int protectorStyle;  // 0: none; odd hollow, even filled
        bool thick;
        bool bars;
        bool errorBars;
        bool reversed;
        // A symbol on every point puts many on one pixel; zoomed in, most points lie outside
        // the plot.
        bool everyPoint = false;
        bool zoomed = false;
    };
    const Case cases[] = {
        {"connected", true, 0, false, false, false, false},
        {"plus marks, filled protectors", false, 4, false, false, false, false},
        {"hollow protectors, thick", true, 3, true, false, false, false},
        {"bars", false, 0, false, true, false, false},
        {"error bars, reversed", true, 0, false, false, true, true},
        {"plus marks, thick, reversed", false, 0, true, false, false, true},
        {"hollow protectors on every point", true, 1, false, false, false, false, true},
        {"filled protectors on every point, zoomed", false, 6, false, false, false, true, true,
         true},
        {"plus marks, zoomed", false, 0, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GColumn* base = c.errorBars ? shortX : c.everyPoint ? denseX : x;
        GColumn* trace = c.errorBars ? shortY : c.everyPoint ? denseY : y;
        const double n = base->GetCellCount();
        const double from = c.zoomed ? 0.4 * n : 0.0;
        const double to = c.zoomed ? 0.6 * n : n;
        const double y0 = c.zoomed ? -0.6 : -1.3;
        GUIGraphCartesian* graph =
            c.reversed ? MakeGraph(to, from, y0, -y0) : MakeGraph(from, to, y0, -y0);
        graph->SetShowCursorStatus(false);
        graph->SetBaseColumnID(base->GetID(), true);
        graph->SetTraces({{base->GetID(), trace->GetID()}}, true);
        graph->SetConnectLines(c.connect);
        graph->SetShowPointProtectors(c.protectorStyle != 0);
        trace->SetPointProtectorStyle(c.protectorStyle);
        trace->SetPointProtectorInterval(c.everyPoint ? 1 : 997);
        graph->SetBarGraph(c.bars);
        graph->SetShowBaseErrorBars(c.errorBars);
        graph->SetShowTraceErrorBars(c.errorBars);
        Brain()->SetThickGraphLines(c.thick);

        std::unique_ptr<Platform::Canvas> fast = Platform::CreateMemoryCanvas(700, 600);
        std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(700, 600);
        ASSERT_TRUE(fast != nullptr && image != nullptr);
        PlainPixelsCanvas plain(*image);
        Draw(fast.get(), graph);
        graph->Invalidate();  // no kept picture: the plain path draws every point
        Draw(&plain, graph);
        EXPECT_TRUE(fast->GetPixelRows24() == image->GetPixelRows24());
        bool tagged = true;
        graph->Message(GCoreMsg::kSetTag, &tagged);
        Page()->DeleteTaggedChildren();
    }
}

// A trace is read and turned into pixels a part at a time; parts of any size join into the
// picture of the trace read whole, and into that of the plain point-by-point path, whatever
// the order of the points, with empty, text and not-a-number cells between them, values far
// off the plot, a plot zoomed in, symbols or plus marks on every point, and a thick pen.
TEST_F(CartesianDrawingTest, ATraceDrawnInPartsDrawsThePixelsOfThePlainPath)
{
    EnsureGuiApplication();
    constexpr int kPoints = 40000;
    std::mt19937 random(116);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    std::uniform_int_distribution<int> oddCell(0, 199);
    std::vector<int> order(kPoints);
    for (int i = 0; i < kPoints; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    // Rows in x order or shuffled; `odd` puts a gap, a text, a not-a-number or a far value in
    // about one cell in fifty.
    const auto makeCells = [&](bool shuffled, bool odd) {
        std::vector<Cell> xs, ys;
        for (int row = 0; row < kPoints; ++row) {
            const int i = shuffled ? order[row] : row;
            Cell x = static_cast<double>(i);
            Cell y = std::sin(10.0 * M_PI * i / kPoints) + noise(random);
            switch (odd ? oddCell(random) : -1) {
            case 0: y = Cell::Empty(); break;
            case 1: x = "text"; break;
            case 2: y = std::nan(""); break;
            case 3: y = 1e300; break;
            case 4: y = -1e300; break;
            case 5: x = 1e300; break;
            default: break;
            }
            xs.push_back(x);
            ys.push_back(y);
        }
        return std::pair{xs, ys};
    };
    struct Case {
        const char* name;
        bool shuffled;
        bool odd;
        bool connect;
        int protectorStyle;  // 0: none; odd hollow, even filled
        bool thick;
        bool zoomed;
        // Symbols on every third point, counted across parts and past skipped rows.
        int interval = 1;
        // Error bars whose amounts come from a column, row by row.
        bool errorColumn = false;
    };
    const Case cases[] = {
        {"ordered, odd cells", false, true, true, 0, false, false},
        {"shuffled", true, false, true, 0, false, false},
        {"shuffled, odd cells, zoomed", true, true, true, 0, false, true},
        {"shuffled, odd cells, thick", true, true, true, 0, true, false},
        {"shuffled, hollow symbols on every point", true, true, true, 1, false, false},
        {"ordered, filled symbols on every point, zoomed", false, true, false, 4, false, true},
        {"shuffled plus marks, odd cells", true, true, false, 0, false, false},
        {"ordered plus marks, zoomed", false, false, false, 0, false, true},
        {"shuffled, odd cells, filled symbols on every third point", true, true, true, 4, false,
         false, 3},
        {"ordered, odd cells, error bars from a column", false, true, true, 0, false, false, 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [xs, ys] = makeCells(c.shuffled, c.odd);
        GUIGraphCartesian* graph = c.zoomed ? MakeGraph(0.4 * kPoints, 0.6 * kPoints, -0.6, 0.6)
                                            : MakeGraph(0.0, kPoints, -1.3, 1.3);
        graph->SetShowCursorStatus(false);
        GDataSet* set = m_Build.Set(c.name);
        GColumn* base = m_Build.Column(set, "X", xs);
        GColumn* trace = m_Build.Column(set, "Y", ys);
        trace->SetColor(GRGBColor{0xFFFF, 0, 0});
        graph->SetBaseColumnID(base->GetID(), true);
        graph->SetTraces({{base->GetID(), trace->GetID()}}, true);
        graph->SetConnectLines(c.connect);
        graph->SetShowPointProtectors(c.protectorStyle != 0);
        trace->SetPointProtectorStyle(c.protectorStyle);
        trace->SetPointProtectorInterval(c.interval);
        Brain()->SetThickGraphLines(c.thick);
        if (c.errorColumn) {
            std::vector<Cell> amounts;
            for (int row = 0; row < kPoints; ++row)
                amounts.push_back(0.02 * (1 + row % 7));
            GColumn* errors = m_Build.Column(set, "E", amounts);
            trace->SetUseErrorCalculations(true);
            trace->SetErrorConstant(false);
            trace->SetErrorColumnID(errors->GetID());
        }
        graph->SetShowTraceErrorBars(c.errorColumn);

        // Drawn from scratch each time: no kept picture.
        const auto drawn = [&](std::size_t partPoints, bool plainPath) {
            graph->GetCartesianOSData()->m_nTracePartPoints = partPoints;
            graph->Invalidate();
            std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(700, 600);
            if (image == nullptr)
                return std::vector<uint8_t>{};
            PlainPixelsCanvas plain(*image);
            Draw(plainPath ? static_cast<Platform::Canvas*>(&plain) : image.get(), graph);
            return image->GetPixelRows24();
        };
        const std::vector<uint8_t> whole = drawn(kPoints, false);
        ASSERT_FALSE(whole.empty());
        EXPECT_TRUE(drawn(1 << 14, false) == whole) << "the parts drawn on screen";
        EXPECT_TRUE(drawn(7, false) == whole) << "parts of seven points";
        EXPECT_TRUE(drawn(1 << 14, true) == whole) << "the plain path";
        bool tagged = true;
        graph->Message(GCoreMsg::kSetTag, &tagged);
        Page()->DeleteTaggedChildren();
    }
}

// On paper a trace through more points than the printer has dots across the plot is printed as
// the dots it covers: the printer gets an image of the plot and a few lines, not a line to
// every point, and the sheet shows what the same printer would show drawing every line.
TEST_F(CartesianDrawingTest, ADenseTraceIsPrintedAsTheDotsItCoversWithTheSamePicture)
{
    EnsureGuiApplication();
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    GDrawing::InitializePrinter();
    constexpr int kPoints = 100000;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    std::vector<double> xs(kPoints), ys(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        xs[i] = i;
        ys[i] = std::sin(10.0 * M_PI * i / kPoints) + noise(random);
    }
    GDataSet* set = m_Build.Set("Run");
    GColumn* x = m_Build.Column(set, "X");
    GColumn* y = m_Build.Column(set, "Y");
    x->AppendValues(xs);
    y->AppendValues(ys);
    y->SetColor(GRGBColor{0xFFFF, 0, 0});
    for (const bool thick : {false, true}) {
        SCOPED_TRACE(thick ? "thick" : "thin");
        Brain()->SetThickGraphLines(thick);
        GUIGraphCartesian* graph = MakeGraph(0.0, kPoints, -1.3, 1.3);
        graph->SetBaseColumnID(x->GetID(), true);
        graph->SetTraces({{x->GetID(), y->GetID()}}, true);

        // A printer that paints pixels draws the lines the way the screen does.
        std::unique_ptr<Platform::Canvas> pixels = Platform::CreateMemoryCanvas(700, 600);
        ASSERT_NE(pixels, nullptr);
        PlainPixelsCanvas printerOfPixels(*pixels);
        printerOfPixels.m_bPrinting = true;
        printerOfPixels.m_bWholePixels = true;
        Draw(&printerOfPixels, graph, false);

        std::unique_ptr<Platform::Canvas> sheet = Platform::CreateMemoryCanvas(700, 600);
        ASSERT_NE(sheet, nullptr);
        PlainPixelsCanvas paper(*sheet);
        paper.m_bPrinting = true;
        Draw(&paper, graph, false);
        EXPECT_LT(paper.m_nLinePoints, 2000u);
        EXPECT_TRUE(pixels->GetPixelRows24() == sheet->GetPixelRows24());

        bool tagged = true;
        graph->Message(GCoreMsg::kSetTag, &tagged);
        Page()->DeleteTaggedChildren();
    }
}

// A trace whose columns keep their values is mapped from them where they lie; the picture and
// the traced extent must be those of the point-by-point reading drawn point by point, for any
// order of the rows, cells that give no point (empty, text, not a number, infinite), values
// far off the plot, limits either way round or zoomed far in, and every way a trace is drawn.
TEST_F(CartesianDrawingTest, ATraceMappedFromItsValuesDrawsThePixelsOfThePointByPointReading)
{
    EnsureGuiApplication();
    constexpr int kRows = 30000;
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> wave(-1.0, 1.0);
    std::uniform_int_distribution<int> oddCell(0, 99);
    // Kinds of data: numbers only (valid number cells, some not finite), or odd cells of
    // every kind between them.
    enum class Data {
        kNumbers,
        kOdd
    };
    const auto makeCells = [&](bool shuffled, Data data) {
        std::vector<int> order(kRows);
        for (int i = 0; i < kRows; ++i)
            order[i] = i;
        if (shuffled)
            std::shuffle(order.begin(), order.end(), random);
        std::vector<Cell> xs, ys;
        for (int row = 0; row < kRows; ++row) {
            const int i = order[row];
            Cell x = static_cast<double>(i);
            Cell y = std::sin(6.0 * M_PI * i / kRows) + 0.2 * wave(random);
            const int odd = oddCell(random);
            if (data == Data::kNumbers) {
                if (odd == 0)
                    y = std::nan("");
                else if (odd == 1)
                    x = std::numeric_limits<double>::infinity();
                else if (odd == 2)
                    y = -1e300;
                else if (odd == 3)
                    x = 1e300;
            } else {
                switch (odd) {
                case 0: y = Cell::Empty(); break;
                case 1: x = "text"; break;
                case 2: y = std::nan(""); break;
                case 3: y = 1e300; break;
                case 4: x = -1e300; break;
                case 5: x = Cell::Struck(i); break;
                case 6: y = -std::numeric_limits<double>::infinity(); break;
                default: break;
                }
            }
            xs.push_back(x);
            ys.push_back(y);
        }
        return std::pair{xs, ys};
    };
    struct MappedCase {
        std::string name;
        bool shuffled;
        Data data;
        bool connect;
        int protectorStyle;  // 0: none; odd hollow, even filled
        bool thick;
        bool bars;
        // Limits: 0 the whole trace, 1 zoomed in, 2 reversed, 3 a thousandth of a row wide
        // (offsets of millions of pixels).
        int limits;
        int interval = 1;
    };
    std::vector<MappedCase> cases = {
        {"ordered numbers, a line", false, Data::kNumbers, true, 0, false, false, 0},
        {"ordered numbers, symbols on every point", false, Data::kNumbers, true, 1, false, false,
         0},
        {"shuffled numbers, thick, zoomed", true, Data::kNumbers, true, 0, true, false, 1},
        {"ordered odd cells, plus marks, reversed", false, Data::kOdd, false, 0, false, false, 2},
        {"shuffled odd cells, a line", true, Data::kOdd, true, 0, false, false, 0},
        {"ordered odd cells, far zoom", false, Data::kOdd, true, 4, false, false, 3},
        {"shuffled numbers, plus marks, far zoom", true, Data::kNumbers, false, 0, false, false, 3},
        {"ordered odd cells, bars", false, Data::kOdd, false, 0, false, true, 1},
        {"shuffled odd cells, symbols every fifth point", true, Data::kOdd, true, 2, false, false,
         0, 5},
    };
    for (int style = 1; style <= 14; ++style)
        cases.push_back({"symbol style " + std::to_string(style), style % 3 == 0, Data::kOdd,
                         style % 2 == 0, style, style % 4 == 0, false, style % 4});

    for (const MappedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [xs, ys] = makeCells(c.shuffled, c.data);
        const double rows = kRows;
        GUIGraphCartesian* graph = c.limits == 1   ? MakeGraph(0.3 * rows, 0.5 * rows, -0.5, 0.7)
                                   : c.limits == 2 ? MakeGraph(rows, 0.0, 1.4, -1.4)
                                   : c.limits == 3
                                       ? MakeGraph(0.4 * rows, 0.4 * rows + 1e-3, -1.0, 1.0)
                                       : MakeGraph(0.0, rows, -1.4, 1.4);
        graph->SetShowCursorStatus(false);
        GDataSet* set = m_Build.Set("Mapped");
        GColumn* base = m_Build.Column(set, "X", xs);
        GColumn* trace = m_Build.Column(set, "Y", ys);
        if (c.data == Data::kNumbers) {
            ASSERT_TRUE(base->HoldsValidNumbersOnly() && trace->HoldsValidNumbersOnly());
        }
        trace->SetColor(GRGBColor{0xFFFF, 0, 0});
        graph->SetBaseColumnID(base->GetID(), true);
        graph->SetTraces({{base->GetID(), trace->GetID()}}, true);
        graph->SetConnectLines(c.connect);
        graph->SetShowPointProtectors(c.protectorStyle != 0);
        trace->SetPointProtectorStyle(c.protectorStyle);
        trace->SetPointProtectorInterval(c.interval);
        graph->SetBarGraph(c.bars);
        Brain()->SetThickGraphLines(c.thick);

        GCartesianOSData* os = graph->GetCartesianOSData();
        struct Drawing {
            std::vector<uint8_t> pixels;
            bool tracedAny = false;
            double traced[4] = {};
        };
        // Drawn from scratch each time (no kept picture), in parts of 4 099 rows.
        const auto drawn = [&](bool pointByPoint, bool plainCanvas) {
            Drawing result;
            os->m_bReadTracesPointByPoint = pointByPoint;
            os->m_nTracePartPoints = 4099;
            graph->Invalidate();
            std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(700, 600);
            if (image == nullptr)
                return result;
            PlainPixelsCanvas plain(*image);
            Draw(plainCanvas ? static_cast<Platform::Canvas*>(&plain) : image.get(), graph);
            result.pixels = image->GetPixelRows24();
            result.tracedAny = os->m_bTracedAny;
            result.traced[0] = os->m_TracedX[0];
            result.traced[1] = os->m_TracedX[1];
            result.traced[2] = os->m_TracedY[0];
            result.traced[3] = os->m_TracedY[1];
            return result;
        };
        const Drawing reference = drawn(true, true);
        ASSERT_FALSE(reference.pixels.empty());
        ASSERT_TRUE(reference.tracedAny);
        for (const bool plainCanvas : {false, true}) {
            SCOPED_TRACE(plainCanvas ? "drawn point by point" : "drawn on whole pixels");
            const Drawing mapped = drawn(false, plainCanvas);
            EXPECT_TRUE(mapped.pixels == reference.pixels);
            EXPECT_EQ(mapped.tracedAny, reference.tracedAny);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(mapped.traced[i], reference.traced[i]) << i;
        }
        os->m_bReadTracesPointByPoint = false;
        bool tagged = true;
        graph->Message(GCoreMsg::kSetTag, &tagged);
        Page()->DeleteTaggedChildren();
    }
}
