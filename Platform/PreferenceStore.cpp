#include "Platform/PreferenceStore.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {

class EmptyPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> ReadValue(PreferenceScope, const std::string&,
                                         const std::string&) override
    {
        return std::nullopt;
    }
    bool WriteValue(const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }
};

ServiceSlot<PreferenceStore>& Slot()
{
    // Built before the slot that refers to it, and so destroyed after it.
    static EmptyPreferenceStore standIn;
    static ServiceSlot<PreferenceStore> slot(standIn);
    return slot;
}

}  // namespace

PreferenceStore& GetPreferenceStore() { return Slot().Get(); }
PreferenceStore* InstallPreferenceStore(PreferenceStore* store) { return Slot().Install(store); }

}  // namespace Platform
