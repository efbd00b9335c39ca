#include "GSource/Core/GWrittenNumber.h"

#include <algorithm>
#include <cstddef>

#include "Pace/PACEDigit.h"

namespace {

// An exponent this large leaves no place, or more places than are ever shown.
constexpr long kLargestExponentRead = 9999;

}  // namespace

int WrittenDecimalPlaces(std::string_view number)
{
    // One pass over the number's few bytes (find_first_of would search the set at each).
    const auto exponentMark =
        std::find_if(number.begin(), number.end(), [](char c) { return c == 'e' || c == 'E'; });
    const std::size_t exponentAt = exponentMark == number.end()
                                       ? std::string_view::npos
                                       : static_cast<std::size_t>(exponentMark - number.begin());
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = mantissa.find('.');
    long places =
        point == std::string_view::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
    if (exponentAt != std::string_view::npos) {
        // The exponent's digits, bounded: any exponent beyond this leaves no place or more
        // places than are ever shown.
        long exponent = 0;
        std::string_view digits = number.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
            digits.remove_prefix(1);
        for (char c : digits) {
            if (!PACE::IsDigit(c))
                break;
            exponent = std::min(exponent * 10 + (c - '0'), kLargestExponentRead);
        }
        places -= negative ? -exponent : exponent;
    }
    return static_cast<int>(std::clamp(places, 0L, kLargestExponentRead));
}

int WrittenSignificantFigures(std::string_view number)
{
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    return static_cast<int>(std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                          mantissa.end(), PACE::IsDigit));
}

bool IsWrittenWithExponent(std::string_view number)
{
    return number.find_first_of("eE") != std::string_view::npos;
}
