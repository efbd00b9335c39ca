// Feeds arbitrary bytes to the calculator link's packet reader as the stream a cable delivers.
// The first byte sets the largest piece a read delivers, the second how the cable answers a
// short read (as the serial, USB or black link cable does); the rest is the stream, read packet
// after packet with the minimum capacities the calculator sources use until it ends. Besides
// crashes it checks what a packet read must satisfy, and that a packet sent and read again
// comes back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "GSource/Core/GByteWords.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTILink.h"
#include "Platform/Clock.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Pauses between the pieces of a send take no time here.
class InstantClock final : public Platform::Clock {
public:
    uint32_t TickCount() override { return 0; }
    void Sleep(uint32_t) override {}
    void RaisePriority() override {}
    void RestorePriority() override {}
};

class StreamCable final : public GDeviceIO {
public:
    StreamCable(int piece, int kind) : m_nPiece(piece), m_nKind(kind) { m_bOpen = true; }

    int OSRead(void* buffer, int* count) override
    {
        const int asked = *count;
        int taken = std::min(asked, static_cast<int>(m_Stream.size()));
        if (m_nPiece > 0)
            taken = std::min(taken, m_nPiece);
        auto* bytes = static_cast<uint8_t*>(buffer);
        for (int i = 0; i < taken; ++i) {
            bytes[i] = m_Stream.front();
            m_Stream.pop_front();
        }
        *count = taken;
        if (m_nKind == 2)
            return 0;
        return taken < asked && m_nKind == 1 ? -1 : 1;
    }

    int OSWrite(const void* buffer, int* count) override
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        m_Stream.insert(m_Stream.end(), bytes, bytes + *count);
        return 0;
    }

    std::deque<uint8_t> m_Stream;

private:
    int m_nPiece;
    int m_nKind;
};

void CheckReadPacket(const GTIPacket& packet)
{
    Require(packet.GetCapacity() >= packet.m_nLength);
    if (packet.m_nCommandID == GTICommand::kEOT)
        Require(packet.m_nLength == 0);
}

// Sends the packet's data under its header and reads it back from the same stream.
void CheckRoundTrip(const GTIPacket& packet)
{
    StreamCable loop(0, 0);
    GTIPacket sent;
    sent.m_nMachineID = packet.m_nMachineID;
    sent.m_nCommandID = packet.m_nCommandID;
    if (packet.m_nLength > 0)
        SetTIPacketData(&sent, std::vector<uint8_t>(packet.m_Data.begin(),
                                                    packet.m_Data.begin() + packet.m_nLength));
    Require(SendPacket(&loop, &sent) != -1);
    GTIPacket read;
    Require(ReadPacket(&loop, &read, 0) != -1);
    Require(read.m_nMachineID == packet.m_nMachineID);
    Require(read.m_nCommandID == packet.m_nCommandID);
    Require(read.m_nLength == packet.m_nLength);
    Require(std::equal(read.m_Data.begin(), read.m_Data.begin() + read.m_nLength,
                       packet.m_Data.begin()));
    Require(loop.m_Stream.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static InstantClock clock;
    Platform::InstallClock(&clock);
    StreamCable cable(data[0] % 9, data[1] % 3);
    cable.m_Stream.assign(data + 2, data + size);
    const int capacities[] = {0, 774, 1030};
    GTIPacket packet;
    for (int round = 0; !cable.m_Stream.empty(); ++round) {
        const size_t before = cable.m_Stream.size();
        if (ReadPacket(&cable, &packet, capacities[round % 3]) != -1) {
            CheckReadPacket(packet);
            CheckRoundTrip(packet);
        }
        Require(cable.m_Stream.size() < before);
    }
    Platform::InstallClock(nullptr);
    return 0;
}
