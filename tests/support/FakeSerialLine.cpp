#include "tests/support/FakeSerialLine.h"

#include <algorithm>

#include "tests/support/VirtualClock.h"

bool FakeSerialLine::GetSettings(Platform::SerialSettings* settings)
{
    if (m_bFailGetSettings || settings == nullptr)
        return false;
    *settings = m_Settings;
    return true;
}

bool FakeSerialLine::SetSettings(const Platform::SerialSettings& settings)
{
    if (m_bFailSetSettings)
        return false;
    m_Settings = settings;
    m_SettingsHistory.push_back(settings);
    if (!m_bRefuseModem) {
        SetLine("DTR", settings.m_bDTR, &m_bDTR);
        SetLine("RTS", settings.m_RTS == Platform::SerialRTS::On, &m_bRTS);
    }
    return true;
}

int FakeSerialLine::Read(void* buffer, int count)
{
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

int FakeSerialLine::Write(const void* buffer, int count)
{
    if (m_bFailWrite)
        return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    m_Writes.push_back({std::string(bytes, bytes + count), Now()});
    if (m_OnWrite)
        m_OnWrite(m_Writes.back().m_Bytes);
    return count;
}

int FakeSerialLine::BytesWaiting() { return m_bFailRead ? -1 : static_cast<int>(m_Input.size()); }

bool FakeSerialLine::PurgeInput()
{
    if (m_bFailPurge)
        return false;
    ++m_nPurges;
    m_Input.clear();
    return true;
}

bool FakeSerialLine::SetInputQueueSize(int bytes)
{
    if (m_bFailQueueSize)
        return false;
    m_nQueueSize = bytes;
    return true;
}

bool FakeSerialLine::SetDTR(bool on)
{
    if (m_bRefuseModem)
        return false;
    SetLine("DTR", on, &m_bDTR);
    return true;
}

bool FakeSerialLine::SetRTS(bool on)
{
    if (m_bRefuseModem)
        return false;
    SetLine("RTS", on, &m_bRTS);
    return true;
}

int FakeSerialLine::ModemStatus()
{
    if (m_bRefuseModem)
        return -1;
    return m_ModemStatusSource ? m_ModemStatusSource() : m_nModemStatus;
}

void FakeSerialLine::Receive(const std::string& bytes)
{
    m_Input.insert(m_Input.end(), bytes.begin(), bytes.end());
}

void FakeSerialLine::ReceiveAt(uint32_t tick, const std::string& bytes)
{
    if (m_pClock == nullptr) {
        Receive(bytes);
        return;
    }
    m_pClock->At(tick, [this, bytes] { Receive(bytes); });
}

std::string FakeSerialLine::WrittenBytes() const
{
    std::string all;
    for (const Written& write : m_Writes)
        all += write.m_Bytes;
    return all;
}

uint32_t FakeSerialLine::Now() const { return m_pClock != nullptr ? m_pClock->Now() : 0; }

void FakeSerialLine::SetLine(const char* name, bool on, bool* level)
{
    *level = on;
    m_LineHistory.push_back({name, on, Now()});
    if (m_OnLineChange)
        m_OnLineChange();
}
