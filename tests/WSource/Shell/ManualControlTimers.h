// The control-timer seam driven by hand: tests see which timers run, fire them one tick at a
// time and place the cursor. Registered for its lifetime.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "WSource/Shell/CWinControlTimers.h"

class ManualControlTimers : public CWinControlTimers {
public:
    ManualControlTimers() { CWinControlTimers::Set(this); }
    ~ManualControlTimers() override { CWinControlTimers::Set(nullptr); }

    void Start(CWinTimerClient* client, int timerID, int milliseconds) override
    {
        m_Running[{client, timerID}] = milliseconds;
    }
    void Kill(CWinTimerClient* client, int timerID) override { m_Running.erase({client, timerID}); }
    void KillAll(CWinTimerClient* client) override
    {
        std::erase_if(m_Running,
                      [client](const auto& entry) { return entry.first.first == client; });
    }
    std::optional<QPoint> CursorPosition() override { return m_Cursor; }
    int CursorHeight() override { return m_nCursorHeight; }

    // The period of a running timer; none when it does not run.
    std::optional<int> Period(CWinTimerClient* client, int timerID) const
    {
        auto found = m_Running.find({client, timerID});
        if (found == m_Running.end())
            return std::nullopt;
        return found->second;
    }
    // One tick of a running timer; false when it does not run.
    bool Fire(CWinTimerClient* client, int timerID)
    {
        if (!Period(client, timerID).has_value())
            return false;
        client->OnControlTimer(timerID);
        return true;
    }

    std::optional<QPoint> m_Cursor = QPoint(0, 0);
    int m_nCursorHeight = 0;

private:
    std::map<std::pair<CWinTimerClient*, int>, int> m_Running;
};
