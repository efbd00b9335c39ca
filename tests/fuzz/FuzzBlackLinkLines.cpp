// Feeds arbitrary bytes to the black link device as the modem status the far side shows at
// each poll (0xFF: the status cannot be read; after the input, an idle link). A read of up to
// 16 bytes and a write of 4 run on a virtual clock that moves one millisecond per reading, so
// every wait ends. Besides crashes it checks that a transfer ends, reports no more bytes than
// asked, answers 0 or -1, and leaves both outputs on after a failure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "GSource/Sources/GTIBlackLinkDevice.h"
#include "Platform/Clock.h"
#include "Platform/SerialLines.h"
#include "tests/fuzz/FuzzSerialLines.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// What the far side shows, and the computer's outputs.
struct FarSide {
    const uint8_t* m_pStatus = nullptr;
    size_t m_nSize = 0;
    size_t m_nPolls = 0;
    bool m_bDTR = false;
    bool m_bRTS = false;
    SteppingClock* m_pClock = nullptr;
};

class FuzzLine final : public Platform::SerialLine {
public:
    explicit FuzzLine(FarSide& side) : m_Side(side) {}

    bool GetSettings(Platform::SerialSettings* settings) override
    {
        *settings = Platform::SerialSettings{};
        return true;
    }
    bool SetSettings(const Platform::SerialSettings& settings) override
    {
        m_Side.m_bDTR = settings.m_bDTR;
        m_Side.m_bRTS = settings.m_RTS == Platform::SerialRTS::On;
        return true;
    }
    int Read(void*, int) override { return 0; }
    int Write(const void*, int count) override { return count; }
    int BytesWaiting() override { return 0; }
    bool PurgeInput() override { return true; }
    bool SetInputQueueSize(int) override { return true; }
    bool SetDTR(bool on) override
    {
        m_Side.m_bDTR = on;
        return true;
    }
    bool SetRTS(bool on) override
    {
        m_Side.m_bRTS = on;
        return true;
    }
    int ModemStatus() override
    {
        m_Side.m_pClock->m_nNow += 1;
        if (m_Side.m_nPolls >= m_Side.m_nSize)
            return 0x30;
        const uint8_t status = m_Side.m_pStatus[m_Side.m_nPolls++];
        return status == 0xFF ? -1 : (status & 0xF0);
    }

private:
    FarSide& m_Side;
};

using FuzzLines = FuzzSerialLines<FuzzLine, FarSide>;

void CheckTransferEnd(int answer, int count, int asked, const FarSide& side,
                      const SteppingClock& clock)
{
    Require(answer == 0 || answer == -1);
    Require(count >= 0 && count <= asked);
    Require(clock.m_nRaised == 0);
    if (answer == -1)
        Require(side.m_bDTR && side.m_bRTS);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    SteppingClock clock;
    FarSide side{data + 1, size - 1, 0, false, false, &clock};
    FuzzLines lines(side);
    Platform::InstallClock(&clock);
    Platform::InstallSerialLines(&lines);
    {
        std::string port = "COM1";
        GTIBlackLinkDevice device(&port);
        device.SetTimeout(300);
        if (device.OSOpen(nullptr) == 0) {
            uint8_t buffer[16];
            const int asked = data[0] % 17;
            int count = asked;
            int answer = device.OSRead(buffer, &count);
            CheckTransferEnd(answer, count, asked, side, clock);

            const uint8_t bytes[4] = {0xA5, 0x00, 0xFF, data[0]};
            count = 4;
            answer = device.OSWrite(bytes, &count);
            CheckTransferEnd(answer, count, 4, side, clock);
        }
    }
    Platform::InstallSerialLines(nullptr);
    Platform::InstallClock(nullptr);
    return 0;
}
