// GUIGraphFFT: the window half. The graph is drawn into the current page's canvas, which exists
// only while the page paints, prints or draws its clipboard picture. The axes and the examine
// line are the histogram's; the spectra are drawn as vertical lines or narrow bars.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Graphs/GFFTOSData.h"
#include "GSource/Graphs/GFFTSpectrumGeometry.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "Resources/StringIDs.h"

using Platform::Canvas;
using Platform::CanvasPen;
using Platform::CanvasRect;

namespace {

constexpr double kTickLengthInches = 0.14;
constexpr double kMarginInches = 0.1;
constexpr int kDarkGray = 44;
// Far enough outside any plot (whose pixels are held to 16 bits) that moving a pixel by a bar's
// width can neither overflow nor bring it into the plot.
constexpr int32_t kFarPixel = 1 << 24;

// The smallest step between the first two valid frequencies of the spectra; infinite when no
// spectrum has two.
double SmallestFrequencyStep(const std::vector<std::pair<GColumn*, GColumn*>>& pairs)
{
    double smallest = std::numeric_limits<double>::infinity();
    for (const auto& pair : pairs) {
        double first = 0.0;
        double second = 0.0;
        if (pair.first == nullptr || !pair.first->GetValue(0, &first) ||
            !pair.first->GetValue(1, &second) || !std::isfinite(second - first))
            continue;
        smallest = std::min(smallest, second - first);
    }
    return smallest;
}

}  // namespace

// ---- Drawing ----

void GUIGraphFFT::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    if (m_pOSData == nullptr)
        OSInitialize();
    GFFTOSData* os = GetOSRecord();
    os->m_pDC = dc;
    os->m_bPrinting = dc->IsPrinting();
    os->m_Bounds = GDrawing::ClampRect16(GetPixelBounds(os->m_bPrinting));
    {
        stSetClipRect clipToBounds(dc, os->m_Bounds);
        stSetFont font(dc, OSCreateFont(dc, nullptr, 100, true));
        os->m_nTextHeight = GDrawing::GetTextHeight(dc, LoadResourceString(GStringID::kTestString));
        os->m_TextHeightInches = GDrawing::PixelsToInches(os->m_nTextHeight, os->m_bPrinting);
        os->m_nTickLength = GDrawing::ToPixels(kTickLengthInches, true, os->m_bPrinting);
        UpdateTicks();
        LayoutPlot(os);
        UpdateScale();
        os->m_Plot = GDrawing::ClampRect16(m_PlotRect);
        OSDrawFrame(m_Bounds, GetBackgroundColor());
        stSetBkMode transparent(dc, Platform::BK_TRANSPARENT);
        OSDrawTitle();
        DrawAxisLabels(os);
        DrawPlotFrame(os);
        DrawAxes(os);
        DrawSpectrum(os);
        if (m_bExamineMarkerDrawn)
            OSDrawExamineMarker(m_ExamineMarkerPos, false);
    }
    os->m_pDC = nullptr;
}

// The margins do not grow with the application's text scale, unlike the histogram's.
void GUIGraphFFT::LayoutPlot(GFFTOSData* os)
{
    if (os->m_pDC == nullptr)
        return;
    const double th = os->m_TextHeightInches;
    const double tl = GDrawing::PixelsToInches(os->m_nTickLength, os->m_bPrinting);
    const double top = m_Title.empty() ? kMarginInches : 2.0 * th + kMarginInches;
    const double left = 4.0 * th + kMarginInches + tl;
    const double bottom = 2.0 * th + kMarginInches + tl;
    const double right = th + kMarginInches;
    const GDoubleRect plot(m_Bounds.left + left, m_Bounds.top + top, m_Bounds.right - right,
                           m_Bounds.bottom - bottom);
    m_PlotRect = GDrawing::ToPixelRect(plot, os->m_bPrinting);
}

void GUIGraphFFT::DrawAxisLabels(GFFTOSData* os)
{
    DrawAxisTitles(os, m_BinLabel.empty() ? LoadResourceString(GStringID::kFrequency) : m_BinLabel,
                   m_CountsLabel.empty() ? LoadResourceString(GStringID::kAmplitude)
                                         : m_CountsLabel);
}

void GUIGraphFFT::DrawPlotFrame(GFFTOSData* os)
{
    Canvas* dc = os->m_pDC;
    stSetPen pen(dc, NamedColorHairline(kDarkGray));
    const CanvasRect& r = os->m_Plot;
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
}

// Each magnitude stands on the plot's bottom at its frequency's pixel: a line, or a bar half a
// frequency step wide. A plot without width or height, equal axis limits and values that are
// not finite draw nothing, so no pixel is ever computed from a division by zero or a NaN.
void GUIGraphFFT::DrawSpectrum(GFFTOSData* os)
{
    Canvas* dc = os->m_pDC;
    const CanvasRect& plot = os->m_Plot;
    const std::vector<std::pair<GColumn*, GColumn*>> pairs = GetOutputPairs();
    if (pairs.empty() || pairs.front().first == nullptr || pairs.front().second == nullptr ||
        pairs.front().first->CountValidCells() < 2 || pairs.front().second->CountValidCells() < 2)
        return;
    const int32_t width = plot.right - plot.left;
    const int32_t height = plot.bottom - plot.top;
    if (width <= 0 || height <= 0)
        return;
    const double xUnitsPerPixel = (m_BinAxisMax - m_BinAxisMin) / width;
    const double yUnitsPerPixel = (m_CountsAxisMax - m_CountsAxisMin) / height;
    if (!std::isfinite(xUnitsPerPixel) || xUnitsPerPixel == 0.0 || !std::isfinite(yUnitsPerPixel) ||
        yUnitsPerPixel == 0.0)
        return;
    // The pixels one step spans, plus one; worked out in 64 bits, since a step far wider than
    // the axis gives offsets at the ends of the 32-bit range.
    const double step = SmallestFrequencyStep(pairs);
    int32_t w = 1;
    if (std::isfinite(step)) {
        const int64_t span =
            static_cast<int64_t>(BinValueToPixelOffset(step, plot.left, plot.right)) -
            BinValueToPixelOffset(0.0, plot.left, plot.right) + 1;
        w = static_cast<int32_t>(std::clamp<int64_t>(span, -kFarPixel, kFarPixel));
    }
    const GFFTSpectrumGeometry::BarShape shape = GFFTSpectrumGeometry::ShapeForWidth(w);

    stSetClipRect clip(dc, plot);
    for (const auto& [frequencies, magnitudes] : pairs) {
        if (frequencies == nullptr || magnitudes == nullptr)
            continue;
        const Platform::COLORREF color = ColorToCOLORREF(magnitudes->GetColor());
        stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1, color});
        const int n = std::min(frequencies->GetCellCount(), magnitudes->GetCellCount());
        for (int i = 0; i < n; ++i) {
            double f = 0.0;
            double m = 0.0;
            if (!frequencies->GetValue(i, &f) || !magnitudes->GetValue(i, &m))
                continue;
            const auto fx =
                GFFTSpectrumGeometry::ValueToPixel(f, m_BinAxisMin, xUnitsPerPixel, plot.left, 1);
            const auto my = GFFTSpectrumGeometry::ValueToPixel(m, m_CountsAxisMin, yUnitsPerPixel,
                                                               plot.bottom, -1);
            if (!fx || !my)
                continue;
            const int32_t px = std::clamp(*fx, -kFarPixel, kFarPixel);
            // Rows above or below the plot are clipped away; holding them at its edges keeps
            // every rectangle upright and every coordinate small.
            const int32_t py = std::clamp(*my, plot.top - 1, plot.bottom - 1);
            if (shape.lines) {
                if (px < plot.left)
                    continue;
                if (px > plot.right)
                    break;
                dc->MoveTo(px, plot.bottom - 1);
                dc->LineTo(px, py);
            } else {
                if (px + shape.half < plot.left)
                    continue;
                if (px > plot.right)
                    break;
                dc->FillSolidRect(CanvasRect{px + shape.quarter, py,
                                             px + shape.half + shape.quarter, plot.bottom - 1},
                                  color);
            }
        }
    }
}

// ---- Mouse, drop, menu and options dialog ----

bool GUIGraphFFT::IsPointInPlot(int32_t x, int32_t y) const
{
    return m_PlotRect.ContainsPoint(x, y);
}

int32_t GUIGraphFFT::GetDropCursor(int32_t x, int32_t y, bool canDrop)
{
    if (IsPointInPlot(x, y))
        return canDrop ? 12 : 18;
    return canDrop ? 11 : 17;
}

int32_t GUIGraphFFT::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }

// The menu carries the graph's columns, so the graph answers it rather than a registered one.
std::vector<GPopupMenuItem> GUIGraphFFT::OSGetContextMenuItems(const GMouseEvent*)
{
    return GetContextMenuItems();
}

std::vector<GPopupMenuItem> GUIGraphFFT::GetContextMenuItems() const
{
    GPopupMenuItem columnMenu{"Column Options", 0};
    columnMenu.m_bColumnMenu = true;
    columnMenu.m_ColumnIDs = GetFFTColumnIDs();
    return WithEditItems({{"FFT &Graph Options...", 2101}, columnMenu}, 2206);
}

bool GUIGraphFFT::RunOptionsDialog(GFFTGraphOptions& options)
{
    return RunDialogOnCopy(&options, [](GFFTGraphOptions& edited) {
        return GetDialogRunner().RunFFTGraphOptionsDialog(&edited);
    });
}
