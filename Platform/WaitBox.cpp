/*
 * Keeps the program's one wait box slot, whose fallback shows nothing.
 */
#include "Platform/WaitBox.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class HiddenWaitBox final : public WaitBox {
public:
    // The callback is dropped unstored, so this box can never cancel a wait.
    void Show(const std::string&, const std::string&, std::function<void()>) override {}
    void Hide() override {}
};

ServiceSlot<WaitBox>& Slot()
{
    // Built before the slot, so destroyed after it.
    static HiddenWaitBox standIn;
    static ServiceSlot<WaitBox> slot(standIn);
    return slot;
}

}  // namespace

WaitBox& GetWaitBox() { return Slot().Get(); }
WaitBox* InstallWaitBox(WaitBox* box) { return Slot().Install(box); }

}  // namespace Platform
