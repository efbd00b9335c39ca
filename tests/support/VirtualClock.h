// A clock for tests whose time passes only when the code under test sleeps (or, with a step
// set, each time it reads the clock, for busy waits). Pauses are recorded; actions scheduled
// at a tick run as time passes it, so a device's far side can act at a chosen moment without
// threads. Installs itself while it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Clock.h"

class VirtualClock final : public Platform::Clock {
public:
    VirtualClock();
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // The time now; advances by the step afterwards.
    uint32_t TickCount() override;
    // Records the pause and lets its time pass.
    void Sleep(uint32_t milliseconds) override;
    void RaisePriority() override;
    void RestorePriority() override;
    // A fixed calendar time (Wed Jan 02 02:03:55 1980 UTC unless set), so that date texts are
    // the same in every run.
    std::time_t CalendarTime() override { return m_CalendarTime; }
    void SetCalendarTime(std::time_t time) { m_CalendarTime = time; }

    // The time now, without the step of a reading.
    uint32_t Now() const { return m_nNow; }
    void SetNow(uint32_t tick) { m_nNow = tick; }
    // Each TickCount reading lets this much time pass after it (0: none).
    void SetStepPerReading(uint32_t milliseconds) { m_nStep = milliseconds; }
    // Lets time pass, running the actions that fall due on the way at their own tick.
    void Advance(uint32_t milliseconds);
    // Runs the action when time reaches the tick (at once on the next advance when the tick is
    // already past); actions due at the same tick run in the order they were scheduled.
    void At(uint32_t tick, std::function<void()> action);

    // The recorded pauses, and the priority changes as "raise" and "restore" with their times.
    struct PriorityChange {
        std::string m_Kind;
        uint32_t m_nTick;
    };
    std::vector<uint32_t> m_Sleeps;
    std::vector<PriorityChange> m_PriorityChanges;
    bool m_bPriorityRaised = false;

private:
    struct Scheduled {
        uint32_t m_nTick;
        uint64_t m_nOrder;
        std::function<void()> m_Action;
    };
    // Removes and answers the earliest action due within `milliseconds` from now, if any.
    bool TakeNextDue(uint32_t milliseconds, Scheduled* next);

    uint32_t m_nNow = 0;
    std::time_t m_CalendarTime = 315626635;
    uint32_t m_nStep = 0;
    uint64_t m_nScheduled = 0;
    std::vector<Scheduled> m_Actions;
    Platform::Clock* m_pPrevious;
};
