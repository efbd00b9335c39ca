/*
 * Owns the data sources as child objects and routes messages to them. Deletion of one source is
 * handled here, undo and redo stay with the base class, and the children are asked about anything
 * else only after the base has answered 0.
 */
#include "GSource/GSourceServer.h"

#include <memory>

#include "GSource/GMessageDispatch.h"
#include "GSource/GMessageID.h"
#include "GSource/GObjectRef.h"

GSourceServer::GSourceServer() = default;

GSourceServer::GSourceServer(GStdObject* parent)
    : GStdUndoObject(GObjectTypeCode::kSourceServer, parent)
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
}

GSourceServer::~GSourceServer() = default;

GStdObject* GSourceServer::Clone()
{
    CheckMemoryFailure();
    // The smart pointer frees the clone if CopyInto throws; release then hands ownership to the
    // caller.
    std::unique_ptr<GSourceServer> clone(new GSourceServer());
    CopyInto(clone.get());
    return clone.release();
}

void GSourceServer::DeleteAllSources()
{
    while (!m_Children.empty()) {
        GStdObject* source = m_Children.front();
        // The source is told while it is still whole and still in the list.
        if (source != nullptr)
            source->Message(GTempMsg::kAboutToBeDeleted, nullptr);
        // Unlinking before the delete keeps a freed pointer out of the list and lets the loop
        // reach its end.
        m_Children.remove(source);
        delete source;
    }
}

int32_t GSourceServer::Message(int32_t message, void* data)
{
    if (message == GCoreMsg::kDeleteChildObject) {
        // The answer -1 marks a missing reference, 0 a source that was not deleted.
        if (data == nullptr)
            return -1;
        return DeleteChild(static_cast<GObjectRef*>(data)->m_nID) ? 1 : 0;
    }
    if (message == GUndoMsg::kUndo || message == GUndoMsg::kRedo)
        return GStdUndoObject::Message(message, data);
    const int32_t answer = GStdUndoObject::Message(message, data);
    return answer != 0 ? answer : SendMessageToChildren(message, data, false);
}

// No calculator link exists yet: nothing is imported.
int ImportFromTICalculator() { return 0; }
