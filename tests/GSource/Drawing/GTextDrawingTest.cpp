// Clipped, measured, vertical and fitted text.
#include "GSource/Drawing/GTextDrawing.h"

#include <gtest/gtest.h>

#include <climits>

#include "GSource/Core/GFontSpec.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

using namespace Platform;

namespace {

// Unpainted pixels of a memory canvas have this colour, so any other value counts as ink.
constexpr COLORREF kPaperWhite = 0xFFFFFF;

GFontSpec SpecOfSize(int size)
{
    GFontSpec spec;
    spec.SetSize(size);
    return spec;
}

}  // namespace

TEST(TextDrawingTest, ClippedTextStaysInsideAndKeepsTheCallersClip)
{
    EnsureGuiApplication();
    auto canvas = CreateMemoryCanvas(100, 100);
    // Bold text of height 30 is too large for the 30 by 15 rectangle, so it would spill over
    // without clipping.
    canvas->SelectFont({"Arial", 30, 700, false, false, false});
    canvas->SetBkMode(BK_TRANSPARENT);
    canvas->IntersectClipRect({0, 0, 50, 60});
    DrawClippedText(canvas.get(), "Hello world", {10, 10, 40, 25}, DT_SINGLELINE);
    const CanvasRect painted = PaintedBox(*canvas);
    EXPECT_GE(painted.left, 10);
    EXPECT_GE(painted.top, 10);
    EXPECT_LE(painted.right, 40);
    EXPECT_LE(painted.bottom, 25);

    // Filling the whole canvas reveals the clip that is in force: exactly the caller's 50 by 60
    // area, neither the text's smaller one nor none at all.
    canvas->FillSolidRect({0, 0, 100, 100}, 0);
    EXPECT_EQ(PaintedBox(*canvas), (CanvasRect{0, 0, 50, 60}));

    auto ampersand = CreateMemoryCanvas(40, 40);
    // With prefix handling a lone ampersand would only mark a mnemonic and nothing would be
    // painted.
    DrawClippedText(ampersand.get(), "&", {0, 0, 40, 40}, 0);
    EXPECT_NE(PaintedBox(*ampersand).right, INT_MIN);
}

TEST(TextDrawingTest, CalcTextRectMeasuresWithoutDrawing)
{
    RecordingCanvas canvas;
    CanvasRect out;
    const CanvasRect measured = CalcTextRect(&out, &canvas, "He&llo", {10, 10, 200, 100}, 0);
    // The ampersand is measured as a character: six characters of 10 pixels take the right edge
    // from 10 to 70.
    EXPECT_EQ(measured, (CanvasRect{10, 10, 70, 26}));
    EXPECT_EQ(out, measured);
    // Both flags are added to the caller's 0: DT_CALCRECT so that nothing is drawn, DT_NOPREFIX so
    // that the ampersand counts.
    EXPECT_EQ(canvas.CallsNamed("DrawText").front().values.back(), DT_CALCRECT | DT_NOPREFIX);
}

TEST(TextDrawingTest, VerticalTextIsTheUprightTextTurnedToReadUpward)
{
    EnsureGuiApplication();
    const CanvasFont font{"Arial", 18, 400, false, false, false};
    // The upright text serves as the model, and each of its pixels is looked up at its turned
    // place below.
    auto upright = CreateMemoryCanvas(200, 40, true);
    upright->SelectFont(font);
    const CanvasSize extent = upright->GetTextExtent("Ab&1");
    CanvasRect box{0, 0, extent.cx, extent.cy};
    upright->DrawText("Ab&1", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    auto canvas = CreateMemoryCanvas(100, 120);
    canvas->SelectFont(font);
    const int x = 20;
    const int y = 100;
    DrawVerticalText(canvas.get(), x, y, "Ab&1", GRGBColor{0xFFFF, 0, 0});
    int painted = 0;
    for (int i = 0; i < extent.cx; ++i) {
        for (int j = 0; j < extent.cy; ++j) {
            const bool ink = upright->GetPixel(i, j) != kPaperWhite;
            painted += ink ? 1 : 0;
            // Column i of the upright text becomes a row counted up from y, and row j becomes a
            // column counted from x. Pixel (0, 0) thus lands on (20, 99), just above y. A COLORREF
            // keeps red in its low byte, hence 0x0000FF.
            EXPECT_EQ(canvas->GetPixel(x + j, y - i - 1), ink ? 0x0000FFu : kPaperWhite)
                << i << "," << j;
        }
    }
    // Two blank canvases would also match, so a minimum of ink is required.
    EXPECT_GT(painted, 20);
    EXPECT_EQ(PaintedBox(*canvas).bottom, y);
    EXPECT_EQ(canvas->GetPen(), CanvasPen{});

    RecordingCanvas empty;
    DrawVerticalText(&empty, 5, 5, "", GRGBColor{});
    EXPECT_TRUE(empty.Calls().empty());
}

TEST(TextDrawingTest, FitFontSizeFindsTheLargestSizeThatFits)
{
    // At 72 pixels per inch a size is its cell height; each character is half as wide
    // (rounded down), so "abcd" at 31 is 60 wide and at 32 is 64.
    RecordingCanvas canvas;
    canvas.SetPixelsPerInch(72);
    // With 0 the width follows the selected font instead of a fixed number of pixels.
    canvas.SetCharacterWidth(0);
    struct Case {
        int size;
        CanvasRect rect;
        std::string text;
        int fitted;
    };
    // The size is only ever reduced: 12 stays 12 though there is room for more. At 31 the text is
    // 4 * 15 = 60 wide and just fits. A rectangle without height and an empty text both leave the
    // size at 40.
    const Case cases[] = {
        {12, {0, 0, 100, 20}, "abcd", 12}, {5, {0, 0, 100, 4}, "abcd", 4},
        {5, {0, 0, 100, 3}, "abcd", 3},    {40, {0, 0, 60, 100}, "abcd", 31},
        {40, {0, 0, 60, 0}, "abcd", 40},   {40, {0, 0, 1, 1}, "", 40},
    };
    for (const Case& c : cases) {
        const GFontSpec spec = SpecOfSize(c.size);
        EXPECT_EQ(FitFontSizeToRect(&canvas, c.rect, c.text, &spec, false, 0), c.fitted)
            << c.size << " in " << c.rect.right << "x" << c.rect.bottom;
    }
    const GFontSpec spec = SpecOfSize(9);
    EXPECT_EQ(FitFontSizeToRect(nullptr, {0, 0, 1, 1}, "abcd", &spec, false, 0), 9);
    // The sizes are tried out on the canvas, and its own font must be back afterwards.
    EXPECT_EQ(canvas.GetFont(), CanvasFont{});
}
