/*
 * Holds what a graph of traces against a base column plots and how it looks, and moves that state
 * between option structures, the document stream, copies and dropped data. Options travel as one
 * structure: GetOptions fills it, and SetOptions applies it part by part and autoscales when a
 * column, a trace or a scaling mode changed. Setting the base column rebuilds the trace pairs, so
 * code that restores a known list of pairs has to set the base first and the pairs after it. A
 * drop is sorted into a zone of the graph, and the zone decides whether columns become the base or
 * traces.
 */
#include "GSource/Graphs/GUIGraphCartesian.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIGraphCartesian";
constexpr int32_t kDropKindDataObjects = 2;
constexpr int32_t kUpdateAll = 1;

constexpr int32_t kDefaultTitleColor = GDrawing::kNamedColorBlack;
constexpr int32_t kDefaultMajorTickColor = GDrawing::kNamedColorDarkGray;
constexpr int32_t kDefaultMinorTickColor = 43;  // gray
constexpr int32_t kDefaultMajorTickStyle = 1;
constexpr int32_t kDefaultMinorTickStyle = 3;

GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// Equal unless one is plainly less or greater: a limit that is not a number counts as equal,
// so it is refused rather than stored as 0.
bool LimitsEqual(double a, double b) { return !(a < b || a > b); }

// The stream form of a flag; ReadElement turns it back with a test against 0, so any non-zero
// number reads as on.
std::string Flag(bool on) { return on ? "1" : "0"; }

// The page's option routines reach cartesian graphs through this access.
const bool kRegistered = [] {
    // The second and third functions cast without a check, so they may be called only with an
    // object that the first one has accepted.
    GOptionAccess<GCartesianGraphOptions>::Register(GOptionAccess<GCartesianGraphOptions>{
        [](GUIObject* object) { return dynamic_cast<GUIGraphCartesian*>(object) != nullptr; },
        [](GUIObject* object) { return static_cast<GUIGraphCartesian*>(object)->GetOptions(); },
        [](GUIObject* object, const GCartesianGraphOptions& options) {
            static_cast<GUIGraphCartesian*>(object)->SetOptions(options);
        },
        [](GCartesianGraphOptions& options, int32_t) {
            return RunCartesianGraphOptionsSheet(options);
        }});
    RegisterContextMenu(GUIGraphCartesian::kContextMenu,
                        GUIGraphCartesian::MakeContextMenuItems({}));
    // The value itself carries nothing: initialising the constant is what runs the registrations,
    // before any code of this file is called.
    return true;
}();

}  // namespace

// ---- Construction ----

// Blank, to be read or filled as a copy: without the newest graph's look, which a new graph
// takes.
GUIGraphCartesian::GUIGraphCartesian() { InitializeFields(false); }

GUIGraphCartesian::GUIGraphCartesian(GStdObject* source) : GUIGraph(source)
{
    // A copy takes every option from its source: the newest graph's look, which a new graph
    // takes, would only be autoscaled over all its data and then replaced, and would leave the
    // copy listening to the columns of that graph.
    InitializeFields(false);
    // Comes after InitializeFields because CopyFrom rebuilds traces and sets limits on fields that
    // must already hold defined values.
    CopyFrom(source);
}

GUIGraphCartesian::GUIGraphCartesian(int32_t type, GStdObject* parent) : GUIGraph(type, parent)
{
    // While the graph base was being built, a virtual call could not reach this class, so the
    // cartesian fields have to be set up here.
    Initialize();
}

GUIGraphCartesian::~GUIGraphCartesian()
{
    DeactivateEdit(false);
    // The qualified name fixes which version runs: in a destructor the parts of a derived class
    // are already gone.
    GUIGraphCartesian::OSDestroy();
}

// The cartesian part only: the graph base initialised itself as it was built.
void GUIGraphCartesian::Initialize() { InitializeFields(true); }

// Sets plain values first, then applies the default options, then, for a new graph, the options of
// the newest one on top. The order matters because SetOptions compares with the current fields to
// decide what has changed.
void GUIGraphCartesian::InitializeFields(bool lookLikeNewestGraph)
{
    // Equal limits are only a starting state: the check at the end of each axis part opens an axis
    // that still has them to 0 to 100.
    m_dXMin = m_dXMax = m_dYMin = m_dYMax = 0.0;
    m_dXUnitsPerPixel = m_dYUnitsPerPixel = 0.0;
    m_nXAutoscaleMode = m_nYAutoscaleMode = kAutoscaleAutoscale;
    m_nBaseColumnID = 0;
    SetOptions(MakeDefaultOptions());
    // A new graph looks like the last one made, without the functions that one showed.
    GApplicationBrain* brain = lookLikeNewestGraph ? GetApplicationBrain() : nullptr;
    if (brain != nullptr) {
        GDocument* document = brain->GetDocument();
        const int32_t newest = document != nullptr
                                   ? document->GetMaxIDOfType(GObjectTypeCode::kPageGraphCartesian)
                                   : 0;
        auto* last = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(newest));
        // The highest ID may be this graph's own, and copying its options from itself would gain
        // nothing. An ID of 0 means that there is no earlier graph.
        if (newest != 0 && last != nullptr && last != this) {
            SetOptions(last->GetOptions());
            // Runs after SetOptions, since it filters the traces that the options have just
            // brought in.
            KeepDataColumnTracesOnly();
        }
    }
    m_nDropHiliteZone = kDropZoneNone;
    // ReadElement takes this count away while it stores a value and gives it back afterwards, so
    // the two must stay balanced.
    IncrementBroadcastingCounter();
}

// Keeps a trace only if its object still exists, has a data set as its parent, and that set is not
// the one holding the curve-fit functions. That set is recognised by its name from the resources,
// so the name given to it elsewhere has to be the same string.
void GUIGraphCartesian::KeepDataColumnTracesOnly()
{
    const std::string hidden = LoadResourceString(GStringID::kCurveFitFunctionsSetName);
    std::vector<int32_t> kept;
    for (int32_t id : GetTraceIDs()) {
        GStdObject* object = GetDataObjectPtr(id);
        auto* set = object != nullptr ? dynamic_cast<GDataSet*>(object->GetParent()) : nullptr;
        if (set != nullptr && set->GetName() != hidden)
            kept.push_back(id);
    }
    // Set once at the end, because replacing the traces inside the loop would pair them again for
    // each one kept.
    SetTracesFromIDs(kept);
}

// Fills in values only. The flags that say which values count (those ending in Set) keep whatever
// the structure gives them, and SetOptions obeys them.
GCartesianGraphOptions GUIGraphCartesian::MakeDefaultOptions()
{
    GCartesianGraphOptions options;
    GCartesianGraphPart& graph = options.graph;
    graph.showYErrorBars = graph.showXErrorBars = true;
    graph.showPointProtectors = graph.connectLines = true;
    graph.barGraph = graph.showPoints = graph.showTangent = graph.interpolate = false;
    graph.showCursorStatus = true;
    graph.showLegend = false;
    graph.title.clear();
    graph.titleColor = GDrawing::GetNamedColor(kDefaultTitleColor);
    graph.majorTickStyle = kDefaultMajorTickStyle;
    graph.majorTickColor = GDrawing::GetNamedColor(kDefaultMajorTickColor);
    graph.minorTickStyle = kDefaultMinorTickStyle;
    graph.minorTickColor = GDrawing::GetNamedColor(kDefaultMinorTickColor);
    graph.addNewData = false;
    options.axes = GCartesianAxesOptions{};
    return options;
}

// ---- Options ----

GCartesianGraphOptions GUIGraphCartesian::GetOptions()
{
    // A snapshot of the graph's current state. Apart from the list of column names offered for the
    // x axis, which stays empty without a data world, it comes from the graph itself.
    GCartesianGraphOptions options;
    GCartesianGraphPart& graph = options.graph;
    graph.showYErrorBars = m_bShowTraceErrorBars;
    graph.showXErrorBars = m_bShowBaseErrorBars;
    graph.showPointProtectors = m_bShowPointProtectors;
    graph.connectLines = m_bConnectLines;
    graph.barGraph = m_bBarGraph;
    graph.showPoints = GetShowPoints();
    graph.showTangent = m_bShowTangent;
    graph.interpolate = m_bInterpolate;
    graph.showCursorStatus = m_bShowCursorStatus;
    graph.showLegend = GetShowLegend();
    graph.title = GetTitle();
    graph.titleColor = GetTitleColor();
    graph.majorTickStyle = m_nMajorTickStyle;
    graph.majorTickColor = m_MajorTickColor;
    graph.minorTickStyle = m_nMinorTickStyle;
    graph.minorTickColor = m_MinorTickColor;
    graph.addNewData = GetAddNewData();

    GXAxisOptions& x = options.axes.x;
    if (GDataWorld* world = World())
        x.columnNames = world->GetColumnNames(true);
    // The column travels by name, not by ID; ApplyXAxisPart looks the name up again. An empty
    // name, when the base is not a column, leaves the base alone on the way back.
    x.columnName = GetBaseColumnName();
    x.scaling = m_nXAutoscaleMode;
    x.minimum = m_dXMin;
    x.maximum = m_dXMax;

    GYAxisOptions& y = options.axes.y;
    y.xColumnName = x.columnName;
    y.traceIDs = GetTraceIDs();
    y.scaling = m_nYAutoscaleMode;
    y.minimum = m_dYMin;
    y.maximum = m_dYMax;
    y.label = m_YLabel;
    return options;
}

void GUIGraphCartesian::SetOptions(const GCartesianGraphOptions& options)
{
    // The x part goes before the y part: a new base column pairs the existing traces anew, and the
    // y part then compares its list with the result. Both answers are stored before they are
    // tested, so a change in x cannot cause the y part to be skipped.
    BeginOptionsChange();
    ApplyGraphPart(options.graph);
    const bool xChanged = ApplyXAxisPart(options.axes.x);
    const bool yChanged = ApplyYAxisPart(options.axes.y);
    // Limits entered with a new column or scaling are overwritten on axes that are not Manual.
    if (xChanged || yChanged)
        Autoscale(kAutoscaleEachAxisOwnMode);
    EndOptionsChange();
}

// Applies only the values whose Set flag is on; the others keep what the graph has. A new option
// needs its own flag test here as well as a line in GetOptions.
void GUIGraphCartesian::ApplyGraphPart(const GCartesianGraphPart& part)
{
    if (part.showYErrorBarsSet)
        SetShowTraceErrorBars(part.showYErrorBars);
    if (part.showXErrorBarsSet)
        SetShowBaseErrorBars(part.showXErrorBars);
    if (part.showPointProtectorsSet)
        SetShowPointProtectors(part.showPointProtectors);
    if (part.connectLinesSet)
        SetConnectLines(part.connectLines);
    if (part.barGraphSet)
        SetBarGraph(part.barGraph);
    if (part.showPointsSet)
        SetShowPoints(part.showPoints);
    if (part.showTangentSet)
        SetShowTangent(part.showTangent);
    // Turning interpolation on also shows the points, and this comes after the points step so that
    // it wins. With interpolation off, options of interpolate on and points off end with both on.
    // If interpolation was already on, nothing changes here and the points stay off as asked.
    if (part.interpolateSet && part.interpolate != m_bInterpolate) {
        SetInterpolate(part.interpolate);
        if (part.interpolate)
            SetShowPoints(true);
    }
    if (part.showCursorStatusSet)
        SetShowCursorStatus(part.showCursorStatus);
    if (part.showLegendSet)
        SetShowLegend(part.showLegend);
    if (part.titleSet)
        SetTitle(part.title);
    if (part.titleColorSet)
        SetTitleColor(part.titleColor);
    if (part.majorTickStyleSet)
        SetMajorTickStyle(part.majorTickStyle);
    if (part.majorTickColorSet)
        SetMajorTickColor(part.majorTickColor);
    if (part.minorTickStyleSet)
        SetMinorTickStyle(part.minorTickStyle);
    if (part.minorTickColorSet)
        SetMinorTickColor(part.minorTickColor);
    if (part.addNewDataSet)
        SetAddNewData(part.addNewData);
}

// Answers true only for a new column or scaling mode, the changes that call for an autoscale. New
// limits alone answer false, so they stay as entered even on an axis that is not Manual.
bool GUIGraphCartesian::ApplyXAxisPart(const GXAxisOptions& x)
{
    bool changed = false;
    // An empty name chooses no column: there is nothing to look up.
    if (x.columnSet && !x.columnName.empty()) {
        GDataWorld* world = World();
        if (AssertCheck(world != nullptr, kSourceName, __LINE__)) {
            auto* column = dynamic_cast<GColumn*>(world->FindDataObject("", x.columnName));
            if (column != nullptr && column->GetID() != m_nBaseColumnID) {
                // Listening is asked for, so the graph hears of later changes to the column. The
                // call also pairs the traces again.
                SetBaseColumnID(column->GetID(), true);
                changed = true;
            }
        }
    }
    if (x.scalingSet && x.scaling != m_nXAutoscaleMode) {
        m_nXAutoscaleMode = x.scaling;
        changed = true;
    }
    if (x.minimumSet)
        SetXMin(x.minimum);
    if (x.maximumSet)
        SetXMax(x.maximum);
    // An axis needs a span other than zero to map values to pixels. Limits of 5 and 5 therefore
    // become 0 and 100, whichever scaling mode is set.
    if (m_dXMax == m_dXMin) {
        SetXMin(0.0);
        SetXMax(100.0);
    }
    return changed;
}

bool GUIGraphCartesian::ApplyYAxisPart(const GYAxisOptions& y)
{
    bool changed = false;
    // The comparison includes the order: 7, 9 against 9, 7 counts as a change, so the traces are
    // set again and the axes that scale themselves are autoscaled.
    if (y.tracesSet && y.traceIDs != GetTraceIDs()) {
        SetTracesFromIDs(y.traceIDs);
        changed = true;
    }
    if (y.scalingSet && y.scaling != m_nYAutoscaleMode) {
        m_nYAutoscaleMode = y.scaling;
        changed = true;
    }
    if (y.minimumSet)
        SetYMin(y.minimum);
    if (y.maximumSet)
        SetYMax(y.maximum);
    if (y.labelSet)
        SetYLabel(y.label);
    // The same guard as on the x axis, so that neither axis is left with a zero span.
    if (m_dYMax == m_dYMin) {
        SetYMin(0.0);
        SetYMax(100.0);
    }
    return changed;
}

GOptionsProblem GUIGraphCartesian::ValidateXAxisOptions(const GXAxisOptions& x)
{
    // Equal limits matter only in Manual mode, since the other modes replace them by autoscaling.
    // They are refused outright, while a missing column is put as a question that the user may
    // answer with yes.
    if (x.maximumSet && x.minimumSet && x.scalingSet && x.scaling == kAutoscaleManual &&
        LimitsEqual(x.maximum, x.minimum)) {
        MessageBoxOK(GStringID::kStringAxisLimitsEqual);
        return kOptionsProblemXLimitsEqual;
    }
    if (x.columnSet && x.columnName.empty())
        return MessageBoxYesNo(GStringID::kStringNoXColumn) ? kOptionsProblemNone
                                                            : kOptionsProblemNoXColumn;
    return kOptionsProblemNone;
}

GOptionsProblem GUIGraphCartesian::ValidateYAxisOptions(const GYAxisOptions& y)
{
    if (y.maximumSet && y.minimumSet && y.scalingSet && y.scaling == kAutoscaleManual &&
        LimitsEqual(y.maximum, y.minimum)) {
        MessageBoxOK(GStringID::kStringAxisLimitsEqual);
        return kOptionsProblemYLimitsEqual;
    }
    // An empty list counts only when the traces are part of the options; otherwise the graph keeps
    // its own and there is nothing to ask.
    if (y.tracesSet && y.traceIDs.empty())
        return MessageBoxYesNo(GStringID::kStringNoYColumns) ? kOptionsProblemNone
                                                             : kOptionsProblemNoYColumn;
    return kOptionsProblemNone;
}

GOptionsProblem GUIGraphCartesian::ValidateOptions(const GCartesianGraphOptions& options)
{
    // The y axis is checked only once x has passed, so the user deals with one refusal at a time
    // and the answer names the first problem.
    const GOptionsProblem x = ValidateXAxisOptions(options.axes.x);
    return x != kOptionsProblemNone ? x : ValidateYAxisOptions(options.axes.y);
}

// ---- Base column and traces ----

void GUIGraphCartesian::SetBaseColumnID(int32_t id, bool listen)
{
    // The base class stores no ID; it only sets up the listening. The ID must be stored before the
    // loop below, because AddTrace without a base argument finds the base from it.
    GUIGraph::SetBaseColumnID(id, listen);
    m_nBaseColumnID = id;
    // Each trace is paired anew: with the column of the new base's name in its own data set,
    // or with the base itself.
    const std::vector<int32_t> traces = GetTraceIDs();
    // The IDs were copied out first, because clearing would lose them. A trace that AddTrace
    // cannot pair with the new base is dropped from the graph.
    ClearTraces();
    for (int32_t trace : traces)
        AddTrace(trace);
}

// Replaces the whole list and takes the pairs as given, without checking that they fit the base
// column.
void GUIGraphCartesian::SetTraces(std::vector<GTracePair> traces, bool listen)
{
    m_Traces = std::move(traces);
    if (listen) {
        for (const GTracePair& pair : m_Traces) {
            for (int32_t id : {pair.m_nBaseColumnID, pair.m_nTraceObjectID}) {
                // An ID of a missing object is passed over, but its pair stays in the list until
                // the references are validated.
                if (GStdObject* object = GetDataObjectPtr(id))
                    object->AddListener(GetID());
            }
        }
    }
    // A graph may get its traces before its window half exists, as when it is read or copied; then
    // there is nothing to update yet.
    if (IsOSInitialized())
        UpdateOSData(kUpdateAll);
    Broadcast(GGraphMsg::kComputeNewHelperBounds, nullptr);
}

// ---- Copying ----

void GUIGraphCartesian::CopyFrom(GStdObject* source)
{
    auto* graph = dynamic_cast<GUIGraphCartesian*>(source);
    if (!AssertCheck(graph != nullptr, kSourceName, __LINE__))
        return;
    GUIGraph::CopyFrom(source);
    // Sets the base first, because this rebuilds the pairs. The next line then puts the source's
    // exact pairs in place, which may differ from what a new pairing would choose.
    SetBaseColumnID(graph->m_nBaseColumnID, true);
    SetTraces(graph->m_Traces, true);
    m_bShowTraceErrorBars = graph->m_bShowTraceErrorBars;
    m_bShowBaseErrorBars = graph->m_bShowBaseErrorBars;
    m_bShowPointProtectors = graph->m_bShowPointProtectors;
    m_bConnectLines = graph->m_bConnectLines;
    m_bBarGraph = graph->m_bBarGraph;
    m_bShowTangent = graph->m_bShowTangent;
    m_bInterpolate = graph->m_bInterpolate;
    m_bShowCursorStatus = graph->m_bShowCursorStatus;
    SetShowPoints(graph->GetShowPoints());
    SetShowLegend(graph->GetShowLegend());
    m_nMajorTickStyle = graph->m_nMajorTickStyle;
    m_MajorTickColor = graph->m_MajorTickColor;
    m_nMinorTickStyle = graph->m_nMinorTickStyle;
    m_MinorTickColor = graph->m_MinorTickColor;
    m_nXMinorTicks = graph->m_nXMinorTicks;
    m_nYMinorTicks = graph->m_nYMinorTicks;
    // Limits and modes are copied without an autoscale, so the copy shows the same window as its
    // source, a zoomed one included.
    SetXMin(graph->m_dXMin);
    SetXMax(graph->m_dXMax);
    SetYMin(graph->m_dYMin);
    SetYMax(graph->m_dYMax);
    m_nXAutoscaleMode = graph->m_nXAutoscaleMode;
    m_nYAutoscaleMode = graph->m_nYAutoscaleMode;
    m_YLabel = graph->m_YLabel;
    // The rectangle first: setting it also decides whether a selection shows, and the copy
    // shows exactly what the source shows.
    SetSelectionRect(graph->GetSelectionRect(), false);
    SetHasSelection(graph->HasSelection());
    // Drop reads this stack too: a copy of a zoomed graph also keeps its window when columns are
    // dropped on it.
    m_ZoomStack = graph->m_ZoomStack;
}

bool GUIGraphCartesian::PasteData(int32_t kind, void* data)
{
    // Goes straight to GStdObject, past any handling in the classes between.
    return GStdObject::PasteData(kind, data);
}

// ---- Stream ----

std::string GUIGraphCartesian::TracePairsText(const std::vector<GTracePair>& pairs)
{
    // The number of pairs, then base and trace for each: (3, 7) and (3, 9) become "2 3 7 3 9 ".
    // ParseTracePairs reads this form, and the space at the end does no harm there.
    std::string text = std::to_string(pairs.size()) + " ";
    for (const GTracePair& pair : pairs)
        text += std::to_string(pair.m_nBaseColumnID) + " " + std::to_string(pair.m_nTraceObjectID) +
                " ";
    return text;
}

// The count is not trusted: a damaged file may claim more pairs than it holds, or a count
// that is negative or huge.
std::vector<GTracePair> GUIGraphCartesian::ParseTracePairs(const std::string& text)
{
    std::istringstream words(text);
    long long count = 0;
    std::vector<GTracePair> pairs;
    // Empty text, text without a leading number, and a count too large for the type all fail here
    // and give no pairs.
    if (!(words >> count))
        return pairs;
    for (long long i = 0; i < count; ++i) {
        int32_t base = 0;
        int32_t trace = 0;
        // Ends at the first incomplete pair and keeps those before it: "3 3 7 3" gives only (3,
        // 7). A negative count never enters the loop.
        if (!(words >> base >> trace))
            break;
        pairs.push_back(GTracePair{base, trace});
    }
    return pairs;
}

void GUIGraphCartesian::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageGraphCartesian, true);
    // The graph base's elements are written inside the cartesian tag, and ReadElement hands them
    // back to the base by their own tags.
    GUIGraph::WriteToXMBL(out);
    // Has to stay ahead of the pairs: reading the base column rebuilds the traces, which would
    // replace pairs that had been read before it.
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotBaseColumnID, std::to_string(m_nBaseColumnID));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotTraceIDPairs, TracePairsText(m_Traces));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowTraceErrorBars, Flag(m_bShowTraceErrorBars));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowBaseErrorBars, Flag(m_bShowBaseErrorBars));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphConnectLines, Flag(m_bConnectLines));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphBarGraph, Flag(m_bBarGraph));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowCursorStatus, Flag(m_bShowCursorStatus));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMajorTickStyle, std::to_string(m_nMajorTickStyle));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMajorTickColor, ColorToString(m_MajorTickColor));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMinorTickStyle, std::to_string(m_nMinorTickStyle));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMinorTickColor, ColorToString(m_MinorTickColor));
    GFileIO::WriteTextLeaf(out, GXMBLTag::kGraphPlotYLabel, m_YLabel);
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotXAutoscale, std::to_string(m_nXAutoscaleMode));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotYAutoscale, std::to_string(m_nYAutoscaleMode));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotXMin, DoubleToDocumentText(m_dXMin));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotXMax, DoubleToDocumentText(m_dXMax));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotYMin, DoubleToDocumentText(m_dYMin));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotYMax, DoubleToDocumentText(m_dYMax));
    GFileIO::WriteEndTag(out, GXMBLTag::kPageGraphCartesian, true);
}

bool GUIGraphCartesian::ReadElement(GFileIO& reader, int32_t tag)
{
    // Sorts out the tags of this class before anything is read, so that the base still finds the
    // contents of its own elements unread. A new element needs a case here and another in the
    // switch below.
    switch (tag) {
    case GXMBLTag::kGraphPlotBaseColumnID:
    case GXMBLTag::kGraphPlotTraceIDPairs:
    case GXMBLTag::kGraphShowTraceErrorBars:
    case GXMBLTag::kGraphShowBaseErrorBars:
    case GXMBLTag::kGraphConnectLines:
    case GXMBLTag::kGraphBarGraph:
    case GXMBLTag::kGraphShowCursorStatus:
    case GXMBLTag::kGraphMajorTickStyle:
    case GXMBLTag::kGraphMajorTickColor:
    case GXMBLTag::kGraphMinorTickStyle:
    case GXMBLTag::kGraphMinorTickColor:
    case GXMBLTag::kGraphPlotYLabel:
    case GXMBLTag::kGraphPlotXAutoscale:
    case GXMBLTag::kGraphPlotYAutoscale:
    case GXMBLTag::kGraphPlotXMin:
    case GXMBLTag::kGraphPlotXMax:
    case GXMBLTag::kGraphPlotYMin:
    case GXMBLTag::kGraphPlotYMax: break;
    default: return GUIGraph::ReadElement(reader, tag);
    }
    // Lowered while the value is stored, since SetTraces broadcasts, and raised again below. Every
    // path between the two must reach the end; an early return would leave the count wrong.
    DecrementBroadcastingCounter();
    if (tag == GXMBLTag::kGraphPlotYLabel) {
        // Read with the text reader to match WriteTextLeaf; the other elements are plain numbers,
        // colours or ID lists.
        m_YLabel = reader.ReadTextContents();
    } else {
        const std::string text = reader.ReadContents();
        const int number = LeadingIntegerClamped(text);
        switch (tag) {
        case GXMBLTag::kGraphPlotBaseColumnID: SetBaseColumnID(number, false); break;
        // Without listening, SetTraces does not look the objects up, so the pairs may name columns
        // that do not exist yet.
        case GXMBLTag::kGraphPlotTraceIDPairs: SetTraces(ParseTracePairs(text), false); break;
        case GXMBLTag::kGraphShowTraceErrorBars: m_bShowTraceErrorBars = number != 0; break;
        case GXMBLTag::kGraphShowBaseErrorBars: m_bShowBaseErrorBars = number != 0; break;
        case GXMBLTag::kGraphConnectLines: m_bConnectLines = number != 0; break;
        case GXMBLTag::kGraphBarGraph: m_bBarGraph = number != 0; break;
        case GXMBLTag::kGraphShowCursorStatus: m_bShowCursorStatus = number != 0; break;
        case GXMBLTag::kGraphMajorTickStyle: m_nMajorTickStyle = number; break;
        case GXMBLTag::kGraphMajorTickColor: m_MajorTickColor = StringToColor(text); break;
        case GXMBLTag::kGraphMinorTickStyle: m_nMinorTickStyle = number; break;
        case GXMBLTag::kGraphMinorTickColor: m_MinorTickColor = StringToColor(text); break;
        case GXMBLTag::kGraphPlotXAutoscale: m_nXAutoscaleMode = number; break;
        case GXMBLTag::kGraphPlotYAutoscale: m_nYAutoscaleMode = number; break;
        // A malformed number is not a number, which the setters store as 0.
        case GXMBLTag::kGraphPlotXMin: SetXMin(TextToDouble(text)); break;
        case GXMBLTag::kGraphPlotXMax: SetXMax(TextToDouble(text)); break;
        case GXMBLTag::kGraphPlotYMin: SetYMin(TextToDouble(text)); break;
        // Stands for the y maximum only. A tag added to the first switch but not to this one would
        // end up here and overwrite that limit.
        default: SetYMax(TextToDouble(text)); break;
        }
    }
    IncrementBroadcastingCounter();
    return true;
}

void GUIGraphCartesian::DebugTrace()
{
    GUIGraph::DebugTrace();
    WriteDebugTrace("    Examine: " + Flag(GetShowPoints()) + " Tangent: " + Flag(m_bShowTangent) +
                    " Legend: " + Flag(GetShowLegend()) + "\n");
}

// ---- Drag and drop ----

GDropZone GUIGraphCartesian::GetDropZone(int32_t px, int32_t py) const
{
    // The y strip runs from the graph's left edge to a little way inside the plot, the x strip
    // from a little way above the plot's bottom to the graph's lower edge. With a plot starting at
    // 100 and a strip of 20, the y strip would reach 120. Where they overlap, in the plot's lower
    // left corner, y wins because it is tested first. The rest of the graph counts as plot, title
    // and margins included.
    const GRect& plot = m_PlotRect;
    const GRect bounds = GDrawing::ToScreenPixelRect(m_Bounds);
    const GRect yStrip(bounds.left, plot.top, plot.left + kAxisDropStrip, plot.bottom);
    if (yStrip.ContainsPoint(px, py))
        return kDropZoneYAxis;
    const GRect xStrip(plot.left, plot.bottom - kAxisDropStrip, plot.right, bounds.bottom);
    if (xStrip.ContainsPoint(px, py))
        return kDropZoneXAxis;
    return bounds.ContainsPoint(px, py) ? kDropZonePlot : kDropZoneNone;
}

void GUIGraphCartesian::UpdateDropHilite(int32_t px, int32_t py)
{
    const GDropZone zone = GetDropZone(px, py);
    // Mouse moves come in quick succession; redrawing only when the zone changes avoids flicker.
    if (zone != m_nDropHiliteZone)
        ShowDropHilite(zone);
}

// The window half reads the zone to light when it draws.
void GUIGraphCartesian::ShowDropHilite(int32_t zone)
{
    // The old highlight has to go while the stored zone is still the old one; only then is the new
    // zone stored and drawn.
    HideDropHilite();
    m_nDropHiliteZone = zone;
    OSDrawDropHilite(true);
}

void GUIGraphCartesian::HideDropHilite()
{
    // Drawn before the zone is cleared, because the drawing needs to know which zone to restore.
    OSDrawDropHilite(false);
    m_nDropHiliteZone = kDropZoneNone;
}

bool GUIGraphCartesian::CanAcceptDataDrop(int32_t kind, const std::vector<GObjectRef>* refs,
                                          int32_t px, int32_t py) const
{
    if (kind != kDropKindDataObjects || refs == nullptr)
        return false;
    const std::vector<int> ids = CollectColumnIDsFromObjectRefs(*refs);
    if (ids.empty())
        return false;
    const GDropZone zone = GetDropZone(px, py);
    if (zone == kDropZoneXAxis)
        return ids.front() != m_nBaseColumnID;
    if (zone == kDropZoneNone)
        return false;
    // Without a base column, the plot takes any column, as DropColumns makes the first one the
    // base.
    if (zone == kDropZonePlot && m_nBaseColumnID == 0)
        return true;
    // One new column is enough. Those already plotted are skipped later, and a drop made up only
    // of them is refused because it would change nothing.
    return std::any_of(ids.begin(), ids.end(), [this](int id) { return !IsTrace(id); });
}

bool GUIGraphCartesian::Drop(int32_t kind, void* items, int32_t px, int32_t py)
{
    const auto* refs = static_cast<const std::vector<GObjectRef>*>(items);
    if (kind != kDropKindDataObjects || !CanAcceptDataDrop(kind, refs, px, py))
        return false;
    // Recorded before the first change, so that undo returns to the graph as it was. An answer of
    // 2 gives up the drop with nothing altered; 1 means that the step for this graph is still to
    // be recorded.
    const int32_t recorded = RecordUndo(GViewMsg::kDragAndDrop);
    if (recorded == 2)
        return false;
    if (recorded == 1)
        RecordUndoStep(GViewMsg::kDragAndDrop, GetType(), GetID());
    // One data set dropped replaces what the graph shows.
    if (refs->size() == 1 && refs->front().m_nType == GObjectTypeCode::kDataSet) {
        // The traces go first: SetBaseColumnID would otherwise try to pair the old ones again.
        ClearTraces();
        SetBaseColumnID(0, true);
    }
    DropColumns(CollectColumnIDsFromObjectRefs(*refs), GetDropZone(px, py));
    // Validation without its autoscale: a zoomed graph keeps its window.
    ValidateReferences();
    // Tagging must follow the change of traces and come before the deletion, which removes only
    // tagged boxes.
    TagInvalidHelpers();
    DeleteTaggedHelpers(false);
    Broadcast(GGraphMsg::kGraphTracesChanged, this);
    Broadcast(GGraphMsg::kGraphChange, this);
    if (m_ZoomStack.empty())
        Autoscale(kAutoscaleEachAxisOwnMode);
    UpdateOSData(kUpdateAll);
    Invalidate();
    return true;
}

// Takes the list by value because the column chosen as base is removed from it. In the x zone only
// the first column is used, even after the message about several.
void GUIGraphCartesian::DropColumns(std::vector<int> ids, GDropZone zone)
{
    if (ids.empty())
        return;
    if (zone == kDropZoneXAxis) {
        if (ids.size() > 1)
            MessageBoxOK(GStringID::kStringXAxisOneColumn);
        SetBaseColumnID(ids.front(), true);
        return;
    }
    GDataWorld* world = World();
    // A column marked to serve as graph base replaces the current base, in the plot and y zones
    // alike. Only the first such column is taken; others are tried as traces.
    const auto asBase = std::find_if(ids.begin(), ids.end(), [world](int id) {
        const GColumn* column = world != nullptr ? world->GetColumn(id) : nullptr;
        return column != nullptr && column->GetAddToGraphBase();
    });
    if (asBase != ids.end()) {
        SetBaseColumnID(*asBase, true);
        ids.erase(asBase);
    }
    // Taken after the erase, which would have made an earlier iterator invalid.
    auto next = ids.begin();
    // With no base and none marked, columns 4, 5 and 6 dropped on the plot give base 4 and traces
    // 5 and 6. On the y strip no base is chosen here, and all three are tried as traces.
    if (zone == kDropZonePlot && m_nBaseColumnID == 0 && next != ids.end())
        SetBaseColumnID(*next++, true);
    std::vector<int> failed;
    for (; next != ids.end(); ++next) {
        // A column already plotted is not a failure and is left out of the report.
        if (!IsTrace(*next) && !AddTrace(*next))
            failed.push_back(*next);
    }
    ReportUnpairedColumns(failed);
}

// Shown when the program is next idle, after the drop has finished.
void GUIGraphCartesian::ReportUnpairedColumns(const std::vector<int>& failed)
{
    // The message names the base column, so without one there is nothing to report.
    const GColumn* base = BaseColumn();
    GDataWorld* world = World();
    if (failed.empty() || base == nullptr)
        return;
    std::string text = ReplaceAll(LoadResourceString(GStringID::kStringColumnsNotAdded),
                                  LoadResourceString(GStringID::kStringNamePlaceholder),
                                  base->GetNameWithUnits()) +
                       "\n";
    for (int id : failed) {
        const GData* data = world->GetDataObject(id);
        // A column that can no longer be found is left out of the list, and the others are still
        // named.
        if (data == nullptr)
            continue;
        const auto* column = dynamic_cast<const GColumn*>(data);
        text += (column != nullptr ? column->GetNameWithUnits() : data->GetName()) + "\n";
    }
    // The text is allocated on the heap because it is read after this call has returned.
    PostAsyncMessageWithData(GAsyncMessage{GFixedObjectID::kBrain, GCoreMsg::kMessageToUser,
                                           new std::string(std::move(text)), true});
}
