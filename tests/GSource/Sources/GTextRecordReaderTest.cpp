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

namespace {

// Lines as loggers, spreadsheets and people write them: numbers, dates, times, words, quoted
// fields, empty fields, accents, a byte-order mark, every line end and separator.
std::string RandomMixedText(std::mt19937_64& random)
{
    const std::string pieces[] = {"1",
                                  "-12.5",
                                  "3,25",
                                  "1e5",
                                  "+3",
                                  " 4",
                                  "12 ",
                                  "1e400",
                                  "0.0001",
                                  "2026-01-02",
                                  "12:30:05",
                                  "01/02/2026",
                                  "12abc",
                                  "abc",
                                  "N/A",
                                  "-",
                                  ".",
                                  "e5",
                                  "\"7\"",
                                  "\"a,b\"",
                                  "\"x\"\"y\"",
                                  "\"open",
                                  "caf\xC3\xA9",
                                  "\xE9t\xE9",
                                  "\xEF\xBB\xBF",
                                  "1.5,2",
                                  "1,5.",
                                  "2.5E-3",
                                  "12345678901234567890",
                                  "1e-5",
                                  "-3",
                                  "7-",
                                  "123-4",
                                  "1234567:8",
                                  "12345678-9",
                                  "5:",
                                  "3/4",
                                  "20261214T0930",
                                  "12_3",
                                  // Comments after a field, and hashes that words hold.
                                  "#",
                                  "3#",
                                  "+3#",
                                  "1e30#",
                                  "\"q\"#",
                                  "No#3",
                                  "A#",
                                  "\t",
                                  ",",
                                  ";",
                                  " ",
                                  "\n",
                                  "\r\n",
                                  "\r",
                                  ",,",
                                  ";;"};
    std::string text;
    const int count = 10 + static_cast<int>(random() % 120);
    for (int i = 0; i < count; ++i)
        text += pieces[random() % std::size(pieces)];
    return text;
}

// The field's text with the rule's other decimal point made "." where it holds no ".".
std::string Pointed(std::string_view field, char otherPoint)
{
    std::string pointed(field);
    if (otherPoint != 0 && pointed.find('.') == std::string::npos)
        std::replace(pointed.begin(), pointed.end(), otherPoint, '.');
    return pointed;
}

}  // namespace

// A typed record is the record NextRecord gives, field by field: a number is the number its
// text reads as, with the places it is written with; an empty field is empty; a text is an
// unquoted ASCII field that the general number rule does not read as a number.
TEST(GTextRecordReader, ATypedRecordIsTheRecordItsFieldsMake)
{
    GTextFieldRule oddPoint = GTextFieldRule::TabsAndCommas();
    oddPoint.m_OtherDecimalPoint = '-';
    GTextFieldRule blankIsEmpty = GTextFieldRule::SemicolonsWithDecimalCommas();
    blankIsEmpty.m_bBlankIsEmpty = true;
    // Points that dates and times hold.
    GTextFieldRule colonPoint = GTextFieldRule::SemicolonsWithDecimalCommas();
    colonPoint.m_OtherDecimalPoint = ':';
    GTextFieldRule slashPoint = GTextFieldRule::TabsAndCommas();
    slashPoint.m_OtherDecimalPoint = '/';
    const GTextFieldRule rules[] = {GTextFieldRule::TabsAndCommas(),
                                    GTextFieldRule::TabsWithDecimalCommas(),
                                    GTextFieldRule::SemicolonsWithDecimalCommas(),
                                    GTextFieldRule::Exported('.'),
                                    GTextFieldRule::Exported(','),
                                    GTextFieldRule::Blanks(),
                                    oddPoint,
                                    blankIsEmpty,
                                    colonPoint,
                                    slashPoint};
    using Kind = GTextRecordField::Kind;
    std::mt19937_64 random(20261215);
    int counts[4] = {};
    for (int i = 0; i < 3000; ++i) {
        const std::string text = i % 2 == 0 ? RandomMixedText(random) : RandomDelimitedText(random);
        for (const GTextFieldRule& rule : rules) {
            GTextRecordReader reader(text, rule);
            GTextRecordReader typed = reader;
            std::vector<std::string_view> fields;
            std::vector<GTextRecordField> typedFields;
            for (;;) {
                const bool more = reader.NextRecord(fields);
                ASSERT_EQ(typed.NextTypedRecord(typedFields), more) << text;
                ASSERT_EQ(typed.Position(), reader.Position()) << text;
                if (!more)
                    break;
                ASSERT_EQ(typedFields.size(), fields.size()) << text;
                for (std::size_t f = 0; f < fields.size(); ++f) {
                    const GTextRecordField& field = typedFields[f];
                    const std::string where =
                        '"' + std::string(fields[f]) + "\" in \"" + text + '"';
                    ASSERT_EQ(field.bytes.data(), fields[f].data()) << where;
                    ASSERT_EQ(field.bytes.size(), fields[f].size()) << where;
                    ++counts[static_cast<int>(field.kind)];
                    const std::string pointed = Pointed(fields[f], rule.m_OtherDecimalPoint);
                    double expected = 0.0;
                    switch (field.kind) {
                    case Kind::kNumber:
                        ASSERT_TRUE(ReadWholeImportNumber(pointed, &expected)) << where;
                        ASSERT_EQ(std::bit_cast<std::uint64_t>(field.value),
                                  std::bit_cast<std::uint64_t>(expected))
                            << where;
                        ASSERT_EQ(field.places, WrittenDecimalPlaces(pointed)) << where;
                        break;
                    case Kind::kEmpty: ASSERT_TRUE(fields[f].empty()) << where; break;
                    case Kind::kText:
                        ASSERT_FALSE(fields[f].starts_with('"')) << where;
                        ASSERT_TRUE(std::all_of(fields[f].begin(), fields[f].end(), [](char c) {
                            return (c & 0x80) == 0;
                        })) << where;
                        ASSERT_FALSE(ParseImportNumber(pointed, &expected)) << where;
                        ASSERT_FALSE(ReadWholeImportNumber(pointed, &expected)) << where;
                        break;
                    case Kind::kGeneral: break;
                    }
                }
            }
        }
    }
    // Every kind must come up often, or the test compares little.
    for (int count : counts)
        EXPECT_GT(count, 1000);
}

// A decimal point that a number holds anyway (a "-" here) makes "-0" the number ".0" by the
// general rule: no record is taken as numbers then, so that the general rule reads every field.
TEST(GTextRecordReader, APointThatNumbersHoldAnywayLeavesEveryFieldToTheGeneralRule)
{
    GTextFieldRule rule = GTextFieldRule::Exported(',');
    rule.m_OtherDecimalPoint = '-';
    GTextRecordReader reader("-0\t-5\n", rule);
    std::vector<double> values(2);
    EXPECT_FALSE(reader.NextNumberRecord(values));
    std::vector<GTextRecordField> fields;
    ASSERT_TRUE(reader.NextTypedRecord(fields));
    ASSERT_EQ(fields.size(), 2u);
    for (const GTextRecordField& field : fields)
        EXPECT_EQ(field.kind, GTextRecordField::Kind::kGeneral) << field.bytes;
}
