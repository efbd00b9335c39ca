// Builders of what calculators send, for tests: link headers and packets, the calculators'
// reals, Z80 variable headers and lists, and 68k directory entries, tagged lists and data
// variables. They encode by their own code, independent of the decoders they test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The link's command bytes, written out independently of the core's own table, as the builders
// below are.
namespace TILinkCommandBytes {
inline constexpr uint8_t kVAR = 0x06;
inline constexpr uint8_t kCTS = 0x09;
inline constexpr uint8_t kXDP = 0x15;
inline constexpr uint8_t kACK = 0x56;
inline constexpr uint8_t kRDY = 0x68;
inline constexpr uint8_t kSCR = 0x6D;
inline constexpr uint8_t kCNT = 0x78;
inline constexpr uint8_t kEOT = 0x92;
inline constexpr uint8_t kREQ = 0xA2;
}  // namespace TILinkCommandBytes

// The calculators' type bytes and the machine IDs they send with.
inline constexpr uint8_t kTI83Plus = 0x73;
inline constexpr uint8_t kTI83PlusID = 0x23;
inline constexpr uint8_t kTI89 = 0x98;
inline constexpr uint8_t kTI89ID = 0x08;

std::string TIBytes(std::initializer_list<int> values);

// A bare header, and a data packet with its checksum.
std::string TIHeaderBytes(uint8_t machineID, uint8_t command, uint16_t length = 0);
std::string TIPacketBytes(uint8_t machineID, uint8_t command, const std::string& data);

// Reals: 9 bytes (TI-73 to 83 Plus), 10 bytes (TI-85 and 86), 9 bytes of a 68k list.
std::string TIReal9Bytes(double value);
std::string TIReal10Bytes(double value);
std::string TI68kRealBytes(double value);

// A Z80 variable header: size (low first), type, eight name bytes (zero-padded).
std::string Z80HeaderBytes(uint8_t type, const std::string& nameBytes, uint16_t size = 0);
// Z80 list data: the count (low first), then the reals, 10 bytes each when asked.
std::string Z80ListBytes(const std::vector<double>& values, bool tenByteReals);

// A 68k directory entry: four bytes, the name zero-padded to 8, the type, three more bytes.
std::string TI68kDirectoryEntry(const std::string& name, uint8_t type);
// 68k list elements: a real (tag 0x23) and an integer (tags 0x1F and 0x20).
std::string TI68kRealElement(double value);
std::string TI68kIntegerElement(uint64_t magnitude, bool negative = false);
// A list expression of these elements in list order: the end tag, the elements from the last
// to the first, the list tag 0xD9.
std::string TI68kListExpression(const std::vector<std::string>& elements);
std::string TI68kRealList(const std::vector<double>& values);
// A list variable: its size (big-endian), then the expression.
std::string TI68kListVariable(const std::string& expression);
// A data variable: its size, a byte, the column count, the column records (number, length,
// expression), then the title section (a zero byte, the count, each title record: column,
// four bytes, text, zero, one byte) and a closing byte.
std::string TI68kDataVariable(const std::vector<std::pair<int, std::string>>& columns,
                              const std::vector<std::pair<int, std::string>>& titles);
