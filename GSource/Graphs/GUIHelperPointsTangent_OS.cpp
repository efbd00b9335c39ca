// GUIHelperPointsTangent: the window half. The box and its lines, each in its own colour.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"

using Platform::Canvas;
using Platform::CanvasRect;

namespace {

constexpr unsigned kCentredLine =
    Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE;

}  // namespace

void GUIHelperPointsTangent::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    // Without an owner graph nothing is drawn, not even the close box.
    if (dc == nullptr || GetOwnerGraph() == nullptr)
        return;
    const bool printing = dc->IsPrinting();
    const CanvasRect r = GDrawing::ClampRect16(GetPixelBounds(printing));
    stSetClipRect clip(dc, r);
    // Guards both the division by the line count and the colour lookup by line index. If it fails,
    // the frame and text are left out, but the close box is still drawn on the screen.
    if (!m_TextLines.empty() && m_LineColors.size() == m_TextLines.size()) {
        OSDrawBox();
        GApplicationBrain* brain = GetApplicationBrain();
        const int percent = brain != nullptr ? brain->GetTextScalePercent() : 100;
        stSetFont font(dc, OSCreateFont(dc, &m_Font, percent, true));
        stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
        // Whole pixels, so a remainder stays free at the bottom: 50 pixels for 3 lines gives bands
        // of 16, starting 0, 16 and 32 below the top.
        const int32_t band = (r.bottom - r.top) / static_cast<int32_t>(m_TextLines.size());
        for (std::size_t i = 0; i < m_TextLines.size(); ++i) {
            const int32_t top = r.top + static_cast<int32_t>(i) * band;
            // Lives for one pass of the loop, so each line's colour is set and released before the
            // next.
            stSetTextColor color(dc, ColorToCOLORREF(m_LineColors[i]));
            DrawClippedText(dc, m_TextLines[i], CanvasRect{r.left, top, r.right, top + band},
                            kCentredLine);
        }
    }
    if (!printing)
        OSDrawCloseBox();
}
