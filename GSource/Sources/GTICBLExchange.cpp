/*
 * Carries out the list exchange with a CBL unit over a cable device. Values go out as whole
 * numbers in fixed-width text and come back as text with a mantissa and an exponent, both wrapped
 * in checksummed packets. Sending a command and fetching an answer are fixed sequences of packets
 * and acknowledgements, in which a step runs only if the one before it did not give -1.
 */
#include "GSource/Sources/GTICBLExchange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GByteWords.h"
#include "GSource/Sources/GTILink.h"

namespace {

// The whole part has six characters in the sent text: a minus sign with five digits, or six
// digits. A wider number would lengthen its text and shift the elements after it.
constexpr int kSmallestSendable = -99999;
constexpr int kLargestSendable = 999999;
// A sent list: count, two zeros, the elements and a final zero must fit a signed 16-bit length.
constexpr size_t kLongestSentList = (0x7FFF - 5) / kCBLNumberLength;

// Size 0, type 4 (list), name length 1, name byte 0xFF, a zero.
constexpr uint8_t kCommandHeaderData[] = {0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0xFF, 0x00};
// Size 0, type 4, no name.
constexpr uint8_t kAnswerRequestData[] = {0x00, 0x00, 0x00, 0x00, 0x04, 0x00};

GTIPacket MakePacket(uint8_t command, const uint8_t* data, size_t size)
{
    GTIPacket packet;
    packet.m_nMachineID = kTICBLComputerMachineID;
    packet.m_nCommandID = command;
    // The length counts the data without its checksum, while m_Data holds both: the 8 bytes of
    // kCommandHeaderData give length 8 and 10 bytes held.
    packet.m_nLength = static_cast<uint16_t>(size);
    packet.m_Data = MakeCBLPacketData(static_cast<int16_t>(size), data, true);
    return packet;
}

int SendBareHeader(GDeviceIO* cable, uint8_t command)
{
    GTIPacket header;
    header.m_nMachineID = kTICBLComputerMachineID;
    header.m_nCommandID = command;
    return SendHeader(cable, &header);
}

int ExpectHeader(GDeviceIO* cable, uint8_t command)
{
    GTIPacket header;
    const int result = ReceiveHeader(cable, &header);
    // A reply counts only if it has both the expected command and the link's machine ID; anything
    // else that arrives is a failure.
    if (result == -1 || header.m_nCommandID != command ||
        header.m_nMachineID != kTICBLLinkMachineID)
        return -1;
    return result;
}

bool IsSendable(double value)
{
    // The range is checked after truncation, so 999999.9 can be sent, as 999999.
    int32_t integer = 0;
    return CBLIntegerFromValue(value, &integer) && integer >= kSmallestSendable &&
           integer <= kLargestSendable;
}

}  // namespace

bool CBLIntegerFromValue(double value, int32_t* integer)
{
    // NaN would pass both range comparisons below, as each of them is false for it, and its
    // conversion to an integer is undefined.
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    if (truncated < std::numeric_limits<int32_t>::min() ||
        truncated > std::numeric_limits<int32_t>::max())
        return false;
    *integer = static_cast<int32_t>(truncated);
    return true;
}

std::string EncodeCBLNumber(int value)
{
    if (value < kSmallestSendable || value > kLargestSendable)
        return {};
    char text[kCBLNumberLength + 1] = {};
    // Pads on the left with blanks: 42 becomes four blanks followed by 42.000000.
    std::snprintf(text, sizeof text, "%6d.000000", value);
    return std::string(text, kCBLNumberLength);
}

int DecodeCBLNumber(const uint8_t* text, double* value)
{
    // Works by position: sign at 1, digit at 2, five decimals from 4, signed exponent from 10; the
    // characters at 0, 3 and 9 are skipped. The text " -1.23450E+01" is rebuilt as "-1.23450e+01"
    // and gives -12.345.
    std::string number;
    // The conversion takes a minus sign; a plus or a blank sign means positive.
    if (text[1] != '+' && text[1] != ' ')
        number += static_cast<char>(text[1]);
    number += static_cast<char>(text[2]);
    number += '.';
    number.append(reinterpret_cast<const char*>(text) + 4, 5);
    number += 'e';
    number.append(reinterpret_cast<const char*>(text) + 10, 3);
    double converted = 0.0;
    const std::errc error =
        std::from_chars(number.data(), number.data() + number.size(), converted).ec;
    *value = error == std::errc() ? converted : 0.0;
    return 0;
}

std::vector<uint8_t> MakeCBLPacketData(int16_t length, const uint8_t* bytes, bool withChecksum)
{
    // A negative length gives no data, and null bytes leave the data zero-filled.
    const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
    std::vector<uint8_t> data(size, 0);
    if (bytes != nullptr)
        std::copy(bytes, bytes + size, data.begin());
    if (withChecksum) {
        unsigned char low = 0;
        unsigned char high = 0;
        // The sum is taken before the two checksum bytes are appended, low byte first, so it
        // covers the data alone.
        SplitWordToBytes(SumBytes16(reinterpret_cast<const char*>(data.data()),
                                    static_cast<unsigned short>(size)),
                         &low, &high);
        data.push_back(low);
        data.push_back(high);
    }
    return data;
}

int SendCBLAck(GDeviceIO* cable) { return SendBareHeader(cable, GTICommand::kACK); }
int SendCBLCts(GDeviceIO* cable) { return SendBareHeader(cable, GTICommand::kCTS); }
int SendCBLEot(GDeviceIO* cable) { return SendBareHeader(cable, GTICommand::kEOT); }
int ExpectCBLAck(GDeviceIO* cable) { return ExpectHeader(cable, GTICommand::kACK); }
int ExpectCBLCts(GDeviceIO* cable) { return ExpectHeader(cable, GTICommand::kCTS); }

int ExpectCBLVar(GDeviceIO* cable)
{
    GTIPacket packet;
    // Unlike the bare acknowledgements, this reply carries data, so the whole packet has to be
    // read off the cable, although only its command and machine ID are looked at.
    const int result = ReadPacket(cable, &packet, 0);
    if (result == -1 || packet.m_nCommandID != GTICommand::kVAR ||
        packet.m_nMachineID != kTICBLLinkMachineID)
        return -1;
    return result;
}

int SendCBLListData(GDeviceIO* cable, const std::vector<double>& values)
{
    // The whole list is checked before anything is sent, because EncodeCBLNumber gives an empty
    // text for a value out of range, which would leave the list shorter than its count says.
    if (values.empty() || values.size() > kLongestSentList ||
        !std::all_of(values.begin(), values.end(), IsSendable))
        return -1;
    // The count goes low byte first: 300 elements give 0x2C, 0x01.
    std::vector<uint8_t> data = {static_cast<uint8_t>(values.size() & 0xFF),
                                 static_cast<uint8_t>(values.size() >> 8), 0, 0};
    for (double value : values) {
        int32_t integer = 0;
        CBLIntegerFromValue(value, &integer);
        const std::string text = EncodeCBLNumber(integer);
        data.insert(data.end(), text.begin(), text.end());
    }
    data.push_back(0);
    GTIPacket packet = MakePacket(GTICommand::kXDP, data.data(), data.size());
    return SendPacket(cable, &packet);
}

int SendCBLCommand(GDeviceIO* cable, const std::vector<double>& command)
{
    // The order is fixed: the variable header goes out, the unit answers ACK and CTS, and only
    // after our ACK may the list follow. The unit then acknowledges the list, and again the
    // closing EOT.
    GTIPacket header = MakePacket(GTICommand::kVAR, kCommandHeaderData, sizeof kCommandHeaderData);
    int result = SendPacket(cable, &header);
    if (result == -1)
        WriteDebugTrace("Error writing GET command packet...\n");
    if (result != -1)
        result = ExpectCBLAck(cable);
    if (result != -1)
        result = ExpectCBLCts(cable);
    if (result != -1)
        result = SendCBLAck(cable);
    if (result != -1)
        result = SendCBLListData(cable, command);
    if (result != -1)
        result = ExpectCBLAck(cable);
    if (result != -1)
        result = SendCBLEot(cable);
    if (result != -1)
        result = ExpectCBLAck(cable);
    return result;
}

int ReceiveCBLList(GDeviceIO* cable, std::vector<double>* values)
{
    // The mirror of sending: after the request the unit answers ACK and a VAR header, and our ACK
    // and CTS invite the data, which comes after one more ACK.
    GTIPacket request = MakePacket(GTICommand::kREQ, kAnswerRequestData, sizeof kAnswerRequestData);
    int result = SendPacket(cable, &request);
    if (result != -1)
        result = ExpectCBLAck(cable);
    if (result != -1)
        result = ExpectCBLVar(cable);
    if (result != -1)
        result = SendCBLAck(cable);
    if (result != -1)
        result = SendCBLCts(cable);
    if (result != -1)
        result = ExpectCBLAck(cable);
    bool parsed = true;
    if (result != -1) {
        GTIPacket answer;
        result = ReadPacket(cable, &answer, 0);
        if (result != -1) {
            // The data is acknowledged even when it does not parse, so the exchange with the unit
            // is completed; the parse failure is reported only in the return value.
            parsed = ParseCBLList(answer, values);
            result = SendCBLAck(cable);
        }
    }
    return parsed ? result : -1;
}

bool ParseCBLList(const GTIPacket& packet, std::vector<double>* values)
{
    const size_t count = packet.DataByte(0) | packet.DataByte(1) << 8;
    // Limited by both the declared length and the bytes held, so checksum bytes after the data are
    // not read as an element and a length that is too large cannot lead past the end.
    const size_t length = std::min<size_t>(packet.m_nLength, packet.m_Data.size());
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 4 + kCBLNumberLength * i;
        // Each element must fit completely and begin with a blank, the position DecodeCBLNumber
        // skips. A count of 0 never gets here and succeeds with nothing added.
        if (at + kCBLNumberLength > length || packet.m_Data[at] != ' ')
            return false;
        double value = 0.0;
        DecodeCBLNumber(packet.m_Data.data() + at, &value);
        // Values are appended to what the caller's list already holds, and those read before a bad
        // element stay in it.
        values->push_back(value);
    }
    return true;
}
