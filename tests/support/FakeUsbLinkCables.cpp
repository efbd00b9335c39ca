/*
 * Opens lent cables by path: a successful open wraps the test's cable in a forwarding handle whose
 * constructor sets the cable's open flag and whose destructor clears it. The handle does not own
 * the cable, so the cable must outlive it.
 */
#include "tests/support/FakeUsbLinkCables.h"

#include <cerrno>

namespace {

// What the device holds: forwards to the lent cable and closes it when destroyed.
class LentCable final : public Platform::UsbLinkCable {
public:
    explicit LentCable(FakeUsbLinkCable* cable) : m_pCable(cable)
    {
        m_pCable->m_bOpen = true;
        ++m_pCable->m_nOpens;
    }
    ~LentCable() override { m_pCable->m_bOpen = false; }
    LentCable(const LentCable&) = delete;
    LentCable& operator=(const LentCable&) = delete;

    int Read(void* buffer, int count) override { return m_pCable->Read(buffer, count); }
    int Write(const void* buffer, int count) override { return m_pCable->Write(buffer, count); }
    int BytesWaiting() override { return m_pCable->BytesWaiting(); }
    bool Reset() override { return m_pCable->Reset(); }

private:
    FakeUsbLinkCable* m_pCable;
};

}  // namespace

FakeUsbLinkCables::FakeUsbLinkCables() : m_pPrevious(Platform::InstallUsbLinkCables(this)) {}

// Puts back what was installed before, so nested fakes must be destroyed in reverse order of
// creation.
FakeUsbLinkCables::~FakeUsbLinkCables() { Platform::InstallUsbLinkCables(m_pPrevious); }

std::unique_ptr<Platform::UsbLinkCable> FakeUsbLinkCables::Open(const std::string& path, int* error)
{
    // Recorded before the lookup, so failed opens are listed too.
    m_OpenedPaths.push_back(path);
    auto found = m_Cables.find(path);
    // The end() test must come first, since found->second may not be read there.
    int failure = found == m_Cables.end() ? ENODEV : found->second->m_bOpen ? EBUSY : 0;
    if (failure != 0) {
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    return std::make_unique<LentCable>(found->second);
}
