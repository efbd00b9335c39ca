/*
 * Opens the print preview on a fake printer and checks both what the user sees and what is left
 * behind on closing. The preview is modal, so the first test queues a zero-delay timer before it
 * runs the command; the lambda then works inside the dialog's own event loop and rejects the
 * dialog so that the command can return. A probe object on the page records the large-text setting
 * whenever it is drawn on paper. The second test needs no document and compares only the page
 * layout of the preview's printer.
 */
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIRect.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinPrintPreview.h"
#include "tests/WSource/Shell/MainFrameFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/PageObjectProbe.h"

namespace {

using PrintPreviewTest = MainFrameFixture;

// A page object that notes, each time it is drawn on paper, whether text was large then.
class LargeTextOnPaperProbe : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    void OSDraw() override
    {
        PageObjectProbe::OSDraw();
        GPage* page = CurrentPage();
        // Drawings in the window are left out: large text stays on there, and one recorded true
        // would break the comparison with a vector of false.
        if (page != nullptr && page->GetCDC() != nullptr && page->GetCDC()->IsPrinting())
            m_LargeTextOnPaper.push_back(GetApplicationBrain()->GetLargeText());
    }
    std::vector<bool> m_LargeTextOnPaper;
};

TEST_F(PrintPreviewTest, OpensOnTheCurrentPageWithNormalTextAndDisablesTheCommands)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100, 25));
    StartShell();
    GDrawing::InitializePrinter();
    // Together with the page the document starts with, these make the three sheets the preview is
    // waited on to show.
    for (int n = 0; n < 2; ++n) {
        auto* page = new GPage(GObjectTypeCode::kPage, Document());
        page->SetBounds(Page()->GetBounds());
        Document()->AddChild(page);
    }
    // The document counts pages from 0 and the preview from 1, so index 1 here is sheet 2 there.
    Document()->SetCurrentPage(1, true);
    Document()->SetPortrait(true);
    Page()->SetPageColor(GDrawing::GetNamedColor(8));
    auto* rectangle = new GUIRect(GObjectTypeCode::kPageRectangle, Page());
    rectangle->SetBounds(GDoubleRect(1, 1, 4, 3));
    rectangle->SetContentColor(GDrawing::GetNamedColor(2));
    rectangle->SetContentTransparent(false);
    Page()->AddChild(rectangle);
    auto* probe = PageObjectProbe::AddNew<LargeTextOnPaperProbe>(
        Page(), GDoubleRect(1, 4, 2, 5), GObjectTypeCode::kPageRectangle);
    Brain()->SetLargeText(true);

    // A failed ASSERT in the lambda returns from the lambda only; this flag lets the outer test
    // notice that the checks did not run to their end.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(RunEventLoopUntil([preview] { return preview->pageCount() == 3; }));
        EXPECT_EQ(preview->currentPage(), 2);
        EXPECT_TRUE(Frame()->IsInPreview());
        EXPECT_FALSE(IsEnabled(1985));
        // The sheets are drawn in normal text; the window behind keeps its large text, so
        // that its tables are not drawn at the paper's size while the preview is open.
        EXPECT_TRUE(Brain()->GetLargeText());
        // An empty record would equal an empty vector below, so the comparison means something
        // only if the probe was drawn.
        EXPECT_FALSE(probe->m_LargeTextOnPaper.empty());
        EXPECT_EQ(probe->m_LargeTextOnPaper,
                  std::vector<bool>(probe->m_LargeTextOnPaper.size(), false));
        if (const char* keep = std::getenv("TABULIX_KEEP_GRAB"))
            dialog->grab().save(QString::fromLocal8Bit(keep) + "/preview.png");
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog, Qt::Key_PageDown);
        EXPECT_EQ(preview->currentPage(), 3);
        QTest::keyClick(dialog, Qt::Key_PageUp);
        EXPECT_EQ(preview->currentPage(), 2);
        seen = true;
        dialog->reject();
    });
    Frame()->RunCommand(2175);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Frame()->IsInPreview());
    EXPECT_TRUE(IsEnabled(1985));
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(Brain()->GetLargeText());
}

TEST_F(PrintPreviewTest, ThePreviewSheetIsTheApplicationPrintersSheet)
{
    FakePrinter printer(FakePrinter::LetterMetrics(300, 75));
    EnsureWidgetApplication();
    std::unique_ptr<QPrinter> sheet = CWinPrintPreview::MakePreviewPrinter(printer);
    EXPECT_EQ(sheet->resolution(), 300);
    const QRect paint = sheet->pageLayout().paintRectPixels(300);
    const QRect full = sheet->pageLayout().fullRectPixels(300);
    // Letter paper at 300 dots per inch: 8.5 x 300 = 2550 and 11 x 300 = 3300. The margin of 75 on
    // each side leaves 2550 - 150 = 2400 by 3300 - 150 = 3150.
    EXPECT_EQ(full.size(), QSize(2550, 3300));
    EXPECT_EQ(paint, QRect(75, 75, 2400, 3150));
}

}  // namespace
