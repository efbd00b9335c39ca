// GUIGraph: the base of the graph page objects (cartesian, histogram, FFT). It adds to the page
// object what every graph shares: a title with its colour, the plot rectangle in pixels, the
// selection rectangle in data units, the examine read-out with the bookkeeping of the inverted
// examine marker and tangent line, the ShowPoints and ShowLegend flags, and the virtual
// operations through which the page, the data world, the result boxes and the shell reach any
// graph: base column and trace pairs, display flags, the value-to-pixel mapping, autoscale and
// drop highlighting.
//
// The base keeps neither the base column nor the traces: each kind stores or derives them and
// overrides the accessors; every trace operation here works through them. The base answers
// every operation with a neutral value, so a kind overrides only what it has.
//
// Its operations are spread over several files: GUIGraph.cpp (the object, trace bookkeeping,
// validation, messages, stream), GUIGraphTicks.cpp (ticks, label decimals, nice bounds),
// GUIGraphValues.cpp (values at x, slopes, examine cursor, selection), GUIGraphCurveFit.cpp
// (the curve-fit command) and GUIGraph_OS.cpp (point symbols, title, marker, invalidation).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GKeyCode.h"
#include "GSource/Core/GPoint.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "GSource/Data/GExaminedGraph.h"
#include "GSource/Data/GTracePair.h"
#include "GSource/Graphs/GRangeMark.h"
#include "GSource/Graphs/GTableSelectionRecord.h"
#include "GSource/PageObjects/GUIObject.h"
#include "Platform/Canvas.h"

class GDataExamine;
class GOSWindow;
class GUIHelper;
struct GNonPageRefsRequest;

// A (minimum, maximum) pair of values in data units.
using GValueRange = std::pair<double, double>;

class GUIGraph : public GUIObject, public GExaminedGraph {
public:
    // A graph's smallest width and height, in inches.
    static constexpr double kGraphMinimumSize = 2.0;
    // A new graph's width and height, in inches.
    static constexpr double kGraphDefaultWidth = 6.0;
    static constexpr double kGraphDefaultHeight = 4.0;

    // An unfilled snapshot copy.
    GUIGraph();
    GUIGraph(int32_t type, GStdObject* parent);
    // The page-object copy of the source, then the graph's title and title colour.
    explicit GUIGraph(GStdObject* source);
    ~GUIGraph() override;

    // ---- Base-object and page-object operations ----
    // The page-object part, then the title and its colour; nothing else of the base.
    void CopyFrom(GStdObject* source) override;
    // See the message list in GUIGraph.cpp; every other message goes to the page object.
    int32_t Message(int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override;
    void DebugTrace() override;
    bool OSInitialize() override { return true; }
    // The page object's elements, then the title, its colour and the five display flags.
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void PrepareForRead() override;
    // Only items dragged from the data browser (kind 2).
    bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y) override;
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;
    // Any click inside the graph is an interior hit.
    bool HitTestInterior(const GMouseEvent* event) override;
    // The examine cursor and the cursor-status text follow the mouse with no button held.
    bool WantsMouseMoves() override { return true; }
    GDoublePoint GetMinimumSize() override;
    void Initialize() override;
    // 6 by 4 inches at the current page's next-object position.
    void SetDefaultBounds() override;
    // Drops base columns that are gone and traces that no longer pair with the base.
    void ValidateReferences() override;
    void OSInvalidate() override;
    void OSDestroy() override {}
    void OSUpdateFromOSData(int32_t) override {}

    // ---- Operations the kinds override ----
    // A pixel point while items are dragged over the graph.
    virtual void UpdateDropHilite(int32_t x, int32_t y);
    virtual void ShowDropHilite(int32_t zone);
    virtual void HideDropHilite();
    virtual int32_t GetBaseColumnID() const;
    // Stores nothing here; with listen, the graph listens to the column.
    virtual void SetBaseColumnID(int32_t id, bool listen);
    virtual std::vector<GTracePair> GetTraces() const;
    virtual void SetTraces(std::vector<GTracePair> traces, bool listen);
    virtual void ClearTraces();
    virtual double GetExamineX() const;
    virtual GValueRange GetTraceXRange(int32_t traceID);
    // Steps the examine cursor by one pixel's worth of x, or to the next data x; answers 0.
    virtual int32_t MoveExamineByKey(bool forward);
    virtual double GetXUnitsPerPixel() const;
    bool GetInterpolate() const override;
    virtual void SetInterpolate(bool on);
    virtual bool GetShowTangent() const;
    virtual void SetShowTangent(bool on);
    // Whether the examine read-out is on, shown by the main window as a check mark: the examine
    // tool is the show-points flag.
    virtual bool IsExamineOn() const { return m_bShowPoints; }
    virtual bool GetShowPointProtectors() const;
    virtual void SetShowPointProtectors(bool on);
    virtual bool GetShowBaseErrorBars() const;
    virtual void SetShowBaseErrorBars(bool on);
    virtual bool GetShowTraceErrorBars() const;
    virtual void SetShowTraceErrorBars(bool on);
    virtual GValueRange GetXRange() const;
    // The axis limits in data units: left, top, right, bottom.
    virtual GDoubleRect GetAxisLimits() const;
    // With refresh the kind recomputes its mapping from its plot rectangle and limits first.
    virtual GPoint ValueToPixel(const GDoublePoint& value, bool refresh);
    virtual GPoint ValueToPixel(double x, double y, bool refresh);
    virtual GDoublePoint PixelToValue(const GPoint& pixel, bool refresh);
    virtual GDoublePoint PixelToValue(int32_t px, int32_t py, bool refresh);
    virtual double PixelsToValueDistance(int32_t pixels, bool refresh);
    virtual int32_t XDistanceToPixels(double dx, bool refresh);
    // Mode 3 scales each axis as its own stored mode says.
    virtual void Autoscale(int32_t mode);
    // A tick of the view's timer 200 for the graph that registered it.
    virtual void OnViewTimer();
    // The shown data objects and their sources (shared data only); answers 0.
    virtual int32_t GetNonPageRefs(GNonPageRefsRequest* request);
    // Autoscale when asked, tell the listeners, and validate at idle time.
    virtual void NotifyGraphChanged(int32_t message, void* data, bool autoscale);
    virtual void OSDrawDropHilite(bool show);
    // Inverted: drawing twice erases.
    virtual void OSDrawExamineMarker(double x, bool interpolate);
    virtual void OSDrawTangentLine(double x);

    // ---- Fields ----
    std::string GetTitle() const { return m_Title; }
    void SetTitle(const std::string& title) { m_Title = title; }
    GRGBColor GetTitleColor() const { return m_TitleColor; }
    void SetTitleColor(const GRGBColor& color) { m_TitleColor = color; }
    bool HasSelection() const { return m_bSelectionShown; }
    void SetHasSelection(bool shown) { m_bSelectionShown = shown; }
    GDoubleRect GetSelectionRect() const { return m_SelectionRect; }
    // The setters of the flags only store; every caller redraws.
    bool GetShowPoints() const { return m_bShowPoints; }
    void SetShowPoints(bool on) { m_bShowPoints = on; }
    bool GetShowLegend() const { return m_bShowLegend; }
    void SetShowLegend(bool on) { m_bShowLegend = on; }
    GRect GetPlotRect() const { return m_PlotRect; }
    void SetPlotRect(const GRect& rect) { m_PlotRect = rect; }
    bool IsPreview() const { return m_bPreview; }
    // A preview graph is drawn inside a dialog control, not on a page.
    void SetHostedInButton(bool preview) { m_bPreview = preview; }
    GOSWindow* GetHostButton() const { return m_pPreviewWnd; }
    void SetHostButton(GOSWindow* window) { m_pPreviewWnd = window; }
    // Null until the examine cursor is first placed.
    GDataExamine* GetExamine() const { return m_pExamine.get(); }
    // Copies the read-out into the graph's own.
    void SetExamine(const GDataExamine& examine);
    bool IsExamineMarkerDrawn() const { return m_bExamineMarkerDrawn; }
    double GetExamineMarkerPos() const { return m_ExamineMarkerPos; }
    bool IsExamineMarkerInterpolated() const { return m_bExamineMarkerInterpolated; }
    // What the kind's drawing put on the screen: the owner of a mark erases it by drawing it
    // again at the stored place.
    void NoteExamineMarker(bool drawn, double x, bool interpolated);
    bool IsTangentDrawn() const { return m_bTangentDrawn; }
    double GetTangentPos() const { return m_TangentPos; }
    void NoteTangentLine(bool drawn, double x);

    // ---- Traces (through the kind's accessors) ----
    // Adds (trace, base); with base 0 the base is found from the graph's base column. True
    // when the trace is (now) plotted.
    bool AddTrace(int32_t traceID, int32_t baseID = 0);
    void RemoveTrace(int32_t traceID);
    void SetTracesFromIDs(const std::vector<int32_t>& ids);
    // Data sets, columns and models dropped or announced: the first data set replaces the
    // traces; columns and models are added.
    void AddDataObjects(const std::vector<int32_t>* ids, bool firstOnly);
    bool IsTrace(int32_t id) const;
    int32_t CountTraces() const;
    std::vector<GTracePair> GetColumnTraces() const;
    int32_t CountColumnTraces() const;
    int32_t GetBaseColumnForTrace(int32_t traceID) const;
    std::vector<int32_t> GetBaseIDs() const;
    std::vector<int32_t> GetTraceIDs() const;
    std::vector<int32_t> GetColumnTraceIDs() const;
    // One per pair, repeats kept.
    std::vector<int32_t> GetFunctionTraceIDs() const;
    std::vector<int32_t> GetDistinctFunctionTraceIDs() const;
    // Each pair's base, then its trace; distinct and non-zero, in the order first seen.
    std::vector<int32_t> GetColumnIDs() const;
    // The base column's name with its units; empty when the base is not a column.
    std::string GetBaseColumnName() const;
    GRGBColor GetColumnColor(int32_t columnID) const;
    // The highest display precision among the data objects; decimal from the one that gave
    // it (later ones win ties). 0 and decimal without a data object.
    static int32_t GetMaxPrecision(const std::vector<int32_t>& ids, bool* decimal);
    void UpdateLegendHelper();
    void ShowLegendHelper();
    void HideLegendHelper();
    // The trace column of the curve-fit box whose model is the function; 0 when none.
    int32_t GetFitTraceForFunction(int32_t functionID);
    // Attaches a new result box to the graph at the next free place of its cascade, selects
    // it and, unless its range was chosen, gives a range box the trace's whole x range.
    void PlaceNewHelper(GUIHelper* box, int32_t traceID);
    // The end marks of the range boxes listening to the graph whose ends lie inside the axis
    // limits, in listener order.
    std::vector<GRangeMark> GetRangeMarks();

    // ---- Validation and notices ----
    // References, autoscale, stale result boxes removed, then kGraphTracesChanged.
    void Validate();
    // Tags each range result box whose trace no longer pairs with its base column.
    void TagInvalidHelpers();
    // The page that holds the graph, whichever page is shown, deletes its tagged result boxes
    // and repaints. With recordUndo the page first records them into the newest undo step, the
    // step of the command that left them without their columns.
    void DeleteTaggedHelpers(bool recordUndo);
    void OnObjectDeleted(int32_t id);
    void OnDataColumnErrorOn(GStdObject* column);
    // A result box of this graph was closed: its tool goes off.
    void OnHelperClosed(int32_t boxID);
    void OnNewDataObjectsAdded(const std::vector<int32_t>* ids);
    void OnExamineChanged(const GDataExamine* examine);

    // ---- Ticks, label decimals and nice bounds ----
    // The major ticks bracketing [a, b] (descending when a > b) at 1, 2 or 5 times a power of
    // ten; the minor count is the number of minor ticks between two major ones. Empty, minor
    // unchanged, when the range is empty or not finite.
    static std::vector<double> ComputeTicks(double a, double b, int32_t* minorCount);
    static int32_t GetLabelDecimals(double first, double last);
    // A text axis column labels its row positions; otherwise numbers with the decimals of the
    // span.
    static std::vector<std::string> MakeTickLabels(const std::vector<double>& ticks,
                                                   int32_t axisColumnID);
    // The bounds widened onto the minor-tick grid; a bound of exactly 0 stays.
    static GValueRange ComputeNiceBounds(double lo, double hi);

    // ---- Values at x and slopes (column traces) ----
    bool FindBracketingPoints(int32_t traceID, double x, int32_t* below, int32_t* above) const;
    bool InterpolateAt(int32_t traceID, double x, GDoublePoint* point) const;
    bool GetSlopeAtX(int32_t traceID, double x, double* slope, GDoublePoint* point) const;
    bool GetSlopeAtRow(int32_t traceID, int32_t row, double* slope, GDoublePoint* point) const;
    double GetXRangeWidth() const;
    static bool GetPointXBounds(int32_t baseID, int32_t traceID, GDoublePoint* min,
                                GDoublePoint* max);
    GRect ValueRectToPixelRect(const GDoubleRect& rect, bool refresh);
    GDoublePoint ValueToPageInches(double x, double y, bool refresh);
    bool IsInsideLimits(double x, double y) const;

    // ---- Examine cursor ----
    void SetExamineX(double x, bool syncGroup);
    int32_t HandleKey(GKeyCode key);

    // ---- Selection ----
    int32_t SetSelectionRect(const GDoubleRect& rect, bool notify);
    void SetSelectionFromPixels(int32_t px1, int32_t py1, int32_t px2, int32_t py2, bool notify);
    void SetSelectionFromValueAndPixel(double x1, double y1, int32_t px2, int32_t py2, bool notify);
    void SetSelectionFromTable(const GTableSelectionRecord& record);

    // ---- Curve fit ----
    // 0 without a column trace, else 1 (also when cancelled).
    int32_t StartCurveFit();

    // ---- Window half (GUIGraph_OS.cpp) ----
    // Styles 1 to 14 in outline (odd) and filled (even) pairs: square, circle, triangle up,
    // diamond, upright bar, flat bar, triangle down; any other style draws nothing.
    static void OSDrawPointSymbol(Platform::Canvas* dc, int32_t x, int32_t y, int32_t style,
                                  const GRGBColor& color, int32_t size);
    // The title band at the top of the graph, on the current page's canvas.
    void OSDrawTitle();
    // A circle of radius 6 with the caller's pen and brush, and a black centre pixel.
    static void OSDrawSmallMarker(Platform::Canvas* dc, int32_t x, int32_t y);

protected:
    GRect m_PlotRect;
    std::string m_Title;
    GRGBColor m_TitleColor;
    bool m_bSelectionShown = false;
    GDoubleRect m_SelectionRect;
    bool m_bPreview = false;
    GOSWindow* m_pPreviewWnd = nullptr;
    bool m_bShowPoints = false;
    bool m_bShowLegend = false;
    std::unique_ptr<GDataExamine> m_pExamine;
    bool m_bExamineMarkerDrawn = false;
    double m_ExamineMarkerPos = 0.0;
    bool m_bExamineMarkerInterpolated = false;
    bool m_bTangentDrawn = false;
    double m_TangentPos = 0.0;

private:
    // The first place of the new-box cascade that no box of the graph holds.
    GDoublePoint FindFreeHelperPlace();
    // The base of a new pair for the trace: the graph's base, or the column of the base's
    // name in the trace's own data set when that name is ambiguous.
    int32_t FindBaseForTrace(int32_t traceID) const;
    bool KeepsTracePair(GTracePair& pair, const std::string& baseName, bool ambiguous) const;
    void SendToPageTables(int32_t message, void* data);
    void SyncGroupExamine();
};

// Whether the arrow keys belong to the graphs of the current page (their examine cursors)
// rather than to a table.
bool IsGraphKeyNavigationActive();
// Whether a cartesian or histogram graph of the current page, grouped ones included, shows
// its examine points (its tangent).
bool AnyGraphShowsPoints();
bool AnyGraphShowsTangent();
