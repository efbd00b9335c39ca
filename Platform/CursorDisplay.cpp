#include "Platform/CursorDisplay.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
// Stands in while no window system is attached (tests, start-up before the shell installs).
class SilentCursorDisplay final : public CursorDisplay {
public:
    void ShowCursorResource(int) override {}
    void ShowWaitCursor() override {}
    void ClearCursor() override {}
    void BeginLongWork() override {}
    void EndLongWork() override {}
};

ServiceSlot<CursorDisplay>& Slot()
{
    static SilentCursorDisplay standIn;
    static ServiceSlot<CursorDisplay> slot(standIn);
    return slot;
}
}  // namespace

CursorDisplay& GetCursorDisplay() { return Slot().Get(); }

CursorDisplay* InstallCursorDisplay(CursorDisplay* implementation)
{
    return Slot().Install(implementation);
}

}  // namespace Platform
