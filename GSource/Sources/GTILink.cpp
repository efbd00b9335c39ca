/*
 * Moves packets over an open cable and answers questions from a fixed table of calculator models.
 * SendPacket writes the header through SendHeader and then the buffer, which must already end in
 * the checksum that SetTIPacketData appends. ReadPacket goes the other way: ReceiveHeader gives
 * the length, ReadData fills the buffer and ReadAndCompareChecksum tests it. The byte-level
 * helpers note on the cable why a transfer failed, while callers here see just -1; the import's
 * report later reads that reason from the cable.
 */
#include "GSource/Sources/GTILink.h"

#include <algorithm>
#include <cstdio>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GByteWords.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GDeviceWait.h"

namespace {

constexpr const char* kSourceName = "GSource/GTILink";
// Data go out in pieces of at most this many bytes, each after the pause.
constexpr int kPieceSize = 4;
constexpr uint32_t kPiecePauseMs = 50;

struct TIModel {
    uint8_t m_nModel;
    const char* m_Name;
    uint8_t m_nMachineID;
    const char* m_MachineName;
    bool m_bReadyCheck;
};

// Searched by model byte, and by machine id for display names. Machine id 0x08 belongs to both
// 0x88 and 0x98, which is why its machine name mentions two calculators. Byte 0x00 has a row of
// its own, so it counts as a known model.
constexpr TIModel kModels[] = {
    {0x00, "Unknown", 0x00, "Unknown", true},
    {0x10, "CBL", 0x10, "CBL", true},
    {0x42, "Xandel", 0x32, "CBL2Link", true},
    {0x73, "TI-83 Plus", 0x23, "TI-83PlusLink", true},
    {0x74, "TI-73", 0x07, "TI-73Link", true},
    {0x82, "TI-82", 0x02, "TI-82Link", false},
    {0x83, "TI-83", 0x03, "TI-83Link", false},
    {0x85, "TI-85", 0x05, "TI-85Link", false},
    {0x86, "TI-86", 0x06, "TI-86Link", true},
    {0x88, "TI-92 Plus", 0x08, "TI-89Link or TI-92PlusLink", true},
    {0x89, "TI-92", 0x09, "TI-92Link", true},
    {0x98, "TI-89", 0x08, "TI-89Link or TI-92PlusLink", true},
};

const TIModel* FindModel(uint8_t model)
{
    auto found = std::find_if(std::begin(kModels), std::end(kModels),
                              [&](const TIModel& row) { return row.m_nModel == model; });
    return found != std::end(kModels) ? found : nullptr;
}

bool IsUsable(GDeviceIO* cable, const void* packet)
{
    return cable != nullptr && cable->IsOpen() && packet != nullptr;
}

// Writes one byte; the cable's answer, or -1 when it did not take the byte.
int WriteByte(GDeviceIO* cable, uint8_t byte)
{
    // The count goes in as the number wanted and comes back as the number moved, so both it and
    // the answer have to be checked.
    int count = 1;
    int answer = cable->Write(&byte, &count);
    if (count == 1 && answer != -1)
        return answer;
    cable->NoteFailure(GDeviceFailure::kWriteFailed);
    return -1;
}

// Reads one byte; the cable's answer, or -1 when no byte came.
int ReadByte(GDeviceIO* cable, uint8_t* byte)
{
    int count = 1;
    int answer = cable->Read(byte, &count);
    if (count == 1 && answer != -1)
        return answer;
    cable->NoteFailure(GDeviceFailure::kNoAnswer);
    return -1;
}

// Reads the packet's length of data into its buffer; each read asks for all still missing.
int ReadData(GDeviceIO* cable, GTIPacket* packet)
{
    int result = 0;
    int got = 0;
    // The cable may deliver the data in parts. For a length of 10, a read that brings 6 bytes is
    // followed by one asking for 4 at offset 6. A read that brings nothing ends the loop as a
    // failure, so it cannot spin forever.
    while (got < packet->m_nLength) {
        int count = packet->m_nLength - got;
        result = cable->Read(packet->m_Data.data() + got, &count);
        if (result == -1 || count <= 0) {
            cable->NoteFailure(GDeviceFailure::kNoAnswer);
            return -1;
        }
        got += std::min(count, packet->m_nLength - got);
    }
    return result;
}

int ReadAndCompareChecksum(GDeviceIO* cable, const GTIPacket* packet)
{
    // The checksum goes into its own two bytes, not the packet's buffer, so the buffer needs room
    // for the data alone.
    uint8_t bytes[2] = {};
    int count = 2;
    int result = cable->Read(bytes, &count);
    if (result == -1 || count != 2) {
        cable->NoteFailure(GDeviceFailure::kNoAnswer);
        return -1;
    }
    unsigned short checksum = 0;
    // Low byte first: 0x34 followed by 0x12 is 0x1234.
    JoinBytesToWord(bytes[0], bytes[1], &checksum);
    const auto* data = reinterpret_cast<const char*>(packet->m_Data.data());
    if (checksum == SumBytes16(data, packet->m_nLength))
        return result;
    cable->NoteFailure(GDeviceFailure::kDamagedData);
    return -1;
}

}  // namespace

int SendHeader(GDeviceIO* cable, const GTIPacket* packet)
{
    if (!IsUsable(cable, packet))
        return -1;
    unsigned char low = 0;
    unsigned char high = 0;
    SplitWordToBytes(packet->m_nLength, &low, &high);
    int result = 0;
    // The order is the wire format. Stopping at the first refused byte can leave a partial header
    // sent.
    for (uint8_t byte : {packet->m_nMachineID, packet->m_nCommandID, low, high}) {
        result = WriteByte(cable, byte);
        if (result == -1)
            break;
    }
    return result;
}

int ReceiveHeader(GDeviceIO* cable, GTIPacket* packet)
{
    if (!IsUsable(cable, packet))
        return -1;
    uint8_t low = 0;
    uint8_t high = 0;
    int result = 0;
    // The ids are stored as they arrive, so after a failure the packet may hold a new machine id
    // beside an old command id; only the length is reset.
    for (uint8_t* byte : {&packet->m_nMachineID, &packet->m_nCommandID, &low, &high}) {
        result = ReadByte(cable, byte);
        if (result == -1)
            break;
    }
    unsigned short length = 0;
    if (result != -1)
        JoinBytesToWord(low, high, &length);
    packet->m_nLength = length;
    return result;
}

int SendPacket(GDeviceIO* cable, const GTIPacket* packet)
{
    if (!IsUsable(cable, packet))
        return -1;
    // The two extra bytes are the checksum. An empty buffer means a bare header, whatever the
    // length field says.
    const int toSend = packet->m_Data.empty() ? 0 : packet->m_nLength + 2;
    if (packet->GetCapacity() < static_cast<size_t>(toSend))
        return -1;
    int result = SendHeader(cable, packet);
    if (result == -1) {
        WriteDebugTrace("nResult was bad in SendPacket()\n");
        return -1;
    }
    int sent = 0;
    // A length of 5 makes 7 bytes to send: a piece of 4 and a piece of 3, with a pause before
    // each.
    while (sent < toSend && result != -1) {
        // A pause that answers false ends the packet midway, and no failure is noted on the cable
        // for it.
        if (!GDeviceWait::Pause(kPiecePauseMs)) {
            result = -1;
            break;
        }
        const int piece = std::min(kPieceSize, toSend - sent);
        int count = piece;
        result = cable->Write(packet->m_Data.data() + sent, &count);
        if (count != piece) {
            cable->NoteFailure(GDeviceFailure::kWriteFailed);
            result = -1;
        }
        // The count is the cable's, so it is held between 0 and the piece size before it moves the
        // offset.
        sent += std::clamp(count, 0, piece);
    }
    return result;
}

int ReadPacket(GDeviceIO* cable, GTIPacket* packet, int minimumCapacity)
{
    if (!IsUsable(cable, packet))
        return -1;
    // Replaces the whole buffer with zeros when it is too small; earlier contents are lost even if
    // no header then arrives.
    if (minimumCapacity > 0 && packet->GetCapacity() < static_cast<size_t>(minimumCapacity))
        packet->m_Data.assign(static_cast<size_t>(minimumCapacity), 0);
    int result = ReceiveHeader(cable, packet);
    // Must come before the length is used: otherwise an end of transmission that carries a nonzero
    // length would make the read wait for data.
    if (packet->m_nCommandID == GTICommand::kEOT)
        packet->m_nLength = 0;
    if (result == -1)
        return -1;
    if (packet->GetCapacity() < packet->m_nLength)
        packet->m_Data.assign(packet->m_nLength, 0);
    if (packet->m_nLength == 0)
        return result;
    result = ReadData(cable, packet);
    if (result == -1)
        return -1;
    return ReadAndCompareChecksum(cable, packet);
}

void SetTIPacketData(GTIPacket* packet, const std::vector<uint8_t>& data)
{
    // The length field has 16 bits, so data past 65535 bytes are dropped, and the checksum covers
    // just the part kept.
    const auto length = static_cast<unsigned short>(std::min<size_t>(data.size(), 0xFFFF));
    packet->m_nLength = length;
    packet->m_Data.assign(data.begin(), data.begin() + length);
    unsigned char low = 0;
    unsigned char high = 0;
    // Data bytes 01 02 add up to 3, so 03 00 is appended. The length does not count these two
    // bytes; SendPacket adds them itself.
    SplitWordToBytes(SumBytes16(reinterpret_cast<const char*>(data.data()), length), &low, &high);
    packet->m_Data.push_back(low);
    packet->m_Data.push_back(high);
}

uint8_t MachineIDForModel(uint8_t model)
{
    const TIModel* row = FindModel(model);
    AssertCheck(row != nullptr, kSourceName, __LINE__);
    return row != nullptr ? row->m_nMachineID : 0;
}

std::string GetTIModelDisplayName(uint8_t model)
{
    if (const TIModel* row = FindModel(model))
        return row->m_Name;
    // Model bytes win over machine ids: 0x10 is both and gives "CBL" from the first search, while
    // 0x23 is no model byte and gives "TI-83PlusLink" here.
    for (const TIModel& row : kModels) {
        if (row.m_nMachineID == model)
            return row.m_MachineName;
    }
    return model == kTICBLLinkMachineID ? "CBLLink" : "";
}

bool IsReadyCheckModel(uint8_t model)
{
    const TIModel* row = FindModel(model);
    return row != nullptr && row->m_bReadyCheck;
}

bool Is68kCalculatorModel(uint8_t model) { return model == 0x98 || model == 0x89 || model == 0x88; }

bool IsXandelModel(uint8_t model) { return model == 0x42; }

bool IsCBLModel(uint8_t model) { return model == 0x10; }

std::string FormatHexByte(int16_t value)
{
    char text[8];
    // Going through uint16_t keeps a negative value to four digits: -1 gives "ffff", which fits
    // the buffer, where sign extension would give eight.
    std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(static_cast<uint16_t>(value)));
    return text;
}
