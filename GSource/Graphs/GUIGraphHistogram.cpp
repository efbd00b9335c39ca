/*
 * Draws its bars from columns that a separate source object calculates: the graph keeps the
 * source's ID, sends it an expression, inputs and requests to generate, and reads the results from
 * the source's output data set, where bin and count columns alternate. Columns come in through
 * AddColumns or RebuildSourceWith, which generate, listen to the outputs and, directly or through
 * the caller, rescale. Change notices lead back to the source, and deletion notices rebuild it
 * from m_InputIDs, the graph's own record of its inputs. A graph read from a document takes its
 * bins from the source's expression before it sends any expression back. The frequency graph
 * inherits this machinery, hence the type checks and virtual calls.
 */
#include "GSource/Graphs/GUIGraphHistogram.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GHistogramOSData.h"
#include "GSource/Graphs/GUIHelper.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIGraphHistogram";
constexpr int32_t kAutoscaleEachAxis = 3;
constexpr int32_t kDropKindDataObjects = 2;
// Third argument of the expression, the same text for every graph; the real columns reach the
// source separately, as input IDs.
constexpr const char* kPlaceholder = "\"_histogram_column_\"";

// The page's histogram option routine reaches histogram graphs through this access.
const bool kRegistered = [] {
    // Runs during static initialization; the bool exists only so that there is something to
    // initialize.
    GOptionAccess<GHistogramGraphOptions>::Register(GOptionAccess<GHistogramGraphOptions>{
        [](GUIObject* object) {
            // The frequency graph derives from this class and would pass the cast, so its type is
            // excluded by code. The static_casts below hold only for objects that pass this test.
            return dynamic_cast<GUIGraphHistogram*>(object) != nullptr &&
                   object->GetType() != GObjectTypeCode::kPageGraphFFT;
        },
        [](GUIObject* object) { return static_cast<GUIGraphHistogram*>(object)->GetOptions(); },
        [](GUIObject* object, const GHistogramGraphOptions& options) {
            // False marks a change to a living graph; InitializeHistogram passes true.
            static_cast<GUIGraphHistogram*>(object)->SetOptions(options, false);
        },
        [](GHistogramGraphOptions& options, int32_t) {
            return GUIGraphHistogram::RunOptionsSheet(options);
        }});
    // The items are built once, here, so they cannot depend on a particular graph.
    RegisterContextMenu(GUIGraphHistogram::kContextMenu, GUIGraphHistogram::GetContextMenuItems());
    return true;
}();

// Null while there is no application brain, so callers check the result.
GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// Answers -2 without a source, so a caller testing for a negative answer covers both a missing
// source and a refused message, and callers that ignore the answer need no check of their own.
int32_t SendToSource(int32_t source, int32_t message, void* data)
{
    return source != 0 ? SendMessageToID(source, message, data) : -2;
}

}  // namespace

// ---- Construction ----

GUIGraphHistogram::GUIGraphHistogram() { InitializeHistogram(); }

// Initializes first and copies second; the other way round the defaults would wipe out what was
// copied. Inside a constructor the call reaches this class's CopyFrom even when a derived graph is
// being built.
GUIGraphHistogram::GUIGraphHistogram(GStdObject* source) : GUIGraph(source)
{
    InitializeHistogram();
    CopyFrom(source);
}

GUIGraphHistogram::GUIGraphHistogram(int32_t type, GStdObject* parent) : GUIGraph(type, parent)
{
    InitializeHistogram();
}

// Leaves the source and its data set alone: CopyFrom gives a copy the same source ID, so deleting
// the source here would take it from the graph that still uses it. That deletion belongs to the
// kAboutToBeDeleted message.
GUIGraphHistogram::~GUIGraphHistogram()
{
    DeactivateEdit(true);
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
    OSDestroy();
}

// The base constructors call the base's Initialize before this class exists; each of ours
// then runs the histogram's own.
void GUIGraphHistogram::Initialize()
{
    GUIGraph::Initialize();
    InitializeHistogram();
}

// Sets every field to a starting value without making a source; that happens on
// kInitFromCreateNewUIObject, or the source's ID is read from the document.
void GUIGraphHistogram::InitializeHistogram()
{
    m_BinAxisMin = 0.0;
    m_BinAxisMax = 100.0;
    m_CountsAxisMin = 0.0;
    m_CountsAxisMax = 100.0;
    m_BinSize = 1.0;
    m_BinStart = 0.5;
    m_bCreatingSource = false;
    m_bUndoing = false;
    // The defaults go in first and stay if the document has no other histogram to take options
    // from.
    SetOptions(GHistogramGraphOptions::GetDefaults(), true);
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document != nullptr) {
        // Only the histogram type is asked for, so a frequency graph does not serve as a model for
        // a new histogram.
        const int32_t newest = document->GetMaxIDOfType(GObjectTypeCode::kPageGraphHistogram);
        auto* graph = dynamic_cast<GUIGraphHistogram*>(GetDocumentObjectPtr(newest));
        // The newest histogram may be this very object, which has nothing to offer itself.
        if (graph != nullptr && graph != this)
            SetOptions(graph->GetOptions(), true);
    }
    // From here on the assignments come after the options on purpose: whatever ranges, scaling or
    // flags the options brought in, a new graph starts with 0 to 100 on both axes and autoscaling.
    m_bShowPoints = false;
    m_bShowLegend = false;
    m_BinAxisMin = 0.0;
    m_BinAxisMax = 100.0;
    m_CountsAxisMin = 0.0;
    m_CountsAxisMax = 100.0;
    m_nBinAxisScaling = kHistogramAutoscale;
    m_nCountsAxisScaling = kHistogramAutoscaleFrom0;
    m_Title = MakeDefaultTitle();
    m_nSourceID = 0;
    m_InputIDs.clear();
    m_bBeingDeleted = false;
    m_pExamine.reset();
    m_bExamineMarkerDrawn = false;
    m_ExamineMarkerPos = 0.0;
    // Counterpart of the decrement in ReadElement, which lowers the counter for the reading of one
    // element and raises it again.
    IncrementBroadcastingCounter();
}

// Tries the numbers from 1 upwards until the data world answers 0 or less for the name, meaning
// that no object has it. Gaps are filled: with numbers 1 and 3 taken the title gets 2. The title
// matters beyond display, since CreateBulkSource hands it over with the request for a source.
std::string GUIGraphHistogram::MakeDefaultTitle() const
{
    const std::string word = LoadResourceString(GStringID::kHistogramTitle);
    for (int n = 1;; ++n) {
        std::string candidate = word + " " + std::to_string(n);
        if (SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kGetObjectIDByName, &candidate) <=
            0)
            return candidate;
    }
}

// ---- The source ----

void GUIGraphHistogram::DeleteSourceAndDataSet()
{
    int32_t source = m_nSourceID;
    if (source != 0)
        SendMessageToID(GFixedObjectID::kSourceServer, GCoreMsg::kDeleteChildObject, &source);
    int32_t set = GetOutputDataSetID();
    if (set != 0)
        SendMessageToID(GFixedObjectID::kDataWorld, GCoreMsg::kDeleteChildObject, &set);
}

// Virtual so that RebuildSourceWith and the creation message, which both call it, get the kind of
// source that suits the graph's class.
void GUIGraphHistogram::CreateCalcColumnSource()
{
    CreateBulkSource(GSourceMsg::kNewCalcColumnSource_bulkHistogram);
}

// Replaces the graph's source by a new one that has an expression but no inputs; the caller adds
// inputs and asks for the data. The request code decides the kind of source, and the answer is the
// new source's ID.
void GUIGraphHistogram::CreateBulkSource(int32_t request)
{
    // A call that arrives while a source is being made returns at once, so it cannot delete the
    // source that the outer call is still setting up.
    if (m_bCreatingSource)
        return;
    m_bCreatingSource = true;
    DeleteSourceAndDataSet();
    std::string title = m_Title;
    const int32_t answer = SendMessageToID(GFixedObjectID::kSourceServer, request, &title);
    // A failed request answers 0 or a negative code: never an object to talk to.
    m_nSourceID = answer > 0 ? answer : 0;
    // After a failure the ID stays 0, and every later SendToSource answers -2 instead of reaching
    // an object.
    if (AssertCheck(m_nSourceID != 0, kSourceName, __LINE__)) {
        std::string expression = BuildColumnExpression();
        SendToSource(m_nSourceID, GSourceMsg::kSetCalcColumnExpression, &expression);
        bool editable = false;
        SendToSource(m_nSourceID, GSourceMsg::kSetCalcColumnEditable, &editable);
        // The graph becomes a listener of its source, besides listening to the outputs through
        // ListenToOutputs.
        int32_t self = GetID();
        SendToSource(m_nSourceID, GCoreMsg::kAddListener, &self);
        // Sent last, when the expression and the editable flag are already in place.
        SendToSource(m_nSourceID, GSourceMsg::kConfigure, nullptr);
    }
    m_bCreatingSource = false;
}

// With the initial bins the arguments are 1, 0.5 and the placeholder, in that order.
// RecoverBinningFromSource relies on this order and on the commas, and RestoreSourceExpression
// compares the whole text, so a change of format must be made with both in mind.
std::string GUIGraphHistogram::BuildColumnExpression() const
{
    // The source counts with the numbers as written here, and a reopened graph takes its bin
    // start back from them: both are written so that they read back as they are.
    return LoadResourceString(GStringID::kHistogramWord) + "(" + DoubleToDocumentText(m_BinSize) +
           ", " + DoubleToDocumentText(m_BinStart) + ", " + kPlaceholder + ")";
}

// Stores the bins and recalculates at once. It does not compare with the old values, which lets
// CopyDataFrom call it with the graph's own bins just to bring the source into line.
void GUIGraphHistogram::SetBinning(double binSize, double binStart)
{
    m_BinSize = binSize;
    m_BinStart = binStart;
    // A frequency graph only stores the numbers; its source is not touched.
    if (GetType() == GObjectTypeCode::kPageGraphFFT)
        return;
    std::string expression = BuildColumnExpression();
    SendToSource(m_nSourceID, GSourceMsg::kSetCalcColumnExpression, &expression);
    // The new expression has to be set before the function is assigned from it, and the data
    // generated after both.
    SendToSource(m_nSourceID, GSourceMsg::kAssignFunction, nullptr);
    SendToSource(m_nSourceID, GSourceMsg::kGenerateData, nullptr);
    UpdateOSData(13);
}

// Brings the source's expression into line with the graph's bins. A missing source or a refused
// question leaves everything as it is.
void GUIGraphHistogram::RestoreSourceExpression()
{
    std::string expression;
    if (SendToSource(m_nSourceID, GSourceMsg::kGetCalcColumnExpression, &expression) < 0)
        return;
    std::string own = BuildColumnExpression();
    // Equal text means the source already counts with these bins, so no recalculation is started.
    if (expression == own)
        return;
    SendToSource(m_nSourceID, GSourceMsg::kSetCalcColumnExpression, &own);
    SendToSource(m_nSourceID, GSourceMsg::kAssignFunction, nullptr);
    SendToSource(m_nSourceID, GSourceMsg::kGenerateData, nullptr);
}

// The expression's first two arguments: "histogram(size, start, ...".
void GUIGraphHistogram::RecoverBinningFromSource()
{
    // The cast fails for a missing source as well as for one of another kind; the bins then stay
    // as they are.
    auto* source = dynamic_cast<GDataFilterSource*>(GetSourceObjectPtr(m_nSourceID));
    std::string expression;
    if (source == nullptr ||
        SendToSource(m_nSourceID, GSourceMsg::kGetCalcColumnExpression, &expression) < 0)
        return;
    const std::string head = LoadResourceString(GStringID::kHistogramWord) + "(";
    // The head may stand anywhere in the expression, not just at its start.
    const std::size_t at = expression.find(head);
    if (at == std::string::npos)
        return;
    const std::string rest = expression.substr(at + head.size());
    // The first comma ends the size. For the arguments 1, 0.5 and the placeholder, the size is
    // read from "1" and the start from everything after that comma, so the placeholder still
    // follows the 0.5 in the text given to Read.
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos)
        return;
    // Read by the one rule for bins; a document whose bins it refuses is not opened, so none
    // stands in for them here.
    const double size = GHistogramBins::Read(rest.substr(0, comma));
    const double start = GHistogramBins::Read(rest.substr(comma + 1));
    // Both numbers are taken or neither, so a good size is never combined with the start of other
    // bins.
    if (GHistogramBins::IsUsableSize(size) && GHistogramBins::IsUsableStart(start)) {
        m_BinSize = size;
        m_BinStart = start;
    }
}

// Zero means that there is no output set, be it for want of a source or because the source refused
// the question.
int32_t GUIGraphHistogram::GetOutputDataSetID() const
{
    int32_t id = 0;
    if (SendToSource(m_nSourceID, GSourceMsg::kGetOutputDataSetID, &id) < 0)
        return 0;
    return id;
}

GDataSet* GUIGraphHistogram::GetOutputDataSet() const
{
    GDataWorld* world = World();
    const int32_t id = GetOutputDataSetID();
    return world != nullptr && id != 0 ? world->GetDataSet(id) : nullptr;
}

// Asks the source, while m_InputIDs is the graph's own copy of the list. The copy is what remains
// to rebuild from when the source is gone, so both have to be kept in step.
std::vector<int32_t> GUIGraphHistogram::GetInputIDs() const
{
    std::vector<int> ids;
    if (SendToSource(m_nSourceID, GSourceMsg::kGetAllInputIDs, &ids) < 0)
        return {};
    return std::vector<int32_t>(ids.begin(), ids.end());
}

bool GUIGraphHistogram::HasInput(int32_t id) const
{
    const std::vector<int32_t> inputs = GetInputIDs();
    return std::find(inputs.begin(), inputs.end(), id) != inputs.end();
}

// Takes the source's outputs two at a time: IDs 10, 11, 12, 13 give the pairs 10/11 and 12/13. An
// odd number gives no pairs at all, since it cannot be told which output lacks its partner.
std::vector<GTracePair> GUIGraphHistogram::GetTraces() const
{
    std::vector<int> outputs;
    if (SendToSource(m_nSourceID, GSourceMsg::kGetAllOutputIDs, &outputs) < 0 || outputs.empty() ||
        outputs.size() % 2 != 0)
        return {};
    std::vector<GTracePair> traces;
    for (std::size_t i = 0; i + 1 < outputs.size(); i += 2)
        traces.push_back(GTracePair{outputs[i], outputs[i + 1]});
    return traces;
}

int32_t GUIGraphHistogram::GetBaseColumnID() const
{
    const std::vector<GTracePair> traces = GetTraces();
    return traces.empty() ? 0 : traces.front().m_nBaseColumnID;
}

// Counts distinct trace columns, so one that appears in two pairs counts once.
int32_t GUIGraphHistogram::GetColumnCount() const
{
    std::vector<int32_t> counts;
    for (const GTracePair& pair : GetTraces()) {
        if (std::find(counts.begin(), counts.end(), pair.m_nTraceObjectID) == counts.end())
            counts.push_back(pair.m_nTraceObjectID);
    }
    return static_cast<int32_t>(counts.size());
}

// Pairs the children of the output set by position and gives the objects themselves rather than
// IDs. Either pointer of a pair is null where the child is not a GColumn, so callers must check
// both.
std::vector<std::pair<GColumn*, GColumn*>> GUIGraphHistogram::GetOutputPairs() const
{
    GDataSet* set = GetOutputDataSet();
    if (set == nullptr || set->GetNumChildren() % 2 != 0)
        return {};
    std::vector<std::pair<GColumn*, GColumn*>> pairs;
    GColumn* bins = nullptr;
    int index = 0;
    for (GStdObject* child : set->GetChildren()) {
        auto* column = dynamic_cast<GColumn*>(child);
        // The index advances for every child, column or not; skipping one would shift all later
        // pairs.
        if (index++ % 2 == 0)
            bins = column;
        else
            pairs.emplace_back(bins, column);
    }
    return pairs;
}

// ---- Adding columns ----

bool GUIGraphHistogram::AddInputColumn(int32_t id)
{
    // A column that is already an input is refused, which makes adding it twice harmless and tells
    // the caller that nothing changed.
    if (HasInput(id))
        return false;
    std::vector<int> ids{id};
    // Only registers the input; the caller generates once after its last column.
    SendToSource(m_nSourceID, GSourceMsg::kAddDataObjectInputs, &ids);
    m_InputIDs.push_back(id);
    ApplyColumnColor(dynamic_cast<GData*>(GetDataObjectPtr(id)));
    return true;
}

// Adds those columns that are not inputs yet. Data is generated first, then the graph listens to
// the outputs and rescales to them.
void GUIGraphHistogram::AddColumns(const std::vector<int32_t>& ids)
{
    bool added = false;
    for (int id : CollectColumnIDsFromIDs(std::vector<int>(ids.begin(), ids.end()))) {
        if (!AddInputColumn(id))
            continue;
        added = true;
        GStdObject* column = GetDataObjectPtr(id);
        // Listening to the input itself lets the graph hear of changes to the column's data and
        // attributes.
        if (AssertCheck(column != nullptr, kSourceName, __LINE__))
            column->AddListener(GetID());
    }
    // Without a new column nothing is recalculated and the axes keep their ranges.
    if (!added)
        return;
    SendToSource(m_nSourceID, GSourceMsg::kGenerateData, nullptr);
    ListenToOutputs();
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    Autoscale(kAutoscaleEachAxis);
    Invalidate();
}

// The comparison includes the order: the same columns in another order do rebuild, because an
// input's position decides which outputs belong to it.
void GUIGraphHistogram::SetInputColumns(const std::vector<int32_t>& ids)
{
    if (ids == GetInputIDs())
        return;
    RebuildSourceWith(ids);
}

// Makes a new source and gives it these inputs. An empty list leaves a source without inputs,
// ready for AddColumns.
void GUIGraphHistogram::RebuildSourceWith(const std::vector<int32_t>& ids)
{
    CreateCalcColumnSource();
    // Cleared before ids is used below, so ids must not refer to m_InputIDs itself;
    // OnObjectDeletedNotice passes a list of its own.
    m_InputIDs.clear();
    if (ids.empty())
        return;
    std::vector<int> inputs(ids.begin(), ids.end());
    SendToSource(m_nSourceID, GSourceMsg::kAddDataObjectInputs, &inputs);
    m_InputIDs = ids;
    SendToSource(m_nSourceID, GSourceMsg::kGenerateData, nullptr);
    // The outputs belong to the new source, so listening to those of the former one no longer
    // helps.
    ListenToOutputs();
    for (int32_t id : ids)
        ApplyColumnColor(dynamic_cast<GData*>(GetDataObjectPtr(id)));
}

// The graph hears when its source computes the outputs again (after an input changed, or
// once a document has been opened), and rescales to them then.
void GUIGraphHistogram::ListenToOutputs()
{
    int32_t self = GetID();
    for (const GTracePair& pair : GetTraces()) {
        SendMessageToID(pair.m_nBaseColumnID, GCoreMsg::kAddListener, &self);
        SendMessageToID(pair.m_nTraceObjectID, GCoreMsg::kAddListener, &self);
    }
}

// Documents written before every output was made read-only hold outputs that take typing:
// what was typed there is computed over at the next open.
void GUIGraphHistogram::ProtectOutputs()
{
    for (const GTracePair& pair : GetTraces()) {
        SendMessageToID(pair.m_nBaseColumnID, GDataMsg::kMakeReadOnly, nullptr);
        SendMessageToID(pair.m_nTraceObjectID, GDataMsg::kMakeReadOnly, nullptr);
    }
}

// Gives the two outputs of an input column that column's colour. A null column, one that is not an
// input, or a missing output set changes nothing.
void GUIGraphHistogram::ApplyColumnColor(GData* column)
{
    if (column == nullptr)
        return;
    const std::vector<int32_t> inputs = GetInputIDs();
    const auto at = std::find(inputs.begin(), inputs.end(), column->GetID());
    GDataSet* set = GetOutputDataSet();
    if (at == inputs.end() || set == nullptr)
        return;
    // For a frequency graph with the inputs base, data, base, data, position 1 gives output 0, so
    // outputs 0 and 1 are coloured, and position 3 gives outputs 2 and 3. Positions 0 and 2 hold
    // base columns and give -1, which colours nothing.
    const int first = FirstOutputOfInput(static_cast<int32_t>(at - inputs.begin()));
    if (first < 0)
        return;
    int index = 0;
    for (GStdObject* child : set->GetChildren()) {
        if (index == first || index == first + 1) {
            if (auto* output = dynamic_cast<GData*>(child))
                output->SetColor(column->GetColor());
        }
        ++index;
    }
    if (GPage* page = CurrentPage())
        page->Invalidate();
}

// Starts a new graph with the columns whose choice is obvious: those that are the only numeric
// column of a normal data set. Sets with none or several are passed over.
void GUIGraphHistogram::AddDefaultColumns()
{
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    for (GStdObject* child : world->GetChildren()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !set->IsNormalDataSet())
            continue;
        int32_t numeric = 0;
        int32_t only = 0;
        for (GStdObject* member : set->GetChildren()) {
            auto* column = dynamic_cast<GColumn*>(member);
            if (column != nullptr && column->HasNumericData()) {
                ++numeric;
                // Holds the last numeric column seen, which is the only one just when the count
                // ends at 1.
                only = column->GetID();
            }
        }
        if (numeric == 1)
            AddColumns({only});
    }
}

bool GUIGraphHistogram::CanAddColumns(int32_t dropKind, void* items)
{
    // The pointer may be read as a list of object references only for this kind of drop, so the
    // kind is tested before the cast.
    if (dropKind != kDropKindDataObjects || items == nullptr)
        return false;
    const auto* refs = static_cast<const std::vector<GObjectRef>*>(items);
    const std::vector<int32_t> inputs = GetInputIDs();
    for (int id : CollectColumnIDsFromObjectRefs(*refs)) {
        // One new column is enough to accept the drop; AddInputColumn later skips those already
        // present.
        if (std::find(inputs.begin(), inputs.end(), id) == inputs.end())
            return true;
    }
    return false;
}

bool GUIGraphHistogram::Drop(int32_t dropKind, void* items, int32_t, int32_t)
{
    if (!CanAddColumns(dropKind, items))
        return false;
    // The undo checkpoint comes before any change. If it cannot be recorded, the drop is refused
    // and the graph stays as it was.
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr ||
        !brain->RecordUndoCheckpoint(GViewMsg::kDragAndDrop, true, false, true, true, true))
        return false;
    const auto* refs = static_cast<const std::vector<GObjectRef>*>(items);
    // Success is measured by the source's own input list: the drop counts only if the list is
    // longer afterwards.
    const std::size_t before = GetInputIDs().size();
    const std::vector<int> ids = CollectColumnIDsFromObjectRefs(*refs);
    AddColumns(std::vector<int32_t>(ids.begin(), ids.end()));
    return GetInputIDs().size() > before;
}

int32_t GUIGraphHistogram::GetDropCursor(int32_t, int32_t, bool canDrop)
{
    constexpr int32_t kCanDropCursor = 12;
    constexpr int32_t kNoDropCursor = 18;
    return canDrop ? kCanDropCursor : kNoDropCursor;
}

// Adds newly made data columns to the graph, as one undoable change.
void GUIGraphHistogram::AddNewDataObjects(const std::vector<int32_t>* ids)
{
    if (ids == nullptr)
        return;
    std::vector<int32_t> kept;
    for (int id : CollectColumnIDsFromIDs(std::vector<int>(ids->begin(), ids->end()))) {
        auto* column = dynamic_cast<GData*>(GetDataObjectPtr(id));
        auto* set = column != nullptr ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
        // Nor a column its own source made (a damaged copy may hold its output set as a plain
        // one): taken as an input, it would make another, and so on without end.
        const bool ownOutput = column != nullptr && m_nSourceID != 0 && column->HasDataSource() &&
                               column->GetDataSourceID() == m_nSourceID;
        // Output sets of histogram and frequency graphs are left out; otherwise graphs that accept
        // new data would take each other's results as inputs.
        if (set != nullptr && !set->IsHistogram() && !set->IsFFT() && !ownOutput)
            kept.push_back(id);
    }
    // Leaves before the undo step is begun, so objects that do not concern the graph leave no
    // empty step.
    if (kept.empty())
        return;
    // An answer of 2 abandons the addition. An answer of 1 also appends this graph's change to the
    // undo step; with other answers the columns are added without that.
    const int32_t recorded = RecordUndo(GDataMsg::kNewDataObjectsAdded);
    if (recorded == 2)
        return;
    if (recorded == 1)
        AppendToUndoStep(GDataMsg::kNewDataObjectsAdded, GetType(), GetID(), true, true);
    AddColumns(kept);
    UpdateOSData(17);
    Invalidate();
}

// ---- Examine ----

void GUIGraphHistogram::AddExamineHelper()
{
    // One examine box per graph: a box already among the listeners is reused, and only its content
    // is rebuilt below.
    if (GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent) == 0) {
        GPage* page = CurrentPage();
        if (!AssertCheck(page != nullptr, kSourceName, __LINE__))
            return;
        // The object belongs to this function until AttachSubordinate, hence the delete when it
        // turns out not to be a GUIHelper.
        GStdObject* made = AllocateObject(GObjectTypeCode::kPageHelperPointsTangent, page);
        auto* box = dynamic_cast<GUIHelper*>(made);
        // Without the examine box's class in the program the line alone is shown.
        if (box == nullptr) {
            delete made;
            return;
        }
        AttachSubordinate(box);
        box->ResetBounds();
        box->SetSelected(true);
        box->RecomputeSubordinateOffset();
        box->UpdateOSData(1);
    }
    auto* box = dynamic_cast<GUIHelper*>(
        GetDocumentObjectPtr(GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent)));
    if (box == nullptr)
        return;
    box->RebuildContent(true);
    box->Invalidate();
}

void GUIGraphHistogram::RemoveExamineHelper()
{
    const int32_t box = GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent);
    if (box != 0)
        DetachSubordinate(box);
    // Cleared even when no box was found, because a set flag would make the next drawing show the
    // marker again. The caller then invalidates the graph.
    m_bExamineMarkerDrawn = false;
}

// ---- Notices ----

void GUIGraphHistogram::NotifyGraphChanged(int32_t, void* data, bool autoscale)
{
    // Null is allowed, as after an undo without a particular object; the graph is then rescaled
    // and redrawn without a recalculation.
    const auto* object = static_cast<const GStdObject*>(data);
    // Only a changed input starts a calculation. When the outputs change in turn, this runs again
    // for them, finds no input and just rescales, so there is no endless loop. A frequency graph
    // needs a base and a data column, hence at least two inputs. The request is posted, so the
    // rescaling below does not wait for it.
    if (object != nullptr && HasInput(object->GetID()) &&
        (GetType() != GObjectTypeCode::kPageGraphFFT || GetInputIDs().size() >= 2))
        PostAsyncMessage(m_nSourceID, GSourceMsg::kGenerateData);
    if (autoscale)
        Autoscale(kAutoscaleEachAxis);
    UpdateOSData(1);
    Invalidate();
}

bool GUIGraphHistogram::DependsOnObject(int32_t id) const
{
    // Looks in the graph's own list, which still names the inputs when the source can no longer be
    // asked.
    if (std::find(m_InputIDs.begin(), m_InputIDs.end(), id) != m_InputIDs.end() ||
        id == m_nSourceID)
        return true;
    for (const GTracePair& pair : GetTraces()) {
        if (pair.m_nBaseColumnID == id || pair.m_nTraceObjectID == id)
            return true;
    }
    // A source that has an ID but no object is lost, so then a deletion notice for any object
    // makes the graph rebuild.
    return m_nSourceID != 0 && GetSourceObjectPtr(m_nSourceID) == nullptr;
}

// Rebuilds only for objects the graph depends on: a lost input leaves the others, a lost source
// or output rebuilds with every input that still exists.
void GUIGraphHistogram::OnObjectDeletedNotice(int32_t id)
{
    // During undo and redo objects come and go as part of the step, and a graph being deleted
    // takes its own source down; a rebuild would interfere with both.
    if (m_bUndoing || m_bBeingDeleted || !DependsOnObject(id))
        return;
    std::vector<int32_t> remaining;
    for (int32_t kept : m_InputIDs) {
        // The deleted object may still be found while its notice is being sent, so its ID is
        // excluded by name; the lookup drops inputs that went earlier.
        if (kept != id && GetDataObjectPtr(kept) != nullptr)
            remaining.push_back(kept);
    }
    RebuildSourceWith(remaining);
    Autoscale(kAutoscaleEachAxis);
    Invalidate();
}

// ---- Messages ----

int32_t GUIGraphHistogram::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kObjectRestoredFromUndo:  // data: the restored object, or null
    case GDataMsg::kDataObjectChangedData:   // data: the changed object
    case GTempMsg::kObjectChanged:
        // Handled here and then passed on to the base as well, unlike most of the cases below,
        // which end here.
        NotifyGraphChanged(message, data, true);
        return GUIGraph::Message(message, data);
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GDataMsg::kColumnAttributesChanged:  // data: the changed column
        ApplyColumnColor(static_cast<GData*>(data));
        Invalidate();
        return 0;
    case GDataMsg::kNewDataObjectsAdded:  // data: std::vector<int32_t>* of the new objects
        if (GetAddNewData())
            AddNewDataObjects(static_cast<std::vector<int32_t>*>(data));
        return 0;
    case GGraphMsg::kExamineOn:
        m_bShowPoints = true;
        AddExamineHelper();
        Invalidate();
        return 0;
    case GGraphMsg::kExamineOff:
        m_bShowPoints = false;
        RemoveExamineHelper();
        Invalidate();
        return 0;
    case GGraphMsg::kShowPoints:  // data: GDoublePoint* whose x is a bin-axis value, or null
        // The marker at the old position is dealt with first. Null data stops there, so no marker
        // is drawn at a new position.
        if (m_bExamineMarkerDrawn)
            OSDrawExamineMarker(m_ExamineMarkerPos, false);
        if (data != nullptr)
            OSDrawExamineMarker(static_cast<GDoublePoint*>(data)->x, false);
        return 0;
    case GGraphMsg::kInitFromCreateNewUIObject:
        // The source has to exist before the default columns are added, since AddInputColumn sends
        // each one to it.
        CreateCalcColumnSource();
        AddDefaultColumns();
        Invalidate();
        return 0;
    case GPageMsg::kGetNonPageRefs:  // data: GNonPageRefsRequest*
        return GetNonPageRefs(static_cast<GNonPageRefsRequest*>(data));
    case GUndoMsg::kStartUndo:
    // Between start and end of an undo or redo, OnObjectDeletedNotice ignores deletions.
    case GUndoMsg::kStartRedo: m_bUndoing = true; return 0;
    case GUndoMsg::kEndUndo:
    case GUndoMsg::kEndRedo: m_bUndoing = false; return 0;
    case GTempMsg::kObjectDeleted:  // data: int32_t* the deleted object's ID, or null
        if (data != nullptr)
            OnObjectDeletedNotice(*static_cast<int32_t*>(data));
        return 0;
    case GTempMsg::kAboutToBeDeleted:
        // Set before the source is deleted, so that the resulting deletion notices do not make the
        // dying graph build a new one.
        m_bBeingDeleted = true;
        if (m_nSourceID != 0)
            DeleteSourceAndDataSet();
        return 0;
    case GTempMsg::kChangeOldIDToNewID: {  // data: int32_t[2], old ID then new ID
        GUIGraph::Message(message, data);
        const auto* ids = static_cast<const int32_t*>(data);
        // The source ID is this class's own reference, so it is renumbered here after the base has
        // handled the message; otherwise messages would keep going to the old ID.
        if (ids != nullptr && m_nSourceID == ids[0])
            m_nSourceID = ids[1];
        return 0;
    }
    default: return GUIGraph::Message(message, data);
    }
}

bool GUIGraphHistogram::IsEnabledForMessage(int32_t message)
{
    return message == GGraphMsg::kExamineOn || message == GGraphMsg::kExamineOff ||
           GUIGraph::IsEnabledForMessage(message);
}

void GUIGraphHistogram::OptionsChanged()
{
    UpdateLegendHelper();
    DeleteTaggedHelpers(false);
    Invalidate();
}

// The order matters: the bins must be recovered before FollowSourceOnceRead sends the graph's
// expression to the source. The bin start is not among the graph's written elements, so the other
// way round the initial 0.5 would replace the start that the source's expression holds.
void GUIGraphHistogram::ValidateReferences()
{
    GUIObject::ValidateReferences();
    RecoverBinningFromSource();
    FollowSourceOnceRead();
}

void GUIGraphHistogram::FollowSourceOnceRead()
{
    RestoreSourceExpression();
    // The input list is not written with the graph either, so it is filled from the source.
    if (m_InputIDs.empty())
        m_InputIDs = GetInputIDs();
    ListenToOutputs();
    ProtectOutputs();
    Autoscale(kAutoscaleEachAxis);
}

// Answers one of two questions. For owned data it names the source and its output set, things that
// exist only for this graph; otherwise it names the input columns, which the graph merely uses.
int32_t GUIGraphHistogram::GetNonPageRefs(GNonPageRefsRequest* request)
{
    if (request == nullptr)
        return 0;
    if (request->m_bOwnedData) {
        // Without a source both entries are 0.
        request->m_IDs.push_back(m_nSourceID);
        request->m_IDs.push_back(GetOutputDataSetID());
        return 0;
    }
    auto* source = dynamic_cast<GDataFilterSource*>(GetSourceObjectPtr(m_nSourceID));
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return 0;
    for (int id : source->GetAllInputIDs())
        request->m_IDs.push_back(id);
    return 0;
}

// ---- Copying ----

void GUIGraphHistogram::CopyFrom(GStdObject* source)
{
    GUIGraph::CopyFrom(source);
    auto* other = dynamic_cast<GUIGraphHistogram*>(source);
    if (!AssertCheck(other != nullptr, kSourceName, __LINE__))
        return;
    // The flags of a running operation, such as m_bCreatingSource, m_bUndoing and the drawn
    // marker, are not copied; they describe the other object's moment.
    m_nMajorTickStyle = other->m_nMajorTickStyle;
    m_MajorTickColor = other->m_MajorTickColor;
    m_nMinorTickStyle = other->m_nMinorTickStyle;
    m_MinorTickColor = other->m_MinorTickColor;
    m_nBinMinorCount = other->m_nBinMinorCount;
    m_nCountsMinorCount = other->m_nCountsMinorCount;
    m_BinSize = other->m_BinSize;
    m_BinStart = other->m_BinStart;
    m_bStackColumns = other->m_bStackColumns;
    m_bShowPoints = other->m_bShowPoints;
    m_bShowLegend = other->m_bShowLegend;
    // Copies the ID, not the source: both graphs then refer to one source and one output set.
    m_nSourceID = other->m_nSourceID;
    m_InputIDs = other->m_InputIDs;
    m_BinLabel = other->m_BinLabel;
    m_CountsLabel = other->m_CountsLabel;
    m_BinAxisMin = other->m_BinAxisMin;
    m_BinAxisMax = other->m_BinAxisMax;
    m_CountsAxisMin = other->m_CountsAxisMin;
    m_CountsAxisMax = other->m_CountsAxisMax;
    m_nBinAxisScaling = other->m_nBinAxisScaling;
    m_nCountsAxisScaling = other->m_nCountsAxisScaling;
}

GStdObject* GUIGraphHistogram::Clone()
{
    auto* copy = new GUIGraphHistogram();
    CopyInto(copy);
    return copy;
}

// Restores the graph from a snapshot. The source is a separate object, so restored bins have to be
// sent to it afterwards.
int32_t GUIGraphHistogram::CopyDataFrom(GStdObject* snapshot)
{
    auto* other = dynamic_cast<GUIGraphHistogram*>(snapshot);
    if (!AssertCheck(other != nullptr, kSourceName, __LINE__))
        return 0;
    // Compared before the restore, because afterwards the two objects hold the same bins and the
    // difference could not be seen.
    const bool binningDiffers = other->m_BinSize != m_BinSize || other->m_BinStart != m_BinStart;
    return RestoreFrom(snapshot, [&] {
        if (binningDiffers) {
            // Looks like setting the bins to themselves, but by now they are the restored ones,
            // and the call makes the source count with them. Equal bins skip the recalculation.
            SetBinning(m_BinSize, m_BinStart);
            Autoscale(kAutoscaleEachAxis);
        }
    });
}

// ---- Stream and dump ----

void GUIGraphHistogram::WriteToXMBL(std::ostream& out)
{
    // A graph with writing switched off leaves no trace, not even an empty tag.
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageGraphHistogram, true);
    GUIGraph::WriteToXMBL(out);
    WriteHistogramElements(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageGraphHistogram, true);
}

void GUIGraphHistogram::WriteHistogramElements(std::ostream& out)
{
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    const auto number = [](double value) { return DoubleToDocumentText(value); };
    // The source's ID stands in for what the graph does not write itself: inputs and bin start
    // come back from the source on reading.
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramGraphDataSource,
                       std::to_string(m_nSourceID));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMajorTickStyle, std::to_string(m_nMajorTickStyle));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMajorTickColor, ColorToString(m_MajorTickColor));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMinorTickStyle, std::to_string(m_nMinorTickStyle));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphMinorTickColor, ColorToString(m_MinorTickColor));
    // An empty label is not written; its absence on reading leaves the label as it was.
    if (!m_BinLabel.empty())
        GFileIO::WriteTextLeaf(out, GXMBLTag::kGraphPlotHistogramBinLabel, m_BinLabel);
    if (!m_CountsLabel.empty())
        GFileIO::WriteTextLeaf(out, GXMBLTag::kGraphPlotHistogramCountsLabel, m_CountsLabel);
    // Goes through the virtual GetBaseStep, so a frequency graph writes its frequency step under
    // this tag, or 1.0 without a spectrum.
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramBinSize, number(GetBaseStep()));
    GFileIO::WriteLeaf(out, GXMBLTag::kAddNewData, flag(GetAddNewData()));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramBinAxisAutoscale,
                       std::to_string(m_nBinAxisScaling));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramBinAxisMin, number(m_BinAxisMin));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramBinAxisMax, number(m_BinAxisMax));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramCountsAxisAutoscale,
                       std::to_string(m_nCountsAxisScaling));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramCountsAxisMin, number(m_CountsAxisMin));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramCountsAxisMax, number(m_CountsAxisMax));
    GFileIO::WriteLeaf(out, GXMBLTag::kGraphPlotHistogramStackColumns, flag(m_bStackColumns));
}

bool GUIGraphHistogram::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    const bool read = ReadHistogramElement(reader, tag);
    IncrementBroadcastingCounter();
    // The base gets the tag only after the counter is back at its former value.
    return read ? true : GUIGraph::ReadElement(reader, tag);
}

// Works in two passes: the first switch reads labels and sorts out foreign tags, the second stores
// the numbers, flags and colours. A new tag must be added to both.
bool GUIGraphHistogram::ReadHistogramElement(GFileIO& reader, int32_t tag)
{
    switch (tag) {
    case GXMBLTag::kGraphPlotHistogramBinLabel: m_BinLabel = reader.ReadTextContents(); return true;
    case GXMBLTag::kGraphPlotHistogramCountsLabel:
        m_CountsLabel = reader.ReadTextContents();
        return true;
    case GXMBLTag::kGraphPlotHistogramGraphDataSource:
    case GXMBLTag::kGraphMajorTickStyle:
    case GXMBLTag::kGraphMajorTickColor:
    case GXMBLTag::kGraphMinorTickStyle:
    case GXMBLTag::kGraphMinorTickColor:
    case GXMBLTag::kGraphPlotHistogramBinSize:
    case GXMBLTag::kAddNewData:
    case GXMBLTag::kGraphPlotHistogramBinAxisAutoscale:
    case GXMBLTag::kGraphPlotHistogramBinAxisMin:
    case GXMBLTag::kGraphPlotHistogramBinAxisMax:
    case GXMBLTag::kGraphPlotHistogramCountsAxisAutoscale:
    case GXMBLTag::kGraphPlotHistogramCountsAxisMin:
    case GXMBLTag::kGraphPlotHistogramCountsAxisMax:
    case GXMBLTag::kGraphPlotHistogramStackColumns: break;
    // Returns before any content is read, so the base class can still read the element.
    default: return false;
    }
    const std::string text = reader.ReadContents();
    // Both conversions are made for every tag, and each case below takes the form it needs, or the
    // text itself.
    const int whole = LeadingIntegerClamped(text);
    // An axis limit as it was written.
    const double value = DocumentNumberOrNaN(text);
    switch (tag) {
    case GXMBLTag::kGraphPlotHistogramGraphDataSource: m_nSourceID = whole; break;
    case GXMBLTag::kGraphMajorTickStyle: m_nMajorTickStyle = whole; break;
    case GXMBLTag::kGraphMajorTickColor: m_MajorTickColor = StringToColor(text); break;
    case GXMBLTag::kGraphMinorTickStyle: m_nMinorTickStyle = whole; break;
    case GXMBLTag::kGraphMinorTickColor: m_MinorTickColor = StringToColor(text); break;
    // A size the bins cannot be counted with stays at 1 (a document holding one is damaged
    // and not read; the source's expression gives the size of a graph that is read).
    case GXMBLTag::kGraphPlotHistogramBinSize: {
        const double size = GHistogramBins::Read(text);
        m_BinSize = IsUsableBinSize(size) ? size : 1.0;
        break;
    }
    // Only the number 1 switches a flag on; any other content reads as off.
    case GXMBLTag::kAddNewData: SetAddNewData(whole == 1); break;
    case GXMBLTag::kGraphPlotHistogramBinAxisAutoscale: m_nBinAxisScaling = whole; break;
    // Text that is not a number gives NaN here. FollowSourceOnceRead autoscales later, and the
    // spectrum drawing skips axes whose range is not finite.
    case GXMBLTag::kGraphPlotHistogramBinAxisMin: m_BinAxisMin = value; break;
    case GXMBLTag::kGraphPlotHistogramBinAxisMax: m_BinAxisMax = value; break;
    case GXMBLTag::kGraphPlotHistogramCountsAxisAutoscale: m_nCountsAxisScaling = whole; break;
    case GXMBLTag::kGraphPlotHistogramCountsAxisMin: m_CountsAxisMin = value; break;
    case GXMBLTag::kGraphPlotHistogramCountsAxisMax: m_CountsAxisMax = value; break;
    // The default is the stack flag, the one tag the first switch lets through without a case of
    // its own here. A tag added only above would end up in this flag.
    default: m_bStackColumns = whole == 1; break;
    }
    return true;
}

// Asks the source for its current set and pairs; without a source the set shows as 0 and the list
// of pairs is empty.
void GUIGraphHistogram::DebugTrace()
{
    GUIGraph::DebugTrace();
    std::string text = "     GraphDataSource: " + std::to_string(m_nSourceID) + "\n" +
                       "     DataSetID: " + std::to_string(GetOutputDataSetID()) + "\n" +
                       "     Trace/Base ID pairs: ";
    for (const GTracePair& pair : GetTraces())
        text += std::to_string(pair.m_nBaseColumnID) + "/" + std::to_string(pair.m_nTraceObjectID) +
                " ";
    WriteDebugTrace(text + "\n");
}
