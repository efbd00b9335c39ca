// The main-window object: data-browser forwarding, page views and the page-layout toggle, the
// screen origin, and the requests it passes to the frame.
#include "GSource/Document/GMainWindow.h"

#include <gtest/gtest.h>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingState.h"
#include "tests/GSource/Drawing/DrawingTestObjects.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/RecordingObject.h"

using Platform::MessageBoxAnswer;

class GMainWindowTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_SavedDrawingState = DrawingState();
        m_pMainWindow = Brain()->GetMainWindow();
        m_pMainWindow->SetOSWindow(&m_Frame);
        m_Frame.m_ClientRect = {0, 0, 1000, 800};  // 96 pixels per inch
        GDrawing::InitializeScreen();
        GDrawing::InitializePrinter();
        ClearUndoStack();
    }
    void TearDown() override
    {
        m_pMainWindow->SetOSWindow(nullptr);
        // The screen was measured from this test's frame: later tests in the process must
        // see the screen as it was.
        DrawingState() = m_SavedDrawingState;
        CoreFixture::TearDown();
    }

    GDocument* Document() const { return Brain()->GetDocument(); }

    GMainWindow* m_pMainWindow = nullptr;
    RecordingOSWindow m_Frame;
    GDrawingState m_SavedDrawingState;
};

TEST_F(GMainWindowTest, DataBrowserMessagesNeedTheDataBrowser)
{
    EXPECT_EQ(m_pMainWindow->Message(GQZMsg::kShowAllToolbars, nullptr), 0);
    EXPECT_EQ(m_pMainWindow->Message(GQZMsg::kHideAllToolbars, nullptr), 0);
    EXPECT_EQ(m_pMainWindow->Message(GDocMsg::kFileClose, nullptr), 0);
    ASSERT_TRUE(m_pMainWindow->DeleteChild(m_pMainWindow->GetDataBrowser()->GetID()));
    for (int32_t message : {GDataMsg::kDataBrowserGetState, GDataMsg::kDataBrowserSetState,
                            GDataMsg::kDataBrowserPreserveStateUpdate, GQZMsg::kToggleDataBrowser,
                            GQZMsg::kUpdateDataBrowser, GQZMsg::kShowDataBrowser,
                            GQZMsg::kHideDataBrowser, GViewMsg::kDeactivateEdit})
        EXPECT_EQ(m_pMainWindow->Message(message, nullptr), -2) << message;
    EXPECT_EQ(m_pMainWindow->Message(GDataMsg::kDataBrowserSelectDataSet, nullptr), 0);
}

TEST_F(GMainWindowTest, PassesRefreshToolbarAndLoadRequestsToTheFrame)
{
    m_Frame.m_ViewInvalidations.clear();
    m_pMainWindow->Message(GViewMsg::kRefresh, nullptr);
    m_pMainWindow->Message(GViewMsg::kRedrawSync, nullptr);
    EXPECT_EQ(m_Frame.m_ViewInvalidations, (std::vector<bool>{true, true}));
    m_pMainWindow->Message(GQZMsg::kUpdateToolbars, nullptr);
    EXPECT_EQ(m_Frame.m_ToolbarUpdates, 1);
    m_pMainWindow->BeginLoad();
    m_pMainWindow->EndLoad();
    EXPECT_EQ(m_Frame.m_BusyChanges, (std::vector<bool>{true, false}));
    m_Frame.m_bZoomed = true;
    EXPECT_TRUE(m_pMainWindow->IsVisible() && m_pMainWindow->IsZoomed());
    EXPECT_FALSE(m_pMainWindow->IsIconic());
    EXPECT_EQ(m_pMainWindow->GetZoom(), 1.0);
    EXPECT_EQ(m_pMainWindow->GetViewClientRect(), GRect(0, 0, 1000, 800));
}

TEST_F(GMainWindowTest, ScreenOriginLeavesRoomForMarginsOnlyInPageLayout)
{
    m_pMainWindow->SetPageView(3);  // no printer: margins 0.5 inch
    EXPECT_EQ(GDrawing::GetScreenOrigin(), GPoint(60, 60));
    // The screen page still starts at (0, 0).
    EXPECT_EQ(GDrawing::GetScreenViewBounds().left, 0.0);

    auto* pageProbe = new RecordingObject(38, Document());
    Document()->AddChild(pageProbe);
    m_pMainWindow->SetPageView(2);
    EXPECT_EQ(GDrawing::GetScreenOrigin(), GPoint(0, 0));
    EXPECT_EQ(pageProbe->CountOf(GPageMsg::kSetPageBoundsForPrinting), 1);
    EXPECT_EQ(Document()->GetPageView(), 2);

    m_pMainWindow->SetPageView(0);
    EXPECT_EQ(pageProbe->CountOf(GPageMsg::kSetPageBoundsToMaxClient), 1);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetBounds(), GDoubleRect(0, 0, 1000 / 96.0, 800 / 96.0));
    EXPECT_GT(m_Frame.m_ScrollSizeUpdates, 0);
}

// The view is no change of the document: turning it on or off leaves nothing to save or undo.
TEST_F(GMainWindowTest, TogglingEmptyPagesToPageLayoutAsksNothingAndChangesNoDocument)
{
    FakePrinter printer(FakePrinter::LetterMetrics(600, 150));
    Document()->SetPortrait(false);
    GDrawing::InitializePrinter();
    Document()->AddChild(new GPage(GObjectTypeCode::kPage, Document()));
    Document()->SetDirty(false);

    m_pMainWindow->Message(GPageMsg::kPageLayoutView, nullptr);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(Document()->GetPageView(), 3);
    EXPECT_EQ(GDrawing::GetScreenOrigin(), GPoint(36, 36));
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_FALSE(Document()->IsDirty());
    int pages = 0;
    for (GStdObject* child : Document()->GetChildren()) {
        if (auto* page = dynamic_cast<GPage*>(child)) {
            EXPECT_EQ(page->GetBounds(), GDoubleRect(0, 0, 10.5, 8.0));
            ++pages;
        }
    }
    EXPECT_EQ(pages, 2);

    m_pMainWindow->Message(GPageMsg::kPageLayoutView, nullptr);
    EXPECT_EQ(Document()->GetPageView(), 0);
    EXPECT_EQ(GDrawing::GetScreenOrigin(), GPoint(0, 0));
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_FALSE(Document()->IsDirty());
}

// With a printer the page of either view is the paper's printable area: an object too large
// for it does not fit either view, and toggling neither asks nor resizes it.
TEST_F(GMainWindowTest, TogglingPageLayoutKeepsObjectsThatDoNotFitThePaper)
{
    FakePrinter printer(FakePrinter::LetterMetrics(600, 150));  // page 8 x 10.5 inches
    Document()->SetPortrait(true);
    GDrawing::InitializePrinter();
    Brain()->GetCurrentPage()->SetBounds(GDrawing::GetPaperPageBounds());
    const GDoubleRect wide(1, 1, 9, 2);
    auto* shape = new ShapeProbe(Brain()->GetCurrentPage(), wide);
    EXPECT_FALSE(m_pMainWindow->AllObjectsFitScreenPage());
    EXPECT_FALSE(m_pMainWindow->AllObjectsFitPrinterPage());

    m_pMainWindow->Message(GPageMsg::kPageLayoutView, nullptr);
    EXPECT_EQ(Document()->GetPageView(), 3);
    m_pMainWindow->Message(GPageMsg::kPageLayoutView, nullptr);
    EXPECT_EQ(Document()->GetPageView(), 0);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(shape->GetBounds(), wide);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetBounds(), GDoubleRect(0, 0, 8.0, 10.5));
    EXPECT_EQ(GetUndoStackSize(), 0);
}

// The document File New makes in page-layout view is laid out on the paper, which is the
// screen view's page too: leaving the view asks nothing and moves nothing.
TEST_F(GMainWindowTest, ANewDocumentMadeInPageLayoutViewLeavesItUnchanged)
{
    FakePrinter printer(FakePrinter::LetterMetrics(600, 150));  // page 8 x 10.5 inches
    Document()->SetPortrait(true);
    GDrawing::InitializePrinter();
    m_pMainWindow->Message(GPageMsg::kPageLayoutView, nullptr);
    ASSERT_EQ(Document()->GetPageView(), 3);

    Document()->SetDirty(false);  // nothing to save
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    EXPECT_EQ(Document()->GetPageView(), 3) << "the new document opens in the same view";
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_TRUE(page->HasObjects());
    const GDoubleRect laidOut = page->GetObjectsBoundsUnion();
    ASSERT_TRUE(m_pMainWindow->AllObjectsFitPrinterPage());
    EXPECT_TRUE(m_pMainWindow->AllObjectsFitScreenPage());
    m_pMainWindow->Message(GPageMsg::kPageLayoutView, nullptr);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(Document()->GetPageView(), 0);
    EXPECT_EQ(page->GetObjectsBoundsUnion(), laidOut);
}
