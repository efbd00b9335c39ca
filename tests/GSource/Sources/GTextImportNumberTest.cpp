#include "GSource/Sources/GTextImportNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GWholeNumberText.h"

namespace {

// A field of fewer than maxLength characters drawn from the alphabet.
template <class Random>
std::string RandomField(Random& random, const std::string& alphabet, int maxLength)
{
    std::string field;
    const int length = static_cast<int>(random() % static_cast<unsigned>(maxLength));
    for (int k = 0; k < length; ++k)
        field += alphabet[random() % alphabet.size()];
    return field;
}

// A whole-field read must give exactly what the general rule gives, and must take exactly the
// fields that from_chars reads to their end.
void ExpectWholeFieldReadAsTheGeneralRule(const std::string& field)
{
    double whole = 0.0;
    const bool read = ReadWholeImportNumber(field, &whole);
    double converted = 0.0;
    const char* end = field.data() + field.size();
    const auto result = std::from_chars(field.data(), end, converted, std::chars_format::general);
    const bool plainStart = !field.empty() && (field[0] == '-' || field[0] == '.' ||
                                               (field[0] >= '0' && field[0] <= '9'));
    // A number beyond what a cell holds is no number: a text, as typed.
    ASSERT_EQ(read, plainStart && result.ec == std::errc() && result.ptr == end &&
                        !IsWholeNumberBeyondStoredMagnitudes(field))
        << '"' << field << '"';
    if (!read)
        return;
    double general = 0.0;
    ASSERT_TRUE(ParseDouble(field, &general)) << '"' << field << '"';
    ASSERT_EQ(std::bit_cast<std::uint64_t>(whole), std::bit_cast<std::uint64_t>(general))
        << '"' << field << '"' << ' ' << whole << ' ' << general;
}

}  // namespace

// A field is a number only when, blanks around it aside, all of it is one: a sign or none,
// digits with at most one point, a complete exponent or none. Its value is the one the general
// rule reads. (A field that merely begins with a number, 12abc or a date, used to be read as
// that number; it is a text now, as a spreadsheet shows it.)
TEST(GTextImportNumber, ReadsAFieldThatIsWhollyANumberAsTheGeneralRuleDoes)
{
    const std::regex wholeNumber(
        R"([ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?[ \t]*)");
    std::mt19937 random(17);
    const std::string alphabet = "0123456789.-+eE \tx,";
    std::vector<std::string> fields = {"1e400", "-1e-400", "123456789012345678901234567890",
                                       "0x1A",  "inf",     "nan",
                                       "1e25",  "1e-26",   "5E-324"};
    for (int i = 0; i < 20000; ++i)
        fields.push_back(RandomField(random, alphabet, 12));
    for (const std::string& field : fields) {
        double fast = 0.0;
        double general = 0.0;
        const bool fastRead = ParseImportNumber(field, &fast);
        ASSERT_EQ(fastRead, std::regex_match(field, wholeNumber) &&
                                !IsWholeNumberBeyondStoredMagnitudes(field))
            << '"' << field << '"';
        if (fastRead) {
            ASSERT_TRUE(ParseDouble(field, &general)) << '"' << field << '"';
            ASSERT_EQ(fast, general) << '"' << field << '"';
        }
    }
}

TEST(GTextImportNumber, TextsThatBeginWithANumberAreNoNumbers)
{
    for (const char* text :
         {"12abc", "2012-01-01", "05/31/2012", "19:00:00", "2008-02-07 09:40", "4.#hello world",
          "4 \" 5", "1|2|3", "1 2", "1e", "1e+", "1.5.5", "--1", "", " "}) {
        double value = -99.0;
        EXPECT_FALSE(ParseImportNumber(text, &value)) << '"' << text << '"';
    }
    const struct {
        const char* field;
        double value;
    } numbers[] = {{" 12 ", 12}, {"\t-2.5\t", -2.5}, {"+3", 3}, {"5.", 5}, {".5", 0.5}, {"007", 7}};
    for (const auto& number : numbers) {
        double value = -99.0;
        EXPECT_TRUE(ParseImportNumber(number.field, &value)) << '"' << number.field << '"';
        EXPECT_EQ(value, number.value) << '"' << number.field << '"';
    }
}

// A number a cell cannot hold as written is no number to the import, as it is none to typing
// and paste: the text written is kept. (1e30 was read as 1e25, 5E-324 and 9.99e-27 as 0.) The
// largest and smallest magnitudes a cell holds are numbers, each read by every path.
TEST(GTextImportNumber, ANumberNoCellHoldsAsWrittenIsNone)
{
    for (const char* text : {"1e30", "-3e30", "1e400", "+1e30", " 2e25 ", "5E-324", "9.99e-27",
                             "-1e-30", "1e-400", "123456789012345678901234567890"}) {
        double value = -99.0;
        EXPECT_FALSE(ParseImportNumber(text, &value)) << '"' << text << '"';
        EXPECT_FALSE(ReadWholeImportNumber(text, &value)) << '"' << text << '"';
        const std::string padded = std::string(text) + std::string(24, ' ');
        EXPECT_EQ(ScanImportNumber(padded.data(), padded.data() + padded.size(), 0, &value),
                  nullptr)
            << '"' << text << '"';
        EXPECT_EQ(value, -99.0) << '"' << text << '"';
    }
    const struct {
        const char* field;
        double value;
    } held[] = {{"1e25", 1e25},   {"-1e25", -1e25}, {"1e-26", 1e-26},
                {"+1e25", 1e25},  {"0e-400", 0.0},  {"10000000000000000000000000", 1e25},
                {"0.00", 0.0}};
    for (const auto& number : held) {
        double value = -99.0;
        EXPECT_TRUE(ParseImportNumber(number.field, &value)) << '"' << number.field << '"';
        EXPECT_EQ(value, number.value) << '"' << number.field << '"';
    }
}

TEST(GTextImportNumber, AWholeFieldReadsAsTheGeneralRuleReadsIt)
{
    std::mt19937_64 random(20261213);
    const std::string alphabet = "0123456789.-+eE x";
    for (int i = 0; i < 50000; ++i)
        ExpectWholeFieldReadAsTheGeneralRule(RandomField(random, alphabet, 14));
    // Numbers as files hold them: many digits, points anywhere, exponents near the edges of
    // the exact range.
    for (int i = 0; i < 200000; ++i) {
        std::string field = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 22);
        const int point = static_cast<int>(random() % (digits + 2));
        for (int k = 0; k < digits; ++k) {
            if (k == point)
                field += '.';
            field += static_cast<char>('0' + random() % 10);
        }
        if (random() % 3 == 0)
            field += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
        ExpectWholeFieldReadAsTheGeneralRule(field);
    }
    for (const char* field : {"9007199254740992",
                              "9007199254740993",
                              "9007199254740993e-5",
                              "18446744073709551615",
                              "18446744073709551616",
                              "1234567890123456789",
                              "12345678901234567890",
                              "1e22",
                              "1e23",
                              "1e-22",
                              "1e-23",
                              "123456789e-22",
                              "0.0000000000000000000000000001",
                              "1e25",
                              "1e26",
                              "-1e25",
                              "1e-26",
                              "1.1e-26",
                              "-0",
                              "-0.0",
                              "0e999",
                              "1e0000000000000005",
                              "5.",
                              ".5",
                              "-.5",
                              "1.e3",
                              "1e",
                              "1e+",
                              "1e+3",
                              "1E-3",
                              "0.1",
                              "0.3",
                              "2.2250738585072014e-308",
                              "1e400",
                              "-1e-400",
                              "00000000000000000000001",
                              "1.00000000000000000000",
                              "-123.4567",
                              "999.9999"})
        ExpectWholeFieldReadAsTheGeneralRule(field);
}

TEST(GTextImportNumber, TheDecimalPlacesANumberIsWrittenWith)
{
    const std::pair<const char*, int> cases[] = {
        {"12", 0},
        {"12.", 0},
        {"12.50", 2},
        {"-0.75", 2},
        {".125", 3},
        {"1.5e-3", 4},
        {"1.5E3", 0},
        {"1.50e+1", 1},
        {"2e-2", 2},
        {"+3.0", 1},
        {"1e-99999", 9999},
        {"1.5e99999", 0},
        {"0.1234567890123", 13},
    };
    for (const auto& [number, places] : cases)
        EXPECT_EQ(WrittenDecimalPlaces(number), places) << number;
}

TEST(GTextImportNumber, TheSignificantFiguresANumberIsWrittenWith)
{
    const std::pair<const char*, int> cases[] = {
        {"0", 0},        {"0.000", 0}, {"1e-5", 1},  {"1.5e-12", 2}, {"1.50E-5", 3},
        {"0.000123", 3}, {"100", 3},   {"-12.5", 3}, {"+0.0400", 3}, {"1.234567e-12", 7},
    };
    for (const auto& [number, figures] : cases)
        EXPECT_EQ(WrittenSignificantFigures(number), figures) << number;
    EXPECT_TRUE(IsWrittenWithExponent("1.5e-3"));
    EXPECT_TRUE(IsWrittenWithExponent("2E7"));
    EXPECT_FALSE(IsWrittenWithExponent("0.000123"));
}

// A number scanned where it stands, with what follows it, must end where the longest whole
// number ends and read as that field reads.
TEST(GTextImportNumber, ANumberScannedInPlaceReadsAsItsWholeField)
{
    std::mt19937_64 random(1213);
    const std::string alphabet = "0123456789.,-+eE\tx;";
    const std::string digits = "0123456789";
    for (char otherPoint : {'\0', ','}) {
        for (int i = 0; i < 200000; ++i) {
            // Mostly numbers as instruments write them, now and then anything.
            std::string text = random() % 2 ? "-" : "";
            const bool anything = random() % 4 == 0;
            const std::string& from = anything ? alphabet : digits;
            const int length = 1 + static_cast<int>(random() % 20);
            const int point = static_cast<int>(random() % (length + 3));
            for (int k = 0; k < length; ++k) {
                if (k == point)
                    text += random() % 2 ? '.' : ',';
                text += from[random() % from.size()];
            }
            const std::size_t fieldLength = text.size();
            // What follows, long enough or not for reading eight characters at a time.
            text += random() % 2 ? "\t" : "\n";
            text += std::string(random() % 40, '7');
            double scanned = 0.0;
            int places = -1;
            const char* after = ScanImportNumber(text.data(), text.data() + text.size(), otherPoint,
                                                 &scanned, &places);
            if (after == nullptr)
                continue;
            const std::string field(text.c_str(), after);
            ASSERT_LE(field.size(), fieldLength) << text;
            std::string pointed = field;
            if (otherPoint != 0 && pointed.find('.') == std::string::npos)
                std::replace(pointed.begin(), pointed.end(), otherPoint, '.');
            double whole = 0.0;
            ASSERT_TRUE(ReadWholeImportNumber(pointed, &whole)) << '"' << text << '"';
            ASSERT_EQ(std::bit_cast<std::uint64_t>(scanned), std::bit_cast<std::uint64_t>(whole))
                << '"' << text << '"';
            ASSERT_EQ(places, WrittenDecimalPlaces(pointed)) << '"' << text << '"';
            // The number ends at the first character that cannot continue it.
            const char next = *after;
            const bool pointOrExponent =
                field.find_first_of(otherPoint != 0 ? ".,eE" : ".eE") != std::string::npos;
            const bool isPoint = next == '.' || (otherPoint != 0 && next == otherPoint);
            const bool continues = (next >= '0' && next <= '9') || (isPoint && !pointOrExponent);
            ASSERT_FALSE(continues) << '"' << text << '"';
        }
    }
}
