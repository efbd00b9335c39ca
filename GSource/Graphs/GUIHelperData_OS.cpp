// GUIHelperData: the window half. The box, its lines and the leader line from the data to it,
// shared by the fit, integral and statistics boxes.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelperData.h"

using Platform::Canvas;
using Platform::CanvasRect;

namespace {

constexpr unsigned kCentredLine =
    Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE;

int TextScalePercent()
{
    // Without an application brain the text is drawn unscaled.
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetTextScalePercent() : 100;
}

}  // namespace

void GUIHelperData::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    const bool printing = dc->IsPrinting();
    const CanvasRect r = GDrawing::ClampRect16(GetPixelBounds(printing));
    // Leaving here also protects the division by the number of lines further down.
    if (m_TextLines.empty())
        return;
    // The rebuild has to produce a box that the text fits, since otherwise each paint would only
    // ask for another.
    if (!TextFits()) {
        // Never drawn clipped: the box grows and the next paint shows it.
        RebuildContent(true);
        Invalidate();
        return;
    }
    // The leader line runs to the centre of the box, so it is drawn first and the box and text go
    // over it.
    OSDrawLeaderLine();
    OSDrawBox();
    stSetClipRect clip(dc, r);
    stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
    stSetTextColor color(dc, ColorToCOLORREF(GetTextColor()));
    stSetFont font(dc, OSCreateFont(dc, &m_Font, TextScalePercent(), true));
    // Whole pixels per line: a height of 50 with 3 lines gives bands of 16 and leaves 2 pixels at
    // the bottom.
    const int32_t band = (r.bottom - r.top) / static_cast<int32_t>(m_TextLines.size());
    for (std::size_t i = 0; i < m_TextLines.size(); ++i) {
        const int32_t top = r.top + static_cast<int32_t>(i) * band;
        DrawClippedText(dc, m_TextLines[i], CanvasRect{r.left, top, r.right, top + band},
                        kCentredLine);
    }
    // The close box is for the screen only and is left off printouts.
    if (!printing)
        OSDrawCloseBox();
}

void GUIHelperData::OSDrawLeaderLine()
{
    GUIGraph* graph = GetOwnerGraph();
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (graph == nullptr || dc == nullptr)
        return;
    GDoublePoint p;
    // Besides its answer, this leaves the interpolated point in p, which is used after the test.
    const auto insideAt = [&](double x) {
        return graph->InterpolateAt(m_nTraceColumnID, x, &p) && graph->IsInsideLimits(p.x, p.y);
    };
    // The order matters: if the low end of the range is inside the limits, the second call is
    // skipped and p stays there. Otherwise p holds the high end. With neither end inside, no line
    // is drawn.
    if (!insideAt(m_dRangeMin) && !insideAt(m_dRangeMax))
        return;
    const GPoint from = graph->ValueToPixel(p.x, p.y, false);
    const GPoint to =
        GDrawing::ToPixelPoint((m_Bounds.left + m_Bounds.right) / 2.0,
                               (m_Bounds.top + m_Bounds.bottom) / 2.0, dc->IsPrinting());
    stSetPen pen(dc, Platform::CanvasPen{Platform::PS_SOLID, 1, ColorToCOLORREF(GetTextColor())});
    const Platform::CanvasPoint a = GDrawing::ClampPoint16(from);
    const Platform::CanvasPoint b = GDrawing::ClampPoint16(to);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}
