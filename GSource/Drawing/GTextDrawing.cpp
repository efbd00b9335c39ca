/*
 * Draws, measures and fits text through the canvas's DrawText, with guards that put back clip,
 * font and pen. Fitting repeats the measuring at different font sizes, each time laying the text
 * out in the same rectangle and format. Vertical text takes another path, by way of a scratch
 * canvas whose pixels are copied turned.
 */
#include "GSource/Drawing/GTextDrawing.h"

#include <memory>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Drawing/GCanvasFont.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"

using Platform::CanvasRect;

namespace {

constexpr Platform::COLORREF kWhite = 0xFFFFFF;
constexpr int kSmallestFittedSize = 4;

struct Extent {
    int width;
    int height;
};

// The size measured is the one set in spec. The font is selected only for this call, so repeated
// trials leave the canvas's own font in place.
Extent MeasureAtSize(Platform::Canvas* dc, const CanvasRect& rect, const std::string& text,
                     const GFontSpec& spec, bool printer, unsigned format)
{
    stSetFont font(dc, CreateCanvasFont(dc, &spec, 100, printer));
    CanvasRect measured;
    CalcTextRect(&measured, dc, text, rect, format);
    return {measured.right - measured.left, measured.bottom - measured.top};
}

}  // namespace

void DrawClippedText(Platform::Canvas* dc, const std::string& text, CanvasRect rect,
                     unsigned format)
{
    if (dc == nullptr)
        return;
    stSetClipRect clip(dc, rect);
    dc->DrawText(text, rect, format | Platform::DT_NOPREFIX);
}

// With a null canvas the rectangle comes back unchanged, and is still stored in *out.
CanvasRect CalcTextRect(CanvasRect* out, Platform::Canvas* dc, const std::string& text,
                        CanvasRect rect, unsigned format)
{
    if (dc != nullptr)
        dc->DrawText(text, rect, format | Platform::DT_CALCRECT | Platform::DT_NOPREFIX);
    if (out != nullptr)
        *out = rect;
    return rect;
}

void DrawVerticalText(Platform::Canvas* dc, int x, int y, const std::string& text,
                      const GRGBColor& color)
{
    if (dc == nullptr || text.empty())
        return;
    // The text is drawn upright in black on a white scratch surface, then each of its pixels
    // is set turned into place on the canvas.
    const Platform::CanvasSize extent = dc->GetTextExtent(text);
    std::unique_ptr<Platform::Canvas> scratch =
        dc->CreateCompatibleCanvas(extent.cx, extent.cy, true);
    if (scratch == nullptr)
        return;
    const int width = extent.cx;
    const int height = extent.cy;
    // The extent was measured in this font, so the scratch canvas needs the same one for the text
    // to fill it exactly.
    scratch->SelectFont(dc->GetFont());
    scratch->SetTextColor(0);
    scratch->FillSolidRect({0, 0, width, height}, kWhite);
    CanvasRect box{0, 0, width, height};
    scratch->DrawText(text, box,
                      Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE |
                          Platform::DT_NOPREFIX);

    stSetPen pen(dc, Platform::CanvasPen{Platform::PS_SOLID, 1, ColorToCOLORREF(color)});
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            // White marks the background, which stays untouched on the canvas. Every other pixel
            // takes the full pen colour, whatever its own shade.
            if (scratch->GetPixel(i, j) == kWhite)
                continue;
            // Column i becomes the height above y and row j the distance from x. With x = 100, y =
            // 200 and a 30 by 10 text, pixel (0, 0) lands on (100, 199) and (29, 9) on (109, 170).
            // The line's end point is not drawn, so each line sets one pixel.
            dc->MoveTo(x + j, y - i - 1);
            dc->LineTo(x + j + 1, y - i - 1);
        }
    }
}

int FitFontSizeToRect(Platform::Canvas* dc, CanvasRect rect, const std::string& text,
                      const GFontSpec* spec, bool printer, unsigned format)
{
    const GFontSpec defaultSpec;
    // A copy, so the trial sizes never reach the caller's spec.
    GFontSpec trial = spec != nullptr ? *spec : defaultSpec;
    const int size = trial.GetSize();
    if (dc == nullptr || rect.bottom - rect.top <= 0 || text.empty())
        return size;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const auto fits = [&](const Extent& extent) {
        return extent.height <= height && extent.width <= width;
    };
    if (fits(MeasureAtSize(dc, rect, text, trial, printer, format)))
        return size;

    int low = kSmallestFittedSize;
    int high = size;
    int middle = 0;
    bool tooBig = false;
    // Halves the range between low and high, moving high down to a size that is too big and low up
    // to one that fits. From 12, with 7 the largest fit, it tries 8, 6 and 7 and returns 7. If
    // nothing fits, it tries 8, 6 and 5 and returns 4 unmeasured.
    do {
        middle = (low + high) / 2;
        trial.SetSize(middle);
        tooBig = !fits(MeasureAtSize(dc, rect, text, trial, printer, format));
        (tooBig ? high : low) = middle;
    } while (low + 1 < high);
    return tooBig ? middle - 1 : middle;
}
