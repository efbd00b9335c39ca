#include "GSource/Sources/GTextImportNumber.h"

#include <charconv>
#include <string>
#include <system_error>

#include "GSource/Core/GNumberText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field whose first characters can only begin a plain decimal number: from_chars reads it
// exactly as the general rule does (it takes neither a leading "+" nor blanks, and with a digit
// or a point first never reads "inf", "nan" or hexadecimal).
bool StartsPlainNumber(std::string_view field)
{
    std::size_t at = field.size() > 0 && field[0] == '-' ? 1 : 0;
    if (at < field.size() && field[at] == '.')
        ++at;
    return at < field.size() && IsDigit(field[at]);
}

}  // namespace

bool ParseImportNumber(std::string_view field, double* value)
{
    if (StartsPlainNumber(field)) {
        double parsed = 0.0;
        const auto result = std::from_chars(field.data(), field.data() + field.size(), parsed,
                                            std::chars_format::general);
        if (result.ec == std::errc()) {
            *value = ClampDoubleMagnitude(parsed);
            return true;
        }
    }
    // Blanks first, a "+", or a value beyond the double range: the general rule.
    return ParseDouble(std::string(field), value);
}
