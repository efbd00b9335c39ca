// Renders a graph frame with a trace, its fitted line, and a linear-fit, an integral and a
// statistics box with their leader lines to fit-boxes.png in the working folder (the build's
// test folder), for a person to look at. Nothing is compared but that the boxes painted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GSource/Document/GMainWindow.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperDataStatistics.h"
#include "Platform/Canvas.h"
#include "tests/GSource/Graphs/CurveFitBoxFixture.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ImageScreenWindow.h"

class FitBoxesRenderTest : public CurveFitBoxFixture {};

TEST_F(FitBoxesRenderTest, GraphWithFitIntegralAndStatisticsBoxes)
{
    EnsureGuiApplication();
    ImageScreenWindow screen;
    // The window gets a pointer to the local screen, which is why the end of the test sets it back
    // to null.
    Brain()->GetMainWindow()->SetOSWindow(&screen);
    SetData({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}, {2.2, 4.1, 6.2, 7.9, 10.1, 11.8, 14.3, 15.9});
    m_pGraph->SetBounds(GDoubleRect(0.5, 0.5, 7.5, 5.5));
    m_pGraph->SetPlotRect(GRect(110, 90, 720, 510));
    // Leaves room around the data, whose x runs from 1 to 8 and y from 2.2 to 15.9.
    m_pGraph->SetLimits(0.0, 0.0, 9.0, 18.0);

    auto* fit = new GUIHelperDataCurveFit(GObjectTypeCode::kPageHelperDataCurveFit, Page());
    m_pGraph->PlaceNewHelper(fit, m_pY->GetID());
    fit->SetRangeAndTrace(1.0, 8.0, m_pY->GetID());
    fit->CreateLinearModel();
    fit->PlaceNearData();
    auto* integral =
        NewBox<GUIHelperDataIntegral>(GObjectTypeCode::kPageHelperDataIntegral, 2.0, 6.0);
    integral->PlaceNearData();
    auto* statistics =
        NewBox<GUIHelperDataStatistics>(GObjectTypeCode::kPageHelperDataStatistics, 1.0, 8.0);
    // This box gets fixed bounds, where the other two are placed near their data.
    statistics->SetBounds(GDoubleRect(4.6, 3.9, 5.6, 4.4));
    statistics->RebuildContent(true);
    ASSERT_TRUE(fit->IsFitValid());

    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(800, 600);
    ASSERT_NE(image, nullptr);
    // OSDraw and OSDrawFrame are given no canvas, so they have to run inside this callback to
    // paint on the image.
    DrawOn(image.get(), true, [&] {
        m_pGraph->OSDrawFrame(m_pGraph->GetBounds(), GRGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        // The integral's area, as the graph shades it, and the trace.
        std::vector<Platform::CanvasPoint> area;
        // The area points are data values and have to be turned into pixels before the polygon can
        // be drawn.
        for (const GXYPoint& p : integral->GetAreaPoints()) {
            const GPoint q = m_pGraph->ValueToPixel(p.first, p.second, false);
            area.push_back({q.x, q.y});
        }
        {
            // The inner block ends the brush's life before the symbols, line and boxes are drawn.
            stSetBrush brush(image.get(), Platform::CanvasBrush::Solid(0xFFC0C0u));
            image->Polygon(area);
        }
        stSetPen pen(image.get(), Platform::CanvasPen{Platform::PS_SOLID, 1, 0xFF0000u});
        for (int row = 0; row < m_pX->GetCellCount(); ++row) {
            const GPoint p =
                m_pGraph->ValueToPixel(m_pX->GetValueAt(row), m_pY->GetValueAt(row), false);
            GUIGraph::OSDrawPointSymbol(image.get(), p.x, p.y, 4, GRGBColor{0xFFFF, 0, 0}, 11);
        }
        GFunctionModel* model = fit->GetFunctionModel();
        stSetPen line(image.get(), Platform::CanvasPen{Platform::PS_SOLID, 1, 0x000000u});
        // Two points are enough for a straight line; it runs half a unit past the data at each
        // end, from 0.5 to 8.5.
        const GPoint a = m_pGraph->ValueToPixel(0.5, model->Evaluate(0.5), false);
        const GPoint b = m_pGraph->ValueToPixel(8.5, model->Evaluate(8.5), false);
        image->MoveTo(a.x, a.y);
        image->LineTo(b.x, b.y);
        // The boxes come last so that they lie over the area, symbols and line.
        for (GUIHelperData* box : std::vector<GUIHelperData*>{fit, integral, statistics}) {
            box->OSDraw();
            box->OSDraw();
        }
    });
    // Written before the checks, so the picture is there to look at even when one of them fails.
    Platform::SaveCanvasAsPNG(*image, "fit-boxes.png");
    for (GUIHelperData* box : std::vector<GUIHelperData*>{fit, integral, statistics}) {
        const GRect r = box->GetScreenPixelBounds();
        EXPECT_GT(r.right - r.left, 20);
        // Probes a point 4 pixels in from the top right corner; the frame was given white, so this
        // grey has to come from the box.
        EXPECT_EQ(image->GetPixel(r.right - 4, r.top + 4), 0xDADADAu);
    }
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
}
