/*
 * Checks what a graph draws and which window it repaints. Most drawing tests use a recording
 * canvas and compare the calls made, coordinates included, while others paint on a memory canvas
 * to count pixels or save a picture. The symbol and marker functions are static and take their
 * canvas as an argument, whereas the title and frame draw on the canvas set on the page, so a test
 * must set that first. The last test swaps in recording windows to see where an invalidation goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GComboItemDrawing.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/TestGraph.h"

namespace {

// Channels are 16 bits wide. Repeating the byte in each makes the 8-bit colour plainly 0x20, 0x40,
// 0xE0.
const GRGBColor kSteelBlue{0x2020, 0x4040, 0xE0E0};

class GUIGraphWindowTest : public PageObjectFixture {
protected:
    // At a scale of 100, one page unit is 100 pixels, which the expected title coordinates rely
    // on.
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        GDrawing::SetScreenScale(100.0);
        m_pGraph = TestGraph::AddTo(Page());
    }
    // The page holds a bare pointer to the canvas, so it is cleared before the base teardown runs.
    void TearDown() override
    {
        Page()->SetCDC(nullptr);
        PageObjectFixture::TearDown();
    }
    // Leaves out pen and brush selections so that a test can compare the shapes alone; state
    // changes are checked separately.
    std::vector<std::string> DrawingCalls() const
    {
        std::vector<std::string> calls;
        for (const RecordedCall& call : m_Canvas.Calls()) {
            if (call.name != "SelectPen" && call.name != "SelectBrush")
                calls.push_back(call.ToString());
        }
        return calls;
    }

    RecordingCanvas m_Canvas;
    TestGraph* m_pGraph = nullptr;
};

// Compares for exact equality, so the colour passed in must be one the canvas can actually hold.
int CountPixels(const Platform::Canvas& canvas, Platform::COLORREF color)
{
    int count = 0;
    const Platform::CanvasSize size = canvas.GetSize();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            count += canvas.GetPixel(x, y) == color ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(GUIGraphWindowTest, PointSymbolsHaveTheirGeometryAndRestoreTheState)
{
    struct Case {
        int style, size;
        std::string call;
    };
    // Size 8 reaches 4 pixels either way from (50, 40), so 46 to 54 and 36 to 44. Rectangles and
    // ellipses exclude their right and bottom edges and therefore end at 55 and 45, while polygon
    // corners are the points themselves. Size 7 reaches 3 pixels: style 9 is a bar 3 wide and 7
    // high, style 11 the same bar lying flat.
    const std::vector<Case> cases = {
        {1, 8, "Rectangle(46,36,55,45)"},
        {2, 8, "FillSolidRect(46,36,55,45," + std::to_string(ColorToCOLORREF(kSteelBlue)) + ")"},
        {3, 8, "Ellipse(46,36,55,45)"},
        {5, 8, "Polygon(46,44,54,44,50,36)"},
        {7, 8, "Polygon(46,40,50,36,54,40,50,44)"},
        {9, 7, "Rectangle(49,37,52,44)"},
        {11, 7, "Rectangle(47,39,54,42)"},
        {13, 8, "Polygon(50,44,46,36,54,36)"},
    };
    for (const Case& c : cases) {
        m_Canvas.ClearCalls();
        GUIGraph::OSDrawPointSymbol(&m_Canvas, 50, 40, c.style, kSteelBlue, c.size);
        EXPECT_EQ(DrawingCalls(), std::vector<std::string>{c.call}) << c.style;
        // A default pen and brush are what the canvas starts with, so equality here means that the
        // symbol put back what it had selected.
        EXPECT_EQ(m_Canvas.GetPen(), Platform::CanvasPen{});
        EXPECT_EQ(m_Canvas.GetBrush(), Platform::CanvasBrush{});
    }
    // The outline forms draw under the null brush, the filled shapes under a solid one.
    m_Canvas.ClearCalls();
    GUIGraph::OSDrawPointSymbol(&m_Canvas, 50, 40, 4, kSteelBlue, 8);
    // DrawingCalls drops brush selections, so they are fetched by name; the count is asserted
    // before the first two are indexed.
    const std::vector<RecordedCall> brushes = m_Canvas.CallsNamed("SelectBrush");
    ASSERT_EQ(brushes.size(), 4u);
    EXPECT_EQ(brushes[0].values[0], Platform::BS_NULL);
    EXPECT_EQ(brushes[1].values[0], Platform::BS_SOLID);
    // Styles outside 1 to 14 leave the canvas alone.
    for (int style : {0, 15, -1}) {
        m_Canvas.ClearCalls();
        GUIGraph::OSDrawPointSymbol(&m_Canvas, 50, 40, style, kSteelBlue, 8);
        EXPECT_TRUE(m_Canvas.Calls().empty()) << style;
    }
}

TEST_F(GUIGraphWindowTest, AFilledSquareIsNinetyByNinePixelsOfItsColourOnly)
{
    EnsureGuiApplication();
    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(100, 100);
    GUIGraph::OSDrawPointSymbol(image.get(), 50, 40, 2, kSteelBlue, 8);
    // Size 8 covers pixels 46 to 54 across and 36 to 44 down, 9 * 9 = 81. The colour goes through
    // GetNearestColor because the canvas may store a slightly different one than was asked for.
    EXPECT_EQ(CountPixels(*image, image->GetNearestColor(ColorToCOLORREF(kSteelBlue))), 81);
    // The remaining 9919 pixels must still be white, so nothing was painted outside the square.
    EXPECT_EQ(CountPixels(*image, 0xFFFFFF), 100 * 100 - 81);
}

TEST_F(GUIGraphWindowTest, TheSmallMarkerIsACircleWithABlackCentre)
{
    // The circle extends 6 pixels to each side of (50, 40). The centre pixel has to come second,
    // or a filled circle would cover it.
    GUIGraph::OSDrawSmallMarker(&m_Canvas, 50, 40);
    EXPECT_EQ(DrawingCalls(),
              (std::vector<std::string>{"Ellipse(44,34,56,46)", "SetPixel(50,40,0)"}));
}

TEST_F(GUIGraphWindowTest, TheTitleBandIsOneCentredLineBelowAHandleMargin)
{
    Page()->SetCDC(&m_Canvas);
    m_pGraph->SetBounds(GDoubleRect(1, 1, 7, 5));
    m_pGraph->OSDrawTitle();
    EXPECT_TRUE(m_Canvas.Calls().empty());  // no title, no band

    m_pGraph->SetTitle("Run");
    m_pGraph->SetTitleColor(kSteelBlue);
    // The recording canvas reports the extent it is given, so the text height of 20 is fixed here,
    // before the title is drawn.
    m_Canvas.SetTextExtent("Run", {60, 20});
    m_pGraph->OSDrawTitle();
    const std::vector<RecordedCall> fonts = m_Canvas.CallsNamed("SelectFont");
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts[0].values[0], 28);
    const std::vector<RecordedCall> texts = m_Canvas.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    const unsigned format = Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE;
    // The bounds 1 to 7 become pixels 100 to 700. The top is 100 plus a margin of 7, and the
    // bottom is 107 plus the text height of 20, so 127. The fifth value holds the format flags,
    // which are masked so that further flags do not fail the test.
    EXPECT_EQ(std::vector<std::int64_t>(texts[0].values.begin(), texts[0].values.begin() + 4),
              (std::vector<std::int64_t>{100, 107, 700, 127}));
    EXPECT_EQ(static_cast<unsigned>(texts[0].values[4]) & format, format);
    // The title colour, the font and the saved states must all be back as they were, so that later
    // drawing on the same canvas is not affected.
    EXPECT_EQ(m_Canvas.GetTextColor(), 0u);
    EXPECT_EQ(m_Canvas.GetFont(), Platform::CanvasFont{});
    EXPECT_EQ(m_Canvas.SavedStateCount(), 0);
}

TEST_F(GUIGraphWindowTest, TheMarkerSampleOfTheComboBoxesIsAPointSymbol)
{
    GComboItem item;
    item.index = 1;
    item.rect = {0, 0, 200, 20};
    // Index 1 leads to a Rectangle call, the same one that symbol style 1 makes.
    DrawPPComboItem(&m_Canvas, item);
    EXPECT_FALSE(m_Canvas.CallsNamed("Rectangle").empty());
}

// Not compared: written for a person to look at.
TEST_F(GUIGraphWindowTest, FourteenSymbolsAtThreeSizesUnderATitledFrame)
{
    EnsureGuiApplication();
    std::unique_ptr<Platform::Canvas> image = Platform::CreateMemoryCanvas(620, 300);
    ASSERT_NE(image, nullptr);
    Page()->SetCDC(image.get());
    // At 100 pixels per unit the frame spans 10 to 610 by 10 to 290, which leaves a 10 pixel
    // border on the 620 by 300 image.
    m_pGraph->SetBounds(GDoubleRect(0.1, 0.1, 6.1, 2.9));
    m_pGraph->SetTitle("Point Symbols");
    m_pGraph->SetTitleColor(kSteelBlue);
    m_pGraph->OSDrawFrame(m_pGraph->GetBounds(), GDrawing::GetNamedColor(41));
    m_pGraph->OSDrawTitle();
    // Both odd and even sizes, since they halve differently around the centre. Columns are 40
    // pixels apart, so style 14 is centred at x 560, short of the marker at 580.
    const int sizes[] = {7, 8, 11};
    for (int row = 0; row < 3; ++row)
        for (int style = 1; style <= 14; ++style)
            GUIGraph::OSDrawPointSymbol(image.get(), 40 + (style - 1) * 40, 110 + row * 60, style,
                                        row == 1 ? GRGBColor{0xC0C0, 0, 0} : kSteelBlue,
                                        sizes[row]);
    GUIGraph::OSDrawSmallMarker(image.get(), 580, 60);
    // Checks just that the image could be saved; it goes to the working directory.
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*image, "graph_point_symbols.png"));
}

TEST_F(GUIGraphWindowTest, APreviewGraphRepaintsItsControlOnly)
{
    RecordingOSWindow frame;
    RecordingOSWindow control;
    Brain()->GetMainWindow()->SetOSWindow(&frame);
    m_pGraph->Invalidate();
    EXPECT_EQ(frame.m_Invalidated.size(), 1u);
    // The flag and the button are both set before the second Invalidate, which then reaches the
    // control while the frame's count stays at 1.
    m_pGraph->SetHostedInButton(true);
    m_pGraph->SetHostButton(&control);
    m_pGraph->Invalidate();
    EXPECT_EQ(control.m_ViewInvalidations, std::vector<bool>{true});
    EXPECT_EQ(frame.m_Invalidated.size(), 1u);
    // The frame is a local variable, so the main window must let go of it before the test returns.
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
}
