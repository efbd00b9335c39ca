#include "Platform/UrlOpener.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
class SilentUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const std::string&) override { return false; }
};

ServiceSlot<UrlOpener>& Slot()
{
    // Made before the slot, which keeps a reference to it.
    static SilentUrlOpener standIn;
    static ServiceSlot<UrlOpener> slot(standIn);
    return slot;
}
}  // namespace

UrlOpener& GetUrlOpener() { return Slot().Get(); }

UrlOpener* InstallUrlOpener(UrlOpener* opener) { return Slot().Install(opener); }

}  // namespace Platform
