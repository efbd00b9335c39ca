/*
 * Finds the receiver of a message, the brain or an object looked up by identifier, and hands the
 * message to its Message method, whose answer goes back unchanged. When there is no receiver, a
 * negative code comes back instead. The queries at the end build on the same path: some read the
 * answer itself, others pass the address of a local pointer as data for the receiver to fill.
 */
#include "GSource/Core/GMessageDispatch.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"

int32_t SendMessageToBrain(int32_t message, void* data)
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr || IsAppDestroyed())
        return GMessageResult::kNoBrain;
    return brain->Message(message, data);
}

int32_t SendMessageToID(int32_t id, int32_t message, void* data)
{
    GStdObject* object = GetObjectPtrFromID(id);
    if (object == nullptr)
        return GMessageResult::kNotFound;
    return object->Message(message, data);
}

int32_t SendMessageToObjectRef(int32_t type, int32_t id, int32_t message, void* data)
{
    GStdObject* object = GetObjectPtrFromObjectRef(type, id);
    if (object == nullptr)
        return GMessageResult::kNotFound;
    return object->Message(message, data);
}

int32_t SendMessageToIDs(const std::vector<int32_t>* ids, int32_t message, void* data)
{
    int32_t answer = GMessageResult::kNotFound;
    if (ids == nullptr)
        return answer;
    // Every identifier is served; the answer is the last one's.
    for (int32_t id : *ids)
        answer = SendMessageToID(id, message, data);
    return answer;
}

bool IsAppDestroyed()
{
    // The brain is asked directly, not through SendMessageToBrain, which calls this function first
    // and would recurse without end.
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain == nullptr)
        return true;
    return brain->Message(GCoreMsg::kAppDestroyedCheck, nullptr) != 0;
}

void CheckMemoryFailure()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    if (brain != nullptr)
        brain->Message(GCoreMsg::kTestMemoryFailure, nullptr);
}

bool IsDocumentDirty()
{
    // Without this test the -1 answered for a missing brain would be nonzero and read as dirty.
    if (GetApplicationBrainPtr() == nullptr)
        return false;
    return SendMessageToBrain(GCoreMsg::kIsDocumentDirty, nullptr) != 0;
}

GStdObject* GetCurrentPageStdObject()
{
    // Stays null when the message reaches no brain.
    GStdObject* page = nullptr;
    SendMessageToBrain(GPageMsg::kGetCurrentPageStdObjectPtr, &page);
    return page;
}

void* GetOSApplicationPtr()
{
    void* application = nullptr;
    SendMessageToBrain(GCoreMsg::kGetOSApplicationPtr, &application);
    return application;
}
