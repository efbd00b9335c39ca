/*
 * Composes the text of a graph's examine read-out, sizes the box for it and answers the messages
 * that move or clear it. An x arriving through Message or Layout goes to ComputeLines, which
 * remembers it and refills the text and colour lists from ComposeLines. RebuildContent runs the
 * same composing code in sample mode, so the box is measured with the kinds of line the graph's
 * current tools call for. The remembered x lets it also refresh the shown lines after a change.
 * BroadcastExaminedValues works the other way, turning an x into row selections for the page's
 * children.
 */
#include "GSource/Graphs/GUIHelperPointsTangent.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GResultBoxOptions.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperPointsTangent";
constexpr double kOwnerInset = 0.25;
constexpr double kStartWidth = 1.0;
constexpr double kStartHeight = 0.25;
// Added once to the whole width and once to the whole height, not to each line.
constexpr double kSizeMargin = 0.0625;
// The sample numbers model lines are sized with.
constexpr double kSampleModelValue = 3333.33333;
constexpr double kSampleSlope = 333.333333;
constexpr int kDecimalPlaces = 1;

// The page's option routine and context menu reach examine boxes through this access.
const bool kRegistered = [] {
    // Runs during static initialization, so both registries must already work then. The bool is
    // there to give the lambda something to initialize.
    GResultBoxOptions::RegisterOptionAccess<GUIHelperPointsTangent>(
        &GUIHelperPointsTangent::RunPointsTangentOptionsDialog);
    RegisterContextMenu(GUIHelperPointsTangent::kContextMenu,
                        GUIHelperPointsTangent::GetContextMenuItems());
    return true;
}();

// Null when the id's object is not a GColumn, so callers test the result before using it.
GColumn* ColumnOf(int32_t id) { return dynamic_cast<GColumn*>(GetDataObjectPtr(id)); }

// Uses the precision and decimal setting of the column or model itself, so the read-out follows
// the number format chosen there.
std::string Number(double value, const GData* data)
{
    return NumberToText(value, data->GetPrecision(),
                        NumberFormatFromFlag(data->IsPrecisionDecimal()));
}

// The two leading spaces set the slope apart from the name or value already on the same line.
std::string SlopeText(const std::string& value)
{
    return "  " + LoadResourceString(GStringID::kSlopeLabel) + value;
}

}  // namespace

GUIHelperPointsTangent::GUIHelperPointsTangent() { Initialize(); }

GUIHelperPointsTangent::GUIHelperPointsTangent(GStdObject* source) : GUIHelper(source)
{
    // Has to come before CopyFrom: it clears the line colours and resets the options, and would
    // wipe what was copied if it ran second.
    Initialize();
    CopyFrom(source);
}

GUIHelperPointsTangent::GUIHelperPointsTangent(int32_t type, GStdObject* parent)
    : GUIHelper(type, parent)
{
    Initialize();
}

GUIHelperPointsTangent::~GUIHelperPointsTangent()
{
    DeactivateEdit(true);
    DeleteAllChildren();
}

void GUIHelperPointsTangent::Initialize()
{
    GUIHelper::Initialize();
    m_LineColors.clear();
    // Options are set in layers: the defaults first, then those of the newest box of this type if
    // one is found, so a new box starts out looking like the last one.
    SetOptions(GetDefaultOptions());
    if (auto* newest = GResultBoxOptions::NewestOfType<GUIHelperPointsTangent>(
            GObjectTypeCode::kPageHelperPointsTangent, this))
        SetOptions(newest->GetOptions());
}

// ---- Options ----

GPointsTangentOptions GUIHelperPointsTangent::GetOptions() const
{
    return GResultBoxOptions::ReadFont<GPointsTangentOptions>(*this);
}

void GUIHelperPointsTangent::SetOptions(const GPointsTangentOptions& options)
{
    BeginOptionsChange();
    GResultBoxOptions::ApplyFont(*this, options);
    EndOptionsChange();
}

GPointsTangentOptions GUIHelperPointsTangent::GetDefaultOptions()
{
    return GResultBoxOptions::FontDefaults<GPointsTangentOptions>();
}

bool GUIHelperPointsTangent::RunPointsTangentOptionsDialog(GPointsTangentOptions* options)
{
    return RunDialogOnCopy(options, [](GPointsTangentOptions& edited) {
        return GetDialogRunner().RunPointsTangentOptionsDialog(&edited);
    });
}

// ---- Copying ----

void GUIHelperPointsTangent::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    // A source of another type fails the check but still has its GUIHelper part copied; just the
    // fields of this class are left alone. A null source changes nothing.
    auto* box = dynamic_cast<GUIHelperPointsTangent*>(source);
    AssertCheck(box != nullptr, kSourceName, __LINE__);
    GUIHelper::CopyFrom(source);
    if (box == nullptr)
        return;
    // OSDraw shows the lines only when there are as many colours as texts, so the colours have to
    // travel with the copy.
    m_LineColors = box->m_LineColors;
    m_bShowsReadOut = box->m_bShowsReadOut;
    m_dReadOutX = box->m_dReadOutX;
}

// ---- Messages ----

int32_t GUIHelperPointsTangent::Message(int32_t message, void* data)
{
    switch (message) {
    case GGraphMsg::kExamineChanged:  // data: the graph's GDataExamine, or null
        // With null data the old lines stay as they are and the box is merely repainted.
        if (data != nullptr)
            ComputeLines(static_cast<const GDataExamine*>(data)->GetX());
        Invalidate();
        return 0;
    case GGraphMsg::kBroadcastExaminedValues:  // data: double* x
        if (data != nullptr)
            BroadcastExaminedValues(*static_cast<double*>(data));
        return 0;
    case GGraphMsg::kUpdateHelperDataCalculation: ShowReadOutIfEmpty(); return 0;
    case GDataMsg::kClearAllData:
        // The page hears it before the data sets clear: the lines are read again after.
        PostAsyncMessage(GetID(), GDataMsg::kDataObjectChangedData);
        return 0;
    case GTempMsg::kAboutToBeDeleted: SwitchOwnerToolsOff(); return 0;
    case GTempMsg::kHelperShowPointsOrTangent:  // data: double* x
        if (data != nullptr)
            ComputeLines(*static_cast<double*>(data));
        Invalidate();
        return 0;
    default: return GUIHelper::Message(message, data);
    }
}

// A box just read has no lines (they are not stored): it shows its graph's read-out at the
// graph's examine position rather than an empty frame.
void GUIHelperPointsTangent::ShowReadOutIfEmpty()
{
    auto* graph = GetOwnerGraph();
    if (graph == nullptr || !m_TextLines.empty())
        return;
    // This also records x as the shown position, so a later RebuildContent(true) composes the
    // lines there again.
    ComputeLines(graph->GetExamineX());
    Invalidate();
}

void GUIHelperPointsTangent::SwitchOwnerToolsOff()
{
    auto* graph = GetOwnerGraph();
    // With both tools already off there is nothing to undo, so a repeated call ends here.
    if (graph == nullptr || (!graph->GetShowTangent() && !graph->GetShowPoints()))
        return;
    // The null data tells listeners that no examine is current. A read-out box receiving it keeps
    // its lines, as the branch in Message shows.
    SendMessageToBrain(GGraphMsg::kExamineChanged, nullptr);
    graph->SetShowTangent(false);
    graph->SetShowPoints(false);
    // However the box goes (Delete, Cut, Undo), the cursor marks go with the tools; left
    // marked as drawn, every repaint would draw them again.
    if (graph->IsExamineMarkerDrawn())
        graph->OSDrawExamineMarker(graph->GetExamineMarkerPos(),
                                   graph->IsExamineMarkerInterpolated());
    if (graph->IsTangentDrawn())
        graph->OSDrawTangentLine(graph->GetTangentPos());
    // Only the drawn state is cleared; the position and the interpolated flag are handed back
    // unchanged.
    graph->NoteExamineMarker(false, graph->GetExamineMarkerPos(),
                             graph->IsExamineMarkerInterpolated());
    graph->NoteTangentLine(false, graph->GetTangentPos());
    graph->Invalidate();
}

void GUIHelperPointsTangent::DebugTrace()
{
    GUIHelper::DebugTrace();
    WriteDebugTrace("\n");
}

// ---- Stream ----

void GUIHelperPointsTangent::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageHelperPointsTangent, true);
    GUIHelper::WriteToXMBL(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageHelperPointsTangent, true);
}

// ---- The read-out ----

bool GUIHelperPointsTangent::OwnerShowsPoints() const
{
    auto* graph = GetOwnerGraph();
    return graph != nullptr && graph->GetShowPoints();
}

bool GUIHelperPointsTangent::OwnerShowsTangent() const
{
    auto* graph = GetOwnerGraph();
    return graph != nullptr && graph->GetShowTangent();
}

void GUIHelperPointsTangent::Layout(void* data)
{
    // The pointer must lead to a double. Null fails the check and leaves the present lines
    // untouched.
    if (AssertCheck(data != nullptr, kSourceName, __LINE__))
        ComputeLines(*static_cast<double*>(data));
}

void GUIHelperPointsTangent::ComputeLines(double x)
{
    // Remembered even when no lines result, so RebuildContent can try the same x again once the
    // graph has something to show.
    m_bShowsReadOut = true;
    m_dReadOutX = x;
    m_TextLines.clear();
    m_LineColors.clear();
    // Text and colour are added in pairs, which keeps index i of one list matched to index i of
    // the other.
    for (const Line& line : ComposeLines(x, false)) {
        m_TextLines.push_back(line.text);
        m_LineColors.push_back(line.color);
    }
}

std::vector<GUIHelperPointsTangent::Line> GUIHelperPointsTangent::ComposeLines(double x,
                                                                               bool sample) const
{
    std::vector<Line> lines;
    auto* graph = GetOwnerGraph();
    // Besides giving an empty read-out, this protects ComposeFunctionLines, which takes the first
    // column trace without a test of its own.
    if (graph == nullptr || graph->GetColumnTraces().empty())
        return lines;
    // Function lines need both a function trace and interpolation. Without interpolation the
    // read-out stays on real data rows, even when the graph has fitted curves.
    if (!graph->GetFunctionTraceIDs().empty() && graph->GetInterpolate())
        ComposeFunctionLines(graph, x, sample, &lines);
    else
        ComposeColumnLines(graph, x, sample, &lines);
    return lines;
}

void GUIHelperPointsTangent::ComposeFunctionLines(GUIGraph* graph, double x, bool sample,
                                                  std::vector<Line>* lines) const
{
    // Function read-outs are all black, while column lines take the colour of their column.
    const GRGBColor black = GDrawing::GetNamedColor(GDrawing::kNamedColorBlack);
    // The base of the first column trace stands for the x of all function lines.
    GColumn* base = ColumnOf(graph->GetColumnTraces().front().m_nBaseColumnID);
    AssertCheck(base != nullptr, kSourceName, __LINE__);
    bool first = true;
    for (int32_t id : graph->GetFunctionTraceIDs()) {
        auto* model = dynamic_cast<GFunctionModel*>(GetObjectPtrFromID(id));
        if (model == nullptr)
            continue;
        // The x line is written once, ahead of the first usable model. An id that is not a
        // function model is passed over before this point and does not use up the first turn.
        if (first && base != nullptr) {
            const GData* format = sample ? static_cast<const GData*>(model) : base;
            lines->push_back(
                {base->GetName() + ": " + Number(sample ? kSampleModelValue : x, format), black});
        }
        first = false;
        // A model no fit box owns reads under its own name.
        GColumn* fitted = ColumnOf(graph->GetFitTraceForFunction(id));
        std::string text = (fitted != nullptr ? fitted->GetName() : model->GetName()) + " ";
        // The name already ends in a space, so a model F with the value 12.5 reads "F 12.5", and
        // the slope, if shown, follows on the same line.
        if (graph->GetShowPoints())
            text += Number(sample ? kSampleModelValue : model->Evaluate(x), model);
        if (graph->GetShowTangent()) {
            const double slope =
                sample ? kSampleSlope
                       : model->GetSlope(x, graph->GetXRangeWidth(),
                                         graph->GetPlotRect().right - graph->GetPlotRect().left);
            text += SlopeText(Number(slope, model));
        }
        lines->push_back({text, black});
    }
}

void GUIHelperPointsTangent::ComposeColumnLines(GUIGraph* graph, double x, bool sample,
                                                std::vector<Line>* lines) const
{
    int32_t previousBase = 0;
    for (const GTracePair& pair : graph->GetColumnTraces()) {
        // Neighbouring traces with the same base share one x line. If no pair is skipped, bases 5,
        // 5, 7, 5 give an x line before the first, third and fourth trace.
        const bool newBase = pair.m_nBaseColumnID != previousBase;
        previousBase = pair.m_nBaseColumnID;
        GColumn* base = ColumnOf(pair.m_nBaseColumnID);
        GColumn* trace = ColumnOf(pair.m_nTraceObjectID);
        if (base == nullptr || trace == nullptr)
            continue;
        int row = 0;
        double shownX = x;
        if (!sample) {
            row = base->FindClosestCell(x, 2);
            // Starts as the row number, which is what a text base keeps, since GetValue is called
            // for numeric bases only. A numeric base without a value at the row, or a text base
            // with a negative row, drops the pair.
            double dataX = row;
            if (base->HasNumericData() ? !base->GetValue(row, &dataX) : row < 0)
                continue;
            // Without interpolation the shown x snaps to the data: a cursor at 2.3 whose closest
            // cell holds 2.0 reads 2.0.
            if (!graph->GetInterpolate())
                shownX = dataX;
        }
        if (newBase)
            lines->push_back({BaseLine(graph, base, row, shownX, sample), base->GetColor()});
        // The trace gets the cursor's own x, not shownX: TraceLine uses x when interpolating and
        // row otherwise. With both tools off, just the x line remains.
        if (graph->GetShowPoints() || graph->GetShowTangent())
            lines->push_back({TraceLine(graph, trace, row, x, sample), trace->GetColor()});
    }
}

std::string GUIHelperPointsTangent::BaseLine(GUIGraph* graph, const GColumn* base, int row,
                                             double shownX, bool sample) const
{
    std::string label = base->GetName();
    // Histograms and FFT graphs show a fixed label from the resources in place of the base
    // column's name.
    if (graph->GetType() == GObjectTypeCode::kPageGraphHistogram)
        label = LoadResourceString(GStringID::kHistogramBase);
    else if (graph->GetType() == GObjectTypeCode::kPageGraphFFT)
        label = LoadResourceString(GStringID::kFrequency);
    std::string text = label + ": ";
    if (sample) {
        text += GetWidestValueText(base);
    } else if (base->HasNumericData()) {
        text += Number(shownX, base);
    } else {
        // A text base is plotted at 1-based positions: an interpolated x names row x - 1; a
        // data x already is the row.
        const double position = graph->GetInterpolate() ? std::floor(shownX) - 1.0 : shownX;
        // An interpolated 3.7 gives 3 - 1, row 2. Without interpolation shownX came from
        // ComposeColumnLines as the row itself, so 2 stays 2.
        text += base->GetCellString(static_cast<int>(position), false);
    }
    // The error amount is that of the closest row, also when the x before it is interpolated
    // between rows.
    if (graph->GetShowBaseErrorBars() && base->GetUseErrorCalculations() && graph->GetShowPoints())
        text += " +/- " +
                (sample ? GetSampleValueText() : Number(base->GetErrorAmount(row, nullptr), base));
    return text;
}

std::string GUIHelperPointsTangent::TraceLine(GUIGraph* graph, const GColumn* trace, int row,
                                              double x, bool sample) const
{
    const bool interpolate = graph->GetInterpolate();
    std::string text;
    if (graph->GetShowPoints()) {
        text = trace->GetName();
        double y = 0.0;
        GDoublePoint point;
        // A sample counts as having a value from the start, so it takes the value branch below
        // without reading any data.
        bool hasY = sample;
        if (!sample && interpolate) {
            hasY = graph->InterpolateAt(trace->GetID(), x, &point);
            y = point.y;
        } else if (!sample) {
            hasY = trace->GetValue(row, &y);
        }
        // A failed lookup puts the missing-value text after the name and leaves out the error
        // amount; y is not used then.
        if (!hasY) {
            text += LoadResourceString(GStringID::kMissingValue);
        } else {
            text += ": " + (sample ? GetWidestValueText(trace) : Number(y, trace));
            if (graph->GetShowTraceErrorBars() && trace->GetUseErrorCalculations())
                text += " +/- " + (sample ? GetSampleValueText()
                                          : Number(trace->GetErrorAmount(row, nullptr), trace));
        }
    }
    if (graph->GetShowTangent()) {
        // The points part has already written the name when it is on, so it is added here only for
        // the tangent alone.
        if (!graph->GetShowPoints())
            text = trace->GetName();
        double slope = 0.0;
        std::string value;
        // The slope is taken at x when interpolating and at the closest row otherwise. If neither
        // can be had, the missing-value text takes its place.
        if (sample)
            value = NumberToText(kSampleSlope, trace->GetPrecision(), kDecimalPlaces);
        else if (interpolate ? graph->GetSlopeAtX(trace->GetID(), x, &slope, nullptr)
                             : graph->GetSlopeAtRow(trace->GetID(), row, &slope, nullptr))
            value = Number(slope, trace);
        else
            value = LoadResourceString(GStringID::kMissingValue);
        text += SlopeText(value);
    }
    return text;
}

void GUIHelperPointsTangent::BroadcastExaminedValues(double x)
{
    auto* graph = GetOwnerGraph();
    if (!AssertCheck(graph != nullptr, kSourceName, __LINE__))
        return;
    GDataSelection selection;
    selection.active = true;
    for (const GTracePair& pair : graph->GetColumnTraces()) {
        GColumn* base = ColumnOf(pair.m_nBaseColumnID);
        if (base == nullptr)
            continue;
        const int row = base->FindClosestCell(x, 2);
        double value = 0.0;
        // The value itself is not used; the call tests that the base has one at this row. If not,
        // neither column of the pair is marked.
        if (!base->GetValue(row, &value))
            continue;
        // Both columns are marked at the row found in the base. A base shared by two traces is
        // listed once for each.
        selection.columns.push_back({pair.m_nBaseColumnID, {row}, {row}});
        selection.columns.push_back({pair.m_nTraceObjectID, {row}, {row}});
    }
    GStdObject* page = nullptr;
    // The page pointer stays null if nobody answers, and then nothing is sent. The receivers get a
    // pointer to the local selection, so they must copy whatever they want to keep.
    SendMessageToBrain(GPageMsg::kGetCurrentPageObjectPtr, &page);
    if (page != nullptr)
        page->SendMessageToChildren(GGraphMsg::kUpdateExamineFromGraph, &selection, true);
}

// ---- Size and place ----

void GUIHelperPointsTangent::RebuildContent(bool update)
{
    // A tool switched, a column changed or the data cleared (each asks for an update; a move
    // of the box does not): the lines shown must not stay those of before, clipped by the new
    // size.
    if (update) {
        if (m_bShowsReadOut)
            ComputeLines(m_dReadOutX);
        // Called while m_Bounds still holds the old place; the call at the end covers the new one.
        Invalidate();
    }
    // The x is ignored in sample mode, so 0.0 is as good as any other value.
    const std::vector<Line> lines = ComposeLines(0.0, true);
    if (lines.empty())
        return;
    double width = 0.0;
    double height = 0.0;
    // The widest line sets the width, and the tallest sets the height given to every line, which
    // suits the equal bands OSDraw divides the box into.
    for (const Line& line : lines) {
        const GDoublePoint size = MeasureText(line.text);
        width = std::max(width, size.x);
        height = std::max(height, size.y);
    }
    const double lineCount = static_cast<double>(lines.size());
    // Three lines, the widest 1.5 and the tallest 0.15, give a box 1.5625 wide and 0.45 + 0.0625 =
    // 0.5125 high.
    SetBounds(GDoubleRect(m_Bounds.left, m_Bounds.top, m_Bounds.left + width + kSizeMargin,
                          m_Bounds.top + lineCount * height + kSizeMargin));
    if (update) {
        UpdateOSData(1);
        Invalidate();
    }
}

void GUIHelperPointsTangent::ResetBounds()
{
    GUIObject* owner = GetOwner();
    if (owner == nullptr) {
        SetBounds(GDoubleRect());
        return;
    }
    const GDoubleRect o = owner->GetBounds();
    // For an owner whose corner is at 2, 3 the box runs from 2.25, 3.25 to 3.25, 3.5.
    const double left = o.left + kOwnerInset;
    const double top = o.top + kOwnerInset;
    SetBounds(GDoubleRect(left, top, left + kStartWidth, top + kStartHeight));
}

std::vector<GPopupMenuItem> GUIHelperPointsTangent::GetContextMenuItems()
{
    return {{"Examine Helper &Options...", 2198},
            {"Examine &Help...", 2262},
            {},
            {"&Delete\tDel", 2137}};
}

// The same id the entries were registered under during static initialization, which ties this box
// to that menu.
int32_t GUIHelperPointsTangent::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }
