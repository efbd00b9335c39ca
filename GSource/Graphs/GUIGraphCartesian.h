// GUIGraphCartesian: the x-y graph (object type 39, element PageGraphCartesian). It plots trace
// pairs against a base column inside a window of four limits, each axis scaled by its own
// mode (0 Autoscale, 1 From 0, 2 Manual), with a zoom history, one-step scrolling, grouped
// graphs that share their x limits, the examine, tangent and interpolate tools, result boxes
// made by the tool commands, an options record, and drops from the data browser.
//
// Its operations are spread over files: GUIGraphCartesian.cpp (life, options, copying,
// stream, dump, drops), GUIGraphCartesianScale.cpp (limits, mapping, ticks, autoscale, zoom,
// scrolling, limit texts, group coupling) and GUIGraphCartesianTools.cpp (messages and tool
// commands). The drawing and the mouse belong to its window half.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Data/GTracePair.h"
#include "GSource/Graphs/GAxisPixelScale.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GTickLayout.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GZoomRecord.h"

class GColumn;
class GUIHelperDataCurveFit;
struct GCartesianOSData;

// How an axis is scaled; kEachAxisOwnMode is only an argument of Autoscale.
enum GAutoscaleMode : int32_t {
    kAutoscaleAutoscale = 0,
    kAutoscaleFrom0 = 1,
    kAutoscaleManual = 2,
    kAutoscaleEachAxisOwnMode = 3,
};

// The answer of the option checks.
enum GOptionsProblem : int32_t {
    kOptionsProblemNone = 0,
    kOptionsProblemXLimitsEqual = 1,
    kOptionsProblemYLimitsEqual = 2,
    kOptionsProblemNoXColumn = 3,
    kOptionsProblemNoYColumn = 4,
};

// Where a point lies for a drop: -1 outside, 0 the plot, 1 the x-axis strip, 2 the y-axis
// strip.
enum GDropZone : int32_t {
    kDropZoneNone = -1,
    kDropZonePlot = 0,
    kDropZoneXAxis = 1,
    kDropZoneYAxis = 2,
};

class GUIGraphCartesian : public GUIGraph, public GInPlaceEditorClient {
public:
    // The width of the axis strips that take drops, in pixels beyond the plot's edge.
    static constexpr int32_t kAxisDropStrip = 15;
    // A selection zoom smaller than this in either direction, in pixels, is refused.
    static constexpr int32_t kSmallestZoom = 5;
    // The on-screen length of a tangent mark, in pixels.
    static constexpr int32_t kTangentLength = 50;
    // Values beyond this many window spans outside the limits are drawn at that distance.
    static constexpr double kPixelBandSpans = 10.0;

    GUIGraphCartesian();
    explicit GUIGraphCartesian(GStdObject* source);
    GUIGraphCartesian(int32_t type, GStdObject* parent);
    ~GUIGraphCartesian() override;

    // ---- Life, options, copying ----
    void Initialize() override;
    static GCartesianGraphOptions MakeDefaultOptions();
    GCartesianGraphOptions GetOptions();
    // Applies the flagged values in one options bracket; autoscales when the axes changed.
    void SetOptions(const GCartesianGraphOptions& options);
    static GOptionsProblem ValidateOptions(const GCartesianGraphOptions& options);
    static GOptionsProblem ValidateXAxisOptions(const GXAxisOptions& x);
    static GOptionsProblem ValidateYAxisOptions(const GYAxisOptions& y);
    void CopyFrom(GStdObject* source) override;
    // Made blank, without the newest graph's look, and filled from this graph.
    GStdObject* Clone() override { return CloneAs<GUIGraphCartesian>(); }
    // Nothing is pasted into a graph.
    bool PasteData(int32_t kind, void* data) override;

    // ---- Stream and dump ----
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void DebugTrace() override;
    // The trace pairs of a GraphPlotTraceIDPairs text: at most the pairs present, none for a
    // count below 1, a half pair dropped.
    static std::vector<GTracePair> ParseTracePairs(const std::string& text);
    static std::string TracePairsText(const std::vector<GTracePair>& pairs);

    // ---- Messages and tools ----
    int32_t Message(int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override;
    void ToolCommand(int32_t message);
    // The examine box exists exactly while examine or tangent is on.
    void UpdatePointsTangentBox();
    // A new examine box on the graph, sized and placed; null when none could be made.
    GUIHelper* MakePointsTangentBox();
    // One box of the type per column trace chosen; the IDs of the new boxes.
    std::vector<int32_t> CreateResultBoxes(int32_t type);
    int32_t OnShowPointsOrTangent(double x);
    void OptionsChanged() override;
    void OnChangeOldIDToNewID(const GIDRemapPair& ids);
    // The ends of the tangent mark at (x, y) with the slope: a fixed on-screen length in the
    // slope's on-screen direction.
    void GetTangentSegment(double slope, double x, double y, GPoint* start, GPoint* end);

    // ---- Traces and flags (graph operations) ----
    int32_t GetBaseColumnID() const override { return m_nBaseColumnID; }
    // Pairs every trace anew with the new base.
    void SetBaseColumnID(int32_t id, bool listen) override;
    std::vector<GTracePair> GetTraces() const override { return m_Traces; }
    void SetTraces(std::vector<GTracePair> traces, bool listen) override;
    void ClearTraces() override { m_Traces.clear(); }
    double GetExamineX() const override;
    GValueRange GetTraceXRange(int32_t traceID) override;
    double GetXUnitsPerPixel() const override { return m_dXUnitsPerPixel; }
    double GetYUnitsPerPixel() const { return m_dYUnitsPerPixel; }
    bool GetInterpolate() const override { return m_bInterpolate; }
    void SetInterpolate(bool on) override { m_bInterpolate = on; }
    bool GetShowTangent() const override { return m_bShowTangent; }
    // Turning the tangent off forgets the drawn tangent.
    void SetShowTangent(bool on) override;
    bool GetShowPointProtectors() const override { return m_bShowPointProtectors; }
    void SetShowPointProtectors(bool on) override { m_bShowPointProtectors = on; }
    bool GetShowBaseErrorBars() const override { return m_bShowBaseErrorBars; }
    void SetShowBaseErrorBars(bool on) override { m_bShowBaseErrorBars = on; }
    bool GetShowTraceErrorBars() const override { return m_bShowTraceErrorBars; }
    void SetShowTraceErrorBars(bool on) override { m_bShowTraceErrorBars = on; }
    bool GetConnectLines() const { return m_bConnectLines; }
    void SetConnectLines(bool on) { m_bConnectLines = on; }
    bool GetBarGraph() const { return m_bBarGraph; }
    void SetBarGraph(bool on) { m_bBarGraph = on; }
    bool GetShowCursorStatus() const { return m_bShowCursorStatus; }
    void SetShowCursorStatus(bool on) { m_bShowCursorStatus = on; }
    int32_t GetMajorTickStyle() const { return m_nMajorTickStyle; }
    void SetMajorTickStyle(int32_t style) { m_nMajorTickStyle = style; }
    GRGBColor GetMajorTickColor() const { return m_MajorTickColor; }
    void SetMajorTickColor(const GRGBColor& color) { m_MajorTickColor = color; }
    int32_t GetMinorTickStyle() const { return m_nMinorTickStyle; }
    void SetMinorTickStyle(int32_t style) { m_nMinorTickStyle = style; }
    GRGBColor GetMinorTickColor() const { return m_MinorTickColor; }
    void SetMinorTickColor(const GRGBColor& color) { m_MinorTickColor = color; }
    std::string GetYLabel() const { return m_YLabel; }
    void SetYLabel(const std::string& label) { m_YLabel = label; }

    // ---- Limits ----
    double GetXMin() const { return m_dXMin; }
    double GetXMax() const { return m_dXMax; }
    double GetYMin() const { return m_dYMin; }
    double GetYMax() const { return m_dYMax; }
    // The setters clamp the magnitude; a changed x limit of a grouped graph is announced
    // (kGraphXMinChange, kGraphXMaxChange) so that the group follows.
    void SetXMin(double value);
    void SetXMax(double value);
    void SetYMin(double value) { m_dYMin = ClampLimit(value); }
    void SetYMax(double value) { m_dYMax = ClampLimit(value); }
    void SetXRange(double min, double max);
    void SetYRange(double min, double max);
    // left x min, top y min, right x max, bottom y max.
    void SetLimits(const GDoubleRect& limits);
    GDoubleRect GetLimits() const;
    GDoubleRect GetAxisLimits() const override { return GetLimits(); }
    GValueRange GetXRange() const override { return {m_dXMin, m_dXMax}; }
    int32_t GetXAutoscaleMode() const { return m_nXAutoscaleMode; }
    void SetXAutoscaleMode(int32_t mode) { m_nXAutoscaleMode = mode; }
    int32_t GetYAutoscaleMode() const { return m_nYAutoscaleMode; }
    void SetYAutoscaleMode(int32_t mode) { m_nYAutoscaleMode = mode; }

    // ---- Mapping between values and pixels of the plot rectangle ----
    // The data units per pixel from the plot size; a zero size keeps the old value.
    void UpdateScale();
    // -1 while the scale is 0 or for a value that is not a number; otherwise the pixel,
    // with values held within ten window spans of the limits and the result saturated.
    int32_t XValueToPixel(double x) const;
    int32_t YValueToPixel(double y) const;
    // The same mappings, to be kept while many points are mapped.
    GAxisPixelScale XPixelScale() const;
    GAxisPixelScale YPixelScale() const;
    double XPixelToValue(int32_t px) const;
    double YPixelToValue(int32_t py) const;
    using GUIGraph::PixelToValue;
    using GUIGraph::ValueToPixel;
    GPoint ValueToPixel(double x, double y, bool refresh) override;
    GDoublePoint PixelToValue(int32_t px, int32_t py, bool refresh) override;
    int32_t XDistanceToPixels(double dx, bool refresh) override;
    double PixelsToXDistance(int32_t n, bool refresh);
    double PixelsToYDistance(int32_t n, bool refresh);
    double PixelsToValueDistance(int32_t n, bool refresh) override;

    // ---- Ticks ----
    // The major ticks of both axes for the current limits; the minor count the x run leaves
    // is where the y run starts.
    void UpdateTicks();
    std::vector<double> GetXTicks() const { return m_XTicks; }
    std::vector<double> GetYTicks() const { return m_YTicks; }
    int32_t GetXMinorTickCount() const { return m_nXMinorTicks; }
    void SetXMinorTickCount(int32_t count) { m_nXMinorTicks = count; }
    int32_t GetYMinorTickCount() const { return m_nYMinorTicks; }
    void SetYMinorTickCount(int32_t count) { m_nYMinorTicks = count; }
    // 0 with fewer than four major ticks.
    double GetXMinorStep() const;
    double GetYMinorStep() const;
    // The first and last major ticks within the limits (see the definition for the fallbacks).
    GValueRange GetXTickSpan() const;
    GValueRange GetYTickSpan() const;
    GTickLayout GetTickLayout(const GRect& plot, bool force);

    // ---- Autoscale, zoom, scrolling ----
    void Autoscale(int32_t mode) override;
    // Half the smallest spacing of the distinct x values of all traces; 0.5 with fewer than
    // two.
    double GetBarWidth() const;
    void ZoomIn();
    void ZoomOut();
    int32_t GetZoomDepth() const { return static_cast<int32_t>(m_ZoomStack.size()); }
    void ClearZoomStack() { m_ZoomStack.clear(); }
    std::vector<GZoomRecord> GetZoomStack() const { return m_ZoomStack; }
    void SetZoomStack(const std::vector<GZoomRecord>& stack) { m_ZoomStack = stack; }
    // By one minor step of the axis.
    void ScrollXLeft();
    void ScrollXRight();
    void ScrollYUp();
    void ScrollYDown();
    // What the axis editor shows at the ends of the axes.
    std::string GetXMinText() const;
    std::string GetXMaxText() const;
    std::string GetYMinText() const;
    std::string GetYMaxText() const;

    // ---- Graphs of one group ----
    void OnLinkedXLimitChange(GUIGraphCartesian* other, bool isMin);
    void OnLinkedSelectionChange(GUIGraphCartesian* other);
    bool HasDataLeftOfView(int32_t traceID) const;
    bool HasDataRightOfView(int32_t traceID) const;

    // ---- Drag and drop ----
    GDropZone GetDropZone(int32_t px, int32_t py) const;
    void UpdateDropHilite(int32_t px, int32_t py) override;
    void ShowDropHilite(int32_t zone) override;
    void HideDropHilite() override;
    int32_t GetDropHiliteZone() const { return m_nDropHiliteZone; }
    bool CanAcceptDataDrop(int32_t kind, const std::vector<GObjectRef>* refs, int32_t px,
                           int32_t py) const;
    // items: the std::vector<GObjectRef> of the dragged data-browser items.
    bool Drop(int32_t kind, void* items, int32_t px, int32_t py) override;

    // ---- Window half: drawing (GUIGraphCartesian_OS.cpp) ----
    bool OSInitialize() override;
    void OSDestroy() override;
    void OSDraw() override;
    // Also forgets the kept picture, which no longer shows the graph.
    void OSInvalidate() override;
    // The graph's area is drawn again from its kept picture: for changes of what is drawn
    // over it (the examine and tangent marks and their box), not of the graph itself.
    void InvalidateKeepingPicture();
    // The handles of a selection are drawn over the kept picture.
    void InvalidateSelection() override;
    // XOR drawings: a second identical call erases the first.
    void OSDrawExamineMarker(double x, bool interpolate) override;
    void OSDrawTangentLine(double x) override;
    // The record of the last drawing; null before OSInitialize.
    GCartesianOSData* GetCartesianOSData() const;
    static constexpr double kTickLengthInches = 0.14;

    // ---- Window half: mouse (GUIGraphCartesian_OSMouse.cpp) ----
    // The active area under the point by the last drawing's rectangles (GCartesianHitArea);
    // notes the result box of a range mark hit.
    int32_t HitTestArea(int32_t x, int32_t y);
    int32_t GetAreaCursorType(int32_t code, const GMouseEvent* event);
    int32_t GetCursorType(int32_t code, const GMouseEvent* event) override;
    // By the drop zone under the point; asked by whatever drags data over the graph.
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;
    int32_t OSMouse(int32_t message, GMouseEvent* event) override;
    // The graph's context menu as data: registered under kContextMenu,
    // its column popup refilled with the graph's columns whenever the menu is asked for.
    static constexpr int32_t kContextMenu = 1043;
    static std::vector<GPopupMenuItem> MakeContextMenuItems(std::vector<int32_t> columns);
    std::vector<GPopupMenuItem> GetContextMenuItems() const;
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    // A double click: the options sheet for this graph, except over the end labels, the
    // arrows and the axis titles, whose presses have their own actions.
    void EditOptions(int32_t x, int32_t y) override;
    // One scroll step of the held axis arrow.
    void OnScrollTimer();
    void OnViewTimer() override { OnScrollTimer(); }

    // ---- Window half: the axis-limit editor (GUIGraphCartesian_OSEdit.cpp) ----
    void OSBeginEdit(const std::string& initialText) override;
    void OSEndEdit(bool keep) override;
    void OSKeyEvent(int32_t key) override;
    void OnEditorKey(int32_t virtualKey) override { OSKeyEvent(virtualKey); }
    GInPlaceEditor* GetLimitEditor() const;

private:
    void OnButtonDown(const GMouseEvent& event);
    void OnMouseMove(const GMouseEvent& event);
    void OnButtonUp(const GMouseEvent& event);
    // The strip along the bottom where the cursor-status text is drawn.
    void InvalidateCursorStatus();
    void StretchAxis(bool isX, const GDoublePoint& v, const GMouseEvent& event);
    void StopScrollTimer();
    // The limit of the edited end set from the typed text after the checks; true when set.
    bool ApplyTypedLimit(int32_t area, const std::string& text);
    void LayoutPlotArea();
    void OSDrawContent(bool keepPicture);
    bool CanKeepPicture(const Platform::Canvas* dc) const;
    // The pixels the graph paints on the screen, which its kept picture stands for.
    Platform::CanvasRect PictureArea() const;
    std::string MakePictureKey();
    void OSDrawTicksAndLabels();
    void OSDrawAxisTitles();
    void OSDrawSelection(bool force);
    void OSDrawGridAndAxes();
    void OSDrawGridLines(bool vertical);
    void OSDrawTraces();
    // On paper, traces through more points than the printer's dots across the plot are printed
    // as an image of the dots they cover; false when they are to be drawn as lines.
    bool OSDrawDenseTracesAsDots();
    // The rows of all column traces (the shorter column of each pair).
    int64_t CountTracedRows() const;
    void NoteTracedPoint(double x, double y);
    // The pixels of a part of a trace, kNoPixel for a point that is not a finite pair; notes
    // the extent of the finite ones.
    void TracePartPixels(const std::vector<std::pair<double, double>>& points,
                         const GAxisPixelScale& xScale, const GAxisPixelScale& yScale,
                         std::vector<Platform::CanvasPoint>* pixels);
    // Whether a column keeps every row's value and is not a text column (whose rows lie at
    // 1, 2, 3 ...): its points are then read straight from its values.
    static bool HasValuesToMap(const GColumn& column);
    // The pixels of rows first .. first + count - 1 of two such columns, of the rows where both
    // cells are valid finite numbers (the points FillXYPointsFrom gives), as TracePartPixels
    // makes them; notes their extent.
    void DirectTracePartPixels(const GColumn& base, const GColumn& column, int first,
                               std::size_t count, const GAxisPixelScale& xScale,
                               const GAxisPixelScale& yScale,
                               std::vector<Platform::CanvasPoint>* pixels);
    void OSDrawAxisArrows();
    void OSDrawErrorBar(double x, double y, double amount, bool vertical);
    void OSDrawFunctionTraces();
    GUIHelperDataCurveFit* FitBoxOfModel(int32_t modelID);
    void OSDrawIntegralAreas();
    // Whether a polygon of so many corners over the plot is filled here rather than by the
    // canvas.
    static bool IsBeyondPainterPolygon(std::size_t corners, const Platform::CanvasRect& plot,
                                       std::size_t cornersPerSidePixel);
    // An area polygon's points (values) as pixels, appended to `polygon`; with `join`, those
    // along one pixel column or row reduced as a joined line reduces them.
    void AreaPolygonPixels(const std::vector<std::pair<double, double>>& points, bool join,
                           std::vector<Platform::CanvasPoint>* polygon);
    void OSDrawRangeMarks();
    void OSDrawCursorStatus();
    static double ClampLimit(double value);
    // Announces a changed x limit to the group, unless this is an undo snapshot.
    void AnnounceXLimit(int32_t message);
    void AutoscaleAxis(double lo, double hi, int32_t mode, bool isX, bool* changed);
    void AfterZoom();
    void ScrollBy(double dx, double dy);
    double MinorStepOf(const std::vector<double>& ticks, int32_t count) const;
    std::string XLimitText(double value) const;
    bool HasDataBeyondView(int32_t traceID, bool left) const;
    GColumn* BaseColumn() const;
    void ApplyGraphPart(const GCartesianGraphPart& part);
    bool ApplyXAxisPart(const GXAxisOptions& x);
    bool ApplyYAxisPart(const GYAxisOptions& y);
    void KeepDataColumnTracesOnly();
    // The defaults of the cartesian fields, then, when asked, the look of the newest graph.
    void InitializeFields(bool lookLikeNewestGraph);
    // The new fit boxes among the IDs become linear fits.
    void MakeLinearFits(const std::vector<int32_t>& boxIDs);
    void DropColumns(std::vector<int> ids, GDropZone zone);
    void ReportUnpairedColumns(const std::vector<int>& failed);

    int32_t m_nBaseColumnID = 0;
    std::vector<GTracePair> m_Traces;
    bool m_bShowTraceErrorBars = false;
    bool m_bShowBaseErrorBars = false;
    bool m_bShowPointProtectors = false;
    bool m_bConnectLines = false;
    bool m_bBarGraph = false;
    bool m_bShowTangent = false;
    bool m_bInterpolate = false;
    bool m_bShowCursorStatus = false;
    int32_t m_nMajorTickStyle = 0;
    GRGBColor m_MajorTickColor;
    int32_t m_nMinorTickStyle = 0;
    GRGBColor m_MinorTickColor;
    int32_t m_nXMinorTicks = 0;
    int32_t m_nYMinorTicks = 0;
    double m_dXMin = 0.0;
    double m_dXMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYMax = 0.0;
    std::vector<double> m_XTicks;
    std::vector<double> m_YTicks;
    std::vector<GZoomRecord> m_ZoomStack;
    double m_dXUnitsPerPixel = 0.0;
    double m_dYUnitsPerPixel = 0.0;
    std::string m_YLabel;
    int32_t m_nXAutoscaleMode = kAutoscaleAutoscale;
    int32_t m_nYAutoscaleMode = kAutoscaleAutoscale;
    int32_t m_nDropHiliteZone = kDropZoneNone;
};

// The Graph Options sheet on a copy of the record; the record takes the edits only on OK.
bool RunCartesianGraphOptionsSheet(GCartesianGraphOptions& options);
