// GDeviceCancelScope: a stretch of device work that the user may cancel, such as the calculator
// search of the import dialog. While a scope lives, the turns that device waits give the window
// system let user input through (so a Cancel button can be pressed), and Cancel ends every wait
// of the scope at once: the device work then fails quickly instead of running out its
// time-outs. Before the first turn the scope calls its owner back once, so that the owner can
// disable the controls that must not be used while the device is busy.
#pragma once

#include <functional>

class GDeviceCancelScope {
public:
    explicit GDeviceCancelScope(std::function<void()> beforeFirstTurn = {});
    ~GDeviceCancelScope();
    GDeviceCancelScope(const GDeviceCancelScope&) = delete;
    GDeviceCancelScope& operator=(const GDeviceCancelScope&) = delete;

    // The innermost living scope; null outside every scope.
    static GDeviceCancelScope* Current();

    void Cancel() { m_bCancelled = true; }
    bool IsCancelled() const { return m_bCancelled; }
    // Whether a turn has been given inside the scope.
    bool GaveTurn() const { return m_bGaveTurn; }
    // Called by the device waits just before a turn.
    void BeforeTurn();

private:
    std::function<void()> m_BeforeFirstTurn;
    GDeviceCancelScope* m_pOuter;
    bool m_bCancelled;
    bool m_bGaveTurn = false;
};
