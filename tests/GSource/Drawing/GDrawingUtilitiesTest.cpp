// Dotted lines, invalidating an object's rectangle, the last-error box and the font list.
#include "GSource/Drawing/GDrawingUtilities.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GOpaqueFramesInFront.h"
#include "tests/GSource/Drawing/DrawingTestObjects.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeFontCatalog.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingOSWindow.h"

using namespace Platform;

// Evenness goes by the coordinate and not by the distance from the start. From 1 to 6 the pixels
// are 2, 4 and 6, and from -3 to 2 they are -2, 0 and 2, so an odd start is skipped and the end
// point is included. The diagonal line sets nothing.
TEST(DrawingUtilitiesTest, DottedLinesSetEvenPixelsOfStraightSegmentsOnly)
{
    RecordingCanvas canvas;
    DrawDottedLine(&canvas, 3, 1, 3, 6, 0xFF);
    DrawDottedLine(&canvas, -3, 5, 2, 5, 0xFF);
    DrawDottedLine(&canvas, 0, 0, 5, 5, 0xFF);
    EXPECT_EQ(
        canvas.CallTexts(),
        (std::vector<std::string>{"SetPixel(3,2,255)", "SetPixel(3,4,255)", "SetPixel(3,6,255)",
                                  "SetPixel(-2,5,255)", "SetPixel(0,5,255)", "SetPixel(2,5,255)"}));
}

TEST(DrawingUtilitiesTest, FontNamesComeFromTheFontCatalog)
{
    FakeFontCatalog catalog({"Zeta", "Alpha"});
    // The names keep the order of the catalog; they are not sorted.
    EXPECT_EQ(GetTrueTypeFontNames(), (std::vector<std::string>{"Zeta", "Alpha"}));
}

// Sets ten pixels to the inch, so an object's bounds times ten are its pixels, and puts a
// recording window behind the main window to collect the invalidated and validated rectangles.
class InvalidateObjectRectTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        GDrawing::SetScreenScale(10.0);
        GDrawing::SetScreenOrigin(0, 0);
        Brain()->GetMainWindow()->SetOSWindow(&m_Window);
        // The window adds this offset to each rectangle, so 10 becomes 15 across and 17 down.
        m_Window.m_Origin = {5, 7};
        m_pPage = Brain()->GetCurrentPage();
    }
    void TearDown() override
    {
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        CoreFixture::TearDown();
    }

    RecordingOSWindow m_Window;
    GPage* m_pPage = nullptr;
};

TEST_F(InvalidateObjectRectTest, OpaqueRectanglesInFrontStayValid)
{
    // Creation order is stacking order: what is made after the graph lies in front of it.
    new ShapeProbe(m_pPage, GDoubleRect(1, 1, 6, 6));  // behind
    auto* graph = new ShapeProbe(m_pPage, GDoubleRect(1, 1, 6, 6));
    new ShapeProbe(m_pPage, GDoubleRect(2, 2, 3, 3));                // opaque, in front
    new ShapeProbe(m_pPage, GDoubleRect(3, 3, 4, 4), true);          // transparent
    new ShapeProbe(m_pPage, GDoubleRect(4, 4, 5, 5), false, false);  // oval
    new ShapeProbe(m_pPage, GDoubleRect(5, 1, 9, 2));                // partly over the rectangle
    new ShapeProbe(m_pPage, GDoubleRect(8, 8, 9, 9));                // elsewhere

    InvalidateObjectRect({10, 10, 60, 60}, GetOpaqueFramesInFront(graph));
    ASSERT_EQ(m_Window.m_Invalidated.size(), 1u);
    EXPECT_EQ(m_Window.m_Invalidated[0].rect, (CanvasRect{15, 17, 65, 67}));
    EXPECT_TRUE(m_Window.m_Invalidated[0].erase);
    // The frontmost object comes first. Its pixels (50, 10, 90, 20) are cut to the invalidated
    // area as (50, 10, 60, 20) and then shifted by the offset. The transparent object and the oval
    // are left out because what lies behind them can show through.
    EXPECT_EQ(m_Window.m_Validated, (std::vector<CanvasRect>{{55, 17, 65, 27}, {25, 27, 35, 37}}));
}

TEST_F(InvalidateObjectRectTest, WalksOutOfGroupsAndWithoutObjectOverThePage)
{
    auto* group =
        new ShapeProbe(m_pPage, GDoubleRect(0, 0, 9, 9), true, true, GObjectTypeCode::kPageGroup);
    auto* member = new ShapeProbe(group, GDoubleRect(1, 1, 6, 6));
    new ShapeProbe(group, GDoubleRect(1, 1, 2, 2));
    new ShapeProbe(m_pPage, GDoubleRect(3, 3, 4, 4));
    m_Window.m_Origin = {0, 0};

    // The search first takes what is in front of the member inside its group, then what is in
    // front of the group on the page.
    InvalidateObjectRect({0, 0, 100, 100}, GetOpaqueFramesInFront(member));
    EXPECT_EQ(m_Window.m_Validated, (std::vector<CanvasRect>{{10, 10, 20, 20}, {30, 30, 40, 40}}));

    m_Window.m_Validated.clear();
    // Without an object the whole page counts, but neither the transparent group nor the opaque
    // objects inside it are listed.
    InvalidateObjectRect({0, 0, 100, 100}, GetOpaqueFramesInFront(nullptr));
    EXPECT_EQ(m_Window.m_Validated, (std::vector<CanvasRect>{{30, 30, 40, 40}}));
}

TEST_F(InvalidateObjectRectTest, WithoutAWindowNothingHappens)
{
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    InvalidateObjectRect({0, 0, 10, 10}, GetOpaqueFramesInFront(nullptr));
    EXPECT_TRUE(m_Window.m_Invalidated.empty());
}

TEST_F(InvalidateObjectRectTest, LastErrorShowsTheSystemTextOrAFailure)
{
    // Both answers are queued first, because each ShowLastErrorMessage call opens a box.
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::OK);
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::OK);
    // errno is set directly before the call, since a library call in between could change it.
    errno = ENOENT;
    ShowLastErrorMessage();
    errno = 0;
    ShowLastErrorMessage();
    const auto& shown = m_Fakes.m_Boxes.Shown();
    ASSERT_EQ(shown.size(), 2u);
    // The expected text comes from the system itself, so the test does not depend on the
    // platform's wording.
    EXPECT_EQ(shown[0].text, std::system_category().message(ENOENT));
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].icon, MessageBoxIcon::Information);
    EXPECT_EQ(shown[0].buttons, MessageBoxButtons::OK);
    EXPECT_EQ(shown[1].text, "The operation failed, and the system gave no reason.");
}
