// The command exchange with a CBL or CBL 2 unit (and the Xandel interface reached like one):
// the computer plays the calculator, sends the unit a list of numbers as a command and asks it
// for a list as the answer. Every packet sent carries machine id 0x89; every ACK, CTS and VAR
// accepted must come from 0x19 (the answer's data packet is taken as it comes). Numbers travel
// as 13-character texts.
//
// List data (an XDP packet's data, both ways): the element count n (two bytes, low first), two
// zero bytes, n elements of 13 characters, and, in lists the computer sends, a final zero.
//
// Exchanges answer -1 on failure, otherwise the cable's last answer (0 or 1). Free functions
// without state, acting on an open cable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Sources/GTIPacket.h"

class GDeviceIO;

// The machine id the computer sends to a CBL unit.
inline constexpr uint8_t kTICBLComputerMachineID = 0x89;
// The bytes of one number text.
inline constexpr int kCBLNumberLength = 13;

// The command list's variable header, ACK, CTS and ACK, the list's data, ACK, EOT and ACK.
// Each step runs only while all before it succeeded.
int SendCBLCommand(GDeviceIO* cable, const std::vector<double>& command);
// Requests the answer list and appends its values; -1 when a step failed or an element could
// not be read (the values before it stay).
int ReceiveCBLList(GDeviceIO* cable, std::vector<double>* values);
// The XDP packet of the list. -1 without sending anything when the list is empty, too long for
// one packet, or holds a value whose integer text needs more than six characters.
int SendCBLListData(GDeviceIO* cable, const std::vector<double>& values);

// Appends the list's elements; false at an element that does not begin with a blank or that
// reaches past the packet's data (the values before it stay).
bool ParseCBLList(const GTIPacket& packet, std::vector<double>* values);

// The value right-aligned in six characters, then ".000000"; empty when it needs more than six.
std::string EncodeCBLNumber(int value);
// A received text: blank, sign, digit, point, five digits, exponent letter, sign, two digits.
// The sign, digits and exponent are read by the standard decimal conversion; text that is not
// a number reads as 0. Answers 0.
int DecodeCBLNumber(const uint8_t* text, double* value);
// A buffer of `length` bytes copied from `bytes` (zeros without), followed by their 16-bit sum
// (low byte first) when asked.
std::vector<uint8_t> MakeCBLPacketData(int16_t length, const uint8_t* bytes, bool withChecksum);

// A device number as an integer, truncated toward zero: false for one that is not finite or
// lies outside the 32-bit range.
bool CBLIntegerFromValue(double value, int32_t* integer);

// The link steps, each on one bare header.
int SendCBLAck(GDeviceIO* cable);
int SendCBLCts(GDeviceIO* cable);
int SendCBLEot(GDeviceIO* cable);
int ExpectCBLAck(GDeviceIO* cable);
int ExpectCBLCts(GDeviceIO* cable);
// A whole packet, which must be a VAR from 0x19; its data are dropped.
int ExpectCBLVar(GDeviceIO* cable);
