#include "Platform/Clipboard.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class UnreachableClipboard final : public Clipboard {
public:
    bool IsAvailable() override { return false; }
    bool Put(std::vector<ClipboardItem>, ClipboardPut, std::string*) override
    {
        return false;
    }
    bool HasFormat(const std::string&) override { return false; }
    std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
};

ServiceSlot<Clipboard>& Slot()
{
    static UnreachableClipboard standIn;
    static ServiceSlot<Clipboard> slot(standIn);
    return slot;
}

}  // namespace

Clipboard& GetClipboard() { return Slot().Get(); }
Clipboard* InstallClipboard(Clipboard* clipboard) { return Slot().Install(clipboard); }

}  // namespace Platform
