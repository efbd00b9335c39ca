// GUIGraphCartesian: the window half's drawing. Each drawing lays out the plot area from the
// texts it is about to show, then paints in a fixed order: background and frame, title, tick
// marks and labels, axis titles, the selection band, grid, zero lines and axes, the column
// traces, the function-model curves, the range marks, the cursor-status text and last the
// XOR examine cursor and tangent lines. The rectangles of the active areas are recorded in
// the graph's GCartesianOSData for the mouse handling until the next drawing.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GAxisColumn.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stExcludeClipRegions.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetBrush.h"
#include "GSource/Drawing/stSetClipRect.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GPixelColumnLine.h"
#include "GSource/Graphs/GPixelMarks.h"
#include "GSource/Graphs/GPixelParityFill.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/PageObjects/GOpaqueFramesInFront.h"
#include "Resources/StringIDs.h"

using Platform::Canvas;
using Platform::CanvasBrush;
using Platform::CanvasPen;
using Platform::CanvasPoint;
using Platform::CanvasRect;

namespace {

constexpr char kSourceName[] = "GUIGraphCartesian_OS.cpp";
constexpr double kMarginInches = 0.15;
constexpr double kGapInches = 0.1;
constexpr double kLabelGapInches = 0.07;
constexpr double kSymbolInches = 0.1;
constexpr int32_t kSmallestSymbol = 11;
constexpr int32_t kCornerGap = 10;
constexpr int32_t kErrorCap = 10;
constexpr double kSmallestErrorAmount = 1e-26;
// A trace's pixel for a point that is not a finite pair: no clamped pixel lies there.
constexpr int32_t kNoPixel = std::numeric_limits<int32_t>::min();
constexpr int32_t kTangentWidth = 3;
constexpr int32_t kModelColumnStep = 2;
constexpr unsigned kLeftLine = Platform::DT_SINGLELINE | Platform::DT_VCENTER;
// The arrow images' sizes, which the layout of the axis titles keeps room for.
constexpr int32_t kArrowLong = 26;
constexpr int32_t kArrowShort = 16;

GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

GColumn* ColumnOf(int32_t id)
{
    GDataWorld* world = World();
    return world != nullptr ? world->GetColumn(id) : nullptr;
}

bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

CanvasRect Rect(const GRect& r) { return CanvasRect{r.left, r.top, r.right, r.bottom}; }

void Line(Canvas* dc, const GPoint& a, const GPoint& b)
{
    const CanvasPoint p = GDrawing::ClampPoint16(a);
    const CanvasPoint q = GDrawing::ClampPoint16(b);
    dc->MoveTo(p.x, p.y);
    dc->LineTo(q.x, q.y);
}

enum class ArrowWay {
    kLeft,
    kRight,
    kDown,
    kUp
};

// An axis scroll arrow filling its box: solid when data lie beyond that end, else hollow.
void DrawArrow(Canvas* dc, const CanvasRect& r, ArrowWay way, bool filled)
{
    const Platform::COLORREF c = NamedColorToCOLORREF(GDrawing::kNamedColorDarkGray);
    stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1, c});
    stSetBrush brush(dc, filled ? CanvasBrush::Solid(c) : CanvasBrush::Null());
    const int32_t l = r.left + 2;
    const int32_t t = r.top + 2;
    const int32_t rr = r.right - 3;
    const int32_t b = r.bottom - 3;
    const int32_t mx = (l + rr) / 2;
    const int32_t my = (t + b) / 2;
    switch (way) {
    case ArrowWay::kLeft: dc->Polygon({{l, my}, {rr, t}, {rr, b}}); break;
    case ArrowWay::kRight: dc->Polygon({{rr, my}, {l, t}, {l, b}}); break;
    case ArrowWay::kDown: dc->Polygon({{mx, b}, {l, t}, {rr, t}}); break;
    case ArrowWay::kUp: dc->Polygon({{mx, t}, {l, b}, {rr, b}}); break;
    }
}

// Whether a bar of some trace pair has a length: the graph shows that kind of bar and the
// column computes error amounts (else every amount is zero).
bool HasErrorBarsShown(GDataWorld& world, const std::vector<GTracePair>& traces, bool baseBars,
                       bool traceBars)
{
    const auto computes = [&world](int32_t id) {
        const GColumn* column = world.GetColumn(id);
        return column != nullptr && column->GetUseErrorCalculations();
    };
    return std::any_of(traces.begin(), traces.end(), [&](const GTracePair& pair) {
        return (baseBars && computes(pair.m_nBaseColumnID)) ||
               (traceBars && computes(pair.m_nTraceObjectID));
    });
}

}  // namespace

GCartesianOSData* GUIGraphCartesian::GetCartesianOSData() const
{
    return static_cast<GCartesianOSData*>(GetOSData());
}

bool GUIGraphCartesian::OSInitialize()
{
    GUIGraph::OSInitialize();
    if (!AssertCheck(GetOSData() == nullptr, kSourceName, __LINE__))
        return true;
    SetOSData(new GCartesianOSData(this));
    return true;
}

void GUIGraphCartesian::OSDestroy()
{
    GUIGraph::OSDestroy();
    GCartesianOSData* os = GetCartesianOSData();
    // A graph deleted while an arrow is held must not be ticked afterwards.
    if (os != nullptr && os->m_bTimerRunning)
        StopScrollTimer();
    delete os;
    SetOSData(nullptr);
}

void GUIGraphCartesian::OSDraw()
{
    GCartesianOSData* os = GetCartesianOSData();
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    if (os == nullptr || dc == nullptr)
        return;
    os->m_pDC = dc;
    // The context is the drawing's only: a drawing that ran out of memory leaves none behind.
    struct ContextEnd {
        GCartesianOSData* os;
        ~ContextEnd() { os->m_pDC = nullptr; }
    } contextEnd{os};
    os->m_bPrinting = dc->IsPrinting();
    os->m_Bounds = GDrawing::ClampRect16(GetPixelBounds(os->m_bPrinting));

    GApplicationBrain* brain = GetApplicationBrain();
    GFontSpec spec = GDrawing::GetDefaultFont(true);
    spec.SetSize(brain != nullptr ? brain->GetDefaultFontSize(!IsPreview()) : spec.GetSize());
    {
        stSetFont font(dc, OSCreateFont(dc, &spec, 100, true));
        os->m_nTextHeight = GDrawing::GetTextHeight(dc, LoadResourceString(GStringID::kTestString));
        os->m_dTextHeightInches = GDrawing::PixelsToInches(os->m_nTextHeight, os->m_bPrinting);

        // A repaint that changes nothing the graph shows but its mouse read-outs copies the
        // kept picture back instead of drawing every point again.
        const bool keepable = CanKeepPicture(dc);
        if (keepable && os->m_Picture.Matches(MakePictureKey()) &&
            os->m_Picture.Covers(*dc, PictureArea()))
            os->m_Picture.Restore(*dc);
        else
            OSDrawContent(keepable);
        stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
        OSDrawCursorStatus();
        if (IsExamineMarkerDrawn())
            OSDrawExamineMarker(GetExamineMarkerPos(), IsExamineMarkerInterpolated());
        if (IsTangentDrawn())
            OSDrawTangentLine(GetTangentPos());
    }
    if (os->m_bPendingEdit) {
        const std::string text = std::move(os->m_PendingEditText);
        os->m_PendingEditText.clear();
        os->m_bPendingEdit = false;
        ActivateEdit(text);
    }
}

// Everything but the mouse read-outs: the layout, the active areas and the drawing, kept as
// the graph's picture when asked.
void GUIGraphCartesian::OSDrawContent(bool keepPicture)
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    {
        UpdateTicks();
        LayoutPlotArea();
        UpdateScale();
        os->m_Plot = Rect(GetPlotRect());
        os->m_nTickLength = GDrawing::ToPixels(kTickLengthInches, true, os->m_bPrinting);
        const CanvasRect& p = os->m_Plot;
        os->m_XTickBand = {p.left + kCornerGap, p.bottom, p.right, p.bottom + os->m_nTickLength};
        os->m_YTickBand = {p.left - os->m_nTickLength, p.top, p.left, p.bottom - kCornerGap};
        os->m_RangeMarks = GetRangeMarks();
        for (CanvasRect& r : os->m_Labels)
            r = CanvasRect{};
        for (CanvasRect& r : os->m_Arrows)
            r = CanvasRect{};
        os->m_XTitle = os->m_YTitle = CanvasRect{};

        OSDrawFrame(GetBounds(), GetBackgroundColor());
        stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
        OSDrawTitle();
        OSDrawTicksAndLabels();
        OSDrawAxisTitles();
        OSDrawSelection(false);
        OSDrawGridAndAxes();
        if (!OSDrawDenseTracesAsDots())
            OSDrawTraces();
        OSDrawAxisArrows();
        OSDrawFunctionTraces();
        if (!IsPreview()) {
            OSDrawIntegralAreas();
            OSDrawRangeMarks();
        }
    }
    ++os->m_nContentDrawings;
    // Keyed after the layout, which may have moved the plot. Of a graph that reaches past the
    // window, the part on the window is kept.
    if (keepPicture)
        os->m_Picture.Keep(*dc, GGraphPicture::DrawnPart(*dc, PictureArea()), MakePictureKey());
    else
        os->m_Picture.Forget();
}

// On the screen the frame's fill and its outer bevel reach two pixels past the right and bottom
// edges of the bounds: the picture holds every pixel the graph painted.
CanvasRect GUIGraphCartesian::PictureArea() const
{
    const CanvasRect& b = GetCartesianOSData()->m_Bounds;
    return CanvasRect{b.left, b.top, b.right + 2, b.bottom + 2};
}

// A picture can stand for the graph only where the graph paints every pixel of its bounds
// itself, on the screen.
bool GUIGraphCartesian::CanKeepPicture(const Canvas* dc) const
{
    const GPage* page = CurrentPage();
    return !dc->IsPrinting() && page != nullptr && page->IsDrawingForScreen() && !IsPreview() &&
           !IsBackgroundTransparent();
}

// What decides the kept picture. Changes of the graph's options and data reach it as
// invalidations, which forget the picture; this catches the rest: a new size, scale or font,
// other limits, looks restored by an undo, a selection, result boxes, objects over a
// selection, grown columns.
std::string GUIGraphCartesian::MakePictureKey()
{
    const GCartesianOSData* os = GetCartesianOSData();
    std::ostringstream key;
    key << std::setprecision(17);
    const auto rect = [&key](double l, double t, double r, double b) {
        key << l << ' ' << t << ' ' << r << ' ' << b << ';';
    };
    const auto color = [&key](const GRGBColor& c) {
        key << c.red << ' ' << c.green << ' ' << c.blue << ';';
    };
    const CanvasRect& b = os->m_Bounds;
    rect(b.left, b.top, b.right, b.bottom);
    const GRect plot = GetPlotRect();
    rect(plot.left, plot.top, plot.right, plot.bottom);
    rect(m_dXMin, m_dYMin, m_dXMax, m_dYMax);
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr)
        key << brain->GetDefaultFontSize(true) << ' ' << brain->GetGraphLineWidth() << ';';
    key << GDrawing::ToScreenPixels(1.0) << ';';
    color(GetBackgroundColor());
    color(GetTitleColor());
    color(m_MajorTickColor);
    color(m_MinorTickColor);
    key << m_nMajorTickStyle << ' ' << m_nMinorTickStyle << ' ' << m_nXMinorTicks << ' '
        << m_nYMinorTicks << ' ' << m_bConnectLines << m_bBarGraph << GetShowPointProtectors()
        << m_bShowBaseErrorBars << m_bShowTraceErrorBars << m_bShowCursorStatus << GetInterpolate()
        << ';' << GetTitle().size() << ':' << GetTitle() << ';' << m_YLabel.size() << ':'
        << m_YLabel << ';';
    key << HasSelection() << ';';
    if (HasSelection()) {
        rect(m_SelectionRect.left, m_SelectionRect.top, m_SelectionRect.right,
             m_SelectionRect.bottom);
        // The selection band leaves out the objects lying over the graph.
        if (GStdObject* parent = GetParent()) {
            bool after = false;
            for (const GStdObject* child : parent->GetChildren()) {
                const auto* object = after ? dynamic_cast<const GUIObject*>(child) : nullptr;
                if (object != nullptr) {
                    const GDoubleRect r = object->GetBounds();
                    rect(r.left, r.top, r.right, r.bottom);
                }
                after = after || child == this;
            }
        }
    }
    for (const GRangeMark& mark : GetRangeMarks()) {
        key << mark.m_bStart << ' ' << mark.m_nBoxID << ';';
        rect(mark.m_Rect.left, mark.m_Rect.top, mark.m_Rect.right, mark.m_Rect.bottom);
    }
    key << m_nBaseColumnID << ';';
    for (const GTracePair& trace : GetTraces()) {
        const GColumn* column = ColumnOf(trace.m_nTraceObjectID);
        key << trace.m_nBaseColumnID << ' ' << trace.m_nTraceObjectID << ' '
            << (column != nullptr ? column->GetCellCount() : -1) << ';';
    }
    return key.str();
}

void GUIGraphCartesian::OSInvalidate()
{
    if (GCartesianOSData* os = GetCartesianOSData())
        os->m_Picture.Forget();
    GUIGraph::OSInvalidate();
}

void GUIGraphCartesian::InvalidateKeepingPicture() { GUIGraph::OSInvalidate(); }

void GUIGraphCartesian::InvalidateSelection() { InvalidateKeepingPicture(); }

void GUIGraphCartesian::LayoutPlotArea()
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os == nullptr || os->m_pDC == nullptr)
        return;
    Canvas* dc = os->m_pDC;
    const bool printing = os->m_bPrinting;
    const double th = os->m_dTextHeightInches;
    double top = kMarginInches;
    double bottom = kMarginInches;
    if (!GetTitle().empty())
        top = 2 * th + kGapInches;
    int32_t widest = 0;
    for (const std::string& label : MakeTickLabels(m_YTicks, 0))
        widest = std::max(widest, GDrawing::GetTextWidth(dc, label));
    const double left = GDrawing::PixelsToInches(widest, printing) + kLabelGapInches +
                        kTickLengthInches + th + kGapInches;
    const std::vector<std::string> xLabels = MakeTickLabels(m_XTicks, m_nBaseColumnID);
    double right = kGapInches;
    if (!xLabels.empty())
        right += GDrawing::PixelsToInches(GDrawing::GetTextWidth(dc, xLabels.back()), printing) / 2;
    bottom = 2 * th + kTickLengthInches + kGapInches + (m_bShowCursorStatus ? th : 0.0);
    const GDoubleRect b = GetBounds();
    const GRect plot = GDrawing::ToPixelRect(
        GDoubleRect(b.left + left, b.top + top, b.right - right, b.bottom - bottom), printing);
    if (plot == GetPlotRect())
        return;
    SetPlotRect(plot);
    Broadcast(GGraphMsg::kGraphDataBoundsChanged, this);
}

void GUIGraphCartesian::OSDrawTicksAndLabels()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    if (m_XTicks.size() < 2 || m_YTicks.size() < 2)
        return;
    const CanvasRect b = GDrawing::ToClampedPixelRect(GetBounds(), os->m_bPrinting);
    const CanvasRect& plot = os->m_Plot;
    const int32_t len = os->m_nTickLength;
    const auto xTick = [&](double t, int32_t length) {
        const CanvasPoint p = GDrawing::ClampPoint16(ValueToPixel(t, m_dYMin, false));
        dc->MoveTo(p.x, p.y);
        if (p.x >= plot.left && p.x <= plot.right)
            dc->LineTo(p.x, p.y + length);
    };
    const auto yTick = [&](double t, int32_t length) {
        const CanvasPoint p = GDrawing::ClampPoint16(ValueToPixel(m_dXMin, t, false));
        dc->MoveTo(p.x, p.y);
        if (p.y >= plot.top && p.y <= plot.bottom)
            dc->LineTo(p.x - length, p.y);
    };
    const double xStep = (m_XTicks[1] - m_XTicks[0]) / (m_nXMinorTicks + 1);
    for (std::size_t i = 0; i < m_XTicks.size(); ++i) {
        xTick(m_XTicks[i], len);
        for (int32_t j = 1; i + 1 < m_XTicks.size() && j <= m_nXMinorTicks; ++j)
            xTick(m_XTicks[i] + j * xStep, len / 2);
    }
    const double yStep = (m_YTicks[1] - m_YTicks[0]) / (m_nYMinorTicks + 1);
    for (std::size_t i = 0; i < m_YTicks.size(); ++i) {
        yTick(m_YTicks[i], len);
        for (int32_t j = 1; i + 1 < m_YTicks.size() && j <= m_nYMinorTicks; ++j)
            yTick(m_YTicks[i] + j * yStep, len / 2);
    }

    const std::vector<std::string> xLabels = MakeTickLabels(m_XTicks, m_nBaseColumnID);
    bool first = true;
    for (std::size_t i = 0; i < m_XTicks.size() && i < xLabels.size(); ++i) {
        if (!Within(m_XTicks[i], m_dXMin, m_dXMax))
            continue;
        const CanvasPoint p = GDrawing::ClampPoint16(ValueToPixel(m_XTicks[i], m_dYMin, false));
        const Platform::CanvasSize size = dc->GetTextExtent(xLabels[i]);
        const CanvasRect r{std::max(p.x - size.cx / 2, b.left), std::max(p.y + len, b.top),
                           std::min(p.x + (size.cx + 1) / 2, b.right),
                           std::min(p.y + len + size.cy, b.bottom)};
        DrawClippedText(dc, xLabels[i], r, kLeftLine);
        if (first) {
            os->m_Labels[0] = r;
            os->m_Labels[0].left = plot.left;
            first = false;
        } else {
            os->m_Labels[1] = r;
            os->m_Labels[1].right = plot.right;
        }
    }
    const std::vector<std::string> yLabels = MakeTickLabels(m_YTicks, 0);
    first = true;
    for (std::size_t i = 0; i < m_YTicks.size() && i < yLabels.size(); ++i) {
        if (!Within(m_YTicks[i], m_dYMin, m_dYMax))
            continue;
        const CanvasPoint p = GDrawing::ClampPoint16(ValueToPixel(m_dXMin, m_YTicks[i], false));
        const Platform::CanvasSize size = dc->GetTextExtent(yLabels[i]);
        const int32_t left = std::max(plot.left - len - size.cx, b.left);
        const CanvasRect r{left, std::max(p.y - size.cy / 2, b.top),
                           std::min(left + size.cx, b.right),
                           std::min(p.y + (size.cy + 1) / 2, b.bottom)};
        DrawClippedText(dc, yLabels[i], r, kLeftLine | Platform::DT_RIGHT);
        if (first) {
            os->m_Labels[2] = r;
            os->m_Labels[2].bottom = plot.bottom;
            first = false;
        } else {
            os->m_Labels[3] = r;
            os->m_Labels[3].top = plot.top;
        }
    }
}

void GUIGraphCartesian::OSDrawAxisTitles()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    GPage* page = CurrentPage();
    const bool forScreen = page != nullptr && page->IsDrawingForScreen() && !os->m_bPrinting;
    const int32_t th = os->m_nTextHeight;
    const CanvasRect& bounds = os->m_Bounds;

    // The x title between its two arrows.
    int32_t bw = kArrowLong;
    int32_t bh = kArrowShort;
    CanvasRect r{bounds.left + th + 2 * bw, os->m_Plot.bottom + os->m_nTickLength + th,
                 bounds.right - 2 * bw, 0};
    r.bottom = r.top + th;
    int32_t a = r.right - r.left;
    if (m_nBaseColumnID != 0) {
        const std::vector<GTraceLabel> names =
            GDrawing::LayoutTraceLabels(dc, {m_nBaseColumnID}, r.right - r.left);
        if (!names.empty()) {
            stSetTextColor color(dc, ColorToCOLORREF(names.front().color));
            DrawClippedText(dc, names.front().text, r, kLeftLine | Platform::DT_CENTER);
            a = std::min(a, names.front().width);
        }
    }
    int32_t leftX = bounds.left + th;
    int32_t rightX = bounds.right - 2 * bw;
    if (forScreen) {
        leftX = (r.left + r.right - a) / 2 - 2 * bw;
        rightX = (r.left + a + r.right) / 2 + bw;
        os->m_Arrows[0] = {leftX, r.top, leftX + bw, r.top + bh};
        os->m_Arrows[1] = {rightX, r.top, rightX + bw, r.top + bh};
    }
    os->m_XTitle = {leftX + bw, r.top, rightX, r.bottom};

    // The y title reading upward between its two arrows.
    bw = kArrowShort;
    bh = kArrowLong;
    CanvasRect r2{bounds.left + GetHandleSize(), bounds.top + 2 * bh,
                  os->m_Plot.left - 2 * os->m_nTickLength, bounds.bottom - 2 * bh};
    if (m_bShowCursorStatus)
        r2.bottom -= th;
    const int32_t height = r2.bottom - r2.top;
    int32_t h = height;
    if (!m_YLabel.empty()) {
        h = std::min(h, GDrawing::GetTextWidth(dc, m_YLabel));
        DrawVerticalText(dc, r2.left, r2.bottom - (height - h) / 2, m_YLabel,
                         GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    } else if (!GetColumnTraces().empty()) {
        const std::vector<GTraceLabel> names =
            GDrawing::LayoutTraceLabels(dc, GetColumnTraceIDs(), height);
        h = GDrawing::SumTraceLabelWidths(names);
        int32_t y = r2.bottom - (height - h) / 2;
        for (const GTraceLabel& name : names) {
            DrawVerticalText(dc, r2.left, y, name.text, name.color);
            y -= name.width;
        }
    }
    const int32_t upY = (r2.top + r2.bottom - h) / 2 - 2 * bh + 1;
    const int32_t downY = (r2.top + h + r2.bottom) / 2 + bh;
    if (forScreen) {
        os->m_Arrows[3] = {r2.left, upY, r2.left + bw, upY + bh};
        os->m_Arrows[2] = {r2.left, downY, r2.left + bw, downY + bh};
    }
    os->m_YTitle = {r2.left, upY + bh, r2.right, downY};
}

// The arrows placed by the axis titles, drawn once the traces have been drawn: the points
// they visited give the data's extent, unless error bars widen it. They lie outside the
// plot, which clips everything drawn in between.
void GUIGraphCartesian::OSDrawAxisArrows()
{
    GCartesianOSData* os = GetCartesianOSData();
    GPage* page = CurrentPage();
    if (page == nullptr || !page->IsDrawingForScreen() || os->m_bPrinting)
        return;
    // Filled arrows tell that data lie beyond that end of the axis.
    double xr[2] = {os->m_TracedX[0], os->m_TracedX[1]};
    double yr[2] = {os->m_TracedY[0], os->m_TracedY[1]};
    bool found = os->m_bTracedAny;
    // Only error bars can reach past the traced points; walking every row again for bars
    // that no column computes would cost as much as drawing the traces.
    GDataWorld* world = World();
    if (world != nullptr &&
        HasErrorBarsShown(*world, GetColumnTraces(), m_bShowBaseErrorBars, m_bShowTraceErrorBars))
        found = world->GetDataBounds(GetColumnTraces(), xr, yr, m_bShowBaseErrorBars,
                                     m_bShowTraceErrorBars);
    if (!found) {
        xr[0] = std::min(m_dXMin, m_dXMax);
        xr[1] = std::max(m_dXMin, m_dXMax);
        yr[0] = std::min(m_dYMin, m_dYMax);
        yr[1] = std::max(m_dYMin, m_dYMax);
    }
    const bool xForward = m_dXMax > m_dXMin;
    const bool yForward = m_dYMax > m_dYMin;
    Canvas* dc = os->m_pDC;
    DrawArrow(dc, os->m_Arrows[0], ArrowWay::kLeft, xForward ? m_dXMin > xr[0] : m_dXMin < xr[1]);
    DrawArrow(dc, os->m_Arrows[1], ArrowWay::kRight, xForward ? m_dXMax < xr[1] : m_dXMax > xr[0]);
    DrawArrow(dc, os->m_Arrows[3], ArrowWay::kUp, yForward ? m_dYMax < yr[1] : m_dYMax > yr[0]);
    DrawArrow(dc, os->m_Arrows[2], ArrowWay::kDown, yForward ? m_dYMin > yr[0] : m_dYMin < yr[1]);
}

void GUIGraphCartesian::OSDrawSelection(bool force)
{
    if (!HasSelection() && !force)
        return;
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    GDoubleRect s = GetSelectionRect();
    const auto hold = [](double v, double a, double b) {
        return std::clamp(v, std::min(a, b), std::max(a, b));
    };
    s.left = hold(s.left, m_dXMin, m_dXMax);
    s.right = hold(s.right, m_dXMin, m_dXMax);
    s.top = hold(s.top, m_dYMin, m_dYMax);
    s.bottom = hold(s.bottom, m_dYMin, m_dYMax);
    m_SelectionRect = s;
    stExcludeClipRegions clip(dc, GetBounds(), GetOpaqueFramesInFront(this));
    GRect px = ValueRectToPixelRect(s, false);
    const CanvasRect sel{std::min(px.left, px.right), std::min(px.top, px.bottom),
                         std::max(px.left, px.right), std::max(px.top, px.bottom)};
    const GRect p = GetPlotRect();
    const Platform::COLORREF light = ColorToCOLORREF(GDrawing::GetLightGray());
    dc->FillSolidRect({sel.left, p.top, sel.right, sel.top}, light);
    dc->FillSolidRect(sel, ColorToCOLORREF(GDrawing::GetShadeGray()));
    dc->FillSolidRect({sel.left, sel.bottom, sel.right, p.bottom}, light);
}

void GUIGraphCartesian::OSDrawGridLines(bool vertical)
{
    Canvas* dc = GetCartesianOSData()->m_pDC;
    const CanvasRect& plot = GetCartesianOSData()->m_Plot;
    const std::vector<double>& ticks = vertical ? m_XTicks : m_YTicks;
    if (m_nMajorTickStyle == 0 || ticks.size() < 2)
        return;
    const auto line = [&](double t) {
        const GPoint a =
            vertical ? ValueToPixel(t, m_dYMin, false) : ValueToPixel(m_dXMin, t, false);
        const GPoint b =
            vertical ? ValueToPixel(t, m_dYMax, false) : ValueToPixel(m_dXMax, t, false);
        const bool inside = vertical ? b.x >= plot.left && b.x <= plot.right
                                     : b.y >= plot.top && b.y <= plot.bottom;
        if (inside)
            Line(dc, a, b);
    };
    stSetPen major(dc, CanvasPen{LineStyleToPenStyle(m_nMajorTickStyle), 1,
                                 ColorToCOLORREF(m_MajorTickColor)});
    for (double t : ticks)
        line(t);
    if (m_nMinorTickStyle == 0)
        return;
    const int32_t count = vertical ? m_nXMinorTicks : m_nYMinorTicks;
    const double lo = vertical ? m_dXMin : m_dYMin;
    const double hi = vertical ? m_dXMax : m_dYMax;
    const double step = (ticks[1] - ticks[0]) / (count + 1);
    stSetPen minor(dc, CanvasPen{LineStyleToPenStyle(m_nMinorTickStyle), 1,
                                 ColorToCOLORREF(m_MinorTickColor)});
    for (double t : ticks)
        for (int32_t j = 1; j <= count; ++j)
            if (Within(t + j * step, lo, hi))
                line(t + j * step);
}

void GUIGraphCartesian::OSDrawGridAndAxes()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    OSDrawGridLines(true);
    OSDrawGridLines(false);
    {
        stSetPen zero(dc, CanvasPen{LineStyleToPenStyle(m_nMajorTickStyle), 2,
                                    NamedColorToCOLORREF(GDrawing::kNamedColorDarkGray)});
        if (Within(0.0, m_dXMin, m_dXMax))
            Line(dc, ValueToPixel(0.0, m_dYMin, false), ValueToPixel(0.0, m_dYMax, false));
        if (Within(0.0, m_dYMin, m_dYMax))
            Line(dc, ValueToPixel(m_dXMin, 0.0, false), ValueToPixel(m_dXMax, 0.0, false));
    }
    stSetPen axes(dc, NamedColorHairline(GDrawing::kNamedColorDarkGray));
    const CanvasRect& p = os->m_Plot;
    dc->MoveTo(p.right, p.bottom);
    dc->LineTo(p.left, p.bottom);
    dc->LineTo(p.left, p.top);
}

// Every valid point is visited. On a surface that paints whole pixels in copy mode, where a
// trace paints in its one colour only, a point that adds no pixel is not drawn again: the
// points of one pixel column or row join into one run of a connected line, and a plus mark
// goes once on each pixel. The picture is the same pixel for pixel.
void GUIGraphCartesian::OSDrawTraces()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    GDataWorld* world = World();
    const std::vector<GTracePair> traces = GetColumnTraces();
    os->m_bTracedAny = false;
    if (world == nullptr || traces.empty())
        return;
    stSetClipRect clip(dc, GDrawing::ClampRect16(GetPlotRect()));
    int32_t total = 0;
    int32_t barWidth = 0;
    if (m_bBarGraph) {
        total = std::max(1, XDistanceToPixels(GetBarWidth(), false));
        barWidth = std::max(1, total / static_cast<int32_t>(traces.size()));
    }
    const int32_t symbolSize =
        std::max(kSmallestSymbol, GDrawing::ToPixels(kSymbolInches, true, os->m_bPrinting));
    const int32_t baseY = ValueToPixel(0.0, 0.0, false).y;
    GApplicationBrain* brain = GetApplicationBrain();
    const int32_t lineWidth = GDrawing::PointsToPixels(
        brain != nullptr ? brain->GetGraphLineWidth() : 1, os->m_bPrinting);
    const bool wholePixels = dc->PaintsWholePixels() && dc->GetROP2() == Platform::R2_COPYPEN;
    const GAxisPixelScale xScale = XPixelScale();
    const GAxisPixelScale yScale = YPixelScale();
    // A plus mark reaches one pixel left and up and two right and down of its point.
    const CanvasRect& plot = os->m_Plot;
    const CanvasRect markArea =
        wholePixels ? CanvasRect{plot.left - 2, plot.top - 2, plot.right + 2, plot.bottom + 2}
                    : CanvasRect{};
    // A symbol reaches half its size around its point; one wholly outside the plot, which
    // clips the traces, changes no pixel.
    const int32_t symbolReach = symbolSize / 2 + 2;
    const CanvasRect symbolArea =
        wholePixels ? CanvasRect{plot.left - symbolReach, plot.top - symbolReach,
                                 plot.right + symbolReach, plot.bottom + symbolReach}
                    : CanvasRect{};
    const auto outside = [wholePixels](const CanvasRect& area, CanvasPoint p) {
        return wholePixels &&
               (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom);
    };
    for (std::size_t i = 0; i < traces.size(); ++i) {
        GColumn* base = world->GetColumn(traces[i].m_nBaseColumnID);
        GColumn* column = world->GetColumn(traces[i].m_nTraceObjectID);
        if (base == nullptr || column == nullptr)
            continue;
        const bool yErrors = m_bShowTraceErrorBars && column->GetUseErrorCalculations();
        const bool xErrors = m_bShowBaseErrorBars && base->GetUseErrorCalculations();
        GColumn* yErrorColumn = yErrors && !column->GetErrorConstant()
                                    ? world->GetColumn(column->GetErrorColumnID())
                                    : nullptr;
        GColumn* xErrorColumn = xErrors && !base->GetErrorConstant()
                                    ? world->GetColumn(base->GetErrorColumnID())
                                    : nullptr;
        const GRGBColor color = column->GetColor();
        const Platform::COLORREF c = ColorToCOLORREF(color);
        stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, lineWidth, c});
        stSetBrush brush(dc, CanvasBrush::Null());
        GPixelColumnLine line(dc, wholePixels, lineWidth > 1);
        GPixelMarks marks(markArea);
        GPixelMarks symbols(symbolArea);
        // The rows are needed only for the error amounts.
        std::vector<int32_t>* rows = yErrors || xErrors ? &os->m_TraceRows : nullptr;
        line.ExpectPoints(static_cast<std::size_t>(
            std::max(0, std::min(base->GetCellCount(), column->GetCellCount()))));
        // Of the symbols, constant over the trace.
        const int protectorInterval = column->GetPointProtectorInterval();
        const int protectorStyle = column->GetPointProtectorStyle();
        const bool hollowProtector = GColumn::IsHollowPointStyle(protectorStyle);
        // Marks go once on each pixel where pixels are whole: a point on the pixel of the
        // point before it, which was marked then, adds none.
        const CanvasPoint none{kNoPixel, kNoPixel};
        CanvasPoint lastSymbol = none;
        CanvasPoint lastPlus = none;
        int32_t protectorCount = 1;
        bool previousDrawn = false;
        // Columns of numbers are mapped from their values where they lie; text columns, and
        // traces whose error bars need each point's value and row, are read point by point.
        const bool direct = rows == nullptr && !os->m_bReadTracesPointByPoint &&
                            HasValuesToMap(*base) && HasValuesToMap(*column) &&
                            xScale.MapsFiniteValues() && yScale.MapsFiniteValues();
        const int tracedRows = std::min(base->GetCellCount(), column->GetCellCount());
        for (int nextRow = 0;;) {
            const GXYPoints& points = os->m_TracePoints;
            std::vector<CanvasPoint>& pixels = os->m_TracePixels;
            if (direct) {
                if (nextRow >= tracedRows)
                    break;
                const std::size_t count =
                    std::min(static_cast<std::size_t>(tracedRows - nextRow),
                             std::max<std::size_t>(1, os->m_nTracePartPoints));
                DirectTracePartPixels(*base, *column, nextRow, count, xScale, yScale, &pixels);
                nextRow += static_cast<int>(count);
            } else {
                nextRow = world->FillXYPointsFrom(base->GetID(), column->GetID(), nextRow,
                                                  os->m_nTracePartPoints, &os->m_TracePoints, rows);
                if (points.empty())
                    break;
                TracePartPixels(points, xScale, yScale, &pixels);
            }
            for (std::size_t k = 0; k < pixels.size(); ++k) {
                const CanvasPoint p = pixels[k];
                if (p.x == kNoPixel) {
                    previousDrawn = false;
                    line.Flush();
                    continue;
                }
                bool plus = true;
                if (m_bConnectLines) {
                    if (previousDrawn) {
                        line.LineTo(p);
                        plus = false;
                    } else {
                        line.MoveTo(p);
                    }
                    previousDrawn = true;
                }
                if (m_bShowPointProtectors && --protectorCount < 1) {
                    protectorCount = protectorInterval;
                    // The same symbol again on the same pixel, in the trace's one colour, adds
                    // nothing.
                    if (!outside(symbolArea, p) && !(wholePixels && p == lastSymbol)) {
                        lastSymbol = p;
                        if (symbols.MarkNew(p))
                            OSDrawPointSymbol(dc, p.x, p.y, protectorStyle, color, symbolSize);
                    }
                    if (!hollowProtector)
                        plus = false;
                }
                if (m_bBarGraph) {
                    const int32_t left = p.x + barWidth * static_cast<int32_t>(i) - total / 2;
                    dc->FillSolidRect(
                        {left, std::min(p.y, baseY), left + barWidth, std::max(p.y, baseY)}, c);
                    plus = false;
                }
                if (plus && !outside(markArea, p) && !(wholePixels && p == lastPlus)) {
                    lastPlus = p;
                    if (marks.MarkNew(p)) {
                        dc->MoveTo(p.x - 1, p.y);
                        dc->LineTo(p.x + 2, p.y);
                        dc->MoveTo(p.x, p.y - 1);
                        dc->LineTo(p.x, p.y + 2);
                        dc->MoveTo(p.x, p.y);
                    }
                }
                if (yErrors || xErrors) {
                    // Error bars: the part was read point by point, with each point's row.
                    const auto [x, y] = points[k];
                    if (yErrors)
                        OSDrawErrorBar(x, y, column->GetErrorAmount((*rows)[k], yErrorColumn),
                                       true);
                    if (xErrors)
                        OSDrawErrorBar(x, y, base->GetErrorAmount((*rows)[k], xErrorColumn), false);
                }
            }
        }
        line.Flush();
    }
}

// In a loop of its own, which keeps the conversions apart from the drawing's calls.
void GUIGraphCartesian::TracePartPixels(const GXYPoints& points, const GAxisPixelScale& xScale,
                                        const GAxisPixelScale& yScale,
                                        std::vector<CanvasPoint>* pixels)
{
    pixels->resize(points.size());
    CanvasPoint* out = pixels->data();
    bool any = false;
    double low[2] = {0.0, 0.0};
    double high[2] = {0.0, 0.0};
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto [x, y] = points[k];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            out[k] = CanvasPoint{kNoPixel, kNoPixel};
            continue;
        }
        if (!any) {
            low[0] = high[0] = x;
            low[1] = high[1] = y;
            any = true;
        }
        low[0] = std::min(low[0], x);
        high[0] = std::max(high[0], x);
        low[1] = std::min(low[1], y);
        high[1] = std::max(high[1], y);
        out[k] =
            CanvasPoint{GDrawing::Clamp16(xScale.ToPixel(x)), GDrawing::Clamp16(yScale.ToPixel(y))};
    }
    if (any) {
        NoteTracedPoint(low[0], low[1]);
        NoteTracedPoint(high[0], high[1]);
    }
}

bool GUIGraphCartesian::HasValuesToMap(const GColumn& column)
{
    return column.GetRawValues().size() >= static_cast<std::size_t>(column.GetCellCount()) &&
           !column.IsTextColumn();
}

// The points FillXYPointsFrom gives are those of the rows where both cells are usable, by the
// data world's own rule (GAxisColumn). Every value is mapped in one loop without a branch, which runs in vector registers;
// a second keeps the pixels of the rows that give points, and their extent.
void GUIGraphCartesian::DirectTracePartPixels(const GColumn& base, const GColumn& column, int first,
                                              std::size_t count, const GAxisPixelScale& xScale,
                                              const GAxisPixelScale& yScale,
                                              std::vector<CanvasPoint>* pixels)
{
    const auto from = static_cast<std::size_t>(first);
    const double* xs = base.GetRawValues().subspan(from, count).data();
    const double* ys = column.GetRawValues().subspan(from, count).data();
    pixels->resize(count);
    CanvasPoint* out = pixels->data();
    // Copies of their own, which the stores through `out` cannot change: held in registers.
    const GAxisPixelScale toX = xScale;
    const GAxisPixelScale toY = yScale;
    for (std::size_t k = 0; k < count; ++k) {
        const double x = std::isfinite(xs[k]) ? xs[k] : 0.0;
        const double y = std::isfinite(ys[k]) ? ys[k] : 0.0;
        out[k] = CanvasPoint{toX.ToPixel16OfFinite(x), toY.ToPixel16OfFinite(y)};
    }
    const GAxisColumn xAxis(&base);
    const GAxisColumn yAxis(&column);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double low[2] = {kInfinity, kInfinity};
    double high[2] = {-kInfinity, -kInfinity};
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int row = first + static_cast<int>(k);
        const double x = xs[k];
        const double y = ys[k];
        if (!xAxis.IsUsable(row) || !yAxis.IsUsable(row))
            continue;
        out[kept++] = out[k];
        low[0] = std::min(low[0], x);
        high[0] = std::max(high[0], x);
        low[1] = std::min(low[1], y);
        high[1] = std::max(high[1], y);
    }
    pixels->resize(kept);
    if (kept > 0) {
        NoteTracedPoint(low[0], low[1]);
        NoteTracedPoint(high[0], high[1]);
    }
}

void GUIGraphCartesian::NoteTracedPoint(double x, double y)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (!os->m_bTracedAny) {
        os->m_TracedX[0] = os->m_TracedX[1] = x;
        os->m_TracedY[0] = os->m_TracedY[1] = y;
        os->m_bTracedAny = true;
        return;
    }
    os->m_TracedX[0] = std::min(os->m_TracedX[0], x);
    os->m_TracedX[1] = std::max(os->m_TracedX[1], x);
    os->m_TracedY[0] = std::min(os->m_TracedY[0], y);
    os->m_TracedY[1] = std::max(os->m_TracedY[1], y);
}

void GUIGraphCartesian::OSDrawErrorBar(double x, double y, double amount, bool vertical)
{
    if (!(amount > kSmallestErrorAmount))
        return;
    Canvas* dc = GetCartesianOSData()->m_pDC;
    const GPoint a =
        vertical ? ValueToPixel(x, y + amount, false) : ValueToPixel(x + amount, y, false);
    const GPoint b =
        vertical ? ValueToPixel(x, y - amount, false) : ValueToPixel(x - amount, y, false);
    Line(dc, a, b);
    const int32_t half = kErrorCap / 2;
    for (const GPoint& end : {a, b}) {
        if (vertical)
            Line(dc, GPoint(end.x - half, end.y), GPoint(end.x - half + kErrorCap, end.y));
        else
            Line(dc, GPoint(end.x, end.y - half), GPoint(end.x, end.y - half + kErrorCap));
    }
    const CanvasPoint p = GDrawing::ClampPoint16(ValueToPixel(x, y, false));
    dc->MoveTo(p.x, p.y);
}

// The fit box of the graph that fits this model, if any.
GUIHelperDataCurveFit* GUIGraphCartesian::FitBoxOfModel(int32_t modelID)
{
    for (GUIObject* object : GetSubordinateObjects())
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object);
            box != nullptr && box->GetFunctionID() == modelID)
            return box;
    return nullptr;
}

// Each model is evaluated at every second pixel column; outside the fitted range of its fit
// box the curve is dotted, a single pixel per column.
void GUIGraphCartesian::OSDrawFunctionTraces()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    const std::vector<int32_t> ids = GetFunctionTraceIDs();
    if (ids.empty())
        return;
    stSetClipRect clip(dc, GDrawing::ClampRect16(GetPlotRect()));
    GApplicationBrain* brain = GetApplicationBrain();
    const int32_t lineWidth = GDrawing::PointsToPixels(
        brain != nullptr ? brain->GetGraphLineWidth() : 1, os->m_bPrinting);
    for (int32_t id : ids) {
        auto* model = dynamic_cast<GFunctionModel*>(GetObjectPtrFromID(id));
        if (model == nullptr)
            continue;
        const GUIHelperDataCurveFit* fitBox = FitBoxOfModel(id);
        const Platform::COLORREF color = ColorToCOLORREF(model->GetColor());
        stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, lineWidth, color});
        bool first = true;
        for (int32_t px = os->m_Plot.left; px <= os->m_Plot.right; px += kModelColumnStep) {
            const double x = XPixelToValue(px);
            const double y = model->Evaluate(x);
            if (!std::isfinite(y))
                continue;
            const int32_t py = GDrawing::ClampPoint16(GPoint(px, YValueToPixel(y))).y;
            if (first) {
                dc->MoveTo(px, py);
            } else if (fitBox != nullptr && !fitBox->IsInFitRange(x)) {
                dc->MoveTo(px, py);
                dc->SetPixel(px, py, color);
            } else {
                dc->LineTo(px, py);
            }
            first = false;
        }
    }
}

// The area of each integral box shaded in its trace's colour, outlined by the pen in effect.
// Where pixels are whole, the polygon goes to the canvas as the joined line gives it: its points
// that follow each other along one pixel column or row reduced to a few, the same pixels. Points
// in no order (rows sorted by another column) reduce little: the fill of such a polygon is then
// found from its edges and painted as runs of pixels, and its outline drawn as a line.
void GUIGraphCartesian::OSDrawIntegralAreas()
{
    Canvas* dc = GetCartesianOSData()->m_pDC;
    const CanvasRect plot = GDrawing::ClampRect16(GetPlotRect());
    stSetClipRect clip(dc, plot);
    const bool wholePixels = dc->PaintsWholePixels() && dc->GetROP2() == Platform::R2_COPYPEN;
    for (GUIObject* object : GetSubordinateObjects()) {
        if (object->GetType() != GObjectTypeCode::kPageHelperDataIntegral)
            continue;
        const auto* box = dynamic_cast<GUIHelperDataIntegral*>(object);
        if (box == nullptr)
            continue;
        // The memory test first: the area's pixels may be as many as its points.
        CheckMemoryFailure();
        std::vector<CanvasPoint> polygon;
        AreaPolygonPixels(box->GetAreaPoints(), wholePixels, &polygon);
        if (polygon.empty())
            continue;
        const Platform::COLORREF color = ColorToCOLORREF(GetColumnColor(box->GetTraceColumnID()));
        if (!wholePixels ||
            !IsBeyondPainterPolygon(polygon.size(), plot,
                                    GetCartesianOSData()->m_nPainterCornersPerSidePixel)) {
            stSetBrush brush(dc, CanvasBrush::Solid(color));
            dc->Polygon(polygon);
            continue;
        }
        GPixelParityFill fill(plot);
        fill.AddPolygon(polygon);
        fill.ForEachRun([dc, color](const CanvasRect& run) { dc->FillSolidRect(run, color); });
        polygon.push_back(polygon.front());
        dc->Polyline(polygon);
    }
}

// A painter converts a polygon's every edge on every scan line it meets at once: beyond a few
// corners for each pixel of the plot's sides (8 serve), the edges are taken here, a scan line at
// a time.
bool GUIGraphCartesian::IsBeyondPainterPolygon(std::size_t corners, const CanvasRect& plot,
                                               std::size_t cornersPerSidePixel)
{
    const auto sides = static_cast<std::size_t>(std::max(0, plot.right - plot.left) +
                                                std::max(0, plot.bottom - plot.top));
    return corners > cornersPerSidePixel * std::max<std::size_t>(sides, 1);
}

void GUIGraphCartesian::AreaPolygonPixels(const std::vector<std::pair<double, double>>& points,
                                          bool join, std::vector<CanvasPoint>* polygon)
{
    GPixelColumnLine line(polygon, join);
    const GAxisPixelScale xScale = XPixelScale();
    const GAxisPixelScale yScale = YPixelScale();
    bool first = true;
    for (const auto& [x, y] : points) {
        const CanvasPoint p{GDrawing::Clamp16(xScale.ToPixel(x)),
                            GDrawing::Clamp16(yScale.ToPixel(y))};
        if (first)
            line.MoveTo(p);
        else
            line.LineTo(p);
        first = false;
    }
    line.Flush();
}

void GUIGraphCartesian::OSDrawRangeMarks()
{
    GCartesianOSData* os = GetCartesianOSData();
    Canvas* dc = os->m_pDC;
    const bool forward = m_dXMax > m_dXMin;
    const auto bracket = [&](const GRect& r, bool opening, int32_t inset) {
        if (opening) {
            dc->MoveTo(r.right, r.top + inset);
            dc->LineTo(r.left + inset, r.top + inset);
            dc->LineTo(r.left + inset, r.bottom - inset);
            dc->LineTo(r.right, r.bottom - inset);
        } else {
            dc->MoveTo(r.left, r.top + inset);
            dc->LineTo(r.right - inset, r.top + inset);
            dc->LineTo(r.right - inset, r.bottom - inset);
            dc->LineTo(r.left, r.bottom - inset);
        }
    };
    for (const GRangeMark& mark : os->m_RangeMarks) {
        const bool opening = mark.m_bStart == forward;
        {
            stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1,
                                       NamedColorToCOLORREF(GDrawing::kNamedColorBlack)});
            bracket(mark.m_Rect, opening, 0);
        }
        auto* box = dynamic_cast<GUIHelperData*>(GetObjectPtrFromID(mark.m_nBoxID));
        if (box == nullptr)
            continue;
        stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, 1, ColorToCOLORREF(box->GetTextColor())});
        bracket(mark.m_Rect, opening, 1);
    }
}

void GUIGraphCartesian::OSDrawCursorStatus()
{
    GCartesianOSData* os = GetCartesianOSData();
    if (!m_bShowCursorStatus)
        return;
    // The read-out is of the mouse on the screen: a print or a picture of the graph leaves it out.
    const GPage* page = CurrentPage();
    if (page == nullptr || !page->IsDrawingForScreen() || os->m_bPrinting)
        return;
    Canvas* dc = os->m_pDC;
    GColumn* base = ColumnOf(m_nBaseColumnID);
    const int xDigits = 1 + (base != nullptr ? base->GetPrecision() : 0);
    const int xFormat = base != nullptr && base->IsPrecisionDecimal() ? 1 : 2;
    bool yDecimal = false;
    const int yDigits = 1 + GetMaxPrecision(GetTraceIDs(), &yDecimal);
    const int yFormat = yDecimal ? 1 : 2;
    std::string text;
    const GDoublePoint v = PixelToValue(os->m_nMouseX, os->m_nMouseY, false);
    if (Within(v.x, m_dXMin, m_dXMax) && Within(v.y, m_dYMin, m_dYMax))
        text = " (" + NumberToText(v.x, xDigits, xFormat) + ", " +
               NumberToText(v.y, yDigits, yFormat) + ") ";
    if (HasSelection()) {
        const GDoubleRect s = GetSelectionRect();
        text += LoadResourceString(GStringID::kStringDx) + " " +
                NumberToText(std::fabs(s.right - s.left), xDigits, xFormat) + " " +
                LoadResourceString(GStringID::kStringDy) + " " +
                NumberToText(std::fabs(s.bottom - s.top), yDigits, yFormat);
    }
    if (text.empty())
        return;
    const CanvasRect& b = os->m_Bounds;
    os->m_CursorStatusBox = {b.left + 1, b.bottom - os->m_nTextHeight - 1,
                             b.left + 1 + GDrawing::GetTextWidth(dc, text), b.bottom - 1};
    DrawClippedText(dc, text, os->m_CursorStatusBox, kLeftLine);
}

namespace {

// The canvas for the XOR marks: the drawing's own, else the page's current one.
Canvas* MarkCanvas(GCartesianOSData* os, GPage* page)
{
    if (os != nullptr && os->m_pDC != nullptr)
        return os->m_pDC;
    return page != nullptr ? page->GetCDC() : nullptr;
}

}  // namespace

void GUIGraphCartesian::OSDrawExamineMarker(double x, bool /*interpolate*/)
{
    NoteExamineMarker(false, GetExamineMarkerPos(), IsExamineMarkerInterpolated());
    if (!Within(x, m_dXMin, m_dXMax))
        return;
    NoteExamineMarker(true, x, m_bInterpolate);
    Canvas* dc = MarkCanvas(GetCartesianOSData(), CurrentPage());
    if (dc == nullptr)
        return;
    stExcludeClipRegions clip(dc, GetBounds(), GetOpaqueFramesInFront(this));
    stSetROP rop(dc, Platform::R2_NOT);
    stSetBrush brush(dc, CanvasBrush::Null());
    const GRect plot = GetPlotRect();
    const int32_t px = GDrawing::ClampPoint16(GPoint(XValueToPixel(x), 0)).x;
    dc->MoveTo(px, plot.bottom);
    dc->LineTo(px, plot.top);

    std::set<std::pair<int32_t, int32_t>> marked;
    const auto mark = [&](double vx, double vy) {
        const CanvasPoint p = GDrawing::ClampPoint16(ValueToPixel(vx, vy, false));
        const bool inside =
            p.x >= plot.left && p.x < plot.right && p.y >= plot.top && p.y < plot.bottom;
        if (inside && marked.insert({p.x, p.y}).second)
            OSDrawSmallMarker(dc, p.x, p.y);
    };
    const std::vector<int32_t> models = GetFunctionTraceIDs();
    if (!(m_bInterpolate && !models.empty())) {
        for (const GTracePair& trace : GetColumnTraces()) {
            GDoublePoint point;
            if (m_bInterpolate) {
                if (InterpolateAt(trace.m_nTraceObjectID, x, &point))
                    mark(point.x, point.y);
                continue;
            }
            GColumn* base = ColumnOf(trace.m_nBaseColumnID);
            GColumn* column = ColumnOf(trace.m_nTraceObjectID);
            if (base == nullptr || column == nullptr)
                continue;
            const int row = base->FindClosestCell(x, 2);
            double y = 0.0;
            if (row < 0 || !column->GetValue(row, &y))
                continue;
            double bx = 0.0;
            if (!base->GetValue(row, &bx))
                bx = row + 1;
            mark(bx, y);
        }
    }
    if (m_bInterpolate)
        for (int32_t id : models)
            if (auto* model = dynamic_cast<GFunctionModel*>(GetObjectPtrFromID(id)))
                mark(x, model->Evaluate(x));
}

void GUIGraphCartesian::OSDrawTangentLine(double x)
{
    Canvas* dc = MarkCanvas(GetCartesianOSData(), CurrentPage());
    if (dc == nullptr)
        return;
    stExcludeClipRegions clip(dc, GetBounds(), GetOpaqueFramesInFront(this));
    stSetROP rop(dc, Platform::R2_NOT);
    stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, kTangentWidth, 0});
    std::set<std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>> drawn;
    for (const GTracePair& trace : GetColumnTraces()) {
        GColumn* base = ColumnOf(trace.m_nBaseColumnID);
        if (base == nullptr)
            continue;
        const int row = base->FindClosestCell(x, 2);
        if (row < 0)
            continue;
        double slope = 0.0;
        GDoublePoint point;
        const bool found = m_bInterpolate
                               ? GetSlopeAtX(trace.m_nTraceObjectID, x, &slope, &point)
                               : GetSlopeAtRow(trace.m_nTraceObjectID, row, &slope, &point);
        if (!found)
            continue;
        GPoint a;
        GPoint b;
        GetTangentSegment(slope, point.x, point.y, &a, &b);
        if (drawn.insert({{a.x, a.y}, {b.x, b.y}}).second)
            Line(dc, a, b);
        NoteTangentLine(true, x);
    }
}
