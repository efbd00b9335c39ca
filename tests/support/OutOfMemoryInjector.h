// The memory check for tests: counts the memory tests (CheckMemoryFailure) and throws
// std::bad_alloc on a chosen one. Installs itself while it lives.
#pragma once

#include <new>

#include "Platform/MemoryCheck.h"

class OutOfMemoryInjector final : public Platform::MemoryCheck {
public:
    OutOfMemoryInjector() : m_pPrevious(Platform::InstallMemoryCheck(this)) {}
    ~OutOfMemoryInjector() override { Platform::InstallMemoryCheck(m_pPrevious); }
    OutOfMemoryInjector(const OutOfMemoryInjector&) = delete;
    OutOfMemoryInjector& operator=(const OutOfMemoryInjector&) = delete;

    void TestMemory() override
    {
        ++m_nCalls;
        if (m_nFailOnCall > 0 && m_nCalls == m_nFailOnCall) {
            m_nFailOnCall = 0;
            throw std::bad_alloc();
        }
    }

    // The n-th memory test from now on (1 = the next one) fails, once; 0 disarms. The count
    // of calls starts again from 0.
    void FailOnCall(int n)
    {
        m_nCalls = 0;
        m_nFailOnCall = n;
    }

    int m_nCalls = 0;

private:
    Platform::MemoryCheck* m_pPrevious;
    int m_nFailOnCall = 0;
};
