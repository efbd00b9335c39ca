/*
 * Converts doubles to text and number tokens back to doubles through to_chars and from_chars. When
 * parsing runs out of range, the token's decimal exponent decides between infinity and zero.
 */
#include "Pace/PACENumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace PACE {

std::string FormatNumber(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
    // to_chars writes no terminating null, so result.ptr marks the end of the text.
    return std::string(buffer, result.ptr);
}

namespace {

// Decimal exponent of the leading significant digit of a number text that from_chars
// found out of range; positive means the value overflowed, otherwise it underflowed.
long LeadingDigitExponent(std::string_view text)
{
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (char c : digits) {
            // The cap keeps a long run of exponent digits from overflowing.
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        }
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return -1;
    // In 12.5e400 the 1 stands at 0 and the point at 2, giving 1, then 401 with the exponent;
    // 0.003 gives 1 - 4 = -3.
    const long position =
        first < point ? static_cast<long>(point - first - 1) : -static_cast<long>(first - point);
    return position + exponent;
}

}  // namespace

double ParseNumber(std::string_view text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value unchanged for a number out of range, so infinity or zero is chosen
    // here.
    if (result.ec == std::errc::result_out_of_range)
        return LeadingDigitExponent(text) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (result.ec != std::errc())
        return 0.0;
    return value;
}

}  // namespace PACE
