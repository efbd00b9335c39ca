// A serial line for tests, owned by the test and reached by the device through the handle that
// FakeSerialLines hands out. Input arrives when the test says (at once, or at a virtual time);
// every write, every settings change and every change of DTR and RTS is recorded with its
// virtual time; each operation can be made to fail; the modem status is a value or comes from
// a far side that the test plugs in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/SerialLine.h"
#include "tests/support/FakeByteStream.h"

class FakeSerialLine final : public Platform::SerialLine, public FakeByteStream {
public:
    // Times are taken from the clock when one is given, else they are 0.
    explicit FakeSerialLine(VirtualClock* clock = nullptr) : FakeByteStream(clock) {}

    bool GetSettings(Platform::SerialSettings* settings) override;
    bool SetSettings(const Platform::SerialSettings& settings) override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int BytesWaiting() override;
    bool PurgeInput() override;
    bool SetInputQueueSize(int bytes) override;
    bool SetDTR(bool on) override;
    bool SetRTS(bool on) override;
    int ModemStatus() override;

    struct LineChange {
        std::string m_Line;  // "DTR" or "RTS"
        bool m_bOn;
        uint32_t m_nTick;
    };

    // ---- Failures to switch on ----
    bool m_bFailGetSettings = false;
    bool m_bFailSetSettings = false;
    bool m_bFailPurge = false;
    bool m_bFailQueueSize = false;
    bool m_bRefuseModem = false;

    // ---- State and records ----
    Platform::SerialSettings m_Settings;
    std::vector<Platform::SerialSettings> m_SettingsHistory;  // every accepted change
    bool m_bDTR = true;
    bool m_bRTS = true;
    std::vector<LineChange> m_LineHistory;
    int m_nQueueSize = 0;
    int m_nPurges = 0;
    int m_nModemStatus = 0;
    std::function<int()> m_ModemStatusSource;  // replaces m_nModemStatus when set
    std::function<void()> m_OnLineChange;      // told after DTR or RTS was set

private:
    void SetLine(const char* name, bool on, bool* level);
};
