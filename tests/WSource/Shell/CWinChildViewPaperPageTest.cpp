// A page is its paper in every view: a document opens laid out as it was saved, new objects land
// on the paper, and turning page-layout view on or off moves nothing, whatever the window's size.
#include <QApplication>
#include <QScrollBar>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/FakePrinter.h"

namespace {

namespace fs = std::filesystem;

// A4 at 100 dots per inch, a quarter inch out of the printer's reach on every side: a
// printable page of 7.77 by 11.19 inches, taller than the test's window in either orientation.
Platform::PrinterMetrics PaperPageA4Metrics()
{
    Platform::PrinterMetrics metrics;
    metrics.dotsPerInchX = metrics.dotsPerInchY = 100;
    metrics.paperWidth = 827;
    metrics.paperHeight = 1169;
    metrics.offsetX = metrics.offsetY = 25;
    metrics.printableWidth = metrics.paperWidth - 50;
    metrics.printableHeight = metrics.paperHeight - 50;
    return metrics;
}

struct PaperPageLayout {
    bool portrait;
    int pageView;
};

std::string PaperPageLayoutName(const PaperPageLayout& layout)
{
    return std::string(layout.portrait ? "portrait" : "landscape") + " paper, page view " +
           std::to_string(layout.pageView);
}

class PaperPageViewTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_Folder = fs::temp_directory_path() /
                   ("tabulix-paper-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        fs::remove_all(m_Folder);
    }

    // Started in a window wider and lower than the paper: 11.5 by 6.7 inches at 120 pixels per
    // inch, the shape of a laptop's screen.
    void StartInAWideWindow()
    {
        m_pView = StartWithFocusOnQuietView();
        ASSERT_NE(m_pView, nullptr);
        m_pApplication->GetMainFrame()->resize(1400, 900);
        QApplication::processEvents();
        m_pView->UpdateScrollSizes();
    }
    GDocument* Document() const { return Brain()->GetDocument(); }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    GDoubleRect Paper() const { return GDrawing::GetPrinterPageBounds(); }

    // File > Page Setup with the orientation, then File > New in the page view, as a student
    // starts a lab.
    void NewDocumentOnPaper(const PaperPageLayout& layout)
    {
        Document()->SetPortrait(layout.portrait);
        GDrawing::InitializePrinter();
        Document()->SetDirty(false);
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        if (Document()->GetPageView() != layout.pageView)
            Brain()->GetMainWindow()->SetPageView(layout.pageView);
    }
    // Page > Auto Arrange, then a text box for the conclusion at the foot of the paper, below
    // the data.
    void ArrangeWithAConclusionBelowTheData()
    {
        SendMessageToBrain(GPageMsg::kAutoArrange, nullptr);
        GUIObject* text = Insert(GPageMsg::kCreateNewText);
        ASSERT_NE(text, nullptr);
        const GDoubleRect paper = Paper();
        text->SetBoundsChecked(
            GDoubleRect(0.3, paper.bottom - 1.3, paper.Width() / 2.0, paper.bottom - 0.2));
        text->UpdateOSData(2);
    }
    // Runs an Insert command; answers the object it made, the page's last.
    GUIObject* Insert(int32_t command) const
    {
        const std::size_t before = Page()->GetObjectsVector().size();
        SendMessageToBrain(command, nullptr);
        const std::vector<GUIObject*> objects = Page()->GetObjectsVector();
        return objects.size() == before + 1 ? objects.back() : nullptr;
    }
    std::vector<GDoubleRect> ObjectBounds() const
    {
        std::vector<GDoubleRect> bounds;
        for (GUIObject* object : Page()->GetObjectsVector())
            bounds.push_back(object->GetBounds());
        return bounds;
    }
    void SaveFileNewAndOpen()
    {
        const fs::path path = m_Folder / "lab.qz3";
        Document()->GetFileRef().AssignPath(path.string());
        Document()->SetUserFileName(path.string());
        ASSERT_TRUE(Document()->Save());
        SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        GFileRef ref;
        ref.AssignPath(path.string());
        ASSERT_TRUE(Document()->Open(&ref, false));
        QApplication::processEvents();
    }
    // The view's scroll range is the paper's, where the paper is larger than the window.
    void ExpectTheViewToReachThePaperOnly() const
    {
        const GRect page = GDrawing::ToScreenPixelRect(Paper());
        EXPECT_EQ(ScrollableSize(), QSize(std::max(page.Width(), m_pView->viewport()->width()),
                                          std::max(page.Height(), m_pView->viewport()->height())));
    }
    // The view's whole scroll range in its pixels.
    QSize ScrollableSize() const
    {
        return {m_pView->horizontalScrollBar()->maximum() + m_pView->viewport()->width(),
                m_pView->verticalScrollBar()->maximum() + m_pView->viewport()->height()};
    }

    fs::path m_Folder;
    CWinChildView* m_pView = nullptr;
};

void ExpectSameBoundsOnPaperPage(const std::vector<GDoubleRect>& actual,
                                 const std::vector<GDoubleRect>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    // The file keeps six figures.
    constexpr double kFileRounding = 1e-4;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].left, expected[i].left, kFileRounding) << "object " << i;
        EXPECT_NEAR(actual[i].top, expected[i].top, kFileRounding) << "object " << i;
        EXPECT_NEAR(actual[i].right, expected[i].right, kFileRounding) << "object " << i;
        EXPECT_NEAR(actual[i].bottom, expected[i].bottom, kFileRounding) << "object " << i;
    }
}

const std::vector<PaperPageLayout> kPaperPageLayouts = {
    {true, 0}, {true, 3}, {false, 0}, {false, 3}};

TEST_F(PaperPageViewTest, ADocumentOpensLaidOutAsItWasSavedOnEitherPaperInEitherView)
{
    StartInAWideWindow();
    FakePrinter printer(PaperPageA4Metrics());
    for (const PaperPageLayout& layout : kPaperPageLayouts) {
        SCOPED_TRACE(PaperPageLayoutName(layout));
        NewDocumentOnPaper(layout);
        ArrangeWithAConclusionBelowTheData();
        const std::vector<GDoubleRect> saved = ObjectBounds();
        EXPECT_EQ(Page()->GetBounds(), Paper());

        SaveFileNewAndOpen();
        EXPECT_EQ(Document()->GetPageView(), layout.pageView);
        EXPECT_EQ(Page()->GetBounds(), Paper());
        ExpectSameBoundsOnPaperPage(ObjectBounds(), saved);
        // The view reaches to the paper's edges and no further: no band below the page.
        if (layout.pageView == 0)
            ExpectTheViewToReachThePaperOnly();
    }
}

// A file written before pages were their paper holds the window's size as its page. Objects
// laid out on the paper open where they were; objects laid out over a window larger than the
// paper shrink onto it as one, keeping their proportions.
TEST_F(PaperPageViewTest, AFileFromAnotherScreenMovesOnlyWhatWouldLieOffThePaper)
{
    StartInAWideWindow();
    FakePrinter printer(PaperPageA4Metrics());
    NewDocumentOnPaper({false, 0});
    const GDoubleRect paper = Paper();  // 11.19 by 7.77
    std::vector<GUIObject*> objects = Page()->GetObjectsVector();
    ASSERT_EQ(objects.size(), 2u);
    objects[0]->SetBoundsChecked(GDoubleRect(0.5, 0.5, 8.0, 7.0));
    objects[1]->SetBoundsChecked(GDoubleRect(8.5, 0.5, 11.0, 7.5));
    const std::vector<GDoubleRect> onPaper = ObjectBounds();
    // The window's size as an older program wrote it.
    Page()->SetBounds(GDoubleRect(0, 0, 11.53, 7.7));
    SaveFileNewAndOpen();
    ExpectSameBoundsOnPaperPage(ObjectBounds(), onPaper);

    // Laid out over a window twice the paper's width and as high.
    objects = Page()->GetObjectsVector();
    objects[0]->SetBoundsChecked(GDoubleRect(1.0, 1.0, 11.0, 6.0));
    objects[1]->SetBoundsChecked(GDoubleRect(12.0, 1.0, 21.0, 7.0));
    Page()->SetBounds(GDoubleRect(0, 0, 2.0 * paper.right, paper.bottom));
    SaveFileNewAndOpen();
    ExpectSameBoundsOnPaperPage(
        ObjectBounds(), {GDoubleRect(0.5, 0.5, 5.5, 3.0), GDoubleRect(6.0, 0.5, 10.5, 3.5)});
    EXPECT_TRUE(Page()->GetObjectsBoundsUnion().IsInside(paper));
}

// A new document is scrolled over as its own page: the range of a layout it replaces, which
// reached past its paper, would show a band below the new page.
TEST_F(PaperPageViewTest, FileNewScrollsOverTheNewPageOnly)
{
    StartInAWideWindow();
    FakePrinter printer(PaperPageA4Metrics());
    NewDocumentOnPaper({false, 0});
    GUIObject* text = Insert(GPageMsg::kCreateNewText);
    ASSERT_NE(text, nullptr);
    text->SetBoundsChecked(GDoubleRect(1.0, 12.0, 4.0, 14.0));  // dragged far below the paper
    m_pView->UpdateScrollSizes();
    ASSERT_GT(ScrollableSize().height(), GDrawing::ToScreenPixelRect(Paper()).Height());

    Document()->SetDirty(false);
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    ExpectTheViewToReachThePaperOnly();
}

// After Auto Arrange on upright paper the window's room right of the paper is no place for a
// new object: Insert puts graphs, text boxes and tables on the paper.
TEST_F(PaperPageViewTest, InsertedObjectsLandOnThePaperInAWideWindow)
{
    StartInAWideWindow();
    FakePrinter printer(PaperPageA4Metrics());
    NewDocumentOnPaper({true, 0});
    SendMessageToBrain(GPageMsg::kAutoArrange, nullptr);
    const GDoubleRect paper = Paper();
    ASSERT_LT(paper.right, GDrawing::GetScreenViewBounds().right);
    for (int32_t command :
         {GGraphMsg::kNewGraphCartesian, GPageMsg::kCreateNewText, GPageMsg::kCreateNewTable}) {
        GUIObject* object = Insert(command);
        ASSERT_NE(object, nullptr) << command;
        EXPECT_TRUE(object->GetBounds().IsInside(paper)) << command;
    }
}

TEST_F(PaperPageViewTest, TurningPageLayoutViewOnAndOffChangesNoObjectAndAsksNothing)
{
    StartInAWideWindow();
    FakePrinter printer(PaperPageA4Metrics());
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        NewDocumentOnPaper({portrait, 0});
        ArrangeWithAConclusionBelowTheData();
        const std::vector<GDoubleRect> before = ObjectBounds();
        SendMessageToBrain(GPageMsg::kPageLayoutView, nullptr);
        EXPECT_EQ(Document()->GetPageView(), 3);
        EXPECT_EQ(ObjectBounds(), before);
        EXPECT_EQ(Page()->GetBounds(), Paper());
        SendMessageToBrain(GPageMsg::kPageLayoutView, nullptr);
        EXPECT_EQ(Document()->GetPageView(), 0);
        EXPECT_EQ(ObjectBounds(), before);
        EXPECT_EQ(Page()->GetBounds(), Paper());
    }
    // The fake message boxes fail the test on any question asked.
}

}  // namespace
