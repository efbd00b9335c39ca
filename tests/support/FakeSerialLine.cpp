/*
 * Simulates a serial port whose settings, control lines and modem status the test can read or
 * steer. Reads and writes go through the shared byte stream, while DTR and RTS changes from either
 * settings or direct calls meet in SetLine. Each failure switch is tested before anything changes,
 * so a failed call leaves the state as it was.
 */
#include "tests/support/FakeSerialLine.h"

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
    // With the modem refused, the settings are still accepted but both line levels stay put.
    if (!m_bRefuseModem) {
        SetLine("DTR", settings.m_bDTR, &m_bDTR);
        // Any RTS mode other than On is recorded as a low line.
        SetLine("RTS", settings.m_RTS == Platform::SerialRTS::On, &m_bRTS);
    }
    return true;
}

int FakeSerialLine::Read(void* buffer, int count) { return TakeInput(buffer, count); }

int FakeSerialLine::Write(const void* buffer, int count)
{
    if (m_bFailWrite)
        return -1;
    RecordWrite(buffer, count);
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
    // Only noted; it does not limit how much input can wait.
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

void FakeSerialLine::SetLine(const char* name, bool on, bool* level)
{
    *level = on;
    // Adds an entry even if the level was already the same. The level is set first, so the
    // callback sees the new one.
    m_LineHistory.push_back({name, on, Now()});
    if (m_OnLineChange)
        m_OnLineChange();
}
