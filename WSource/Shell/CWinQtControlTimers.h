// The control timers on QTimer and the cursor on QCursor.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "WSource/Shell/CWinControlTimers.h"

class QTimer;

class CWinQtControlTimers : public CWinControlTimers {
public:
    ~CWinQtControlTimers() override;
    void Start(CWinTimerClient* client, int timerID, int milliseconds) override;
    void Kill(CWinTimerClient* client, int timerID) override;
    void KillAll(CWinTimerClient* client) override;
    std::optional<QPoint> CursorPosition() override;
    int CursorHeight() override;

private:
    // The timers are owned through these bare pointers, one for each pair of client and id:
    // starting a pair again restarts its timer with the new interval instead of adding one.
    std::map<std::pair<CWinTimerClient*, int>, QTimer*> m_Timers;
};
