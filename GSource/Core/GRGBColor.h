// A colour as the core keeps it: three 16-bit channels, each an 8-bit value times 257, so
// 0xFFFF is full intensity. Documents and preferences store it in its colour text form.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct GRGBColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

bool operator==(const GRGBColor& a, const GRGBColor& b);
bool operator!=(const GRGBColor& a, const GRGBColor& b);

// Writes the colour text form, "0x" and each channel in lower-case hexadecimal without leading
// zeros, separated by single blanks ("0xffff 0x0 0xcccc"); leaves the stream's base decimal.
std::ostream& operator<<(std::ostream& stream, const GRGBColor& color);

// Reads three numbers back, each with base detection (0x hexadecimal, a leading 0 octal,
// otherwise decimal; an unreadable number is 0), keeping the low 16 bits of each. The character
// after the third number stays in the stream.
std::istream& operator>>(std::istream& stream, GRGBColor& color);

std::string ColorToString(const GRGBColor& color);
GRGBColor StringToColor(const std::string& text);
