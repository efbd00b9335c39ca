/*
 * Draws one symbol centred on a point by splitting the style number into a shape and a filled
 * flag. Boxes and the other shapes go through two local helpers that apply the flag in their own
 * way. Pen and brush are held by guards, so the canvas has its former ones back on return.
 */
#include "GSource/Drawing/GPointSymbol.h"

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetPen.h"

using Platform::Canvas;
using Platform::CanvasBrush;
using Platform::CanvasPen;
using Platform::CanvasPoint;
using Platform::CanvasRect;

namespace {
constexpr int32_t kFirstSymbol = 1;
constexpr int32_t kLastSymbol = 14;
}  // namespace

void DrawPointSymbol(Canvas* dc, int32_t x, int32_t y, int32_t style, const GRGBColor& color,
                     int32_t size)
{
    if (dc == nullptr || style < kFirstSymbol || style > kLastSymbol)
        return;
    const CanvasPoint p = GDrawing::ClampPoint16(GPoint(x, y));
    const Platform::COLORREF c = ColorToCOLORREF(color);
    stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1, c});
    // With the null brush, outline symbols leave what lies inside them visible.
    stSetBrush brush(dc, CanvasBrush::Null());
    // Integer halves make the span odd: sizes 8 and 9 both give h = 4 and a square 9 pixels wide.
    const int32_t h = size / 2;
    const int32_t q = size / 4;
    const bool filled = style % 2 == 0;
    const auto box = [&](int32_t halfWidth, int32_t halfHeight) {
        // Right and bottom are exclusive, hence the extra 1 that keeps the box symmetric about the
        // point.
        const CanvasRect r{p.x - halfWidth, p.y - halfHeight, p.x + halfWidth + 1,
                           p.y + halfHeight + 1};
        if (filled)
            dc->FillSolidRect(r, c);
        else
            dc->Rectangle(r);
    };
    const auto shape = [&](auto draw) {
        if (!filled) {
            draw();
            return;
        }
        stSetBrush solid(dc, CanvasBrush::Solid(c));
        draw();
    };
    // Pairs share a shape: styles 5 and 6 both give 3, the upward triangle. The range check above
    // leaves only 13 and 14 for the default.
    switch ((style + 1) / 2) {
    case 1: box(h, h); break;
    case 2:
        shape([&] { dc->Ellipse(CanvasRect{p.x - h, p.y - h, p.x + h + 1, p.y + h + 1}); });
        break;
    case 3:
        shape([&] { dc->Polygon({{p.x - h, p.y + h}, {p.x + h, p.y + h}, {p.x, p.y - h}}); });
        break;
    case 4:
        shape([&] {
            dc->Polygon({{p.x - h, p.y}, {p.x, p.y - h}, {p.x + h, p.y}, {p.x, p.y + h}});
        });
        break;
    case 5: box(q, h); break;
    case 6: box(h, q); break;
    default:
        shape([&] { dc->Polygon({{p.x, p.y + h}, {p.x - h, p.y - h}, {p.x + h, p.y - h}}); });
        break;
    }
}
