/*
 * Checks the packet exchange that sends lists of numbers to a measuring unit and reads its lists
 * back. A scripted unit on a fake cable expects exact bytes and queues its answers, and its
 * Failure text stays empty only if the conversation went as scripted. Sending goes from header to
 * acknowledgements to list data, and receiving ends in parsing and decoding. Smaller tests call
 * the number, list and checksum helpers directly, with the limits each must respect.
 */
#include "GSource/Sources/GTICBLExchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/FakeCable.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICBLScripts.h"
#include "tests/support/TICalculatorBytes.h"

namespace {

class GTICBLExchangeTest : public ::testing::Test {
protected:
    GTICBLExchangeTest() { m_Unit.Connect(m_Cable); }

    // The length is taken from the data, so a list cut short still makes a consistent packet and
    // the parser has to notice the missing bytes itself.
    GTIPacket ListPacket(const std::string& data)
    {
        GTIPacket packet;
        packet.m_nCommandID = 0x15;
        packet.m_nLength = static_cast<uint16_t>(data.size());
        packet.m_Data.assign(data.begin(), data.end());
        return packet;
    }

    PlatformFakes m_Fakes;
    FakeCable m_Cable{FakeCable::Kind::Serial, &m_Fakes.m_Clock};
    ScriptedCalculator m_Unit{&m_Fakes.m_Clock};
};

}  // namespace

TEST_F(GTICBLExchangeTest, TheStatusCommandGoesByteForByteAndItsAnswerIsRequested)
{
    // A packet is an identifier, a command, a length with its low byte first, the data, and the
    // sum of the data bytes, also low byte first. Here 4 + 1 + 0xFF is 0x104, sent as 04 01.
    m_Unit.Expect(TIBytes({0x89, 0x06, 0x08, 0x00, 0, 0, 0, 0, 0x04, 0x01, 0xFF, 0x00, 0x04, 0x01}))
        .Answer(TIBytes({0x19, 0x56, 0, 0, 0x19, 0x09, 0, 0}))
        .Expect(TIBytes({0x89, 0x56, 0x00, 0x00}))
        .Expect(TIBytes({0x89, 0x15, 0x12, 0x00, 0x01, 0x00, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20,
                         0x20, 0x37, 0x2E, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x00, 0x26, 0x02}))
        .Answer(TIBytes({0x19, 0x56, 0, 0}))
        .Expect(TIBytes({0x89, 0x92, 0x00, 0x00}))
        .Answer(TIBytes({0x19, 0x56, 0, 0}));
    ScriptCBLAnswer(m_Unit, {5.5, 8888});

    EXPECT_NE(SendCBLCommand(&m_Cable, {7}), -1);
    // The list starts with one value to show that received numbers are appended and do not replace
    // what is there.
    std::vector<double> values = {1};
    EXPECT_NE(ReceiveCBLList(&m_Cable, &values), -1);

    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(values, (std::vector<double>{1, 5.5, 8888}));
    EXPECT_NE(m_Cable.WrittenBytes().find(
                  TIBytes({0x89, 0xA2, 0x06, 0x00, 0, 0, 0, 0, 0x04, 0x00, 0x04, 0x00})),
              std::string::npos);
}

TEST_F(GTICBLExchangeTest, AOneValueListTakesFivePausedPieces)
{
    const uint32_t start = m_Fakes.m_Clock.Now();
    EXPECT_NE(SendCBLListData(&m_Cable, {7}), -1);
    EXPECT_GE(m_Fakes.m_Clock.Now() - start, 250u);
    // Four header bytes, 18 data bytes and two for the sum. The data are a four-byte count field,
    // 13 characters for the number and a closing zero byte.
    EXPECT_EQ(m_Cable.WrittenBytes().size(), 24u);
}

TEST_F(GTICBLExchangeTest, NumbersAreSentAsTruncatedIntegersInSixCharacters)
{
    // The integer is set to the right of six characters, followed by a point and six zeros. A
    // minus sign takes one of the six, so the range runs from -99999 to 999999, and anything
    // outside gives an empty text.
    const struct {
        int value;
        std::string text;
    } cases[] = {{7, "     7.000000"},
                 {-1, "    -1.000000"},
                 {0, "     0.000000"},
                 {999999, "999999.000000"},
                 {-99999, "-99999.000000"},
                 {1000000, ""},
                 {-100000, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCBLNumber(c.value), c.text) << c.value;

    // Fractions are cut towards zero, not rounded: 2.9 goes out as 2 and -2.9 as -2, with one zero
    // byte after the last number.
    EXPECT_NE(SendCBLListData(&m_Cable, {2.9, -2.9}), -1);
    const std::string written = m_Cable.WrittenBytes();
    EXPECT_NE(written.find(CBLCommandNumber(2) + CBLCommandNumber(-2) + std::string(1, '\0')),
              std::string::npos);
}

TEST_F(GTICBLExchangeTest, AListThatCannotBeWrittenSendsNothing)
{
    const double unsendable[] = {1000000, -100000, std::nan(""),
                                 std::numeric_limits<double>::infinity(), 1e300};
    // The 5 in front could be sent, yet nothing may reach the cable: the whole list has to be
    // checked before its first byte is written.
    for (double value : unsendable)
        EXPECT_EQ(SendCBLListData(&m_Cable, {5, value}), -1) << value;
    EXPECT_EQ(SendCBLListData(&m_Cable, {}), -1);
    EXPECT_EQ(SendCBLListData(&m_Cable, std::vector<double>(3000, 1)), -1);
    EXPECT_EQ(m_Cable.WrittenBytes(), "");
}

TEST_F(GTICBLExchangeTest, AnswerNumbersAreDecodedFromTheirDigitsAndExponent)
{
    // Characters are read by position. A wrong point or E is ignored, so the last row still gives
    // 1.00000 times 10, and characters that are not digits count as 0 instead of failing.
    const struct {
        std::string text;
        double value;
    } cases[] = {{" +8.88800E+03", 8888.0}, {" -1.23450E-02", -0.012345}, {" +0.00000E+00", 0.0},
                 {"  2.50000E-01", 0.25},   {" +9.99990E+99", 9.9999e99}, {" +x.yyyyyEzzz", 0.0},
                 {" +1?00000?+01", 10.0}};
    for (const auto& c : cases) {
        // Starts at -1 so that a decoded 0.0 shows the value was really written.
        double value = -1;
        EXPECT_EQ(DecodeCBLNumber(reinterpret_cast<const uint8_t*>(c.text.data()), &value), 0);
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(CBLAnswerNumber(8888), " +8.88800E+03");
}

TEST_F(GTICBLExchangeTest, AListStopsAtAnElementWithoutBlankOrPastItsData)
{
    std::vector<double> values;
    std::string data = CBLAnswerListBytes({1, 2, 3});
    // Four bytes of count come first and each element takes 13, so offset 17 is the leading blank
    // of the second element.
    data[4 + 13] = '+';
    EXPECT_FALSE(ParseCBLList(ListPacket(data), &values));
    EXPECT_EQ(values, (std::vector<double>{1}));

    values.clear();
    data = CBLAnswerListBytes({1, 2, 3});
    data.resize(data.size() - 1);  // the third element is cut short
    EXPECT_FALSE(ParseCBLList(ListPacket(data), &values));
    EXPECT_EQ(values, (std::vector<double>{1, 2}));

    values.clear();
    EXPECT_FALSE(ParseCBLList(ListPacket(TIBytes({1})), &values));
    // A list with a count of zero is valid, unlike the single byte above, which is too short to
    // hold a count.
    EXPECT_TRUE(ParseCBLList(ListPacket(CBLAnswerListBytes({})), &values));
    EXPECT_TRUE(values.empty());
}

TEST_F(GTICBLExchangeTest, ABadElementFailsTheAnswerButKeepsTheValuesBefore)
{
    std::string data = CBLAnswerListBytes({4, 5});
    data[4 + 13] = 'X';
    ScriptCBLAnswerBytes(m_Unit, data);
    std::vector<double> values;
    EXPECT_EQ(ReceiveCBLList(&m_Cable, &values), -1);
    // The call fails, but the 4 decoded before the bad element stays in the caller's list, so
    // callers must go by the answer and not by the list being empty.
    EXPECT_EQ(values, (std::vector<double>{4}));
    EXPECT_EQ(m_Unit.Failure(), "");
}

TEST_F(GTICBLExchangeTest, AnEmptyCommandFailsAtTheDataStep)
{
    // This header has the same eight data bytes as the one for a one-value command, so the empty
    // list shows only after the unit has replied.
    m_Unit.Expect(TIPacketBytes(0x89, 0x06, TIBytes({0, 0, 0, 0, 4, 1, 0xFF, 0})))
        .Answer(TIBytes({0x19, 0x56, 0, 0, 0x19, 0x09, 0, 0}))
        .Expect(TIBytes({0x89, 0x56, 0, 0}));
    EXPECT_EQ(SendCBLCommand(&m_Cable, {}), -1);
    EXPECT_EQ(m_Unit.Failure(), "");
    EXPECT_EQ(m_Cable.WrittenBytes().find(TIBytes({0x89, 0x15})), std::string::npos);
}

TEST_F(GTICBLExchangeTest, OnlyTheUnitsMachineIdIsAccepted)
{
    // The unit answers as 0x19. The host's own 0x89 is refused like the others, and only the 14
    // bytes of the header have been sent by then.
    for (int id : {0x89, 0x10, 0x42}) {
        FakeCable cable(FakeCable::Kind::Serial, &m_Fakes.m_Clock);
        cable.Queue(TIBytes({id, 0x56, 0, 0, 0x19, 0x09, 0, 0}));
        EXPECT_EQ(SendCBLCommand(&cable, {7}), -1) << id;
        EXPECT_EQ(cable.WrittenBytes().size(), 14u);  // the variable header alone
    }
}

TEST_F(GTICBLExchangeTest, AWrongChecksumOrAFailedHeaderSendFailsTheExchange)
{
    std::string answer = TIPacketBytes(0x19, 0x15, CBLAnswerListBytes({1}));
    // Flips one bit in the high byte of the sum, leaving the data intact, so only the checksum
    // comparison can reject this packet.
    answer.back() ^= 1;
    m_Cable.Queue(TIBytes({0x19, 0x56, 0, 0}) + TIPacketBytes(0x19, 0x06, TIBytes({0, 0, 4})) +
                  TIBytes({0x19, 0x56, 0, 0}) + answer);
    std::vector<double> values;
    EXPECT_EQ(ReceiveCBLList(&m_Cable, &values), -1);

    FakeCable broken(FakeCable::Kind::Serial, &m_Fakes.m_Clock);
    broken.FailCall(1);
    EXPECT_EQ(SendCBLCommand(&broken, {7}), -1);
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "Error writing GET command packet...\n");
}

TEST_F(GTICBLExchangeTest, PacketDataAreCopiedOrZeroedWithTheirSum)
{
    const uint8_t bytes[] = {1, 2, 0xFF};
    // The sum 1 + 2 + 255 is 258, or 0x0102, appended as 2 and then 1. Without a source the data
    // are zeros, and so is their sum.
    EXPECT_EQ(MakeCBLPacketData(3, bytes, true), (std::vector<uint8_t>{1, 2, 0xFF, 2, 1}));
    EXPECT_EQ(MakeCBLPacketData(3, bytes, false), (std::vector<uint8_t>{1, 2, 0xFF}));
    EXPECT_EQ(MakeCBLPacketData(2, nullptr, true), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(GTICBLExchangeTest, DeviceNumbersBecomeIntegersOnlyWhenTheyFit)
{
    int32_t integer = 0;
    EXPECT_TRUE(CBLIntegerFromValue(-2.9, &integer));
    EXPECT_EQ(integer, -2);
    // The fraction is dropped before the range counts, so this still fits. Values that do not fit,
    // NaN and infinity must be turned away before the conversion, which C++ leaves undefined for
    // them.
    EXPECT_TRUE(CBLIntegerFromValue(2147483647.5, &integer));
    EXPECT_EQ(integer, 2147483647);
    EXPECT_FALSE(CBLIntegerFromValue(2147483648.0, &integer));
    EXPECT_FALSE(CBLIntegerFromValue(-2147483649.0, &integer));
    EXPECT_FALSE(CBLIntegerFromValue(std::nan(""), &integer));
    EXPECT_FALSE(CBLIntegerFromValue(-std::numeric_limits<double>::infinity(), &integer));
}
