// The page on the printer: page view 0 scales the objects onto the printable page and puts
// them back exactly, other views clip, and Print Graphs prints each object on a sheet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Drawing/GColorConversion.h"
#include "Platform/Printer.h"
#include "Platform/Qt/QtPrinter.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/FilledProbe.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/PrintingImageCanvas.h"
#include "tests/support/ScriptedPrintDialog.h"

namespace {

// A graph stand-in that records the bounds it had each time it was drawn and paints them.
class BoundsProbe : public FilledProbe {
public:
    using FilledProbe::FilledProbe;
    static BoundsProbe* AddTo(GPage* page, const GDoubleRect& bounds)
    {
        return AddNew<BoundsProbe>(page, bounds, GObjectTypeCode::kPageGraphCartesian);
    }
    void OSDraw() override
    {
        // The bounds are noted during the draw because printing puts the old ones back afterwards;
        // a test that looked later would miss the scaled ones.
        m_DrawnBounds.push_back(GetBounds());
        FilledProbe::OSDraw();
    }
    std::vector<GDoubleRect> m_DrawnBounds;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators keep every byte, white space included. A file that cannot be opened
    // gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class GPagePrintTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        // Landscape matches the metrics below: 1000 by 750 dots at 100 dots an inch make a page of
        // 10 by 7.5 inches.
        Brain()->GetDocument()->SetPortrait(false);
        Platform::PrinterMetrics metrics;
        metrics.dotsPerInchX = metrics.dotsPerInchY = 100;
        metrics.printableWidth = metrics.paperWidth = 1000;
        metrics.printableHeight = metrics.paperHeight = 750;
        m_Printer.SetMetrics(metrics);
        // The drawing code takes the page size from the printer here, so the metrics must be set
        // first.
        GDrawing::InitializePrinter();
        // Steps recorded during the setup are dropped, so that a test can require an empty stack
        // after printing.
        ClearUndoStack();
    }

    // Draws the page on a printing canvas as the view does for each printed page.
    void PrintPage(Platform::Canvas* canvas) { Page()->Message(GViewMsg::kDraw, canvas); }

    FakePrinter m_Printer;
};

TEST_F(GPagePrintTest, PageViewZeroScalesTheObjectsOntoThePageAndPutsThemBackExactly)
{
    ASSERT_EQ(GDrawing::GetPrinterPageBounds(), GDoubleRect(0.0, 0.0, 10.0, 7.5));
    BoundsProbe* tall = BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 2.0, 3.0));
    BoundsProbe* low = BoundsProbe::AddTo(Page(), GDoubleRect(2.0, 3.0, 3.0, 5.0));
    const GDoubleRect pageBefore = Page()->GetBounds();
    const std::vector<GUIObject*> orderBefore = Page()->GetObjectsVector();

    RecordingCanvas printer;
    printer.SetPrinting(true);
    PrintPage(&printer);

    ASSERT_EQ(tall->m_DrawnBounds.size(), 1u);
    // The objects together span 2 by 4 inches. Height limits the scale: 7.5 / 4 = 1.875, which
    // gives a width of 3.75. Centred on 10 inches this runs from 3.125 to 6.875, and an inset of
    // 0.1 on each side leaves 3.225 to 6.775 across and 0.1 to 7.4 down.
    const GDoubleRect drawnUnion = tall->m_DrawnBounds[0].Union(low->m_DrawnBounds[0]);
    EXPECT_DOUBLE_EQ(drawnUnion.top, 0.1);
    EXPECT_DOUBLE_EQ(drawnUnion.left, 3.225);
    EXPECT_DOUBLE_EQ(drawnUnion.bottom, 7.4);
    EXPECT_DOUBLE_EQ(drawnUnion.right, 6.775);

    // Exact comparison is meant: bounds worked back from the scaled ones could differ in the last
    // bits.
    EXPECT_EQ(tall->GetBounds(), GDoubleRect(1.0, 1.0, 2.0, 3.0));  // bit for bit
    EXPECT_EQ(low->GetBounds(), GDoubleRect(2.0, 3.0, 3.0, 5.0));
    EXPECT_EQ(Page()->GetBounds(), pageBefore);
    EXPECT_EQ(Page()->GetObjectsVector(), orderBefore);
    // The moves for printing are temporary, so they must neither leave an undo step nor mark the
    // document as changed.
    EXPECT_EQ(GetUndoStack().size(), 0u);
    EXPECT_FALSE(Brain()->GetDocument()->IsDirty());
}

TEST_F(GPagePrintTest, WideObjectsAreScaledByWidthAndCentredDown)
{
    // Width limits the scale here: 10 / 8 = 1.25, so the height becomes 1.25 and the object sits
    // in the middle of the 7.5 inches, from 3.225 to 4.275 after the inset.
    BoundsProbe* wide = BoundsProbe::AddTo(Page(), GDoubleRect(0.0, 0.0, 8.0, 1.0));
    RecordingCanvas printer;
    printer.SetPrinting(true);
    PrintPage(&printer);
    const GDoubleRect drawn = wide->m_DrawnBounds.at(0);
    EXPECT_DOUBLE_EQ(drawn.left, 0.1);
    EXPECT_DOUBLE_EQ(drawn.right, 9.9);
    EXPECT_DOUBLE_EQ(drawn.top, (7.5 - 1.25) / 2.0 + 0.1);
    EXPECT_DOUBLE_EQ(drawn.bottom, (7.5 + 1.25) / 2.0 - 0.1);
}

TEST_F(GPagePrintTest, EmptyPageOrFlatUnionPrintsWithoutScaling)
{
    RecordingCanvas printer;
    printer.SetPrinting(true);
    PrintPage(&printer);  // nothing to scale: a blank sheet, no division by zero
    // This object has a width but no height, so a scale taken from its height would divide by
    // zero. It is drawn at its own bounds instead.
    BoundsProbe* line = BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 2.0, 4.0, 2.0));
    PrintPage(&printer);
    EXPECT_EQ(line->m_DrawnBounds.at(0), GDoubleRect(1.0, 2.0, 4.0, 2.0));
    EXPECT_EQ(line->GetBounds(), GDoubleRect(1.0, 2.0, 4.0, 2.0));
}

TEST_F(GPagePrintTest, OtherPageViewsClipToThePageAndTheFooterBand)
{
    // Outside page view 0 the objects keep their size and place, and clipping holds them to the
    // page.
    Brain()->GetDocument()->SetPageView(1);
    Page()->SetBounds(GDoubleRect(0.0, 0.0, 2.0, 1.0));
    BoundsProbe* probe = BoundsProbe::AddTo(Page(), GDoubleRect(0.5, 0.5, 1.0, 1.0));
    RecordingCanvas printer;
    printer.SetPrinting(true);
    PrintPage(&printer);
    EXPECT_EQ(probe->m_DrawnBounds.at(0), GDoubleRect(0.5, 0.5, 1.0, 1.0));
    const auto clips = printer.CallsNamed("IntersectClipRect");
    ASSERT_EQ(clips.size(), 1u);
    // The page of 2 by 1 inches is 200 by 100 dots. The clip reaches 25 dots lower to let the
    // footer band through.
    EXPECT_EQ(clips[0].values, (std::vector<int64_t>{0, 0, 200, 125}));
    EXPECT_FALSE(Page()->IsDrawingForScreen());
}

TEST_F(GPagePrintTest, PrintedPixelsLandWhereTheScaledObjectsAre)
{
    EnsureGuiApplication();
    // One object with the same 2 by 4 inch extent as the two in the first test, so it scales to
    // the same rectangle.
    BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 3.0, 5.0));
    PrintingImageCanvas sheet(1000, 750, 100);
    PrintPage(sheet.Get());
    // (3.225, 0.1) to (6.775, 7.4) inches at 100 dots per inch.
    EXPECT_EQ(sheet.Get()->GetPixel(323, 11), kProbeColor);
    EXPECT_EQ(sheet.Get()->GetPixel(676, 739), kProbeColor);
    EXPECT_EQ(sheet.Get()->GetPixel(321, 300), Platform::MakeCOLORREF(255, 255, 255));
    EXPECT_EQ(sheet.Get()->GetPixel(500, 5), Platform::MakeCOLORREF(255, 255, 255));
    EXPECT_EQ(sheet.Get()->GetPixel(678, 300), Platform::MakeCOLORREF(255, 255, 255));
    // The picture is saved only when the variable names a folder; an ordinary run writes nothing.
    if (const char* folder = std::getenv("TABULIX_PNG_DIR"))
        Platform::SaveCanvasAsPNG(*sheet.Get(), std::string(folder) + "/printed-sheet.png");
}

// Graph paper shown on the screen prints too, in every page view: its lines at its spacing
// over the printable page, on the paper's own white rather than the page's screen colour.
TEST_F(GPagePrintTest, GraphPaperPrintsItsLinesOnWhitePaper)
{
    EnsureGuiApplication();
    Page()->SetGraphPaper(true);
    Page()->SetGraphPaperSpacing(0.5);
    const Platform::COLORREF line = ColorToCOLORREF(Page()->GetGraphPaperLineColor());
    const Platform::COLORREF white = Platform::MakeCOLORREF(255, 255, 255);
    BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 2.0, 2.0));
    // View 0 scales the object and view 1 does not, but the paper's lines must fall on the same
    // dots in both.
    for (int view : {0, 1}) {
        SCOPED_TRACE(view);
        Brain()->GetDocument()->SetPageView(view);
        // View 1 clips to the page bounds. At 8 by 6 inches they reach 800 by 600 dots, which
        // takes in each point tested below.
        if (view != 0)
            Page()->SetBounds(GDoubleRect(0.0, 0.0, 8.0, 6.0));
        PrintingImageCanvas sheet(1000, 750, 100);
        PrintPage(sheet.Get());
        // Lines every half inch (50 dots) from the page's top left, left of the object; white
        // between them.
        EXPECT_EQ(sheet.Get()->GetPixel(50, 25), line);
        // At 375 down this point is midway between the lines at 350 and 400, so only the upright
        // line at 100 can colour it.
        EXPECT_EQ(sheet.Get()->GetPixel(100, 375), line);
        EXPECT_EQ(sheet.Get()->GetPixel(25, 50), line);
        EXPECT_EQ(sheet.Get()->GetPixel(25, 25), white);
        EXPECT_EQ(sheet.Get()->GetPixel(75, 375), white);
    }
}

TEST_F(GPagePrintTest, FooterIsPrintedInTheBandBelowThePrintablePage)
{
    EnsureGuiApplication();
    GApplicationPreferences preferences = Brain()->GetPreferences();
    preferences.FooterOptions.ShowFooter = true;
    preferences.FooterOptions.FooterName = "Ada Lovelace";
    // Without the date the printed footer does not depend on the day of the run.
    preferences.FooterOptions.ShowFooterDate = false;
    Brain()->ApplyPreferences(preferences, false, false);
    // The footer takes its band from the printable page, so the page size has to be worked out
    // again after the preferences change.
    GDrawing::InitializePrinter();
    const GRect page = GDrawing::GetPrinterPageRect();
    const int32_t band = GDrawing::GetFooterBandHeight(true);
    ASSERT_EQ(page.bottom + band, 750);
    PrintingImageCanvas sheet(1000, 750, 100);
    PrintPage(sheet.Get());
    int inked = 0;
    // The page has no objects, and the scan starts at the page's lower edge, so ink found here
    // comes from the footer. The threshold asks for more than stray dots without fixing the font's
    // exact shape.
    for (int y = page.bottom; y < 750; ++y)
        for (int x = 0; x < 1000; ++x)
            inked += sheet.Get()->GetPixel(x, y) != Platform::MakeCOLORREF(255, 255, 255);
    EXPECT_GT(inked, 50);
    if (const char* folder = std::getenv("TABULIX_PNG_DIR"))
        Platform::SaveCanvasAsPNG(*sheet.Get(), std::string(folder) + "/printed-footer.png");
}

// ---- Print Graphs ----

class GPagePrintGraphsTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        EnsureGuiApplication();
        m_pPrevious = Platform::InstallPrinter(&m_Printer);
        // The process ID keeps test runs at the same time from sharing a file.
        m_Path = (std::filesystem::temp_directory_path() /
                  ("tabulix-print-" + std::to_string(::getpid()) + ".pdf"))
                     .string();
        // A file left from an earlier run would make the cancel test fail, since that test
        // requires the file to be absent.
        std::filesystem::remove(m_Path);
        m_Printer.SetOutputFileName(m_Path);
        GDrawing::InitializePrinter();
    }
    void TearDown() override
    {
        // The printer is a member of this fixture, so the previous one goes back before the member
        // is destroyed; otherwise the installed pointer would outlive its object.
        Platform::InstallPrinter(m_pPrevious);
        std::filesystem::remove(m_Path);
        PageObjectFixture::TearDown();
    }

    Platform::QtPrinter m_Printer{Platform::QtPrinter::Choice::PDF};
    Platform::Printer* m_pPrevious = nullptr;
    ScriptedPrintDialog m_Dialog;
    std::string m_Path;
};

TEST_F(GPagePrintGraphsTest, EachPageObjectGetsASheetAndUnknownIdsAreSkipped)
{
    BoundsProbe* a = BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 3.0, 2.0));
    BoundsProbe* b = BoundsProbe::AddTo(Page(), GDoubleRect(4.0, 1.0, 5.0, 4.0));
    // The unknown ID stands between two real ones, so the job has to go on past it for the second
    // sheet to appear.
    Page()->OSPrintObjects({a->GetID(), 999999, b->GetID()});
    EXPECT_EQ(m_Dialog.m_nRuns, 1);
    const std::string pdf = ReadFile(m_Path);
    // The page tree of a PDF states its number of pages as Count, so two sheets are proved from
    // the file itself.
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    EXPECT_EQ(a->m_DrawnBounds.size(), 1u);
    EXPECT_EQ(a->GetBounds(), GDoubleRect(1.0, 1.0, 3.0, 2.0));
    EXPECT_EQ(b->GetBounds(), GDoubleRect(4.0, 1.0, 5.0, 4.0));
}

TEST_F(GPagePrintGraphsTest, CancelPrintsNothingAndAnEmptyListAsksNothing)
{
    BoundsProbe* a = BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 3.0, 2.0));
    m_Dialog.m_bAccept = false;
    Page()->OSPrintObjects({a->GetID()});
    EXPECT_EQ(m_Dialog.m_nRuns, 1);
    // Cancelling comes before the job begins, so not even an empty file is made.
    EXPECT_FALSE(std::filesystem::exists(m_Path));
    Page()->OSPrintObjects({});
    // The count stays at one: an empty list returns before the dialog is shown.
    EXPECT_EQ(m_Dialog.m_nRuns, 1);
    EXPECT_TRUE(a->m_DrawnBounds.empty());
}

TEST_F(GPagePrintTest, FailingStepsEndTheJobQuietly)
{
    ScriptedPrintDialog dialog;
    BoundsProbe* a = BoundsProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 3.0, 2.0));
    BoundsProbe* b = BoundsProbe::AddTo(Page(), GDoubleRect(4.0, 1.0, 5.0, 4.0));
    m_Printer.FailBegin(true);
    Page()->OSPrintObjects({a->GetID(), b->GetID()});
    // The job could not begin, so no object may be drawn.
    EXPECT_TRUE(a->m_DrawnBounds.empty());
    m_Printer.FailBegin(false);
    m_Printer.FailNewPage(true);
    Page()->OSPrintObjects({a->GetID(), b->GetID()});
    // The first object is drawn although new pages fail; the failure strikes on the way to the
    // second sheet, and the second object is left out.
    EXPECT_EQ(a->m_DrawnBounds.size(), 1u);
    EXPECT_TRUE(b->m_DrawnBounds.empty());
    // Of the two attempts only the one that began is ended, and it is ended in spite of the failed
    // page.
    EXPECT_EQ(m_Printer.JobsEnded(), 1);
    EXPECT_EQ(m_Printer.Title(), "Tabulix");
    EXPECT_FALSE(m_Printer.IsPortrait());
}
