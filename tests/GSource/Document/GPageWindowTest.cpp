// The page's window half: screen drawing (page, graph paper, paper of page-layout view,
// footer), the clipboard formats, and the page-options command.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPageFooter.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GClipboardDIB.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GUIRect.h"
#include "Platform/Clipboard.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/FilledProbe.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/ScriptedDialogRunner.h"

using Platform::COLORREF;
using Platform::MakeCOLORREF;

namespace {

constexpr COLORREF kWhite = MakeCOLORREF(255, 255, 255);
constexpr COLORREF kBlack = MakeCOLORREF(0, 0, 0);
constexpr COLORREF kDarkGray = MakeCOLORREF(0x80, 0x80, 0x80);

}  // namespace

// Gives each test a recorded window of 300 by 200 pixels, a fake clipboard and a page of 2 by 1
// inches. At 72 pixels to the inch the page covers 144 by 72 pixels, and the pixel positions in
// the tests follow from that.
class GPageWindowTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the page and the main
        // window.
        PageObjectFixture::SetUp();
        EnsureGuiApplication();
        Brain()->GetMainWindow()->SetOSWindow(&m_Frame);
        m_Frame.m_ClientRect = {0, 0, 300, 200};
        // At 72 pixels to the inch one point is one pixel, so inches and points convert to whole
        // pixels in the tests.
        GDrawing::SetScreenScale(72.0);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 2.0, 1.0));
    }
    void TearDown() override
    {
        // The main window holds only a pointer to m_Frame, a member of this fixture, so it is
        // taken away before the rest is torn down.
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        PageObjectFixture::TearDown();
    }

    // The view's whole client area, first painted red so that every pixel drawn shows.
    std::unique_ptr<Platform::Canvas> DrawView()
    {
        auto view = Platform::CreateMemoryCanvas(300, 200);
        view->FillSolidRect({0, 0, 300, 200}, MakeCOLORREF(255, 0, 0));
        Page()->Message(GViewMsg::kDraw, view.get());
        return view;
    }
    void SavePNG(const Platform::Canvas& canvas, const std::string& name)
    {
        // Pictures are written only when the environment variable names a folder; otherwise this
        // does nothing and the tests leave no files.
        if (const char* folder = std::getenv("TABULIX_PNG_DIR"))
            Platform::SaveCanvasAsPNG(canvas, std::string(folder) + "/" + name + ".png");
    }
    void TurnFooterOn()
    {
        // The preferences are copied, changed and applied as a whole, so settings not named here
        // keep their values.
        GApplicationPreferences preferences = Brain()->GetPreferences();
        preferences.FooterOptions.ShowFooter = true;
        preferences.FooterOptions.FooterName = "Ada";
        preferences.FooterOptions.FooterComment = "Lab 3";
        // The date stays off because it would make the footer text differ from day to day.
        preferences.FooterOptions.ShowFooterDate = false;
        preferences.FooterOptions.ShowFooterPageNumber = true;
        preferences.FooterOptions.ShowFooterPageTitle = true;
        Brain()->ApplyPreferences(preferences, false, false);
    }
    COLORREF PageColor() const { return ColorToCOLORREF(Page()->GetPageColor()); }

    RecordingOSWindow m_Frame;
    FakeClipboard m_Clipboard;
};

// ---- Screen drawing ----

TEST_F(GPageWindowTest, ScreenViewDrawsThePageAndWhiteAroundItWithoutPaper)
{
    auto view = DrawView();
    SavePNG(*view, "page-view-0");
    EXPECT_EQ(PageColor(), MakeCOLORREF(0xcc, 0xcc, 0xff));
    // The page starts at (0, 0), so (143, 71) is its last pixel: 2 × 72 - 1 across and 1 × 72 - 1
    // down.
    EXPECT_EQ(view->GetPixel(143, 71), PageColor());
    EXPECT_EQ(view->GetPixel(0, 0), PageColor());
    // (144, 10) and (10, 72) are the first column and row outside the page. (12, 156) is where
    // page-layout view draws a corner of the paper, which must be absent here.
    for (auto [x, y] : {std::pair{150, 50}, {144, 10}, {10, 72}, {299, 199}, {12, 156}})
        EXPECT_EQ(view->GetPixel(x, y), kWhite) << x << "," << y;
}

TEST_F(GPageWindowTest, PageLayoutViewDrawsThePaperItsShadowAndTheMargins)
{
    Brain()->GetDocument()->SetPageView(3);
    // With the origin at 48 the page covers 48 to 192 across and 48 to 120 down. The paper outline
    // lies 36 pixels, half an inch, outside it: 12 to 228 and 12 to 156.
    GDrawing::SetScreenOrigin(48, 48);
    auto view = DrawView();
    SavePNG(*view, "page-view-3");
    for (auto [x, y] : {std::pair{12, 12}, {228, 12}, {228, 156}, {12, 156}, {100, 12}})
        EXPECT_EQ(view->GetPixel(x, y), kBlack) << x << "," << y;
    // The shadow shows right of and below the paper. (239, 167) is in its bottom right corner, and
    // x = 240 is already white.
    for (auto [x, y] : {std::pair{235, 30}, {30, 160}, {239, 167}})
        EXPECT_EQ(view->GetPixel(x, y), kDarkGray) << x << "," << y;
    // (235, 20) and (20, 160) lie beside the paper but before the shadow begins, so the shadow is
    // offset from the paper's top and left. (30, 30) is the white margin between paper and page.
    for (auto [x, y] : {std::pair{235, 20}, {20, 160}, {240, 100}, {30, 30}, {5, 5}, {299, 199}})
        EXPECT_EQ(view->GetPixel(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(view->GetPixel(49, 49), PageColor());
    // The page's last pixel follows from its origin and size: 48 + 144 - 1 = 191 and 48 + 72 - 1 =
    // 119.
    EXPECT_EQ(view->GetPixel(191, 119), PageColor());
}

TEST_F(GPageWindowTest, GraphPaperLinesStopShortOfThePageEdges)
{
    Page()->SetBounds(GDoubleRect(0.0, 0.0, 1.0, 1.0));
    Page()->SetGraphPaper(true);
    Page()->SetGraphPaperSpacing(0.25);
    auto view = DrawView();
    SavePNG(*view, "graph-paper");
    const COLORREF line = ColorToCOLORREF(Page()->GetGraphPaperLineColor());
    EXPECT_EQ(line, MakeCOLORREF(0x84, 0x70, 0xff));
    // The spacing of 0.25 inch is 18 pixels, so a page of 72 pixels has lines at 18, 36 and 54.
    for (int at : {18, 36, 54}) {
        EXPECT_EQ(view->GetPixel(1, at), line);
        EXPECT_EQ(view->GetPixel(70, at), line);
        EXPECT_EQ(view->GetPixel(at, 1), line);
        // Lines run from pixel 1 to pixel 70. The outermost pixels, 0 and 71, keep the page
        // colour.
        EXPECT_EQ(view->GetPixel(0, at), PageColor());
        EXPECT_EQ(view->GetPixel(71, at), PageColor());
        EXPECT_EQ(view->GetPixel(at, 0), PageColor());
    }
    EXPECT_EQ(view->GetPixel(10, 10), PageColor());
}

TEST_F(GPageWindowTest, GraphPaperWithoutAUsableStepIsOnlyFilled)
{
    Page()->SetBounds(GDoubleRect(0.0, 0.0, 1.0, 1.0));
    Page()->SetGraphPaper(true);
    // Each value fails in its own way: 0.005 inch is 0.36 pixel, less than one pixel; 0 and -1
    // never move forward; 2.0 is wider than the one-inch page; the last two are not finite
    // numbers.
    for (double spacing :
         {0.005, 0.0, -1.0, 2.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        Page()->SetGraphPaperSpacing(spacing);
        auto view = DrawView();
        // Every pixel is compared, since a single stray line at any position would be a failure.
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 72; ++x)
                ASSERT_EQ(view->GetPixel(x, y), PageColor()) << spacing << " " << x << "," << y;
    }
}

TEST_F(GPageWindowTest, PageLayoutFooterIsDrawnInScreenPixelsBelowThePage)
{
    TurnFooterOn();
    Brain()->GetDocument()->SetPageView(3);
    GDrawing::SetScreenOrigin(48, 48);
    auto view = DrawView();
    SavePNG(*view, "page-layout-footer");
    int inked = 0;
    const int band = GDrawing::GetFooterBandHeight(false);
    // The page ends at 48 + 72 = 120, so the band is searched from that row down, over the page's
    // width of 48 to 192.
    for (int y = 120; y < 120 + band; ++y)
        for (int x = 48; x < 192; ++x)
            inked += view->GetPixel(x, y) != kWhite;
    // Counting pixels that are not white shows that text was drawn without depending on the exact
    // shapes of the font.
    EXPECT_GT(inked, 20);
    Page()->SetTitle("Cooling");
    // The parts come in the order name, comment, title and page number, separated by two spaces,
    // and a space follows the number. The number counts from one.
    EXPECT_EQ(GetPageFooterText(nullptr), "Ada  Lab 3  Cooling  (1) ");
}

TEST_F(GPageWindowTest, WithTheFooterOffNothingIsDrawnBelowThePage)
{
    Brain()->GetDocument()->SetPageView(3);
    GDrawing::SetScreenOrigin(48, 48);
    auto view = DrawView();
    // The area is the inside of the paper below the page. It starts at row 121 and stops short of
    // the paper's outline at x = 12, x = 228 and y = 156, which is black.
    for (int y = 121; y < 156; ++y)
        for (int x = 13; x < 228; ++x)
            ASSERT_EQ(view->GetPixel(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(GetPageFooterText(nullptr), "");
}

// A partial repaint redraws whatever of an object's drawing lies in the area, the outer half of
// a wide edge too, exactly as the whole repaint does; the object's invalidation covers it.
TEST_F(GPageWindowTest, PartialRepaintBesideAWideEdgeRedrawsIt)
{
    // 36 by 36 pixels at (36, 18); the 40-point edge reaches 20 pixels past them.
    auto* rect = new GUIRect(GObjectTypeCode::kPageRectangle, Page());
    rect->SetBounds(GDoubleRect(0.5, 0.25, 1.0, 0.75));
    // At this scale 40 points are 40 pixels. Half of the edge lies outside the bounds, which end
    // at x = 72, so on the right it reaches x = 92.
    rect->SetEdgeThickness(40);
    Page()->AddChild(rect);
    const COLORREF edge = ColorToCOLORREF(rect->GetEdgeColor());
    const Platform::CanvasRect strip{86, 26, 90, 46};  // 14 pixels right of the bounds

    auto whole = DrawView();
    // This second view starts out the same as the first. Its strip is then painted red and redrawn
    // under a clip, so an object wrongly skipped leaves red or page colour where the first view
    // has the edge.
    auto partial = DrawView();
    partial->FillSolidRect(strip, MakeCOLORREF(255, 0, 0));
    partial->IntersectClipRect(strip);
    Page()->Message(GViewMsg::kDraw, partial.get());
    int edgePixels = 0;
    for (int32_t y = strip.top; y < strip.bottom; ++y) {
        for (int32_t x = strip.left; x < strip.right; ++x) {
            edgePixels += whole->GetPixel(x, y) == edge ? 1 : 0;
            EXPECT_EQ(partial->GetPixel(x, y), whole->GetPixel(x, y)) << x << "," << y;
        }
    }
    // The strip is 4 pixels wide and 20 high, and all 80 of its pixels lie on the edge. Without
    // this check the comparison could pass on a strip that missed the edge.
    EXPECT_EQ(edgePixels, 80);

    // Earlier steps may have recorded invalidations of their own, and only the one from the next
    // call is wanted.
    m_Frame.m_Invalidated.clear();
    rect->Invalidate();
    ASSERT_EQ(m_Frame.m_Invalidated.size(), 1u);
    const Platform::CanvasRect invalidated = m_Frame.m_Invalidated.front().rect;
    // The limits are 16, -2, 92 and 74. The invalidated area may be larger but not smaller, and
    // its top may lie above the view.
    EXPECT_LE(invalidated.left, 36 - 20);
    EXPECT_LE(invalidated.top, 18 - 20);
    EXPECT_GE(invalidated.right, 72 + 20);
    EXPECT_GE(invalidated.bottom, 54 + 20);
}

// ---- Clipboard ----

TEST(GClipboardDIBTest, ThreeByTwoPictureMakesTheSixtyEightByteBlock)
{
    // This test does not use the fixture, so it has to make sure of the application itself before
    // creating a canvas.
    EnsureGuiApplication();
    auto image = Platform::CreateMemoryCanvas(3, 2);
    image->FillSolidRect({0, 0, 3, 1}, MakeCOLORREF(255, 0, 0));
    image->FillSolidRect({0, 1, 3, 2}, MakeCOLORREF(0, 0, 255));
    const std::string block = MakeClipboardDIB(*image);
    // The lengths are given explicitly because a plain literal would end at its first zero byte.
    // These two strings make up the 40 bytes of header.
    std::string expected =
        std::string("\x28\0\0\0\x03\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x18\0\0\0", 24) +
        std::string(16, '\0');
    for (int i = 0; i < 3; ++i)  // the bottom row first: blue, as blue, green, red
        expected += std::string("\xff\0\0", 3);
    // Three pixels take 9 bytes, and rows are padded to a multiple of four, so 3 zero bytes follow
    // to make 12.
    expected += std::string(3, '\0');
    for (int i = 0; i < 3; ++i)
        expected += std::string("\0\0\xff", 3);
    expected += std::string(3, '\0') + std::string(4, '\0');
    // 40 bytes of header, two rows of 12 and 4 closing zero bytes make 68.
    ASSERT_EQ(block.size(), 68u);
    EXPECT_EQ(block, expected);
}

TEST_F(GPageWindowTest, FragmentGoesOnWithItsNulAndComesBackUpToIt)
{
    ASSERT_TRUE(Page()->PutPageObjectsOnClipboard("<Objects/>", true));
    // The fragment has 10 characters; the eleventh byte is the closing zero that goes onto the
    // clipboard with it.
    EXPECT_EQ(m_Clipboard.Contents().at(kPageObjectsClipboardFormat),
              std::string("<Objects/>\0", 11));
    EXPECT_TRUE(IsPageObjectsFormatAvailable());
    // Reading stops at the first zero byte, so whatever another program leaves behind it is not
    // taken as part of the fragment.
    m_Clipboard.SetContents({{kPageObjectsClipboardFormat, std::string("abc\0junk", 8)}});
    const std::optional<Platform::SharedClipboardData> fragment =
        Page()->GetPageObjectsFromClipboard();
    ASSERT_TRUE(fragment.has_value());
    EXPECT_EQ(fragment->bytes, "abc");
}

TEST_F(GPageWindowTest, OnlyAPictureOnTheClipboardIsNoPageObjects)
{
    // A picture is something the clipboard can hold without being page objects, so both the query
    // and the read must look for the page-object format itself.
    m_Clipboard.SetContents({{Platform::kClipboardDIBFormat, "picture"}});
    EXPECT_FALSE(IsPageObjectsFormatAvailable());
    EXPECT_FALSE(Page()->GetPageObjectsFromClipboard().has_value());
}

TEST_F(GPageWindowTest, UnreachableClipboardIsReportedAndRefusalShowsTheReason)
{
    m_Clipboard.SetAvailable(false);
    // One answer is queued for each of the three calls that report the failure. The format query
    // at the end has none, because it answers false without showing a box.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_FALSE(Page()->PutPageObjectsOnClipboard("x", true));
    EXPECT_FALSE(Page()->GetPageObjectsFromClipboard().has_value());
    EXPECT_FALSE(Page()->PutSelectionPictureOnClipboard(false));
    EXPECT_FALSE(IsPageObjectsFormatAvailable());
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>(3, "Clipboard Error"));

    m_Clipboard.SetAvailable(true);
    // The clipboard can now be reached but turns the data down. The user then sees the reason it
    // gave, not the general text.
    m_Clipboard.RefusePuts("The clipboard is busy.");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_FALSE(Page()->PutPageObjectsOnClipboard("x", true));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), "The clipboard is busy.");
}

TEST_F(GPageWindowTest, WithoutAViewNothingReachesTheClipboard)
{
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    // The right format is present, so the answer of false below comes only from the missing
    // window.
    m_Clipboard.SetContents({{kPageObjectsClipboardFormat, std::string("a\0", 2)}});
    EXPECT_FALSE(IsPageObjectsFormatAvailable());
}

namespace {

struct PictureSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

PictureSize SizeOfDIB(const std::string& block)
{
    // Reads the two low bytes, lowest first, which is enough for sizes below 65536. The cast to
    // uint8_t keeps bytes of 0x80 and above from turning negative and spoiling the combined value.
    auto word = [&](int at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(block[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(block[at + 1])) << 8;
    };
    return {word(4), word(8)};
}

// The pixel (x, y) from the top of a 24-bit bottom-up block.
COLORREF PixelOfDIB(const std::string& block, uint32_t x, uint32_t y)
{
    const PictureSize size = SizeOfDIB(block);
    // Rows are rounded up to whole groups of 32 bits. For a width of 3, 72 bits become 96, or 12
    // bytes; for 108, 2592 bits already fit and give 324 bytes.
    const uint32_t rowBytes = ((size.width * 24 + 31) & ~31u) / 8;
    // The first row in the block is the picture's bottom one, so y = 0 is found in the last row,
    // after the 40-byte header.
    const auto* p = reinterpret_cast<const uint8_t*>(block.data() + 40 +
                                                     rowBytes * (size.height - 1 - y) + 3 * x);
    // Each pixel is stored as blue, green, red, so the bytes are taken in reverse order.
    return MakeCOLORREF(p[2], p[1], p[0]);
}

}  // namespace

TEST_F(GPageWindowTest, SelectionPictureHoldsExactlyTheSelectedObjectsUnion)
{
    // Both views must give the same picture, even though page-layout view moves the screen origin
    // by 48 pixels.
    for (int view : {0, 3}) {
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 4.0, 3.0));
        Brain()->GetDocument()->SetPageView(view);
        GDrawing::SetScreenOrigin(view == 3 ? 48 : 0, view == 3 ? 48 : 0);
        // The objects of the first pass are removed, or they would still be selected and counted
        // in the second.
        Page()->DeleteAllChildren();
        FilledProbe* left = FilledProbe::AddTo(Page(), GDoubleRect(1.0, 1.0, 1.5, 1.25));
        FilledProbe* middle = FilledProbe::AddTo(Page(), GDoubleRect(1.75, 1.0, 2.0, 1.25));
        FilledProbe* right = FilledProbe::AddTo(Page(), GDoubleRect(2.25, 1.5, 2.5, 1.75));
        left->SetSelected(true);
        right->SetSelected(true);
        ASSERT_TRUE(Page()->PutSelectionPictureOnClipboard(true));
        const std::string block = m_Clipboard.Contents().at(Platform::kClipboardDIBFormat);
        const PictureSize size = SizeOfDIB(block);
        // In pixels, left is 72 to 108 by 72 to 90 and right is 162 to 180 by 108 to 126. Their
        // union is 108 wide, 72 to 180, and 54 high, 72 to 126.
        EXPECT_EQ(size.width, 108u);
        EXPECT_EQ(size.height, 54u);
        EXPECT_EQ(PixelOfDIB(block, 0, 0), kProbeColor);
        // The left object is 36 by 18 pixels, so this is its last pixel. The next check takes the
        // last pixel of the right one, which is also the corner of the picture.
        EXPECT_EQ(PixelOfDIB(block, 35, 17), kProbeColor);
        EXPECT_EQ(PixelOfDIB(block, 107, 53), kProbeColor);
        // The middle object would cover 54 to 72 across and 0 to 18 down in the picture. It lies
        // inside the union, so cutting the picture out of the screen would have included it.
        EXPECT_EQ(PixelOfDIB(block, 60, 5), PageColor()) << "the unselected object is left out";
        EXPECT_EQ(PixelOfDIB(block, 90, 10), PageColor());
        EXPECT_EQ(PixelOfDIB(block, 10, 40), PageColor());
        EXPECT_EQ(middle->m_nDraws, 0);
        // Making the picture may move the drawing origin, but the screen's own origin must be back
        // in place afterwards.
        EXPECT_EQ(GDrawing::GetScreenOrigin().x, view == 3 ? 48 : 0);
    }
}

TEST_F(GPageWindowTest, CopyingPutsTheFragmentThenAddsThePicture)
{
    FilledProbe::AddTo(Page(), GDoubleRect(0.5, 0.5, 1.0, 1.0))->SetSelected(true);
    ASSERT_TRUE(Page()->PutPageObjectsOnClipboard("frag", true));
    // Passing false adds the picture beside the fragment already there, so the clipboard ends with
    // both formats. The order matters: the fragment goes first, with true.
    ASSERT_TRUE(Page()->PutSelectionPictureOnClipboard(false));
    EXPECT_EQ(m_Clipboard.Contents().size(), 2u);
    EXPECT_TRUE(IsPageObjectsFormatAvailable());
}

// ---- Page options, queries ----

TEST_F(GPageWindowTest, PageOptionsOkAppliesTheRecordWithAnUndoStep)
{
    ScriptedDialogRunner runner;
    int shownNumber = 0;
    runner.m_EditPageOptions = [&](GPageOptions& options) {
        // The number is noted inside the dialog, because the page's own GetPageOptions gives 0 and
        // the position is filled in only for display.
        shownNumber = options.m_nPageNumber;
        options.m_Title = "Cooling";
    };
    EXPECT_EQ(Page()->Message(GPageMsg::kPageOptions, nullptr), 1);
    EXPECT_EQ(shownNumber, 1);
    EXPECT_EQ(Page()->GetTitle(), "Cooling");
    // The menu text shows that the change was recorded as an undo step of its own.
    EXPECT_EQ(GetUndoMenuText(), "Undo Page Options");
    EXPECT_FALSE(m_Frame.m_ViewInvalidations.empty());
    EXPECT_EQ(m_Frame.m_ToolbarUpdates, 1);
}

TEST_F(GPageWindowTest, PageOptionsShowTheCurrentPagesPositionFromOne)
{
    ScriptedDialogRunner runner;
    int shownNumber = 0;
    runner.m_EditPageOptions = [&](GPageOptions& options) { shownNumber = options.m_nPageNumber; };
    GDocument* document = Brain()->GetDocument();
    document->NewPage();
    // A new page becomes the current one at once; its index counts from zero, while the dialog
    // shows 2.
    ASSERT_EQ(document->GetCurrentPageIndex(), 1);
    document->GetCurrentPage()->EditPageOptions();
    EXPECT_EQ(shownNumber, 2);
}

TEST_F(GPageWindowTest, PageOptionsCancelChangesNothing)
{
    ScriptedDialogRunner runner;
    runner.m_bAccept = false;
    runner.m_EditPageOptions = [](GPageOptions& options) { options.m_Title = "Lost"; };
    Page()->SetTitle("Kept");
    // Cancelling also answers 1: the command was dealt with, even though nothing changed.
    EXPECT_EQ(Page()->EditPageOptions(), 1);
    EXPECT_EQ(Page()->GetTitle(), "Kept");
    EXPECT_EQ(m_Frame.m_ToolbarUpdates, 0);
    // Shows that the dialog really opened once, so the unchanged title is the result of cancelling
    // and not of a command that never ran.
    EXPECT_EQ(runner.m_FrontEndDialogs, std::vector<std::string>{"PageOptions"});
}

TEST_F(GPageWindowTest, DropCursorAndObjectUnderAPoint)
{
    EXPECT_EQ(Page()->GetDropCursor(0, 0, true), 12);
    EXPECT_EQ(Page()->GetDropCursor(0, 0, false), 18);
    PageObjectProbe* back = Add(GDoubleRect(0.0, 0.0, 1.0, 1.0));
    PageObjectProbe* front = Add(GDoubleRect(0.5, 0.0, 1.5, 1.0));
    EXPECT_EQ(Page()->FindObjectAtPoint(10, 10), back);
    // The point is inside both objects, 0 to 72 and 36 to 108 across. The one added later lies on
    // top and is found.
    EXPECT_EQ(Page()->FindObjectAtPoint(50, 10), front);
    // No object reaches x = 140, but the page does, so the page itself is the answer and not null.
    EXPECT_EQ(Page()->FindObjectAtPoint(140, 10), Page());
    Platform::CanvasPoint point{50, 10};
    EXPECT_EQ(Page()->FindObjectAtScreenPoint(point), front);
    EXPECT_TRUE(OSCanPrint());
}

// A box whose inside lets clicks through: its hit test answers only on its left edge column.
class SeeThroughProbe final : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    int32_t HitTest(const GMouseEvent* event) override
    {
        // The event is checked before use, so a null event counts as outside. Only the column is
        // compared; the row plays no part.
        const bool onEdge = event != nullptr && event->m_nX == GetScreenPixelBounds().left + 1;
        return onEdge ? GHitCode::kFrame : GHitCode::kOutside;
    }
};

// The object under a point is the one the page's hit search finds, not the top-most bounds.
TEST_F(GPageWindowTest, TheObjectUnderAPointIsWhatTheHitSearchFinds)
{
    PageObjectProbe* back = Add(GDoubleRect(0.0, 0.0, 1.0, 1.0));
    auto* front = new SeeThroughProbe(GObjectTypeCode::kPageText, Page());
    front->SetBounds(GDoubleRect(0.25, 0.0, 0.75, 1.0));
    Page()->AddChild(front);
    const int32_t edge = front->GetScreenPixelBounds().left + 1;
    // This point is within the front box's bounds, but its hit test answers outside, so the search
    // has to go on to the object behind it.
    EXPECT_EQ(Page()->FindObjectAtPoint(edge + 10, 10), back);
    EXPECT_EQ(Page()->FindObjectAtPoint(edge, 10), front);
    // The four positions are left of the front box, on its edge column, inside it, and beyond both
    // objects.
    for (const int32_t x : {edge - 5, edge, edge + 10, 140}) {
        SCOPED_TRACE(x);
        GMouseEvent event;
        event.m_nX = x;
        event.m_nY = 10;
        GStdObject* found = Page()->FindObjectAt(&event, nullptr);
        // The hit search gives null where there is no object, and FindObjectAtPoint gives the page
        // instead; otherwise the two must agree.
        EXPECT_EQ(Page()->FindObjectAtPoint(x, 10), found != nullptr ? found : Page());
    }
}

TEST_F(GPageWindowTest, AScreenPointOverAScrolledViewFindsTheObjectUnderIt)
{
    PageObjectProbe* back = Add(GDoubleRect(0.0, 0.0, 1.0, 1.0));
    PageObjectProbe* front = Add(GDoubleRect(0.5, 0.0, 1.5, 1.0));
    // The origin of -60 turns the screen's x = 10 into 10 + 60 = 70 in the view, where both
    // objects lie and the front one wins.
    m_Frame.m_Origin = {-60, 0};  // scrolled 60 pixels to the right
    Platform::CanvasPoint point{10, 10};
    EXPECT_EQ(Page()->FindObjectAtScreenPoint(point), front);
    // The point is passed by reference and comes back in view coordinates, so a caller that still
    // needs the screen position has to keep a copy.
    EXPECT_EQ(point, (Platform::CanvasPoint{70, 10}));
    m_Frame.m_Origin = {0, 0};
    // The call above changed the point to 70, so it has to be set again. Without scrolling, x = 10
    // lies over the back object only.
    point = {10, 10};
    EXPECT_EQ(Page()->FindObjectAtScreenPoint(point), back);
}
