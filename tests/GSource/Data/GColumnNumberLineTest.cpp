// The number of a bare cell line: read with from_chars first and then checked for the forms
// from_chars reads more loosely, it is taken or refused exactly as reading the line by the
// number grammar of saved cells takes or refuses it, with the same bits.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Data/GColumn.h"

namespace {

bool IsGrammarDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t PassGrammarDigits(std::string_view text, std::size_t& at)
{
    const std::size_t from = at;
    while (at < text.size() && IsGrammarDigit(text[at]))
        ++at;
    return at - from;
}

// The number grammar of saved cells, walked character by character: an optional minus,
// digits, optionally a point or a decimal comma and at least one digit (digits before the
// point may be missing), optionally "e" or "E", a sign and two or three digits; at most 32
// characters; finite.
std::optional<double> ReadNumberByGrammar(std::string_view text)
{
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    std::size_t at = 0;
    if (text[at] == '-')
        ++at;
    const std::size_t integerDigits = PassGrammarDigits(text, at);
    std::size_t comma = std::string_view::npos;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        if (text[at] == ',')
            comma = at;
        ++at;
        if (PassGrammarDigits(text, at) == 0)
            return std::nullopt;
    } else if (integerDigits == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at >= text.size() || (text[at] != '+' && text[at] != '-'))
            return std::nullopt;
        ++at;
        const std::size_t digits = PassGrammarDigits(text, at);
        if (digits < 2 || digits > 3)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    std::string copy(text);
    if (comma != std::string_view::npos)
        copy[comma] = '.';
    double value = 0.0;
    const auto [stop, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    if (error != std::errc() || stop != copy.data() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A double's text as saves write it: general notation with twelve digits and a three-digit
// exponent, or the shortest form.
std::string SavedNumberText(double value, bool shortest)
{
    std::array<char, 64> digits{};
    char* last = shortest ? std::to_chars(digits.data(), digits.data() + 40, value).ptr
                          : std::to_chars(digits.data(), digits.data() + 40, value,
                                          std::chars_format::general, 12)
                                .ptr;
    std::string text(digits.data(), last);
    const std::size_t e = text.find('e');
    if (!shortest && e != std::string::npos) {
        text[e] = 'E';
        while (text.size() - (e + 2) < 3)
            text.insert(e + 2, "0");
    }
    return text;
}

// Texts that are numbers as saves write them, and near-misses: a leading "+", leading zeros,
// hexadecimal, inf and nan spellings, trailing junk, "1." and ".5", exponents without digits
// or with too many, blanks, decimal commas, CRs, and texts too long.
class NumberTextMaker {
public:
    explicit NumberTextMaker(unsigned seed) : m_Random(seed) {}

    std::string Next()
    {
        switch (Pick(4)) {
        case 0: return Mutated(Saved());
        case 1: return Saved();
        case 2: return Composed();
        default: return Pick(kOddTexts);
        }
    }

private:
    inline static const std::vector<std::string> kOddTexts = {
        "inf",    "-inf",   "INF",     "Infinity", "nan",       "-nan",   "NaN",      "nan(123)",
        "0x1p3",  "0x1A",   "0X10",    "1.",       ".5",        "-.5",    ".",        "-",
        "",       " 1",     "1 ",      "1e",       "1e+",       "1E-",    "1e5",      "1e+5",
        "1e+05",  "1E+123", "1E+0005", "1.e+05",   "1,5",       ",5",     "1,",       "1,5,5",
        "1.5.5",  "+1",     "++1",     "--1",      "1E+999",    "1E-999", "4.9E-324", "1.5\r",
        "1e-400", "00012",  "-0",      "0.000",    "1.5E+012x", "1.5\r\r"};

    std::size_t Pick(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_Random);
    }
    const std::string& Pick(const std::vector<std::string>& texts)
    {
        return texts[Pick(texts.size())];
    }

    std::string Digits(std::size_t most)
    {
        std::string digits;
        for (std::size_t n = Pick(most + 1); n > 0; --n)
            digits += static_cast<char>('0' + Pick(10));
        return digits;
    }

    std::string Saved()
    {
        double value = 0.0;
        if (Pick(2) == 0) {
            value = std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(m_Random));
            if (!std::isfinite(value))
                value = 0.5;
        } else {
            value = std::uniform_real_distribution<double>(-10.0, 10.0)(m_Random) *
                    std::pow(10.0, static_cast<double>(Pick(13)) - 6.0);
        }
        return SavedNumberText(value, Pick(2) == 0);
    }

    std::string Composed()
    {
        static const std::vector<std::string> signs = {"", "", "-", "+", "--", " ", "0x"};
        static const std::vector<std::string> points = {"", ".", ","};
        static const std::vector<std::string> exponents = {
            "",   "",     "",      "e",      "E",   "e+",   "E-",
            "e5", "E+05", "e-123", "E+0005", "e+1", "e-00", "e+0000000005"};
        static const std::vector<std::string> tails = {"",   "",  "",     " ", "x",  ".",
                                                       "\r", "e", "\r\r", "5", ",5", "E+05"};
        std::string text = Pick(signs) + Digits(3 + 24 * Pick(2));
        if (const std::string& point = Pick(points); !point.empty())
            text += point + Digits(6);
        return text + Pick(exponents) + Pick(tails);
    }

    // One character replaced, put in or left out.
    std::string Mutated(std::string text)
    {
        static const std::string characters = "0123456789.,-+eE xZ\r";
        const char c = characters[Pick(characters.size())];
        const std::size_t at = Pick(text.size() + 1);
        switch (Pick(3)) {
        case 0:
            if (at < text.size())
                text[at] = c;
            break;
        case 1: text.insert(at, 1, c); break;
        default:
            if (at < text.size())
                text.erase(at, 1);
            break;
        }
        return text;
    }

    std::mt19937_64 m_Random;
};

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

}  // namespace

TEST(GColumnNumberLineTest, BareLinesReadAsTheNumberGrammarReadsThem)
{
    NumberTextMaker texts(86);
    int taken = 0;
    int refused = 0;
    for (int round = 0; round < 200000; ++round) {
        const std::string text = texts.Next();
        const std::optional<double> expected =
            text.starts_with('Z') ? std::nullopt : ReadNumberByGrammar(text);
        const std::optional<double> read = GColumn::ReadBareCellLine(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << "text: \"" << text << '"';
        if (expected) {
            ASSERT_EQ(Bits(*read), Bits(*expected)) << "text: \"" << text << '"';
            ++taken;
        } else {
            ++refused;
        }
    }
    // Both answers are well covered.
    EXPECT_GT(taken, 50000);
    EXPECT_GT(refused, 50000);
}

TEST(GColumnNumberLineTest, NumberLinesReadInOneGoAreTheLinesReadOneByOne)
{
    NumberTextMaker texts(87);
    int taken = 0;
    for (int round = 0; round < 60000; ++round) {
        const std::string text = texts.Next();
        for (const char* following : {"\n", "\n7\n", "\r\n", "\n<"}) {
            const std::string cells = text + following;
            // The line as a reader sees it: one CR before the LF belongs to the line end.
            const std::size_t lineEnd = cells.find('\n');
            std::string_view line = std::string_view(cells).substr(0, lineEnd);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            const std::optional<double> expected =
                line.starts_with('Z') ? std::nullopt : ReadNumberByGrammar(line);
            std::vector<double> numbers = {0.25};
            const std::size_t stop = GColumn::ReadBareCellLines(cells, numbers);
            // A following line of its own is read on; "<" is not a number.
            const bool secondLine = std::string_view(following) == "\n7\n";
            if (stop == 0) {
                // Only a decimal comma sends a number to the line's whole reading.
                ASSERT_TRUE(!expected || line.find(',') != std::string_view::npos)
                    << "text: \"" << text << '"';
                ASSERT_EQ(numbers.size(), 1u);
                continue;
            }
            ASSERT_TRUE(expected.has_value()) << "text: \"" << text << '"';
            ASSERT_EQ(stop, secondLine ? cells.size() : lineEnd + 1) << "text: \"" << text << '"';
            ASSERT_EQ(numbers.size(), secondLine ? 3u : 2u);
            ASSERT_EQ(Bits(numbers[1]), Bits(*expected)) << "text: \"" << text << '"';
            ++taken;
        }
    }
    EXPECT_GT(taken, 30000);
}

TEST(GColumnNumberLineTest, ReadingNumberLinesStopsAtALineWithoutItsLineEnd)
{
    // The rest of the line may come with the next piece of the value.
    for (const char* text : {"1.5", "1.5\r", "1.5E+01", "12", "7\n1.5"}) {
        std::vector<double> numbers;
        const std::string_view cells(text);
        const std::size_t stop = GColumn::ReadBareCellLines(cells, numbers);
        EXPECT_EQ(stop, cells.rfind('\n') + 1) << text;
        EXPECT_EQ(numbers.size(), stop == 0 ? 0u : 1u) << text;
    }
}

TEST(GColumnNumberLineTest, ManyNumberLinesReadInOneGoAreTheLinesReadOneByOne)
{
    // Runs of number lines with as many characters after them as a column's value has, ended
    // by one line of any kind: the numbers are read a word at a time, with the same bits and
    // the same stop as the lines read alone.
    NumberTextMaker texts(88);
    std::mt19937 random(89);
    int taken = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string cells;
        std::vector<std::uint64_t> expected;
        std::size_t expectedStop = std::string::npos;
        const int lines = static_cast<int>(random() % 40) + 1;
        for (int line = 0; line < lines && expectedStop == std::string::npos;) {
            const std::string text = texts.Next();
            const std::string lineEnd = random() % 3 == 0 ? "\r\n" : "\n";
            std::string_view read = text;
            if (read.ends_with('\r') && lineEnd == "\n")
                read.remove_suffix(1);
            const std::optional<double> number =
                read.starts_with('Z') || read.find(',') != std::string_view::npos
                    ? std::nullopt
                    : ReadNumberByGrammar(read);
            // Only the last line may be refused.
            if (!number && line + 1 < lines)
                continue;
            if (number)
                expected.push_back(Bits(*number));
            else
                expectedStop = cells.size();
            cells += text + lineEnd;
            ++line;
        }
        cells += "Z1 2:text after the lines, long enough for words of eight";
        if (expectedStop == std::string::npos)
            expectedStop = cells.rfind('Z');
        refused += expectedStop + 1 < cells.rfind('Z') ? 1 : 0;
        std::vector<double> numbers;
        const std::size_t stop = GColumn::ReadBareCellLines(cells, numbers);
        ASSERT_EQ(stop, expectedStop) << "cells: \"" << cells << '"';
        ASSERT_EQ(numbers.size(), expected.size()) << "cells: \"" << cells << '"';
        for (std::size_t row = 0; row < numbers.size(); ++row)
            ASSERT_EQ(Bits(numbers[row]), expected[row])
                << "row " << row << " of \"" << cells << '"';
        taken += static_cast<int>(numbers.size());
    }
    EXPECT_GT(taken, 30000);
    EXPECT_GT(refused, 500);
}
