/*
 * Paints the entries of the colour, thickness, point symbol and tick style lists, and the colour
 * button. Each list function checks the index, looks up the entry's text and passes DrawEntry a
 * callback for the sample. DrawEntry paints the background and the text first, so the sample lands
 * on top of them. Markers go through one replaceable drawer shared by all callers.
 */
#include "GSource/Drawing/GComboItemDrawing.h"

#include <string>
#include <utility>
#include <vector>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GComboItemLists.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GPointSymbol.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"

using Platform::CanvasRect;
using Platform::COLORREF;

namespace {

constexpr int kThicknessCount = 7;
constexpr int kPointProtectorCount = 15;
constexpr int kTickStyleCount = 6;
constexpr int kSampleLineOffset = 8;  // the sample line's and marker's distance from the top
constexpr int kMarkerSize = 11;
// The custom entry's rainbow: red, orange, yellow, green, blue, violet.
constexpr int kRainbow[6] = {2, 12, 8, 17, 25, 35};

// The graphs' own point symbols unless another drawer is installed.
GPointSymbolDrawer& PointSymbolDrawer()
{
    // The static is created on first use, and returning it by reference lets SetPointSymbolDrawer
    // replace it in place.
    static GPointSymbolDrawer drawer = [](Platform::Canvas* dc, int style, int x, int y,
                                          const GRGBColor& color, int size) {
        DrawPointSymbol(dc, x, y, style, color, size);
    };
    return drawer;
}

Platform::CanvasPen BlackPen(int width, int style = Platform::PS_SOLID)
{
    return Platform::CanvasPen{style, width, NamedColorToCOLORREF(GDrawing::kNamedColorBlack)};
}

// Fills the entry's background, draws its text right-aligned and runs drawSample; the canvas's
// colours are as before afterwards. Without a text only the background is drawn.
template <class Sample>
void DrawEntry(Platform::Canvas* dc, const GComboItem& item, const std::string* text,
               Sample&& drawSample)
{
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBackground = dc->GetBkColor();
    // The colours have to be set before the fill and the text; an unselected entry uses the ones
    // the canvas already has.
    if (item.selected) {
        dc->SetTextColor(Platform::GetHighlightTextColor());
        dc->SetBkColor(Platform::GetHighlightColor());
    }
    dc->FillSolidRect(item.rect, dc->GetBkColor());
    if (text != nullptr) {
        CanvasRect rect = item.rect;
        // The added space keeps the right-aligned text off the entry's edge.
        dc->DrawText(*text + " ", rect,
                     Platform::DT_RIGHT | Platform::DT_VCENTER | Platform::DT_SINGLELINE);
        drawSample();
    }
    if (item.selected) {
        dc->SetTextColor(oldText);
        dc->SetBkColor(oldBackground);
    }
}

void DrawSegments(Platform::Canvas* dc, int y, const std::vector<std::pair<int, int>>& segments)
{
    for (const auto& [from, to] : segments) {
        dc->MoveTo(from, y);
        dc->LineTo(to, y);
    }
}

// The tick style's dashes as (from, to) along the sample line starting at x0.
std::vector<std::pair<int, int>> TickSegments(int style, int x0, int right)
{
    // Only style 1 runs to right. The others have fixed lengths: style 2 draws six dashes of 10
    // pixels, the last from x0 + 75 to x0 + 85, and style 5 four groups of 5, 2 and 2 pixels,
    // ending at x0 + 58.
    std::vector<std::pair<int, int>> segments;
    switch (style) {
    case 1: segments.push_back({x0, right}); break;
    case 2:
        for (int k = 0; k <= 75; k += 15)
            segments.push_back({x0 + k, x0 + k + 10});
        break;
    case 3:
        for (int k = 0; k <= 84; k += 4)
            segments.push_back({x0 + k, x0 + k + 2});
        break;
    case 4:
        for (int k = 0; k <= 60; k += 15) {
            segments.push_back({x0 + k, x0 + k + 10});
            segments.push_back({x0 + k + 12, x0 + k + 13});
        }
        break;
    case 5:
        for (int k = 0; k <= 45; k += 15) {
            segments.push_back({x0 + k, x0 + k + 5});
            segments.push_back({x0 + k + 7, x0 + k + 9});
            segments.push_back({x0 + k + 11, x0 + k + 13});
        }
        break;
    default: break;
    }
    return segments;
}

void DrawColorSample(Platform::Canvas* dc, const CanvasRect& item, int colorIndex)
{
    const CanvasRect swatch{item.left + 5, item.top + 2, item.left + 30, item.bottom - 2};
    // Indexes from 0 up are named colours. A negative one other than kCustomColor gets no swatch,
    // just its text.
    if (colorIndex >= 0) {
        stSetPen pen(dc, BlackPen(1));
        stSetBrush brush(dc, Platform::CanvasBrush::Solid(NamedColorToCOLORREF(colorIndex)));
        dc->Rectangle(swatch);
    } else if (colorIndex == GDrawing::kCustomColor) {
        for (int stripe = 0; stripe < 6; ++stripe) {
            // Stripes start 4 pixels apart and are 5 wide, so each later one covers the last
            // column of the one before, and the sixth ends at 4 * 5 + 5 = 25, the swatch's width.
            const int left = swatch.left + 4 * stripe;
            dc->FillSolidRect({left, swatch.top, left + 5, swatch.bottom},
                              NamedColorToCOLORREF(kRainbow[stripe]));
        }
        // The null brush leaves the stripes visible inside the outline.
        stSetBrush brush(dc, Platform::CanvasBrush::Null());
        dc->Rectangle(swatch);
    }
}

}  // namespace

void DrawColorComboItem(Platform::Canvas* dc, const GComboItem& item, bool grayList,
                        bool transparentEntry)
{
    const std::vector<int> entries = GetColorComboEntries(grayList, transparentEntry);
    // An index outside the list paints nothing here, not even the background.
    if (dc == nullptr || item.index < 0 || item.index >= static_cast<int>(entries.size()))
        return;
    const int colorIndex = entries[item.index];
    // Texts and entries are read with one index, so both lists must agree in order and length for
    // the same flags.
    const std::string text = GetColorComboTexts(grayList, transparentEntry)[item.index];
    DrawEntry(dc, item, &text, [&] { DrawColorSample(dc, item.rect, colorIndex); });
}

void DrawThicknessComboItem(Platform::Canvas* dc, const GComboItem& item)
{
    if (dc == nullptr)
        return;
    // The count guards the lookup, so it must not exceed the number of names. An index outside the
    // list leaves just the background.
    const bool inList = item.index >= 0 && item.index < kThicknessCount;
    const std::string text = inList ? GetThicknessNames()[item.index] : std::string();
    DrawEntry(dc, item, inList ? &text : nullptr, [&] {
        // The entry's index is itself the pen width, 0 to 6.
        stSetPen pen(dc, BlackPen(item.index));
        // R2_NOT inverts the pixels under the line, so it shows on the plain and the highlighted
        // background alike, and the pen's colour plays no part.
        stSetROP rop(dc, Platform::R2_NOT);
        const int y = item.rect.top + kSampleLineOffset;
        DrawSegments(dc, y, {{item.rect.left + 2, item.rect.left + 60}});
    });
}

void DrawPPComboItem(Platform::Canvas* dc, const GComboItem& item)
{
    if (dc == nullptr)
        return;
    const bool inList = item.index >= 0 && item.index < kPointProtectorCount;
    const std::string text = inList ? GetPointProtectorNames()[item.index] : std::string();
    DrawEntry(dc, item, inList ? &text : nullptr, [&] {
        const GPointSymbolDrawer& drawer = PointSymbolDrawer();
        // With an empty drawer installed the entry keeps its text but has no marker.
        if (drawer)
            drawer(dc, item.index, item.rect.left + kSampleLineOffset,
                   item.rect.top + kSampleLineOffset,
                   GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray), kMarkerSize);
    });
}

void DrawTickStyleComboItem(Platform::Canvas* dc, const GComboItem& item)
{
    if (dc == nullptr)
        return;
    const bool inList = item.index >= 0 && item.index < kTickStyleCount;
    const std::string text = inList ? GetTickStyleNames()[item.index] : std::string();
    DrawEntry(dc, item, inList ? &text : nullptr, [&] {
        // Style 0 has a name but no sample line.
        if (item.index == 0)
            return;
        stSetPen pen(dc, BlackPen(1, LineStyleToPenStyle(item.index)));
        stSetROP rop(dc, Platform::R2_NOT);
        DrawSegments(dc, item.rect.top + kSampleLineOffset,
                     TickSegments(item.index, item.rect.left + 2, item.rect.left + 105));
    });
}

void DrawColorButton(Platform::Canvas* dc, const CanvasRect& client, COLORREF color, bool enabled)
{
    if (dc != nullptr)
        dc->FillSolidRect(client, enabled ? color : GetColorButtonDefaultColor());
}

// Hands back the previous drawer so that a caller can reinstall it later.
GPointSymbolDrawer SetPointSymbolDrawer(GPointSymbolDrawer drawer)
{
    return std::exchange(PointSymbolDrawer(), std::move(drawer));
}
