/*
 * Exchanges packets with TI calculators to read their directory and to bring in real lists. For
 * models that can be asked, UpdateCatalog turns each variable header into a catalog entry, and
 * GetList later sends the name bytes kept in that entry back as its request. For models that only
 * send, polling through TryForTransmittedData collects items in m_TransmittedItems, and list
 * requests are answered from there by name. Both paths decode their data in DecodeList, which
 * chooses the number format from m_nModel, so the model must be set before anything is read. A
 * result of -1 marks a failed exchange.
 */
#include "GSource/Sources/GTICalculatorSourceZ80.h"

#include <algorithm>
#include <sstream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GByteWords.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTINumberEncodings.h"
#include "GSource/Sources/GTITransmittedNames.h"

namespace {

constexpr uint8_t kTI73 = 0x74;
constexpr uint8_t kTI82 = 0x82;
constexpr uint8_t kTI85 = 0x85;
constexpr uint8_t kTI86 = 0x86;

// The header bytes a directory entry keeps.
constexpr size_t kHeaderBytes = 11;
// The name marker of a list on the TI-73, 82, 83 and 83 Plus.
constexpr uint8_t kListNameMarker = 0x5D;

// Type numbers depend on the model: a list is 0x01 in one group and 0x04 on the TI-85 and TI-86. A
// type byte must therefore be read together with m_nModel.
constexpr uint8_t kTypeList = 0x01;
constexpr uint8_t kTypeMatrix = 0x02;
constexpr uint8_t kTypeFunction = 0x03;
constexpr uint8_t kTI86TypeList = 0x04;
constexpr uint8_t kTI86TypeMatrix = 0x06;
constexpr uint8_t kTI86TypeFunction = 0x2A;
constexpr uint8_t kTI85TypeList = 0x04;

bool IsLetter(uint8_t byte) { return byte >= 'A' && byte <= 'z'; }

// The header's bytes from `first` up to the first zero or the end of the header.
std::string NameFrom(const std::string& header, size_t first)
{
    std::string name;
    for (size_t i = first; i < header.size() && header[i] != '\0'; ++i)
        name += header[i];
    return name;
}

// An index past the end reads as 0, and the cast keeps bytes above 127 positive for the range
// tests in MakeCatalogEntry.
uint8_t HeaderByte(const std::string& header, size_t index)
{
    return index < header.size() ? static_cast<uint8_t>(header[index]) : 0;
}

// The first bytes of a header packet, padded with zeros where the packet is shorter.
std::string HeaderBytes(const GTIPacket& packet)
{
    std::string header;
    for (size_t i = 0; i < kHeaderBytes; ++i)
        header += static_cast<char>(packet.DataByte(i));
    return header;
}

// Name bytes are copied from header[3] on, so a header must hold at least 3 + nameBytes bytes.
// Eight name bytes make 11 bytes of data and two make 5; a checksum adds two more.
std::vector<uint8_t> RequestData(uint16_t size, uint8_t type, const uint8_t* header,
                                 size_t nameBytes, bool withChecksum)
{
    unsigned char low = 0;
    unsigned char high = 0;
    SplitWordToBytes(size, &low, &high);
    std::vector<uint8_t> data = {low, high, type};
    for (size_t i = 0; i < nameBytes; ++i)
        data.push_back(header != nullptr ? header[3 + i] : 0);
    if (withChecksum) {
        // The sum is taken before its own two bytes are appended, so it covers the size, type and
        // name only.
        SplitWordToBytes(SumBytes16(reinterpret_cast<const char*>(data.data()),
                                    static_cast<unsigned short>(data.size())),
                         &low, &high);
        data.push_back(low);
        data.push_back(high);
    }
    return data;
}

}  // namespace

bool IsTransmitOnlyModel(uint8_t model) { return model == kTI82 || model == kTI85; }

GTICalculatorSourceZ80::GTICalculatorSourceZ80() = default;

GTICalculatorSourceZ80::GTICalculatorSourceZ80(GStdObject* source) : GTICalculatorSource(source) {}

GTICalculatorSourceZ80::GTICalculatorSourceZ80(int32_t type, GStdObject* parent)
    : GTICalculatorSource(type, parent)
{}

GTICalculatorSourceZ80::~GTICalculatorSourceZ80() = default;

std::string GTICalculatorSourceZ80::GetClassName() { return "GTICalculatorSourceZ80"; }

GUndoObject::Deleter GTICalculatorSourceZ80::GetUndoDataDeleter() { return nullptr; }

int32_t GTICalculatorSourceZ80::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kTICalc_GetLIST:
        // data: GTIListData*
        return GetListMessage(static_cast<GTIListData*>(data));
    case GSourceMsg::kTICalc_TryForXMITData:
        // data: GTITransmittedNames*
        return TryForTransmittedData(static_cast<GTITransmittedNames*>(data));
    case GSourceMsg::kTICalc_CheckForXMITData: return 0;
    case GSourceMsg::kDDK_DeveloperMessage2:
        // data: std::stringstream* report, or null
        return WriteFirstList(static_cast<std::stringstream*>(data));
    default: return GTICalculatorSource::Message(message, data);
    }
}

int32_t GTICalculatorSourceZ80::GetListMessage(GTIListData* request)
{
    if (request == nullptr)
        return 0;
    if (IsTransmitOnlyModel(m_nModel)) {
        // The loop runs on after a match, so when the user has sent a list of the same name twice,
        // the later values win. Without a match the request's values stay as they were.
        for (const GTIListData& item : m_TransmittedItems) {
            if (item.name == request->name)
                request->values = item.values;
        }
        return 0;
    }
    return GetCatalogList(request);
}

int32_t GTICalculatorSourceZ80::TryForTransmittedData(GTITransmittedNames* names)
{
    if (names == nullptr)
        return 0;
    // The count is the number of bytes waiting, not the number of names. When nothing waits, the
    // names are left untouched.
    names->count = m_pDeviceIO != nullptr ? m_pDeviceIO->BytesAvailable() : 0;
    if (names->count <= 0)
        return 0;
    const int result = ReceiveTransmittedData(&m_TransmittedItems);
    // The names are rebuilt from all items kept so far, not just this transmission's. This happens
    // after a failed receive too, so items that arrived before the failure are still listed.
    names->names.clear();
    for (const GTIListData& item : m_TransmittedItems)
        names->names.push_back(item.name);
    return result;
}

// The reserved operations send nothing to the calculator: they answer -1 for a null item and 0
// otherwise.
int GTICalculatorSourceZ80::ReservedOperation1(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation2(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation3(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation4(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation5(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation6(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation7(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSourceZ80::ReservedOperation8(void* item) { return item == nullptr ? -1 : 0; }

int GTICalculatorSourceZ80::UpdateCatalog(uint8_t)
{
    // Detection is given a copy, so it cannot change through this argument the m_nModel that picks
    // the request and the decoding below.
    uint8_t model = m_nModel;
    if (DetectCalculator(nullptr, &model, m_pDeviceIO) == -1)
        return -1;
    m_pDeviceIO->ClearIO();
    const std::vector<uint8_t> request = m_nModel == kTI86
                                             ? MakeShortRequestData(0, 0x15, nullptr, false)
                                             : MakeRequestData(0, 0x19, nullptr, false);
    int result =
        RequestAndAcknowledge(request, "Trying to read XDP - ReadPacket returned an error.\n");
    // The old entries go even when the request failed, leaving an empty catalog. Only a failed
    // detection, which returns earlier, keeps them.
    m_Catalog.clear();
    GTIPacket packet;
    bool ended = false;
    while (result != -1 && !ended) {
        result = ReadPacket(m_pDeviceIO, &packet, 0);
        if (result == -1) {
            WriteDebugTrace("Got an error getting RTS\n");
            break;
        }
        if (packet.m_nCommandID == GTICommand::kVAR) {
            GTICatalogEntry entry;
            entry.rawBytes = HeaderBytes(packet);
            // A variable the import cannot use is left out of the catalog but still acknowledged
            // below, so the directory goes on to the next one.
            if (MakeCatalogEntry(entry))
                m_Catalog.push_back(entry);
        } else {
            // Any packet other than a variable header ends the directory; it is acknowledged like
            // the others before the loop stops.
            ended = true;
        }
        result = SendACK();
    }
    return result;
}

// The type and name are set only when the variable is accepted, so a refused entry comes back
// unchanged. The raw bytes are never altered, as GetList needs them for its request.
bool GTICalculatorSourceZ80::MakeCatalogEntry(GTICatalogEntry& entry)
{
    const std::string& h = entry.rawBytes;
    // Only the low six bits count as the type, so 0x81 is read as 0x01.
    const uint8_t type = HeaderByte(h, 2) & 0x3F;
    const uint8_t first = HeaderByte(h, 4);
    if (m_nModel == kTI86) {
        const bool letter = IsLetter(first);
        if ((type == kTI86TypeList || type == kTI86TypeMatrix) && letter) {
            entry.type = type == kTI86TypeList ? GTICatalogType::kList : GTICatalogType::kMatrix;
        } else if (type == kTI86TypeFunction && first == 'y') {
            entry.type = GTICatalogType::kFunction;
        } else {
            WriteDebugTrace(NameFrom(h, 0));
            return false;
        }
        entry.name = NameFrom(h, 4);
        return true;
    }
    if (type == kTypeList && HeaderByte(h, 3) == kListNameMarker) {
        if (first >= 'A' && first <= 'Z')
            entry.name = NameFrom(h, 4);
        else if (first <= 6)
            entry.name = "L" + std::to_string(m_nModel == kTI73 ? first : first + 1);
        else
            return false;
        entry.type = GTICatalogType::kList;
        return true;
    }
    // The bytes 0 to 9 stand for the matrices A to J, so 2 gives C. The TI-73 gets no matrix
    // entries.
    if (type == kTypeMatrix && first <= 9 && m_nModel != kTI73) {
        entry.type = GTICatalogType::kMatrix;
        entry.name = std::string(1, static_cast<char>('A' + first));
        return true;
    }
    // The bytes 16 to 24 become Y1 to Y9, and 25 becomes Y0, which the subtraction alone would
    // call Y10.
    if (type == kTypeFunction && first >= 16 && first <= 25) {
        entry.type = GTICatalogType::kFunction;
        entry.name = first == 25 ? "Y0" : "Y" + std::to_string(first - 15);
        return true;
    }
    return false;
}

int GTICalculatorSourceZ80::GetList(GTICatalogEntry entry, std::vector<double>* values)
{
    if (!AssertCheck(m_pDeviceIO != nullptr && values != nullptr, "GSource/GTICalculatorSourceZ80",
                     __LINE__))
        return -1;
    m_pDeviceIO->ClearIO();
    // The entry is a copy, so padding it leaves the catalog alone. The request reads up to byte 10
    // of the header, which a shorter entry would not have.
    entry.rawBytes.resize(kHeaderBytes, '\0');
    const auto* header = reinterpret_cast<const uint8_t*>(entry.rawBytes.data());
    int result = RequestAndAcknowledge(MakeRequestData(0, 0, header, false),
                                       "Trying to read RTS - ReadPacket returned an error.\n");
    GTIPacket packet;
    if (result != -1)
        result = ReceiveDataPacket(&packet, "Trying to read XDP - ReadPacket returned an error.\n");
    // Kept apart from the link result so that a short list is still acknowledged, completing the
    // exchange, before -1 is returned. The values that were decoded stay with the caller.
    bool whole = true;
    if (result != -1)
        whole = DecodeList(packet, values);
    if (result != -1)
        result = SendACK();
    return whole ? result : -1;
}

bool GTICalculatorSourceZ80::DecodeList(const GTIPacket& packet, std::vector<double>* values)
{
    const size_t count = packet.DataByte(0) | packet.DataByte(1) << 8;
    const bool tenBytes = m_nModel == kTI85 || m_nModel == kTI86;
    const size_t elementBytes = tenBytes ? 10 : 9;
    // Taking the smaller of the stated length and the bytes held keeps the loop inside the buffer
    // whichever of them is too large.
    const size_t length = std::min<size_t>(packet.m_nLength, packet.m_Data.size());
    // Two bytes hold the count, the rest whole elements. For three 9-byte elements 29 bytes are
    // needed; if 25 come, (25 - 2) / 9 gives 2, so two values are appended and the answer is
    // false. The test for fewer than 2 bytes prevents the unsigned subtraction from wrapping.
    const size_t present = length < 2 ? 0 : (length - 2) / elementBytes;
    const size_t decoded = std::min(count, present);
    for (size_t i = 0; i < decoded; ++i) {
        const uint8_t* element = packet.m_Data.data() + 2 + elementBytes * i;
        double value = 0.0;
        if (tenBytes)
            DecodeTIReal10(element, &value);
        else
            DecodeTIReal9(element, &value);
        values->push_back(value);
    }
    // An empty list is whole when its two count bytes came. A packet too short for a count also
    // decodes nothing but must fail, hence the length test.
    return length >= 2 && decoded == count;
}

// One refused or failed variable ends the whole receive with -1, though items stored before it
// stay. Success is 1, which lets TryForTransmittedData's caller tell it from the 0 for nothing
// waiting.
int GTICalculatorSourceZ80::ReceiveTransmittedData(std::vector<GTIListData>* items)
{
    while (true) {
        GTIPacket header;
        if (ReadPacket(m_pDeviceIO, &header, 0) == -1) {
            WriteDebugTrace("Trying to read RTS - ReadPacket returned an error.\n");
            return -1;
        }
        if (header.m_nCommandID != GTICommand::kVAR)
            break;
        if (ReceiveOneTransmitted(header, items) == -1)
            return -1;
    }
    return SendACK() == -1 ? -1 : 1;
}

int GTICalculatorSourceZ80::ReceiveOneTransmitted(const GTIPacket& header,
                                                  std::vector<GTIListData>* items)
{
    GTIListData item;
    // The name is checked before anything is acknowledged, so a refused variable gets the CHK
    // reply and its data are never asked for.
    if (!NameTransmittedVariable(header, &item.name)) {
        WriteDebugTrace("Invalid data type or variable name.\n");
        SendCHK();
        return -1;
    }
    // The order is the handshake: acknowledge the header, signal clear to send, and wait for the
    // calculator's acknowledgement. Only then is the data packet read.
    int result = SendACK();
    if (result != -1)
        result = SendCTS();
    if (result != -1)
        result = GetACK();
    if (result == -1)
        return -1;
    GTIPacket data;
    bool whole = true;
    result = ReadPacket(m_pDeviceIO, &data, 0);
    if (result == -1)
        WriteDebugTrace("Trying to read XDP - ReadPacket returned an error.\n");
    else
        whole = DecodeList(data, &item.values);
    // The item is stored with whatever values were decoded, possibly none; the return value alone
    // tells whether they are complete.
    items->push_back(item);
    if (result != -1)
        result = SendACK();
    return whole ? result : -1;
}

bool GTICalculatorSourceZ80::NameTransmittedVariable(const GTIPacket& packet,
                                                     std::string* name) const
{
    const uint8_t type = packet.DataByte(2);
    if (m_nModel == kTI82) {
        const uint8_t number = packet.DataByte(4);
        // The length test matters because a missing byte reads as 0, which would otherwise pass as
        // a valid number and name the list L1. Numbers 0 to 6 give L1 to L7.
        if (packet.m_nLength < 5 || type != kTypeList || packet.DataByte(3) != kListNameMarker ||
            number > 6)
            return false;
        *name = "L" + std::to_string(number + 1);
        return true;
    }
    if (m_nModel == kTI85) {
        // The TI-85 puts the name's length in byte 3 and its characters from byte 4 on, so a name
        // of five characters needs a header of at least 9 bytes.
        const size_t nameLength = packet.DataByte(3);
        // The name must lie whole within the header.
        if (type != kTI85TypeList || !IsLetter(packet.DataByte(4)) ||
            4 + nameLength > packet.m_nLength)
            return false;
        name->clear();
        for (size_t i = 0; i < nameLength; ++i)
            *name += static_cast<char>(packet.DataByte(4 + i));
        return true;
    }
    // Other models are asked for their lists through GetList, so nothing they send unasked is
    // accepted here.
    return false;
}

std::vector<uint8_t> GTICalculatorSourceZ80::MakeRequestData(uint16_t size, uint8_t type,
                                                             const uint8_t* header,
                                                             bool withChecksum)
{
    // Eight name bytes reach to h[10], the last byte a catalog entry keeps, so a header passed in
    // must hold all 11.
    return RequestData(size, type, header, 8, withChecksum);
}

std::vector<uint8_t> GTICalculatorSourceZ80::MakeShortRequestData(uint16_t size, uint8_t type,
                                                                  const uint8_t* header,
                                                                  bool withChecksum)
{
    return RequestData(size, type, header, 2, withChecksum);
}
