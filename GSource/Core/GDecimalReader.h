// Decimal number texts read as std::from_chars reads them ("." as the point, general format),
// with the same doubles bit for bit, but quickly for the numbers saves write: the digits are
// read eight at a time, and a decimal whose digits a 64-bit word holds and whose power of ten
// is small is converted exactly in one rounded floating operation. Every other text goes to
// from_chars. The reading of the digits and the conversion are inline, so that a loop over
// many numbers keeps its constants in registers.
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Pace/PACEDigit.h"

class GDecimalReader {
public:
    // A decimal split into its parts: the value is digits times ten to the power, negated when
    // negative.
    struct Parts {
        std::uint64_t digits = 0;
        int power = 0;
        bool negative = false;
    };

    // The digits of a decimal before its exponent: whole digits, optionally a point and
    // fraction digits. `digits` is their value when `exact`; otherwise there are too many.
    struct Mantissa {
        std::uint64_t digits = 0;
        int wholeDigits = 0;
        int fractionDigits = 0;
        bool point =
            false;  // a point follows the whole digits (taken even without digits after it)
        bool exact = true;
    };

    // Reads the mantissa at `first` (no sign); the answer is where it ends.
    [[gnu::always_inline]] static const char* ReadMantissa(const char* first, const char* last,
                                                           Mantissa& mantissa);

    // As std::from_chars(first, last, value): the same answer, stop and value for every text.
    static std::from_chars_result Read(const char* first, const char* last, double& value);

    // The correctly rounded value of the parts, when one multiplication or division of exact
    // operands gives it; false otherwise (the caller then converts the text itself).
    static bool ExactValue(const Parts& parts, double& value);

    // Eight characters of a text as one word, the first in the lowest byte.
    static std::uint64_t LoadEight(const char* at)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // How many of the eight characters of a little-endian word, from the first, are digits: a
    // byte below '0' or above '9' gets its top bit set (a borrow or carry out of it only
    // reaches later bytes).
    static int LeadingDigitCount(std::uint64_t word)
    {
        const std::uint64_t notDigit =
            ((word + 0x46 * kEachByte) | (word - 0x30 * kEachByte)) & (0x80 * kEachByte);
        return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
    }

    static constexpr std::uint64_t kEachByte = 0x0101010101010101;

private:
    static constexpr std::uint64_t kPowersOfTen[] = {1,
                                                     10,
                                                     100,
                                                     1000,
                                                     10000,
                                                     100000,
                                                     1000000,
                                                     10000000,
                                                     100000000,
                                                     1000000000,
                                                     10000000000,
                                                     100000000000,
                                                     1000000000000,
                                                     10000000000000,
                                                     100000000000000,
                                                     1000000000000000,
                                                     10000000000000000,
                                                     100000000000000000,
                                                     1000000000000000000,
                                                     10000000000000000000u};
    // The most digits a 64-bit word holds, whatever they are.
    static constexpr int kMostDigits = 19;

    // Powers of ten a double holds exactly.
    static constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr int kLargestExactPower = 22;
    static constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

    // With a long double of 64 significant bits (x86's extended format, its significand in its
    // first eight bytes, little-endian), digits below 2^63 and powers of ten up to 10^27
    // (5^27 < 2^64) are exact too. Elsewhere that step is left out. (Valgrind computes long
    // doubles with a double's precision: under it, that step's values may be a place off.)
    static constexpr bool kHasExtendedPrecision = std::numeric_limits<long double>::digits == 64 &&
                                                  std::endian::native == std::endian::little;
    static constexpr long double kExtendedPowersOfTen[] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
        1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    static constexpr int kLargestExtendedPower = 27;
    static constexpr std::uint64_t kLargestExtendedInteger = std::uint64_t{1} << 63;

    static bool ExtendedValue(const Parts& parts, double& value);
    static bool NearDoubleMidpoint(long double rounded);

    // The value of the first `count` (0 to 8) characters of a word, all digits: moved to the
    // top (in two steps, so that no shift is by 64) so that the bytes shifted in stand for
    // leading zeros, then combined pairwise. A borrow out of a later byte that is no digit
    // goes further up and out.
    static std::uint64_t LeadingDigitsValue(std::uint64_t word, int count)
    {
        const int half = 4 * (8 - count);
        std::uint64_t values = ((word - 0x30 * kEachByte) << half) << half;
        values = values * 10 + (values >> 8);
        values = (((values & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
                  (((values >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
                 32;
        return static_cast<std::uint32_t>(values);
    }

    // Passes over the digits at `at`, adding them to `digits`, which wraps around past
    // nineteen digits (the caller counts them).
    static const char* TakeDigits(const char* at, const char* last, std::uint64_t& digits)
    {
        for (; at != last && PACE::IsDigit(*at); ++at)
            digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        return at;
    }

    // A count of characters as an int, held below any sum of two that could overflow.
    static int CountOf(std::ptrdiff_t count)
    {
        return static_cast<int>(std::min<std::ptrdiff_t>(count, INT32_MAX / 4));
    }

    [[gnu::always_inline]] static const char* ReadShortMantissa(const char* first,
                                                                Mantissa& mantissa);
    static const char* ReadAnyMantissa(const char* first, const char* last, Mantissa& mantissa);
};

// What the quick reading of a mantissa looks at: a word for the whole digits and three for
// the fraction, each of which may begin at the eighth character of the one before.
constexpr std::ptrdiff_t kShortMantissaReach = 32;

// Up to seven whole digits, a point and up to 23 fraction digits, read a word at a time
// without a branch that depends on how many digits there are; nullptr for any other text.
// Reads kShortMantissaReach characters at `first`.
inline const char* GDecimalReader::ReadShortMantissa(const char* first, Mantissa& mantissa)
{
    const std::uint64_t wholeWord = LoadEight(first);
    const int whole = LeadingDigitCount(wholeWord);
    if (whole == 8 || first[whole] != '.')
        return nullptr;
    const char* const fraction = first + whole + 1;
    const std::uint64_t word0 = LoadEight(fraction);
    const std::uint64_t word1 = LoadEight(fraction + 8);
    const std::uint64_t word2 = LoadEight(fraction + 16);
    const int count0 = LeadingDigitCount(word0);
    const int count1 = count0 == 8 ? LeadingDigitCount(word1) : 0;
    const int count2 = count1 == 8 ? LeadingDigitCount(word2) : 0;
    if (count2 == 8)
        return nullptr;
    const int fractionDigits = count0 + count1 + count2;
    const std::uint64_t wholeValue = LeadingDigitsValue(wholeWord, whole);
    // Up to 23 digits; exact when the whole digits and the fraction fit in nineteen.
    const std::uint64_t fractionValue = (LeadingDigitsValue(word0, count0) * kPowersOfTen[count1] +
                                         LeadingDigitsValue(word1, count1)) *
                                            kPowersOfTen[count2] +
                                        LeadingDigitsValue(word2, count2);
    mantissa.wholeDigits = whole;
    mantissa.fractionDigits = fractionDigits;
    mantissa.point = true;
    mantissa.exact =
        whole + fractionDigits <= kMostDigits || (wholeValue == 0 && fractionDigits <= kMostDigits);
    mantissa.digits =
        mantissa.exact
            ? wholeValue * kPowersOfTen[std::min(fractionDigits, kMostDigits)] + fractionValue
            : 0;
    return fraction + fractionDigits;
}

inline const char* GDecimalReader::ReadMantissa(const char* first, const char* last,
                                                Mantissa& mantissa)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (last - first >= kShortMantissaReach) {
            if (const char* end = ReadShortMantissa(first, mantissa))
                return end;
        }
    }
    return ReadAnyMantissa(first, last, mantissa);
}

inline bool GDecimalReader::ExactValue(const Parts& parts, double& value)
{
    // Clinger's observation: with both operands exact, the one rounding of the operation is
    // the rounding of the exact decimal.
    if (parts.digits <= kLargestExactInteger && parts.power <= kLargestExactPower &&
        parts.power >= -kLargestExactPower) {
        const auto digits = static_cast<double>(parts.digits);
        const double magnitude = parts.power >= 0 ? digits * kExactPowersOfTen[parts.power]
                                                  : digits / kExactPowersOfTen[-parts.power];
        value = parts.negative ? -magnitude : magnitude;
        return true;
    }
    // Up to nineteen digits, as the shortest texts of doubles have seventeen.
    return ExtendedValue(parts, value);
}

inline bool GDecimalReader::NearDoubleMidpoint(long double rounded)
{
    // The eleven significand bits a double drops from a 64-bit one; half of the double's last
    // place is 0x400 of them. Only at, or one 64-bit place from, such a midpoint can rounding
    // again to a double differ from rounding the exact value once.
    constexpr std::uint64_t kDroppedBits = 0x7FF;
    constexpr std::uint64_t kHalfDoublePlace = 0x400;
    std::uint64_t significand = 0;
    std::memcpy(&significand, &rounded, sizeof significand);
    const std::uint64_t dropped = significand & kDroppedBits;
    return dropped + 1 >= kHalfDoublePlace && dropped <= kHalfDoublePlace + 1;
}

inline bool GDecimalReader::ExtendedValue(const Parts& parts, double& value)
{
    if constexpr (!kHasExtendedPrecision) {
        return false;
    } else {
        if (parts.digits >= kLargestExtendedInteger || parts.power > kLargestExtendedPower ||
            parts.power < -kLargestExtendedPower)
            return false;
        // One rounding to 64 bits, then one to a double, which is the double nearest to the
        // exact value unless the first rounding landed near a midpoint.
        const auto digits = static_cast<long double>(static_cast<std::int64_t>(parts.digits));
        const long double magnitude = parts.power >= 0
                                          ? digits * kExtendedPowersOfTen[parts.power]
                                          : digits / kExtendedPowersOfTen[-parts.power];
        if (NearDoubleMidpoint(magnitude))
            return false;
        const auto rounded = static_cast<double>(magnitude);
        value = parts.negative ? -rounded : rounded;
        return true;
    }
}
