#include "GSource/Core/GTextToFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

namespace {

// Every character one unit wide, so that a room is a count of characters.
int Characters(const std::string& text)
{
    int count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string Mark() { return LoadResourceString(GStringID::kNumberDoesNotFit); }
std::string Ellipsis() { return LoadResourceString(GStringID::kTextCutMark); }

struct DisplayPointGuard {
    ~DisplayPointGuard() { SetDisplayDecimalPoint("."); }
};

// The value a rendering shows, and half a unit of its last digit: what rounding may have moved.
struct Reading {
    double value;
    double halfUnit;
};

Reading Read(std::string text)
{
    const std::size_t exponentAt = text.find('E');
    const std::string mantissa = text.substr(0, exponentAt);
    const std::size_t point = mantissa.find('.');
    const int places =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent =
        exponentAt == std::string::npos ? 0 : std::atoi(text.c_str() + exponentAt + 1);
    double value = 0.0;
    EXPECT_TRUE(ParseDouble(text, &value)) << text;
    return {value, 0.5 * std::pow(10.0, exponent - places)};
}

}  // namespace

struct FitCase {
    double value;
    int digits;
    int format;
    int room;
    const char* expected;
};

TEST(NumberTextToFit, KeepsTheOwnTextWhenItFitsElseShowsAsMuchOfTheValueAsFits)
{
    const std::string mark = Mark();
    const FitCase cases[] = {
        // A number typed with seven places: fewer places, then whole, then the mark.
        {123456.789, 7, kNumberFormatDecimalPlaces, 14, "123456.7890000"},
        {123456.789, 7, kNumberFormatDecimalPlaces, 13, "123456.789000"},
        {123456.789, 7, kNumberFormatDecimalPlaces, 9, "123456.79"},
        {123456.789, 7, kNumberFormatDecimalPlaces, 6, "123457"},
        {123456.789, 7, kNumberFormatDecimalPlaces, 5, mark.c_str()},
        // Small numbers in three significant figures: shown whole or not at all, since fewer
        // figures would show 0.000123 and 0.000149 alike.
        {0.000123, 3, kNumberFormatSignificantFigures, 8, "0.000123"},
        {0.000123, 3, kNumberFormatSignificantFigures, 7, mark.c_str()},
        {0.000123, 3, kNumberFormatSignificantFigures, 6, mark.c_str()},
        {0.000562, 3, kNumberFormatSignificantFigures, 6, mark.c_str()},
        {-0.000123, 3, kNumberFormatSignificantFigures, 7, mark.c_str()},
        {1.0, 7, kNumberFormatDecimalPlaces, 6, "1.0000"},
        {1.0, 7, kNumberFormatDecimalPlaces, 4, "1.00"},
        {1.0, 7, kNumberFormatDecimalPlaces, 3, mark.c_str()},
        {1.0, 7, kNumberFormatDecimalPlaces, 1, mark.c_str()},
        // Exponent forms keep their form down to three figures.
        {1.5e-10, 3, kNumberFormatSignificantFigures, 9, "1.50E-010"},
        {1.5e-10, 3, kNumberFormatSignificantFigures, 8, mark.c_str()},
        {1.6e-10, 3, kNumberFormatSignificantFigures, 6, mark.c_str()},
        {1.23456e-5, 0, kNumberFormatGeneral, 9, "1.23E-005"},
        {1.23456e-5, 0, kNumberFormatGeneral, 8, mark.c_str()},
        // Neighbours that one or two figures would show alike.
        {1234567890123456.0, 0, kNumberFormatGeneral, 9, "1.23E+015"},
        {1234567890123456.0, 0, kNumberFormatGeneral, 6, mark.c_str()},
        {1700000000000.123, 16, kNumberFormatSignificantFigures, 9, "1.70E+012"},
        {1700000000000.123, 16, kNumberFormatSignificantFigures, 6, mark.c_str()},
        {37.7, 3, kNumberFormatSignificantFigures, 2, mark.c_str()},
        {8.5, 3, kNumberFormatSignificantFigures, 1, mark.c_str()},
        // A narrower room never shows a figure that the own text does not: 123457 and 1205
        // where the own texts read 1.23E+005 and 1.20E+003, 1234567890123456 where it reads
        // 1.23456789012E+015.
        {123456.789, 3, kNumberFormatSignificantFigures, 8, mark.c_str()},
        {1205.0, 3, kNumberFormatSignificantFigures, 9, "1.20E+003"},
        {1205.0, 3, kNumberFormatSignificantFigures, 8, mark.c_str()},
        {1205.0, 3, kNumberFormatSignificantFigures, 4, mark.c_str()},
        {1234567890123456.0, 0, kNumberFormatGeneral, 16, "1.234567890E+015"},
        {12345678.9, 2, kNumberFormatDecimalPlaces, 8, "12345679"},
        {12345678.9, 2, kNumberFormatDecimalPlaces, 7, mark.c_str()},
        // A nonzero number whose places would show only zeros is shown in exponent form, which
        // keeps its figures or gives way to the mark: it never shrinks to zeros.
        {0.000012345, 2, kNumberFormatDecimalPlaces, 9, "1.23E-005"},
        {0.000012345, 2, kNumberFormatDecimalPlaces, 8, mark.c_str()},
        {0.000012345, 2, kNumberFormatDecimalPlaces, 3, mark.c_str()},
        {0.000012345, 2, kNumberFormatDecimalPlaces, 2, mark.c_str()},
        {0.0, 3, kNumberFormatDecimalPlaces, 1, "0"},
        {0.0, 3, kNumberFormatDecimalPlaces, 0, mark.c_str()},
        // Nothing to show stays nothing.
        {std::nan(""), 3, kNumberFormatSignificantFigures, 0, ""},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits << " format "
                                        << c.format << " room " << c.room);
        EXPECT_EQ(NumberTextToFit(c.value, c.digits, c.format, c.room, Characters), c.expected);
    }
}

TEST(NumberTextToFit, FollowsTheDisplayDecimalPoint)
{
    DisplayPointGuard guard;
    SetDisplayDecimalPoint(",");
    EXPECT_EQ(NumberTextToFit(0.000123, 3, kNumberFormatSignificantFigures, 8, Characters),
              "0,000123");
    EXPECT_EQ(NumberTextToFit(1.0, 7, kNumberFormatDecimalPlaces, 4, Characters), "1,00");
}

// Whatever the room, the answer is the mark or a text that fits and reads as the value rounded
// at its last digit, never as zero for a value shown non-zero; a wider room never shows less.
TEST(NumberTextToFit, EveryAnswerFitsAndReadsAsTheValueOrIsTheMark)
{
    const double values[] = {123456.789, 0.000123,   -0.000562, 1.0,           9.99951,   1e20,
                             -1.5e-10,   98765.4321, 0.1,       6.02214076e23, 2.0 / 3.0, 5e-24};
    struct Format {
        int digits;
        int format;
    };
    const Format formats[] = {{0, kNumberFormatGeneral},
                              {3, kNumberFormatSignificantFigures},
                              {1, kNumberFormatSignificantFigures},
                              {7, kNumberFormatDecimalPlaces},
                              {0, kNumberFormatDecimalPlaces}};
    for (double value : values) {
        for (const Format& f : formats) {
            const bool ownShowsAFigure = Read(NumberToText(value, f.digits, f.format)).value != 0.0;
            std::size_t previousLength = 0;
            for (int room = 0; room <= 24; ++room) {
                SCOPED_TRACE(testing::Message() << value << " digits " << f.digits << " format "
                                                << f.format << " room " << room);
                const std::string text =
                    NumberTextToFit(value, f.digits, f.format, room, Characters);
                if (text == Mark())
                    continue;
                EXPECT_LE(Characters(text), room);
                const Reading reading = Read(text);
                EXPECT_LE(std::fabs(reading.value - value), reading.halfUnit * (1 + 1e-9));
                if (ownShowsAFigure)
                    EXPECT_NE(reading.value, 0.0);
                EXPECT_GE(text.size(), previousLength);
                previousLength = text.size();
            }
        }
    }
}

TEST(ShortenedTextToFit, EndsATextThatDoesNotFitWithAnEllipsis)
{
    const std::string dots = Ellipsis();
    struct Case {
        const char* text;
        int room;
        std::string expected;
    };
    const Case cases[] = {
        {"Temperature", 11, "Temperature"},
        {"Temperature", 10, "Temperatu" + dots},
        {"Temperature", 2, "T" + dots},
        {"Temperature", 1, dots},
        {"Temperature", 0, dots},
        {"Data Set 2", 6, "Data" + dots},                  // no blank before the ellipsis
        {"Temp\xC3\xA9rature", 6, "Temp\xC3\xA9" + dots},  // whole characters only
        {"Temp\xC3\xA9rature", 5, "Temp" + dots},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " room " << c.room);
        EXPECT_EQ(ShortenedTextToFit(c.text, c.room, Characters), c.expected);
    }
}

// A header shows the long name where it fits, else the short name, else the short name cut:
// never the long name cut while a whole short name would show.
TEST(NameToFit, LongNameThenShortNameThenTheShortNameCut)
{
    const std::string dots = Ellipsis();
    struct Case {
        int room;
        std::string expected;
    };
    const Case cases[] = {
        {20, "Voltage"}, {7, "Voltage"}, {6, "Volts"}, {5, "Volts"}, {3, "Vo" + dots}, {0, dots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room);
        EXPECT_EQ(NameToFit("Voltage", "Volts", c.room, Characters), c.expected);
    }
}
