// Renders a graph frame with its legend (two traces with symbols and a model), an examine box and
// a range box with its leader line to result-boxes.png in the working folder (the build's test
// folder), for a person to look at. Nothing is compared but that the boxes painted something.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/Graphs/GUIHelperLegend.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "Platform/Canvas.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ImageScreenWindow.h"
#include "tests/support/ResultBoxFixture.h"
#include "tests/support/TestGraph.h"

namespace {

// A range box showing two lines of a made-up result.
class ShownRangeBox : public GUIHelperData {
public:
    // Initialize() is called from this constructor and not left to the base's, because while a
    // base constructor runs the object is not yet a ShownRangeBox: a call of Compute made from
    // there would miss the override below.
    explicit ShownRangeBox(GStdObject* parent)
        : GUIHelperData(GObjectTypeCode::kPageHelperDataIntegral, parent)
    {
        Initialize();
    }
    // Only the text is replaced here. Laying the box out again is left to the RebuildContent call
    // the test makes once range and bounds are set.
    void Compute() override { m_TextLines = {"Integral For: Temp", "Integral: 43.8"}; }
};

}  // namespace

class ResultBoxRenderTest : public ResultBoxFixture {};

TEST_F(ResultBoxRenderTest, GraphWithLegendExamineAndRangeBoxes)
{
    EnsureGuiApplication();
    ImageScreenWindow screen;
    // The window is a local of this test and is handed over by address, so it is taken out again
    // at the end, before it goes out of scope.
    Brain()->GetMainWindow()->SetOSWindow(&screen);

    GDataSet* run = m_Build.Set("Run");
    GColumn* time = m_Build.Column(run, "Time", {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0});
    // Seven rows in each column, which the drawing loop below relies on with its fixed count of 7.
    GColumn* temp = m_Build.Column(run, "Temp", {20.5, 21.0, 22.5, 24.0, 23.0, 22.0, 21.5});
    GColumn* press = m_Build.Column(run, "Press", {3.1, 6.2, 9.3, 12.4, 15.5, 18.6, 21.7});
    for (GColumn* column : {time, temp, press}) {
        column->SetPrecision(2);
        column->SetPrecisionDecimal(true);
    }
    // Color channels are 16 bits wide, so 0xFFFF is full red; ColorToCOLORREF converts them for
    // the canvas pens.
    temp->SetColor(GRGBColor{0xFFFF, 0, 0});
    temp->SetPointProtectorStyle(4);
    press->SetColor(GRGBColor{0, 0, 0xFFFF});
    press->SetPointProtectorStyle(5);
    GFunctionModel* model = m_Build.Set("Models")->NewFunctionModel("Line");
    model->SetModelString("mx+b");
    model->SetColor(GRGBColor{0, 0x8000, 0});

    TestGraph* graph = AddGraph(GDoubleRect(1.0, 1.0, 7.0, 5.0));
    graph->SetBaseColumnID(time->GetID(), true);
    graph->SetTraces({{time->GetID(), temp->GetID()},
                      {time->GetID(), press->GetID()},
                      {time->GetID(), model->GetID()}},
                     true);
    graph->SetPlotRect(GRect(160, 140, 640, 460));
    // The limits leave room for everything drawn: Time ends at 3.0, Temp peaks at 24.0, Press at
    // 21.7 and the model's line at 22.0.
    graph->SetLimits(0.0, 0.0, 3.0, 25.0);
    graph->SetShowPointProtectors(true);
    graph->SetShowPoints(true);
    graph->SetTitle("Run");

    // Each helper is tied to the graph before its bounds or content are set, since a legend or an
    // examine box has its traces from the graph it belongs to.
    auto* legend = new GUIHelperLegend(GObjectTypeCode::kPageHelperLegend, Page());
    graph->AttachSubordinate(legend);
    legend->ResetBounds();
    auto* examine = new GUIHelperPointsTangent(GObjectTypeCode::kPageHelperPointsTangent, Page());
    graph->AttachSubordinate(examine);
    examine->ResetBounds();
    examine->RebuildContent(true);
    // 1.5 is a value Time really holds, in row 3, where Temp is 24.0 and Press 12.4.
    examine->ComputeLines(1.5);
    auto* range = new ShownRangeBox(Page());
    graph->PlaceNewHelper(range, temp->GetID());
    // From 0.5 to 2.5 covers rows 1 to 5 of Time and leaves out the first and last points.
    range->SetRangeAndTrace(0.5, 2.5, temp->GetID());
    range->SetBounds(GDoubleRect(4.2, 3.6, 5.0, 4.0));
    range->RebuildContent(true);

    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(800, 600);
    ASSERT_NE(image, nullptr);
    // Painting runs from back to front: frame and title, then the traces and the model's line, and
    // the boxes last, so that no line crosses them and the pixels checked below are the boxes'
    // own.
    DrawOn(image.get(), true, [&] {
        graph->OSDrawFrame(graph->GetBounds(), GRGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        graph->OSDrawTitle();
        for (GColumn* trace : {temp, press}) {
            stSetPen pen(image.get(), Platform::CanvasPen{Platform::PS_SOLID, 1,
                                                          ColorToCOLORREF(trace->GetColor())});
            for (int row = 0; row < 7; ++row) {
                const GPoint p =
                    graph->ValueToPixel(time->GetValueAt(row), trace->GetValueAt(row), false);
                // Row 0 only sets the starting point; each later row draws the segment from the
                // row before it.
                if (row == 0)
                    image->MoveTo(p.x, p.y);
                else
                    image->LineTo(p.x, p.y);
                GUIGraph::OSDrawPointSymbol(image.get(), p.x, p.y, trace->GetPointProtectorStyle(),
                                            trace->GetColor(), 11);
            }
        }
        stSetPen pen(image.get(), Platform::CanvasPen{Platform::PS_SOLID, 1,
                                                      ColorToCOLORREF(model->GetColor())});
        // The line is drawn from two fixed points and not evaluated from the model's text: it
        // rises from 2 to 22 over 3 units of x, a slope of about 6.67 with an intercept of 2.
        const GPoint a = graph->ValueToPixel(0.0, 2.0, false);
        const GPoint b = graph->ValueToPixel(3.0, 22.0, false);
        image->MoveTo(a.x, a.y);
        image->LineTo(b.x, b.y);
        legend->OSDraw();
        examine->OSDraw();
        range->OSDraw();
        range->OSDraw();
    });
    // Saved ahead of the checks, so the picture is there to look at even when one of them fails.
    Platform::SaveCanvasAsPNG(*image, "result-boxes.png");

    const GRect boxes[] = {legend->GetScreenPixelBounds(), examine->GetScreenPixelBounds(),
                           range->GetScreenPixelBounds()};
    // A box wider than 20 pixels is sure to contain the point sampled 4 pixels in from its
    // top-right corner. The expected grey has three equal channels, so the order of red and blue
    // in a pixel value makes no difference.
    for (const GRect& box : boxes) {
        EXPECT_GT(box.right - box.left, 20);
        EXPECT_EQ(image->GetPixel(box.right - 4, box.top + 4), 0xDADADAu);
    }
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
}
