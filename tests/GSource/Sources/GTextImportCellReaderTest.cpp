#include "GSource/Sources/GTextImportCellReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Sources/GTextImportNumber.h"

namespace {

// A field as instruments and people write numbers, now and then something that is none.
std::string RandomNumberField(std::mt19937_64& random, char point)
{
    static const std::string kOddities[] = {
        "1e400", "1e-400", "0.000", "-0", "2e25", "1e24", "00012.500",
        "abc",   "12:30",  "1.5.5", "+3", "-",    "0e5",  "123456789012345678901234",
        "7."};
    if (random() % 8 == 0)
        return kOddities[random() % std::size(kOddities)];
    std::string field = random() % 3 == 0 ? "-" : "";
    const int length = 1 + static_cast<int>(random() % 12);
    const int pointAt = static_cast<int>(random() % (length + 4));
    for (int k = 0; k < length; ++k) {
        if (k == pointAt)
            field += point;
        field += static_cast<char>('0' + random() % 10);
    }
    if (random() % 5 == 0)
        field += (random() % 2 ? "e" : "E") + std::to_string(static_cast<int>(random() % 40) - 20);
    return field;
}

}  // namespace

// A column's first number tells how the column shows its numbers. Each field, read by
// whatever path, gives the column what the general rule reads from the field's text (its other
// decimal point made "."): the value, the places it is written with, and how it is written; a
// field that is no number, or a number beyond what a cell holds (a text then, as typed), passes
// the choice to the next line's number.
TEST(GTextImportCellReader, TheFirstNumberGivesWhatTheGeneralRuleReadsFromEachField)
{
    struct Case {
        GTextFieldRule rule;
        char separator;
        char point;
    };
    const Case cases[] = {{GTextFieldRule::TabsAndCommas(), ',', '.'},
                          {GTextFieldRule::SemicolonsWithDecimalCommas(), ';', ','},
                          {GTextFieldRule::SemicolonsWithDecimalCommas(), ';', '.'},
                          {GTextFieldRule::TabsWithDecimalCommas(), '\t', ','}};
    std::mt19937_64 random(20261214);
    int inRange = 0;
    int outOfRange = 0;
    int noNumber = 0;
    for (const Case& c : cases) {
        for (int round = 0; round < 300; ++round) {
            const std::size_t count = 1 + random() % 30;
            std::vector<std::string> fields;
            std::string text;
            for (std::size_t i = 0; i < count; ++i) {
                fields.push_back(RandomNumberField(random, c.point));
                text += fields.back();
                text += i + 1 < count ? c.separator : '\n';
            }
            for (std::size_t i = 0; i < count; ++i)
                text += i + 1 < count ? std::string("1") + c.separator : "1\n";
            std::vector<GTextImportColumn> columns;
            GTextImportCellReader reader(text, c.rule);
            ASSERT_TRUE(reader.Read(0, text.size(), 0, count, true, 1000, &columns));
            ASSERT_EQ(columns.size(), count) << text;
            for (std::size_t i = 0; i < count; ++i) {
                const GTextImportColumn& column = columns[i];
                const std::string where = '"' + fields[i] + "\" in \"" + text + '"';
                std::string pointed = fields[i];
                const char other = c.rule.m_OtherDecimalPoint;
                if (other != 0 && pointed.find('.') == std::string::npos)
                    std::replace(pointed.begin(), pointed.end(), other, '.');
                double value = 0.0;
                // The next line's 1 is the first number of a column whose field is none.
                const auto expectFirstNumberIsTheNextLines = [&] {
                    EXPECT_EQ(column.m_Written.MostFigures(), 1) << where;
                    EXPECT_FALSE(column.m_Written.FirstWithExponent()) << where;
                    EXPECT_EQ(column.m_Written.MostPlaces(), 0) << where;
                };
                if (!ReadWholeImportNumber(pointed, &value)) {
                    // A number with a sign "+" reads by the slower rule.
                    if (!ParseImportNumber(pointed, &value)) {
                        ++(IsWholeNumberBeyondStoredMagnitudes(pointed) ? outOfRange : noNumber);
                        expectFirstNumberIsTheNextLines();
                        continue;
                    }
                    pointed = std::string(WithoutNumberBlanks(pointed));
                }
                ASSERT_EQ(column.m_Values.size(), 2u) << where;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(column.m_Values[0]),
                          std::bit_cast<std::uint64_t>(value))
                    << where;
                ++inRange;
                // The next line's 1 counts its figure where the column shows figures.
                GWrittenPrecision first;
                first.Note(GWrittenForm::Of(pointed), value);
                const int figures =
                    std::min(WrittenSignificantFigures(pointed), GWrittenPrecision::kMostDigitsShown);
                EXPECT_EQ(column.m_Written.MostFigures(),
                          first.Shown().decimalPlaces ? figures : std::max(1, figures))
                    << where;
                EXPECT_EQ(column.m_Written.FirstWithExponent(), IsWrittenWithExponent(pointed))
                    << where;
                EXPECT_EQ(column.m_Written.MostPlaces(), GWrittenForm::Of(pointed).places) << where;
            }
        }
    }
    // Each kind of field must come up often, or the test compares little.
    EXPECT_GT(inRange, 5000);
    EXPECT_GT(outOfRange, 100);
    EXPECT_GT(noNumber, 100);
}
