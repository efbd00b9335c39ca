/*
 * Holds the data sets as children and carries them through undo. Clone makes a snapshot by way of
 * CopyInto, which fills it with clones of the children, and CopyDataFrom brings a snapshot back
 * into the live object. Messages go to the base first and then, if unanswered, to the children.
 */
#include "GSource/GDataWorld.h"

#include <memory>

#include "GSource/GApplicationBrain.h"
#include "GSource/GAssertCheck.h"
#include "GSource/GMessageDispatch.h"
#include "GSource/GMessageID.h"

namespace {
const char* const kSourceName = "GSource/GDataWorld";
}

GDataWorld::GDataWorld() : GStdUndoObject(GObjectTypeCode::kDataWorld, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    IncrementBroadcastingCounter();
}

GDataWorld::GDataWorld(GStdObject* source) : GStdUndoObject(source)
{
    IncrementBroadcastingCounter();
    GDataWorld::CopyFrom(source);
}

GDataWorld::~GDataWorld() { DeleteAllData(); }

void GDataWorld::DeleteAllData()
{
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
}

void GDataWorld::CopyFrom(GStdObject* source)
{
    if (AssertCheck(source != nullptr, kSourceName, __LINE__))
        GStdObject::CopyFrom(source);
}

GStdObject* GDataWorld::Clone()
{
    CheckMemoryFailure();
    // The smart pointer frees the clone if copying throws; release then hands ownership to the
    // caller.
    std::unique_ptr<GDataWorld> clone(new GDataWorld());
    CopyInto(clone.get());
    return clone.release();
}

void GDataWorld::CopyInto(GStdObject* target)
{
    GStdUndoObject::CopyInto(target);
    if (target == nullptr)
        return;
    target->CopyFrom(this);
    target->ReplaceChildren(CloneChildren());
}

int32_t GDataWorld::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    GDataWorld::CopyFrom(snapshot);
    RestoreChildren(snapshot->GetChildList(), nullptr);
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    // This comes after RestoreChildren so that the message reaches the restored data sets. The
    // result returned is the base's answer, not that of these messages.
    SendMessageToChildren(GCoreMsg::kSetBroadcastingEnabled, nullptr, false);
    SendMessageToBrain(GDataMsg::kDataBrowserPreserveStateUpdate, nullptr);
    return answer;
}

int32_t GDataWorld::Message(int32_t message, void* data)
{
    // Without this early return, an undo or redo that the base answers with 0 would go on to the
    // data sets.
    if (message == GUndoMsg::kUndo || message == GUndoMsg::kRedo)
        return GStdUndoObject::Message(message, data);
    const int32_t answer = GStdUndoObject::Message(message, data);
    return answer != 0 ? answer : SendMessageToChildren(message, data, false);
}
