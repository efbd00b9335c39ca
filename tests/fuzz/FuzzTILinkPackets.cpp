// Feeds arbitrary bytes to the calculator link's packet reader as the stream a cable delivers.
// The first byte sets the largest piece a read delivers, the second how the cable answers a
// short read (as the serial, USB or black link cable does); the rest is the stream, read packet
// after packet with the minimum capacities the calculator sources use until it ends. Besides
// crashes it checks what a packet read must satisfy, and that a packet sent and read again
// comes back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GSource/Core/GByteWords.h"
#include "GSource/Sources/GTILink.h"
#include "Platform/Clock.h"
#include "tests/fuzz/FuzzStreamCable.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckReadPacket(const GTIPacket& packet)
{
    Require(packet.GetCapacity() >= packet.m_nLength);
    if (packet.m_nCommandID == GTICommand::kEOT)
        Require(packet.m_nLength == 0);
}

// Sends the packet's data under its header and reads it back from the same stream.
void CheckRoundTrip(const GTIPacket& packet)
{
    StreamCable loop(0, 0, StreamCable::Writes::FedBack);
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
    StreamCable cable(data[0] % 9, data[1] % 3, StreamCable::Writes::FedBack);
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
