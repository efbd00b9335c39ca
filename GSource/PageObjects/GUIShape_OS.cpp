// GUIShape: the window half. The shape is drawn into the current page's canvas, which exists
// only while the page paints, prints or draws its clipboard picture.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GSource/Core/GMouseEvent.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GUIShape.h"

using Platform::Canvas;
using Platform::CanvasBrush;
using Platform::CanvasPen;
using Platform::CanvasRect;

namespace {

constexpr int kCopyPen = 13;
constexpr int32_t kWidestEdgeOverflow = 1 << 16;

}  // namespace

int32_t GUIShape::GetEdgeOverflow() const
{
    // A document may hold any thickness; past the canvas's 16-bit coordinates it covers all.
    const int32_t width =
        std::clamp(GDrawing::PointsToPixels(m_nEdgeThickness, false), 0, kWidestEdgeOverflow);
    // A 5-pixel edge gives 5 / 2 + 1 = 3 and a zero one gives 1; the clamp holds the result to
    // 32769 at most.
    return width / 2 + 1;
}

int32_t GUIShape::HitTest(const GMouseEvent* event)
{
    const int32_t code = GUIObject::HitTest(event);
    // Any other code from the base stands. The null test must precede IsWithinOuterEdge, whose
    // arguments read the event.
    if (code != GHitCode::kOutside || event == nullptr ||
        !IsWithinOuterEdge(event->m_nX, event->m_nY))
        return code;
    return GHitCode::kFrame;
}

// Measures from the centre against half sizes grown by the overflow. For bounds 0 to 100 by 0 to
// 60 and an overflow of 2 these are 52 and 32. The point (100, 60) lies 50 and 30 away, so a
// rectangle takes it; for an oval 0.92 + 0.88 exceeds 1, so it is outside.
bool GUIShape::IsWithinOuterEdge(int32_t x, int32_t y) const
{
    const GRect bounds = GetScreenPixelBounds();
    const double overflow = GetEdgeOverflow();
    const double halfWidth = (bounds.right - bounds.left) / 2.0 + overflow;
    const double halfHeight = (bounds.bottom - bounds.top) / 2.0 + overflow;
    const double dx = x - (bounds.left + bounds.right) / 2.0;
    const double dy = y - (bounds.top + bounds.bottom) / 2.0;
    if (std::abs(dx) > halfWidth || std::abs(dy) > halfHeight)
        return false;
    if (IsRectangle())
        return true;
    // The overflow is at least 1, so even bounds of no size give half sizes above zero to divide
    // by.
    const double u = dx / halfWidth;
    const double v = dy / halfHeight;
    return u * u + v * v <= 1.0;
}

void GUIShape::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    const bool printing = dc->IsPrinting();
    const CanvasRect r = GDrawing::ClampRect16(GetPixelBounds(printing));
    // The mode, brush and pen are named locals because they must stay in force until StrokeShape
    // has drawn.
    stSetROP rop(dc, kCopyPen);
    stSetBrush brush(dc, m_bContentTransparent
                             ? CanvasBrush::Null()
                             : CanvasBrush::Solid(ColorToCOLORREF(m_ContentColor)));
    // Scaled with the same printing flag as the rectangle, so the edge keeps its thickness in
    // points on paper.
    stSetPen pen(dc,
                 CanvasPen{Platform::PS_SOLID, GDrawing::PointsToPixels(m_nEdgeThickness, printing),
                           ColorToCOLORREF(m_EdgeColor)});
    StrokeShape(dc, r);
}

void GUIShape::StrokeShape(Canvas* dc, const CanvasRect& r)
{
    if (IsRectangle())
        dc->Rectangle(r);
    else
        dc->Ellipse(r);
}
