#include "GSource/Document/GPage.h"

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"

GPage::GPage() = default;

GPage::GPage(int32_t type, GStdObject* parent) : GStdUndoObject(type, parent) {}

GPage::~GPage() = default;

GStdObject* GPage::Clone() { return CloneAs<GPage>(); }

void GPage::SetCurrentSubTarget(GObjectRef subTarget)
{
    if (subTarget.m_nID == m_CurrentSubTarget.m_nID)
        return;
    const GObjectRef old = m_CurrentSubTarget;
    m_CurrentSubTarget = subTarget;
    SendMessageToObjectRef(old.m_nType, old.m_nID, GViewMsg::kRefresh, nullptr);
    SendMessageToObjectRef(subTarget.m_nType, subTarget.m_nID, GViewMsg::kRefresh, nullptr);
}

void GPage::Invalidate() {}

int32_t GPage::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kGetDeepCurrentTarget:  // data: GObjectRef to fill
        if (data == nullptr)
            return -1;
        *static_cast<GObjectRef*>(data) = m_CurrentSubTarget;
        return 1;
    case GViewMsg::kRefresh: Invalidate(); return 0;
    case GUndoMsg::kRemoveOldestUndo: RemoveOldestUndo(); return 0;
    default: return ContainerMessage(message, data);
    }
}
