/*
 * Moves a simulated tick forward and runs scheduled actions on the way. Sleep and stepped readings
 * both go through Advance, which takes one due action at a time, moves the time to its tick and
 * calls it.
 */
#include "tests/support/VirtualClock.h"

#include <utility>

// The clock handed back here is reinstalled by the destructor, so nested clocks must be destroyed
// in reverse order.
VirtualClock::VirtualClock() : m_pPrevious(Platform::InstallClock(this)) {}

VirtualClock::~VirtualClock() { Platform::InstallClock(m_pPrevious); }

uint32_t VirtualClock::TickCount()
{
    uint32_t now = m_nNow;
    if (m_nStep > 0)
        Advance(m_nStep);
    return now;
}

void VirtualClock::Sleep(uint32_t milliseconds)
{
    m_Sleeps.push_back(milliseconds);
    Advance(milliseconds);
}

void VirtualClock::RaisePriority()
{
    m_bPriorityRaised = true;
    m_PriorityChanges.push_back({"raise", m_nNow});
}

void VirtualClock::RestorePriority()
{
    m_bPriorityRaised = false;
    m_PriorityChanges.push_back({"restore", m_nNow});
}

void VirtualClock::Advance(uint32_t milliseconds)
{
    // The sum may wrap: from 0xFFFFFFF0, advancing 0x20 ends at 0x10, still 0x20 ahead by
    // subtraction.
    const uint32_t end = m_nNow + milliseconds;
    Scheduled next;
    while (TakeNextDue(static_cast<uint32_t>(end - m_nNow), &next)) {
        // An action scheduled for a tick already past runs now.
        if (static_cast<int32_t>(next.m_nTick - m_nNow) > 0)
            m_nNow = next.m_nTick;
        next.m_Action();
    }
    // An action that let time pass itself may have gone beyond the end already.
    if (static_cast<int32_t>(end - m_nNow) > 0)
        m_nNow = end;
}

void VirtualClock::At(uint32_t tick, std::function<void()> action)
{
    m_Actions.push_back({tick, m_nScheduled++, std::move(action)});
}

bool VirtualClock::TakeNextDue(uint32_t milliseconds, Scheduled* next)
{
    auto distance = [this](const Scheduled& s) {
        // Overdue ticks count as distance 0: at 100, actions for 90 and 80 tie, and the one
        // scheduled first runs first.
        int32_t ahead = static_cast<int32_t>(s.m_nTick - m_nNow);
        return ahead < 0 ? int64_t{0} : int64_t{ahead};
    };
    auto best = m_Actions.end();
    for (auto it = m_Actions.begin(); it != m_Actions.end(); ++it) {
        if (distance(*it) > int64_t{milliseconds})
            continue;
        if (best == m_Actions.end() || distance(*it) < distance(*best) ||
            (distance(*it) == distance(*best) && it->m_nOrder < best->m_nOrder))
            best = it;
    }
    if (best == m_Actions.end())
        return false;
    *next = std::move(*best);
    // Removed before it is called, so an action may itself use At or Advance.
    m_Actions.erase(best);
    return true;
}
