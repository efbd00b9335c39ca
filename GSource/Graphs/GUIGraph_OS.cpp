// GUIGraph: the window half. The point symbols every graph kind, the legend and the style
// previews draw, the title band of a graph, the small examine marker and the invalidation of
// a graph shown in a dialog's preview.
#include "GSource/Core/GOSWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GPointSymbol.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/Graphs/GUIGraph.h"

using Platform::Canvas;
using Platform::CanvasBrush;
using Platform::CanvasPen;
using Platform::CanvasPoint;
using Platform::CanvasRect;

namespace {

constexpr int kTitlePercent = 170;
// Half the examine marker's size of 11 pixels, plus one.
constexpr int32_t kMarkerRadius = 11 / 2 + 1;

}  // namespace

void GUIGraph::OSDrawPointSymbol(Canvas* dc, int32_t x, int32_t y, int32_t style,
                                 const GRGBColor& color, int32_t size)
{
    DrawPointSymbol(dc, x, y, style, color, size);
}

void GUIGraph::OSDrawTitle()
{
    if (m_Title.empty())
        return;
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    const bool printing = dc->IsPrinting();
    stSetFont font(dc, OSCreateFont(dc, nullptr, kTitlePercent, true));
    stSetTextColor textColor(dc, ColorToCOLORREF(m_TitleColor));
    CanvasRect r = GDrawing::ToClampedPixelRect(m_Bounds, printing);
    r.top += GetHandleSize();
    r.bottom = r.top + GDrawing::GetTextHeight(dc, m_Title);
    DrawClippedText(dc, m_Title, r,
                    Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE);
}

void GUIGraph::OSDrawSmallMarker(Canvas* dc, int32_t x, int32_t y)
{
    if (dc == nullptr)
        return;
    dc->Ellipse(
        CanvasRect{x - kMarkerRadius, y - kMarkerRadius, x + kMarkerRadius, y + kMarkerRadius});
    // The centre dot follows the raster operation, so that drawing the marker again under
    // an inverting operation erases it whole.
    if (dc->GetROP2() == Platform::R2_NOT)
        dc->SetPixel(x, y, ~dc->GetPixel(x, y) & 0xFFFFFFu);
    else
        dc->SetPixel(x, y, 0);
}

void GUIGraph::OSInvalidate()
{
    if (m_pPreviewWnd != nullptr) {
        m_pPreviewWnd->InvalidateView(true);
        return;
    }
    GUIObject::OSInvalidate();
}
