// The memory test that the core runs before it builds objects (CheckMemoryFailure). The real
// check does nothing: a failed allocation shows itself as std::bad_alloc. Tests register a
// check that throws std::bad_alloc on a chosen call, to drive the out-of-memory paths.
#pragma once

namespace Platform {

class MemoryCheck {
public:
    virtual ~MemoryCheck() = default;
    // Throws std::bad_alloc when memory is deemed exhausted; returns otherwise.
    virtual void TestMemory() = 0;
};

// The registered check, or the real one (which does nothing) when none is registered.
MemoryCheck& GetMemoryCheck();
// Registers a check (not owned); null restores the real one.
void SetMemoryCheck(MemoryCheck* implementation);

}  // namespace Platform
