// A model object for tests that records every message it receives (identifier and data) and
// answers a configurable value; a reaction can run inside the handling (to send further
// messages, re-broadcast, and so on). Messages in the "passed on" set also reach the base
// object's handler, so that the object can still be tagged, listen and broadcast.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "GSource/Core/GStdObject.h"

struct GReceivedMessage {
    int32_t m_nMessage = 0;
    void* m_pData = nullptr;
};

class RecordingObject : public GStdObject {
public:
    RecordingObject(int32_t type, GStdObject* parent);

    int32_t Message(int32_t message, void* data) override;

    // The messages received with this identifier, in order.
    int CountOf(int32_t message) const;
    std::vector<int32_t> MessageIDs() const;

    std::vector<GReceivedMessage> m_Received;
    std::map<int32_t, int32_t> m_Answers;  // answer per message (default: base or 0)
    std::function<void(int32_t message, void* data)> m_Reaction;
    bool m_bPassToBase = true;  // the base handler runs after recording
};
