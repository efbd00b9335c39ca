#include "GSource/Sources/GTINumberEncodings.h"

#include <charconv>
#include <string>

#include "GSource/Sources/GTILink.h"
#include "Pace/PACENaN.h"

namespace {

constexpr int kDigitBytes = 6;
constexpr int kLargestExponent = 305;
constexpr uint64_t kLargestInteger = 1000000000;

constexpr uint8_t kTagInteger = 0x1F;
constexpr uint8_t kTagNegativeInteger = 0x20;
constexpr uint8_t kTagReal = 0x23;
constexpr uint8_t kTagEndOfList = 0xE5;
constexpr long kRealBytes = 9;

// The quiet NaN that stands for no value in the data world.
double NoValue() { return PACE::GetNaN(); }

bool HasOnlyDecimalDigits(const uint8_t* digits)
{
    for (int i = 0; i < kDigitBytes; ++i) {
        if ((digits[i] >> 4) > 9 || (digits[i] & 0x0F) > 9)
            return false;
    }
    return true;
}

// The real from its parts. The digits are written out as a decimal text with the point after
// the second digit and converted in one step, so the value is the double nearest that text,
// divided by ten (which puts the point after the first digit).
double DecodeReal(bool negative, int exponent, const uint8_t* digits)
{
    if (!HasOnlyDecimalDigits(digits) || exponent > kLargestExponent)
        return NoValue();
    if (exponent < -kLargestExponent)
        return 0.0;
    std::string text = FormatHexByte(digits[0]) + ".";
    for (int i = 1; i < kDigitBytes; ++i)
        text += FormatHexByte(digits[i]);
    text += "e" + std::to_string(exponent);
    double magnitude = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    double value = magnitude / 10.0;
    return negative ? -value : value;
}

bool IsNegative(const uint8_t* bytes) { return (bytes[0] & 0x80) != 0; }

// The magnitude of an integer element whose count byte is at `count`; false when it is larger
// than the limit. The byte just below the count byte is the most significant.
bool ReadMagnitude(const uint8_t* data, long count, uint64_t* magnitude)
{
    *magnitude = 0;
    for (long i = 1; i <= data[count]; ++i) {
        *magnitude = *magnitude * 256 + data[count - i];
        if (*magnitude > kLargestInteger)
            return false;
    }
    return true;
}

}  // namespace

int DecodeTIReal9(const uint8_t* bytes, double* value)
{
    *value = DecodeReal(IsNegative(bytes), static_cast<int>(bytes[1]) - 0x80, bytes + 2);
    return 0;
}

int DecodeTIReal10(const uint8_t* bytes, double* value)
{
    const auto word = static_cast<uint16_t>(bytes[1] | (bytes[2] << 8));
    const auto exponent = static_cast<int16_t>(static_cast<uint16_t>(word - 0xFC00));
    *value = DecodeReal(IsNegative(bytes), exponent, bytes + 3);
    return 0;
}

int Decode68kReal(const uint8_t* bytes, double* value)
{
    const int word = ((bytes[0] << 8) | bytes[1]) & 0x7FFF;
    *value = DecodeReal(IsNegative(bytes), word - 0x4000, bytes + 2);
    return 0;
}

bool Read68kListElements(const uint8_t* data, size_t size, long position,
                         std::vector<double>& values)
{
    if (data == nullptr || position < 0 || static_cast<size_t>(position) >= size)
        return false;
    long p = position;
    while (data[p] != kTagEndOfList) {
        double value = 0.0;
        long next = 0;
        if (data[p] == kTagInteger || data[p] == kTagNegativeInteger) {
            if (p < 1 || p - 1 - data[p - 1] < 0)
                return false;
            uint64_t magnitude = 0;
            if (!ReadMagnitude(data, p - 1, &magnitude))
                return false;
            value = data[p] == kTagNegativeInteger ? -static_cast<double>(magnitude)
                                                   : static_cast<double>(magnitude);
            next = p - 2 - data[p - 1];
        } else if (data[p] == kTagReal) {
            if (p < kRealBytes)
                return false;
            Decode68kReal(data + p - kRealBytes, &value);
            next = p - kRealBytes - 1;
        } else {
            return false;
        }
        values.push_back(value);
        if (next < 0)
            return false;
        p = next;
    }
    return true;
}
