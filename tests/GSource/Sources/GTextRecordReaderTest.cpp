#include "GSource/Sources/GTextRecordReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Sources/GTextFieldRule.h"
#include "GSource/Sources/GTextImportNumber.h"

namespace {

// A text of numbers as instruments and spreadsheets write them, mixed with what must not be
// read as a record of numbers: texts, quotes, empty fields, runs of separators, every line end.
std::string RandomDelimitedText(std::mt19937_64& random)
{
    // Numbers of every form, then what ends or breaks a record of numbers.
    const std::string numbers[] = {"1",
                                   "-12.5",
                                   "0.0001",
                                   "123456.7",
                                   "3,25",
                                   "-0,5",
                                   "1e5",
                                   "2.5E-3",
                                   "1e",
                                   "12345678901234567890",
                                   "9007199254740993",
                                   ".5",
                                   "-.25",
                                   "5.",
                                   "0",
                                   "-0",
                                   "1e400",
                                   "1.2.3"};
    const std::string others[] = {"\"7\"", "x",  "12abc", "1.5,2", "+3",   " 4", "\t",   ",", ";",
                                  "\t\t",  ",,", " ",     "\n",    "\r\n", "\r", "\n\n", "-"};
    std::vector<std::string> pieces(std::begin(numbers), std::end(numbers));
    pieces.insert(pieces.end(), std::begin(others), std::end(others));
    std::string text;
    const int count = 20 + static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

// The value a field's cell gets: the other decimal point made "." in a field without one.
bool FieldValue(std::string_view field, char otherPoint, double* value)
{
    std::string pointed(field);
    if (otherPoint != 0 && pointed.find('.') == std::string::npos)
        std::replace(pointed.begin(), pointed.end(), otherPoint, '.');
    return ReadWholeImportNumber(pointed, value);
}

}  // namespace

// A record taken as a record of numbers must be the record NextRecord gives, its fields the
// numbers read from them, and the reader must stand where NextRecord leaves it.
TEST(GTextRecordReader, ARecordOfNumbersIsTheRecordItsFieldsMake)
{
    const GTextFieldRule rules[] = {GTextFieldRule::TabsAndCommas(),
                                    GTextFieldRule::TabsWithDecimalCommas(),
                                    GTextFieldRule::SemicolonsWithDecimalCommas(),
                                    GTextFieldRule::Exported('.'), GTextFieldRule::Exported(',')};
    std::mt19937_64 random(20261213);
    int numberRecords = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomDelimitedText(random);
        for (const GTextFieldRule& rule : rules) {
            GTextRecordReader reader(text, rule);
            std::vector<std::string_view> fields;
            for (;;) {
                GTextRecordReader fast = reader;
                if (!reader.NextRecord(fields)) {
                    std::vector<double> none(1);
                    ASSERT_FALSE(fast.NextNumberRecord(none));
                    break;
                }
                // A record of another width is never taken.
                std::vector<double> wider(fields.size() + 1);
                GTextRecordReader other = fast;
                ASSERT_FALSE(other.NextNumberRecord(wider)) << text;
                if (!fields.empty()) {
                    std::vector<double> narrower(fields.size() - 1);
                    ASSERT_FALSE(other.NextNumberRecord(narrower)) << text;
                }
                std::vector<double> values(fields.size());
                if (!fast.NextNumberRecord(values))
                    continue;
                ++numberRecords;
                ASSERT_EQ(fast.Position(), reader.Position()) << text;
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    double expected = 0.0;
                    ASSERT_TRUE(FieldValue(fields[f], rule.m_OtherDecimalPoint, &expected))
                        << '"' << fields[f] << "\" in \"" << text << '"';
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(values[f]),
                              std::bit_cast<std::uint64_t>(expected))
                        << '"' << fields[f] << "\" in \"" << text << '"';
                }
            }
        }
    }
    // The random texts must hold records of numbers, or the test compares nothing.
    EXPECT_GT(numberRecords, 1000);
}

// Taking empty fields as well, a record taken must still be the record NextRecord gives: each
// empty field flagged, each other field the number read from it; with runs of separators
// counting as one no field is empty, and nothing is flagged.
TEST(GTextRecordReader, ARecordOfNumbersAndEmptyFieldsIsTheRecordItsFieldsMake)
{
    const GTextFieldRule rules[] = {GTextFieldRule::TabsAndCommas(),
                                    GTextFieldRule::TabsWithDecimalCommas(),
                                    GTextFieldRule::SemicolonsWithDecimalCommas(),
                                    GTextFieldRule::Exported('.'),
                                    GTextFieldRule::Exported(','),
                                    GTextFieldRule::Blanks()};
    std::mt19937_64 random(20261214);
    int recordsWithEmpties = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomDelimitedText(random);
        for (const GTextFieldRule& rule : rules) {
            GTextRecordReader reader(text, rule);
            std::vector<std::string_view> fields;
            for (;;) {
                GTextRecordReader fast = reader;
                if (!reader.NextRecord(fields))
                    break;
                std::vector<double> values(fields.size());
                std::vector<int> places(fields.size());
                std::vector<std::uint8_t> empties(fields.size(), 7);
                if (!fast.NextNumberRecord(values, places, empties))
                    continue;
                ASSERT_EQ(fast.Position(), reader.Position()) << text;
                bool anyEmpty = false;
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    ASSERT_EQ(empties[f], fields[f].empty() ? 1 : 0)
                        << f << " in \"" << text << '"';
                    anyEmpty = anyEmpty || fields[f].empty();
                    double expected = 0.0;
                    if (!fields[f].empty()) {
                        ASSERT_TRUE(FieldValue(fields[f], rule.m_OtherDecimalPoint, &expected))
                            << '"' << fields[f] << "\" in \"" << text << '"';
                    }
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(values[f]),
                              std::bit_cast<std::uint64_t>(expected))
                        << '"' << fields[f] << "\" in \"" << text << '"';
                }
                ASSERT_FALSE(anyEmpty && rule.m_bRunsAsOne) << text;
                recordsWithEmpties += anyEmpty ? 1 : 0;
            }
        }
    }
    // The random texts must hold records with empty fields, or the test compares nothing.
    EXPECT_GT(recordsWithEmpties, 100);
}

// Empty fields between, before and after numbers, one line at a time.
TEST(GTextRecordReader, EmptyFieldsAreTakenWhereverTheyStand)
{
    struct Case {
        const char* text;
        std::vector<double> values;
        std::vector<std::uint8_t> empties;
    };
    const Case cases[] = {
        {"1,,3\n", {1, 0, 3}, {0, 1, 0}}, {",2,3\n", {0, 2, 3}, {1, 0, 0}},
        {"1,2,\n", {1, 2, 0}, {0, 0, 1}}, {",,\n", {0, 0, 0}, {1, 1, 1}},
        {"1,2,", {1, 2, 0}, {0, 0, 1}},   {"\n\n1,,3\r\n", {1, 0, 3}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        GTextRecordReader reader(c.text, GTextFieldRule::TabsAndCommas());
        std::vector<double> values(c.values.size(), -1.0);
        std::vector<std::uint8_t> empties(c.values.size(), 7);
        ASSERT_TRUE(reader.NextNumberRecord(values, {}, empties)) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
        EXPECT_EQ(empties, c.empties) << c.text;
        // Without room for the flags, an empty field is no number.
        GTextRecordReader plain(c.text, GTextFieldRule::TabsAndCommas());
        EXPECT_FALSE(plain.NextNumberRecord(values)) << c.text;
    }
}
