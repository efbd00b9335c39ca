/*
 * Shows the spectra of data columns by reusing the histogram graph: its bin axis serves as the
 * frequency axis and its counts axis as the magnitude axis. The graph keeps the name of a base
 * column and a flat list of input columns in which data columns are paired with the base column of
 * their data set. Added columns and edited options both end in SetFFTColumns, which pairs the
 * columns and hands them to the calculated source, so that source has to be created first. When a
 * column is deleted, the remaining data columns are paired again and the source is rebuilt. The
 * base name and the peak frequency setting are saved beside the histogram's own elements.
 */
#include "GSource/Graphs/GUIGraphFFT.h"

#include <algorithm>
#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndo.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Graphs/GFFTColumnPairing.h"
#include "GSource/Graphs/GFFTSpectrumGeometry.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIGraphFFT";
constexpr int32_t kAutoscaleEachAxis = 3;
// ValidateOptions answers with one of these three values, so its caller can tell which question
// was declined.
constexpr int32_t kNoBaseColumnDeclined = 0;
constexpr int32_t kNoDataColumnsDeclined = 1;
constexpr int32_t kAccepted = 2;
// These stand for the two columns in the text from BuildColumnExpression. The quotation marks are
// part of the text.
constexpr const char* kBasePlaceholder = "\"_FFT_column_base_\"";
constexpr const char* kDataPlaceholder = "\"_FFT_column_data_\"";

// The page's FFT option routine reaches FFT graphs through this access.
const bool kRegistered = [] {
    // Runs during static initialization. The first function tests the type, and the next two cast
    // without a test, so they may be called only for objects the first has accepted.
    GOptionAccess<GFFTGraphOptions>::Register(GOptionAccess<GFFTGraphOptions>{
        [](GUIObject* object) { return dynamic_cast<GUIGraphFFT*>(object) != nullptr; },
        [](GUIObject* object) { return static_cast<GUIGraphFFT*>(object)->GetOptions(); },
        [](GUIObject* object, const GFFTGraphOptions& options) {
            static_cast<GUIGraphFFT*>(object)->SetOptions(options, false);
        },
        [](GFFTGraphOptions& options, int32_t) { return GUIGraphFFT::RunOptionsDialog(options); }});
    return true;
}();

GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The name with units of the first child of the data set holding the object, when that child
// is a column; empty otherwise.
std::string FirstColumnNameOfSetHolding(GDataWorld& world, int32_t id)
{
    GDataSet* set = world.GetDataSetOfObject(id);
    if (set == nullptr || set->GetChildren().empty())
        return {};
    const auto* first = dynamic_cast<const GColumn*>(set->GetChildren().front());
    return first != nullptr ? first->GetNameWithUnits() : std::string();
}

}  // namespace

// ---- Construction ----

GUIGraphFFT::GUIGraphFFT() { InitializeFFT(); }

GUIGraphFFT::GUIGraphFFT(GStdObject* source) : GUIGraphHistogram(source)
{
    InitializeFFT();
    // The copy has to come last: InitializeFFT clears the base column name and sets defaults,
    // which would wipe out what was taken from the source.
    CopyFrom(source);
}

GUIGraphFFT::GUIGraphFFT(int32_t type, GStdObject* parent) : GUIGraphHistogram(type, parent)
{
    InitializeFFT();
}

// Children and undo records go while the graph is still an FFT graph.
GUIGraphFFT::~GUIGraphFFT()
{
    // Virtual calls made after this body has ended reach the histogram's versions, so the clean-up
    // that needs this class is done here.
    DeactivateEdit(true);
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
    OSDestroy();
}

void GUIGraphFFT::Initialize()
{
    GUIGraphHistogram::Initialize();
    InitializeFFT();
}

// Runs after the histogram's own initialisation, which took the newest histogram graph's
// settings; those that spectra do not use are set back.
void GUIGraphFFT::InitializeFFT()
{
    // The counter is lowered for the whole set-up and raised again at the end. A return added in
    // between would leave it lowered.
    DecrementBroadcastingCounter();
    m_BinSize = 1.0;
    m_BinStart = 0.5;
    m_bStackColumns = false;
    SetAddNewData(false);
    // The defaults go in first, and the newest FFT graph's look is laid over them below. That
    // second call passes true, which keeps the other graph's title and columns out.
    SetOptions(GFFTGraphOptions::GetDefaults(), false);
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document != nullptr) {
        const int32_t newest = document->GetMaxIDOfType(GObjectTypeCode::kPageGraphFFT);
        auto* graph = dynamic_cast<GUIGraphFFT*>(GetDocumentObjectPtr(newest));
        // The newest graph of this type can be the one being set up, which has nothing to take
        // over from itself.
        if (graph != nullptr && graph != this)
            SetOptions(graph->GetOptions(), true);
    }
    m_Title = MakeDefaultTitle();
    m_bShowLegend = false;
    m_BaseColumnName.clear();
    // A new graph starts without source or inputs, so it does not share those of the graph it was
    // initialized from.
    m_nSourceID = 0;
    m_InputIDs.clear();
    // The newest graph's limits belong to its spectrum: an axis that scales itself shows this
    // graph's own (none yet), as it does when the document is opened again.
    Autoscale(kAutoscaleEachAxis);
    IncrementBroadcastingCounter();
}

std::string GUIGraphFFT::MakeDefaultTitle() const
{
    const std::string word = LoadResourceString(GStringID::kFFTWord);
    // Tries numbers from 1 upwards until the data world knows no object of that name; an ID above
    // zero means the name is taken. Gaps are filled: with 1 and 3 in use the title gets 2.
    for (int n = 1;; ++n) {
        std::string candidate = word + " " + std::to_string(n);
        if (SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kGetObjectIDByName, &candidate) <=
            0)
            return candidate;
    }
}

// ---- Copying ----

void GUIGraphFFT::CopyFrom(GStdObject* source)
{
    GUIGraphHistogram::CopyFrom(source);
    // The source may be a plain histogram, in which case only the shared settings are copied and
    // the FFT fields keep their values.
    if (auto* other = dynamic_cast<GUIGraphFFT*>(source)) {
        m_BaseColumnName = other->m_BaseColumnName;
        m_bShowPeakFrequency = other->m_bShowPeakFrequency;
    }
}

GStdObject* GUIGraphFFT::Clone()
{
    auto* copy = new GUIGraphFFT();
    CopyInto(copy);
    return copy;
}

// ---- The source ----

void GUIGraphFFT::CreateCalcColumnSource()
{
    CreateBulkSource(GSourceMsg::kNewCalcColumnSource_bulkFFT);
}

std::string GUIGraphFFT::BuildColumnExpression() const
{
    // Where the resource word is FFT, the result is FFT("_FFT_column_base_", "_FFT_column_data_").
    return LoadResourceString(GStringID::kFFTWord) + "(" + kBasePlaceholder + ", " +
           kDataPlaceholder + ")";
}

void GUIGraphFFT::ValidateReferences()
{
    // Calls GUIObject's version directly, so an override in a class between the two does not run.
    GUIObject::ValidateReferences();
    FollowSourceOnceRead();
}

// ---- Columns ----

void GUIGraphFFT::SetFFTColumns(const std::string& baseName, const std::vector<int32_t>& dataIDs)
{
    // The name is stored even when no pair can be formed. Without a data world the input list is
    // simply empty.
    m_BaseColumnName = baseName;
    GDataWorld* world = World();
    const std::vector<int32_t> inputs =
        world != nullptr ? GFFTColumnPairing::PairColumns(*world, baseName, dataIDs)
                         : std::vector<int32_t>{};
    // A snapshot kept for undo leaves the source to the live graph.
    if (GetUndoState() == GUndoState::kLive) {
        SetInputColumns(inputs);
        // The graph registers its ID as a listener with each input column that can still be found.
        for (int32_t id : inputs) {
            if (GStdObject* column = GetDataObjectPtr(id))
                column->AddListener(GetID());
        }
    }
    Autoscale(kAutoscaleEachAxis);
}

std::vector<int32_t> GUIGraphFFT::GetFFTColumnIDs() const
{
    return GFFTColumnPairing::DataColumnsOf(GetInputIDs());
}

void GUIGraphFFT::AddColumns(const std::vector<int32_t>& ids)
{
    GDataWorld* world = World();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return;
    // The base name is chosen only while the graph has none: the first ID that belongs to a data
    // set decides, and IDs outside any data set are passed over. If that set's first child is not
    // a column the name stays empty and the check below ends the call.
    for (std::size_t i = 0; i < ids.size() && m_BaseColumnName.empty(); ++i) {
        if (world->GetDataSetOfObject(ids[i]) == nullptr)
            continue;
        m_BaseColumnName = FirstColumnNameOfSetHolding(*world, ids[i]);
        break;
    }
    if (!AssertCheck(!m_BaseColumnName.empty(), kSourceName, __LINE__))
        return;

    const std::vector<int32_t> inputs = GetInputIDs();
    std::vector<int32_t> kept;
    std::vector<std::string> refused;
    for (int id : CollectColumnIDsFromIDs(std::vector<int>(ids.begin(), ids.end()))) {
        // Columns already shown and repeats within the request are dropped silently. The input
        // list holds base columns too, so a base column in use is not added as data.
        if (Contains(inputs, id) || Contains(kept, id))
            continue;
        // A data column needs a base column of the same name in its own data set. With the base
        // "Time", a column from a set without "Time" is refused and named in the message, while
        // the others are still added.
        if (world->DataSetOfObjectHasColumn(id, m_BaseColumnName)) {
            kept.push_back(id);
            continue;
        }
        const GData* column = world->GetDataObject(id);
        refused.push_back(column != nullptr ? column->GetQualifiedName() : std::to_string(id));
    }
    if (!refused.empty())
        MessageBoxOK(GFFTColumnPairing::BuildRefusedMessage(m_BaseColumnName, refused));
    if (!kept.empty()) {
        // The source is made only once there is something to show, and before SetFFTColumns, which
        // passes the inputs on.
        if (GetOutputDataSet() == nullptr)
            CreateCalcColumnSource();
        std::vector<int32_t> data = GetFFTColumnIDs();
        // SetFFTColumns replaces the whole list, so the columns already shown are passed again,
        // ahead of the new ones.
        data.insert(data.end(), kept.begin(), kept.end());
        SetFFTColumns(m_BaseColumnName, data);
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    Invalidate();
}

// With one ordinary data set of two numeric columns the one that is not the time column is
// shown against the other.
void GUIGraphFFT::AddDefaultColumns()
{
    GDataWorld* world = World();
    if (world == nullptr)
        return;
    const GFFTColumnPairing::Choice choice = GFFTColumnPairing::ChooseDefaultColumn(*world);
    if (choice.dataColumnID == 0)
        return;
    // A base name the graph already has is kept; AddColumns then tests the chosen column against
    // it.
    if (m_BaseColumnName.empty())
        m_BaseColumnName = choice.baseName;
    AddColumns({choice.dataColumnID});
}

// A lost column removes only the pairs it belongs to; the others are given to a fresh source,
// paired again, never taken from the flat input list (which would pair a data column with the
// next pair's base). The base column name goes only when no pair is left.
void GUIGraphFFT::OnFFTObjectDeleted(int32_t id)
{
    // Deletions during an undo or while the graph itself is going away are ignored, as are objects
    // this graph does not depend on.
    if (m_bUndoing || m_bBeingDeleted || !DependsOnObject(id))
        return;
    // Taken now, because the rebuild below works on the source and its inputs.
    const bool input = Contains(m_InputIDs, id);
    std::vector<int32_t> data;
    // Gives the data columns of the pairs that survive. With the pairs (1, 2) and (3, 4), losing 3
    // or 4 leaves data column 2. Columns that can no longer be looked up are left out as well.
    for (int32_t kept : GFFTColumnPairing::DataColumnsWithout(m_InputIDs, id)) {
        if (GetDataObjectPtr(kept) != nullptr)
            data.push_back(kept);
    }
    GDataWorld* world = World();
    const std::vector<int32_t> pairs =
        world != nullptr ? GFFTColumnPairing::PairColumns(*world, m_BaseColumnName, data)
                         : std::vector<int32_t>{};
    // If the lost object was not an input column, the base name stays even when no pair is left.
    if (input && pairs.empty())
        m_BaseColumnName.clear();
    RebuildSourceWith(pairs);
    Autoscale(kAutoscaleEachAxis);
    Invalidate();
}

// ---- Frequency step ----

double GUIGraphFFT::GetBaseStep() const
{
    const std::vector<GTracePair> traces = GetTraces();
    // Only the first trace's base column decides the step; without traces the step is 1.
    if (traces.empty())
        return 1.0;
    return GFFTSpectrumGeometry::FrequencyStep(
        dynamic_cast<const GColumn*>(GetDataObjectPtr(traces.front().m_nBaseColumnID)));
}

double GUIGraphFFT::SnapToBin(double x) const
{
    const auto* frequencies = dynamic_cast<const GColumn*>(GetDataObjectPtr(GetBaseColumnID()));
    // The first two frequencies give the start and the spacing of the bins, so with fewer than two
    // cells x is returned as it came.
    if (frequencies == nullptr || frequencies->GetCellCount() < 2)
        return x;
    return GFFTSpectrumGeometry::SnapToStep(x, frequencies->GetValueAt(0),
                                            frequencies->GetValueAt(1));
}

// ---- Messages ----

int32_t GUIGraphFFT::Message(int32_t message, void* data)
{
    switch (message) {
    case GTempMsg::kObjectDeleted:  // data: int32_t* the deleted object's ID, or null
        // The deletion is dealt with here and not passed on to the histogram's handler. A message
        // without an ID is ignored.
        if (data != nullptr)
            OnFFTObjectDeleted(*static_cast<int32_t*>(data));
        return 0;
    default: return GUIGraphHistogram::Message(message, data);
    }
}

// ---- Options ----

GFFTGraphOptions GUIGraphFFT::GetOptions() const
{
    GFFTGraphOptions record;
    record.title = m_Title;
    record.titleColor = m_TitleColor;
    record.showLegend = m_bShowLegend;
    record.showPeakFrequency = m_bShowPeakFrequency;
    record.majorTickStyle = m_nMajorTickStyle;
    record.majorTickColor = m_MajorTickColor;
    record.minorTickStyle = m_nMinorTickStyle;
    record.minorTickColor = m_MinorTickColor;
    record.baseColumnName = m_BaseColumnName;
    record.dataColumnIDs = GetFFTColumnIDs();
    // From here on the histogram's fields are given under their spectrum names: bin fields as
    // frequency, counts fields as magnitude. SetOptions maps them back the same way.
    record.frequencyLabel = m_BinLabel;
    record.frequencyScaling = m_nBinAxisScaling;
    record.frequencyMinimum = m_BinAxisMin;
    record.frequencyMaximum = m_BinAxisMax;
    record.magnitudeLabel = m_CountsLabel;
    record.magnitudeScaling = m_nCountsAxisScaling;
    record.magnitudeMinimum = m_CountsAxisMin;
    record.magnitudeMaximum = m_CountsAxisMax;
    return record;
}

void GUIGraphFFT::SetOptions(GFFTGraphOptions o, bool initializing)
{
    // Only fields whose Set flag is on are applied, so a partial record changes just those. With
    // initializing true the title, the columns and the autoscaling are left out. The Begin and End
    // calls bracket the whole change, so there must be no return between them.
    BeginOptionsChange();
    if (o.titleSet && !initializing)
        SetTitle(o.title);
    if (o.titleColorSet)
        m_TitleColor = o.titleColor;
    if (o.showLegendSet)
        m_bShowLegend = o.showLegend;
    if (o.showPeakFrequencySet)
        m_bShowPeakFrequency = o.showPeakFrequency;
    if (o.majorTickStyleSet)
        m_nMajorTickStyle = o.majorTickStyle;
    if (o.majorTickColorSet)
        m_MajorTickColor = o.majorTickColor;
    if (o.minorTickStyleSet)
        m_nMinorTickStyle = o.minorTickStyle;
    if (o.minorTickColorSet)
        m_MinorTickColor = o.minorTickColor;
    if (!initializing) {
        // Values the record leaves open keep the graph's own.
        const std::string base = o.baseColumnNameSet ? o.baseColumnName : m_BaseColumnName;
        const std::vector<int32_t> current = GetFFTColumnIDs();
        const std::vector<int32_t>& ids = o.dataColumnIDsSet ? o.dataColumnIDs : current;
        // The source is touched only when the base or the list really differs. The comparison
        // includes the order, so the same columns in another order count as a change.
        if (base != m_BaseColumnName || ids != current) {
            if (!ids.empty() && GetOutputDataSet() == nullptr)
                CreateCalcColumnSource();
            SetFFTColumns(base, ids);
        }
    }
    if (o.frequencyLabelSet)
        m_BinLabel = o.frequencyLabel;
    if (o.frequencyScalingSet)
        m_nBinAxisScaling = o.frequencyScaling;
    if (o.frequencyMinimumSet)
        m_BinAxisMin = o.frequencyMinimum;
    if (o.frequencyMaximumSet)
        m_BinAxisMax = o.frequencyMaximum;
    if (o.magnitudeLabelSet)
        m_CountsLabel = o.magnitudeLabel;
    if (o.magnitudeScalingSet)
        m_nCountsAxisScaling = o.magnitudeScaling;
    if (o.magnitudeMinimumSet)
        m_CountsAxisMin = o.magnitudeMinimum;
    if (o.magnitudeMaximumSet)
        m_CountsAxisMax = o.magnitudeMaximum;
    // Runs after the scaling modes and limits are stored, so that it works from the new settings.
    if (!initializing)
        Autoscale(kAutoscaleEachAxis);
    EndOptionsChange();
}

int32_t GUIGraphFFT::ValidateOptions(const GFFTGraphOptions& options)
{
    // Asks only about a field that is set and empty; a Yes accepts it as it is. At most one
    // question appears, since an empty base name returns before the columns are looked at.
    if (options.baseColumnNameSet && options.baseColumnName.empty())
        return MessageBoxYesNo(GStringID::kNoBaseColumn) ? kAccepted : kNoBaseColumnDeclined;
    if (options.dataColumnIDsSet && options.dataColumnIDs.empty())
        return MessageBoxYesNo(GStringID::kNoFFTColumns) ? kAccepted : kNoDataColumnsDeclined;
    return kAccepted;
}

// ---- Stream ----

void GUIGraphFFT::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageGraphFFT, true);
    // The general graph part and the histogram's elements are written one after the other inside
    // this graph's own tag, so that ReadElement finds them there.
    GUIGraph::WriteToXMBL(out);
    WriteHistogramElements(out);
    GFileIO::WriteLeaf(out, GXMBLTag::kFFTShowPeakFrequency, m_bShowPeakFrequency ? "1" : "0");
    // Escaped like every name a user types, so a name holding "<" or a line break cannot
    // break the element.
    GFileIO::WriteTextLeaf(out, GXMBLTag::kFFTBaseColumnName, m_BaseColumnName);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageGraphFFT, true);
}

bool GUIGraphFFT::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    bool read = true;
    switch (tag) {
    case GXMBLTag::kFFTShowPeakFrequency:
        // Only a leading 1 turns the setting on; other numbers turn it off.
        m_bShowPeakFrequency = LeadingIntegerClamped(reader.ReadContents()) == 1;
        break;
    // Reads back the escaped text that WriteTextLeaf wrote.
    case GXMBLTag::kFFTBaseColumnName: m_BaseColumnName = reader.ReadTextContents(); break;
    default: read = GUIGraphHistogram::ReadElement(reader, tag); break;
    }
    // Each case has to reach this line, so that the counter lowered at the top is raised again.
    IncrementBroadcastingCounter();
    return read;
}
