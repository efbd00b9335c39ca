/*
 * Keeps the memory check in force in a single slot, reached by getter and installer alike.
 */
#include "Platform/MemoryCheck.h"

#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
class NoMemoryCheck final : public MemoryCheck {
public:
    void TestMemory() override {}
};

ServiceSlot<MemoryCheck>& Slot()
{
    // Declared first because the slot's constructor takes it.
    static NoMemoryCheck real;
    static ServiceSlot<MemoryCheck> slot(real);
    return slot;
}
}  // namespace

MemoryCheck& GetMemoryCheck() { return Slot().Get(); }

MemoryCheck* InstallMemoryCheck(MemoryCheck* implementation)
{
    return Slot().Install(implementation);
}

}  // namespace Platform
