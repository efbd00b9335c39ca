/*
 * Reads the directory, lists and data variables of a 68k calculator over the link. UpdateCatalog
 * turns directory packets into catalog entries named folder\name, and those names are what a later
 * fetch sends back as its request. Lists and data variables share one fetch loop, which hands each
 * packet to a decoder that checks positions against the packet's real length before reading them.
 * Data variables become parallel vectors of column names, values and units, with gaps filled so
 * that one index means one column in all three.
 */
#include "GSource/Sources/GTICalculatorSource68k.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GByteWords.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIO.h"
#include "GSource/Sources/GTICBLDataRequest.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTIListData.h"
#include "GSource/Sources/GTINumberEncodings.h"

namespace {

constexpr const char* kSourceName = "GSource/GTICalculatorSource68k";

// These five are compared with byte 12 of a directory entry; the two request types after them go
// the other way, into byte 4 of a request.
constexpr uint8_t kTypeList = 0x04;
constexpr uint8_t kTypeMatrix = 0x06;
constexpr uint8_t kTypeDataVariable = 0x0A;
constexpr uint8_t kTypeFunction = 0x13;
constexpr uint8_t kTypeFolder = 0x1F;
constexpr uint8_t kDirectoryRequestType = 0x19;
constexpr uint8_t kVariableRequestType = 0x04;

constexpr size_t kNameStart = 4;
constexpr size_t kNameBytes = 8;
constexpr size_t kTypeByte = 12;
// A folder and a name have at most 8 bytes each, which with the backslash between them makes 17.
constexpr size_t kLongestEntryName = 17;
constexpr size_t kFirstPacketPrefix = 4;
constexpr uint8_t kListTag = 0xD9;
constexpr int kLargestColumn = 127;

// A position past the end reads as 0, so a packet that is too short yields an empty name or type
// 0, and MakeCatalogEntry turns type 0 away.
uint8_t RawByte(const std::string& raw, size_t index)
{
    return index < raw.size() ? static_cast<uint8_t>(raw[index]) : 0;
}

// The name in the entry's name bytes, up to the first zero.
std::string EntryName(const std::string& raw)
{
    std::string name;
    for (size_t i = kNameStart; i < kNameStart + kNameBytes && RawByte(raw, i) != 0; ++i)
        name += static_cast<char>(RawByte(raw, i));
    return name;
}

// The data a packet really holds: its length, within its buffer.
size_t DataLength(const GTIPacket& packet)
{
    // The announced length and the buffer can differ; taking the smaller keeps the decoders from
    // reading beyond either.
    return std::min<size_t>(packet.m_nLength, packet.m_Data.size());
}

// The big-endian word at the position.
size_t Word(const uint8_t* data, size_t position)
{
    // The bytes 0x01 0x2C give 300. The caller must have checked that both bytes lie within the
    // data.
    return static_cast<size_t>(data[position] << 8 | data[position + 1]);
}

// A list expression of `size` bytes at `start`, whose last byte is the list tag: its elements
// are read from the byte before the tag, within the expression only.
bool ReadListExpression(const uint8_t* data, size_t start, size_t size, std::vector<double>& values)
{
    // The caller has already made sure that the whole expression lies within the packet. With a
    // size of 10 the tag is at offset 9 and reading starts at offset 8.
    if (size < 2 || data[start + size - 1] != kListTag)
        return false;
    return Read68kListElements(data + start, size, static_cast<long>(size - 2), values);
}

struct Title {
    int column;
    std::string text;
};

// The title section: q, the last list tag at or before `textEnd`, is followed by a byte that
// must be 0 or have its top bit set, the number of records, then the records: a column number,
// four further bytes, the text to a zero byte (or to `textEnd`), one byte more. False when the
// section is unsupported or reaches past `last`, the variable's last byte.
bool ReadTitles(const uint8_t* data, size_t textEnd, size_t last, std::vector<Title>* titles)
{
    size_t q = textEnd;
    while (q > 0 && data[q] != kListTag)
        --q;
    // The marker and the count are at q + 1 and q + 2, so both must lie within the variable before
    // they are read.
    if (q + 2 > last)
        return false;
    const uint8_t marker = data[q + 1];
    if (marker >= 1 && marker <= kLargestColumn)
        return false;
    const int count = data[q + 2];
    size_t record = q + 3;
    for (int i = 0; i < count; ++i) {
        // Covers the column number, the four further bytes and the first byte of the text.
        if (record + 5 > last)
            return false;
        const int column = data[record];
        if (column > kLargestColumn)
            return false;
        std::string text;
        size_t p = record + 5;
        while (p < textEnd && data[p] != 0)
            text += static_cast<char>(data[p++]);
        titles->push_back({column, text});
        // Steps over the zero and the byte after it. A record at 20 with the text "ab" has its
        // text at 25 and 26 and its zero at 27, so the next record starts at 29.
        record = p + 2;
    }
    return true;
}

// Names and values are added only as a pair, which keeps the two vectors the same length.
void AppendColumn(GTICBLDataRequest* request, int number, std::vector<double> values)
{
    request->columnNames.push_back(GTICalculatorSource68k::MakeColumnName(number));
    request->values.push_back(std::move(values));
}

}  // namespace

// Lays out four zero bytes, the type, the name's length and the name. For an 8-character name the
// caller passes length 14, and byte 5 becomes 8. A name shorter than its room is followed by
// zeros, a longer one is cut, and a length below 6 leaves no place for either field.
std::vector<uint8_t> Make68kRequestData(int16_t length, uint8_t type, const char* name,
                                        bool withChecksum)
{
    const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
    // At least 5 bytes, so that the type can be written even for a shorter length; the resize
    // further down cuts the buffer back.
    std::vector<uint8_t> data(std::max<size_t>(size, 5), 0);
    data[4] = type;
    if (name != nullptr && size >= 6) {
        const size_t nameLength = size - 6;
        data[5] = static_cast<uint8_t>(nameLength);
        const size_t given = std::min(nameLength, std::strlen(name));
        std::copy(name, name + given, data.begin() + 6);
    }
    data.resize(size);
    if (withChecksum) {
        unsigned char low = 0;
        unsigned char high = 0;
        // Summed before the two checksum bytes are added, so that they do not count themselves.
        SplitWordToBytes(SumBytes16(reinterpret_cast<const char*>(data.data()),
                                    static_cast<unsigned short>(data.size())),
                         &low, &high);
        data.push_back(low);
        data.push_back(high);
    }
    return data;
}

GTICalculatorSource68k::GTICalculatorSource68k() = default;

GTICalculatorSource68k::GTICalculatorSource68k(GStdObject* source) : GTICalculatorSource(source) {}

GTICalculatorSource68k::GTICalculatorSource68k(int32_t type, GStdObject* parent)
    : GTICalculatorSource(type, parent)
{}

GTICalculatorSource68k::~GTICalculatorSource68k() = default;

std::string GTICalculatorSource68k::GetClassName() { return "GTICalculatorSource68k"; }

GUndoObject::Deleter GTICalculatorSource68k::GetUndoDataDeleter() { return nullptr; }

int32_t GTICalculatorSource68k::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kTICalc_GetLIST:
        // data: GTIListData*
        return GetCatalogList(static_cast<GTIListData*>(data));
    case GSourceMsg::kTICalc_GetCBLDATA: {
        // data: GTICBLDataRequest*
        auto* request = static_cast<GTICBLDataRequest*>(data);
        // A missing request and an unknown name both end as null here and answer 0, which keeps
        // them apart from a failed transfer's -1.
        const GTICatalogEntry* entry =
            request != nullptr ? FindCatalogEntry(GTICatalogType::kCBLData, request->itemName)
                               : nullptr;
        if (entry == nullptr)
            return 0;
        return GetCBLData(*entry, request) == -1 ? -1 : 1;
    }
    case GSourceMsg::kDDK_DeveloperMessage2:
        // data: std::stringstream* report, or null
        return WriteFirstList(static_cast<std::stringstream*>(data));
    default: return GTICalculatorSource::Message(message, data);
    }
}

int GTICalculatorSource68k::ReservedOperation1(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation2(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation3(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation4(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation5(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation6(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation7(void* item) { return item == nullptr ? -1 : 0; }
int GTICalculatorSource68k::ReservedOperation8(void* item) { return item == nullptr ? -1 : 0; }

// Finishes one data packet: acknowledges it, reads the header that follows and acknowledges that
// too. *ended is set only when that header arrived, so after a failure the caller must go by the
// result. A header from another machine id ends the transfer just as EOT does.
int GTICalculatorSource68k::AcknowledgeAndContinue(bool* ended)
{
    int result = SendACK();
    GTIPacket next;
    if (result != -1)
        result = ReceiveHeader(m_pDeviceIO, &next);
    if (result != -1) {
        // A CNT from the calculator means that more follows.
        *ended = next.m_nCommandID == GTICommand::kEOT || next.m_nMachineID != m_nModel;
        result = SendACK();
    }
    return result;
}

int GTICalculatorSource68k::UpdateCatalog(uint8_t)
{
    // The check gets a copy, so the answer of the calculator cannot change the source's model
    // here.
    uint8_t model = m_nModel;
    if (DetectCalculator(nullptr, &model, m_pDeviceIO) == -1)
        return -1;
    m_pDeviceIO->ClearIO();
    int result = RequestAndAcknowledge(Make68kRequestData(7, kDirectoryRequestType, nullptr, false),
                                       "Trying to read RTS - ReadPacket returned an error.\n");
    // Done after the check, so an unanswered check keeps the old catalog, whereas a refused
    // request leaves it empty. If the transfer breaks off later, the entries read up to then stay
    // although the result is -1.
    m_Catalog.clear();
    // Lives across the packets: a folder entry sets it, and the entries after it take it as their
    // prefix until the next folder entry.
    std::string folder;
    GTIPacket packet;
    bool ended = false;
    while (result != -1 && !ended) {
        result = ReceiveDataPacket(&packet, "Got an error getting XDP\n");
        if (result == -1)
            break;
        if (packet.m_nCommandID == GTICommand::kXDP) {
            GTICatalogEntry entry;
            entry.rawBytes.assign(packet.m_Data.begin(),
                                  packet.m_Data.begin() + static_cast<long>(DataLength(packet)));
            if (MakeCatalogEntry(entry, &folder))
                m_Catalog.push_back(entry);
        }
        // Packets other than XDP are acknowledged as well, and so are entries that were not kept,
        // since the calculator goes on only after the ACK.
        result = AcknowledgeAndContinue(&ended);
    }
    return result;
}

// Answers whether the entry belongs in the catalog. A folder entry answers false but leaves its
// name in *folder, so after the folder main a list abc becomes main\abc. Without a folder the name
// begins with the backslash. The type may already be set when the answer is false.
bool GTICalculatorSource68k::MakeCatalogEntry(GTICatalogEntry& entry, std::string* folder)
{
    const std::string name = EntryName(entry.rawBytes);
    const uint8_t first = RawByte(entry.rawBytes, kNameStart);
    const bool letter = first >= 'A' && first <= 'z';
    switch (RawByte(entry.rawBytes, kTypeByte)) {
    case kTypeList: entry.type = GTICatalogType::kList; break;
    case kTypeMatrix: entry.type = GTICatalogType::kMatrix; break;
    case kTypeDataVariable: entry.type = GTICatalogType::kCBLData; break;
    case kTypeFunction:
        entry.type = GTICatalogType::kFunction;
        // Only functions whose names begin with a small y are listed.
        if (first != 'y')
            return false;
        break;
    case kTypeFolder:
        if (folder != nullptr)
            *folder = name;
        return false;
    default: return false;
    }
    // Functions have passed their own test on the first byte above, so this one is for the other
    // kinds.
    if (entry.type != GTICatalogType::kFunction && !letter)
        return false;
    entry.name = (folder != nullptr ? *folder : std::string()) + "\\" + name;
    return true;
}

int GTICalculatorSource68k::GetList(GTICatalogEntry entry, std::vector<double>* values)
{
    if (values == nullptr)
        return -1;
    return FetchVariable(entry, [&](const GTIPacket& packet, bool first) {
        return DecodeListPacket(packet, values, first);
    });
}

int GTICalculatorSource68k::GetCBLData(GTICatalogEntry entry, GTICBLDataRequest* request)
{
    if (request == nullptr)
        return -1;
    return FetchVariable(entry, [&](const GTIPacket& packet, bool first) {
        return DecodeDataPacket(packet, request, first);
    });
}

// The transfer shared by lists and data variables: one request, then packets until the calculator
// ends it. The decoder sees each packet once and learns whether it is the first, because only the
// first carries the four-byte prefix. What it has stored stays with the caller even when the
// result is -1.
int GTICalculatorSource68k::FetchVariable(const GTICatalogEntry& entry, const PacketDecoder& decode)
{
    if (!AssertCheck(m_pDeviceIO != nullptr, kSourceName, __LINE__))
        return -1;
    m_pDeviceIO->ClearIO();
    const std::string name = entry.name.substr(0, kLongestEntryName);
    // The six bytes ahead of the name in the request are counted in its length.
    const auto length = static_cast<int16_t>(name.size() + 6);
    int result = RequestAndAcknowledge(
        Make68kRequestData(length, kVariableRequestType, name.c_str(), false), nullptr);
    GTIPacket packet;
    bool first = true;
    bool ended = false;
    while (result != -1 && !ended) {
        result = ReceiveDataPacket(&packet, "Trying to read XDP - ReadPacket returned an error.\n");
        if (result == -1)
            break;
        const bool decoded = decode(packet, first);
        first = false;
        result = AcknowledgeAndContinue(&ended);
        // An undecodable packet is still acknowledged before the fetch fails, so the calculator is
        // not left waiting in the middle of a step. If the link itself failed, that error stands
        // and nothing is said about the data type.
        if (result != -1 && !decoded) {
            WriteDebugTrace("List contains unsupported data type.\n");
            result = -1;
        }
    }
    return result;
}

bool GTICalculatorSource68k::DecodeListPacket(const GTIPacket& packet, std::vector<double>* values,
                                              bool first)
{
    const size_t o = first ? kFirstPacketPrefix : 0;
    const size_t length = DataLength(packet);
    // Makes sure of the size word itself before it is read; the second test then covers the bytes
    // it announces. In a first packet the word is at 4 and the expression starts at 6, so a size
    // of 12 needs 18 bytes.
    if (o + 2 > length)
        return false;
    const uint8_t* data = packet.m_Data.data();
    const size_t size = Word(data, o);
    // The variable's bytes follow the size and end with the list tag.
    if (o + 2 + size > length)
        return false;
    return ReadListExpression(data, o + 2, size, *values);
}

// After the prefix come the size word, a byte that is not looked at, the column count and the
// column records; the titles stand behind the columns. Titles are read first, so a failure there
// leaves the request unchanged, while an unsupported column later keeps the columns before it.
bool GTICalculatorSource68k::DecodeDataPacket(const GTIPacket& packet, GTICBLDataRequest* request,
                                              bool first)
{
    const size_t o = first ? kFirstPacketPrefix : 0;
    const size_t length = DataLength(packet);
    if (o + 4 > length)
        return false;
    const uint8_t* data = packet.m_Data.data();
    const size_t size = Word(data, o);
    // The size does not count its own two bytes: with o at 4 and a size of 100 the variable fills
    // 6 to 105.
    const size_t last = o + size + 1;  // the variable's last byte
    const int columns = data[o + 3];
    if (columns == 0 || last >= length)
        return false;
    std::vector<Title> titles;
    if (!ReadTitles(data, o + size, last, &titles))
        return false;
    int lastColumn = 0;
    for (const Title& title : titles) {
        // Gives untitled columns an empty unit. Titles for columns 1 and 4 produce four units, the
        // second and third of them empty.
        for (; lastColumn < title.column - 1; ++lastColumn)
            request->units.emplace_back();
        lastColumn = title.column;
        request->units.push_back(title.text);
    }
    bool supported = true;
    lastColumn = 1;
    size_t record = o + 4;
    for (int i = 0; i < columns && supported; ++i) {
        std::vector<double> values;
        // Each test guards the reads after it: first the three bytes of number and size, then the
        // whole expression. A failed test puts 0 in place of the bytes that may not be read.
        supported = record + 3 <= last;
        const int number = supported ? data[record] : 0;
        const size_t listSize = supported ? Word(data, record + 1) : 0;
        supported = supported && number <= kLargestColumn && record + 3 + listSize <= last + 1 &&
                    ReadListExpression(data, record + 3, listSize, values);
        if (!supported)
            break;
        // Fills skipped numbers with columns that have no values: after column 1, a record for
        // column 4 first adds c2 and c3.
        for (; lastColumn < number - 1; ++lastColumn)
            AppendColumn(request, lastColumn + 1, {});
        AppendColumn(request, number, std::move(values));
        lastColumn = number;
        // The column number and the size word take three bytes, so a record at 8 with a list of 20
        // bytes is followed by one at 31.
        record += listSize + 3;
    }
    // Brings the vectors to one length, also after an unsupported column. Three units and two
    // columns add an empty c3; more columns than units add empty units.
    const size_t wanted = std::max(request->units.size(), request->columnNames.size());
    while (request->columnNames.size() < wanted)
        AppendColumn(request, static_cast<int>(request->columnNames.size()) + 1, {});
    request->units.resize(wanted);
    return supported;
}

std::string GTICalculatorSource68k::MakeColumnName(int number)
{
    return "c" + std::to_string(number);
}
