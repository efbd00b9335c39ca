// Process exit for tests: records the exit codes and returns. Installs itself while it lives.
#pragma once

#include <vector>

#include "Platform/ProcessExit.h"

class FakeProcessExit final : public Platform::ProcessExit {
public:
    FakeProcessExit() : m_pPrevious(Platform::InstallProcessExit(this)) {}
    ~FakeProcessExit() override { Platform::InstallProcessExit(m_pPrevious); }
    FakeProcessExit(const FakeProcessExit&) = delete;
    FakeProcessExit& operator=(const FakeProcessExit&) = delete;

    void Exit(int code) override { m_ExitCodes.push_back(code); }

    std::vector<int> m_ExitCodes;

private:
    Platform::ProcessExit* m_pPrevious;
};
