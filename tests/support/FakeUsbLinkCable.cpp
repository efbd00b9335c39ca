#include "tests/support/FakeUsbLinkCable.h"

#include <algorithm>

#include "tests/support/VirtualClock.h"

int FakeUsbLinkCable::Read(void* buffer, int count)
{
    ++m_nCalls;
    if (m_bFailRead)
        return -1;
    int taken = std::min<int>(count, static_cast<int>(m_Input.size()));
    if (m_nReadLimit > 0)
        taken = std::min(taken, m_nReadLimit);
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (int i = 0; i < taken; ++i) {
        bytes[i] = m_Input.front();
        m_Input.pop_front();
    }
    return taken;
}

int FakeUsbLinkCable::Write(const void* buffer, int count)
{
    ++m_nCalls;
    m_WriteSizes.push_back(count);
    if (m_bFailWrite)
        return -1;
    int taken = m_nWriteLimit == 0 ? count : std::min(count, std::max(m_nWriteLimit, 0));
    const auto* bytes = static_cast<const char*>(buffer);
    if (taken > 0) {
        m_Writes.push_back({std::string(bytes, bytes + taken), Now()});
        if (m_OnWrite)
            m_OnWrite(m_Writes.back().m_Bytes);
    }
    return taken;
}

int FakeUsbLinkCable::BytesWaiting()
{
    ++m_nCalls;
    return m_bFailBytesWaiting ? -1 : static_cast<int>(m_Input.size());
}

bool FakeUsbLinkCable::Reset()
{
    ++m_nCalls;
    ++m_nResets;
    m_Input.clear();
    return true;
}

void FakeUsbLinkCable::Receive(const std::string& bytes)
{
    m_Input.insert(m_Input.end(), bytes.begin(), bytes.end());
}

void FakeUsbLinkCable::ReceiveAt(uint32_t tick, const std::string& bytes)
{
    if (m_pClock == nullptr) {
        Receive(bytes);
        return;
    }
    m_pClock->At(tick, [this, bytes] { Receive(bytes); });
}

std::string FakeUsbLinkCable::WrittenBytes() const
{
    std::string all;
    for (const Written& write : m_Writes)
        all += write.m_Bytes;
    return all;
}

uint32_t FakeUsbLinkCable::Now() const { return m_pClock != nullptr ? m_pClock->Now() : 0; }
