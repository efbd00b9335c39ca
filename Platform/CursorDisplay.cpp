#include "Platform/CursorDisplay.h"

namespace Platform {
namespace {
// Used when no window system is attached (tests, start-up before the shell registers).
class SilentCursorDisplay : public CursorDisplay {
public:
    void ShowCursorResource(int) override {}
    void ShowWaitCursor() override {}
    void ClearCursor() override {}
};

CursorDisplay* g_pCursorDisplay = nullptr;
}  // namespace

CursorDisplay& GetCursorDisplay()
{
    static SilentCursorDisplay silent;
    return g_pCursorDisplay != nullptr ? *g_pCursorDisplay : silent;
}

void SetCursorDisplay(CursorDisplay* implementation) { g_pCursorDisplay = implementation; }

}  // namespace Platform
