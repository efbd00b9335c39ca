// GUIGraphHistogram: the window half. The graph is drawn into the current page's canvas, which
// exists only while the page paints, prints or draws its clipboard picture; the drawing records
// where its editable parts lie for the mouse and the in-place editor.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stExcludeClipRegions.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/Graphs/GHistogramOSData.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "GSource/PageObjects/GOpaqueFramesInFront.h"
#include "Resources/StringIDs.h"

using Platform::Canvas;
using Platform::CanvasPen;
using Platform::CanvasRect;

namespace {

constexpr const char* kSourceName = "GSource/GUIGraphHistogram_OS";
constexpr double kTickLengthInches = 0.14;
constexpr int kDarkGray = 44;
constexpr int kBlack = 46;

CanvasPen GridPen(int32_t style, const GRGBColor& color)
{
    return CanvasPen{LineStyleToPenStyle(style), 1, ColorToCOLORREF(color)};
}

// Step ranges [first, last] in which a pair holds a row; merged so each step is visited once.
std::vector<std::pair<double, double>> MergeRanges(std::vector<std::pair<double, double>> ranges)
{
    // After sorting, a range need only be compared with the last one merged. Steps are whole
    // numbers, so neighbours are joined too: [0, 4] and [5, 9] become [0, 9], while [0, 4] and [6,
    // 9] stay apart. A range that runs backwards comes from a pair without a visible row and is
    // dropped.
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& range : ranges) {
        if (range.first > range.second)
            continue;
        if (!merged.empty() && range.first <= merged.back().second + 1.0)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

}  // namespace

// The cast holds because OSInitialize of this class puts a GHistogramOSData there. The answer is
// null before that call and after OSDestroy, so code that can run at such times has to test it.
GHistogramOSData* GUIGraphHistogram::GetOSRecord() const
{
    return static_cast<GHistogramOSData*>(m_pOSData);
}

bool GUIGraphHistogram::OSInitialize()
{
    GUIGraph::OSInitialize();
    AssertCheck(m_pOSData == nullptr, kSourceName, __LINE__);
    if (m_pOSData == nullptr)
        m_pOSData = new GHistogramOSData();
    return true;
}

void GUIGraphHistogram::OSDestroy()
{
    GUIGraph::OSDestroy();
    GHistogramOSData* os = GetOSRecord();
    delete os;
    m_pOSData = nullptr;
}

// ---- Drawing ----

void GUIGraphHistogram::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (dc == nullptr)
        return;
    if (m_pOSData == nullptr)
        OSInitialize();
    GHistogramOSData* os = GetOSRecord();
    // The canvas is kept in the record for this call only. The null at the end makes a later
    // OSBeginEdit park its request instead of using a canvas that no longer exists.
    os->m_pDC = dc;
    os->m_bPrinting = dc->IsPrinting();
    os->m_Bounds = GDrawing::ClampRect16(GetPixelBounds(os->m_bPrinting));
    {
        CanvasRect clip = os->m_Bounds;
        // A clip rectangle leaves out its right and bottom edges, so one pixel more keeps the last
        // column and row of the bounds visible.
        ++clip.right;
        ++clip.bottom;
        stSetClipRect clipToBounds(dc, clip);
        stSetFont font(dc, OSCreateFont(dc, nullptr, 100, true));
        os->m_nTextHeight = GDrawing::GetTextHeight(dc, LoadResourceString(GStringID::kTestString));
        os->m_TextHeightInches = GDrawing::PixelsToInches(os->m_nTextHeight, os->m_bPrinting);
        os->m_nTickLength = GDrawing::ToPixels(kTickLengthInches, true, os->m_bPrinting);
        // The order matters. UpdateTicks parts equal limits, LayoutPlot uses the text height and
        // tick length measured above to set m_PlotRect, and UpdateScale divides the limits' range
        // by the size of that rectangle. The drawing below relies on all three.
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
        DrawBars(os);
        // The marker inverts what lies under it, so it has to come after the bars; drawn earlier,
        // it would be painted over.
        if (m_bExamineMarkerDrawn)
            OSDrawExamineMarker(m_ExamineMarkerPos, false);
        if (os->m_bPendingEdit) {
            // By now the axes have recorded their labels and m_pDC is still set, so an OSBeginEdit
            // made from here opens the editor at once. The flag is cleared first, so an editor
            // that cannot be created is not tried again at every paint.
            const std::string text = os->m_PendingEditText;
            os->m_bPendingEdit = false;
            os->m_PendingEditText.clear();
            ActivateEdit(text);
        }
    }
    os->m_pDC = nullptr;
}

// Margins are added up in inches, the unit of m_Bounds, and turned into pixels at the end with the
// printing flag. The left margin leaves four text heights and a tick length for the counts labels
// and title; the top grows by two text heights only when there is a title.
void GUIGraphHistogram::LayoutPlot(GHistogramOSData* os)
{
    if (os->m_pDC == nullptr)
        return;
    const double th = os->m_TextHeightInches;
    const double tl = GDrawing::PixelsToInches(os->m_nTickLength, os->m_bPrinting);
    GApplicationBrain* brain = GetApplicationBrain();
    const int scale = brain != nullptr ? brain->GetTextScalePercent() / 100 : 1;
    const double m = 0.1 * scale;
    double top = m;
    double left = m;
    double bottom = m;
    double right = m;
    if (!m_Title.empty())
        top += 2.0 * th;
    left += 4.0 * th + tl;
    bottom += 2.0 * th + tl;
    right += th;
    const GDoubleRect plot(m_Bounds.left + left, m_Bounds.top + top, m_Bounds.right - right,
                           m_Bounds.bottom - bottom);
    m_PlotRect = GDrawing::ToPixelRect(plot, os->m_bPrinting);

    // The bin size box stands in the lower left corner, one text height tall and as wide as its
    // caption, which DrawPlotFrame writes one text height above it. OpenEditor and HitTestPart use
    // the same rectangle.
    const double boxLeft = m_Bounds.left + m;
    const double boxWidth = GDrawing::PixelsToInches(
        GDrawing::GetTextWidth(os->m_pDC, LoadResourceString(GStringID::kBinSize)),
        os->m_bPrinting);
    const double boxBottom = m_Bounds.bottom - m;
    const GDoubleRect box(boxLeft, boxBottom - th, boxLeft + boxWidth, boxBottom);
    os->m_BinSizeBox = GDrawing::ClampRect16(GDrawing::ToPixelRect(box, os->m_bPrinting));
}

std::string GUIGraphHistogram::GetBinAxisLabelText() const
{
    if (!m_BinLabel.empty())
        return m_BinLabel;
    // A single input lends the axis its own name. With several inputs, or one that is not found as
    // a GColumn, the general text is used.
    const std::vector<int32_t> inputs = GetInputIDs();
    if (inputs.size() == 1) {
        if (const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(inputs.front())))
            return column->GetNameWithUnits();
    }
    return LoadResourceString(GStringID::kBins);
}

// The cells of the counted columns that hold a text where a number belongs: the histogram
// leaves them out and its bin axis says how many.
int GUIGraphHistogram::CountTextCellsOfInputs() const
{
    int count = 0;
    for (int32_t id : GetInputIDs()) {
        const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
        // A column made for text is passed over whole, since its texts do not stand in the place
        // of numbers.
        if (column == nullptr || column->IsTextColumn())
            continue;
        for (int row = 0; row < column->GetCellCount(); ++row)
            count += column->IsValidText(row) && !column->GetCellText(row).empty() ? 1 : 0;
    }
    return count;
}

void GUIGraphHistogram::DrawAxisLabels(GHistogramOSData* os)
{
    std::string binTitle = GetBinAxisLabelText();
    if (const int textCells = CountTextCellsOfInputs(); textCells > 0)
        binTitle += "   (" + LoadResourceString(GStringID::kTextCellsLeftOut) +
                    std::to_string(textCells) + ")";
    DrawAxisTitles(os, binTitle,
                   m_CountsLabel.empty() ? LoadResourceString(GStringID::kFrequency2)
                                         : m_CountsLabel);
}

void GUIGraphHistogram::DrawAxisTitles(GHistogramOSData* os, const std::string& binTitle,
                                       const std::string& countsTitle)
{
    Canvas* dc = os->m_pDC;
    const CanvasRect& plot = os->m_Plot;
    const CanvasRect& bounds = os->m_Bounds;
    const int32_t th = os->m_nTextHeight;
    const int32_t top = bounds.bottom - (th + GetHandleSize() + 1);
    DrawClippedText(dc, binTitle, CanvasRect{plot.left, top, bounds.right, top + th},
                    Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE);
    const int32_t width = dc->GetTextExtent(countsTitle).cx;
    const int32_t plotHeight = plot.bottom - plot.top;
    // Centres the vertical title on the plot, running upward from its start. With the plot from 20
    // to 220 and a text 80 wide, it starts at 220 - 60 = 160 and ends at 80, which leaves 60 on
    // both sides.
    DrawVerticalText(dc, bounds.left + th, plot.bottom - (plotHeight - width) / 2, countsTitle,
                     GDrawing::GetNamedColor(kBlack));
}

void GUIGraphHistogram::DrawPlotFrame(GHistogramOSData* os)
{
    Canvas* dc = os->m_pDC;
    stSetPen pen(dc, NamedColorHairline(kDarkGray));
    const auto outline = [dc](const CanvasRect& r) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
        dc->LineTo(r.right, r.bottom);
        dc->LineTo(r.left, r.bottom);
        dc->LineTo(r.left, r.top);
    };
    outline(os->m_Plot);
    outline(os->m_BinSizeBox);
    DrawClippedText(dc, NumberToText(GetBaseStep(), 0, kNumberFormatGeneral), os->m_BinSizeBox,
                    Platform::DT_RIGHT | Platform::DT_VCENTER | Platform::DT_SINGLELINE);
    CanvasRect above = os->m_BinSizeBox;
    above.top -= os->m_nTextHeight;
    above.bottom -= os->m_nTextHeight;
    DrawClippedText(dc, LoadResourceString(GStringID::kBinSize), above,
                    Platform::DT_VCENTER | Platform::DT_SINGLELINE);
}

void GUIGraphHistogram::DrawAxes(GHistogramOSData* os)
{
    Canvas* dc = os->m_pDC;
    stSetROP rop(dc, Platform::R2_COPYPEN);
    // The minor step below is the distance between the first two ticks, so an axis with fewer has
    // nothing to take it from.
    if (m_BinTicks.size() < 2 || m_CountsTicks.size() < 2)
        return;
    const CanvasRect& plot = os->m_Plot;
    const int32_t plotWidth = plot.right - plot.left;
    const int32_t plotHeight = plot.bottom - plot.top;
    const int32_t tick = os->m_nTickLength;
    const auto point = [this, &plot](double x, double y) {
        // Only x is shifted, because ValueToPixel counts it from the plot's left edge but gives y
        // as a canvas position. No refresh is needed, since OSDraw has just updated the scale.
        GPoint p = ValueToPixel(GDoublePoint(x, y), false);
        p.x += plot.left;
        return p;
    };

    // Bin axis: grid lines down from the top row, marks below the plot.
    for (std::size_t i = 0; i < m_BinTicks.size(); ++i) {
        const double t = m_BinTicks[i];
        const GPoint p = point(t, m_CountsAxisMax);
        // Grid lines are drawn strictly between the limits, where the plot frame has no line of
        // its own. Both branches leave the drawing position at the foot of the plot, and the tick
        // mark goes on from there. The grid pen is confined to its block, so the mark does not
        // take the grid's line style.
        if (m_nMajorTickStyle != 0 && m_BinAxisMin < t && t < m_BinAxisMax) {
            stSetPen major(dc, GridPen(m_nMajorTickStyle, m_MajorTickColor));
            dc->MoveTo(p.x, p.y + 1);
            dc->LineTo(p.x, p.y + plotHeight);
        } else {
            dc->MoveTo(p.x, p.y + plotHeight);
        }
        if (plot.left <= p.x && p.x <= plot.right)
            dc->LineTo(p.x, p.y + plotHeight + tick);
        if (i + 1 == m_BinTicks.size())
            continue;
        // Three minor ticks between 0 and 20 divide the gap into four, so the step is 5 and the
        // marks stand at 5, 10 and 15. The last major tick is skipped above because no gap follows
        // it.
        const double step = (m_BinTicks[1] - m_BinTicks[0]) / (m_nBinMinorCount + 1);
        for (int32_t k = 1; k <= m_nBinMinorCount; ++k) {
            const GPoint q = point(t + k * step, m_CountsAxisMax);
            const bool inside = plot.left + 1 < q.x && q.x < plot.right;
            if (m_nMinorTickStyle != 0 && inside) {
                stSetPen minor(dc, GridPen(m_nMinorTickStyle, m_MinorTickColor));
                dc->MoveTo(q.x, q.y);
                dc->LineTo(q.x, q.y + plotHeight + 1);
            } else {
                dc->MoveTo(q.x, q.y + plotHeight);
            }
            if (inside)
                dc->LineTo(q.x, q.y + plotHeight + tick / 2);
        }
    }

    const std::vector<std::string> binLabels = MakeTickLabels(m_BinTicks, 0);
    bool first = true;
    for (std::size_t i = 0; i < m_BinTicks.size(); ++i) {
        const double t = m_BinTicks[i];
        if (t < m_BinAxisMin || t > m_BinAxisMax)
            continue;
        GPoint p = point(t, m_CountsAxisMin);
        p.y += tick;
        const Platform::CanvasSize size = dc->GetTextExtent(binLabels[i]);
        // The odd pixel goes to the right half, so the rectangle is exactly as wide as the text: a
        // width of 15 runs from p.x - 7 to p.x + 8.
        const CanvasRect r{p.x - size.cx / 2, p.y, p.x + (size.cx + 1) / 2, p.y + size.cy};
        DrawClippedText(dc, binLabels[i], r,
                        Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE);
        // The min rectangle is taken once, while the max one is overwritten at each visible tick
        // and so ends up on the last. HitTestPart and OpenEditor read both.
        if (first)
            os->m_BinMinLabel = r;
        os->m_BinMaxLabel = r;
        first = false;
    }

    // Counts axis: grid lines leftward from the right column, marks left of the plot.
    for (std::size_t i = 0; i < m_CountsTicks.size(); ++i) {
        const double c = m_CountsTicks[i];
        GPoint p = point(m_BinAxisMin, c);
        // Starts at the rightmost pixel column of the plot. Going plotWidth pixels to the left
        // then ends one pixel outside the plot, where the tick mark carries on.
        p.x += plotWidth - 1;
        if (m_nMajorTickStyle != 0 && m_CountsAxisMin < c && c < m_CountsAxisMax) {
            stSetPen major(dc, GridPen(m_nMajorTickStyle, m_MajorTickColor));
            dc->MoveTo(p.x, p.y);
            dc->LineTo(p.x - plotWidth, p.y);
        } else {
            dc->MoveTo(p.x - plotWidth, p.y);
        }
        if (plot.top + 1 < p.y && p.y < plot.bottom)
            dc->LineTo(p.x - plotWidth - tick, p.y);
        if (i + 1 == m_CountsTicks.size())
            continue;
        const double step = (m_CountsTicks[1] - m_CountsTicks[0]) / (m_nCountsMinorCount + 1);
        for (int32_t k = 1; k <= m_nCountsMinorCount; ++k) {
            GPoint q = point(m_BinAxisMin, c + k * step);
            q.x += plotWidth - 1;
            if (m_nMinorTickStyle != 0 && plot.top + 1 < q.y && q.y < plot.bottom - 1) {
                stSetPen minor(dc, GridPen(m_nMinorTickStyle, m_MinorTickColor));
                dc->MoveTo(q.x, q.y);
                dc->LineTo(q.x - plotWidth, q.y);
            } else {
                dc->MoveTo(q.x - plotWidth, q.y);
            }
            if (plot.top + 1 < q.y && q.y < plot.bottom)
                dc->LineTo(q.x - plotWidth - tick / 2, q.y);
        }
    }

    const std::vector<std::string> countLabels = MakeTickLabels(m_CountsTicks, 0);
    first = true;
    for (std::size_t i = 0; i < m_CountsTicks.size(); ++i) {
        const double c = m_CountsTicks[i];
        if (c < m_CountsAxisMin || c > m_CountsAxisMax)
            continue;
        const GPoint p = point(m_BinAxisMin, c);
        const int32_t xr = p.x - tick;
        const Platform::CanvasSize size = dc->GetTextExtent(countLabels[i]);
        const CanvasRect r{xr - size.cx, p.y - size.cy / 2, xr, p.y + (size.cy + 1) / 2};
        DrawClippedText(dc, countLabels[i], r,
                        Platform::DT_RIGHT | Platform::DT_VCENTER | Platform::DT_SINGLELINE);
        if (first)
            os->m_CountsMinLabel = r;
        os->m_CountsMaxLabel = r;
        first = false;
    }
}

// A bar takes half of its share of the plot, rounded, and at least one pixel. With 400 pixels and
// 10 bins a bin has 40, so a bar is 20 wide; two columns side by side get 10 each, while stacked
// columns share one place and keep 20.
int32_t GUIGraphHistogram::GetBarWidth(int32_t plotWidth) const
{
    double width = static_cast<double>(plotWidth) / GetVisibleBinCount();
    const int32_t columns = GetColumnCount();
    if (!m_bStackColumns && columns > 0)
        width /= columns;
    const double half = std::round(width / 2.0);
    return half > 1.0 ? TruncateToInt32(half) : 1;
}

int32_t GUIGraphHistogram::GetBinPixelWidth() const
{
    // Measured where the axis starts: a bin start far outside the axis lies beyond the pixels'
    // range, where every value gives the same pixel.
    return BinValueToPixel(m_BinAxisMin + m_BinSize) - BinValueToPixel(m_BinAxisMin) + 1;
}

void GUIGraphHistogram::DrawBars(GHistogramOSData* os)
{
    Canvas* dc = os->m_pDC;
    const CanvasRect& plot = os->m_Plot;
    // Bars that reach beyond the limits are cut at the plot's edge, and the lines of the frame
    // stay uncovered.
    stSetClipRect clip(dc, CanvasRect{plot.left + 1, plot.top + 1, plot.right - 1, plot.bottom});
    const auto pairs = GetOutputPairs();
    std::vector<double> starts;
    if (pairs.empty() || !GetStartRows(pairs, &starts))
        return;
    std::vector<Platform::COLORREF> colors;
    for (const auto& pair : pairs) {
        if (!AssertCheck(pair.second != nullptr, kSourceName, __LINE__))
            return;
        colors.push_back(ColorToCOLORREF(pair.second->GetColor()));
    }
    const int32_t w = GetBarWidth(plot.right - plot.left);
    const int32_t q = GetBinPixelWidth();
    const int32_t y0 = CountValueToPixel(0.0);
    const bool stacked = m_bStackColumns && GetColumnCount() > 1;
    const double steps = GetVisibleBinCount();

    // Only the steps at which some pair holds a row are visited.
    std::vector<std::pair<double, double>> ranges;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const double rows =
            std::min(pairs[k].first->GetCellCount(), pairs[k].second->GetCellCount());
        // Row 0 of a pair falls on step -start and its last row on rows - 1 - start, both cut to
        // the visible steps. A start of -3 with 5 rows and 10 steps gives 3 to 7; a start of 4
        // with 10 rows gives 0 to 5.
        ranges.emplace_back(std::max(0.0, -starts[k]),
                            std::min(steps - 1.0, rows - 1.0 - starts[k]));
    }
    for (const auto& range : MergeRanges(ranges)) {
        for (double step = range.first; step <= range.second; step += 1.0) {
            int32_t stackTop = -1;
            for (std::size_t k = 0; k < pairs.size(); ++k) {
                const double row = starts[k] + step;
                double bin = 0.0;
                double count = 0.0;
                // A merged range covers steps where at least one pair has a row, which need not be
                // this one, so the row is tested again for each pair, and before the cast to int.
                if (row < 0.0 || row >= pairs[k].first->GetCellCount() ||
                    !pairs[k].first->GetValue(static_cast<int>(row), &bin) ||
                    !pairs[k].second->GetValue(static_cast<int>(row), &count))
                    continue;
                // The quarter of a bin on the left centres a bar, which is half a bin wide. A bin
                // of 40 pixels gives q = 41 and an offset of 10, so a bar of 20 leaves 10 on its
                // right as well.
                const int32_t x =
                    plot.left + BinValueToPixelOffset(bin, plot.left, plot.right) + q / 4;
                const int32_t y = CountValueToPixel(count);
                CanvasRect bar{x, std::min(y, y0), x + w, std::max(y, y0)};
                if (stacked) {
                    // A stackTop of -1 means that nothing stands at this step yet. Later bars are
                    // moved until their foot meets the top of the stack: with y0 at 200, a first
                    // bar from 150 to 200 sets 150, and a second from 170 to 200 moves up by 50 to
                    // stand from 120 to 150.
                    if (stackTop != -1) {
                        bar.top += stackTop - y0;
                        bar.bottom += stackTop - y0;
                    }
                    stackTop = bar.top;
                } else {
                    const int32_t shift = static_cast<int32_t>(k) * w;
                    bar.left += shift;
                    bar.right += shift;
                }
                if (w == 1) {
                    stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1, colors[k]});
                    dc->MoveTo(bar.left, bar.top);
                    dc->LineTo(bar.left, bar.bottom);
                } else {
                    dc->FillSolidRect(bar, colors[k]);
                }
            }
        }
    }
}

// Inverted, so the same call again erases it. Without a page canvas only the bookkeeping
// changes; the next paint draws the line where the bookkeeping says.
void GUIGraphHistogram::OSDrawExamineMarker(double x, bool)
{
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    // The marker is noted as gone first, so a position whose bin centre lies off the axis leaves
    // none on record. What is noted below is x itself, not the snapped value; snapping is repeated
    // at each drawing, so after a change of bin size the line moves to the new bin.
    NoteExamineMarker(false, m_ExamineMarkerPos, false);
    const double snapped = SnapToBin(x);
    if (!(m_BinAxisMin <= snapped && snapped <= m_BinAxisMax))
        return;
    NoteExamineMarker(true, x, false);
    if (dc == nullptr)
        return;
    // Opaque frames lying in front of this graph are cut out of the clip, since inverting pixels
    // there would mark the objects that cover it.
    stExcludeClipRegions exclude(dc, GetBounds(), GetOpaqueFramesInFront(this));
    stSetROP rop(dc, Platform::R2_NOT);
    const int32_t px = BinValueToPixel(snapped);
    dc->MoveTo(px, m_PlotRect.bottom);
    dc->LineTo(px, m_PlotRect.top);
}
