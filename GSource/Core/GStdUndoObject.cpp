/*
 * Lets a model object save itself whole and come back from that copy. MakeUndoRecord stores a
 * clone in a record, and RestoreUndoRecord copies such a clone back and then queues a notice to
 * the listeners. The undo state separates live objects, which announce their deletion, from
 * snapshots, which stay silent. Commands arrive through Message, and containers build on the same
 * steps, adding their children. A record must be made before the object changes, because the clone
 * shows it as it stands at that moment.
 */
#include "GSource/Core/GStdUndoObject.h"

#include <sstream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"

namespace {
const char* const kSourceName = "GSource/GStdUndoObject";
}

GStdUndoObject::GStdUndoObject() { m_nUndoState = GUndoState::kUnfilled; }

GStdUndoObject::GStdUndoObject(GStdObject* source) : GStdObject(source)
{
    m_nUndoState = GUndoState::kUnfilled;
}

GStdUndoObject::GStdUndoObject(int32_t type, GStdObject* parent) : GStdObject(type, parent)
{
    m_nUndoState = GUndoState::kLive;
}

GStdUndoObject::~GStdUndoObject()
{
    // Virtual calls made in a destructor stop at this class, so IsUndoSnapshot is still answered
    // from the undo state here; in the base destructor that state would be gone. An object in
    // state 1, 4 or 5 goes without a notice.
    if (m_nUndoState == GUndoState::kLive || m_nUndoState == GUndoState::kBeingRemoved)
        AnnounceDeletion();
    DeleteAllChildren();
}

void GStdUndoObject::AnnounceDeletion()
{
    if (m_bDeletionAnnounced)
        return;
    // A notice held off (broadcasting disabled) reached nobody: the destruction still tells.
    m_bDeletionAnnounced = IsBroadcastingEnabled() && !IsUndoSnapshot();
    // The flag is set before this call, so a listener that causes a second announcement while
    // handling the first finds it already made. The data points into this object and is good only
    // during the delivery.
    Broadcast(GTempMsg::kObjectDeleted, &m_nID);
}

// ---- Base-object operations ----

void GStdUndoObject::CopyFrom(GStdObject* source) { GStdObject::CopyFrom(source); }

GStdObject* GStdUndoObject::Clone() { return CloneAs<GStdUndoObject>(); }

void GStdUndoObject::CopyInto(GStdObject* target)
{
    GStdObject::CopyInto(target);
    auto* snapshot = dynamic_cast<GStdUndoObject*>(target);
    if (snapshot == nullptr)
        return;
    snapshot->SetUndoState(m_nUndoState == GUndoState::kBeingRemoved ? GUndoState::kRemovedSnapshot
                                                                     : GUndoState::kSnapshot);
    snapshot->SetUndoList(GetUndoList());
    snapshot->SetRedoList(GetRedoList());
}

void GStdUndoObject::CopyWithChildrenInto(GStdObject* target)
{
    // The qualified call bypasses virtual dispatch: a container's CopyInto that forwards to this
    // helper would otherwise be entered again without end.
    GStdUndoObject::CopyInto(target);
    if (target == nullptr)
        return;
    target->CopyFrom(this);
    target->ReplaceChildren(CloneChildren());
    DetachSnapshot(target);
}

void GStdUndoObject::DetachSnapshot(GStdObject* target)
{
    target->SetParent(nullptr);
    target->SetReceivesBroadcasts(false);
}

int32_t GStdUndoObject::CopyDataFrom(GStdObject* snapshot)
{
    const int32_t answer = GStdObject::CopyDataFrom(snapshot);
    if (auto* undoable = dynamic_cast<GStdUndoObject*>(snapshot)) {
        // A snapshot from CloneForUndoRecord carries empty lists, so restoring an object's own
        // record empties both lists here. Whoever restores one has to keep the lists and put them
        // back.
        SetUndoList(undoable->GetUndoList());
        SetRedoList(undoable->GetRedoList());
    }
    return answer;
}

int32_t GStdUndoObject::RestoreWithChildrenFrom(GStdObject* snapshot,
                                                const std::function<void()>& afterBase)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    CopyFrom(snapshot);
    RestoreChildren(&snapshot->GetChildren().AsList(), nullptr);
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    if (afterBase)
        afterBase();
    return answer;
}

bool GStdUndoObject::IsCloneable() { return true; }

// Relies on the numeric order of the states: 4 and 5 are snapshots, while 0, 1 and 2 lie below.
// Broadcast asks this too, so a filled snapshot tells nobody anything.
bool GStdUndoObject::IsUndoSnapshot() { return m_nUndoState >= GUndoState::kSnapshot; }

int32_t GStdUndoObject::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kPostRestoredFromUndoMessage: PostRestoredFromUndo(); return 0;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GUndoMsg::kUndo:  // data: the entry's message
        Undo();
        return 0;
    case GUndoMsg::kPrepareForRedo:  // data: the entry's message
        PrepareForRedo();
        return 0;
    case GUndoMsg::kRedo:  // data: the entry's message
        Redo();
        return 0;
    case GUndoMsg::kSetUndoState:  // data: int32 state
        if (AssertCheck(data != nullptr, kSourceName, __LINE__))
            SetUndoState(*static_cast<int32_t*>(data));
        return 0;
    case GUndoMsg::kRecordUndo:  // data: int32 message of the change
        // Without data there is no change to name; 2 is also the answer that RecordIntoNewestStep
        // takes from RecordUndo as a cancellation.
        if (data == nullptr)
            return 2;
        return RecordUndo(*static_cast<int32_t*>(data));
    case GUndoMsg::kRecordSimpleRedo:  // data: the entry's message
        RecordSimpleRedo();
        return 0;
    case GUndoMsg::kPurgeUndo: ClearUndoList(); return 0;
    case GUndoMsg::kPurgeRedo: ClearRedoList(); return 0;
    case GUndoMsg::kEmptyUndoAndRedoStacks:
        ClearUndoList();
        ClearRedoList();
        return 0;
    default: return GStdObject::Message(message, data);
    }
}

void GStdUndoObject::DebugTrace()
{
    GStdObject::DebugTrace();
    if (GetUndoCount() > 0)
        WriteDebugTrace("    Undo stack size: " + std::to_string(GetUndoCount()) + "\n");
    if (GetRedoCount() > 0)
        WriteDebugTrace("    Redo stack size: " + std::to_string(GetRedoCount()) + "\n");
}

void GStdUndoObject::PostRestoredFromUndo()
{
    // Unlike Broadcast, this checks neither the broadcasting counter nor whether the listener
    // receives broadcasts; only identifiers without an object are passed over.
    for (int32_t listener : Listeners()) {
        if (GetObjectPtrFromID(listener) != nullptr)
            PostAsyncMessageWithData(
                GAsyncMessage{listener, GCoreMsg::kObjectRestoredFromUndo, this, false});
    }
}

GUndoObject::Deleter GStdUndoObject::GetUndoDataDeleter()
{
    return &GStdUndoObject::DeleteUndoData;
}

void GStdUndoObject::DeleteUndoData(GUndoObject* record)
{
    // SetData was given a GStdObject pointer, so the data is cast back to exactly that type; this
    // class has two bases, and a pointer to another part of the object could hold a different
    // address. Data of other kinds is left alone.
    if (record != nullptr && record->GetKind() == GUndoObject::kSnapshot)
        delete static_cast<GStdObject*>(record->GetData());
}

// ---- Undo part ----

int32_t GStdUndoObject::GetUndoKind(int32_t) { return GUndoObject::kSnapshot; }

GUndoObject GStdUndoObject::MakeUndoRecord(int32_t kind)
{
    // Other kinds come back without data or deleter, for a derived class to fill.
    if (kind != GUndoObject::kSnapshot)
        return GUndoObject(kind);
    GUndoObject record(GUndoObject::kSnapshot);
    record.SetDeleter(GetUndoDataDeleter());
    record.SetData(CloneForUndoRecord());
    return record;
}

GStdObject* GStdUndoObject::CloneForUndoRecord()
{
    GStdObject* snapshot = Clone();
    // The snapshot took copies of this object's own lists. An object's own record never needs
    // them (undo and redo put back the lists as they stand), and kept there every record would
    // hold all older ones alive, so that no history is ever freed.
    if (auto* undoable = dynamic_cast<GStdUndoObject*>(snapshot)) {
        undoable->SetUndoList(GUndoList{});
        undoable->SetRedoList(GUndoList{});
    }
    return snapshot;
}

GUndoObject GStdUndoObject::MakeRedoRecord(GUndoObject source)
{
    // Only the kind is taken from the source; the content is the present state, so this must run
    // before that state is overwritten by a restore.
    return MakeUndoRecord(source.GetKind());
}

void GStdUndoObject::RestoreUndoRecord(GUndoObject record)
{
    // A record of another kind restores nothing here, but the listeners are still notified.
    if (record.GetKind() == GUndoObject::kSnapshot)
        CopyDataFrom(static_cast<GStdObject*>(record.GetData()));
    PostRestoredFromUndo();
}

void GStdUndoObject::RecordSimpleRedo()
{
    // The newest undo record supplies the kind, so with an empty list there is no pattern to
    // follow.
    if (GetUndoCount() == 0)
        return;
    GUndoObject newest = GetUndoList().front();
    newest.SetDeleter(GetUndoDataDeleter());
    if (IsGlobalRedoEnabled())
        RecordRedo(newest);
}

int32_t GStdUndoObject::ContainerMessage(int32_t message, void* data)
{
    const int32_t answer = GStdUndoObject::Message(message, data);
    // An answer of 0 does not stop a message: kPurgeUndo clears this object's list, answers 0 and
    // goes on to the children. If RecordUndo answers 1, that ends it here. Undo and redo also
    // answer 0, so they are held back by name.
    if (answer != 0 || message == GUndoMsg::kUndo || message == GUndoMsg::kRedo)
        return answer;
    return SendMessageToChildren(message, data, false);
}

bool GStdUndoObject::RecordIntoNewestStep(int32_t message)
{
    // Must be called before the object changes. Answer 1 adds this object to the step, 2 takes the
    // step back and gives false, and any other answer adds nothing but still lets the caller go
    // on.
    const int32_t answer = RecordUndo(message);
    if (answer == 1) {
        AppendToUndoStep(message, GetType(), GetID(), true, true);
    } else if (answer == 2) {
        if (GApplicationBrain* brain = GetApplicationBrainPtr())
            brain->UndoAndDisableRedo();
        return false;
    }
    return true;
}
