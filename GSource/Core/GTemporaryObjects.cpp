/*
 * Answers the pointer query for this container's own identifier and passes every other message on
 * to its children.
 */
#include "GSource/Core/GTemporaryObjects.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPtrFromIDQuery.h"

GTemporaryObjects::GTemporaryObjects()
    : GStdObject(GObjectTypeCode::kTemporaryObjects, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
}

GTemporaryObjects::~GTemporaryObjects() = default;

int32_t GTemporaryObjects::Message(int32_t message, void* data)
{
    // A query with null data or another identifier falls through to the children. On a match the
    // answer travels in m_pResult, not in the returned 0.
    if (message == GCoreMsg::kGetPtrFromID && data != nullptr) {
        auto* query = static_cast<GPtrFromIDQuery*>(data);
        if (query->m_nID == GetID()) {
            query->m_pResult = this;
            return 0;
        }
    }
    return SendMessageToChildren(message, data, false);
}
