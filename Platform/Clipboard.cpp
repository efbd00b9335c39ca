/*
 * Routes clipboard access through a slot whose fallback refuses every request, and builds the
 * default shared read on top of the copying one.
 */
#include "Platform/Clipboard.h"

#include "Platform/ServiceSlot.h"

#include <utility>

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

std::optional<SharedClipboardData> Clipboard::GetShared(const std::string& format)
{
    std::optional<std::string> data = Get(format);
    if (!data.has_value())
        return std::nullopt;
    // The view is taken only after the string has moved into shared storage: a short string may
    // keep its bytes inside the object, so a view of the local one could dangle.
    auto held = std::make_shared<const std::string>(std::move(*data));
    return SharedClipboardData{held, *held};
}

Clipboard& GetClipboard() { return Slot().Get(); }
Clipboard* InstallClipboard(Clipboard* clipboard) { return Slot().Install(clipboard); }

}  // namespace Platform
