// GDeviceCancelBox: device work that the user may cancel from a wait box, for work that runs
// outside any dialog (the calculator import's transfer after its dialog closed). The work is a
// GDeviceCancelScope; at its first turn, once a wait has lasted a moment, the wait box shows
// with its Cancel button, which cancels the scope. The box goes when the work ends.
#pragma once

#include <string>

#include "GSource/Sources/GDeviceCancelScope.h"

class GDeviceCancelBox {
public:
    GDeviceCancelBox(std::string caption, std::string text);
    ~GDeviceCancelBox();
    GDeviceCancelBox(const GDeviceCancelBox&) = delete;
    GDeviceCancelBox& operator=(const GDeviceCancelBox&) = delete;

    bool IsCancelled() const { return m_Scope.IsCancelled(); }

private:
    void ShowBox();

    std::string m_Caption;
    std::string m_Text;
    bool m_bShown = false;
    // Last: its first turn shows the box, with the texts above.
    GDeviceCancelScope m_Scope;
};
