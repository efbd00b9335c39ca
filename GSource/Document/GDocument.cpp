#include "GSource/Document/GDocument.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Document/GPage.h"

GDocument::GDocument() = default;

GDocument::GDocument(bool makeFirstPage)
    : GStdUndoObject(GObjectTypeCode::kDocument, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    if (makeFirstPage)
        AddFirstPage();
}

GDocument::~GDocument() = default;

GStdObject* GDocument::Clone() { return CloneAs<GDocument>(); }

GPage* GDocument::GetCurrentPage()
{
    for (GStdObject* child : m_Children) {
        if (child != nullptr && child->GetID() == m_nCurrentPageID)
            return dynamic_cast<GPage*>(child);
    }
    return nullptr;
}

void GDocument::AddFirstPage()
{
    auto* page = new GPage(GObjectTypeCode::kPage, this);
    AddChild(page);
    m_nCurrentPageID = page->GetID();
}

int GDocument::GetPageNumber(int32_t pageID) const
{
    int number = 1;
    for (const GStdObject* child : m_Children) {
        if (child == nullptr || child->GetType() != GObjectTypeCode::kPage)
            continue;
        if (child->GetID() == pageID)
            return number;
        ++number;
    }
    return number;
}

int32_t GDocument::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kIsDocumentDirty: return m_bDirty ? 1 : 0;
    case GCoreMsg::kSetDocDirty: SetDirty(true); return 0;
    case GCoreMsg::kClearDocDirty: SetDirty(false); return 0;
    case GPageMsg::kGetCurrentPageStdObjectPtr:  // data: GStdObject* to fill
        if (data == nullptr)
            return -1;
        *static_cast<GStdObject**>(data) = GetCurrentPage();
        return 0;
    case GPageMsg::kGetCurrentPageID: {
        GPage* page = GetCurrentPage();
        return page != nullptr ? page->GetID() : 0;
    }
    default: return ContainerMessage(message, data);
    }
}
