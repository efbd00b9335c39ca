// GDataWorld: the clipboard fragments of data sets, columns and function models. A fragment is
// a piece of the document stream: the FileIDString, the data sets (and a nameless set holding
// copies of loose hand-made objects), the end marker, then the calculated-column sources the
// written sets need. The bins, counts and spectra of histogram and FFT graphs travel as their
// values: their source reads what its graph gives it from other sets, which the copy does not
// hold. Copy, Duplicate and the template of New Data Set all go through it.
#include <algorithm>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GDamagedFragmentMessage.h"
#include "GSource/Core/GException.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GFragmentStop.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnCycles.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GCalcExpressionLine.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataCommandRollback.h"
#include "GSource/Data/GDataFragmentDocument.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataSourceInfo.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

using GFragmentStop::kEndOfDataSets;

constexpr const char* kSourceName = "GSource/GDataWorldFragments";

GStdObject* FindDocument() { return GetObjectPtrFromID(GFixedObjectID::kDocument); }

const GDataFragmentDocument* FindFragmentDocument()
{
    return dynamic_cast<const GDataFragmentDocument*>(FindDocument());
}

std::vector<int> SelectedDataSetIDs(const std::vector<GObjectRef>& selection)
{
    std::vector<int> ids;
    for (const GObjectRef& ref : selection) {
        if (ref.m_nType == GObjectTypeCode::kDataSet)
            ids.push_back(ref.m_nID);
    }
    return ids;
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The source server's children that were not among `before`: the sources a paste added.
std::vector<int> SourcesAddedSince(const GStdObject& server, const std::vector<int>& before)
{
    std::vector<int> added;
    for (int id : server.GetChildIDs()) {
        if (!Contains(before, id))
            added.push_back(id);
    }
    return added;
}

void ReportOutOfMemory(const std::bad_alloc& caught)
{
    ReportException(caught);
    MessageBoxOK(GStringID::kNotEnoughMemory);
}

// A nameless data set holding copies of the objects (only hand-made ones when asked); null
// when no copy was made.
std::unique_ptr<GDataSet> MakeSetOfCopies(const std::vector<int>& ids, bool handMadeOnly)
{
    CheckMemoryFailure();
    auto set = std::make_unique<GDataSet>();
    bool added = false;
    for (int id : ids) {
        auto* object = dynamic_cast<GData*>(GetObjectPtrFromID(id));
        if (object == nullptr || (handMadeOnly && object->HasDataSource()))
            continue;
        auto* copy = dynamic_cast<GData*>(GStdObject::AllocateCloneOf(object));
        if (copy == nullptr)
            continue;
        set->AddDataObject(copy);
        added = true;
    }
    if (!added)
        return nullptr;
    return set;
}

void WriteEndMarker(std::ostream& out) { GFileIO::WriteLeaf(out, GXMBLTag::kStop, kEndOfDataSets); }

// Whether two sources define their columns alike: the merged columns keep the name, units and
// values their definition gives them.
bool DefineAlike(const GCalcColumnSource& a, const GCalcColumnSource& b)
{
    return a.GetExpression() == b.GetExpression() && a.GetName() == b.GetName() &&
           a.GetShortName() == b.GetShortName() && a.GetUnits() == b.GetUnits() &&
           a.GetWantNANs() == b.GetWantNANs();
}

// Whether the two sources fill columns of one data set: a source keeps one pipe per data set,
// so the second's columns there could not join the first (they would be left without a source).
bool ShareADataSet(const GCalcColumnSource& a, const GCalcColumnSource& b)
{
    return std::any_of(a.GetPipes().begin(), a.GetPipes().end(), [&b](const GDataPipe& mine) {
        return std::any_of(b.GetPipes().begin(), b.GetPipes().end(),
                           [&mine](const GDataPipe& theirs) {
                               return theirs.m_nOutputDataSetID == mine.m_nOutputDataSetID;
                           });
    });
}

// Whether the set's columns are filled by a source that reads columns of other sets, given to
// it by the histogram or FFT graph that owns it: the copy cannot carry what those columns are
// computed from, so it carries what they hold.
bool TravelsAsItsValues(GDataSet& set)
{
    if (set.IsHistogram() || set.IsFFT())
        return true;
    return std::any_of(set.GetChildren().begin(), set.GetChildren().end(), [](GStdObject* child) {
        const auto* object = dynamic_cast<const GData*>(child);
        const auto* source = object != nullptr && object->HasDataSource()
                                 ? dynamic_cast<const GCalcColumnSource*>(
                                       GetSourceObjectPtr(object->GetDataSourceID()))
                                 : nullptr;
        return source != nullptr && source->GetFilterMode() != GDataFilterSource::kWholePipes;
    });
}

}  // namespace

std::vector<int> GDataWorld::GetLooseObjectIDs(const std::vector<GObjectRef>& selection)
{
    const std::vector<int> sets = SelectedDataSetIDs(selection);
    std::vector<int> loose;
    for (const GObjectRef& ref : selection) {
        if (ref.m_nType == GObjectTypeCode::kDataSet)
            continue;
        GStdObject* object = GetObjectPtrFromObjectRef(ref.m_nType, ref.m_nID);
        if (object != nullptr && !Contains(sets, object->GetParentID()))
            loose.push_back(object->GetID());
    }
    return loose;
}

// ---- Writing ----

int32_t GDataWorld::WriteSelectionToXMBL(const std::vector<GObjectRef>& selection, std::string* out)
{
    if (!AssertCheck(out != nullptr, kSourceName, __LINE__))
        return -1;
    GFileIO resetDepth;
    std::ostringstream stream;
    int32_t result = 0;
    const GDataFragmentDocument* document = FindFragmentDocument();
    GFileIO::WriteTextLeaf(stream, GXMBLTag::kFileIDString,
                           document != nullptr ? document->GetFileIDString() : std::string());

    const std::vector<int> sets = SelectedDataSetIDs(selection);
    const std::vector<int> loose = GetLooseObjectIDs(selection);
    std::vector<int> setsWithSources;
    for (int id : sets) {
        GDataSet* set = GetDataSet(id);
        if (set == nullptr)
            continue;
        if (TravelsAsItsValues(*set)) {
            set->WritePlainValuesToXMBL(stream);
        } else {
            set->WriteToXMBL(stream);
            setsWithSources.push_back(id);
        }
    }
    if (!loose.empty()) {
        try {
            // Calculated, imported and device columns need their source: only hand-made
            // objects travel loose.
            if (std::unique_ptr<GDataSet> copies = MakeSetOfCopies(loose, true)) {
                // A stand-in's identifier is negative, which no reader takes: the set is
                // written with one of the kind a data set read from a stream holds.
                copies->SetID(GStdObject::GetIDForType(GObjectTypeCode::kDataSet), false);
                copies->WriteToXMBL(stream);
            }
        } catch (const std::bad_alloc& caught) {
            ReportOutOfMemory(caught);
            result = -1;
        }
    }
    WriteEndMarker(stream);

    std::vector<int> sourceIDs;
    for (int id : setsWithSources) {
        const GDataSet* set = GetDataSet(id);
        if (set == nullptr)
            continue;
        for (int childID : set->GetChildIDs()) {
            const auto* column = dynamic_cast<const GColumn*>(GetObjectPtrFromID(childID));
            if (column != nullptr && column->HasDataSource())
                sourceIDs.push_back(column->GetDataSourceID());
        }
    }
    // A source that fills other data sets too travels with the pipes of the copied ones only,
    // its expression naming what those read.
    for (int id : RemoveDuplicateInts(sourceIDs)) {
        if (auto* source = dynamic_cast<GCalcColumnSource*>(GetSourceObjectPtr(id)))
            source->WriteSidesToXMBL(stream, setsWithSources);
    }
    *out = stream.str();
    return result;
}

int32_t GDataWorld::CopyToClipboard(const std::vector<GObjectRef>* selection)
{
    const GWaitCursor waitCursor;
    if (selection == nullptr)
        return -1;
    if (selection->empty())
        return 0;
    std::string fragment;
    if (WriteSelectionToXMBL(*selection, &fragment) != 0) {
        // The fragment is incomplete: the text replaces whatever the clipboard held, so that
        // no older fragment stays behind, and the copy counts as failed (a Cut then deletes
        // nothing).
        CopySelectionAsText(*selection, true);
        return -1;
    }
    if (!OSPutOnClipboard(fragment, true))
        return -1;
    return CopySelectionAsText(*selection, false);
}

int32_t GDataWorld::CopySelectionAsText(const std::vector<GObjectRef>& selection, bool emptyFirst)
{
    std::vector<GObjectRef> refs;
    for (int id : SelectedDataSetIDs(selection))
        refs.push_back({GObjectTypeCode::kDataSet, id});
    const std::vector<int> loose = GetLooseObjectIDs(selection);
    GApplicationBrain* brain = GetApplicationBrain();
    GTemporaryObjects* temporary = brain != nullptr ? brain->GetTemporaryObjects() : nullptr;
    AssertCheck(temporary != nullptr, kSourceName, __LINE__);

    int32_t temporaryID = 0;
    if (!loose.empty() && temporary != nullptr) {
        try {
            if (std::unique_ptr<GDataSet> copies = MakeSetOfCopies(loose, false)) {
                // The set only stands in for the loose objects while the text is written.
                copies->DecrementBroadcastingCounter();
                temporaryID = copies->GetID();
                refs.push_back({GObjectTypeCode::kDataSet, temporaryID});
                temporary->AddChild(copies.release());
            }
        } catch (const std::bad_alloc& caught) {
            ReportOutOfMemory(caught);
        }
    }
    std::ostringstream text;
    ExportText(text, &refs);
    const int32_t answer = CopyTextToClipboard(text.str(), emptyFirst) ? 0 : -1;
    if (temporaryID != 0)
        temporary->DeleteChild(temporaryID);
    return answer;
}

// ---- Pasting ----

int32_t GDataWorld::PasteFromClipboard()
{
    std::string fragment;
    if (!OSGetFromClipboard(&fragment))
        return -1;
    return PasteFromXMBL(fragment, GDataMsg::kDataBrowserPaste);
}

int32_t GDataWorld::PasteFromXMBL(const std::string& fragment, int32_t message)
{
    const GWaitCursor waitCursor;
    GApplicationBrain* brain = GetApplicationBrain();
    const GDataFragmentDocument* document = FindFragmentDocument();
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    if (!AssertCheck(brain != nullptr && document != nullptr && server != nullptr, kSourceName,
                     __LINE__))
        return 0;
    if (fragment.empty())
        return 0;
    GDataCommandRollback half;
    half.Begin();
    try {
        // A damaged fragment pastes nothing, not even an undo step.
        if (document->RefusesDataFragment(fragment))
            return 0;
        if (!brain->RecordUndoCheckpoint(message, false, true, true, true, true))
            return 0;
        int damageLine = 0;
        const int32_t pasted = ReadPastedFragment(fragment, &damageLine);
        if (damageLine != 0) {
            half.Undo();
            ReportDamagedFragment(damageLine);
            return 0;
        }
        // Columns that read each other stay empty: the user hears which, as on Open.
        ReportCalculatedColumnCycles();
        return pasted;
    } catch (const std::bad_alloc&) {
        half.Undo();
        ReportNotEnoughMemory(GStringID::kNoMemoryToPaste);
        return 0;
    }
}

int32_t GDataWorld::ReadPastedFragment(const std::string& fragment, int* damageLine)
{
    GStdObject* document = FindDocument();
    const GDataFragmentDocument* fragmentDocument = FindFragmentDocument();
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    GDataBrowserState state;
    SendMessageToID(GFixedObjectID::kDataBrowser, GDataMsg::kDataBrowserGetState, &state);
    const std::vector<int> before = GetDescendantIDs();
    const std::vector<int> sourcesBefore = server->GetChildIDs();
    ClearIDRemapping();

    std::istringstream in(fragment);
    GFileIO reader(&in);
    bool sameDocument = false;
    const int first = reader.ReadTag();
    if (first == GXMBLTag::kFileIDString)
        sameDocument = reader.ReadTextContents() == fragmentDocument->GetFileIDString();
    else if (first >= 0)
        reader.SkipTag(first);  // a fragment without its FileIDString loses its first element
    if (first != -3) {
        document->ReadFromXMBL(reader);
        server->ReadFromXMBL(reader);
    }
    // Kept to find a renumbered source in the text.
    const std::vector<GIDRemapPair> renumbered = GetIDRemapPairs();
    ApplyIDRemapping();

    RelinkPastedSourceOutputs();
    if (const int32_t source =
            GCalcColumnSource::FindFirstNotAgreeing(SourcesAddedSince(*server, sourcesBefore))) {
        *damageLine = GCalcExpressionLine::Of(fragment, source, renumbered);
        return 0;
    }
    if (!sameDocument && server->GetNumChildren() > 0)
        MergeDuplicateSources();

    std::vector<int> added;
    for (int id : GetDescendantIDs()) {
        if (Contains(before, id))
            continue;
        added.push_back(id);
        state.m_ExpandedDataSetIDs.push_back(id);
        state.m_SelectedIDs.push_back(id);
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
    SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &added);
    DropCopiedListeners(added);
    // The pasted sources that merging left compute their columns again once the queue is
    // delivered.
    for (int id : SourcesAddedSince(*server, sourcesBefore))
        PostAsyncMessage(id, GSourceMsg::kFilterData);
    return 1;
}

void GDataWorld::RelinkPastedSourceOutputs()
{
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    for (GStdObject* child : server->GetChildren()) {
        auto* source = dynamic_cast<GCalcColumnSource*>(child);
        if (source == nullptr)
            continue;
        for (int id : source->GetAllOutputIDs()) {
            if (GData* output = GetDataObject(id))
                output->SetDataSourceInfo(source->GetDataSourceInfo());
        }
    }
}

void GDataWorld::MergeDuplicateSources()
{
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    const std::vector<int> ids = server->GetChildIDs();
    std::vector<GIDRemapPair> merged;
    auto modeOneSource = [server](int id) -> GCalcColumnSource* {
        auto* source = dynamic_cast<GCalcColumnSource*>(server->FindDescendantByID(id));
        return source != nullptr && source->GetFilterMode() == GDataFilterSource::kWholePipes
                   ? source
                   : nullptr;
    };
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        GCalcColumnSource* kept = modeOneSource(ids[i]);
        if (kept == nullptr)
            continue;
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            GCalcColumnSource* other = modeOneSource(ids[j]);
            // Two columns of one data set with the same expression stay two columns.
            if (other == nullptr || !DefineAlike(*kept, *other) || ShareADataSet(*kept, *other))
                continue;
            for (const GDataPipe& pipe : other->GetPipes())
                kept->AddPipe(pipe);
            merged.push_back({other->GetID(), kept->GetID()});
            server->GetChildren().remove(other);
            other->SetBroadcastingCounter(-1);
            delete other;
        }
    }
    for (GIDRemapPair& pair : merged)
        SendMessageToBrain(GTempMsg::kChangeOldIDToNewID, &pair);
}

void GDataWorld::DropCopiedListeners(const std::vector<int>& newIDs)
{
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    // Listener lists change here, never a child list: the kept index answers the look-ups of
    // every listener of every pasted object.
    for (int id : newIDs) {
        GData* object = GetDataObject(id);
        if (object == nullptr || FindDescendantByID(id) != object)
            continue;
        for (int listenerID : object->GetListeners()) {
            auto* filter = dynamic_cast<GDataFilterSource*>(server->FindDescendantByID(listenerID));
            const int32_t type = GetObjectTypeFromID(listenerID);
            if (filter != nullptr) {
                if (!Contains(filter->GetAllDataObjectIDs(), id))
                    object->RemoveListener(listenerID);
            } else if (type == GObjectTypeCode::kPageGraphFFT ||
                       type == GObjectTypeCode::kPageGraphHistogram) {
                object->RemoveListener(listenerID);
            }
        }
    }
}
