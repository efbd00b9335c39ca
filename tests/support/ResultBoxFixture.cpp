/*
 * Joins the recording window and canvas to the brain's main window and page for one test. The base
 * fixture is set up first and torn down last, because the steps between need its brain.
 */
#include "tests/support/ResultBoxFixture.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/TestGraph.h"

void ResultBoxFixture::SetUp()
{
    DataWorldFixture::SetUp();
    GDrawing::SetScreenScale(100.0);
    GDrawing::SetScreenOrigin(0, 0);
    Brain()->GetMainWindow()->SetOSWindow(&m_Window);
    m_Canvas.SetCharacterWidth(MeasuringOSWindow::kCharacterWidth);
    m_Canvas.SetTextHeight(MeasuringOSWindow::kTextHeight);
    m_Canvas.SetPixelsPerInch(100);
}

void ResultBoxFixture::TearDown()
{
    // Detaches the canvas here too, for a draw that left by an exception before DrawOn could.
    if (GPage* page = Page())
        page->SetCDC(nullptr);
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    DataWorldFixture::TearDown();
}

GPage* ResultBoxFixture::Page() const { return Brain()->GetCurrentPage(); }

TestGraph* ResultBoxFixture::AddGraph(const GDoubleRect& bounds, int32_t type)
{
    TestGraph* graph = TestGraph::AddTo(Page(), type);
    graph->SetBounds(bounds);
    return graph;
}

void ResultBoxFixture::DrawOn(Platform::Canvas* canvas, bool forScreen,
                              const std::function<void()>& draw)
{
    // Held across the draw, so the same page loses the canvas even if the current page changes
    // meanwhile.
    GPage* page = Page();
    page->SetCDC(canvas);
    page->SetDrawingForScreen(forScreen);
    draw();
    page->SetCDC(nullptr);
}
