// A serial line for tests, owned by the test and reached by the device through the handle that
// FakeSerialLines hands out. Input arrives when the test says (at once, or at a virtual time);
// every write, every settings change and every change of DTR and RTS is recorded with its
// virtual time; each operation can be made to fail; the modem status is a value or comes from
// a far side that the test plugs in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Platform/SerialLine.h"

class VirtualClock;

class FakeSerialLine final : public Platform::SerialLine {
public:
    // Times are taken from the clock when one is given, else they are 0.
    explicit FakeSerialLine(VirtualClock* clock = nullptr) : m_pClock(clock) {}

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

    // Bytes that arrive now, or when the clock reaches the tick.
    void Receive(const std::string& bytes);
    void ReceiveAt(uint32_t tick, const std::string& bytes);

    struct Written {
        std::string m_Bytes;
        uint32_t m_nTick;
    };
    struct LineChange {
        std::string m_Line;  // "DTR" or "RTS"
        bool m_bOn;
        uint32_t m_nTick;
    };
    // All bytes written, in order.
    std::string WrittenBytes() const;

    // ---- Failures to switch on ----
    bool m_bFailGetSettings = false;
    bool m_bFailSetSettings = false;
    bool m_bFailRead = false;
    bool m_bFailWrite = false;
    bool m_bFailPurge = false;
    bool m_bFailQueueSize = false;
    bool m_bRefuseModem = false;
    int m_nReadLimit = 0;  // at most this many bytes per read (0: no limit)

    // ---- State and records ----
    Platform::SerialSettings m_Settings;
    std::vector<Platform::SerialSettings> m_SettingsHistory;  // every accepted change
    bool m_bDTR = true;
    bool m_bRTS = true;
    std::vector<LineChange> m_LineHistory;
    std::deque<unsigned char> m_Input;
    std::vector<Written> m_Writes;
    int m_nQueueSize = 0;
    int m_nPurges = 0;
    int m_nModemStatus = 0;
    std::function<int()> m_ModemStatusSource;           // replaces m_nModemStatus when set
    std::function<void()> m_OnLineChange;               // told after DTR or RTS was set
    std::function<void(const std::string&)> m_OnWrite;  // told the bytes of every write
    bool m_bOpen = false;
    int m_nOpens = 0;

private:
    uint32_t Now() const;
    void SetLine(const char* name, bool on, bool* level);

    VirtualClock* m_pClock;
};
