// The timers and the cursor position of the shell's small controls (the autoscale button's
// hold, the spin button's repeat, a tool tip's hiding) go through this one seam, so tests can
// fire a timer and place the cursor by hand. The default runs on Qt's timers and cursor.
#pragma once

#include <QPoint>

#include <optional>

class CWinTimerClient {
public:
    virtual ~CWinTimerClient() = default;
    virtual void OnControlTimer(int timerID) = 0;
};

class CWinControlTimers {
public:
    virtual ~CWinControlTimers() = default;
    // Starts (or restarts) the client's timer of that id, firing every period.
    virtual void Start(CWinTimerClient* client, int timerID, int milliseconds) = 0;
    virtual void Kill(CWinTimerClient* client, int timerID) = 0;
    // Kills every timer of a client that goes away.
    virtual void KillAll(CWinTimerClient* client) = 0;
    // The cursor in global screen pixels; none when it cannot be read.
    virtual std::optional<QPoint> CursorPosition() = 0;
    // The height of the cursor's image in pixels; 0 when unknown.
    virtual int CursorHeight() = 0;

    // The registered seam; the Qt one when none was set.
    static CWinControlTimers& Get();
    // Replaces the seam (null restores the Qt one); the caller keeps it alive while set.
    static void Set(CWinControlTimers* timers);
};
