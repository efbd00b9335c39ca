// Pixel checks of the Qt canvas on memory images: the classic pixel rules, exact inversion,
// clipping, text placement and memory surfaces.
#include "Platform/Qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <random>

#include "tests/support/CanvasPixels.h"

using namespace Platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// Counting and comparing below rely on a new memory canvas being white all over.
std::unique_ptr<Canvas> WhiteCanvas(int width = 10, int height = 10)
{
    return CreateMemoryCanvas(width, height);
}

// The loop spans the surface's size, but GetPixel takes logical coordinates: with a moved viewport
// origin it visits shifted positions, some of them off the surface.
int CountPixels(const Canvas& canvas, const std::function<bool(COLORREF)>& test)
{
    int count = 0;
    const CanvasSize size = canvas.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            count += test(canvas.GetPixel(x, y)) ? 1 : 0;
    }
    return count;
}

// CLR_INVALID is left out because positions off the surface, reached when the viewport origin has
// moved, would otherwise count as painted.
int CountNotWhite(const Canvas& canvas)
{
    return CountPixels(canvas,
                       [](COLORREF color) { return color != kWhite && color != CLR_INVALID; });
}

// Paints a few colours so that inversion has something to restore.
void PaintBackground(Canvas& canvas)
{
    const CanvasSize size = canvas.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            canvas.SetPixel(x, y, MakeCOLORREF(x * 7, y * 11, (x + y) * 3));
    }
}

// Lists the pixels row by row from the top, so two canvases of one size can be compared whole.
std::vector<COLORREF> Pixels(const Canvas& canvas)
{
    std::vector<COLORREF> pixels;
    const CanvasSize size = canvas.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(canvas.GetPixel(x, y));
    }
    return pixels;
}

}  // namespace

TEST(QtCanvasTest, FillsExcludeRightAndBottomAndLinesTheirEndPoint)
{
    auto canvas = WhiteCanvas();
    // Right and bottom are exclusive: columns 2 to 4 and rows 3 to 6 turn black.
    canvas->FillSolidRect({2, 3, 5, 7}, kBlack);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(canvas->GetPixel(x, y) == kBlack, x >= 2 && x < 5 && y >= 3 && y < 7)
                << x << "," << y;
    }

    auto line = WhiteCanvas();
    line->MoveTo(0, 0);
    // The end point is not drawn, so the line sets x = 0, 1 and 2.
    line->LineTo(3, 0);
    EXPECT_EQ(CountNotWhite(*line), 3);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(line->GetPixel(x, 0), kBlack);
}

TEST(QtCanvasTest, RectangleAndEllipseStayInsideTheirBoxWithoutRightAndBottom)
{
    auto rectangle = WhiteCanvas(20, 20);
    rectangle->SelectBrush(CanvasBrush::Solid(MakeCOLORREF(255, 0, 0)));
    rectangle->Rectangle({2, 3, 12, 9});
    // The box's exclusive right of 12 and bottom of 9 put the outline's last column at 11 and last
    // row at 8. The outline is black because no pen was selected, while the brush fills the
    // inside.
    EXPECT_EQ(PaintedBox(*rectangle), (CanvasRect{2, 3, 12, 9}));
    EXPECT_EQ(rectangle->GetPixel(2, 3), kBlack);
    EXPECT_EQ(rectangle->GetPixel(11, 8), kBlack);
    EXPECT_EQ(rectangle->GetPixel(5, 5), MakeCOLORREF(255, 0, 0));

    auto ellipse = WhiteCanvas(20, 20);
    ellipse->Ellipse({2, 3, 12, 9});
    EXPECT_EQ(PaintedBox(*ellipse), (CanvasRect{2, 3, 12, 9}));

    auto noPen = WhiteCanvas(20, 20);
    // Without an outline the fill still stops where the outline's last column and row would have
    // been, so the painted box ends at 11 and 8 instead of 12 and 9.
    noPen->SelectPen({PS_NULL, 0, 0});
    noPen->SelectBrush(CanvasBrush::Solid(kBlack));
    noPen->Rectangle({2, 3, 12, 9});
    EXPECT_EQ(PaintedBox(*noPen), (CanvasRect{2, 3, 11, 8}));
}

// A one-pixel solid pen outlines a box with exactly the box's edge pixels that the clip lets
// through, however thin the box and wherever it lies: on the surface, partly off it, under a
// clip rectangle or a clip region with a hole.
TEST(QtCanvasTest, AThinSolidOutlineIsTheBoxEdgeInsideTheClip)
{
    struct Case {
        const char* name;
        CanvasRect box;
        CanvasRect clip;     // empty: none
        CanvasRect exclude;  // empty: none
    };
    const Case cases[] = {
        {"ordinary", {3, 4, 12, 9}, {}, {}},
        {"one pixel", {5, 5, 6, 6}, {}, {}},
        {"one pixel wide", {5, 2, 6, 10}, {}, {}},
        {"one pixel high", {2, 5, 10, 6}, {}, {}},
        {"two by two", {5, 5, 7, 7}, {}, {}},
        {"on the surface's edges", {0, 0, 16, 14}, {}, {}},
        {"partly off the surface", {-3, 10, 8, 20}, {}, {}},
        {"clipped", {2, 2, 14, 12}, {4, 0, 9, 7}, {}},
        {"clip with a hole", {2, 2, 14, 12}, {0, 0, 16, 14}, {1, 1, 7, 5}},
    };
    const COLORREF red = MakeCOLORREF(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = WhiteCanvas(16, 14);
        canvas->SelectPen({PS_SOLID, 1, red});
        canvas->SelectBrush(CanvasBrush::Null());
        // A default CanvasRect has right equal to left, which is how a case says it has no clip or
        // no hole.
        if (c.clip.right > c.clip.left)
            canvas->IntersectClipRect(c.clip);
        if (c.exclude.right > c.exclude.left)
            canvas->ExcludeClipRect(c.exclude);
        canvas->Rectangle(c.box);
        const auto inside = [](const CanvasRect& r, int x, int y) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        const CanvasRect& b = c.box;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The expected picture is worked out pixel by pixel from the box. In a box one
                // pixel wide, left equals right - 1, so both sides name the same column and the
                // pixel is still expected just once.
                const bool edge = inside(b, x, y) && (x == b.left || x == b.right - 1 ||
                                                      y == b.top || y == b.bottom - 1);
                // The clip needs its guard because an empty rectangle contains no point and would
                // mark the whole surface as clipped. The hole needs none, since an empty hole
                // excludes nothing.
                const bool clipped = (c.clip.right > c.clip.left && !inside(c.clip, x, y)) ||
                                     inside(c.exclude, x, y);
                EXPECT_EQ(canvas->GetPixel(x, y), edge && !clipped ? red : kWhite) << x << "," << y;
            }
        }
    }
}

TEST(QtCanvasTest, InvertingModesInvertEachPixelOnceAndRestoreWhenDrawnTwice)
{
    // The shapes are chosen for pixels that two strokes could share: the polyline returns to its
    // start, the rectangle has corners, and the thin one has both sides in a single column.
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> shapes = {
        {"line",
         [](Canvas& c) {
             c.MoveTo(1, 2);
             c.LineTo(25, 17);
         }},
        {"polyline",
         [](Canvas& c) {
             c.Polyline({{1, 1}, {20, 1}, {20, 20}, {1, 1}});
         }},
        {"rectangle",
         [](Canvas& c) {
             c.Rectangle({3, 4, 20, 18});
         }},
        {"thin rectangle",
         [](Canvas& c) {
             c.Rectangle({3, 4, 4, 18});
         }},
        {"ellipse",
         [](Canvas& c) {
             c.Ellipse({2, 2, 26, 20});
         }},
        {"wide line",
         [](Canvas& c) {
             c.SelectPen({PS_SOLID, 5, 0xFF});
             c.MoveTo(2, 25);
             c.LineTo(25, 3);
         }},
        {"polygon",
         [](Canvas& c) {
             c.Polygon({{2, 2}, {25, 8}, {8, 25}});
         }},
    };
    // Inverting and XOR both undo themselves, so drawing the same shape again must give back the
    // background.
    for (const int mode : {R2_NOT, R2_XORPEN}) {
        for (const auto& [name, draw] : shapes) {
            auto canvas = WhiteCanvas(30, 30);
            PaintBackground(*canvas);
            const std::vector<COLORREF> before = Pixels(*canvas);
            canvas->SetROP2(mode);
            canvas->SelectPen({PS_SOLID, 1, MakeCOLORREF(0x12, 0x34, 0x56)});
            canvas->SelectBrush(CanvasBrush::Solid(MakeCOLORREF(0xF0, 0x0F, 0x33)));
            // Drawn after the pen is selected, so the wide line can replace the one-pixel pen with
            // its own.
            draw(*canvas);
            EXPECT_NE(Pixels(*canvas), before) << name << " mode " << mode;
            // This can't reveal a pixel hit twice within one drawing, as four hits restore it just
            // as two do. The count after the loop and the next test look for that.
            draw(*canvas);
            EXPECT_EQ(Pixels(*canvas), before) << name << " mode " << mode;
        }
    }

    // A one-pixel line in R2_NOT inverts exactly its pixels: no joint or end is hit twice.
    auto canvas = WhiteCanvas(70, 12);
    canvas->SetROP2(R2_NOT);
    canvas->MoveTo(2, 8);
    canvas->LineTo(60, 8);
    // From 2 up to but not including 60 is 58 pixels. White inverts to black, so a pixel hit twice
    // would be white again and missing from the count.
    EXPECT_EQ(CountNotWhite(*canvas), 58);
    EXPECT_EQ(CountPixels(*canvas, [](COLORREF c) { return c == kBlack; }), 58);
}

TEST(QtCanvasTest, InvertingAFilledShapeTouchesEachCoveredPixelOnce)
{
    // Each shape is drawn twice on white: once copying with everything black, which records the
    // pixels it covers, and once inverting. The images match only if the inverted pixels are the
    // same ones, each flipped an odd number of times.
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> shapes = {
        {"polygon",
         [](Canvas& c) {
             c.Polygon({{2, 2}, {25, 8}, {8, 25}, {2, 12}});
         }},
        {"rectangle",
         [](Canvas& c) {
             c.Rectangle({3, 4, 20, 18});
         }},
        {"ellipse",
         [](Canvas& c) {
             c.Ellipse({2, 2, 26, 20});
         }},
        {"dotted polygon",
         [](Canvas& c) {
             c.SelectPen({PS_DOT, 1, kBlack});
             c.Polygon({{2, 2}, {25, 8}, {8, 25}});
         }},
    };
    for (const auto& [name, draw] : shapes) {
        auto covered = WhiteCanvas(30, 30);
        covered->SelectBrush(CanvasBrush::Solid(kBlack));
        // The gaps of the dotted pen are filled with the background colour, so that has to be
        // black too for the gaps to count as covered.
        covered->SetBkColor(kBlack);
        draw(*covered);
        auto inverted = WhiteCanvas(30, 30);
        inverted->SetROP2(R2_NOT);
        inverted->SetBkColor(kBlack);
        draw(*inverted);
        // Every pixel of the shape is black once inverted; none was inverted back.
        EXPECT_EQ(Pixels(*inverted), Pixels(*covered)) << name;
    }
}

TEST(QtCanvasTest, FillsPixelsAndTextIgnoreTheDrawingMode)
{
    auto canvas = WhiteCanvas();
    // If the mode applied, these calls would invert the white surface to black instead of setting
    // the colours given.
    canvas->SetROP2(R2_NOT);
    canvas->FillSolidRect({0, 0, 2, 2}, MakeCOLORREF(10, 20, 30));
    canvas->FillRect({2, 0, 4, 2}, CanvasBrush::Solid(MakeCOLORREF(10, 20, 30)));
    canvas->SetPixel(5, 5, MakeCOLORREF(1, 2, 3));
    EXPECT_EQ(canvas->GetPixel(1, 1), MakeCOLORREF(10, 20, 30));
    EXPECT_EQ(canvas->GetPixel(3, 1), MakeCOLORREF(10, 20, 30));
    EXPECT_EQ(canvas->GetPixel(5, 5), MakeCOLORREF(1, 2, 3));
    // On a surface ten wide the last column is 9, so x = 10 lies outside.
    EXPECT_EQ(canvas->GetPixel(10, 0), CLR_INVALID);
}

TEST(QtCanvasTest, ClipRegionIntersectsExcludesAndRestores)
{
    auto canvas = WhiteCanvas();
    const int saved = canvas->SaveDC();
    canvas->IntersectClipRect({0, 0, 4, 4});
    canvas->ExcludeClipRect({1, 1, 2, 2});
    canvas->FillSolidRect({0, 0, 10, 10}, kBlack);
    // The clip of 4 by 4 gives 16 pixels, less the one excluded at (1, 1).
    EXPECT_EQ(CountNotWhite(*canvas), 15);
    EXPECT_EQ(canvas->GetPixel(1, 1), kWhite);

    EXPECT_TRUE(canvas->RestoreDC(saved));
    canvas->FillSolidRect({0, 0, 10, 10}, kBlack);
    EXPECT_EQ(CountNotWhite(*canvas), 100);
    // Restoring a state also discards it, so the same number can't be used again.
    EXPECT_FALSE(canvas->RestoreDC(saved));
}

TEST(QtCanvasTest, SavedStatesRestoreEveryValueAndCountBackFromTheLatest)
{
    auto canvas = WhiteCanvas();
    canvas->SetTextColor(1);
    canvas->SaveDC();
    canvas->SetTextColor(2);
    canvas->SetROP2(R2_NOT);
    canvas->SelectPen({PS_DOT, 1, 5});
    canvas->SetViewportOrg({3, 4});
    canvas->SaveDC();
    canvas->SetTextColor(3);
    // -1 would name the latest saved state and -2 the one before it, saved while the text colour
    // was 1. Going back to it drops the later state as well, so nothing is left for the -1 below.
    EXPECT_TRUE(canvas->RestoreDC(-2));
    EXPECT_EQ(canvas->GetTextColor(), 1u);
    EXPECT_EQ(canvas->GetROP2(), R2_COPYPEN);
    EXPECT_EQ(canvas->GetPen(), CanvasPen{});
    EXPECT_EQ(canvas->GetViewportOrg(), (CanvasPoint{0, 0}));
    EXPECT_FALSE(canvas->RestoreDC(-1));
}

TEST(QtCanvasTest, ViewportOriginMovesDrawingButNotAnEarlierClip)
{
    auto canvas = WhiteCanvas();
    // The clip is set while the origin is still (0, 0) and stays on those device pixels; set after
    // the move, it would cover device columns 3 to 7 instead.
    canvas->IntersectClipRect({0, 0, 5, 10});
    canvas->SetViewportOrg({3, 0});
    canvas->FillSolidRect({0, 0, 4, 1}, kBlack);  // device 3..6, clipped at 5
    // Device columns 3 and 4 are painted. The count runs over logical 0 to 9, which is device 3 to
    // 12, so it takes in both of them and skips the positions off the surface.
    EXPECT_EQ(CountNotWhite(*canvas), 2);
    EXPECT_EQ(canvas->GetPixel(0, 0), kBlack);  // logical 0 is device 3
    EXPECT_EQ(canvas->GetPixel(-3, 0), kWhite);
}

TEST(QtCanvasTest, WildCoordinatesNeitherCrashNorWrap)
{
    auto canvas = WhiteCanvas();
    // Adding the origin to the rectangle's right edge, INT_MAX + 10, doesn't fit in an int;
    // wrapped around, it could bring the fill back onto the surface.
    canvas->SetViewportOrg({INT_MAX, INT_MAX});
    canvas->FillSolidRect({0, 0, 10, 10}, kBlack);
    // The origin goes back before counting, because GetPixel would otherwise look far off the
    // surface and find nothing whatever had been painted.
    canvas->SetViewportOrg({0, 0});
    EXPECT_EQ(CountNotWhite(*canvas), 0);
    canvas->FillSolidRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kBlack);
    EXPECT_EQ(CountNotWhite(*canvas), 100);

    auto lines = WhiteCanvas();
    // The ellipse and the rectangle only have to return; the pixel checked belongs to the line
    // drawn last, along y = 5.
    lines->Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    lines->Rectangle({-2000000000, 2, 2000000000, 3});
    lines->MoveTo(INT_MIN, 5);
    lines->LineTo(INT_MAX, 5);
    EXPECT_EQ(lines->GetPixel(4, 5), kBlack);
}

// A document may give a shape an edge thickness of up to 2^31 - 1 points: a pen that wide
// must neither overflow the shape's bounds nor hang; it covers the surface around the shape.
TEST(QtCanvasTest, APenOfAnyWidthDrawsWithinTheSurface)
{
    for (const int width : {INT_MAX, 1 << 24, 5000}) {
        SCOPED_TRACE(width);
        for (const int mode : {R2_COPYPEN, R2_NOT}) {
            auto canvas = WhiteCanvas(30, 20);
            canvas->SetROP2(mode);
            canvas->SelectPen({PS_SOLID, width, kBlack});
            // With no fill, whatever covers the surface must come from the pen.
            canvas->SelectBrush(CanvasBrush::Null());
            canvas->Rectangle({-2000000000, 2, 2000000000, 3});
            canvas->Rectangle({4, 4, 8, 8});
            canvas->Ellipse({4, 4, 8, 8});
            canvas->Polygon({{-2000000000, 0}, {5, 5}, {2000000000, 9}});
            canvas->MoveTo(-2000000000, -2000000000);
            canvas->LineTo(2000000000, 2000000000);
            // In R2_NOT overlapping strokes may turn pixels back, so there the test only asks that
            // the calls finish. When copying, the strokes must cover all 600 pixels.
            if (mode == R2_COPYPEN)
                EXPECT_EQ(CountNotWhite(*canvas), 30 * 20);
        }
    }
}

TEST(QtCanvasTest, StyledPensLeaveGaps)
{
    auto canvas = WhiteCanvas(40, 3);
    canvas->SelectPen({PS_DOT, 1, kBlack});
    // A transparent background leaves the gaps untouched; the second canvas keeps the default
    // mode, which paints them in the background colour.
    canvas->SetBkMode(BK_TRANSPARENT);
    canvas->MoveTo(0, 1);
    canvas->LineTo(12, 1);
    // Twelve pixels hold two rounds of three on and three off, and x = 3 is the first pixel of the
    // first gap.
    EXPECT_EQ(CountNotWhite(*canvas), 6);  // 3 on, 3 off
    EXPECT_EQ(canvas->GetPixel(3, 1), kWhite);

    auto opaque = WhiteCanvas(40, 3);
    opaque->SelectPen({PS_DOT, 1, kBlack});
    opaque->SetBkColor(MakeCOLORREF(0, 255, 0));
    opaque->MoveTo(0, 1);
    opaque->LineTo(12, 1);
    EXPECT_EQ(opaque->GetPixel(3, 1), MakeCOLORREF(0, 255, 0));
}

TEST(QtCanvasTest, TextExtentAndCalcRectUseTheCellHeight)
{
    auto canvas = WhiteCanvas(300, 200);
    // The font height is that of the whole character cell, so a single line measures exactly 20.
    canvas->SelectFont({"Arial", 20, 400, false, false, false});
    const CanvasSize extent = canvas->GetTextExtent("Hello");
    EXPECT_EQ(extent.cy, 20);
    EXPECT_GT(extent.cx, 20);

    CanvasRect rect{10, 10, 200, 100};
    // DT_CALCRECT paints nothing: it keeps left and top and moves right and bottom to fit the
    // text, here to 10 + 20 = 30 at the bottom.
    EXPECT_EQ(canvas->DrawText("Hello", rect, DT_CALCRECT), 20);
    EXPECT_EQ(rect, (CanvasRect{10, 10, 10 + extent.cx, 30}));
    EXPECT_EQ(CountNotWhite(*canvas), 0);

    CanvasRect lines{0, 0, 300, 200};
    // "\r\n" counts as one line break, so there are three lines of 20.
    EXPECT_EQ(canvas->DrawText("a\nb\r\nc", lines, DT_CALCRECT), 60);
    EXPECT_EQ(lines.bottom, 60);

    // A mnemonic ampersand takes no room; with DT_NOPREFIX it is drawn.
    CanvasRect prefixed{0, 0, 300, 200};
    CanvasRect literal{0, 0, 300, 200};
    canvas->DrawText("&x", prefixed, DT_CALCRECT);
    canvas->DrawText("&x", literal, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(prefixed.right, canvas->GetTextExtent("x").cx);
    EXPECT_EQ(literal.right, canvas->GetTextExtent("&x").cx);
}

TEST(QtCanvasTest, DrawTextPaintsOnlyInsideItsRectangle)
{
    auto canvas = WhiteCanvas(120, 60);
    canvas->SelectFont({"Arial", 30, 700, false, false, false});
    canvas->SetBkMode(BK_TRANSPARENT);
    // The box is 15 high for a cell of 30 and far too narrow for the text, so both directions must
    // be cut. The bounds are inequalities because the ink of the letters need not reach the edges.
    CanvasRect rect{10, 10, 40, 25};
    canvas->DrawText("Hello world", rect, DT_SINGLELINE);
    const CanvasRect painted = PaintedBox(*canvas);
    EXPECT_GT(CountNotWhite(*canvas), 0);
    EXPECT_GE(painted.left, 10);
    EXPECT_GE(painted.top, 10);
    EXPECT_LE(painted.right, 40);
    EXPECT_LE(painted.bottom, 25);
}

TEST(QtCanvasTest, DrawTextAlignsAndFillsTheBackgroundWhenOpaque)
{
    auto canvas = WhiteCanvas(200, 40);
    canvas->SelectFont({"Arial", 20, 400, false, false, false});
    canvas->SetBkColor(MakeCOLORREF(0, 0, 255));
    const int width = canvas->GetTextExtent("Hi").cx;
    CanvasRect rect{0, 0, 200, 40};
    // The cell of 20 leaves (40 - 20) / 2 = 10 above it. The background is opaque by default, so
    // the painted box is the whole cell and not just the ink.
    canvas->DrawText("Hi", rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The line's cell, right-aligned and centred vertically, is filled with the background.
    EXPECT_EQ(PaintedBox(*canvas), (CanvasRect{200 - width, 10, 200, 30}));
}

TEST(QtCanvasTest, MemorySurfacesCopyAndGiveTheirPixelsAsRows)
{
    auto source = CreateMemoryCanvas(3, 2);
    source->SetPixel(0, 0, MakeCOLORREF(1, 2, 3));
    source->SetPixel(2, 1, MakeCOLORREF(4, 5, 6));
    const std::vector<std::uint8_t> rows = source->GetPixelRows24();
    ASSERT_EQ(rows.size(), 24u);  // 9 bytes padded to 12, two rows
    EXPECT_EQ(rows[12], 3);       // top row comes last: blue, green, red
    EXPECT_EQ(rows[13], 2);
    EXPECT_EQ(rows[14], 1);
    // The bottom row comes first, so pixel (2, 1) starts at byte 2 * 3 = 6 with its blue value.
    EXPECT_EQ(rows[6], 6);

    auto target = WhiteCanvas();
    // BitBlt must copy the source as it is, whatever the drawing mode.
    target->SetROP2(R2_NOT);
    target->BitBlt(4, 4, 3, 2, *source, 0, 0);
    EXPECT_EQ(target->GetPixel(4, 4), MakeCOLORREF(1, 2, 3));
    EXPECT_EQ(target->GetPixel(6, 5), MakeCOLORREF(4, 5, 6));
    EXPECT_EQ(target->GetPixel(7, 5), kWhite);

    // A monochrome canvas holds just black and white: the dark grey ends up black and the light
    // grey white.
    auto mono = target->CreateCompatibleCanvas(4, 4, true);
    mono->FillSolidRect({0, 0, 2, 4}, MakeCOLORREF(30, 30, 30));
    mono->FillSolidRect({2, 0, 4, 4}, MakeCOLORREF(220, 220, 220));
    EXPECT_EQ(mono->GetPixel(0, 0), kBlack);
    EXPECT_EQ(mono->GetPixel(3, 0), kWhite);

    // A side of zero or a size too large to allocate gives null, so callers have to check the
    // result.
    EXPECT_EQ(CreateMemoryCanvas(0, 5), nullptr);
    EXPECT_EQ(CreateMemoryCanvas(INT_MAX, INT_MAX), nullptr);
}

TEST(QtCanvasTest, PNGFilesRoundTrip)
{
    QTemporaryDir folder;
    auto canvas = WhiteCanvas(4, 3);
    // The pixel is off centre and its three channels differ, so a flipped picture or swapped
    // channels would be noticed.
    canvas->SetPixel(1, 2, MakeCOLORREF(200, 100, 50));
    const std::string path = folder.filePath("picture.png").toStdString();
    ASSERT_TRUE(SaveCanvasAsPNG(*canvas, path));
    auto loaded = LoadPNGCanvas(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSize(), (CanvasSize{4, 3}));
    EXPECT_EQ(loaded->GetPixel(1, 2), MakeCOLORREF(200, 100, 50));
    EXPECT_EQ(LoadPNGCanvas(folder.filePath("missing.png").toStdString()), nullptr);
}

TEST(QtCanvasTest, PreviewImagesAreFlaggedPrinting)
{
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QtCanvas preview(&image, true);
    EXPECT_TRUE(preview.IsPrinting());
    preview.SetPixel(1, 1, kBlack);
    // The top byte of an ARGB32 pixel is its alpha, masked out so that only the colour is
    // compared.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0u);
    EXPECT_FALSE(QtCanvas(&image).IsPrinting());
}

// A polyline, which strokes all its segments with one painter, sets exactly the pixels of the
// same segments drawn line after line, each with its own: for pens of every width, through
// points in order of x and in random order, long enough to be plotted in pieces, inside a clip.
TEST(QtCanvasTest, APolylineSetsThePixelsOfItsSegmentsDrawnOneByOne)
{
    // A fixed seed repeats the same points from run to run, so a failure can be reproduced.
    std::mt19937 random(5);
    // The range goes twelve pixels past the surface of 80 on either side, so some segments cross
    // its edges or miss it.
    std::uniform_int_distribution<int> coordinate(-12, 92);
    const auto drawn = [](const std::vector<CanvasPoint>& points, int width, bool clipped,
                          bool asPolyline) {
        std::unique_ptr<Canvas> canvas = WhiteCanvas(80, 80);
        canvas->SelectPen(CanvasPen{PS_SOLID, width, MakeCOLORREF(200, 30, 60)});
        if (clipped)
            canvas->IntersectClipRect({5, 7, 71, 66});
        if (asPolyline) {
            canvas->Polyline(points);
        } else {
            // LineTo starts where the previous one ended, so the points are joined exactly as in
            // the polyline.
            canvas->MoveTo(points.front().x, points.front().y);
            for (std::size_t i = 1; i < points.size(); ++i)
                canvas->LineTo(points[i].x, points[i].y);
        }
        return Pixels(*canvas);
    };
    for (int line = 0; line < 24; ++line) {
        const bool ordered = line % 2 == 0;
        const bool clipped = line % 3 == 0;
        // The first twenty rounds use 50 points and the last four 3000, enough for plotting in
        // pieces. Those four include sorted and unsorted points, and round 21 is clipped.
        std::vector<CanvasPoint> points(line < 20 ? 50 : 3000);
        for (CanvasPoint& point : points)
            point = {coordinate(random), coordinate(random)};
        if (ordered)
            std::stable_sort(points.begin(), points.end(),
                             [](CanvasPoint a, CanvasPoint b) { return a.x < b.x; });
        for (int width : {0, 1, 2, 3, 4, 5, 8, 13}) {
            ASSERT_EQ(drawn(points, width, clipped, true), drawn(points, width, clipped, false))
                << "line " << line << " width " << width;
        }
    }
}

// A solid fill, which sets the pixels itself, leaves the pixels a painter's fill of the same
// colour leaves (a pattern of one colour, which a painter fills): random boxes, some reaching
// off the surface, inside clips of one rectangle and of several, on RGB32 and premultiplied
// ARGB32 images.
TEST(QtCanvasTest, ASolidFillSetsThePixelsOfAPaintersFill)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(-10, 50);
    std::uniform_int_distribution<int> channel(0, 255);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (int fill = 0; fill < 200; ++fill) {
            // The four edges are drawn independently, so right may lie left of left, or bottom
            // above top; both ways of filling must treat such boxes alike too.
            const CanvasRect box{coordinate(random), coordinate(random), coordinate(random),
                                 coordinate(random)};
            const CanvasRect inside{coordinate(random), coordinate(random), coordinate(random),
                                    coordinate(random)};
            const CanvasRect hole{coordinate(random), coordinate(random), coordinate(random),
                                  coordinate(random)};
            const COLORREF colour = MakeCOLORREF(channel(random), channel(random), channel(random));
            // The box, clips and colour are drawn before this lambda, so its two calls differ only
            // in how they fill.
            const auto filled = [&](bool solid) {
                QImage image(40, 30, format);
                image.fill(QColor(10, 200, 90));
                {
                    // The inner block destroys the canvas before the image is returned, so nothing
                    // is still painting on it when the images are compared.
                    QtCanvas canvas(&image);
                    // The remainder picks the clip: 0 has none, 1 a single rectangle, and 2 a
                    // rectangle with a hole, which can split the region into several.
                    if (fill % 3 != 0)
                        canvas.IntersectClipRect(inside);
                    if (fill % 3 == 2)
                        canvas.ExcludeClipRect(hole);
                    if (solid) {
                        canvas.FillSolidRect(box, colour);
                    } else {
                        // With all 64 entries equal, the pattern looks like a solid colour but
                        // still takes the painter's path, which makes it the reference for the
                        // direct fill.
                        std::array<COLORREF, 64> pattern;
                        pattern.fill(colour);
                        canvas.FillRect(box, CanvasBrush::Pattern(pattern));
                    }
                }
                return image;
            };
            ASSERT_TRUE(filled(true) == filled(false)) << "fill " << fill << " format " << format;
        }
    }
}
