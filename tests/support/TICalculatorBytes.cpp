/*
 * Turns numbers, names and lists into the byte strings that calculators exchange. The three real
 * formats share one digit extraction and packing and differ only in how they store sign and
 * exponent. Larger structures are joined from smaller ones, with Word writing the 16-bit fields:
 * low byte first for link headers, checksums and Z80 data, high byte first for 68k data.
 */
#include "tests/support/TICalculatorBytes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The 14 digits and decimal exponent of the value, as the calculators keep them.
void Digits(double value, int digits[14], int* exponent)
{
    // One digit before the point and 13 after give the 14 digits: 1234.5 prints as
    // 1.2345000000000e+03, so the digits start 1, 2, 3, 4, 5 and the exponent is 3. The value must
    // be finite, because the scan below ends only at the 'e'.
    char text[32];
    std::snprintf(text, sizeof text, "%.13e", std::fabs(value));
    int count = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p - '0';
    }
    *exponent = value == 0.0 ? 0 : std::atoi(p + 1);
}

// The 14 digits packed two a byte.
std::string DigitBytes(const int digits[14])
{
    std::string bytes;
    // The first digit of each pair takes the high half: 2 and 5 make 0x25.
    for (int i = 0; i < 14; i += 2)
        bytes += static_cast<char>(digits[i] << 4 | digits[i + 1]);
    return bytes;
}

std::string Word(int value, bool bigEndian)
{
    const char low = static_cast<char>(value & 0xFF);
    const char high = static_cast<char>(value >> 8 & 0xFF);
    return bigEndian ? std::string{high, low} : std::string{low, high};
}

}  // namespace

std::string TIBytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string TIHeaderBytes(uint8_t machineID, uint8_t command, uint16_t length)
{
    return std::string{static_cast<char>(machineID), static_cast<char>(command)} +
           Word(length, false);
}

std::string TIPacketBytes(uint8_t machineID, uint8_t command, const std::string& data)
{
    // The checksum covers the data only, not the header. Reading the bytes as unsigned makes 0xFF
    // add 255; data 0x10, 0x27 gives 0x37, sent as 0x37, 0x00.
    int sum = 0;
    for (unsigned char byte : data)
        sum += byte;
    return TIHeaderBytes(machineID, command, static_cast<uint16_t>(data.size())) + data +
           Word(sum & 0xFFFF, false);
}

std::string TIReal9Bytes(double value)
{
    int digits[14];
    int exponent = 0;
    Digits(value, digits, &exponent);
    // The sign has its own byte and the exponent is offset by 0x80: -25 gives 0x80, 0x81, 0x25 and
    // six zero bytes. Exponents must lie within -128 to 127 to fit.
    return std::string{static_cast<char>(value < 0 ? 0x80 : 0),
                       static_cast<char>(exponent + 0x80)} +
           DigitBytes(digits);
}

std::string TIReal10Bytes(double value)
{
    int digits[14];
    int exponent = 0;
    // The exponent is a 16-bit word offset by 0xFC00, low byte first: 25 has exponent 1 and gives
    // 0x00, 0x01, 0xFC, 0x25 and six zero bytes.
    Digits(value, digits, &exponent);
    return std::string(1, static_cast<char>(value < 0 ? 0x80 : 0)) +
           Word((exponent + 0xFC00) & 0xFFFF, false) + DigitBytes(digits);
}

std::string TI68kRealBytes(double value)
{
    int digits[14];
    int exponent = 0;
    Digits(value, digits, &exponent);
    // Sign and exponent share one word: -25 gives 0x4001 | 0x8000 = 0xC001. A double's exponent is
    // far too small to reach the sign bit.
    const int word = (exponent + 0x4000) | (value < 0 ? 0x8000 : 0);
    return Word(word, true) + DigitBytes(digits);
}

std::string Z80HeaderBytes(uint8_t type, const std::string& nameBytes, uint16_t size)
{
    std::string name = nameBytes;
    // Shorter names are padded and longer ones cut, so the header is always 2 + 1 + 8 = 11 bytes.
    name.resize(8, '\0');
    return Word(size, false) + std::string(1, static_cast<char>(type)) + name;
}

std::string Z80ListBytes(const std::vector<double>& values, bool tenByteReals)
{
    std::string bytes = Word(static_cast<int>(values.size()), false);
    for (double value : values)
        bytes += tenByteReals ? TIReal10Bytes(value) : TIReal9Bytes(value);
    return bytes;
}

std::string TI68kDirectoryEntry(const std::string& name, uint8_t type)
{
    std::string padded = name;
    padded.resize(8, '\0');
    return std::string(4, '\0') + padded + std::string(1, static_cast<char>(type)) +
           std::string(3, '\0');
}

std::string TI68kRealElement(double value) { return TI68kRealBytes(value) + "\x23"; }

std::string TI68kIntegerElement(uint64_t magnitude, bool negative)
{
    std::string bytes;  // least significant first: the byte below the count is the highest
    // 300 gives 0x2C, 0x01, then the count 2 and the tag 0x1F. Zero has no magnitude bytes, only
    // the count 0 and the tag.
    for (uint64_t rest = magnitude; rest != 0; rest >>= 8)
        bytes += static_cast<char>(rest & 0xFF);
    return bytes + static_cast<char>(bytes.size()) + static_cast<char>(negative ? 0x20 : 0x1F);
}

std::string TI68kListExpression(const std::vector<std::string>& elements)
{
    std::string bytes = "\xE5";
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        bytes += *element;
    return bytes + "\xD9";
}

std::string TI68kRealList(const std::vector<double>& values)
{
    std::vector<std::string> elements;
    for (double value : values)
        elements.push_back(TI68kRealElement(value));
    return TI68kListExpression(elements);
}

std::string TI68kListVariable(const std::string& expression)
{
    return Word(static_cast<int>(expression.size()), true) + expression;
}

std::string TI68kDataVariable(const std::vector<std::pair<int, std::string>>& columns,
                              const std::vector<std::pair<int, std::string>>& titles)
{
    // The size put in front at the end counts the whole body, closing byte included, while each
    // column's length counts its expression alone.
    std::string body = std::string(1, '\0') + static_cast<char>(columns.size());
    for (const auto& [number, expression] : columns)
        body += static_cast<char>(number) + Word(static_cast<int>(expression.size()), true) +
                expression;
    body += std::string(1, '\0') + static_cast<char>(titles.size());
    for (const auto& [number, text] : titles)
        body += static_cast<char>(number) + std::string(4, '\0') + text + std::string(2, '\0');
    body += "\xDC";
    return Word(static_cast<int>(body.size()), true) + body;
}
