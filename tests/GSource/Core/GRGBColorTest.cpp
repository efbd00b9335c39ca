/*
 * Checks the text form of a colour, three 16-bit channels written as hexadecimal numbers separated
 * by spaces, through both the string functions and the stream operators.
 */
#include "GSource/Core/GRGBColor.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

namespace {

TEST(GRGBColor, TextFormIsLowerCaseHexWithoutLeadingZeros)
{
    EXPECT_EQ(ColorToString({0xFFFF, 0xFFFF, 0xFFFF}), "0xffff 0xffff 0xffff");
    EXPECT_EQ(ColorToString({0, 0, 0}), "0x0 0x0 0x0");
    EXPECT_EQ(ColorToString({52428, 0x1234, 1}), "0xcccc 0x1234 0x1");
}

TEST(GRGBColor, WritingLeavesTheStreamDecimal)
{
    std::ostringstream stream;
    // The flags set beforehand affect neither the colour's lower-case digits nor the 255 after it,
    // which comes out in decimal.
    stream << std::uppercase << std::hex << GRGBColor{0xABCD, 0, 0x10} << ' ' << 255;
    EXPECT_EQ(stream.str(), "0xabcd 0x0 0x10 255");
}

TEST(GRGBColor, ReadsEachNumberWithBaseDetection)
{
    struct Case {
        const char* text;
        GRGBColor color;
    };
    // Numbers too large for a channel keep their low 16 bits: 0x10000 gives 0, 0x1ffff and -1 give
    // 0xFFFF. Channels without a readable number become 0.
    const Case cases[] = {
        {"255 0 0", {255, 0, 0}},
        {"010 0 0", {8, 0, 0}},
        {"0xff", {255, 0, 0}},
        {"  0x1\n0x2\t 0x3", {1, 2, 3}},
        {"0x10000 0x1ffff -1", {0, 0xFFFF, 0xFFFF}},
        {"red green blue", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
}

TEST(GRGBColor, ReadingStopsAfterTheThirdNumber)
{
    std::istringstream stream("0xff 0xee 0xdd</Color>");
    GRGBColor color;
    stream >> color;
    EXPECT_EQ(color, (GRGBColor{0xFF, 0xEE, 0xDD}));
    // The reader must not consume the closing tag, which whoever parses the surrounding text still
    // needs.
    const std::string rest{std::istreambuf_iterator<char>(stream), {}};
    EXPECT_EQ(rest, "</Color>");
}

TEST(GRGBColor, EveryChannelValueRoundTrips)
{
    // The second channel counts down and the third is a permutation of the first, so each channel
    // passes through all 65536 values.
    for (int value = 0; value <= 0xFFFF; ++value) {
        const auto v = static_cast<std::uint16_t>(value);
        const GRGBColor color{v, static_cast<std::uint16_t>(0xFFFF - v),
                              static_cast<std::uint16_t>(v ^ 0x5A5A)};
        ASSERT_EQ(StringToColor(ColorToString(color)), color) << value;
    }
}

TEST(GRGBColor, ComparesAllChannels)
{
    const GRGBColor a{1, 2, 3};
    EXPECT_TRUE(a == (GRGBColor{1, 2, 3}));
    EXPECT_FALSE(a != (GRGBColor{1, 2, 3}));
    for (const GRGBColor other : {GRGBColor{0, 2, 3}, GRGBColor{1, 0, 3}, GRGBColor{1, 2, 0}}) {
        EXPECT_TRUE(a != other);
        EXPECT_FALSE(a == other);
    }
}

}  // namespace
