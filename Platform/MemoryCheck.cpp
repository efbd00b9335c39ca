#include "Platform/MemoryCheck.h"

namespace Platform {
namespace {
class NoMemoryCheck : public MemoryCheck {
public:
    void TestMemory() override {}
};

MemoryCheck* g_pMemoryCheck = nullptr;
}  // namespace

MemoryCheck& GetMemoryCheck()
{
    static NoMemoryCheck real;
    return g_pMemoryCheck != nullptr ? *g_pMemoryCheck : real;
}

void SetMemoryCheck(MemoryCheck* implementation) { g_pMemoryCheck = implementation; }

}  // namespace Platform
