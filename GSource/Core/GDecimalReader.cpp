#include "GSource/Core/GDecimalReader.h"

namespace {

const char* SkipZeros(const char* at, const char* last)
{
    while (at != last && *at == '0')
        ++at;
    return at;
}

// Far outside every exact power, and small enough to compute without overflow.
constexpr int kExponentCap = 100000;

// The exponent after a mantissa ending at `at`: "e" or "E", an optional sign and at least one
// digit. Without digits there is none, and the number ends at `at`.
const char* TakeExponent(const char* at, const char* last, int& exponent)
{
    exponent = 0;
    if (at == last || (*at != 'e' && *at != 'E'))
        return at;
    const char* digit = at + 1;
    const bool negative = digit != last && *digit == '-';
    if (digit != last && (*digit == '+' || *digit == '-'))
        ++digit;
    if (digit == last || !PACE::IsDigit(*digit))
        return at;
    for (; digit != last && PACE::IsDigit(*digit); ++digit)
        exponent = std::min(exponent * 10 + (*digit - '0'), kExponentCap);
    exponent = negative ? -exponent : exponent;
    return digit;
}

}  // namespace

const char* GDecimalReader::ReadAnyMantissa(const char* first, const char* last, Mantissa& mantissa)
{
    std::uint64_t digits = 0;
    // Leading zeros add nothing to the digits held, however many there are.
    const char* const significant = SkipZeros(first, last);
    const char* at = TakeDigits(significant, last, digits);
    std::ptrdiff_t significantDigits = at - significant;
    mantissa.wholeDigits = CountOf(at - first);
    mantissa.point = at != last && *at == '.';
    mantissa.fractionDigits = 0;
    if (mantissa.point) {
        const char* const fraction = ++at;
        if (significantDigits == 0)
            at = SkipZeros(at, last);
        const char* const fractionSignificant = at;
        at = TakeDigits(at, last, digits);
        significantDigits += at - fractionSignificant;
        mantissa.fractionDigits = CountOf(at - fraction);
    }
    mantissa.digits = digits;
    mantissa.exact = significantDigits <= kMostDigits;
    return at;
}

std::from_chars_result GDecimalReader::Read(const char* first, const char* last, double& value)
{
    const bool negative = first != last && *first == '-';
    Mantissa mantissa;
    const char* at = ReadMantissa(first + (negative ? 1 : 0), last, mantissa);
    // No digits (inf, nan, or no number) and digits a word cannot hold are from_chars's.
    if (mantissa.wholeDigits + mantissa.fractionDigits == 0 || !mantissa.exact)
        return std::from_chars(first, last, value);
    int exponent = 0;
    at = TakeExponent(at, last, exponent);
    const Parts parts{mantissa.digits, exponent - mantissa.fractionDigits, negative};
    if (!ExactValue(parts, value))
        return std::from_chars(first, last, value);
    return {at, std::errc()};
}
