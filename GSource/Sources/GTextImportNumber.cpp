#include "GSource/Sources/GTextImportNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GWholeNumberText.h"
#include "Pace/PACEDigit.h"

namespace {

// A field whose first characters can only begin a plain decimal number: from_chars reads it
// exactly as the general rule does (it takes neither a leading "+" nor blanks, and with a digit
// or a point first never reads "inf", "nan" or hexadecimal).
bool StartsPlainNumber(std::string_view field)
{
    std::size_t at = field.size() > 0 && field[0] == '-' ? 1 : 0;
    if (at < field.size() && field[at] == '.')
        ++at;
    return at < field.size() && PACE::IsDigit(field[at]);
}

// A plain decimal number taken apart: its digits as an integer, and the power of ten that
// scales them.
struct DecimalParts {
    bool negative = false;
    bool exponentWritten = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// An integer of 64 bits holds any 19 decimal digits.
constexpr std::ptrdiff_t kMostDigits = 19;
// An exponent this large is far outside the exact range anyway.
constexpr int kLargestExponentRead = 9999;

// Reads the digits from at on into the parts; where they end.
const char* ReadDigits(const char* at, const char* end, DecimalParts* parts)
{
    for (; at < end && PACE::IsDigit(*at); ++at)
        parts->digits = parts->digits * 10 + static_cast<std::uint64_t>(*at - '0');
    return at;
}

// Reads an exponent ("e", an optional sign, digits) from at on into the parts; where it ends,
// or nullptr when it is not a complete exponent.
const char* ReadExponent(const char* at, const char* end, DecimalParts* parts)
{
    ++at;
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+'))
        ++at;
    if (at == end || !PACE::IsDigit(*at))
        return nullptr;
    int written = 0;
    for (; at < end && PACE::IsDigit(*at); ++at) {
        if (written > kLargestExponentRead)
            return nullptr;
        written = written * 10 + (*at - '0');
    }
    parts->exponent += negative ? -written : written;
    return at;
}

// Reads the plain decimal number that starts at at: a "-" or nothing, digits with at most one
// point (a "." or the other decimal point) among or before them, and an exponent or nothing.
// Where it ends, or nullptr when there is none or it has more digits than the parts hold.
const char* ScanDecimal(const char* at, const char* end, char otherPoint, DecimalParts* parts)
{
    parts->negative = at < end && *at == '-';
    if (parts->negative)
        ++at;
    const char* const first = at;
    at = ReadDigits(at, end, parts);
    std::ptrdiff_t digitCount = at - first;
    if (at < end && (*at == '.' || (otherPoint != 0 && *at == otherPoint))) {
        const char* const fraction = at + 1;
        at = ReadDigits(fraction, end, parts);
        parts->exponent = -static_cast<int>(at - fraction);
        digitCount += at - fraction;
    }
    if (digitCount == 0 || digitCount > kMostDigits)
        return nullptr;
    if (at < end && (*at == 'e' || *at == 'E')) {
        parts->exponentWritten = true;
        return ReadExponent(at, end, parts);
    }
    return at;
}

// ---- Eight characters at a time ----
// Most fields hold a number of a few digits before and after the point. Those digits are found
// and converted eight characters at a time, without a branch per character.

constexpr std::uint64_t kEachByte = GDecimalReader::kEachByte;

// The value of the first count (0 to 7) characters, all digits.
std::uint64_t LeadingDigitsValue(std::uint64_t eight, int count)
{
    if (count == 0)
        return 0;
    // Digits as values, moved to the top so that the bytes shifted in stand for leading zeros.
    std::uint64_t digits = (eight - 0x30 * kEachByte) << (8 * (8 - count));
    digits = digits * 10 + (digits >> 8);
    digits = (((digits & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
              (((digits >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
             32;
    return static_cast<std::uint32_t>(digits);
}

constexpr std::uint64_t kPowersOfTenBelowEight[] = {1,     10,     100,     1000,
                                                    10000, 100000, 1000000, 10000000};

// A number of at most seven digits before and seven after its point, without an exponent, read
// eight characters at a time: where it ends, or nullptr when it is not such a number (or fewer
// than 24 characters are left to look at), which ScanDecimal then reads.
const char* ScanShortDecimal(const char* at, const char* end, char otherPoint, DecimalParts* parts)
{
    constexpr std::ptrdiff_t kLookedAt = 24;
    if (std::endian::native != std::endian::little || end - at < kLookedAt)
        return nullptr;
    parts->negative = *at == '-';
    at += parts->negative ? 1 : 0;
    const std::uint64_t whole = GDecimalReader::LoadEight(at);
    const int wholeDigits = GDecimalReader::LeadingDigitCount(whole);
    if (wholeDigits == 8)
        return nullptr;
    parts->digits = LeadingDigitsValue(whole, wholeDigits);
    at += wholeDigits;
    int fractionDigits = 0;
    if (*at == '.' || (otherPoint != 0 && *at == otherPoint)) {
        ++at;
        const std::uint64_t fraction = GDecimalReader::LoadEight(at);
        fractionDigits = GDecimalReader::LeadingDigitCount(fraction);
        if (fractionDigits == 8)
            return nullptr;
        parts->digits = parts->digits * kPowersOfTenBelowEight[fractionDigits] +
                        LeadingDigitsValue(fraction, fractionDigits);
        at += fractionDigits;
    }
    if (wholeDigits + fractionDigits == 0 || *at == 'e' || *at == 'E')
        return nullptr;
    parts->exponent = -fractionDigits;
    return at;
}

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// The correctly rounded value when the digits and the power of ten are both held exactly by a
// double: one multiplication or division then rounds once, as a full conversion would.
inline bool ExactValue(const DecimalParts& parts, double* value)
{
    if (parts.digits > kLargestExactInteger || parts.exponent > kLargestExactPower ||
        parts.exponent < -kLargestExactPower)
        return false;
    const double digits = static_cast<double>(parts.digits);
    const double magnitude = parts.exponent >= 0 ? digits * kExactPowersOfTen[parts.exponent]
                                                 : digits / kExactPowersOfTen[-parts.exponent];
    *value = parts.negative ? -magnitude : magnitude;
    return true;
}

// The whole field read by from_chars, for the numbers the exact shortcut does not cover.
bool ConvertWholeField(std::string_view field, double* value)
{
    const char* end = field.data() + field.size();
    const auto result = std::from_chars(field.data(), end, *value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool HasImportNumberForm(std::string_view field, char otherPoint)
{
    if (otherPoint == 0 || field.find(otherPoint) == std::string_view::npos ||
        field.find('.') != std::string_view::npos)
        return IsWholeDecimalNumber(WithoutNumberBlanks(field));
    // A point that may stand in a number anyway changes what its replacement means.
    if (PACE::IsDigit(otherPoint) ||
        std::string_view("+-eE").find(otherPoint) != std::string_view::npos ||
        kNumberBlanks.find(otherPoint) != std::string_view::npos)
        return true;
    std::string pointed(field);
    std::replace(pointed.begin(), pointed.end(), otherPoint, '.');
    return IsWholeDecimalNumber(WithoutNumberBlanks(pointed));
}

bool ParseImportNumber(std::string_view field, double* value)
{
    const std::string_view number = WithoutNumberBlanks(field);
    if (ReadWholeImportNumber(number, value))
        return true;
    // A "+", or a value a cell cannot hold as written (a text then): the rule by which a typed
    // or pasted text becomes a number.
    return ParseCellNumber(number, value);
}

bool ReadWholeImportNumber(std::string_view field, double* value)
{
    if (!StartsPlainNumber(field))
        return false;
    const char* const end = field.data() + field.size();
    DecimalParts parts;
    double read = 0.0;
    const bool exact = ScanDecimal(field.data(), end, 0, &parts) == end && ExactValue(parts, &read);
    if (!exact && !ConvertWholeField(field, &read))
        return false;
    if (!IsHeldAsWritten(read))
        return false;
    // -0 is read as 0, as the general rule reads it.
    *value = ClampDoubleMagnitude(read);
    return true;
}

const char* ScanImportNumber(const char* at, const char* end, char otherPoint, double* value,
                             int* places, bool* exponent)
{
    DecimalParts parts;
    const char* after = ScanShortDecimal(at, end, otherPoint, &parts);
    if (after == nullptr) {
        parts = DecimalParts{};
        after = ScanDecimal(at, end, otherPoint, &parts);
    }
    double read = 0.0;
    if (after == nullptr || !ExactValue(parts, &read) || !IsHeldAsWritten(read))
        return nullptr;
    *value = ClampDoubleMagnitude(read);
    if (places != nullptr)
        *places = std::max(-parts.exponent, 0);
    if (exponent != nullptr)
        *exponent = parts.exponentWritten;
    return after;
}
