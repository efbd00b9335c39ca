// The calculator link's packet layer and model tables: the command bytes, the routines that
// put headers and packets on any open cable (serial, black link or USB link device) and read
// them back, and what the application knows of each calculator model. Free functions without
// state.
//
// On the wire a packet is: machine id, command id, data length (two bytes, low first), then,
// for a data packet, the data bytes and their 16-bit sum (two bytes, low first). A packet
// without data is the bare header.
//
// Results are -1 for failure, otherwise the cable's last answer (0 or 1), which callers treat
// alike. Every routine needs a cable that is open and a packet record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Sources/GTIPacket.h"

class GDeviceIO;

// Command bytes of the link shared by every calculator family.
namespace GTICommand {
inline constexpr uint8_t kCTS = 0x09;  // clear to send
inline constexpr uint8_t kACK = 0x56;  // acknowledgement
inline constexpr uint8_t kCHK = 0x5A;  // checksum error: send the packet again
inline constexpr uint8_t kRDY = 0x68;  // ready check
inline constexpr uint8_t kSCR = 0x6D;  // screen request
inline constexpr uint8_t kCNT = 0x78;  // continue
inline constexpr uint8_t kEOT = 0x92;  // end of transmission; its length is read as 0
inline constexpr uint8_t kVAR = 0x06;  // a variable's header (traced as RTS)
inline constexpr uint8_t kXDP = 0x15;  // a variable's data
inline constexpr uint8_t kREQ = 0xA2;  // a request for a variable or the directory
}  // namespace GTICommand

// The model byte that stands for any model during the calculator check.
inline constexpr uint8_t kTIAnyModel = 0xFF;
// The machine id with which the CBL side of a CBL exchange answers.
inline constexpr uint8_t kTICBLLinkMachineID = 0x19;

// Writes the four header bytes.
int SendHeader(GDeviceIO* cable, const GTIPacket* packet);
// Reads four header bytes into the packet; a failed read leaves the length 0.
int ReceiveHeader(GDeviceIO* cable, GTIPacket* packet);
// The header, then the data and checksum bytes in pieces of at most 4 bytes, each after a
// 50 ms pause. A buffer shorter than the length and checksum is refused before any byte goes.
int SendPacket(GDeviceIO* cable, const GTIPacket* packet);
// A header and, when it announces data, the data and the checksum, which must match the data.
// The buffer grows to at least minimumCapacity bytes, and to the length when that is larger;
// the data read stay in it even when the checksum differs.
int ReadPacket(GDeviceIO* cable, GTIPacket* packet, int minimumCapacity);

// Makes the packet's data these bytes, followed by their checksum, and sets its length.
void SetTIPacketData(GTIPacket* packet, const std::vector<uint8_t>& data);

// The machine id the computer sends to a model; 0, with a failed assertion, for a byte that
// names no model.
uint8_t MachineIDForModel(uint8_t model);
// The name of a model byte, of a machine id sent to a model, or "CBLLink" for 0x19; empty for
// any other byte.
std::string GetTIModelDisplayName(uint8_t model);
// Whether the calculator check greets the model with a ready check (else a screen request);
// false for bytes that name no model.
bool IsReadyCheckModel(uint8_t model);
bool Is68kCalculatorModel(uint8_t model);
bool IsXandelModel(uint8_t model);
bool IsCBLModel(uint8_t model);

// Lower-case hexadecimal digits of the value, two at least: 5 gives "05", 171 gives "ab".
std::string FormatHexByte(int16_t value);
