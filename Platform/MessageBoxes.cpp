/*
 * Routes message boxes and beeps through one slot, which the getter and the installer share.
 */
#include "Platform/MessageBoxes.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class SilentMessageBoxes final : public MessageBoxes {
public:
    // Cancel comes back even for boxes without a Cancel button, so callers must expect it there
    // too.
    MessageBoxAnswer Show(const MessageBoxRequest&) override { return MessageBoxAnswer::Cancel; }
    void Beep() override {}
};

ServiceSlot<MessageBoxes>& Slot()
{
    static SilentMessageBoxes standIn;
    static ServiceSlot<MessageBoxes> slot(standIn);
    return slot;
}

}  // namespace

MessageBoxes& GetMessageBoxes() { return Slot().Get(); }
MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes) { return Slot().Install(boxes); }

}  // namespace Platform
