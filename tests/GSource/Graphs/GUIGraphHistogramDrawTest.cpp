#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Graphs/GHistogramOSData.h"
#include "Platform/Canvas.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/HistogramDrawing.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/TraceColors.h"

using Platform::CanvasRect;

namespace {

// Text 10 pixels a character; the graph's text height is 20 pixels.
class GUIGraphHistogramDrawTest : public HistogramDrawing<HistogramGraphFixture> {
protected:
    const RecordedCall* TextCall(const std::string& text) const
    {
        static std::vector<RecordedCall> calls;
        calls = m_Canvas.CallsNamed("DrawText");
        for (const RecordedCall& call : calls)
            if (call.text == text)
                return &call;
        return nullptr;
    }
    std::vector<CanvasRect> Bars() const
    {
        std::vector<CanvasRect> bars;
        for (const RecordedCall& call : m_Canvas.CallsNamed("FillSolidRect")) {
            const CanvasRect r{
                static_cast<int32_t>(call.values[0]), static_cast<int32_t>(call.values[1]),
                static_cast<int32_t>(call.values[2]), static_cast<int32_t>(call.values[3])};
            if (r.right - r.left < 100)  // the frame's background is not a bar
                bars.push_back(r);
        }
        return bars;
    }
    // A graph at (left, top, right, bottom) inches over columns of the given values, one data
    // set, bins of 1 from 0.5 and the bin axis fixed at [binMin, binMax].
    GUIGraphHistogram* Graph(const GDoubleRect& bounds,
                             const std::vector<std::vector<double>>& columns, double binMin,
                             double binMax)
    {
        GDataSet* run = m_Build.Set("Run");
        GUIGraphHistogram* graph = NewGraph();
        graph->SetBounds(bounds);
        std::vector<int32_t> ids;
        const GRGBColor colors[] = {kRed, kGreen, kBlue};
        for (std::size_t k = 0; k < columns.size(); ++k) {
            std::vector<Cell> cells(columns[k].begin(), columns[k].end());
            GColumn* column = m_Build.Column(run, "C" + std::to_string(k + 1), cells);
            column->SetColor(colors[k % 3]);
            ids.push_back(column->GetID());
        }
        graph->AddColumns(ids);
        GHistogramGraphOptions options = graph->GetOptions();
        options.bin.scaling = kHistogramManual;
        options.bin.minimum = binMin;
        options.bin.maximum = binMax;
        options.counts.scaling = kHistogramManual;
        options.counts.minimum = 0;
        options.counts.maximum = 10;
        options.counts.columnsSet = false;
        graph->SetOptions(options, false);
        return graph;
    }
};

}  // namespace

TEST_F(GUIGraphHistogramDrawTest, TheLayoutTitlesAndBinSizeBox)
{
    GUIGraphHistogram* graph = NewGraph();
    graph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
    graph->SetBinning(0.25, 0.5);
    Draw(graph);
    // Worked by hand at 100 pixels an inch, text 0.2 inch high, ticks 0.14 inch: margins
    // 0.1 + 0.4 (title) on top, 0.1 + 0.8 + 0.14 left, 0.1 + 0.4 + 0.14 below, 0.1 + 0.2 right.
    EXPECT_EQ(graph->GetPlotRect(), GRect(204, 150, 570, 436));
    const GHistogramOSData* os = graph->GetOSRecord();
    ASSERT_NE(os, nullptr);
    EXPECT_EQ(os->m_BinSizeBox, (CanvasRect{110, 470, 190, 490}));
    EXPECT_EQ(os->m_pDC, nullptr);
    const RecordedCall* size = TextCall("0.25");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(std::vector<std::int64_t>(size->values.begin(), size->values.begin() + 4),
              (std::vector<std::int64_t>{110, 470, 190, 490}));
    const unsigned alignment = Platform::DT_RIGHT | Platform::DT_VCENTER | Platform::DT_SINGLELINE;
    EXPECT_EQ(static_cast<unsigned>(size->values[4]) & (alignment | Platform::DT_CENTER),
              alignment);
    const RecordedCall* label = TextCall("Bin Size");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->values[1], 450);
    EXPECT_NE(TextCall("Bins"), nullptr);
    // Without a title the plot starts a margin below the top.
    graph->SetTitle("");
    Draw(graph);
    EXPECT_EQ(graph->GetPlotRect(), GRect(204, 110, 570, 436));
}

TEST_F(GUIGraphHistogramDrawTest, TheBinAxisTitleFollowsTheColumns)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* temp = m_Build.Column(run, "Temp", {1.0, 2.0}, "C");
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_EQ(graph->GetInputIDs(), std::vector<int32_t>{temp->GetID()});
    EXPECT_EQ(graph->GetBinAxisLabelText(), "Temp (C)");
    graph->AddColumns({m_Build.Column(run, "Other", {3.0})->GetID()});
    EXPECT_EQ(graph->GetBinAxisLabelText(), "Bins");
    GHistogramGraphOptions options = graph->GetOptions();
    options.bin.label = "Mine";
    options.bin.labelSet = true;
    options.counts.columnsSet = false;
    graph->SetOptions(options, false);
    EXPECT_EQ(graph->GetBinAxisLabelText(), "Mine");
    Draw(graph);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Mine"), texts.end());
    // The counts title is drawn upright text turned a quarter: not through DrawText.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Frequency"), texts.end());
}

// Values kept as text in the counted columns are not counted: the bin axis title says how
// many cells were left out so, and says nothing when none were.
TEST_F(GUIGraphHistogramDrawTest, TheBinAxisTitleSaysHowManyTextCellsWereLeftOut)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* temp = m_Build.Column(run, "Temp", {1.0, "3,31", 2.0, Cell::Empty(), "0.2l5"}, "C");
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_EQ(graph->GetInputIDs(), std::vector<int32_t>{temp->GetID()});
    Draw(graph);
    std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Temp (C)   (text cells left out: 2)"),
              texts.end());
    temp->SetValue(1, 3.31);
    temp->SetValue(4, 0.215);
    Draw(graph);
    texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Temp (C)"), texts.end());
}

// A bar stands in the middle of its bin wherever the bins start: near the data or so far from
// it that the start lies beyond the pixels' range.
TEST_F(GUIGraphHistogramDrawTest, BarsAreCentredOnTheirBinsAtEveryStart)
{
    // Each start puts an edge at 4.1: 4.2 falls in the bin [4.1, 4.35).
    const double edge = 4.1;
    GUIGraphHistogram* graph = Graph(GDoubleRect(0.0, 0.0, 4.34, 4.0), {{4.2}}, 3.85, 4.6);
    for (const double binStart : {0.1, 12345678.1, -98765432.15}) {
        SCOPED_TRACE(binStart);
        graph->SetBinning(0.25, binStart);
        Draw(graph);
        std::vector<CanvasRect> bars = Bars();
        // Empty bins draw no height.
        std::erase_if(bars, [](const CanvasRect& bar) { return bar.bottom == bar.top; });
        ASSERT_EQ(bars.size(), 1u);
        const int32_t left = graph->BinValueToPixel(edge);
        const int32_t right = graph->BinValueToPixel(edge + 0.25);
        // Half the bin wide, a quarter of it free on either side.
        EXPECT_NEAR(bars.front().left - left, (right - left) / 4.0, 1.0);
        EXPECT_NEAR(right - bars.front().right, (right - left) / 4.0, 2.0);
    }
}

TEST_F(GUIGraphHistogramDrawTest, BarsSideBySideStackedAndAsLines)
{
    // Bounds 4.34 inches wide give a plot 300 pixels wide; 10 bins of 1 from 0.5 are visible.
    GUIGraphHistogram* graph =
        Graph(GDoubleRect(0.0, 0.0, 4.34, 4.0), {{1.0}, {1.0, 1.0}, {1.0, 1.0, 1.0}}, 0.5, 10.5);
    Draw(graph);
    const GRect plot = graph->GetPlotRect();
    ASSERT_EQ(plot.Width(), 300);
    // 300 / 10 / 3 / 2 = 5 pixels a bar; q = 31 pixels a bin, so bars start q / 4 = 7 right
    // of the bin's pixel, each 5 further.
    EXPECT_EQ(graph->GetBarWidth(300), 5);
    EXPECT_EQ(graph->GetBinPixelWidth(), 31);
    const int32_t y0 = graph->CountValueToPixel(0.0);
    std::vector<CanvasRect> expected;
    for (int k = 0; k < 3; ++k) {
        const int32_t x = plot.left + 7 + 5 * k;
        expected.push_back(CanvasRect{x, graph->CountValueToPixel(k + 1.0), x + 5, y0});
    }
    EXPECT_EQ(Bars(), expected);
    const std::vector<RecordedCall> fills = m_Canvas.CallsNamed("FillSolidRect");
    EXPECT_EQ(fills.back().values[4], ColorToCOLORREF(kBlue));

    GHistogramGraphOptions options = graph->GetOptions();
    options.counts.stackColumns = true;
    options.counts.columnsSet = false;
    options.counts.scaling = kHistogramManual;
    graph->SetOptions(options, false);
    Draw(graph);
    EXPECT_EQ(graph->GetBarWidth(300), 15);
    // Stacked in column order: 1 on the axis, 2 on it, 3 on those.
    const int32_t x = plot.left + 7;
    // Each bar is its count's height, moved up onto the top of the one below.
    const auto row = [graph](double count) { return graph->CountValueToPixel(count); };
    const int32_t top1 = row(1.0);
    const int32_t top2 = row(2.0) + top1 - y0;
    const int32_t top3 = row(3.0) + top2 - y0;
    const std::vector<CanvasRect> stacked{
        {x, top1, x + 15, y0}, {x, top2, x + 15, top1}, {x, top3, x + 15, top2}};
    EXPECT_EQ(Bars(), stacked);

    // Bins of 0.01 make bars of one pixel: lines in the bar colour.
    graph->SetBinning(0.01, 0.5);
    Draw(graph);
    EXPECT_EQ(graph->GetBarWidth(300), 1);
    EXPECT_TRUE(Bars().empty());
    bool redLine = false;
    for (const RecordedCall& call : m_Canvas.CallsNamed("SelectPen"))
        redLine = redLine || call.values.back() == ColorToCOLORREF(kRed);
    EXPECT_TRUE(redLine);
}

TEST_F(GUIGraphHistogramDrawTest, ATinyBinOnAWideAxisDrawsOnlyTheRowsThatExist)
{
    GUIGraphHistogram* graph = Graph(GDoubleRect(0.0, 0.0, 4.34, 4.0), {{1.0, 2.0}}, 0.0, 100.0);
    m_Fakes.m_Boxes.AnswerAnyWithOK();  // the source refuses that many bins with a message
    graph->SetBinning(1e-9, 0.0);
    EXPECT_GT(graph->GetVisibleBinCount(), 1'000'000'000);
    Draw(graph);  // finishes at once; the columns hold few rows
    SUCCEED();
}

TEST_F(GUIGraphHistogramDrawTest, ATickAtTheAxisMinHasAMarkAndALabelButNoGridLine)
{
    GUIGraphHistogram* graph = Graph(GDoubleRect(0.0, 0.0, 4.34, 4.0), {{1.0}}, 0.0, 10.0);
    GHistogramGraphOptions options = graph->GetOptions();
    options.graph.majorTickStyle = 1;
    options.counts.columnsSet = false;
    graph->SetOptions(options, false);
    Draw(graph);
    const GRect plot = graph->GetPlotRect();
    bool grid = false;
    bool mark = false;
    for (const CanvasRect& s : m_Canvas.Segments()) {
        grid = grid || (s.left == plot.left && s.top == plot.top + 1 && s.bottom == plot.bottom);
        mark =
            mark || (s.left == plot.left && s.top == plot.bottom && s.bottom == plot.bottom + 14);
    }
    EXPECT_FALSE(grid);
    EXPECT_TRUE(mark);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
    // The first and last drawn labels of each axis are the editable limits.
    const GHistogramOSData* os = graph->GetOSRecord();
    EXPECT_LT(os->m_BinMinLabel.left, os->m_BinMaxLabel.left);
    EXPECT_GT(os->m_CountsMinLabel.top, os->m_CountsMaxLabel.top);
}

TEST_F(GUIGraphHistogramDrawTest, TheExamineLineInvertsAndStaysWithinTheLimits)
{
    EnsureGuiApplication();
    GUIGraphHistogram* graph = Graph(GDoubleRect(0.0, 0.0, 4.34, 4.0), {{1.0, 2.0}}, 0.5, 10.5);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(500, 450);
    Draw(graph, canvas.get());
    const std::vector<std::uint8_t> before = canvas->GetPixelRows24();
    Brain()->GetCurrentPage()->SetCDC(canvas.get());
    graph->OSDrawExamineMarker(3.2, false);
    EXPECT_TRUE(graph->IsExamineMarkerDrawn());
    EXPECT_EQ(graph->GetExamineMarkerPos(), 3.2);
    EXPECT_NE(canvas->GetPixelRows24(), before);
    // The line sits on the centre of the bin holding 3.2.
    const int32_t px = graph->BinValueToPixel(3.0);
    const GRect plot = graph->GetPlotRect();
    EXPECT_EQ(canvas->GetPixel(px, (plot.top + plot.bottom) / 2), 0u);
    graph->OSDrawExamineMarker(3.2, false);
    EXPECT_EQ(canvas->GetPixelRows24(), before);

    graph->OSDrawExamineMarker(50.0, false);
    EXPECT_FALSE(graph->IsExamineMarkerDrawn());
    EXPECT_EQ(canvas->GetPixelRows24(), before);
    Brain()->GetCurrentPage()->SetCDC(nullptr);

    // Without a page canvas the bookkeeping still moves; the next paint draws the line.
    graph->OSDrawExamineMarker(2.0, false);
    EXPECT_TRUE(graph->IsExamineMarkerDrawn());
    Draw(graph, canvas.get());
    EXPECT_EQ(canvas->GetPixel(graph->BinValueToPixel(2.0), (plot.top + plot.bottom) / 2), 0u);
}

TEST_F(GUIGraphHistogramDrawTest, AHistogramOnAPage)
{
    EnsureGuiApplication();
    GDataSet* run = m_Build.Set("Run");
    GColumn* a = m_Build.Column(run, "Height", {1.2, 2.5, 2.7, 3.1, 3.3, 3.8, 4.4, 4.6, 5.9}, "cm");
    GColumn* b = m_Build.Column(run, "Width", {2.2, 2.4, 3.5, 3.6, 3.7, 6.1});
    a->SetColor(kRed);
    b->SetColor(kBlue);
    GUIGraphHistogram* graph = NewGraph();
    graph->SetBounds(GDoubleRect(0.2, 0.2, 6.2, 4.7));
    graph->AddColumns({a->GetID(), b->GetID()});
    GHistogramGraphOptions options = graph->GetOptions();
    options.graph.majorTickStyle = 1;
    options.graph.minorTickStyle = 2;
    options.counts.columnsSet = false;
    graph->SetOptions(options, false);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(660, 500);
    Draw(graph, canvas.get());
    const std::string path = ::testing::TempDir() + "histogram_page.png";
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*canvas, path)) << path;
    // A red bar: the bin from 2.5 (2.5, 2.7, 3.1, 3.3) stands in the plot.
    const GRect plot = graph->GetPlotRect();
    const int32_t x = graph->BinValueToPixel(2.5) + graph->GetBinPixelWidth() / 4 + 1;
    EXPECT_EQ(canvas->GetPixel(x, plot.bottom - 3), ColorToCOLORREF(kRed));

    // Stacked, with a legend and the bin axis from 0.
    options = graph->GetOptions();
    options.counts.stackColumns = true;
    options.bin.scaling = kHistogramAutoscaleFrom0;
    options.counts.columnsSet = false;
    graph->SetOptions(options, false);
    std::unique_ptr<Platform::Canvas> stacked = Platform::CreateMemoryCanvas(660, 500);
    Draw(graph, stacked.get());
    const std::string stackedPath = ::testing::TempDir() + "histogram_page_stacked.png";
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*stacked, stackedPath)) << stackedPath;
    // In the bin from 3.5 the blue bar (3 values) stands on the red one (2 values).
    const int32_t xs = graph->BinValueToPixel(3.5) + graph->GetBinPixelWidth() / 4 + 1;
    const GRect plotStacked = graph->GetPlotRect();
    EXPECT_EQ(stacked->GetPixel(xs, plotStacked.bottom - 3), ColorToCOLORREF(kRed));
    EXPECT_EQ(stacked->GetPixel(xs, graph->CountValueToPixel(4.0)), ColorToCOLORREF(kBlue));
}
