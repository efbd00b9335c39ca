#include "Platform/EventPump.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
// Stands in while no window system is attached: there is nothing to hand a turn to.
class IdleEventPump final : public EventPump {
public:
    void ProcessPendingEvents(bool) override {}
};

ServiceSlot<EventPump>& Slot()
{
    static IdleEventPump standIn;
    static ServiceSlot<EventPump> slot(standIn);
    return slot;
}
}  // namespace

EventPump& GetEventPump() { return Slot().Get(); }

bool IsEventPumpInstalled() { return Slot().IsInstalled(); }

EventPump* InstallEventPump(EventPump* implementation) { return Slot().Install(implementation); }

}  // namespace Platform
