#include "GSource/Core/GNumberText.h"

#include <gtest/gtest.h>

#include "tests/support/SpecialNumbers.h"
#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Puts the display decimal point back after a test that changes it.
struct DisplayPointGuard {
    ~DisplayPointGuard() { SetDisplayDecimalPoint("."); }
};

struct FormatCase {
    double value;
    int digits;
    int format;
    const char* expected;
};

TEST(NumberToText, RendersEachFormat)
{
    const FormatCase cases[] = {
        // General: twelve significant digits, exponent from 1e12 and below 1e-4.
        {0.1, 0, kNumberFormatGeneral, "0.1"},
        {123456.789, 0, kNumberFormatGeneral, "123456.789"},
        {1e15, 0, kNumberFormatGeneral, "1E+015"},
        {1.5e-10, 0, kNumberFormatGeneral, "1.5E-010"},
        {123456789012.0, 0, kNumberFormatGeneral, "123456789012"},
        {1234567890123.0, 0, kNumberFormatGeneral, "1.23456789012E+012"},
        {0.0001, 0, kNumberFormatGeneral, "0.0001"},
        {0.00001, 0, kNumberFormatGeneral, "1E-005"},
        {-2.0 / 3.0, 7, kNumberFormatGeneral, "-0.666666666667"},
        {1e300, 0, kNumberFormatGeneral, "1E+300"},
        // Decimal places: the fixed form while it shows at most fifteen figures and shows a
        // nonzero number as nonzero, else the exponent form.
        {1234.5, 2, kNumberFormatDecimalPlaces, "1234.50"},
        {0.000012345, 2, kNumberFormatDecimalPlaces, "1.23E-005"},
        {-0.001, 2, kNumberFormatDecimalPlaces, "-1.00E-003"},
        {0.3, 0, kNumberFormatDecimalPlaces, "0.3"},
        {0.0, 2, kNumberFormatDecimalPlaces, "0.00"},
        {1e20, 0, kNumberFormatDecimalPlaces, "1E+020"},
        {1e20, 2, kNumberFormatDecimalPlaces, "1.00E+020"},
        {12345.678, 1, kNumberFormatDecimalPlaces, "12345.7"},
        {100000.0, 0, kNumberFormatDecimalPlaces, "100000"},
        {1234567.0, 0, kNumberFormatDecimalPlaces, "1234567"},
        {12345678901.5, 1, kNumberFormatDecimalPlaces, "12345678901.5"},
        {-3.26, 1, kNumberFormatDecimalPlaces, "-3.3"},
        // Counts, sample numbers and clock times above a million keep their digits.
        {10000001.0, 0, kNumberFormatDecimalPlaces, "10000001"},
        {10000003.0, 0, kNumberFormatDecimalPlaces, "10000003"},
        {1700000001.0, 0, kNumberFormatDecimalPlaces, "1700000001"},
        {8628960.12, 2, kNumberFormatDecimalPlaces, "8628960.12"},
        {8633678.5, 2, kNumberFormatDecimalPlaces, "8633678.50"},
        {1006119.0, 1, kNumberFormatDecimalPlaces, "1006119.0"},
        {1000000000000.3, 1, kNumberFormatDecimalPlaces, "1000000000000.3"},
        {-123456789012345.0, 0, kNumberFormatDecimalPlaces, "-123456789012345"},
        // Beyond fifteen figures the fixed form while the double holds every figure shown, so
        // that numbers of sixteen or seventeen figures are told apart (they showed 1.23457E+015
        // both, and 1.700E+012 both); the exponent form where the fixed form would show figures
        // no one wrote.
        {1234567890123456.0, 0, kNumberFormatDecimalPlaces, "1234567890123456"},
        {1234567890123457.0, 0, kNumberFormatDecimalPlaces, "1234567890123457"},
        {1700000000000.123, 3, kNumberFormatDecimalPlaces, "1700000000000.123"},
        {1700000000000.456, 3, kNumberFormatDecimalPlaces, "1700000000000.456"},
        {1000000000000.3, 3, kNumberFormatDecimalPlaces, "1000000000000.3"},
        {-12345678901234567.0, 0, kNumberFormatDecimalPlaces, "-12345678901234568"},
        {10000000.3, 9, kNumberFormatDecimalPlaces, "10000000.3"},
        {12345678901234567890.0, 0, kNumberFormatDecimalPlaces, "1.23457E+019"},
        {1e16, 0, kNumberFormatDecimalPlaces, "1E+016"},
        // Places beyond what the double holds: its shortest text, never zeros no one wrote
        // (3.1090000000000000), the binary expansion's noise nor the exponent form
        // (4.8200000000000003E+000, 3.15831019342046E+002 for two different numbers).
        {4.82, 16, kNumberFormatDecimalPlaces, "4.82"},
        {3.4530000000000003, 16, kNumberFormatDecimalPlaces, "3.4530000000000003"},
        {3.109, 16, kNumberFormatDecimalPlaces, "3.109"},
        {12.3, 16, kNumberFormatDecimalPlaces, "12.3"},
        {-12.3, 16, kNumberFormatDecimalPlaces, "-12.3"},
        {315.83101934204581, 14, kNumberFormatDecimalPlaces, "315.8310193420458"},
        {315.83101934204592, 14, kNumberFormatDecimalPlaces, "315.8310193420459"},
        {0.1, 20, kNumberFormatDecimalPlaces, "0.1"},
        // Significant figures: trailing zeros restored.
        {0.0, 3, kNumberFormatSignificantFigures, "0"},
        {0.0, 1, kNumberFormatSignificantFigures, "0"},
        {2.5, 4, kNumberFormatSignificantFigures, "2.500"},
        {1e10, 3, kNumberFormatSignificantFigures, "1.00E+010"},
        {1.5e-10, 4, kNumberFormatSignificantFigures, "1.500E-010"},
        {100.0, 2, kNumberFormatSignificantFigures, "1.0E+002"},
        {0.05, 2, kNumberFormatSignificantFigures, "0.050"},
        {-0.05, 2, kNumberFormatSignificantFigures, "-0.050"},
        {123.456, 2, kNumberFormatSignificantFigures, "1.2E+002"},
        {123.456, 5, kNumberFormatSignificantFigures, "123.46"},
        {2.5, 0, kNumberFormatSignificantFigures, "2.5"},  // six figures rendered, none added
        // Unknown formats give nothing.
        {1.0, 2, 3, ""},
        {1.0, 2, -1, ""},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(NumberToText(c.value, c.digits, c.format), c.expected)
            << c.value << " digits " << c.digits << " format " << c.format;
    }
}

TEST(NumberToText, NonFiniteValuesGiveTheEmptyText)
{
    for (const double value : {kNaN, kInf, -kInf}) {
        for (const int format : {0, 1, 2}) {
            EXPECT_EQ(NumberToText(value, 3, format), "") << value << " format " << format;
            EXPECT_EQ(NumberToDocumentText(value, 3, format), "");
        }
    }
}

// The C library's own conversions, with the exponent widened to three digits, are the
// independent reference for the general and decimal-places forms.
std::string CReference(const char* format, int precision, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    std::string text = buffer;
    const std::size_t e = text.find('E');
    if (e != std::string::npos && text.size() - (e + 2) < 3)
        text.insert(e + 2, 3 - (text.size() - (e + 2)), '0');
    return text;
}

// The figures of the fewest the C library's %.*e needs for strtod to read the value back, without
// trailing zeros.
std::string ShortestCFigures(double value)
{
    for (int precision = 0;; ++precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) != value)
            continue;
        std::string figures;
        for (const char* at = buffer; *at != 'e'; ++at)
            if (*at >= '0' && *at <= '9')
                figures += *at;
        figures.erase(figures.find_last_not_of('0') + 1);
        return figures;
    }
}

// The figures of a fixed rendering before its point, from its first digit other than 0.
std::size_t WholeFigures(const std::string& fixed)
{
    const std::size_t point = fixed.find('.');
    const std::size_t first = fixed.find_first_of("123456789");
    return first < point ? std::min(point, fixed.size()) - first : 0;
}

// Whether the figures of a fixed rendering beyond fifteen are figures the double holds: no
// more than its shortest figures.
bool FixedShowsOnlyHeldFigures(const std::string& fixed, double value)
{
    std::string shown;
    for (std::size_t at = fixed.find_first_of("123456789"); at < fixed.size(); ++at)
        if (fixed[at] >= '0' && fixed[at] <= '9')
            shown += fixed[at];
    const std::string held = ShortestCFigures(value);
    return shown.size() <= held.size();
}

// The fewest figures of %.*e that strtod reads back as the value, laid out by %.*f.
std::string ShortestFixedCReference(double value, int places)
{
    for (int precision = 0;; ++precision) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) != value)
            continue;
        const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
        const int ownPlaces = std::max(precision - exponent, 0);
        return CReference("%.*f", std::min(ownPlaces, places), value);
    }
}

TEST(NumberToText, MatchesTheCConversionsOverManyMagnitudes)
{
    std::mt19937_64 generator(20240611);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 3000; ++i) {
        const double value = mantissa(generator) * std::pow(10.0, exponent(generator));
        EXPECT_EQ(NumberToText(value, 0, kNumberFormatGeneral), CReference("%.*G", 12, value));
        const int places = i % 7;
        const std::string fixed = CReference("%.*f", places, value);
        const std::string scientific =
            places == 0 ? CReference("%.*G", 6, value) : CReference("%.*E", places, value);
        // The figures of the fixed form, from its first digit other than 0.
        const std::size_t first = fixed.find_first_of("123456789");
        const auto figures =
            first == std::string::npos
                ? 0
                : std::count_if(fixed.begin() + static_cast<std::ptrdiff_t>(first), fixed.end(),
                                [](char c) { return c >= '0' && c <= '9'; });
        const bool held =
            figures >= 1 && (figures <= 15 || FixedShowsOnlyHeldFigures(fixed, value));
        // Places beyond the figures held show the shortest text, where its whole part holds
        // the fixed form's.
        const bool wholeHeld =
            figures >= 1 && WholeFigures(fixed) <= ShortestCFigures(value).size();
        const std::string expected =
            held ? fixed : (wholeHeld ? ShortestFixedCReference(value, places) : scientific);
        EXPECT_EQ(NumberToText(value, places, kNumberFormatDecimalPlaces), expected) << value;
    }
}

// The general form as the exact value rounded to twelve digits makes it, the long exponent
// added: how every general text was made before the faster path for most values.
std::string TwelveDigitReference(double value)
{
    char text[48];
    char* const last = std::to_chars(text, text + 32, value, std::chars_format::general, 12).ptr;
    return std::string(text, WidenExponent(text, last));
}

TEST(NumberToText, TheGeneralFormIsTheValueRoundedToTwelveDigitsForEveryKindOfDouble)
{
    // Random bit patterns (every magnitude, subnormals among them), whole numbers, values of
    // one to seventeen digits, thirteen-digit values ending in 5 (which lie on either side of
    // a rounding tie), twelve nines rounding up to a new exponent, and the ends of the plain
    // layout's exponents.
    std::mt19937_64 random(1163);
    std::uniform_int_distribution<int> digitCount(1, 17);
    std::uniform_int_distribution<int> decimalExponent(-30, 30);
    std::uniform_int_distribution<long long> whole(-(1LL << 53), 1LL << 53);
    std::uniform_int_distribution<int> digit(0, 9);
    const auto decimalOf = [&](int count, const char* ending) {
        std::string text = std::to_string(1 + digit(random) % 9);
        for (int i = 1; i < count; ++i)
            text += static_cast<char>('0' + digit(random));
        text += ending;
        text += "e" + std::to_string(decimalExponent(random));
        return std::strtod(text.c_str(), nullptr) * ((random() & 1) != 0 ? -1 : 1);
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e-5,
                                  9.99999999999949e-5,
                                  9.9999999999995e-5,
                                  1e11,
                                  99999999999.95,
                                  999999999999.5,
                                  999999999999.4,
                                  1e12,
                                  -1e12,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  0.1,
                                  1.0 / 3.0};
    for (int i = 0; i < 300000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(static_cast<double>(whole(random)));
        values.push_back(decimalOf(digitCount(random), ""));
        values.push_back(decimalOf(12, "5"));
        values.push_back(decimalOf(1, "99999999999") * 1.0000000000000002);
    }
    std::string appended;
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        const std::string expected = TwelveDigitReference(value);
        ASSERT_EQ(NumberToDocumentText(value, 0, kNumberFormatGeneral), expected)
            << std::bit_cast<std::uint64_t>(value);
        appended.clear();
        AppendNumberText(value, 3, kNumberFormatGeneral, appended);
        ASSERT_EQ(appended, expected) << std::bit_cast<std::uint64_t>(value);
    }
    // Values that are not finite keep their display text.
    for (const double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        appended.clear();
        AppendNumberText(value, 3, kNumberFormatGeneral, appended);
        EXPECT_EQ(appended, NumberToText(value, 3, kNumberFormatGeneral));
    }
}

TEST(NumberToText, DisplayUsesTheDisplayPointAndDocumentsAlwaysUseDot)
{
    DisplayPointGuard guard;
    SetDisplayDecimalPoint(",");
    EXPECT_EQ(GetDisplayDecimalPoint(), ",");
    EXPECT_EQ(NumberToText(1234.5, 2, kNumberFormatDecimalPlaces), "1234,50");
    EXPECT_EQ(NumberToText(1234567.891, 0, kNumberFormatGeneral), "1234567,891");
    EXPECT_EQ(NumberToText(1.5e-10, 0, kNumberFormatGeneral), "1,5E-010");
    EXPECT_EQ(NumberToText(1e10, 3, kNumberFormatSignificantFigures), "1,00E+010");
    EXPECT_EQ(FormatSignificantFigures(2.5, 4), "2,500");
    EXPECT_EQ(NumberToText(12.0, 0, kNumberFormatGeneral), "12");

    EXPECT_EQ(NumberToDocumentText(1234.5, 2, kNumberFormatDecimalPlaces), "1234.50");
    EXPECT_EQ(NumberToDocumentText(1.5, 0, kNumberFormatGeneral), "1.5");
    // What a document holds reads back as written whatever the display point.
    EXPECT_EQ(TextToDouble(NumberToDocumentText(1.5, 0, kNumberFormatGeneral)), 1.5);
    EXPECT_EQ(TextToDouble("1,5"), 1.0);

    // A point of several bytes still counts as one non-figure.
    SetDisplayDecimalPoint("\xD9\xAB");
    EXPECT_EQ(FormatSignificantFigures(1e10, 3), "1\xD9\xAB"
                                                 "00E+010");
    EXPECT_EQ(FormatSignificantFigures(2.0, 3), "2\xD9\xAB"
                                                "00");

    SetDisplayDecimalPoint("");
    EXPECT_EQ(GetDisplayDecimalPoint(), ".");
}

TEST(FormatSignificantFigures, ShowsNonFiniteValuesPlainly)
{
    EXPECT_EQ(FormatSignificantFigures(kNaN, 3), "NaN");
    EXPECT_EQ(FormatSignificantFigures(kInf, 3), "inf");
    EXPECT_EQ(FormatSignificantFigures(-kInf, 3), "-inf");
}

TEST(NumberToText, AbsurdPrecisionsStayBounded)
{
    EXPECT_EQ(NumberToText(1.5, -3, kNumberFormatDecimalPlaces), "1.500000");
    EXPECT_EQ(NumberToText(2.0, -1, kNumberFormatSignificantFigures), "2");
    // Places past every figure a double holds show the number's shortest text.
    EXPECT_EQ(NumberToText(1.0, INT_MAX, kNumberFormatDecimalPlaces), "1");
    EXPECT_EQ(NumberToText(-0.25, INT_MAX, kNumberFormatDecimalPlaces), "-0.25");
}

TEST(NumberFormatFromFlag, DecimalPlacesOrFigures)
{
    EXPECT_EQ(NumberFormatFromFlag(true), 1);
    EXPECT_EQ(NumberFormatFromFlag(false), 2);
}

TEST(IntToString, PlainDecimal)
{
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(1234567), "1234567");
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
}

struct ParseCase {
    const char* text;
    bool read;
    double value;  // ignored when not read
};

TEST(ParseDouble, ReadsTheLeadingDecimalNumberOnly)
{
    const ParseCase cases[] = {
        {"12abc", true, 12.0},  {"  \t+3.5", true, 3.5}, {"\n-2.25e2 rest", true, -225.0},
        {".5", true, 0.5},      {"5.", true, 5.0},       {"-.5e1", true, -5.0},
        {"1e", true, 1.0},      {"1e+", true, 1.0},      {"2E3x", true, 2000.0},
        {"1,5", true, 1.0},     {"0x1A", true, 0.0},  // hexadecimal is not read
        {"0x1p3", true, 0.0},   {"1e30", true, 1e25},    {"-1e30", true, -1e25},
        {"1e400", true, 1e25},  {"-1e400", true, -1e25}, {"0.000001e-400", true, 0.0},
        {"-1e-30", true, 0.0},  {"1e-26", true, 1e-26},  {"0e999999999999", true, 0.0},
        {"abc", false, 0},      {"", false, 0},          {"   ", false, 0},
        {".", false, 0},        {"-", false, 0},         {"+-1", false, 0},
        {"e5", false, 0},       {"inf", false, 0},       {"-inf", false, 0},
        {"infinity", false, 0}, {"nan", false, 0},       {"NaN", false, 0},
    };
    for (const ParseCase& c : cases) {
        double value = 99.0;
        EXPECT_EQ(ParseDouble(c.text, &value), c.read) << '"' << c.text << '"';
        if (c.read)
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        else
            EXPECT_TRUE(std::isnan(value)) << '"' << c.text << '"';
        EXPECT_EQ(ParseDouble(c.text, nullptr), c.read);
    }
}

TEST(TextToDouble, GivesTheValueOrNaN)
{
    EXPECT_EQ(TextToDouble("12abc"), 12.0);
    EXPECT_TRUE(std::isnan(TextToDouble("abc")));
    EXPECT_EQ(TextToDouble("1e30"), 1e25);
    EXPECT_EQ(TextToDouble("-1e-30"), 0.0);
    EXPECT_TRUE(std::isnan(TextToDouble("inf")));
    EXPECT_TRUE(std::isnan(TextToDouble("nan")));
    EXPECT_EQ(TextToDouble("0.1"), 0.1);
}

TEST(ClampDoubleMagnitude, LimitsBothEnds)
{
    const std::pair<double, double> cases[] = {
        {2e25, 1e25},
        {-2e25, -1e25},
        {1e25, 1e25},
        {-1e25, -1e25},
        {std::nextafter(1e25, kInf), 1e25},
        {std::nextafter(-1e25, -kInf), -1e25},
        {kInf, 1e25},
        {-kInf, -1e25},
        {kNaN, 0.0},
        {-kNaN, 0.0},
        {std::numeric_limits<double>::signaling_NaN(), 0.0},
        {5e-27, 0.0},
        {-5e-27, 0.0},
        {std::nextafter(1e-26, 0.0), 0.0},
        {std::numeric_limits<double>::denorm_min(), 0.0},
        {1e-26, 1e-26},
        {-1e-26, -1e-26},
        {3.5, 3.5},
        {-7.0, -7.0},
        {0.0, 0.0},
        {-0.0, 0.0},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ClampDoubleMagnitude(in)),
                  std::bit_cast<std::uint64_t>(out))
            << in;
        // A value within the stored magnitudes is kept as it is.
        if (IsWithinStoredMagnitudes(in))
            EXPECT_EQ(std::bit_cast<std::uint64_t>(in), std::bit_cast<std::uint64_t>(out)) << in;
    }
    for (const double kept : {1e25, -1e25, 1e-26, -1e-26, 3.5})
        EXPECT_TRUE(IsWithinStoredMagnitudes(kept)) << kept;
    for (const double changed : {0.0, -0.0, kNaN, kInf, -kInf, 2e25, 5e-27})
        EXPECT_FALSE(IsWithinStoredMagnitudes(changed)) << changed;
}

TEST(TextToLong, NeedsALeadingDecimalNumber)
{
    struct LongCase {
        const char* text;
        int base;
        long expected;
    };
    const LongCase cases[] = {
        {"0x1A", 0, 26},     {"x1A", 0, 0},
        {"  42xyz", 10, 42}, {"-17", 10, -17},
        {"+5", 10, 5},       {"010", 0, 8},
        {"010", 10, 10},     {"", 10, 0},
        {"abc", 16, 0},      {"99999999999999999999999", 10, LONG_MAX},
    };
    for (const LongCase& c : cases)
        EXPECT_EQ(TextToLong(c.text, c.base), c.expected) << c.text << " base " << c.base;
}

TEST(ParseLong, ReportsWhetherANumberWasRead)
{
    long value = 7;
    EXPECT_FALSE(ParseLong("abc", &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ParseLong(" -12.5", &value));
    EXPECT_EQ(value, -12);
    EXPECT_TRUE(ParseLong("-99999999999999999999999", &value));
    EXPECT_EQ(value, LONG_MIN);
    EXPECT_FALSE(ParseLong("-", nullptr));
    EXPECT_TRUE(ParseLong("3", nullptr));
}

TEST(IsAllDigits, OnlyNonEmptyDecimalDigits)
{
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_TRUE(IsAllDigits("7"));
    for (const char* text : {"", "12a", " 1", "-1", "1.0", "\xD9\xA1"})
        EXPECT_FALSE(IsAllDigits(text)) << text;
}

TEST(DoubleToDocumentText, WritesTheShortestTextThatReadsBackExactly)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.5, "2.5"},
                 {1.0, "1"},
                 {0.1, "0.1"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {-1e-300, "-1e-300"},
                 {1e30, "1e+30"},
                 {123456.789, "123456.789"}};
    for (const auto& c : cases)
        EXPECT_EQ(DoubleToDocumentText(c.value), c.text);
    EXPECT_EQ(DoubleToDocumentText(std::nan("")), "nan");
    EXPECT_EQ(DoubleToDocumentText(-std::numeric_limits<double>::infinity()), "-inf");
    // Every double survives the trip through its text.
    double value = 1.0 / 3.0;
    for (int i = 0; i < 200; ++i, value *= -7.77)
        EXPECT_EQ(std::stod(DoubleToDocumentText(value)), value);
}

// What DoubleToDocumentText writes reads back as the very number, NaN and the infinities
// included, and nothing else reads as a number: a malformed one is for the document's check to
// report, not to be read as some other value.
TEST(ReadDocumentNumber, ReadsWhatTheDocumentWritesAndNothingElse)
{
    double value = 1.0 / 3.0;
    for (int i = 0; i < 200; ++i, value *= -7.77) {
        double read = 0.0;
        ASSERT_TRUE(ReadDocumentNumber(DoubleToDocumentText(value), &read));
        EXPECT_EQ(read, value);
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double written : {inf, -inf, 1e300, -1e-300, 0.0, 1e30, 1e-30}) {
        double read = 0.0;
        ASSERT_TRUE(ReadDocumentNumber(DoubleToDocumentText(written), &read));
        EXPECT_EQ(read, written);
    }
    double read = 0.0;
    ASSERT_TRUE(ReadDocumentNumber("nan", &read));
    EXPECT_TRUE(std::isnan(read));
    for (const char* word : {"", "+1", "1e400", "nan(1)", "infinity", "Inf", "0x10", " 1", "1 ",
                             "2.5junk", "-", "."}) {
        read = 7.0;
        EXPECT_FALSE(ReadDocumentNumber(word, &read)) << word;
        EXPECT_EQ(read, 7.0) << word;
    }
    ASSERT_TRUE(ReadDocumentNumberText(" 2.5 ", &read));
    EXPECT_EQ(read, 2.5);
    EXPECT_FALSE(ReadDocumentNumberText("1 2", &read));
    EXPECT_TRUE(std::isnan(DocumentNumberOrNaN("junk")));
}

}  // namespace
