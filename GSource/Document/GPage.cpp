#include "GSource/Document/GPage.h"

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"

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

void GPage::SetPageBounds(const GDoubleRect& bounds)
{
    if (bounds != m_Bounds)
        SetBounds(bounds);
}

bool GPage::HasObjects() const
{
    for (const GStdObject* child : m_Children) {
        if (dynamic_cast<const GUIObject*>(child) != nullptr)
            return true;
    }
    return false;
}

GDoubleRect GPage::GetObjectsBoundsUnion() const
{
    GDoubleRect result;
    bool first = true;
    for (const GStdObject* child : m_Children) {
        const auto* object = dynamic_cast<const GUIObject*>(child);
        if (object == nullptr)
            continue;
        GDoubleRect bounds = object->GetBounds();
        bounds.Normalize();
        result = first ? bounds : result.Union(bounds);
        first = false;
    }
    return result;
}

int32_t GPage::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kGetDeepCurrentTarget:  // data: GObjectRef to fill
        if (data == nullptr)
            return -1;
        *static_cast<GObjectRef*>(data) = m_CurrentSubTarget;
        return 1;
    case GViewMsg::kRefresh: Invalidate(); return 0;
    case GPageMsg::kSetPageBoundsForPrinting:
        SetPageBounds(GDrawing::GetPrinterPageBounds());
        return 0;
    case GPageMsg::kSetPageBoundsToMaxClient:
        SetPageBounds(GDrawing::GetScreenViewBounds());
        return 0;
    case GUndoMsg::kRemoveOldestUndo: RemoveOldestUndo(); return 0;
    default: return ContainerMessage(message, data);
    }
}
