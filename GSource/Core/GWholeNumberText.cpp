#include "GSource/Core/GWholeNumberText.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "GSource/Core/GNumberText.h"
#include "Pace/PACEDigit.h"

namespace {

// Whether a whole decimal number, blanks taken off, is one a cell cannot hold as written.
bool IsBeyondStoredMagnitudes(std::string_view number)
{
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0.0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
    // Beyond the range of a double either way: nothing a cell holds either.
    if (read.ec == std::errc::result_out_of_range)
        return true;
    return !IsHeldAsWritten(value);
}

}  // namespace

std::string_view WithoutNumberBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kNumberBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kNumberBlanks) + 1 - first);
}

bool IsWholeDecimalNumber(std::string_view text)
{
    std::size_t at = 0;
    const auto skipDigits = [&] {
        const std::size_t from = at;
        while (at < text.size() && PACE::IsDigit(text[at]))
            ++at;
        return at - from;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (skipDigits() == 0)
            return false;
    }
    return at == text.size();
}

bool IsWholeNumberBeyondStoredMagnitudes(std::string_view text)
{
    const std::string_view number = WithoutNumberBlanks(text);
    return IsWholeDecimalNumber(number) && IsBeyondStoredMagnitudes(number);
}

bool ParseCellNumber(std::string_view text, double* value)
{
    // The blanks are taken off and the number checked once, for the magnitude and the value.
    const std::string_view number = WithoutNumberBlanks(text);
    return IsWholeDecimalNumber(number) && !IsBeyondStoredMagnitudes(number) &&
           ParseDouble(std::string(number), value);
}
