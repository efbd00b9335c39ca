// GDecimalReader reads every text as std::from_chars does: the same answer, the same stop and
// the same double bit for bit, whether the text is a number a save writes, another decimal, or
// a near-miss. Each text is read alone (the quick word-at-a-time reading needs characters after
// the number) and followed by a line end and more text (so that it is used).
#include "GSource/Core/GDecimalReader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// What distinguishes a value that was never written from any value read.
constexpr std::uint64_t kUntouchedBits = 0x7FF4DEADBEEF0001;

struct Reading {
    std::errc error;
    std::ptrdiff_t stop;
    std::uint64_t bits;
};

Reading ReadWith(bool quick, const std::string& text)
{
    double value = std::bit_cast<double>(kUntouchedBits);
    const char* first = text.data();
    const char* last = first + text.size();
    const std::from_chars_result result =
        quick ? GDecimalReader::Read(first, last, value) : std::from_chars(first, last, value);
    return {result.ec, result.ptr - first, Bits(value)};
}

// Fails the test (with the text) unless both readers agree on the text alone and on the text
// followed by a line end and more characters than the quick reading looks at.
void ExpectSameAsFromChars(const std::string& number)
{
    for (const std::string& text :
         {number, number + "\n0.123456789012345678901234567890123456789\n"}) {
        const Reading expected = ReadWith(false, text);
        const Reading read = ReadWith(true, text);
        ASSERT_EQ(read.error, expected.error) << "text: \"" << number << '"';
        ASSERT_EQ(read.stop, expected.stop) << "text: \"" << number << '"';
        ASSERT_EQ(read.bits, expected.bits) << "text: \"" << number << '"' << std::hex << " read "
                                            << read.bits << " expected " << expected.bits;
    }
}

std::string ShortestText(double value)
{
    std::array<char, 64> digits{};
    return std::string(digits.data(), std::to_chars(digits.data(), digits.data() + 64, value).ptr);
}

std::string TextWithPrecision(double value, std::chars_format format, int precision)
{
    std::array<char, 512> digits{};
    return std::string(
        digits.data(),
        std::to_chars(digits.data(), digits.data() + 512, value, format, precision).ptr);
}

class DecimalTexts {
public:
    explicit DecimalTexts(unsigned seed) : m_Random(seed) {}

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }

    // Any finite double: random bits, so every magnitude, subnormals included.
    double AnyDouble()
    {
        for (;;) {
            const double value =
                std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(m_Random));
            if (std::isfinite(value))
                return value;
        }
    }

    // The values documents hold: a few digits before the point, any after.
    double UsualDouble()
    {
        return std::uniform_real_distribution<double>(-10.0, 10.0)(m_Random) *
               std::pow(10.0, Pick(16) - 8);
    }

    // A double written as saves and other programs write doubles.
    std::string Written()
    {
        const double value = Pick(2) == 0 ? AnyDouble() : UsualDouble();
        switch (Pick(4)) {
        case 0: return ShortestText(value);
        case 1: return TextWithPrecision(value, std::chars_format::general, 1 + Pick(20));
        case 2: return TextWithPrecision(value, std::chars_format::scientific, Pick(22));
        default:
            return std::fabs(value) < 1e30
                       ? TextWithPrecision(value, std::chars_format::fixed, Pick(30))
                       : ShortestText(value);
        }
    }

    std::string Digits(int count)
    {
        std::string digits;
        for (int n = 0; n < count; ++n)
            digits += static_cast<char>('0' + Pick(10));
        return digits;
    }

    // Digits of every length around the nineteen a word holds, leading zeros, points,
    // exponents of every form, and what may follow a number.
    std::string Composed()
    {
        static const std::vector<std::string> signs = {"", "", "-", "+", " ", "--"};
        static const std::vector<std::string> leads = {"", "", "", "0", "00", "000000000"};
        static const std::vector<std::string> exponents = {
            "",      "",     "",      "e",    "E",    "e+",          "E-",   "e5",
            "E+05",  "e-05", "e-123", "E+22", "e-22", "e+27",        "e-27", "e+0000000005",
            "e-308", "e309", "e-330", "E+23", "e-24", "e99999999999"};
        static const std::vector<std::string> tails = {"",  "",  "",   " ",  "x",   ".",
                                                       "e", "5", "\r", ",5", "E+05"};
        std::string text = signs[Pick(static_cast<int>(signs.size()))] +
                           leads[Pick(static_cast<int>(leads.size()))] + Digits(Pick(23));
        if (Pick(3) != 0)
            text += "." + leads[Pick(static_cast<int>(leads.size()))] + Digits(Pick(26));
        return text + exponents[Pick(static_cast<int>(exponents.size()))] +
               tails[Pick(static_cast<int>(tails.size()))];
    }

private:
    std::mt19937_64 m_Random;
};

}  // namespace

TEST(GDecimalReaderTest, ReadsWrittenDoublesAsFromCharsDoes)
{
    DecimalTexts texts(97);
    for (int round = 0; round < 40000; ++round) {
        const std::string text = texts.Written();
        ExpectSameAsFromChars(text);
        if (text.front() != '-')
            ExpectSameAsFromChars("-" + text);
    }
}

TEST(GDecimalReaderTest, ReadsComposedDecimalsAsFromCharsDoes)
{
    DecimalTexts texts(98);
    for (int round = 0; round < 40000; ++round)
        ExpectSameAsFromChars(texts.Composed());
}

TEST(GDecimalReaderTest, ReadsNearMissesAndEdgesAsFromCharsDoes)
{
    const std::vector<std::string> texts = {
        // Not decimals, or not only: from_chars decides.
        "", "-", "+", "+1", ".", "-.", "e5", ".e5", "inf", "-inf", "INF", "infinity", "nan", "-nan",
        "NaN", "nan(123)", "0x1p3", "0x1A", "0X10", " 1", "\t1", "1 ", "--1", "1..5", "1.5.5",
        "1,5",
        // Loose forms from_chars still takes.
        "1.", "-1.", ".5", "-.5", "1.e5", "1e", "1e+", "1E-", "1ex", "007", "-007.50",
        // Zeros and signs.
        "0", "-0", "0.0", "-0.0", "0e999", "-0e-999", "0.000000000000000000000000",
        // Around the exact ranges: 2^53 digits, 2^63, 19 and 20 digits, powers 22 and 27.
        "9007199254740992", "9007199254740993", "9007199254740994", "9007199254740995",
        "-9007199254740993", "900719925474099.3e1", "9007199254740993e-5", "9223372036854775807",
        "9223372036854775808", "9999999999999999999", "10000000000000000000",
        "18446744073709551615", "18446744073709551616", "1e22", "1e23", "1e-22", "1e-23", "1e27",
        "1e28", "1e-27", "1e-28", "123456789012345678e27", "123456789012345678e-27",
        "9007199254740993e22",
        // Subnormals, the smallest and largest doubles, and beyond them.
        "4.9406564584124654e-324", "2.2250738585072014e-308", "2.2250738585072011e-308",
        "1.7976931348623157e308", "1.7976931348623159e308", "1e-400", "1e400",
        // Lines longer than any number.
        "1234567890123456789012345678901234567890",
        "0.0000000000000000000000000000000000000001234567890123456789"};
    for (const std::string& text : texts)
        ExpectSameAsFromChars(text);
}

TEST(GDecimalReaderTest, ReadsDecimalsNearMidpointsBetweenDoublesAsFromCharsDoes)
{
    // A midpoint between two neighbouring doubles written with 17 to 19 significant digits
    // lies within a digit of it: the step through extended precision must not round it twice.
    DecimalTexts texts(99);
    for (int round = 0; round < 20000; ++round) {
        const double low = texts.Pick(2) == 0 ? texts.UsualDouble() : texts.AnyDouble();
        const double high = std::nextafter(low, std::numeric_limits<double>::infinity());
        if (!std::isfinite(high))
            continue;
        const long double midpoint = (static_cast<long double>(low) + high) / 2;
        std::array<char, 64> text{};
        std::snprintf(text.data(), text.size(), "%.*Le", 16 + texts.Pick(3), midpoint);
        ExpectSameAsFromChars(text.data());
        std::snprintf(text.data(), text.size(), "%.*Lf", texts.Pick(20), midpoint);
        ExpectSameAsFromChars(text.data());
    }
}

TEST(GDecimalReaderTest, ExactValueRoundsOnceLikeFromChars)
{
    // Digits of 40 to 64 bits and powers in and just outside both exact ranges.
    std::mt19937_64 random(100);
    for (int round = 0; round < 20000; ++round) {
        const int bits = 40 + round % 25;
        GDecimalReader::Parts parts;
        parts.digits = random() >> (64 - bits);
        parts.power = static_cast<int>(random() % 61) - 30;
        parts.negative = random() % 2 == 0;
        double value = 0.0;
        if (!GDecimalReader::ExactValue(parts, value))
            continue;
        const std::string text = (parts.negative ? "-" : "") + std::to_string(parts.digits) + "e" +
                                 std::to_string(parts.power);
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(Bits(value), Bits(expected)) << text;
    }
}
