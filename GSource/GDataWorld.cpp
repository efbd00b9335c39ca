#include "GSource/GDataWorld.h"

#include "GSource/GApplicationBrain.h"
#include "GSource/GMessageDispatch.h"

GDataWorld::GDataWorld() : GStdObject(GObjectTypeCode::kDataWorld, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    IncrementBroadcastingCounter();
}

GDataWorld::~GDataWorld() { DeleteAllData(); }

void GDataWorld::DeleteAllData() { DeleteAllChildren(); }

int32_t GDataWorld::Message(int32_t message, void* data)
{
    const int32_t answer = GStdObject::Message(message, data);
    return answer != 0 ? answer : SendMessageToChildren(message, data, false);
}
