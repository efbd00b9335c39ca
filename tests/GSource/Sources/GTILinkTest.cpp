/*
 * Drives packet sending and reading over a fake cable, then checks the lookups that turn a model
 * byte into names, machine IDs and kinds. Send tests compare the recorded writes and their clock
 * ticks with the expected bytes. Read tests queue raw bytes first and then look at the decoded
 * packet, the sizes asked for and the failure the cable holds. The success codes differ, 0 for a
 * send and 1 for a read, while -1 means failure for both. The last test joins the two directions
 * in one exchange.
 */
#include "GSource/Sources/GTILink.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeCable.h"
#include "tests/support/PlatformFakes.h"

namespace {

// Appends value by value, so zero bytes stay in the string, which a C string literal would cut
// short. Taking int lets callers write values above 0x7F without a cast.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// The length is set apart from the data and no checksum is added, so a packet may claim a length
// its buffer does not hold. SetTIPacketData is what brings the two into line.
GTIPacket Packet(uint8_t machineID, uint8_t commandID, uint16_t length = 0,
                 std::vector<uint8_t> data = {})
{
    GTIPacket packet;
    packet.m_nMachineID = machineID;
    packet.m_nCommandID = commandID;
    packet.m_nLength = length;
    packet.m_Data = std::move(data);
    return packet;
}

// Both ends are included. The int counter lets a last value of 255 end the loop, where a uint8_t
// would wrap to 0.
std::vector<uint8_t> Range(int first, int last)
{
    std::vector<uint8_t> bytes;
    for (int value = first; value <= last; ++value)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// The cable is given the address of the clock inside m_Fakes, so m_Fakes has to be declared first:
// members are built in order of declaration and destroyed in reverse.
class GTILinkTest : public ::testing::Test {
protected:
    PlatformFakes m_Fakes;
    FakeCable m_Cable{FakeCable::Kind::Serial, &m_Fakes.m_Clock};
};

}  // namespace

TEST_F(GTILinkTest, SendingTenDataBytesGoesInPiecesOfFourAfterPauses)
{
    GTIPacket packet = Packet(0x23, 0xA2);
    SetTIPacketData(&packet, Range(1, 10));
    EXPECT_EQ(packet.m_nLength, 10);
    // 1 + 2 + ... + 10 = 55 = 0x37. The checksum sits behind the data in the same buffer, which
    // then holds 12 bytes while the length still counts 10.
    EXPECT_EQ(packet.m_Data[10], 0x37);  // the checksum, low byte first
    EXPECT_EQ(packet.m_Data[11], 0x00);

    EXPECT_EQ(SendPacket(&m_Cable, &packet), 0);
    std::vector<std::string> writes;
    std::vector<uint32_t> ticks;
    for (const auto& write : m_Cable.m_Writes) {
        writes.push_back(write.m_Bytes);
        ticks.push_back(write.m_nTick);
    }
    // The header goes out byte by byte, its length low byte first. The 12 buffer bytes then make
    // three pieces of four, so the checksum travels in the last piece together with 9 and 10.
    EXPECT_EQ(writes, (std::vector<std::string>{Bytes({0x23}), Bytes({0xA2}), Bytes({0x0A}),
                                                Bytes({0x00}), Bytes({1, 2, 3, 4}),
                                                Bytes({5, 6, 7, 8}), Bytes({9, 10, 0x37, 0})}));
    // Each piece is preceded by a sleep of 50, with none after the header bytes or after the last
    // piece. That puts the header at tick 0 and the pieces at 50, 100 and 150.
    EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 0, 0, 0, 50, 100, 150}));
    EXPECT_EQ(m_Fakes.m_Clock.m_Sleeps, (std::vector<uint32_t>{50, 50, 50}));
}

TEST_F(GTILinkTest, PacketsWithoutDataSendTheHeaderOrTheBufferAsItIs)
{
    // With length 0 and an empty buffer only the four header bytes go out, without a checksum.
    GTIPacket bare = Packet(0x08, GTICommand::kACK, 0);
    EXPECT_EQ(SendPacket(&m_Cable, &bare), 0);
    EXPECT_EQ(m_Cable.WrittenBytes(), Bytes({0x08, 0x56, 0x00, 0x00}));

    m_Cable.m_Writes.clear();
    // A length of 0 with two bytes in the buffer sends those two as well. Their values are not
    // compared with a sum, which would be 0 for no data.
    GTIPacket checksumOnly{0x08, 0x15, 0, {0xAB, 0xCD}};
    EXPECT_EQ(SendPacket(&m_Cable, &checksumOnly), 0);
    EXPECT_EQ(m_Cable.WrittenBytes(), Bytes({0x08, 0x15, 0, 0, 0xAB, 0xCD}));

    // A buffer too short for its length and checksum is refused before anything goes out.
    m_Cable.m_Writes.clear();
    // Length 3 needs five buffer bytes, three of data and two of checksum. The four held here lack
    // the high checksum byte.
    GTIPacket shortBuffer{0x08, 0x15, 3, {1, 2, 3, 6}};
    EXPECT_EQ(SendPacket(&m_Cable, &shortBuffer), -1);
    EXPECT_TRUE(m_Cable.m_Writes.empty());
}

// A send on a dead cable reports failure like every other routine.
TEST_F(GTILinkTest, NothingGoesWithoutAnOpenCableOrAPacket)
{
    GTIPacket packet = Packet(0x08, GTICommand::kRDY);
    m_Cable.SetOpen(false);
    EXPECT_EQ(SendPacket(&m_Cable, &packet), -1);
    EXPECT_EQ(SendHeader(&m_Cable, &packet), -1);
    EXPECT_EQ(ReceiveHeader(&m_Cable, &packet), -1);
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), -1);
    m_Cable.SetOpen(true);
    // Each pass leaves out just one argument: first a null cable with a real packet, then an open
    // cable with a null packet. A routine that checks only one of the two would be caught.
    for (GDeviceIO* cable : {static_cast<GDeviceIO*>(nullptr), static_cast<GDeviceIO*>(&m_Cable)}) {
        GTIPacket* none = cable == nullptr ? &packet : nullptr;
        EXPECT_EQ(SendPacket(cable, none), -1);
        EXPECT_EQ(SendHeader(cable, none), -1);
        EXPECT_EQ(ReceiveHeader(cable, none), -1);
        EXPECT_EQ(ReadPacket(cable, none, 0), -1);
    }
    EXPECT_TRUE(m_Cable.m_Writes.empty());
    // Reads are checked too: a refused call must not take bytes from the cable that belong to a
    // later packet.
    EXPECT_TRUE(m_Cable.m_ReadsAsked.empty());
}

TEST_F(GTILinkTest, AFailedWriteEndsTheSend)
{
    GTIPacket packet = Packet(0x23, 0xA2);
    SetTIPacketData(&packet, Range(1, 10));
    // The machine ID is the first call and succeeds, so that one byte has gone out when the send
    // stops.
    m_Cable.FailCall(2);  // the command byte
    EXPECT_EQ(SendPacket(&m_Cable, &packet), -1);
    EXPECT_EQ(m_Cable.WrittenBytes(), Bytes({0x23}));
    EXPECT_EQ(m_Fakes.m_DebugOutput, std::vector<std::string>{"nResult was bad in SendPacket()\n"});
    EXPECT_EQ(m_Cable.GetFailure(), GDeviceFailure::kWriteFailed);

    m_Cable.m_Writes.clear();
    // The cable keeps its first failure, so without this the last expectation would pass on the
    // old one.
    m_Cable.ClearFailure();
    // Within this send calls 1 to 4 are the header bytes and call 5 the first piece. Call 6 fails,
    // which leaves 4 + 4 = 8 bytes written.
    m_Cable.FailCall(6);  // the second piece
    EXPECT_EQ(SendPacket(&m_Cable, &packet), -1);
    EXPECT_EQ(m_Cable.WrittenBytes().size(), 8u);
    EXPECT_EQ(m_Cable.GetFailure(), GDeviceFailure::kWriteFailed);
}

TEST_F(GTILinkTest, ReadsAHeaderAndTheDataWithTheirChecksum)
{
    // Length 3 is stored low byte first, and 1 + 2 + 3 = 6 gives the checksum bytes 6 and 0.
    m_Cable.Queue(Bytes({0x83, 0x15, 3, 0, 1, 2, 3, 6, 0}));
    GTIPacket packet;
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), 1);
    EXPECT_EQ(packet.m_nMachineID, 0x83);
    EXPECT_EQ(packet.m_nCommandID, 0x15);
    EXPECT_EQ(packet.m_nLength, 3);
    // A received packet keeps the data alone. The checksum is read apart from it, unlike the
    // buffer SetTIPacketData builds for sending.
    EXPECT_EQ(packet.m_Data, (std::vector<uint8_t>{1, 2, 3}));
    // Four single reads fetch the header, then one read takes the three data bytes and one the two
    // checksum bytes.
    EXPECT_EQ(m_Cable.m_ReadsAsked, (std::vector<int>{1, 1, 1, 1, 3, 2}));
    EXPECT_EQ(m_Cable.GetFailure(), GDeviceFailure::kNone);
}

TEST_F(GTILinkTest, EndOfTransmissionAndEmptyPacketsAreHeadersAlone)
{
    // The first header carries 5 in its length field, yet no data follow an end of transmission.
    // Reading five bytes there would swallow the next header, which starts at 0x73. The length is
    // therefore reported as 0, and the 0xEE at the end must stay queued.
    m_Cable.Queue(Bytes({0x89, 0x92, 0x05, 0x00, 0x73, 0x56, 0x00, 0x00, 0xEE}));
    GTIPacket packet;
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), 1);
    EXPECT_EQ(packet.m_nCommandID, GTICommand::kEOT);
    EXPECT_EQ(packet.m_nLength, 0);
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), 1);
    EXPECT_EQ(packet.m_nMachineID, 0x73);
    EXPECT_EQ(packet.m_nCommandID, GTICommand::kACK);
    EXPECT_EQ(m_Cable.m_Input.size(), 1u);  // nothing more was read
}

TEST_F(GTILinkTest, AChecksumDifferenceFailsButKeepsTheData)
{
    // The data add up to 6 but the checksum bytes say 7.
    m_Cable.Queue(Bytes({0x83, 0xA2, 0x03, 0x00, 0x01, 0x02, 0x03, 0x07, 0x00}));
    GTIPacket packet;
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), -1);
    EXPECT_EQ(packet.m_Data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(m_Cable.GetFailure(), GDeviceFailure::kDamagedData);
    // What fails after it follows from it: the first cause is kept.
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), -1);
    EXPECT_EQ(m_Cable.GetFailure(), GDeviceFailure::kDamagedData);
}

TEST_F(GTILinkTest, ShortReadsFailThePacket)
{
    const std::string whole = Bytes({0x83, 0x15, 3, 0, 1, 2, 3, 6, 0});
    for (FakeCable::Kind kind :
         {FakeCable::Kind::Serial, FakeCable::Kind::USB, FakeCable::Kind::BlackLink}) {
        // Stops at every proper prefix of the nine bytes: cuts 0 to 3 break off in the header, 4
        // to 6 in the data, 7 and 8 in the checksum.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // A new cable for each cut, since a failure kept from the previous one would hide what
            // this read reports.
            FakeCable cable(kind);
            cable.Queue(whole.substr(0, cut));
            GTIPacket packet;
            EXPECT_EQ(ReadPacket(&cable, &packet, 0), -1) << cut;
            EXPECT_EQ(cable.GetFailure(), GDeviceFailure::kNoAnswer) << cut;
            if (cut < 4) {
                EXPECT_EQ(packet.m_nLength, 0) << cut;
            }
        }
    }
    // Data that come in pieces are gathered.
    m_Cable.m_nReadLimit = 2;
    m_Cable.Queue(whole);
    GTIPacket packet;
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), 1);
    EXPECT_EQ(packet.m_Data, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(GTILinkTest, TheBufferGrowsToTheMinimumAndToTheLength)
{
    GTIPacket packet;
    m_Cable.Queue(Bytes({0x08, 0x56, 0, 0}));
    // The third argument is a minimum capacity, and it applies even to a header without data.
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 774), 1);
    EXPECT_EQ(packet.GetCapacity(), 774u);

    std::vector<uint8_t> data(1030, 0x01);
    // The length 1030 is 0x0406, and 1030 bytes of value 1 also add up to 0x0406, so the same two
    // bytes serve as length and as checksum.
    m_Cable.Queue(Bytes({0x08, 0x15, 0x06, 0x04}));
    m_Cable.Queue(data);
    m_Cable.Queue(Bytes({0x06, 0x04}));
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 774), 1);
    EXPECT_EQ(packet.m_nLength, 1030);
    EXPECT_EQ(packet.GetCapacity(), 1030u);

    // A packet longer than a signed 16-bit count reads whole.
    m_Cable.Queue(Bytes({0x08, 0xA2, 0x40, 0x9C}));
    m_Cable.Queue(std::vector<uint8_t>(40000, 0xFF));
    // The checksum is the sum modulo 65536: 40000 * 255 = 10200000 = 0x9BA3C0, of which the low 16
    // bits 0xA3C0 remain. The length 40000 is 0x9C40.
    m_Cable.Queue(Bytes({0xC0, 0xA3}));
    EXPECT_EQ(ReadPacket(&m_Cable, &packet, 0), 1);
    EXPECT_EQ(packet.m_nLength, 40000);
    EXPECT_EQ(packet.GetCapacity(), 40000u);
    EXPECT_EQ(packet.m_Data[39999], 0xFF);
}

TEST(GTILinkModels, TheModelTable)
{
    // Models 0x88 and 0x98 share machine ID 0x08, so that ID cannot be turned back into one model
    // and its name covers both.
    const struct {
        int model;
        const char* name;
        int machineID;
        const char* machineName;
        bool readyCheck;
        int sourceKind;
    } rows[] = {
        {0x00, "Unknown", 0x00, "Unknown", true, 12},
        {0x10, "CBL", 0x10, "CBL", true, 15},
        {0x42, "Xandel", 0x32, "CBL2Link", true, 14},
        {0x73, "TI-83 Plus", 0x23, "TI-83PlusLink", true, 12},
        {0x74, "TI-73", 0x07, "TI-73Link", true, 12},
        {0x82, "TI-82", 0x02, "TI-82Link", false, 12},
        {0x83, "TI-83", 0x03, "TI-83Link", false, 12},
        {0x85, "TI-85", 0x05, "TI-85Link", false, 12},
        {0x86, "TI-86", 0x06, "TI-86Link", true, 12},
        {0x88, "TI-92 Plus", 0x08, "TI-89Link or TI-92PlusLink", true, 13},
        {0x89, "TI-92", 0x09, "TI-92Link", true, 13},
        {0x98, "TI-89", 0x08, "TI-89Link or TI-92PlusLink", true, 13},
    };
    for (const auto& row : rows) {
        const auto model = static_cast<uint8_t>(row.model);
        EXPECT_EQ(GetTIModelDisplayName(model), row.name) << row.model;
        EXPECT_EQ(MachineIDForModel(model), row.machineID) << row.model;
        // One name lookup serves model bytes and machine IDs alike: 0x73 gives the calculator's
        // name, and its machine ID 0x23 the link's name.
        EXPECT_EQ(GetTIModelDisplayName(MachineIDForModel(model)), row.machineName) << row.model;
        EXPECT_EQ(IsReadyCheckModel(model), row.readyCheck) << row.model;
        // Folds the three predicates into one number, with 12 when none holds. They are asked in
        // this order, so a model matching two of them would show only the first.
        const int kind = Is68kCalculatorModel(model) ? 13
                         : IsXandelModel(model)      ? 14
                         : IsCBLModel(model)         ? 15
                                                     : 12;
        EXPECT_EQ(kind, row.sourceKind) << row.model;
    }
}

TEST(GTILinkModels, BytesOutsideTheTable)
{
    DebugSinkRecorder sinks;
    EXPECT_EQ(GetTIModelDisplayName(0x19), "CBLLink");
    EXPECT_EQ(GetTIModelDisplayName(0x01), "");
    EXPECT_EQ(GetTIModelDisplayName(0xFF), "");
    EXPECT_FALSE(IsReadyCheckModel(0xFF));
    EXPECT_FALSE(Is68kCalculatorModel(0xFF));
    EXPECT_TRUE(sinks.m_Assertions.empty());
    // An unknown byte passes silently through the name lookup and the predicates. Here it yields 0
    // and raises the one assertion counted below.
    EXPECT_EQ(MachineIDForModel(0xFF), 0);
    EXPECT_EQ(sinks.m_Assertions.size(), 1u);
}

// Two lower-case digits without a prefix, padded with a zero: 171 = 10 * 16 + 11 gives ab, and 5
// gives 05.
TEST(GTILinkModels, FormatHexByte)
{
    const struct {
        int16_t value;
        const char* text;
    } cases[] = {{5, "05"}, {171, "ab"}, {0, "00"}, {16, "10"}, {255, "ff"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatHexByte(c.value), c.text) << c.value;
}

// The exchange the calculator check starts with: a ready check, answered by an acknowledgement
// from a far side that replies once it has the whole header.
TEST_F(GTILinkTest, AReadyCheckIsAnsweredByTheFarSide)
{
    std::string heard;
    // The header arrives in several writes, so they are gathered until four bytes are there.
    // Testing for exactly four keeps any further write from queueing a second answer.
    m_Cable.m_Responder = [&](const std::string& written) {
        heard += written;
        if (heard.size() == 4)
            m_Cable.Queue(Bytes({0x98, GTICommand::kACK, 0x00, 0x00}));
    };
    GTIPacket ready = Packet(MachineIDForModel(0x98), GTICommand::kRDY);
    EXPECT_EQ(SendPacket(&m_Cable, &ready), 0);
    EXPECT_EQ(heard, Bytes({0x08, 0x68, 0x00, 0x00}));
    GTIPacket answer;
    EXPECT_EQ(ReadPacket(&m_Cable, &answer, 0), 1);
    // The request went out under the shared machine ID 0x08, but the answer carries the model byte
    // itself, which tells 0x98 from 0x88.
    EXPECT_EQ(answer.m_nMachineID, 0x98);
    EXPECT_EQ(answer.m_nCommandID, GTICommand::kACK);
    EXPECT_EQ(GetTIModelDisplayName(answer.m_nMachineID), "TI-89");
}
