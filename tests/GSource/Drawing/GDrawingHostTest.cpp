// The drawing layer reaches the main window, the document and the current page only through the
// registered host: it asks the one registered, and without one (or after it is gone) behaves as
// without a main window, a document or a page.
#include "GSource/Drawing/GDrawingHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingState.h"
#include "GSource/Drawing/stExcludeClipRegions.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingOSWindow.h"

namespace {

// A host with a main window at zoom 2 (no frame) and a current page of 3 by 2 inches.
class PageOnlyHost : public GDrawingHost {
public:
    bool HasMainWindow() const override { return true; }
    GOSWindow* GetMainFrame() const override { return nullptr; }
    double GetZoom() override { return 2.0; }
    void ComputeScreenOrigin() override {}
    GRect GetViewClientRect() override { return GRect(); }
    bool PagesFollowTheScreen() const override { return true; }
    bool IsDocumentPortrait() const override { return true; }
    std::optional<GDoubleRect> GetCurrentPageBounds() const override { return m_Page; }
    void SetCurrentPageBounds(const GDoubleRect& bounds) override { m_Page = bounds; }

    GDoubleRect m_Page{0, 0, 3, 2};
};

std::vector<std::string> ClipCalls(const RecordingCanvas& canvas)
{
    std::vector<std::string> calls;
    for (const std::string& call : canvas.CallTexts()) {
        if (call.find("Clip") != std::string::npos)
            calls.push_back(call);
    }
    return calls;
}

void ClipToObjectAt(RecordingCanvas* canvas)
{
    stExcludeClipRegions clip(canvas, GDoubleRect(1, 1, 2, 2), {GDoubleRect(0, 0, 1.5, 1.5)});
}

// Gives the drawing layer's process-wide state and host back when the test ends, however it ends.
struct DrawingStateKept {
    ~DrawingStateKept()
    {
        DrawingState() = state;
        SetDrawingHost(host);
    }
    GDrawingState state = DrawingState();
    GDrawingHost* host = GetDrawingHost();
};

}  // namespace

TEST(DrawingHostTest, TheLayerAsksTheRegisteredHostAndForgetsOneThatIsGone)
{
    const DrawingStateKept kept;
    SetDrawingHost(nullptr);
    GDrawing::SetScreenScale(10.0);
    GDrawing::SetScreenOrigin(0, 0);
    {
        PageOnlyHost host;
        SetDrawingHost(&host);
        EXPECT_EQ(GDrawing::GetZoom(), 2.0);
        EXPECT_EQ(GDrawing::GetCurrentPageScreenRect(), GRect(0, 0, 30, 20));
        RecordingCanvas canvas;
        ClipToObjectAt(&canvas);
        EXPECT_EQ(ClipCalls(canvas), (std::vector<std::string>{"ExcludeClipRect(0,0,15,15)",
                                                               "IntersectClipRect(10,10,20,20)",
                                                               "IntersectClipRect(0,0,30,20)"}));
    }
    EXPECT_EQ(GetDrawingHost(), nullptr);
    EXPECT_EQ(GDrawing::GetZoom(), 1.0);
    EXPECT_EQ(GDrawing::GetCurrentPageScreenRect(), GRect());
    RecordingCanvas canvas;
    ClipToObjectAt(&canvas);
    EXPECT_EQ(ClipCalls(canvas), (std::vector<std::string>{"ExcludeClipRect(0,0,15,15)",
                                                           "IntersectClipRect(10,10,20,20)"}));
}

class ProgramDrawingHostTest : public CoreFixture {};

TEST_F(ProgramDrawingHostTest, TheProgramAnswersForItsWindowAndPageWhileItLives)
{
    GDrawingHost* host = GetDrawingHost();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->HasMainWindow());
    EXPECT_EQ(host->GetMainFrame(), nullptr);
    RecordingOSWindow frame;
    Brain()->GetMainWindow()->SetOSWindow(&frame);
    EXPECT_EQ(host->GetMainFrame(), &frame);
    Brain()->GetMainWindow()->SetOSWindow(nullptr);

    host->SetCurrentPageBounds(GDoubleRect(0, 0, 4, 3));
    EXPECT_EQ(Brain()->GetCurrentPage()->GetBounds(), GDoubleRect(0, 0, 4, 3));
    EXPECT_EQ(host->GetCurrentPageBounds(), std::optional<GDoubleRect>(GDoubleRect(0, 0, 4, 3)));

    DestroyBrain();
    EXPECT_EQ(GetDrawingHost(), nullptr);
}
