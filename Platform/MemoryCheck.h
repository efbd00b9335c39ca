// The memory test that the core runs before it builds objects (CheckMemoryFailure). The real
// check does nothing: a failed allocation shows itself as std::bad_alloc. Tests install a
// check that throws std::bad_alloc on a chosen call, to drive the out-of-memory paths.
#pragma once

namespace Platform {

class MemoryCheck {
public:
    virtual ~MemoryCheck() = default;
    // Throws std::bad_alloc when memory is deemed exhausted; returns otherwise.
    virtual void TestMemory() = 0;
};

// The installed check; without one, the real check, which does nothing.
MemoryCheck& GetMemoryCheck();
// Installs a check (not owned; null uninstalls) and returns the previous one.
MemoryCheck* InstallMemoryCheck(MemoryCheck* implementation);

}  // namespace Platform
