// An event pump for tests of device waits: records every turn (its virtual time and whether user
// input was let through) and runs the test's action in it, standing for what the window system
// would do then (a repaint, the user pressing Cancel). Installs itself while it lives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/EventPump.h"
#include "tests/support/VirtualClock.h"

class RecordingEventPump final : public Platform::EventPump {
public:
    explicit RecordingEventPump(VirtualClock& clock)
        : m_Clock(clock), m_pPrevious(Platform::InstallEventPump(this))
    {}
    ~RecordingEventPump() override { Platform::InstallEventPump(m_pPrevious); }
    RecordingEventPump(const RecordingEventPump&) = delete;
    RecordingEventPump& operator=(const RecordingEventPump&) = delete;

    void ProcessPendingEvents(bool userInput) override
    {
        m_Turns.push_back({m_Clock.Now(), userInput});
        if (m_OnTurn)
            m_OnTurn();
    }

    // The longest stretch of virtual time without a turn, from `from` to the last turn.
    uint32_t LongestGap(uint32_t from) const
    {
        uint32_t longest = 0;
        uint32_t previous = from;
        for (const Turn& turn : m_Turns) {
            longest = std::max(longest, turn.m_nTick - previous);
            previous = turn.m_nTick;
        }
        return longest;
    }

    struct Turn {
        uint32_t m_nTick;
        bool m_bUserInput;
    };
    std::vector<Turn> m_Turns;
    std::function<void()> m_OnTurn;

private:
    VirtualClock& m_Clock;
    Platform::EventPump* m_pPrevious;
};
