// The USB link cables for tests: the test lends FakeUsbLinkCable objects under paths; opening
// a path hands out a handle that forwards to that cable and marks it open until the handle is
// destroyed. An unknown path fails with ENODEV (no cable), a cable already open with EBUSY.
// Installs itself while it lives.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/UsbLinkCables.h"
#include "tests/support/FakeUsbLinkCable.h"

class FakeUsbLinkCables final : public Platform::UsbLinkCables {
public:
    FakeUsbLinkCables();
    ~FakeUsbLinkCables() override;
    FakeUsbLinkCables(const FakeUsbLinkCables&) = delete;
    FakeUsbLinkCables& operator=(const FakeUsbLinkCables&) = delete;

    void Lend(const std::string& path, FakeUsbLinkCable* cable) { m_Cables[path] = cable; }

    std::unique_ptr<Platform::UsbLinkCable> Open(const std::string& path, int* error) override;

    std::vector<std::string> m_OpenedPaths;

private:
    std::map<std::string, FakeUsbLinkCable*> m_Cables;
    Platform::UsbLinkCables* m_pPrevious;
};
