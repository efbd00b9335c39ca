/*
 * Answers the two state messages of the data browser and leaves other messages to the base object.
 * GetState gives a default-built state and SetState keeps nothing, so a state that was set does
 * not come back.
 */
#include "GSource/GDataBrowser.h"

#include "GSource/GMessageID.h"

GDataBrowser::GDataBrowser(GStdObject* parent) : GStdObject(GObjectTypeCode::kDataBrowser, parent)
{
    // During construction this virtual call runs this class's version, not a derived one.
    OSInitialize();
    IncrementBroadcastingCounter();
}

GDataBrowser::~GDataBrowser() = default;

bool GDataBrowser::OSInitialize() { return true; }

GDataBrowserState GDataBrowser::GetState() const { return GDataBrowserState{}; }

void GDataBrowser::SetState(const GDataBrowserState&) {}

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
    default:
        return GStdObject::Message(message, data);
    }
}
