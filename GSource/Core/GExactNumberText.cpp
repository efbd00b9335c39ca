#include "GSource/Core/GExactNumberText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "GSource/Core/GNumberText.h"

std::string ExactNumberText(double value)
{
    if (!std::isfinite(value))
        return std::string();
    // The shortest form has at most 24 characters; the wider exponent adds two.
    std::array<char, 64> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + 40, value).ptr;
    end = WidenExponent(buffer.data(), end);
    return std::string(buffer.data(), end);
}
