/*
 * Converts colours to and from a text of three numbers. Writing passes each channel through
 * HexChannel; reading takes two blank-separated words and then ReadLastWord, and ChannelFromText
 * turns each into 16 bits. ColorToString and StringToColor run the same stream operators over
 * string streams, so there is one text form to keep.
 */
#include "GSource/Core/GRGBColor.h"

#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "Pace/PACEDigit.h"

namespace {

bool IsAsciiAlphanumeric(int c)
{
    return PACE::IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string HexChannel(std::uint16_t value)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string digits;
    // Digits come lowest first and go in front: 0x1f gives "f", then "1f". The body runs once even
    // for 0, which gives "0x0".
    do {
        digits.insert(digits.begin(), kDigits[value % 16]);
        value = static_cast<std::uint16_t>(value / 16);
    } while (value != 0);
    return "0x" + digits;
}

// The last number ends at the first character that is not a letter or a digit, so a colour
// can be followed directly by an end tag or other text.
std::string ReadLastWord(std::istream& stream)
{
    std::string word;
    char c = 0;
    while (stream.get(c)) {
        if (!IsAsciiSpace(static_cast<unsigned char>(c))) {
            word += c;
            break;
        }
    }
    if (word.empty())
        return word;
    // Peeking leaves the ending character unread: "0xcccc<" stops before the "<". The end of the
    // stream also ends the word.
    while (IsAsciiAlphanumeric(stream.peek()))
        word += static_cast<char>(stream.get());
    return word;
}

std::uint16_t ChannelFromText(const std::string& text)
{
    // strtol with base 0: "0x" means hexadecimal, a leading 0 octal; nothing readable gives 0.
    const long value = std::strtol(text.c_str(), nullptr, 0);
    // Higher bits are dropped, not limited: 0x12345 becomes 0x2345.
    return static_cast<std::uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu);
}

}  // namespace

bool operator==(const GRGBColor& a, const GRGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool operator!=(const GRGBColor& a, const GRGBColor& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& stream, const GRGBColor& color)
{
    stream << HexChannel(color.red) << ' ' << HexChannel(color.green) << ' '
           << HexChannel(color.blue);
    // The channels were written as ready text, so this affects only numbers written later.
    stream << std::dec;
    return stream;
}

std::istream& operator>>(std::istream& stream, GRGBColor& color)
{
    std::string redText;
    std::string greenText;
    stream >> redText;
    stream >> greenText;
    const std::string blueText = ReadLastWord(stream);
    color.red = ChannelFromText(redText);
    color.green = ChannelFromText(greenText);
    color.blue = ChannelFromText(blueText);
    return stream;
}

std::string ColorToString(const GRGBColor& color)
{
    std::ostringstream stream;
    stream << color;
    return stream.str();
}

GRGBColor StringToColor(const std::string& text)
{
    std::istringstream stream(text);
    GRGBColor color;
    stream >> color;
    return color;
}
