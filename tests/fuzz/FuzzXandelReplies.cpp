// Feeds arbitrary bytes to the data-collection interface's source as what the interface answers
// on its serial line. The first byte shapes the line: its low four bits how many bytes each
// read finds waiting (0: all that are asked for), its high four bits which read of the line
// fails (0: none). The rest is the interface's reply: the source asks for the status and then
// reads bursts until the reply is used up. The reads run on a virtual clock that moves with
// every look at it, so every wait ends. Besides crashes it checks that each read answers 1 or
// 0, that a burst is at most 2095 bytes and that the text handed back is the burst up to its
// first zero byte, and that only the status command was written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GXandelSource.h"
#include "Platform/Clock.h"
#include "Platform/SerialLines.h"
#include "tests/fuzz/FuzzSerialLines.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::size_t kLargestBurst = 2095;
constexpr int kMostBursts = 8;

// The interface's side of the line: the reply waiting to be read, what each read delivered
// since the last look, and what the source wrote.
struct Interface {
    std::string m_Reply;
    std::size_t m_nRead = 0;
    int m_nPiece = 0;
    int m_nFailingRead = 0;
    int m_nReads = 0;
    std::string m_Delivered;
    std::string m_Written;
};

class FuzzLine final : public Platform::SerialLine {
public:
    explicit FuzzLine(Interface& side) : m_Side(side) {}

    bool GetSettings(Platform::SerialSettings* settings) override
    {
        *settings = Platform::SerialSettings{};
        return true;
    }
    bool SetSettings(const Platform::SerialSettings&) override { return true; }
    int Read(void* buffer, int count) override
    {
        if (++m_Side.m_nReads == m_Side.m_nFailingRead)
            return -1;
        std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                                  m_Side.m_Reply.size() - m_Side.m_nRead);
        if (m_Side.m_nPiece > 0)
            taken = std::min<std::size_t>(taken, static_cast<std::size_t>(m_Side.m_nPiece));
        std::copy_n(m_Side.m_Reply.data() + m_Side.m_nRead, taken, static_cast<char*>(buffer));
        m_Side.m_Delivered.append(m_Side.m_Reply, m_Side.m_nRead, taken);
        m_Side.m_nRead += taken;
        return static_cast<int>(taken);
    }
    int Write(const void* buffer, int count) override
    {
        m_Side.m_Written.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
        return count;
    }
    int BytesWaiting() override { return static_cast<int>(m_Side.m_Reply.size() - m_Side.m_nRead); }
    bool PurgeInput() override { return true; }
    bool SetInputQueueSize(int) override { return true; }
    bool SetDTR(bool) override { return true; }
    bool SetRTS(bool) override { return true; }
    int ModemStatus() override { return 0x30; }

private:
    Interface& m_Side;
};

using FuzzLines = FuzzSerialLines<FuzzLine, Interface>;

// A read's answer and text against what the line delivered during it.
void CheckBurst(int32_t answer, const std::string& reply, const std::string& before,
                const std::string& delivered)
{
    Require(answer == 0 || answer == 1);
    Require(delivered.size() <= kLargestBurst);
    if (answer == 0) {
        Require(reply == before);
        return;
    }
    Require(reply == delivered.substr(0, delivered.find('\0')));
}

void ReadReplies(GXandelSource& source, Interface& side)
{
    std::string reply = "before";
    std::string before = reply;
    side.m_Delivered.clear();
    int32_t answer = source.Message(GSourceMsg::kXandel_GetStatusString, &reply);
    CheckBurst(answer, reply, before, side.m_Delivered);
    Require(side.m_Written == "\rs{7}\r");
    for (int burst = 0; burst < kMostBursts && side.m_nRead < side.m_Reply.size(); ++burst) {
        before = reply;
        side.m_Delivered.clear();
        answer = source.Message(GSourceMsg::kReadIntoString, &reply);
        CheckBurst(answer, reply, before, side.m_Delivered);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4 * kLargestBurst)
        return 0;
    Interface side;
    side.m_nPiece = data[0] & 0x0F;
    side.m_nFailingRead = data[0] >> 4;
    side.m_Reply.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    SteppingClock clock;
    FuzzLines lines(side);
    Platform::InstallClock(&clock);
    Platform::InstallSerialLines(&lines);
    {
        GXandelSource source(GObjectTypeCode::kXandelSource, nullptr);
        std::string port = "COM1";
        if (source.InitDevice(&port) == 0)
            ReadReplies(source, side);
    }
    Platform::InstallSerialLines(nullptr);
    Platform::InstallClock(nullptr);
    return 0;
}
