// GUIHelperLegend: the window half. The box, each line in its trace's colour, and the line and
// symbol samples in the column at the box's right edge.
#include <algorithm>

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
#include "GSource/Graphs/GUIHelperLegend.h"

using Platform::Canvas;
using Platform::CanvasRect;

namespace {

// In pixels. At 96 pixels an inch, kSymbolInches alone would give about 10, so the symbol is drawn
// at 11.
constexpr int32_t kSmallestSymbol = 11;
constexpr double kSymbolInches = 0.1;
constexpr double kSampleInches = 0.25;
// The symbol sample's centre, left of the box's right edge.
constexpr int32_t kSymbolInset = 12;
constexpr unsigned kLeftLine = Platform::DT_SINGLELINE | Platform::DT_VCENTER;

}  // namespace

void GUIHelperLegend::OSDraw()
{
    // Runs before the bounds are read, so a size it changes is already in r, which sets both the
    // clip and the line height.
    RebuildContent(false);
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    const bool printing = dc->IsPrinting();
    const CanvasRect r = GDrawing::ClampRect16(GetPixelBounds(printing));
    stSetClipRect clip(dc, r);
    OSDrawBox();
    Layout(nullptr);
    const int32_t symbolSize =
        std::max(kSmallestSymbol, GDrawing::ToPixels(kSymbolInches, true, printing));
    GUIGraph* graph = GetOwnerGraph();
    // The test for empty lines also guards the division by their number below.
    if (graph != nullptr && !m_TextLines.empty()) {
        GApplicationBrain* brain = GetApplicationBrain();
        const int percent = brain != nullptr ? brain->GetTextScalePercent() : 100;
        stSetFont font(dc, OSCreateFont(dc, &m_Font, percent, true));
        stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
        const int32_t sample = GDrawing::ToPixels(kSampleInches, true, printing);
        // Whole pixels per line, with the remainder left at the bottom: 50 pixels for 3 lines
        // gives 16 each and 2 spare.
        const int32_t lineHeight = (r.bottom - r.top) / static_cast<int32_t>(m_TextLines.size());
        int32_t y = r.top + 1;
        for (std::size_t i = 0; i < m_TextLines.size(); ++i) {
            // Lines and entries run in parallel, so m_Entries must hold at least as many elements
            // as m_TextLines.
            const GLegendEntry& entry = m_Entries[i];
            const Platform::COLORREF color = ColorToCOLORREF(entry.m_Color);
            stSetTextColor textColor(dc, color);
            // Lines start one pixel below the top, so the last could run over the frame. With top
            // 0, bottom 48 and 3 lines, the last starts at 33 and would end at 49; it is cut at
            // 47.
            DrawClippedText(
                dc, m_TextLines[i],
                CanvasRect{r.left + 1, y, r.right, std::min(y + lineHeight, r.bottom - 1)},
                kLeftLine);
            if (entry.m_bDrawSample) {
                const int32_t yc = y + lineHeight / 2;
                stSetPen pen(dc, Platform::CanvasPen{Platform::PS_SOLID, 1, color});
                // The sample shares the line's vertical centre with the symbol, which is drawn
                // afterwards and so lies on top of it.
                dc->MoveTo(r.right - 1, yc);
                dc->LineTo(r.right - sample, yc);
                if (graph->GetShowPointProtectors())
                    GUIGraph::OSDrawPointSymbol(dc, r.right - kSymbolInset, yc,
                                                entry.m_nPointProtectorStyle, entry.m_Color,
                                                symbolSize);
            }
            y += lineHeight;
        }
    }
    if (!printing)
        OSDrawCloseBox();
}
