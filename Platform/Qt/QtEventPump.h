// The event pump on Qt: the application's pending events, handled on the calling (the user
// interface) thread.
#pragma once

#include "Platform/EventPump.h"

namespace Platform {

class QtEventPump final : public EventPump {
public:
    void ProcessPendingEvents(bool userInput) override;
};

}  // namespace Platform
