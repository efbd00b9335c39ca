// The drawing layer: mappings, screen and printer set-up, colours, fonts and trace labels.
#include <gtest/gtest.h>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/RecordingOSWindow.h"

using namespace Platform;

// Lengths and rectangle edges are scaled, get 0.5 added and lose their fraction towards zero; the
// origin is added last. At 72 pixels per inch 0.006 is 0.432 and gives 0, 0.007 is 0.504 and gives
// 1, and -0.5 is -36, which gives -35.
TEST(DrawingLayerTest, LengthsEdgesAndPointsRoundThenAddTheOrigin)
{
    GDrawing::SetScreenScale(72.0);
    GDrawing::SetScreenOrigin(0, 0);
    EXPECT_EQ(GDrawing::ToScreenPixels(0.006), 0);
    EXPECT_EQ(GDrawing::ToScreenPixels(0.007), 1);
    EXPECT_EQ(GDrawing::ToScreenPixels(-0.5), -35);

    GDrawing::SetScreenOrigin(10, 0);
    // Edges and points differ for negative values. The edge -1.44 becomes 0 and then 10 with the
    // origin, while the point takes the pixel nearest to 8.56, which is 9; in the same way -3.6
    // gives 7 as an edge but 6 as a coordinate.
    EXPECT_EQ(GDrawing::ToScreenPixelRect(GDoubleRect(-0.02, 0, -0.05, 0)).left, 10);
    EXPECT_EQ(GDrawing::ToScreenPixelPoint(-0.02, 0).x, 9);
    EXPECT_EQ(GDrawing::ToScreenPixelRect(GDoubleRect(-0.02, 0, -0.05, 0)).right, 7);
    EXPECT_EQ(GDrawing::ToScreenPixelCoordinate(-0.05, true), 6);
    EXPECT_EQ(GDrawing::ToScreenPixelPoint(1.0, 1.0).x,
              GDrawing::ToScreenPixelRect(GDoubleRect(1, 1, 2, 2)).left);
    // Back to inches without rounding.
    EXPECT_DOUBLE_EQ(GDrawing::ScreenPixelCoordinateToInches(46, true), 0.5);
    // A length has no origin to take off, so 36 / 72 is 0.5, whereas the coordinate 46 above first
    // loses the origin of 10.
    EXPECT_DOUBLE_EQ(GDrawing::ScreenPixelsToInches(36), 0.5);
    EXPECT_EQ(GDrawing::ScreenPixelRectToInches(GRect(10, 0, 82, 72)), GDoubleRect(0, 0, 1, 1));

    // The printer mapping: 300 dots per inch after set-up without a printer.
    GDrawing::InitializePrinter();
    EXPECT_EQ(GDrawing::ToPrinterPixelRect(GDoubleRect(0, 0, 1, 2)), GRect(0, 0, 300, 600));
    EXPECT_EQ(GDrawing::ToPixels(0.5, true, true), 150);
    EXPECT_EQ(GDrawing::PointsToPixels(0, true), 0);
    // 36 points are half an inch, hence 150 dots at 300 per inch.
    EXPECT_EQ(GDrawing::PointsToPixels(36, true), 150);
    // The footer band is a quarter of an inch high: 75 of 300 dots.
    EXPECT_EQ(GDrawing::GetFooterBandHeight(true), 75);
    EXPECT_DOUBLE_EQ(GDrawing::PixelsToInches(150, true), 0.5);

    // Saturating, never wrapping.
    GDrawing::SetScreenOrigin(INT32_MAX, 0);
    // A million inches are 72,000,000 pixels; added to an origin that is already INT32_MAX, a
    // plain 32-bit sum would overflow.
    EXPECT_EQ(GDrawing::ToScreenPixelRect(GDoubleRect(1e6, 0, 0, 0)).left, INT32_MAX);
    EXPECT_EQ(GDrawing::ToScreenPixelCoordinate(1e6, true), INT32_MAX);
    // The upper limit is 32768, one more than a signed 16-bit integer holds, so the result must
    // stay in a wider type.
    EXPECT_EQ(GDrawing::ClampPoint16(GPoint(40000, -40000)), (CanvasPoint{32768, -32768}));
}

TEST(DrawingLayerTest, ColoursAndDefaultFont)
{
    // Channels are 16 bits wide and repeat an 8-bit value in both bytes, so 0x8B becomes 0x8B8B.
    EXPECT_EQ(GDrawing::GetDefaultTraceColor(5, 9), (GRGBColor{0x0000, 0x8B8B, 0x4545}));
    EXPECT_EQ(GDrawing::GetColorName(19), "hunter green");
    EXPECT_EQ(GDrawing::GetColorName(-2), "transparent");
    const GFontSpec withFlag = GDrawing::GetDefaultFont(true);
    EXPECT_EQ(withFlag.GetSize(), 12);
    EXPECT_EQ(withFlag.GetFamily(), 1);
    EXPECT_EQ(withFlag.GetStyles(), (GFontStyles{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(withFlag.GetColor(), GRGBColor{});
    EXPECT_EQ(withFlag.GetName(), "Arial");
    // Family and size start at values other than the defaults, which shows that MakeDefaultFont
    // overwrites what the caller had set. The flag decides the family: 1 with it, 3 without.
    GFontSpec without;
    without.SetFamily(7);
    without.SetSize(30);
    GDrawing::MakeDefaultFont(without, false);
    EXPECT_EQ(without.GetFamily(), 3);
    EXPECT_EQ(without.GetSize(), 12);
}

// Gives the main window a recording OS window, whose client rectangle and colour answers the tests
// set before they call InitializeScreen.
class DrawingSetUpTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        Brain()->GetMainWindow()->SetOSWindow(&m_Frame);
    }
    void TearDown() override
    {
        // The main window holds a plain pointer to a member of this fixture, so it is cleared
        // while the main window can still be reached and before m_Frame is destroyed.
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        CoreFixture::TearDown();
    }

    // Changes one field in a copy of the preferences and applies the whole record, so the other
    // settings keep their values. The printer page is checked only after another
    // InitializePrinter.
    void ShowFooter(bool show)
    {
        GApplicationPreferences record = Brain()->GetPreferences();
        record.FooterOptions.ShowFooter = show;
        Brain()->ApplyPreferences(record, false, false);
    }

    RecordingOSWindow m_Frame;
};

TEST_F(DrawingSetUpTest, ScreenResolutionFollowsTheViewWidth)
{
    // The widths sit on the edges of the steps: 640 is the last width at 60 pixels per inch and
    // 641 already gets 75, just as 1280 gets 116 and 1281 gets 120.
    const std::pair<int, double> widths[] = {{640, 60},   {641, 75},   {800, 75},  {1024, 96},
                                             {1152, 110}, {1280, 116}, {1281, 120}};
    for (const auto& [width, resolution] : widths) {
        m_Frame.m_ClientRect = {0, 0, width, 500};
        GDrawing::InitializeScreen();
        EXPECT_EQ(GDrawing::GetScreenResolution(), resolution) << width;
        EXPECT_EQ(GDrawing::GetScreenScale(), resolution) << width;
    }
    // The current page takes the screen page; the screen page starts at (0, 0).
    EXPECT_EQ(Brain()->GetCurrentPage()->GetBounds(), GDoubleRect(0, 0, 1281 / 120.0, 500 / 120.0));
    EXPECT_EQ(GDrawing::GetScreenViewBounds(), GDoubleRect(0, 0, 1281 / 120.0, 500 / 120.0));
    // The client rectangle stays in pixels, while the bounds above are the same area in inches:
    // 1281 / 120 is 10.675. All three checks use the values left by the last pass of the loop.
    EXPECT_EQ(GDrawing::GetViewClientRect(), GRect(0, 0, 1281, 500));
}

// The view sets the screen up again whenever its size changes; a page laid out on the printer's
// page must keep that page, or it prints cut to the window's shape.
TEST_F(DrawingSetUpTest, OnlyInScreenViewDoesTheCurrentPageTakeTheScreenPage)
{
    m_Frame.m_ClientRect = {0, 0, 1400, 700};
    GDocument* document = Brain()->GetDocument();
    const GDoubleRect printerPage(0, 0, 7.5, 10.5);
    for (int view : {3, 1, 2}) {
        document->SetPageView(view);
        // The bounds are set anew in each pass, so that every view starts from the printer's page
        // whatever the pass before did.
        Brain()->GetCurrentPage()->SetBounds(printerPage);
        GDrawing::InitializeScreen();
        EXPECT_EQ(Brain()->GetCurrentPage()->GetBounds(), printerPage) << view;
    }
    // View 0 is the screen view: the same call now replaces the 7.5 by 10.5 inch page by 1400 /
    // 120 by 700 / 120 inches.
    document->SetPageView(0);
    GDrawing::InitializeScreen();
    EXPECT_EQ(Brain()->GetCurrentPage()->GetBounds(), GDoubleRect(0, 0, 1400 / 120.0, 700 / 120.0));
}

TEST_F(DrawingSetUpTest, DisplayGreysAreTheFirstTwoShadesShownApart)
{
    GDrawing::InitializeScreen();  // every colour shows as itself
    EXPECT_EQ(GDrawing::GetLightGray(), (GRGBColor{0xF0F0, 0xF0F0, 0xF0F0}));
    EXPECT_EQ(GDrawing::GetShadeGray(), (GRGBColor{0xE0E0, 0xE0E0, 0xE0E0}));
}

TEST_F(DrawingSetUpTest, GreySearchEndsWhenEveryGreyShowsWhite)
{
    // When every colour shows as white, no grey can be told from white or from another grey, so a
    // search that waited for a difference would not end. The result is then a fixed pair that
    // still holds two different greys.
    m_Frame.m_NearestColor = [](COLORREF) { return COLORREF{0xFFFFFF}; };
    GDrawing::InitializeScreen();
    EXPECT_EQ(GDrawing::GetLightGray(), (GRGBColor{0xF7F7, 0xF7F7, 0xF7F7}));
    EXPECT_EQ(GDrawing::GetShadeGray(), (GRGBColor{0xF0F0, 0xF0F0, 0xF0F0}));
}

TEST_F(DrawingSetUpTest, WithoutAFrameScreenSetUpChangesNothing)
{
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    // Set-up without a window must record at least one assertion and leave the resolution as it
    // was; the number of assertions is not fixed.
    const size_t before = m_Fakes.m_Assertions.size();
    const double resolution = GDrawing::GetScreenResolution();
    GDrawing::InitializeScreen();
    EXPECT_GT(m_Fakes.m_Assertions.size(), before);
    EXPECT_EQ(GDrawing::GetScreenResolution(), resolution);
    EXPECT_EQ(GDrawing::GetViewClientRect(), GRect());
}

TEST_F(DrawingSetUpTest, PrinterPageMarginsAndOrientation)
{
    // A Letter sheet of 8.5 by 11 inches at 600 dots per inch is 5100 by 6600 dots; 150 dots off
    // each side leave the 4800 by 6300 expected below.
    FakePrinter printer(FakePrinter::LetterMetrics(600, 150));
    Brain()->GetDocument()->SetPortrait(true);  // documents start landscape
    GDrawing::InitializePrinter();
    EXPECT_EQ(GDrawing::GetPrinterPageRect(), GRect(0, 0, 4800, 6300));
    EXPECT_EQ(GDrawing::GetPrinterPageBounds(), GDoubleRect(0, 0, 8.0, 10.5));
    EXPECT_EQ(GDrawing::GetPrinterResolution(), 600.0);
    const GPrinterMargins& margins = GDrawing::GetPrinterMargins();
    EXPECT_DOUBLE_EQ(margins.top, 0.25);
    EXPECT_DOUBLE_EQ(margins.left, 0.25);
    EXPECT_DOUBLE_EQ(margins.right, 0.25);
    EXPECT_DOUBLE_EQ(margins.bottom, 0.5);

    ShowFooter(true);
    GDrawing::InitializePrinter();
    // The footer takes a quarter of an inch from the height: 6300 - 150 = 6150 dots.
    EXPECT_EQ(GDrawing::GetPrinterPageRect(), GRect(0, 0, 4800, 6150));
    ShowFooter(false);

    Brain()->GetDocument()->SetPortrait(false);
    GDrawing::InitializePrinter();
    // Landscape swaps the two sides of the printable area, and the bounds in inches follow.
    EXPECT_EQ(GDrawing::GetPrinterPageRect(), GRect(0, 0, 6300, 4800));
    EXPECT_EQ(GDrawing::GetPrinterPageBounds(), GDoubleRect(0, 0, 10.5, 8.0));

    // Empty metrics clear the page, but margins and resolution still answer with the values of the
    // last working printer.
    printer.SetMetrics({});
    GDrawing::InitializePrinter();
    EXPECT_EQ(GDrawing::GetPrinterPageRect(), GRect());
    EXPECT_TRUE(GDrawing::GetPrinterPageBounds().IsEmpty());
    EXPECT_DOUBLE_EQ(GDrawing::GetPrinterMargins().bottom, 0.5);
    EXPECT_EQ(GDrawing::GetPrinterResolution(), 600.0);

    // The other metrics stay valid here, so one bad resolution value is enough to give an empty
    // page.
    PrinterMetrics broken = FakePrinter::LetterMetrics(600, 150);
    broken.dotsPerInchY = -1;  // a printer reporting no resolution counts as none
    printer.SetMetrics(broken);
    GDrawing::InitializePrinter();
    EXPECT_EQ(GDrawing::GetPrinterPageRect(), GRect());
}

// Adds two columns with long names, short names and units. The canvas counts 10 pixels for each
// character, so label widths can be worked out from the text length.
class TraceLabelTest : public DrawingSetUpTest {
protected:
    void SetUp() override
    {
        DrawingSetUpTest::SetUp();
        // The builder goes away at the end of SetUp while the column pointers are used later, so
        // the columns must outlive it.
        DataWorldBuilder build;
        GDataSet* set = build.Set("Run");
        m_pTemperature = build.Column(set, "Temperature", {}, "C");
        m_pTemperature->SetShortName("Temp");
        m_pPressure = build.Column(set, "Pressure", {}, "kPa");
        m_pPressure->SetShortName("Pres");
        m_Canvas.SetCharacterWidth(10);
    }

    std::vector<std::string> Texts(int32_t width)
    {
        std::vector<std::string> texts;
        // 12345 belongs to no column and gets no label, which is why three identifiers give at
        // most two texts.
        const std::vector<int> ids{m_pTemperature->GetID(), 12345, m_pPressure->GetID()};
        for (const GTraceLabel& label : GDrawing::LayoutTraceLabels(&m_Canvas, ids, width))
            texts.push_back(label.text);
        return texts;
    }

    GColumn* m_pTemperature = nullptr;
    GColumn* m_pPressure = nullptr;
    RecordingCanvas m_Canvas;
};

TEST_F(TraceLabelTest, LabelsShortenUntilTheyFit)
{
    using Texts_ = std::vector<std::string>;
    // 18 characters and 14 characters are exactly 320 pixels. The three blanks that part the
    // labels belong to the first one, and the last label has none.
    EXPECT_EQ(Texts(320), (Texts_{"Temperature (C)   ", "Pressure (kPa)"}));
    // Short names and a single blank need 90 + 100 = 190 pixels; with three blanks they would need
    // 210.
    EXPECT_EQ(Texts(200), (Texts_{"Temp (C) ", "Pres (kPa)"}));
    // Now the units go too. "Temp " takes 50 pixels and "..." 30, together 80, while "Pres" would
    // make it 90.
    EXPECT_EQ(Texts(85), (Texts_{"Temp ", "..."}));
    // Only one "..." of 30 pixels fits, so the second label stays in the list with an empty text.
    EXPECT_EQ(Texts(40), (Texts_{"...", ""}));
    // Below the 30 pixels of a single "..." there are no labels at all.
    EXPECT_TRUE(Texts(29).empty());
    EXPECT_TRUE(GDrawing::LayoutTraceLabels(&m_Canvas, {}, 1000).empty());

    const std::vector<GTraceLabel> labels =
        GDrawing::LayoutTraceLabels(&m_Canvas, {m_pPressure->GetID()}, 1000);
    ASSERT_EQ(labels.size(), 1u);
    // The label keeps its own 14 * 10 pixels and is not stretched to the 1000 available.
    EXPECT_EQ(labels[0].width, 140);
    EXPECT_EQ(labels[0].color, m_pPressure->GetColor());
    EXPECT_EQ(GDrawing::SumTraceLabelWidths(labels), 140);
}
