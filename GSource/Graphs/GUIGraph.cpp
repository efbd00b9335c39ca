/*
 * Gives graphs of different kinds their common behaviour: pairing traces with base columns,
 * keeping the pairs valid as data changes, placing attached result boxes and answering messages.
 * The pairs are read with GetTraces and given back with SetTraces; the versions here store
 * nothing, so the editing methods take a copy, change it and hand the new list back. Message is
 * where notices about data, boxes and the mouse come in. A data change is broadcast and redrawn at
 * once, while validation is posted to run later. Validation drops dead pairs first, then rescales,
 * then tags and deletes the boxes whose pair is gone.
 */
#include "GSource/Graphs/GUIGraph.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIHelper.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/PageObjects/GUIFitFunctionHolder.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIGraph";
constexpr int32_t kDropCursor = 17;
// The mode for the rescaling the graph starts by itself, and the one kAutoscale falls back on when
// its message carries no mode.
constexpr int32_t kAutoscaleEachAxis = 3;
constexpr int32_t kDropKindDataObjects = 2;

// Null while there is no application brain, so callers test the result before they use it.
GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// An ID of 0 means no column and gives null without a lookup, so the result of GetBaseColumnID can
// be passed in untested.
GColumn* FindColumn(int32_t id)
{
    GDataWorld* world = World();
    return world != nullptr && id != 0 ? world->GetColumn(id) : nullptr;
}

// Keeps the order in which IDs first appear: 5, 7, 5 becomes 5, 7. The search is linear, so the
// cost of building a list grows with the square of its distinct IDs.
void AppendOnce(std::vector<int32_t>& ids, int32_t id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// A data set answers for itself. Anything else must be a GData whose direct parent is a normal
// data set, so data standing outside a set is turned away.
bool IsNormalDataSetOrInOne(GStdObject* object)
{
    if (object == nullptr)
        return false;
    if (auto* set = dynamic_cast<GDataSet*>(object))
        return set->IsNormalDataSet();
    auto* parent = dynamic_cast<GDataSet*>(object->GetParent());
    return dynamic_cast<GData*>(object) != nullptr && parent != nullptr &&
           parent->IsNormalDataSet();
}

}  // namespace

// ---- Construction ----

GUIGraph::GUIGraph() { Initialize(); }

GUIGraph::GUIGraph(int32_t type, GStdObject* parent) : GUIObject(type, parent) { Initialize(); }

// Initialize must run before CopyFrom, or its resets would wipe what was copied. Inside a
// constructor the calls reach this class's own versions, so a derived kind has to copy its own
// fields in its own constructor.
GUIGraph::GUIGraph(GStdObject* source) : GUIObject(source)
{
    Initialize();
    CopyFrom(source);
}

GUIGraph::~GUIGraph() = default;

// Runs from all three constructors. When there is a current page, a copied graph therefore also
// uses up one new-object position on it.
void GUIGraph::Initialize()
{
    m_bSelectionShown = false;
    m_bPreview = false;
    m_pPreviewWnd = nullptr;
    m_bShowPoints = false;
    m_bShowLegend = false;
    m_pExamine.reset();
    m_bExamineMarkerDrawn = false;
    m_ExamineMarkerPos = 0.0;
    m_bExamineMarkerInterpolated = false;
    m_bTangentDrawn = false;
    m_TangentPos = 0.0;
    SetDefaultBounds();
}

// Without a current page the bounds stay as they are. Otherwise the graph takes the page's next
// position and then moves that position on, so that the next new object does not land on top of
// this one.
void GUIGraph::SetDefaultBounds()
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return;
    const GDoublePoint at = page->GetNewObjectPosition();
    m_Bounds = GDoubleRect(at.x, at.y, at.x + kGraphDefaultWidth, at.y + kGraphDefaultHeight);
    m_OldBounds = m_Bounds;
    page->AdvanceNewObjectPosition();
}

GDoublePoint GUIGraph::GetMinimumSize() { return {kGraphMinimumSize, kGraphMinimumSize}; }

// ---- Copying and undo ----

void GUIGraph::CopyFrom(GStdObject* source)
{
    // The type is checked before anything is changed, so a null source or one that is no graph
    // leaves this graph untouched.
    auto* graph = dynamic_cast<GUIGraph*>(source);
    if (!AssertCheck(graph != nullptr, kSourceName, __LINE__))
        return;
    GUIObject::CopyFrom(source);
    m_Title = graph->m_Title;
    m_TitleColor = graph->m_TitleColor;
}

// Traces held before the read are dropped, so that none of them survives beside what is read.
void GUIGraph::PrepareForRead() { ClearTraces(); }

// ---- Page-object answers ----

bool GUIGraph::CanAcceptDrop(int32_t dropKind, int32_t, int32_t)
{
    return dropKind == kDropKindDataObjects;
}

int32_t GUIGraph::GetDropCursor(int32_t, int32_t, bool) { return kDropCursor; }

bool GUIGraph::HitTestInterior(const GMouseEvent* event)
{
    if (!AssertCheck(event != nullptr, kSourceName, __LINE__))
        return false;
    return ContainsPixelPoint(event->m_nX, event->m_nY);
}

// The legend may be asked for even while it is shown, in which case ShowLegendHelper rebuilds the
// existing one. Other messages go straight to GStdObject, past any answer GUIObject might give.
bool GUIGraph::IsEnabledForMessage(int32_t message)
{
    if (message == GGraphMsg::kLegendOn)
        return true;
    return GStdObject::IsEnabledForMessage(message);
}

// ---- Base answers of the kinds' operations ----

void GUIGraph::UpdateDropHilite(int32_t, int32_t) {}

void GUIGraph::ShowDropHilite(int32_t) { OSDrawDropHilite(true); }

void GUIGraph::HideDropHilite() { OSDrawDropHilite(false); }

// 0 stands for no base column; AddTrace takes it as leave to choose one.
int32_t GUIGraph::GetBaseColumnID() const { return 0; }

// The ID is not stored here. This part makes the graph a listener of the column, which brings the
// column's change messages to Message; an ID of 0 or of a missing column registers nothing.
void GUIGraph::SetBaseColumnID(int32_t id, bool listen)
{
    if (!listen)
        return;
    if (GColumn* column = FindColumn(id))
        column->AddListener(GetID());
}

// A kind that keeps pairs has to supply this together with SetTraces and ClearTraces, since
// AddTrace, RemoveTrace and the validation reach the pairs through them alone.
std::vector<GTracePair> GUIGraph::GetTraces() const { return {}; }

void GUIGraph::SetTraces(std::vector<GTracePair>, bool) {}

void GUIGraph::ClearTraces() {}

double GUIGraph::GetExamineX() const { return 0.0; }

GValueRange GUIGraph::GetTraceXRange(int32_t) { return {0.0, 0.0}; }

double GUIGraph::GetXUnitsPerPixel() const { return 0.0; }

bool GUIGraph::GetInterpolate() const { return false; }

void GUIGraph::SetInterpolate(bool) {}

bool GUIGraph::GetShowTangent() const { return false; }

void GUIGraph::SetShowTangent(bool) {}

bool GUIGraph::GetShowPointProtectors() const { return false; }

void GUIGraph::SetShowPointProtectors(bool) {}

bool GUIGraph::GetShowBaseErrorBars() const { return false; }

void GUIGraph::SetShowBaseErrorBars(bool) {}

bool GUIGraph::GetShowTraceErrorBars() const { return false; }

void GUIGraph::SetShowTraceErrorBars(bool) {}

GValueRange GUIGraph::GetXRange() const { return {0.0, 0.0}; }

GDoubleRect GUIGraph::GetAxisLimits() const { return GDoubleRect(); }

// Passes on to the form with separate x and y, so the two forms agree once that one is supplied.
// PixelToValue is arranged the same way.
GPoint GUIGraph::ValueToPixel(const GDoublePoint& value, bool refresh)
{
    return ValueToPixel(value.x, value.y, refresh);
}

GPoint GUIGraph::ValueToPixel(double, double, bool) { return GPoint(); }

GDoublePoint GUIGraph::PixelToValue(const GPoint& pixel, bool refresh)
{
    return PixelToValue(pixel.x, pixel.y, refresh);
}

GDoublePoint GUIGraph::PixelToValue(int32_t, int32_t, bool) { return GDoublePoint(); }

double GUIGraph::PixelsToValueDistance(int32_t, bool) { return 0.0; }

int32_t GUIGraph::XDistanceToPixels(double, bool) { return 0; }

void GUIGraph::Autoscale(int32_t) {}

void GUIGraph::OnViewTimer() {}

void GUIGraph::OSDrawDropHilite(bool) {}

void GUIGraph::OSDrawExamineMarker(double, bool) {}

void GUIGraph::OSDrawTangentLine(double) {}

// Position and form are kept because OnHelperClosed has to draw the marker once more with the very
// same values to take it off the graph.
void GUIGraph::NoteExamineMarker(bool drawn, double x, bool interpolated)
{
    m_bExamineMarkerDrawn = drawn;
    m_ExamineMarkerPos = x;
    m_bExamineMarkerInterpolated = interpolated;
}

// Kept for the same use as the examine marker: the line is drawn again at this position when its
// box closes.
void GUIGraph::NoteTangentLine(bool drawn, double x)
{
    m_bTangentDrawn = drawn;
    m_TangentPos = x;
}

// Shared data only: what the graph owns outside the page is its kind's business.
int32_t GUIGraph::GetNonPageRefs(GNonPageRefsRequest* request)
{
    // A null request, or one asking for owned data, is left as it came.
    if (request == nullptr || request->m_bOwnedData)
        return 0;
    // The graph's base is added by itself because it may be set before any pair uses it. If a pair
    // does use it, the request receives that ID twice, as nothing here removes repeats.
    std::vector<int32_t> ids = GetColumnIDs();
    if (GetBaseColumnID() != 0)
        ids.push_back(GetBaseColumnID());
    // The count is fixed before the loop because the loop appends to the list it walks. With IDs 4
    // and 9, where 9 has data source 3, the list becomes 4, 9, 3 and the loop stops after 9, so a
    // source is not asked for a source of its own.
    const std::size_t shown = ids.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const GColumn* column = FindColumn(ids[i]);
        if (column != nullptr && column->HasDataSource())
            ids.push_back(column->GetDataSourceID());
    }
    request->m_IDs.insert(request->m_IDs.end(), ids.begin(), ids.end());
    return 0;
}

// Listeners get the same message, but with the graph as its data instead of the object that
// changed.
void GUIGraph::NotifyGraphChanged(int32_t message, void*, bool autoscale)
{
    if (autoscale)
        Autoscale(kAutoscaleEachAxis);
    Broadcast(message, this);
    UpdateOSData(1);
    // Validation can delete boxes and change the pairs, so it is queued to follow the present
    // message instead of running in the middle of it.
    PostAsyncMessage(GetID(), GCoreMsg::kValidateGraph);
    Invalidate();
}

// ---- Traces ----

bool GUIGraph::AddTrace(int32_t traceID, int32_t baseID)
{
    // A trace already on the graph counts as success and keeps the base it has, even when baseID
    // names another.
    if (IsTrace(traceID))
        return true;
    // An object that is not there cannot be paired, and is not made the base column either: a
    // graph read with traces of missing columns would otherwise keep a base that names none.
    GDataWorld* world = World();
    if (world == nullptr || world->GetDataObject(traceID) == nullptr)
        return false;
    // This comes before the pairing because FindBaseForTrace reads the graph's base. With no base
    // on either side the trace serves as its own: column 7 with an unambiguous name, added to an
    // empty graph, gives the pair {7, 7}.
    if (GetBaseColumnID() == 0)
        SetBaseColumnID(baseID != 0 ? baseID : traceID, true);
    const int32_t base = baseID != 0 ? baseID : FindBaseForTrace(traceID);
    // Reached when the trace's data set has no column of the base's name. The trace is refused,
    // but a base column set just above stays set.
    if (base == 0)
        return false;
    std::vector<GTracePair> traces = GetTraces();
    traces.push_back(GTracePair{base, traceID});
    SetTraces(traces, true);
    return true;
}

// The name is looked up without units: data sets made from one template share the names and
// units of their x columns, and the pairing must find them whatever the units.
int32_t GUIGraph::FindBaseForTrace(int32_t traceID) const
{
    GDataWorld* world = World();
    GData* trace = world != nullptr ? world->GetDataObject(traceID) : nullptr;
    if (trace == nullptr)
        return 0;
    const GColumn* base = FindColumn(GetBaseColumnID());
    // Traces that are no columns, such as functions, take the graph's base as it stands, and so
    // does a trace when that base cannot be found.
    if (trace->GetType() != GObjectTypeCode::kDataColumn || base == nullptr)
        return GetBaseColumnID();
    const std::string name = base->GetName();
    // The data set matters only when the name is ambiguous. If the base is "Time" of one run and
    // the trace belongs to a second run that has its own "Time", the answer is the second run's
    // column.
    if (!world->IsDataObjectNameAmbiguous(name))
        return GetBaseColumnID();
    const GData* own = world->FindDataObject(trace->GetDataSetName(), name);
    return own != nullptr ? own->GetID() : 0;
}

// Drops each pair that has this trace and leaves the base column as it is; an ID that is no trace
// changes nothing.
void GUIGraph::RemoveTrace(int32_t traceID)
{
    std::vector<GTracePair> traces = GetTraces();
    std::erase_if(traces, [traceID](const GTracePair& p) { return p.m_nTraceObjectID == traceID; });
    SetTraces(traces, true);
}

// The order of the IDs becomes the order of the traces. Zeros are skipped, and an ID that AddTrace
// cannot pair is passed over without notice.
void GUIGraph::SetTracesFromIDs(const std::vector<int32_t>& ids)
{
    ClearTraces();
    for (int32_t id : ids) {
        if (id != 0)
            AddTrace(id);
    }
}

// A data set replaces the traces on the graph, while loose objects are added to them. A set with
// columns 10, 11 and 12 gives base 10 and traces 11 and 12, or just 11 with firstOnly. That flag
// limits what is taken from a set, not how many loose objects of the list are added.
void GUIGraph::AddDataObjects(const std::vector<int32_t>* ids, bool firstOnly)
{
    if (ids == nullptr || ids->empty())
        return;
    for (int32_t id : *ids) {
        GStdObject* object = GetDataObjectPtr(id);
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            ClearTraces();
            const std::vector<int> columns = set->GetColumnIDs();
            // The base must be set before the children are walked: the loop leaves it out of the
            // traces, and AddTrace pairs the others by it.
            if (!columns.empty())
                SetBaseColumnID(columns.front(), true);
            for (int32_t child : set->GetChildIDs()) {
                if (child == GetBaseColumnID())
                    continue;
                AddTrace(child);
                if (firstOnly)
                    break;
            }
            break;  // only the first data set of a list is used
        }
        auto* column = dynamic_cast<GColumn*>(object);
        // The order of the list matters here: a trace that comes after such a column can be paired
        // with it, while one before it has already been paired without it.
        if (column != nullptr && column->GetAddToGraphBase())
            SetBaseColumnID(id, true);
        else
            AddTrace(id);
    }
    // Done once for the whole list, after the last pair is in, so that the scale takes in all the
    // new traces.
    Autoscale(kAutoscaleEachAxis);
    UpdateOSData(1);
    Invalidate();
}

void GUIGraph::OnNewDataObjectsAdded(const std::vector<int32_t>* ids)
{
    if (ids == nullptr)
        return;
    std::vector<int32_t> kept;
    for (int32_t id : *ids) {
        if (IsNormalDataSetOrInOne(GetDataObjectPtr(id)))
            kept.push_back(id);
    }
    if (kept.empty())
        return;
    // With adding switched on, the new data goes in whatever the graph shows. Otherwise just a
    // graph without traces takes it, with one trace from a data set, and a graph already in use is
    // left alone.
    if (GetAddNewData())
        AddDataObjects(&kept, false);
    else if (CountTraces() == 0)
        AddDataObjects(&kept, true);
}

bool GUIGraph::IsTrace(int32_t id) const
{
    const std::vector<GTracePair> traces = GetTraces();
    return std::any_of(traces.begin(), traces.end(),
                       [id](const GTracePair& p) { return p.m_nTraceObjectID == id; });
}

int32_t GUIGraph::CountTraces() const { return static_cast<int32_t>(GetTraces().size()); }

// Filters by the type of the trace, so functions drop out while the remaining pairs keep their
// order.
std::vector<GTracePair> GUIGraph::GetColumnTraces() const
{
    std::vector<GTracePair> columns;
    for (const GTracePair& pair : GetTraces()) {
        if (GetDataObjectType(pair.m_nTraceObjectID) == GObjectTypeCode::kDataColumn)
            columns.push_back(pair);
    }
    return columns;
}

int32_t GUIGraph::CountColumnTraces() const
{
    return static_cast<int32_t>(GetColumnTraces().size());
}

// The first pair with this trace decides. 0 means that the ID is no trace of this graph.
int32_t GUIGraph::GetBaseColumnForTrace(int32_t traceID) const
{
    for (const GTracePair& pair : GetTraces()) {
        if (pair.m_nTraceObjectID == traceID)
            return pair.m_nBaseColumnID;
    }
    return 0;
}

// Built from the pairs, so the graph's own base column is missing until a pair uses it. Pairs {1,
// 2}, {1, 3} and {4, 5}, base first, give 1, 4.
std::vector<int32_t> GUIGraph::GetBaseIDs() const
{
    std::vector<int32_t> ids;
    for (const GTracePair& pair : GetTraces())
        AppendOnce(ids, pair.m_nBaseColumnID);
    return ids;
}

std::vector<int32_t> GUIGraph::GetTraceIDs() const
{
    std::vector<int32_t> ids;
    for (const GTracePair& pair : GetTraces())
        AppendOnce(ids, pair.m_nTraceObjectID);
    return ids;
}

std::vector<int32_t> GUIGraph::GetColumnTraceIDs() const
{
    std::vector<int32_t> ids;
    for (const GTracePair& pair : GetColumnTraces())
        AppendOnce(ids, pair.m_nTraceObjectID);
    return ids;
}

// Repeats stay in, unlike in the other ID lists: a function paired with two bases appears twice.
// GetDistinctFunctionTraceIDs gives each once.
std::vector<int32_t> GUIGraph::GetFunctionTraceIDs() const
{
    std::vector<int32_t> ids;
    for (const GTracePair& pair : GetTraces()) {
        if (GetDataObjectType(pair.m_nTraceObjectID) == GObjectTypeCode::kFunctionModel)
            ids.push_back(pair.m_nTraceObjectID);
    }
    return ids;
}

std::vector<int32_t> GUIGraph::GetDistinctFunctionTraceIDs() const
{
    std::vector<int32_t> ids;
    for (int32_t id : GetFunctionTraceIDs())
        AppendOnce(ids, id);
    return ids;
}

// Takes in function traces as well as columns, base before trace, without zeros or repeats: pairs
// {1, 2} and {1, 3} give 1, 2, 3.
std::vector<int32_t> GUIGraph::GetColumnIDs() const
{
    std::vector<int32_t> ids;
    for (const GTracePair& pair : GetTraces()) {
        for (int32_t id : {pair.m_nBaseColumnID, pair.m_nTraceObjectID}) {
            if (id != 0)
                AppendOnce(ids, id);
        }
    }
    return ids;
}

std::string GUIGraph::GetBaseColumnName() const
{
    const GColumn* base = FindColumn(GetBaseColumnID());
    return base != nullptr ? base->GetNameWithUnits() : std::string();
}

GRGBColor GUIGraph::GetColumnColor(int32_t columnID) const
{
    GDataWorld* world = World();
    const GData* data = world != nullptr ? world->GetDataObject(columnID) : nullptr;
    return data != nullptr ? data->GetColor() : GRGBColor();
}

// On equal precision the later object decides the kind, because just smaller values are skipped: 3
// decimal followed by 3 not decimal gives 3, not decimal. IDs without data are passed over, and if
// none has data the answer is 0 and decimal.
int32_t GUIGraph::GetMaxPrecision(const std::vector<int32_t>& ids, bool* decimal)
{
    GDataWorld* world = World();
    int32_t precision = 0;
    bool isDecimal = true;
    bool found = false;
    for (int32_t id : ids) {
        const GData* data = world != nullptr ? world->GetDataObject(id) : nullptr;
        if (data == nullptr || (found && data->GetPrecision() < precision))
            continue;
        found = true;
        precision = data->GetPrecision();
        isDecimal = data->IsPrecisionDecimal();
    }
    if (decimal != nullptr)
        *decimal = isDecimal;
    return precision;
}

// ---- Result boxes ----

void GUIGraph::UpdateLegendHelper()
{
    if (m_bShowLegend)
        ShowLegendHelper();
    else
        HideLegendHelper();
}

void GUIGraph::ShowLegendHelper()
{
    // The listener list tells whether the graph already has a legend, so repeated calls refresh
    // that one and do not make a second.
    if (GetListenerIDOfType(GObjectTypeCode::kPageHelperLegend) == 0) {
        GStdObject* made = AllocateObject(GObjectTypeCode::kPageHelperLegend, CurrentPage());
        auto* legend = dynamic_cast<GUIHelper*>(made);
        if (!AssertCheck(legend != nullptr, kSourceName, __LINE__)) {
            // The object may exist and still be of another type; deleting it keeps it from
            // leaking, and deleting null does nothing.
            delete made;
            return;
        }
        AttachSubordinate(legend);
        legend->ResetBounds();
        legend->SetSelected(true);
        // Sized by its lines, a new legend keeps clear of the boxes already on the graph.
        legend->RebuildContent(true);
        legend->MoveClearOfOtherBoxes();
    }
    // Looked up afresh so that a new legend and an old one go through the same refresh. A new one
    // is found because it was attached above.
    auto* legend = dynamic_cast<GUIHelper*>(
        GetDocumentObjectPtr(GetListenerIDOfType(GObjectTypeCode::kPageHelperLegend)));
    if (legend == nullptr)
        return;
    legend->RebuildContent(true);
    // The offset from the graph is taken after the rebuild, which can change the size of the box.
    legend->RecomputeSubordinateOffset();
    legend->Invalidate();
}

void GUIGraph::HideLegendHelper()
{
    const int32_t legend = GetListenerIDOfType(GObjectTypeCode::kPageHelperLegend);
    if (legend != 0)
        DetachSubordinate(legend);
}

// The first fit box holding the function answers, and 0 means that none does. A box has to pass
// both casts, since one side knows the function and the other the trace.
int32_t GUIGraph::GetFitTraceForFunction(int32_t functionID)
{
    for (GUIObject* box : GetSubordinateObjects()) {
        if (box->GetType() != GObjectTypeCode::kPageHelperDataCurveFit)
            continue;
        auto* holder = dynamic_cast<GUIFitFunctionHolder*>(box);
        auto* data = dynamic_cast<GUIHelperData*>(box);
        if (holder != nullptr && data != nullptr && holder->GetFunctionID() == functionID)
            return data->GetTraceColumnID();
    }
    return 0;
}

// ---- Result boxes placed on the graph ----

namespace {

// The cascade of new boxes over the graph: quarter-inch diagonal steps from half an inch inside
// its top-left corner, wrapping back to the top (every other wrap an eighth of an inch lower,
// each a quarter inch further right) when a step leaves the graph.
constexpr double kCascadeStep = 0.25;
constexpr double kCascadeWrapTop = 0.5;
constexpr double kCascadeOddWrapDrop = 0.125;
// Near one inch, neighbouring doubles lie about 2e-16 apart, so this amounts to exact equality: a
// box the user has nudged slightly no longer holds its place in the cascade.
constexpr double kSamePlace = 1e-26;
// A range mark is 20 pixels high and a quarter as wide.
constexpr int32_t kRangeMarkHalfHeight = 10;
constexpr int32_t kRangeMarkWidth = 5;

}  // namespace

GDoublePoint GUIGraph::FindFreeHelperPlace()
{
    const GDoubleRect g = m_Bounds;
    const GUIObjectList boxes = GetSubordinateObjects();
    const auto taken = [&boxes](double x, double y) {
        return std::any_of(boxes.begin(), boxes.end(), [x, y](GUIObject* box) {
            const GDoublePoint p = box->GetBounds().GetTopLeft();
            return std::abs(p.x - x) <= kSamePlace && std::abs(p.y - y) <= kSamePlace;
        });
    };
    // Starts one step short because the loop steps before it tests. For a graph whose corner is at
    // (1, 1) the first place tried is (1.5, 1.5).
    double x = g.left + kCascadeStep;
    double y = g.top + kCascadeStep;
    int32_t wraps = 2;
    // The loop comes to an end because the boxes are finite in number and each wrap begins further
    // right, on a diagonal not tried before.
    do {
        x += kCascadeStep;
        y += kCascadeStep;
        // With the corner at (1, 1), the first wrap makes the count 3 and gives (1.75, 1.625), and
        // the second makes it 4 and gives (2, 1.5). A wrapped place is not tested against the
        // edges, so on a small graph it may lie outside.
        if (x > g.right || y > g.bottom) {
            ++wraps;
            y = g.top + kCascadeWrapTop + (wraps % 2 == 1 ? kCascadeOddWrapDrop : 0.0);
            x = g.left + wraps * kCascadeStep;
        }
    } while (taken(x, y));
    return {x, y};
}

void GUIGraph::PlaceNewHelper(GUIHelper* box, int32_t traceID)
{
    if (box == nullptr)
        return;
    // Chosen before the box is attached; afterwards the box would be among those whose places
    // count as taken.
    const GDoublePoint at = FindFreeHelperPlace();
    AttachSubordinate(box);
    box->ResetBounds();
    box->SetSelected(true);
    // A box that brings its own range keeps it. One without a range gets the whole x range of the
    // trace.
    if (auto* range = dynamic_cast<GUIHelperData*>(box); range != nullptr && !range->IsRangeSet()) {
        const GValueRange whole = GetTraceXRange(traceID);
        range->SetRangeAndTrace(whole.first, whole.second, traceID);
    }
    // A box whose lines were made before it came to this graph (the curve-fit dialog's) takes
    // their size before it looks for room.
    box->RebuildContent(false);
    // Read after the rebuild, so the box moves to its place with the size its lines need.
    const GDoubleRect b = box->GetBounds();
    box->SetBounds(GDoubleRect(at.x, at.y, at.x + b.Width(), at.y + b.Height()));
    box->UpdateOSData(1);
    // A range box then moves next to its data, inside the graph and off the other boxes.
    if (auto* range = dynamic_cast<GUIHelperData*>(box))
        range->PlaceNearData();
    // Comes last because PlaceNearData may have moved the box again, and the offset must match
    // where it ends up.
    box->RecomputeSubordinateOffset();
}

std::vector<GRangeMark> GUIGraph::GetRangeMarks()
{
    std::vector<GRangeMark> marks;
    for (int32_t id : GetListenerIDVector()) {
        auto* box = dynamic_cast<GUIHelperData*>(GetDocumentObjectPtr(id));
        if (box == nullptr)
            continue;
        // The rectangle serves as two points in data units: left and top are x and y of the range
        // start, right and bottom those of the range end.
        const GDoubleRect ends = box->GetRangeEndPoints();
        // The two ends are tested separately, so a range reaching past the limits on one side
        // still shows its other mark. A start at pixel (100, 50) covers x from 100 to 105 and y
        // from 40 to 60; an end there covers x from 95 to 100.
        if (IsInsideLimits(ends.left, ends.top)) {
            const GPoint p = ValueToPixel(ends.left, ends.top, false);
            marks.push_back({true,
                             GRect(p.x, p.y - kRangeMarkHalfHeight, p.x + kRangeMarkWidth,
                                   p.y + kRangeMarkHalfHeight),
                             id});
        }
        if (IsInsideLimits(ends.right, ends.bottom)) {
            const GPoint p = ValueToPixel(ends.right, ends.bottom, false);
            marks.push_back({false,
                             GRect(p.x - kRangeMarkWidth, p.y - kRangeMarkHalfHeight, p.x,
                                   p.y + kRangeMarkHalfHeight),
                             id});
        }
    }
    return marks;
}

void GUIGraph::OnHelperClosed(int32_t boxID)
{
    auto* box = dynamic_cast<GUIHelper*>(GetDocumentObjectPtr(boxID));
    // A box that belongs to another graph is left to that graph, and an ID that no longer leads to
    // a box is ignored.
    if (box == nullptr || box->GetSubordinateToID() != GetID())
        return;
    if (box->GetType() == GObjectTypeCode::kPageHelperLegend)
        m_bShowLegend = false;
    if (box->GetType() == GObjectTypeCode::kPageHelperPointsTangent) {
        m_bShowPoints = false;
        SetInterpolate(false);
        SetShowTangent(false);
        // Drawing the marker a second time takes it away, so this may happen only while it is on
        // the graph. The flags are cleared after both drawings because they tell whether there is
        // anything to take away.
        if (m_bExamineMarkerDrawn)
            OSDrawExamineMarker(m_ExamineMarkerPos, m_bExamineMarkerInterpolated);
        if (m_bTangentDrawn)
            OSDrawTangentLine(m_TangentPos);
        m_bExamineMarkerDrawn = false;
        m_bTangentDrawn = false;
        // Sent without data: a graph that receives it returns from OnExamineChanged at once and
        // keeps its own examine record.
        SendMessageToBrain(GGraphMsg::kExamineChanged, nullptr);
    }
    RemoveListener(boxID);
    Invalidate();
}

// ---- Validation and notices ----

void GUIGraph::Validate()
{
    // The order matters. The scale and the check of the boxes must see the repaired pairs, boxes
    // must be tagged before the tagged ones are deleted, and listeners hear of the change once
    // everything has settled.
    ValidateReferences();
    Autoscale(kAutoscaleEachAxis);
    TagInvalidHelpers();
    DeleteTaggedHelpers(true);
    Broadcast(GGraphMsg::kGraphTracesChanged, this);
}

void GUIGraph::ValidateReferences()
{
    GUIObject::ValidateReferences();
    GDataWorld* world = World();
    // Without a data world no ID can be resolved, so the graph gives up its traces.
    if (world == nullptr) {
        SetTraces({}, true);
        return;
    }
    if (world->GetColumn(GetBaseColumnID()) == nullptr)
        SetBaseColumnID(0, true);
    // Fetched again because the base may just have been set to 0. The name is then empty, and a
    // column trace whose base has a name is dropped.
    const GColumn* base = FindColumn(GetBaseColumnID());
    const std::string plainName = base != nullptr ? base->GetName() : std::string();
    const bool ambiguous = !plainName.empty() && world->IsDataObjectNameAmbiguous(plainName);
    const std::string name = GetBaseColumnName();
    std::vector<GTracePair> kept;
    // The pair is taken as a copy because KeepsTracePair may give it a new base; the changed copy
    // is what goes into the kept list.
    for (GTracePair pair : world->KeepValidTracePairs(GetTraces())) {
        if (KeepsTracePair(pair, ambiguous ? plainName : name, ambiguous))
            kept.push_back(pair);
    }
    SetTraces(kept, true);
}

// With an ambiguous base name a column trace pairs with the column of that name in its own
// data set; otherwise its base must still carry the graph's base name.
bool GUIGraph::KeepsTracePair(GTracePair& pair, const std::string& baseName, bool ambiguous) const
{
    // Used without a test for null, so callers must have made sure that there is a data world, as
    // ValidateReferences does.
    GDataWorld* world = World();
    // A function stays whatever its base is called, because the name rules below concern columns.
    if (world->GetFunctionModel(pair.m_nTraceObjectID) != nullptr)
        return true;
    if (world->GetColumn(pair.m_nTraceObjectID) == nullptr)
        return false;
    if (ambiguous) {
        // The pair is rewritten here, not just tested. If a trace of a second run was paired with
        // the first run's "Time", it now gets the "Time" of its own set, and it is dropped when
        // its set has none.
        GDataSet* set = world->GetDataSetOfObject(pair.m_nTraceObjectID);
        const GData* own = set != nullptr ? set->FindDataObjectByName(baseName) : nullptr;
        if (own == nullptr)
            return false;
        pair.m_nBaseColumnID = own->GetID();
        return true;
    }
    const GColumn* base = world->GetColumn(pair.m_nBaseColumnID);
    return base != nullptr && base->GetNameWithUnits() == baseName;
}

// A box needs its trace and also the base it was made with: one for base 1 and trace 2 becomes
// invalid when the pair turns into {3, 2}. Boxes that are no GUIHelperData are not judged here.
void GUIGraph::TagInvalidHelpers()
{
    for (GUIObject* box : GetSubordinateObjects()) {
        auto* data = dynamic_cast<GUIHelperData*>(box);
        if (data == nullptr)
            continue;
        const int32_t trace = data->GetTraceColumnID();
        const bool valid =
            IsTrace(trace) && GetBaseColumnForTrace(trace) == data->GetBaseColumnID();
        if (!valid)
            data->SetTagged(true);
    }
}

void GUIGraph::DeleteTaggedHelpers(bool recordUndo)
{
    GPage* page = GetPage();
    if (page == nullptr)
        return;
    // Looks at the whole page and not just at this graph's boxes, because the deletion below takes
    // every tagged child of the page.
    const auto& children = page->GetChildren();
    const bool anyTagged =
        std::any_of(children.begin(), children.end(),
                    [](const GStdObject* child) { return child != nullptr && child->IsTagged(); });
    // The deletion must be recorded before it happens. If the record fails, nothing is deleted and
    // the tags stay on. An empty undo stack has no step to record into, so the deletion then goes
    // ahead unrecorded.
    if (recordUndo && anyTagged && GetUndoStackSize() > 0 &&
        !page->RecordIntoNewestStep(GTempMsg::kDependentObjectDeleted))
        return;
    page->DeleteTaggedChildren();
    page->Invalidate();
}

// The graph keeps its own record of the change, in the step of the deletion that caused it.
void GUIGraph::OnObjectDeleted(int32_t id)
{
    // Recorded first, while the old pairs are still in place. If that fails, the graph stays as it
    // was.
    if (!RecordIntoNewestStep(GTempMsg::kDependentObjectDeleted))
        return;
    std::vector<GTracePair> traces = GetTraces();
    // When the base itself is gone, the first pair with another base supplies the new one. With
    // pairs {1, 2} and {3, 4}, base first, deleting 1 makes 3 the base and leaves {3, 4}; with no
    // such pair the base becomes 0.
    if (id == GetBaseColumnID()) {
        const auto other = std::find_if(traces.begin(), traces.end(), [id](const GTracePair& p) {
            return p.m_nBaseColumnID != id;
        });
        SetBaseColumnID(other != traces.end() ? other->m_nBaseColumnID : 0, true);
    }
    std::erase_if(traces, [id](const GTracePair& p) {
        return p.m_nBaseColumnID == id || p.m_nTraceObjectID == id;
    });
    SetTraces(traces, true);
    // Result boxes of the lost traces are still there at this point; the queued validation finds
    // and deletes them.
    PostAsyncMessage(GetID(), GCoreMsg::kValidateGraph);
}

void GUIGraph::OnDataColumnErrorOn(GStdObject* column)
{
    if (column == nullptr)
        return;
    const int32_t id = column->GetID();
    bool changed = false;
    const std::vector<int32_t> bases = GetBaseIDs();
    // A column can be base and trace at once, so both uses are tested and both kinds of bars may
    // come on. Bars already shown count as no change, and the graph is then not rescaled.
    if (!GetShowBaseErrorBars() && std::find(bases.begin(), bases.end(), id) != bases.end()) {
        SetShowBaseErrorBars(true);
        changed = true;
    }
    const std::vector<int32_t> traces = GetTraceIDs();
    if (!GetShowTraceErrorBars() && std::find(traces.begin(), traces.end(), id) != traces.end()) {
        SetShowTraceErrorBars(true);
        changed = true;
    }
    if (changed) {
        Autoscale(kAutoscaleEachAxis);
        Invalidate();
    }
}

void GUIGraph::OnExamineChanged(const GDataExamine* examine)
{
    if (examine == nullptr)
        return;
    // A change from another graph gives this one just the x position; traces, interpolation and
    // the other settings stay its own. A change that came from this graph is not taken over again.
    if (examine->GetGraphID() != GetID())
        SetExamine(GDataExamine(examine->GetX(), GetInterpolate(), m_bShowPoints, GetShowTangent(),
                                GetTraces(), GetID()));
    UpdateOSData(11);
    // What goes out is this graph's own record, so its listeners see values for its traces and not
    // for the sender's.
    if (m_pExamine != nullptr)
        Broadcast(GGraphMsg::kExamineChanged, m_pExamine.get());
}

// ---- Messages ----

int32_t GUIGraph::Message(int32_t message, void* data)
{
    // The message number alone tells what data points to, and the casts cannot check it. A sender
    // must pass exactly the type noted at the case.
    switch (message) {
    case GCoreMsg::kValidateGraph: Validate(); return 0;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GDataMsg::kDataObjectChanged:  // data: the changed object
    case GDataMsg::kDataObjectChangedData:
    case GTempMsg::kObjectChanged: NotifyGraphChanged(message, data, true); return 0;
    // Names, attributes and options leave the values alone, so the graph is redrawn without
    // rescaling and a zoom set by the user survives.
    case GDataMsg::kColumnAttributesChanged:  // data: the changed object
    case GDataMsg::kObjectNameChanged:
    case GTempMsg::kObjectOptionsChanged: NotifyGraphChanged(message, data, false); return 0;
    case GDataMsg::kNewDataObjectsAdded:  // data: std::vector<int>* of the new objects, or null
        OnNewDataObjectsAdded(static_cast<const std::vector<int32_t>*>(data));
        return 0;
    case GDataMsg::kDataColumnErrorOn:  // data: the column
        OnDataColumnErrorOn(static_cast<GStdObject*>(data));
        return 0;
    case GDataMsg::kDataColumnErrorChanged: {  // data: the column, or null
        // Rescales when the column is a base or a trace here; an error change in a column the
        // graph does not use passes without effect.
        if (data == nullptr)
            return 0;
        const int32_t id = static_cast<GStdObject*>(data)->GetID();
        for (const GTracePair& pair : GetTraces()) {
            if (pair.m_nBaseColumnID == id || pair.m_nTraceObjectID == id)
                Autoscale(kAutoscaleEachAxis);
        }
        return 0;
    }
    case GDataMsg::kDeleteReferencesToDataWorld:
        SetBaseColumnID(0, true);
        ClearTraces();
        return 0;
    case GQZMsg::kDropRequest:  // data: GDropRecord*, or null
        if (auto* drop = static_cast<GDropRecord*>(data))
            Drop(drop->m_nKind, &drop->m_Objects, drop->m_nX, drop->m_nY);
        return 0;
    case GQZMsg::kApplicationPreferencesChanged: Invalidate(); return 0;
    case GGraphMsg::kLegendOn:
        SetShowLegend(true);
        ShowLegendHelper();
        Invalidate();
        return 0;
    case GGraphMsg::kLegendOff:
        SetShowLegend(false);
        HideLegendHelper();
        Invalidate();
        return 0;
    case GGraphMsg::kAutoscale:  // data: int* mode, or null for each axis by its own mode
        Autoscale(data != nullptr ? *static_cast<int32_t*>(data) : kAutoscaleEachAxis);
        return 0;
    case GGraphMsg::kExamineChanged:  // data: GDataExamine*, or null
        OnExamineChanged(static_cast<const GDataExamine*>(data));
        return 0;
    case GGraphMsg::kHelperObjectClosed:  // data: int* the box's ID, or null
        if (data != nullptr)
            OnHelperClosed(*static_cast<int32_t*>(data));
        return 0;
    case GGraphMsg::kSetSelectionRect:  // data: GDoubleRect* in data units
        // A missing rectangle is reported as -1, whereas most other cases answer 0 to missing
        // data.
        if (data == nullptr)
            return -1;
        return SetSelectionRect(*static_cast<GDoubleRect*>(data), false);
    case GGraphMsg::kSetSelectionFromTable:  // data: GTableSelectionRecord*
        if (data != nullptr)
            SetSelectionFromTable(*static_cast<GTableSelectionRecord*>(data));
        return 0;
    case GPageMsg::kGetNonPageRefs:  // data: GNonPageRefsRequest*
        return GetNonPageRefs(static_cast<GNonPageRefsRequest*>(data));
    case GViewMsg::kButtonDown:  // data: GMouseEvent*
    case GViewMsg::kMouseMove:
    case GViewMsg::kButtonUp: OSMouse(message, static_cast<GMouseEvent*>(data)); return 0;
    case GViewMsg::kDropPointChanged:  // data: two int32, x then y, or null
        if (data != nullptr) {
            const auto* point = static_cast<const int32_t*>(data);
            UpdateDropHilite(point[0], point[1]);
        }
        return 0;
    case GViewMsg::kKeyBoardEvent:  // data: GKeyEvent*
        return HandleKey(MapVirtualKeyToKeyCode(static_cast<const GKeyEvent*>(data)));
    case GViewMsg::kArrowLeft:
    case GViewMsg::kArrowRight: MoveExamineByKey(message == GViewMsg::kArrowRight); return 0;
    case GTempMsg::kObjectDeleted:  // data: int* the deleted object's ID, or null
        if (data != nullptr)
            OnObjectDeleted(*static_cast<int32_t*>(data));
        return 0;
    // The pairs stay the same; the point is that whatever SetTraces does besides storing them is
    // done again.
    case GTempMsg::kSetBroadcasters: SetTraces(GetTraces(), true); return 0;
    default: return GUIObject::Message(message, data);
    }
}

// ---- Stream and dump ----

void GUIGraph::WriteToXMBL(std::ostream& out)
{
    GUIObject::WriteToXMBL(out);
    // ReadElement counts just a leading integer of 1 as on, so these two strings must stay in step
    // with it.
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    // The title is typed by the user: escaped so that any text reads back exactly.
    GFileIO::WriteTextLeaf(out, GXMBLTag::kGraphTitle, m_Title);
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphTitleColor, ColorToString(m_TitleColor));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowPointProtectors, flag(GetShowPointProtectors()));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowPoints, flag(m_bShowPoints));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphInterpolate, flag(GetInterpolate()));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowTangent, flag(GetShowTangent()));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphShowLegend, flag(m_bShowLegend));
}

bool GUIGraph::ReadElement(GFileIO& reader, int32_t tag)
{
    // Sorts out foreign tags before the broadcasting counter is touched. A tag added to this class
    // has to be listed here and handled again in the switch below.
    switch (tag) {
    case GXMBLTag::kGraphTitle:
    case GXMBLTag::kGraphTitleColor:
    case GXMBLTag::kGraphShowPointProtectors:
    case GXMBLTag::kGraphShowPoints:
    case GXMBLTag::kGraphInterpolate:
    case GXMBLTag::kGraphShowTangent:
    case GXMBLTag::kGraphShowLegend: break;
    default: return GUIObject::ReadElement(reader, tag);
    }
    // The counter is raised again after the setters, so a return added in between would leave it
    // out of balance.
    DecrementBroadcastingCounter();
    if (tag == GXMBLTag::kGraphTitle) {
        // The title has its own reading call to match the escaping done when it is written; the
        // other values are plain text.
        m_Title = reader.ReadTextContents();
    } else {
        const std::string text = reader.ReadContents();
        const bool on = LeadingIntegerClamped(text) == 1;
        switch (tag) {
        case GXMBLTag::kGraphTitleColor: m_TitleColor = StringToColor(text); break;
        case GXMBLTag::kGraphShowPointProtectors: SetShowPointProtectors(on); break;
        case GXMBLTag::kGraphShowPoints: SetShowPoints(on); break;
        case GXMBLTag::kGraphInterpolate: SetInterpolate(on); break;
        case GXMBLTag::kGraphShowTangent: SetShowTangent(on); break;
        // Stands for kGraphShowLegend, the one tag left over from the first switch. A tag added
        // there without a case of its own here would switch the legend.
        default: SetShowLegend(on); break;
        }
    }
    IncrementBroadcastingCounter();
    return true;
}

void GUIGraph::DebugTrace()
{
    GUIObject::DebugTrace();
    const std::vector<GTracePair> traces = GetTraces();
    if (traces.empty())
        return;
    std::string text = "    Trace/BaseID pairs:\n    ";
    // Prints the trace before its base, the reverse of the order in GTracePair: the pair {3, 7}
    // appears as (7, 3).
    for (const GTracePair& pair : traces)
        text += " (" + std::to_string(pair.m_nTraceObjectID) + ", " +
                std::to_string(pair.m_nBaseColumnID) + ")   ";
    WriteDebugTrace(text + "\n");
}
