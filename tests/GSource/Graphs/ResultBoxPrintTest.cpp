// Result boxes on the printed page: a box is as large as its text, which prints at its own size
// however the page is scaled onto the paper, so every box prints with its lines, at its own
// size, on its graph, and is back at its bounds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "tests/GSource/Graphs/RangeBoxFixture.h"
#include "tests/support/FakePrinter.h"

namespace {

// A range box that shows two fixed lines.
class TwoLineBox : public GUIHelperData {
public:
    TwoLineBox(int32_t type, GStdObject* parent) : GUIHelperData(type, parent) { Initialize(); }
    void Compute() override
    {
        m_TextLines = {"Mean: 5.000", "Std. Dev.: 2.500"};
        RebuildContent(true);
    }
};

// A printer of the paper's printable width and height in inches, at 100 dots per inch.
Platform::PrinterMetrics PaperOf(double width, double height)
{
    Platform::PrinterMetrics metrics;
    metrics.dotsPerInchX = metrics.dotsPerInchY = 100;
    metrics.printableWidth = metrics.paperWidth = static_cast<int>(width * 100);
    metrics.printableHeight = metrics.paperHeight = static_cast<int>(height * 100);
    return metrics;
}

std::vector<std::string> DrawnTexts(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const RecordedCall& call : canvas.CallsNamed("DrawText"))
        texts.push_back(call.text);
    return texts;
}

}  // namespace

class ResultBoxPrintTest : public RangeBoxFixture {
protected:
    void SetUp() override
    {
        RangeBoxFixture::SetUp();
        Brain()->GetDocument()->SetPortrait(false);
        SetData({0.0, 5.0, 10.0}, {0.0, 5.0, 10.0});
        m_pBox = NewBox<TwoLineBox>(GObjectTypeCode::kPageHelperDataStatistics, 0.0, 10.0);
    }
    // Prints the page as the view does for each printed page, on paper of that size.
    RecordingCanvas PrintOn(double width, double height)
    {
        m_Printer.SetMetrics(PaperOf(width, height));
        GDrawing::InitializePrinter();
        RecordingCanvas printer;
        printer.SetPrinting(true);
        printer.SetPixelsPerInch(100);
        printer.SetCharacterWidth(MeasuringOSWindow::kCharacterWidth);
        printer.SetTextHeight(MeasuringOSWindow::kTextHeight);
        Page()->Message(GViewMsg::kDraw, &printer);
        return printer;
    }

    FakePrinter m_Printer;
    TwoLineBox* m_pBox = nullptr;
};

// The graph (6 by 4 inches) printed on smaller paper, on the same and on larger: the box's
// lines print each time, and the box is back where it was.
TEST_F(ResultBoxPrintTest, EveryBoxPrintsItsLinesAtItsOwnSizeOnItsGraph)
{
    const GDoubleRect boxBefore = m_pBox->GetBounds();
    ASSERT_GT(boxBefore.Width(), 0.0);
    for (const GDoublePoint paper :
         {GDoublePoint{3.0, 2.0}, GDoublePoint{6.0, 4.0}, GDoublePoint{10.0, 7.5}}) {
        SCOPED_TRACE(std::to_string(paper.x) + " by " + std::to_string(paper.y));
        const RecordingCanvas printer = PrintOn(paper.x, paper.y);
        EXPECT_EQ(DrawnTexts(printer),
                  (std::vector<std::string>{"Mean: 5.000", "Std. Dev.: 2.500"}));
        EXPECT_EQ(m_pBox->GetBounds(), boxBefore);
    }
}

// The box keeps its size on a graph printed at half its size, inside the printed graph.
TEST_F(ResultBoxPrintTest, ABoxOnAGraphPrintedSmallerKeepsItsSizeInsideTheGraph)
{
    m_pBox->SetBounds(GDoubleRect(5.0, 3.5, 7.0, 5.0));  // in the graph's bottom-right corner
    m_pBox->RebuildContent(false);
    const GDoubleRect box = m_pBox->GetBounds();

    RecordingCanvas printer = PrintOn(3.0, 2.0);
    const std::vector<RecordedCall> lines = printer.CallsNamed("DrawText");
    ASSERT_EQ(lines.size(), 2u);
    // The lines share the printed box's height; the box is as wide and high as on the screen.
    const int64_t width = lines[0].values[2] - lines[0].values[0];
    const int64_t height = lines[1].values[3] - lines[0].values[1];
    EXPECT_NEAR(width, box.Width() * 100, 1.0);
    EXPECT_NEAR(height, box.Height() * 100, 2.0);
    // The graph prints from (0.1, 0.1) to (2.9, 1.9...); the box stays inside it.
    EXPECT_LE(lines[0].values[2], 290);
    EXPECT_LE(lines[1].values[3], 200);
}

// Two boxes one under the other on the screen, on a graph printed at half its size: the boxes
// keep their size while the graph shrinks, and the lower one still prints below the upper one
// instead of over its last line.
TEST_F(ResultBoxPrintTest, BoxesApartOnTheScreenStayApartOnPaper)
{
    auto* lower = NewBox<TwoLineBox>(GObjectTypeCode::kPageHelperDataIntegral, 0.0, 10.0);
    m_pBox->SetBounds(GDoubleRect(3.0, 2.0, 5.0, 2.5));
    m_pBox->RebuildContent(false);
    const GDoubleRect upper = m_pBox->GetBounds();
    const double gap = 0.05;
    lower->SetBounds(GDoubleRect(3.0, upper.bottom + gap, 5.0, upper.bottom + gap + 0.5));
    lower->RebuildContent(false);

    const std::vector<RecordedCall> lines = PrintOn(3.0, 2.0).CallsNamed("DrawText");
    ASSERT_EQ(lines.size(), 4u);
    // Each line is drawn in its band (left, top, right, bottom): the upper box's two, then the
    // lower box's two.
    EXPECT_GE(lines[2].values[1], lines[1].values[3]);
    EXPECT_EQ(m_pBox->GetBounds(), upper);
}
