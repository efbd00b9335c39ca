// GStdObject: identifiers, type codes, construction, copy, clone and snapshot operations, the
// base message handler, the object-factory senders, renumbering and the debug trace. The child
// operations are in GStdObjectChildren.cpp, listeners and broadcasting in
// GStdObjectListeners.cpp, the document-stream elements in GStdObjectStream.cpp.
#include "GSource/Core/GStdObject.h"

#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <queue>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GDeletionWatch.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GHeldCounterIDs.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectIDIndex.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GPtrFromIDQuery.h"
#include "GSource/Core/GUnhandledMessages.h"

namespace {
const char* const kSourceName = "GSource/GStdObject";

// The identifier counter (from 100, never lowered) and the temporary-identifier counter of
// snapshot copies (from 0, counting down). Both live for the whole run.
uint32_t g_nIDCounter = GFixedObjectID::kFirstCounterID;
int32_t g_nTemporaryIDCounter = 0;

// The range of the identifiers that objects have been given in this run, the fixed ones
// counted as given. An identifier outside it is held by no object, so that the uniqueness
// check of a new counter or snapshot identifier needs no search of the tree.
int32_t g_nHighestIDGiven = GFixedObjectID::kTemporaryObjects;
int32_t g_nLowestIDGiven = GFixedObjectID::kNone;

bool IsBeyondIDsGiven(int32_t id) { return id > g_nHighestIDGiven || id < g_nLowestIDGiven; }

// How many objects (live ones, snapshot copies in undo records, objects being read) hold each
// counter identifier. Once the counter has passed the highest identifier a document may carry,
// it starts again below and hands out only identifiers that no object holds.
GHeldCounterIDs& HeldCounterIDs()
{
    static GHeldCounterIDs held;
    return held;
}

bool IsCounterID(int32_t id) { return id >= GFixedObjectID::kFirstCounterID; }

void NoteIDHeld(int32_t id)
{
    if (IsCounterID(id))
        HeldCounterIDs().Note(id);
}

void NoteIDReleased(int32_t id)
{
    if (IsCounterID(id))
        HeldCounterIDs().Release(id);
}

bool IsIDHeld(int32_t id) { return IsCounterID(id) && HeldCounterIDs().IsHeld(id); }

// The counter's next identifier that no object holds, at most the highest usable one.
int32_t TakeCounterID()
{
    // Two rounds reach every identifier; more are only possible with every one held.
    for (int round = 0; round < 2; ++round) {
        if (g_nIDCounter > static_cast<uint32_t>(GFixedObjectID::kLastUsableID))
            g_nIDCounter = GFixedObjectID::kFirstCounterID;
        while (g_nIDCounter <= static_cast<uint32_t>(GFixedObjectID::kLastUsableID)) {
            const auto id = static_cast<int32_t>(g_nIDCounter++);
            if (!IsIDHeld(id))
                return id;
        }
    }
    // Every usable identifier is held: no object can be made, as when memory runs out, and the
    // callers that make objects already refuse the change on std::bad_alloc with a message.
    throw std::bad_alloc();
}

// The messages that kCanHandleMessage answers with yes.
bool IsAdvertisedBaseMessage(int32_t message)
{
    switch (message) {
    case GCoreMsg::kOSInitialize:
    case GCoreMsg::kSetTag:
    case GCoreMsg::kSetWriteOn:
    case GCoreMsg::kGetPtrFromID:
    case GCoreMsg::kAddListener:
    case GCoreMsg::kRemoveListener:
    case GCoreMsg::kRemoveNullListeners:
    case GCoreMsg::kEnableBroadcasting:
    case GCoreMsg::kDisableBroadcasting:
    case GCoreMsg::kDebugTrace:
    case GTempMsg::kBroadcastDelayedChange:
    case GTempMsg::kChangeOldIDToNewID: return true;
    default: return false;
    }
}
}  // namespace

// ---- Construction ----

GStdObject::GStdObject()
{
    GObjectIDIndex::NoteObjectMade();
    --g_nTemporaryIDCounter;
    SetID(g_nTemporaryIDCounter, true);
}

GStdObject::GStdObject(int32_t type, GStdObject* parent)
{
    GObjectIDIndex::NoteObjectMade();
    // The check's report is only built when it fails: objects are made by the thousand.
    if (parent == nullptr && type != GObjectTypeCode::kAppBrain &&
        type != GObjectTypeCode::kDDKBrain)
        AssertCheck(false, kSourceName, __LINE__);
    m_nType = type;
    SetID(GetIDForType(type), true);
    m_pParent = parent;
    // Broadcasting stays off until the object's class raises the counter to 1.
    m_nBroadcastingCounter = 1;
    --m_nBroadcastingCounter;
    m_bReceivesBroadcasts = true;
}

GStdObject::GStdObject(GStdObject* source)
{
    GObjectIDIndex::NoteObjectMade();
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    // The uniqueness check of SetID needs the kind of object being built.
    m_nType = source->m_nType;
    SetID(GetIDForType(source->m_nType), true);
    SetListeners(source->Listeners());
    m_bReceivesBroadcasts = source->m_bReceivesBroadcasts;
    m_nBroadcastingCounter = source->m_nBroadcastingCounter - 1;
    GStdObject::CopyFrom(source);
}

GStdObject::~GStdObject()
{
    GObjectIDIndex::NoteObjectGone();
    GDeletionWatch::NoteDeleted(this);
    NoteIDReleased(m_nID);
    NoteChildRemoved();
    DeleteAllChildren();
    DropAsyncMessagesAbout(this);
}

// ---- Copy, clone and snapshot ----

void GStdObject::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    m_nType = source->m_nType;
    m_bCloneAllData = source->m_bCloneAllData;
    if (m_pParent == nullptr)
        m_pParent = source->m_pParent;
    SetListeners(source->Listeners());
    m_bReceivesBroadcasts = true;
}

void GStdObject::CopyOptionsFrom(GStdObject* source) { CopyFrom(source); }

GStdObject* GStdObject::Clone() { return CloneAs<GStdObject>(); }

void GStdObject::CopyInto(GStdObject* target)
{
    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
        return;
    target->m_nType = m_nType;
    target->m_pParent = nullptr;
    target->SetID(m_nID, false);
    target->SetListeners(Listeners());
    target->DecrementBroadcastingCounter();
}

int32_t GStdObject::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    m_nType = snapshot->m_nType;
    SetID(snapshot->m_nID, false);
    SetListeners(snapshot->Listeners());
    return 0;
}

// ---- Default virtual operations ----

std::string GStdObject::GetClassName() { return "GStdObject"; }

bool GStdObject::AcceptsListenerCopy(int32_t) { return false; }

int32_t GStdObject::MessageByID(int32_t, int32_t message, void* data)
{
    return Message(message, data);
}

bool GStdObject::IsEnabledForMessage(int32_t) { return false; }

bool GStdObject::IsDataSetOrColumn() { return false; }

bool GStdObject::CanAcceptDrop(int32_t, int32_t, int32_t) { return false; }

bool GStdObject::Drop(int32_t, void*, int32_t, int32_t) { return false; }

bool GStdObject::PasteData(int32_t, void*) { return false; }

int32_t GStdObject::GetDropCursor(int32_t, int32_t, bool canDrop) { return canDrop ? 11 : 17; }

bool GStdObject::IsCloneable() { return false; }

bool GStdObject::IsOSInitialized() { return false; }

bool GStdObject::OSInitialize() { return true; }

bool GStdObject::IsUndoSnapshot() { return false; }

void GStdObject::PrepareForRead() {}

// ---- The base message handler ----

int32_t GStdObject::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kOSInitialize:
        if (!IsOSInitialized())
            OSInitialize();
        return 0;
    case GCoreMsg::kDeleteTaggedChildren: DeleteTaggedChildren(); return 0;
    case GCoreMsg::kSetTag:  // data: bool
        if (AssertCheck(data != nullptr, kSourceName, __LINE__))
            m_bTagged = *static_cast<bool*>(data);
        return 0;
    case GCoreMsg::kSetWriteOn:  // data: bool
        if (AssertCheck(data != nullptr, kSourceName, __LINE__))
            m_bWriteOn = *static_cast<bool*>(data);
        return 0;
    case GCoreMsg::kSetCloneAllData:  // data: bool
        if (AssertCheck(data != nullptr, kSourceName, __LINE__))
            m_bCloneAllData = *static_cast<bool*>(data);
        return 0;
    case GCoreMsg::kIsEnabledForMessage:  // data: int32 message
        return data != nullptr && IsEnabledForMessage(*static_cast<int32_t*>(data))
                   ? GMessageResult::kYes
                   : GMessageResult::kNo;
    case GCoreMsg::kCanHandleMessage:  // data: int32 message
        if (!AssertCheck(data != nullptr, kSourceName, __LINE__))
            return GMessageResult::kNo;
        return IsAdvertisedBaseMessage(*static_cast<int32_t*>(data)) ? GMessageResult::kYes
                                                                     : GMessageResult::kNo;
    case GCoreMsg::kGetPtrFromID:  // data: GPtrFromIDQuery
        if (AssertCheck(data != nullptr, kSourceName, __LINE__)) {
            auto* query = static_cast<GPtrFromIDQuery*>(data);
            if (query->m_nID == m_nID)
                query->m_pResult = this;
        }
        return 0;
    case GCoreMsg::kDeleteChildObject:  // data: int32 identifier
        if (data == nullptr)
            return -1;
        return DeleteChild(*static_cast<int32_t*>(data)) ? 1 : 0;
    case GCoreMsg::kGetUntaggedObjects:  // data: GStdObjectList
        if (data != nullptr && !m_bTagged)
            static_cast<GStdObjectList*>(data)->push_back(this);
        return 0;
    case GCoreMsg::kGetTaggedObjects:  // data: GStdObjectList
        if (data != nullptr && m_bTagged)
            static_cast<GStdObjectList*>(data)->push_back(this);
        return 0;
    case GCoreMsg::kAddListener:  // data: int32 identifier
        if (data != nullptr)
            AddListener(*static_cast<int32_t*>(data));
        return 0;
    case GCoreMsg::kRemoveListener:  // data: int32 identifier
        if (data != nullptr)
            RemoveListener(*static_cast<int32_t*>(data));
        return 0;
    case GCoreMsg::kRemoveNullListeners: RemoveNullListeners(); return 0;
    case GCoreMsg::kEnableBroadcasting: IncrementBroadcastingCounter(); return 0;
    case GCoreMsg::kDisableBroadcasting: DecrementBroadcastingCounter(); return 0;
    case GCoreMsg::kSetBroadcastingEnabled: m_nBroadcastingCounter = 1; return 0;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GTempMsg::kBroadcastDelayedChange:
        if (m_bTagged) {
            m_nBroadcastingCounter = 1;
            Broadcast(GTempMsg::kObjectChanged, this);
            m_bTagged = false;
        }
        return 0;
    case GTempMsg::kChangeOldIDToNewID:  // data: GIDRemapPair
        if (AssertCheck(data != nullptr, kSourceName, __LINE__) &&
            m_Listeners.IfMade() != nullptr) {
            const auto* pair = static_cast<GIDRemapPair*>(data);
            for (int32_t& listener : *m_Listeners.IfMade()) {
                // Identifier 0 names no object, so nothing follows it.
                if (pair->m_nOldID != 0 && listener == pair->m_nOldID)
                    listener = pair->m_nNewID;
            }
        }
        return 0;
    case GTempMsg::kAddNewIDIfOldID:  // data: GIDRemapPair
        if (data != nullptr && ListenerCopyReceivers() != nullptr) {
            // A roll call: the message takes its usual road, and each object it reaches says so.
            ListenerCopyReceivers()->push_back(this);
            return 0;
        }
        if (data != nullptr) {
            const auto* pair = static_cast<GIDRemapPair*>(data);
            // Cheapest first: every object of a paste hears every renumbered identifier, and
            // a column looks its listener up in the whole tree to know whether it takes it.
            if (HasListener(pair->m_nOldID) && TakesListenerCopyOf(pair->m_nOldID))
                AddListener(pair->m_nNewID);
        }
        return 0;
    default: NoteUnhandledMessage(*this, message); return 0;
    }
}

// ---- Identifiers ----

int32_t GStdObject::GetParentID() const { return m_pParent != nullptr ? m_pParent->m_nID : 0; }

void GStdObject::SetID(int32_t id, bool unique)
{
    // An identifier of the counter's range that no object holds needs no search either.
    const bool mayBeHeld =
        !IsBeyondIDsGiven(id) && (!IsCounterID(id) || IsIDHeld(id) || IsNewIDOfRenumbering(id));
    if (unique && !IsSingletonType(m_nType) && mayBeHeld) {
        GStdObject* holder = GetObjectPtrFromID(id);
        // An object re-reading its own identifier does not collide with itself. A new
        // identifier given earlier in this read is taken as well, although its object may not
        // be in the tree yet.
        const bool taken =
            (holder != nullptr && holder != this) || (id != m_nID && IsNewIDOfRenumbering(id));
        if (taken) {
            TakeID(GetIDForType(m_nType));
            IDRemapPairs().push_back(GIDRemapPair{id, m_nID});
            return;
        }
    }
    TakeID(id);
}

void GStdObject::TakeID(int32_t id)
{
    NoteIDReleased(m_nID);
    NoteIDHeld(id);
    m_nID = id;
    // The index of objects by identifier is made again.
    GChildList::NoteChange();
    g_nHighestIDGiven = std::max(g_nHighestIDGiven, id);
    g_nLowestIDGiven = std::min(g_nLowestIDGiven, id);
}

int32_t GStdObject::GetIDForType(int32_t type)
{
    switch (type) {
    case GObjectTypeCode::kAppBrain:
    case GObjectTypeCode::kDDKBrain: return GFixedObjectID::kBrain;
    case GObjectTypeCode::kDocument: return GFixedObjectID::kDocument;
    case GObjectTypeCode::kDataWorld: return GFixedObjectID::kDataWorld;
    case GObjectTypeCode::kMainWindow: return GFixedObjectID::kMainWindow;
    case GObjectTypeCode::kDataBrowser: return GFixedObjectID::kDataBrowser;
    case GObjectTypeCode::kMathEngine: return GFixedObjectID::kMathEngine;
    case GObjectTypeCode::kSourceServer: return GFixedObjectID::kSourceServer;
    default: return TakeCounterID();
    }
}

void GStdObject::NoteUsedID(int32_t id)
{
    if (static_cast<uint32_t>(id) > g_nIDCounter)
        g_nIDCounter = static_cast<uint32_t>(id);
}

int32_t GStdObject::PeekNextCounterID() { return static_cast<int32_t>(g_nIDCounter); }

std::string GStdObject::GetTypeName(int32_t type)
{
    static const std::map<int32_t, std::string> names = {
        {GObjectTypeCode::kAppBrain, "AppBrain"},
        {GObjectTypeCode::kDDKBrain, "DDKBrain"},
        {GObjectTypeCode::kDocument, "Document"},
        {GObjectTypeCode::kDataWorld, "DataWorld"},
        {GObjectTypeCode::kMainWindow, "MainWindow"},
        {GObjectTypeCode::kDataBrowser, "DataBrowser"},
        {GObjectTypeCode::kMathEngine, "MathEngine"},
        {GObjectTypeCode::kSourceServer, "SourceServer"},
        {GObjectTypeCode::kDataSource, "DataSource"},
        {GObjectTypeCode::kCalcColumnSource, "Calculated Column"},
        {GObjectTypeCode::kDataSet, "DataSet"},
        {GObjectTypeCode::kFunctionModel, "FunctionModel"},
        {GObjectTypeCode::kDataColumn, "DataColumn"},
        {GObjectTypeCode::kPage, "Page"},
    };
    if (const GPageObjectKind* kind = FindPageObjectKindOfType(type))
        return kind->typeName;
    const auto found = names.find(type);
    return found != names.end() ? found->second : "Undefined type name!";
}

// ---- Object-factory senders ----

namespace {
GStdObject* SendAllocationRequest(int32_t mode, int32_t type, void* given, bool initialize)
{
    GAllocateStdObjectRequest request;
    request.m_nMode = mode;
    request.m_nType = type;
    request.m_pGiven = given;
    const int32_t answer = SendMessageToBrain(GCoreMsg::kAllocateStdObject, &request);
    if (initialize && answer != -1 && request.m_pResult != nullptr)
        request.m_pResult->Message(GCoreMsg::kOSInitialize, nullptr);
    return request.m_pResult;
}
}  // namespace

GStdObject* GStdObject::AllocateObjectOfType(int32_t type)
{
    return SendAllocationRequest(GAllocateStdObjectRequest::kNewOfType, type, nullptr, false);
}

GStdObject* GStdObject::AllocateCloneOf(GStdObject* object)
{
    if (object == nullptr)
        return nullptr;
    return SendAllocationRequest(GAllocateStdObjectRequest::kCopyOfObject, object->GetType(),
                                 object, true);
}

GStdObject* GStdObject::AllocateObject(int32_t type, void* creationData)
{
    return SendAllocationRequest(GAllocateStdObjectRequest::kFromCreationData, type, creationData,
                                 true);
}

// ---- Renumbering after a paste or a load ----

std::vector<GIDRemapPair>& GStdObject::IDRemapPairs()
{
    static std::vector<GIDRemapPair> pairs;
    return pairs;
}

const std::vector<GIDRemapPair>& GStdObject::GetIDRemapPairs() { return IDRemapPairs(); }

bool GStdObject::IsNewIDOfRenumbering(int32_t id)
{
    const std::vector<GIDRemapPair>& pairs = IDRemapPairs();
    return std::any_of(pairs.begin(), pairs.end(),
                       [id](const GIDRemapPair& pair) { return pair.m_nNewID == id; });
}

void GStdObject::ClearIDRemapping()
{
    IDRemapPairs().clear();
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain != nullptr) {
        // Every object that exists before the read is tagged; objects the read makes are not.
        bool tag = true;
        brain->Message(GCoreMsg::kSetTag, &tag);
    }
}

void GStdObject::ApplyIDRemapping()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr) {
        IDRemapPairs().clear();
        return;
    }
    // Copied, since the messages below may build objects that record pairs of their own.
    const std::vector<GIDRemapPair> pairs = IDRemapPairs();
    // A pair's old identifier can be the new identifier of an earlier pair (an object read
    // later held the number that an earlier one was given). Rewriting the newest pairs first
    // keeps such references from following both pairs: a new identifier comes from the counter,
    // which stands above every identifier read before it, so no later pair's new identifier is
    // an earlier pair's old one. The two messages reach disjoint parts of the tree (objects
    // made by the read, objects that existed before), so each is sent in its own pass.
    SendPairsToObjectsMadeByTheRead(*brain, pairs);
    // These two passes change listener lists only, never a child list, and look up listeners
    // by the hundred for every object of a paste: the kept index answers them.
    GiveListenerCopies(*brain, pairs);
    bool untag = false;
    brain->Message(GCoreMsg::kSetTag, &untag);
    brain->Message(GTempMsg::kSetBroadcasters, nullptr);
    brain->Message(GCoreMsg::kRemoveNullListeners, nullptr);
    brain->Message(GCoreMsg::kValidateDocument, nullptr);
    IDRemapPairs().clear();
}

// Each pair reaches every object the read made, as SendToUntaggedSubtree sends it. Walking
// the whole tree again for each pair cost pairs times objects, most of them objects that
// existed before and take no part; the objects reached are gathered once instead, and again
// whenever a child list or identifier has changed since (a message may make an object). No
// answer to the message tags or untags an object, which the gathering would not notice.
void GStdObject::SendPairsToObjectsMadeByTheRead(GApplicationBrain& brain,
                                                 const std::vector<GIDRemapPair>& pairs)
{
    std::vector<GStdObject*> reached;
    std::optional<uint64_t> gatheredAt;
    // Watched from each gathering on: an object made since at a deleted one's address is new.
    std::optional<GDeletionWatch> deletions;
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        if (gatheredAt != GChildList::ChangeCount()) {
            reached.clear();
            brain.CollectUntaggedSubtree(&reached);
            gatheredAt = GChildList::ChangeCount();
            deletions.reset();
            deletions.emplace();
        }
        for (GStdObject* object : reached) {
            // One that an earlier object's answer deleted is passed over, as the walk passes it.
            if (deletions->WasDeleted(object))
                continue;
            GIDRemapPair sent = *pair;
            object->Message(GTempMsg::kChangeOldIDToNewID, &sent);
        }
    }
}

std::vector<GStdObject*>*& GStdObject::ListenerCopyReceivers()
{
    static std::vector<GStdObject*>* receivers = nullptr;
    return receivers;
}

// Offering every pair to every object that existed before the read costs pairs times objects,
// nearly all of it offers an object turns down. Each object's answer to an offer rests on its
// own listeners and on which objects exist (neither changed by another object's answer), and an
// offer made again at once changes nothing, so the objects can take their offers one object at
// a time. An object takes up, in pair order, only the pairs whose old identifier it listens to
// by then, which gives the listeners that offering every pair in turn gives.
void GStdObject::GiveListenerCopies(GApplicationBrain& brain,
                                    const std::vector<GIDRemapPair>& pairs)
{
    if (pairs.empty())
        return;
    std::vector<GStdObject*> receivers;
    {
        // The objects the offers reach: the tagged walk and whatever is passed on by the way.
        // The roll call ends with the scope, even should the walk throw.
        struct RollCall {
            explicit RollCall(std::vector<GStdObject*>* list) { ListenerCopyReceivers() = list; }
            ~RollCall() { ListenerCopyReceivers() = nullptr; }
            RollCall(const RollCall&) = delete;
            RollCall& operator=(const RollCall&) = delete;
        } const rollCall(&receivers);
        GIDRemapPair probe = pairs.front();
        brain.SendToTaggedSubtree(GTempMsg::kAddNewIDIfOldID, &probe);
    }
    std::unordered_map<int32_t, std::vector<std::size_t>> pairsByOldID;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairsByOldID[pairs[i].m_nOldID].push_back(i);
    std::unordered_set<GStdObject*> done;
    for (GStdObject* receiver : receivers) {
        if (done.insert(receiver).second)
            receiver->TakeListenerCopies(pairs, pairsByOldID);
    }
}

void GStdObject::TakeListenerCopies(
    const std::vector<GIDRemapPair>& pairs,
    const std::unordered_map<int32_t, std::vector<std::size_t>>& pairsByOldID)
{
    // The pairs still to take up, smallest index first; each comes from a listener held.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> due;
    auto queuePairsOf = [&](int32_t id, std::size_t after, bool all) {
        const auto found = pairsByOldID.find(id);
        if (found == pairsByOldID.end())
            return;
        for (std::size_t index : found->second) {
            if (all || index > after)
                due.push(index);
        }
    };
    for (int32_t listener : Listeners())
        queuePairsOf(listener, 0, true);
    std::size_t last = 0;
    bool any = false;
    while (!due.empty()) {
        const std::size_t index = due.top();
        due.pop();
        if (any && index == last)
            continue;
        any = true;
        last = index;
        const GIDRemapPair& pair = pairs[index];
        if (!TakesListenerCopyOf(pair.m_nOldID) || HasListener(pair.m_nNewID))
            continue;
        AddListener(pair.m_nNewID);
        // Pairs before this one were offered before the object held the new identifier.
        queuePairsOf(pair.m_nNewID, index, false);
    }
}

bool GStdObject::TakesListenerCopyOf(int32_t oldID)
{
    return AcceptsListenerCopy(oldID) && GetDocumentObjectPtr(oldID) != nullptr;
}

// ---- Debug trace ----

std::string GStdObject::BuildDebugTraceText()
{
    std::ostringstream text;
    text << GetTypeName(m_nType) << " ID: " << m_nID << "\n";
    text << "    Broadcast Enabled: " << m_nBroadcastingCounter << " Tagged " << (m_bTagged ? 1 : 0)
         << " WriteOn " << (m_bWriteOn ? 1 : 0) << "\n";
    if (!Listeners().empty()) {
        text << " Broadcasting to:";
        for (int32_t listener : Listeners()) {
            GStdObject* object = GetObjectPtrFromID(listener);
            if (object != nullptr)
                text << GetTypeName(object->GetType()) << "(" << listener << ") ";
            else
                text << "NULL object (" << listener << ") ";
        }
    }
    text << "\n";
    if (m_bTagged)
        text << "    Tagged 1\n";
    if (m_pParent != nullptr)
        text << "    Parent " << GetTypeName(m_pParent->GetType()) << " (" << m_pParent->GetID()
             << ")\n";
    return text.str();
}

void GStdObject::DebugTrace() { WriteDebugTrace(BuildDebugTraceText(), nullptr, -1); }
