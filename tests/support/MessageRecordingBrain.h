// An application brain that records every message sent to it before routing it as usual.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Application/GApplicationAssembly.h"

class MessageRecordingBrain : public GApplicationAssembly {
public:
    MessageRecordingBrain() : GApplicationAssembly(nullptr) {}

    int32_t Message(int32_t message, void* data) override
    {
        m_Received.push_back(message);
        return GApplicationAssembly::Message(message, data);
    }

    // The recorded messages that are among the given ones, in order.
    std::vector<int32_t> ReceivedAmong(const std::vector<int32_t>& messages) const;

    std::vector<int32_t> m_Received;
};
