// The draw-state guards: each restores what it changed, nested guards unwind in order, and the
// clipping guards save and restore the whole state.
#include <gtest/gtest.h>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stExcludeClipRegions.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/PageObjects/GOpaqueFramesInFront.h"
#include "tests/GSource/Drawing/DrawingTestObjects.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingCanvas.h"

using namespace Platform;

TEST(DrawStateGuardsTest, NestedGuardsOfOneKindRestoreInReverseOrder)
{
    RecordingCanvas canvas;
    {
        // Each guard restores the mode it found, not the default. The inner one therefore gives
        // back R2_XORPEN, and only the end of the outer scope returns to R2_COPYPEN.
        stSetROP outer(&canvas, R2_XORPEN);
        {
            stSetROP inner(&canvas, R2_NOT);
            EXPECT_EQ(canvas.GetROP2(), R2_NOT);
        }
        EXPECT_EQ(canvas.GetROP2(), R2_XORPEN);
    }
    EXPECT_EQ(canvas.GetROP2(), R2_COPYPEN);

    const CanvasPen pen{PS_DOT, 1, 0xFF};
    const CanvasBrush brush = CanvasBrush::Solid(0xFF00);
    const CanvasFont font{"Courier New", 30, 700, true, false, false};
    {
        // Guards of different kinds share one canvas and each puts back its own setting, so after
        // the scope all five must equal the defaults of a new canvas.
        stSetPen setPen(&canvas, pen);
        stSetBrush setBrush(&canvas, brush);
        stSetFont setFont(&canvas, font);
        stSetTextColor setText(&canvas, 0x123456);
        stSetBkMode setMode(&canvas, BK_TRANSPARENT);
        EXPECT_EQ(canvas.GetPen(), pen);
        EXPECT_EQ(canvas.GetBrush(), brush);
        EXPECT_EQ(canvas.GetFont(), font);
        EXPECT_EQ(canvas.GetTextColor(), 0x123456u);
        EXPECT_EQ(canvas.GetBkMode(), BK_TRANSPARENT);
    }
    EXPECT_EQ(canvas.GetPen(), CanvasPen{});
    EXPECT_EQ(canvas.GetBrush(), CanvasBrush{});
    EXPECT_EQ(canvas.GetFont(), CanvasFont{});
    EXPECT_EQ(canvas.GetTextColor(), 0u);
    EXPECT_EQ(canvas.GetBkMode(), BK_OPAQUE);

    // It lives until the end of the test, so both its constructor and its destructor run with the
    // null canvas.
    stSetROP onNothing(nullptr, R2_NOT);  // a null canvas is left alone
}

TEST(DrawStateGuardsTest, ClipRectGuardUndoesEverythingChangedInsideIt)
{
    RecordingCanvas canvas;
    {
        stSetClipRect clip(&canvas, {1, 2, 3, 4});
        // Selected without a guard of its own, so only the clip guard's RestoreDC can undo it.
        canvas.SelectPen({PS_DASH, 2, 7});
        stSetTextColor text(&canvas, 5);
    }
    EXPECT_EQ(canvas.GetPen(), CanvasPen{});
    EXPECT_EQ(canvas.GetTextColor(), 0u);
    // Locals are destroyed in reverse order: the text guard sets colour 0 again before the clip
    // guard restores the saved state. The pen comes back through RestoreDC alone, without a second
    // SelectPen.
    EXPECT_EQ(canvas.CallTexts(), (std::vector<std::string>{
                                      "SaveDC(1)", "IntersectClipRect(1,2,3,4)", "SelectPen(1,2,7)",
                                      "SetTextColor(5)", "SetTextColor(0)", "RestoreDC(1)"}));
    EXPECT_EQ(canvas.SavedStateCount(), 0);
}

// Sets 10 pixels to the inch with the origin at 0, so expected rectangles are the inch bounds
// times 10. The page of 50 by 40 inches becomes (0,0,500,400), which ends the clip list in the
// tests that check it in full.
class ExcludeClipRegionsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // The base class must run first, since the page is fetched through Brain(). If there is no
        // page, the fatal assertion keeps the test body from running.
        CoreFixture::SetUp();
        GDrawing::SetScreenScale(10.0);
        GDrawing::SetScreenOrigin(0, 0);
        m_pPage = Brain()->GetCurrentPage();
        ASSERT_NE(m_pPage, nullptr);
        m_pPage->SetBounds(GDoubleRect(0, 0, 50, 40));
    }

    // Keeps the clipping calls in the order they were made and drops the rest, such as SaveDC and
    // RestoreDC, which the tests count separately.
    std::vector<std::string> ClipCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : m_Canvas.CallTexts()) {
            if (call.find("Clip") != std::string::npos)
                calls.push_back(call);
        }
        return calls;
    }

    GPage* m_pPage = nullptr;
    RecordingCanvas m_Canvas;
};

TEST_F(ExcludeClipRegionsTest, LastObjectOnThePageIsClippedToItselfWithinThePage)
{
    // Overlaps the graph but was added before it, so it lies behind and must not be cut out. The
    // graph's own bounds and the page's are then the only clips.
    new ShapeProbe(m_pPage, GDoubleRect(0, 0, 5, 5));
    auto* graph = new ShapeProbe(m_pPage, GDoubleRect(1, 1, 3, 2));
    {
        stExcludeClipRegions clip(&m_Canvas, graph->GetBounds(), GetOpaqueFramesInFront(graph));
        EXPECT_EQ(ClipCalls(), (std::vector<std::string>{"IntersectClipRect(10,10,30,20)",
                                                         "IntersectClipRect(0,0,500,400)"}));
    }
    EXPECT_EQ(m_Canvas.CallsNamed("RestoreDC").size(), 1u);
}

TEST_F(ExcludeClipRegionsTest, CutsOutOpaqueObjectsInFrontInTheGroupThenAfterIt)
{
    new ShapeProbe(m_pPage, GDoubleRect(0, 0, 9, 9));  // behind everything
    // The order of creation is the stacking order, both inside the group and on the page. Of the
    // objects after the graph only two qualify: (2,2,3,3) in the group and (5,5,7,7) behind it in
    // the page's list. The transparent box and the oval let the graph show through, so they are
    // skipped.
    auto* group =
        new ShapeProbe(m_pPage, GDoubleRect(1, 1, 8, 8), true, true, GObjectTypeCode::kPageGroup);
    new ShapeProbe(group, GDoubleRect(1, 1, 2, 2));  // behind the graph in the group
    auto* graph = new ShapeProbe(group, GDoubleRect(1, 1, 6, 6));
    new ShapeProbe(group, GDoubleRect(2, 2, 3, 3));                  // opaque, in front
    new ShapeProbe(group, GDoubleRect(3, 3, 4, 4), true);            // transparent text box
    new ShapeProbe(m_pPage, GDoubleRect(4, 4, 5, 5), false, false);  // oval
    new ShapeProbe(m_pPage, GDoubleRect(5, 5, 7, 7));                // opaque, after the group
    m_Canvas.SetViewportOrg({-30, -40});  // scrolled: rectangles stay logical
    m_Canvas.ClearCalls();

    stExcludeClipRegions clip(&m_Canvas, graph->GetBounds(), GetOpaqueFramesInFront(graph));
    // Cut-outs come first, the group's before the page's, then the graph's bounds and the page.
    // The viewport offset of (-30,-40) does not appear in the numbers.
    EXPECT_EQ(ClipCalls(), (std::vector<std::string>{"ExcludeClipRect(20,20,30,30)",
                                                     "ExcludeClipRect(50,50,70,70)",
                                                     "IntersectClipRect(10,10,60,60)",
                                                     "IntersectClipRect(0,0,500,400)"}));
}

TEST_F(ExcludeClipRegionsTest, PrintingCanvasIsNotClippedButStillRestored)
{
    auto* graph = new ShapeProbe(m_pPage, GDoubleRect(1, 1, 3, 2));
    // In front of the graph and covering it completely. On a screen canvas this would be cut out;
    // while printing no clip call is made.
    new ShapeProbe(m_pPage, GDoubleRect(0, 0, 5, 5));
    m_Canvas.SetPrinting(true);
    {
        stExcludeClipRegions clip(&m_Canvas, graph->GetBounds(), GetOpaqueFramesInFront(graph));
        // Changed without its own guard, to show that the state is still saved and restored around
        // a print.
        m_Canvas.SetTextColor(9);
    }
    EXPECT_TRUE(ClipCalls().empty());
    EXPECT_EQ(m_Canvas.GetTextColor(), 0u);
    EXPECT_EQ(m_Canvas.CallsNamed("SaveDC").size(), 1u);
    EXPECT_EQ(m_Canvas.CallsNamed("RestoreDC").size(), 1u);
}

TEST_F(ExcludeClipRegionsTest, HugeBoundsAreClampedToSixteenBits)
{
    auto* graph = new ShapeProbe(m_pPage, GDoubleRect(-1e9, 0, 1e9, 1));
    stExcludeClipRegions clip(&m_Canvas, graph->GetBounds(), GetOpaqueFramesInFront(graph));
    // Ten pixels to the inch would put the sides at minus and plus 1e10. They are held at -32768
    // and 32768, while the height of 1 inch stays 10.
    EXPECT_EQ(ClipCalls().front(), "IntersectClipRect(-32768,0,32768,10)");
}

TEST_F(ExcludeClipRegionsTest, ScrolledMarksStayOffTheObjectsInFront)
{
    auto canvas = CreateMemoryCanvas(100, 100);
    auto* graph = new ShapeProbe(m_pPage, GDoubleRect(1, 1, 6, 6));
    new ShapeProbe(m_pPage, GDoubleRect(2, 2, 3, 3));
    // Shifts drawing by -10 pixels, so the graph, logically 10 to 60, lands on pixels 0 to 50 and
    // the rectangle in front, 20 to 30, on pixels 10 to 20.
    canvas->SetViewportOrg({-10, -10});
    {
        stExcludeClipRegions clip(canvas.get(), graph->GetBounds(), GetOpaqueFramesInFront(graph));
        // Tries to blacken far more than the graph. Without the clip it would reach pixel 90, so
        // the white pixels at 15 and 55 are the clip's doing.
        canvas->FillSolidRect({0, 0, 100, 100}, 0);
    }
    // The guard gives back the shifted origin it found, so the shift is cleared here and the
    // pixels below are read in plain canvas coordinates.
    canvas->SetViewportOrg({0, 0});
    EXPECT_EQ(canvas->GetPixel(5, 5), 0u);           // the graph
    EXPECT_EQ(canvas->GetPixel(15, 15), 0xFFFFFFu);  // the rectangle in front of it
    EXPECT_EQ(canvas->GetPixel(55, 55), 0xFFFFFFu);  // outside the graph
}
