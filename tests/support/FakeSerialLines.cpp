/*
 * Hands out serial ports by name from lines that the test owns. Open looks the name up and returns
 * a small handle, and calls on that handle reach the lent line. The open flag lives on the line,
 * so destroying the handle is what makes the port available again.
 */
#include "tests/support/FakeSerialLines.h"

#include <cerrno>

namespace {

// What the device holds: forwards to the lent line and closes it when destroyed.
class LentLine final : public Platform::SerialLine {
public:
    explicit LentLine(FakeSerialLine* line) : m_pLine(line)
    {
        m_pLine->m_bOpen = true;
        // Counts openings over the line's life; closing does not lower it.
        ++m_pLine->m_nOpens;
    }
    // Writes to the line, which must therefore still exist.
    ~LentLine() override { m_pLine->m_bOpen = false; }
    // A copy's destructor would mark the line closed while the other handle was still in use.
    LentLine(const LentLine&) = delete;
    LentLine& operator=(const LentLine&) = delete;

    bool GetSettings(Platform::SerialSettings* settings) override
    {
        return m_pLine->GetSettings(settings);
    }
    bool SetSettings(const Platform::SerialSettings& settings) override
    {
        return m_pLine->SetSettings(settings);
    }
    int Read(void* buffer, int count) override { return m_pLine->Read(buffer, count); }
    int Write(const void* buffer, int count) override { return m_pLine->Write(buffer, count); }
    int BytesWaiting() override { return m_pLine->BytesWaiting(); }
    bool PurgeInput() override { return m_pLine->PurgeInput(); }
    bool SetInputQueueSize(int bytes) override { return m_pLine->SetInputQueueSize(bytes); }
    bool SetDTR(bool on) override { return m_pLine->SetDTR(on); }
    bool SetRTS(bool on) override { return m_pLine->SetRTS(on); }
    int ModemStatus() override { return m_pLine->ModemStatus(); }

private:
    FakeSerialLine* m_pLine;
};

}  // namespace

FakeSerialLines::FakeSerialLines() : m_pPrevious(Platform::InstallSerialLines(this)) {}

FakeSerialLines::~FakeSerialLines() { Platform::InstallSerialLines(m_pPrevious); }

std::unique_ptr<Platform::SerialLine> FakeSerialLines::Open(const std::string& name, int* error)
{
    // Noted before the lookup, so failed attempts are listed too.
    m_OpenedNames.push_back(name);
    auto found = m_Lines.find(name);
    // A line lent under two names is busy under both once either is opened.
    int failure = found == m_Lines.end() ? ENOENT : found->second->m_bOpen ? EBUSY : 0;
    if (failure != 0) {
        // The error is written only on failure; on success it keeps the caller's value.
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    return std::make_unique<LentLine>(found->second);
}
