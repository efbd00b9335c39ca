/*
 * Plays the far end of a byte connection: tests queue input, at once or at a clock tick, and the
 * code under test takes it out in order, while its writes are logged with their time.
 */
#include "tests/support/FakeByteStream.h"

#include <algorithm>

#include "tests/support/VirtualClock.h"

void FakeByteStream::Receive(const std::string& bytes)
{
    m_Input.insert(m_Input.end(), bytes.begin(), bytes.end());
}

void FakeByteStream::ReceiveAt(uint32_t tick, const std::string& bytes)
{
    if (m_pClock == nullptr) {
        Receive(bytes);
        return;
    }
    // The bytes are copied but the stream is held by address, so it must still exist when the
    // clock reaches the tick.
    m_pClock->At(tick, [this, bytes] { Receive(bytes); });
}

std::string FakeByteStream::WrittenBytes() const
{
    std::string all;
    for (const Written& write : m_Writes)
        all += write.m_Bytes;
    return all;
}

int FakeByteStream::TakeInput(void* buffer, int count)
{
    // A failed read answers -1 and leaves the queued bytes in place.
    if (m_bFailRead)
        return -1;
    int taken = std::min<int>(count, static_cast<int>(m_Input.size()));
    // A limit of 0 means none. With 10 bytes queued, a count of 8 and a limit of 3, the read gives
    // 3 and leaves 7.
    if (m_nReadLimit > 0)
        taken = std::min(taken, m_nReadLimit);
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < taken; ++i) {
        bytes[i] = m_Input.front();
        m_Input.pop_front();
    }
    return taken;
}

void FakeByteStream::RecordWrite(const void* bytes, int count)
{
    const auto* first = static_cast<const char*>(bytes);
    m_Writes.push_back({std::string(first, first + count), Now()});
    // Called after the write is logged, so a callback that queues a reply already finds the write
    // in m_Writes.
    if (m_OnWrite)
        m_OnWrite(m_Writes.back().m_Bytes);
}

uint32_t FakeByteStream::Now() const { return m_pClock != nullptr ? m_pClock->Now() : 0; }
