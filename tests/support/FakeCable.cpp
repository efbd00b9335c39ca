/*
 * Plays the far end of a link cable in memory. Bytes put in by the test or by the write responder
 * wait in one queue, and reads drain it from the front. Reads and writes share one call counter,
 * which decides the single call that fails. With a clock, a read moves virtual time forward
 * itself, so bytes scheduled for later can arrive during it.
 */
#include "tests/support/FakeCable.h"

#include <algorithm>

#include "tests/support/VirtualClock.h"

FakeCable::FakeCable(Kind kind, VirtualClock* clock) : m_Kind(kind), m_pClock(clock)
{
    m_bOpen = true;
}

FakeCable::FakeCable(Kind kind, VirtualClock* clock, int32_t type, GStdObject* owner)
    : GDeviceIO(type, owner), m_Kind(kind), m_pClock(clock)
{
    m_bOpen = true;
}

FakeCable::~FakeCable()
{
    if (m_OnDestroy)
        m_OnDestroy();
}

int FakeCable::OSOpen(void*)
{
    m_bOpen = true;
    return 1;
}

int FakeCable::OSClose()
{
    m_bOpen = false;
    return 1;
}

int FakeCable::OSBytesAvailable() { return static_cast<int>(m_Input.size()); }

int FakeCable::OSRead(void* buffer, int* count)
{
    // Recorded before the failure check, so a failed read is listed too.
    m_ReadsAsked.push_back(*count);
    if (FailsNow()) {
        *count = 0;
        return -1;
    }
    const int asked = *count;
    WaitForInput(m_nReadLimit > 0 ? std::min(asked, m_nReadLimit) : asked);
    int taken = std::min(asked, static_cast<int>(m_Input.size()));
    if (m_nReadLimit > 0)
        taken = std::min(taken, m_nReadLimit);
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (int i = 0; i < taken; ++i) {
        bytes[i] = m_Input.front();
        m_Input.pop_front();
    }
    *count = taken;
    if (m_Kind == Kind::BlackLink)
        return 0;
    // USB compares with the count asked for, not the read limit: asked 10 with limit 4 gives -1,
    // though 4 bytes were delivered and left the queue.
    return taken < asked && m_Kind == Kind::USB ? -1 : 1;
}

int FakeCable::OSWrite(const void* buffer, int* count)
{
    if (FailsNow()) {
        *count = 0;
        return -1;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    std::string written(bytes, bytes + *count);
    m_Writes.push_back({written, *count, Now()});
    // Runs after the write is recorded; a reply it queues is ready for the next read.
    if (m_Responder)
        m_Responder(written);
    return 0;
}

int FakeCable::OSClearIO()
{
    m_Input.clear();
    return 1;
}

void FakeCable::Queue(const std::string& bytes)
{
    m_Input.insert(m_Input.end(), bytes.begin(), bytes.end());
}

void FakeCable::Queue(const std::vector<uint8_t>& bytes)
{
    m_Input.insert(m_Input.end(), bytes.begin(), bytes.end());
}

void FakeCable::QueueAt(uint32_t tick, const std::string& bytes)
{
    if (m_pClock == nullptr) {
        Queue(bytes);
        return;
    }
    // The callback holds a raw pointer, so the cable must still exist at that tick.
    m_pClock->At(tick, [this, bytes] { Queue(bytes); });
}

std::string FakeCable::WrittenBytes() const
{
    std::string all;
    for (const Written& write : m_Writes)
        all += write.m_Bytes;
    return all;
}

void FakeCable::WaitForInput(int wanted)
{
    if (m_pClock == nullptr)
        return;
    // Steps one tick at a time and looks again, so the wait ends as soon as enough bytes are in.
    for (uint32_t waited = 0; static_cast<int>(m_Input.size()) < wanted && waited < m_nTimeout;
         ++waited)
        m_pClock->Advance(1);
}

// Counting starts at 1, so the initial target of 0 matches no call.
bool FakeCable::FailsNow() { return ++m_nCalls == m_nFailOnCall; }

uint32_t FakeCable::Now() const { return m_pClock != nullptr ? m_pClock->Now() : 0; }
