#include "GSource/Data/GDataBrowser.h"

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataBrowserWindow.h"

GDataBrowser::GDataBrowser() = default;

GDataBrowser::GDataBrowser(GStdObject* parent)
    : GStdUndoObject(GObjectTypeCode::kDataBrowser, parent)
{
    OSInitialize();
    IncrementBroadcastingCounter();
}

GDataBrowser::~GDataBrowser() = default;

GStdObject* GDataBrowser::Clone() { return CloneAs<GDataBrowser>(); }

bool GDataBrowser::OSInitialize() { return true; }

bool GDataBrowser::IsVisible() const { return m_pWindow != nullptr && m_pWindow->IsVisible(); }

GDataBrowserState GDataBrowser::GetState() const
{
    return IsVisible() ? m_pWindow->GetState() : GDataBrowserState{};
}

void GDataBrowser::SetState(const GDataBrowserState& state)
{
    if (m_pWindow != nullptr)
        m_pWindow->SetState(state);
}

int32_t GDataBrowser::Message(int32_t message, void* data)
{
    switch (message) {
    case GDataMsg::kDataBrowserGetState:
        if (data == nullptr)
            return 0;
        *static_cast<GDataBrowserState*>(data) = GetState();
        return 1;
    case GDataMsg::kDataBrowserSetState:
        if (data != nullptr)
            SetState(*static_cast<GDataBrowserState*>(data));
        return 0;
    default: return GStdUndoObject::Message(message, data);
    }
}
