/*
 * Checks how a text file's kind is told from its first two non-empty lines, and how the fields of
 * a line are counted. Each sample is classified twice, from a stream and from lines in memory, and
 * both must agree. The two stream functions treat the position differently: detection leaves the
 * stream behind the lines it read, while counting puts it back where it was.
 */
#include "GSource/Sources/GTextFileFormat.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "GSource/Sources/GTextLineReader.h"

namespace {

// Both readings agree: from a stream, and from the first two lines of the text held in memory,
// as the importer takes them.
void ExpectFormat(const std::string& text, int format)
{
    std::istringstream stream(text);
    EXPECT_EQ(DetectTextFileFormat(stream), format) << text.substr(0, 20);
    GTextLineReader lines(text);
    // Taken before the call because C++ does not fix the order in which arguments are evaluated;
    // two NextLine calls in one argument list could swap the lines.
    const std::string_view first = lines.NextLine();
    EXPECT_EQ(DetectTextFileFormat(first, lines.NextLine()), format) << text.substr(0, 20);
}

TEST(DetectTextFileFormat, TellsTwoNumberHeadersFromDelimitedText)
{
    // A two-number header needs two unsigned whole numbers on the first line and something other
    // than whole numbers on the second. 2.5 is enough for that, but a missing second line is not.
    const std::pair<const char*, int> cases[] = {
        {"3\t4\nTime\tTemp\n1\t20\n", kTextFileTwoNumberHeader},
        {"\r\n\r\n3,4\r\nTime,Temp\r\n", kTextFileTwoNumberHeader},
        {"3\t4\n1\t2\n", kTextFileDelimited},
        {"3\t4\n1\t2.5\n", kTextFileTwoNumberHeader},
        {"1\t2\t3\n4\t5\t6\n", kTextFileDelimited},
        {"3\t4", kTextFileDelimited},
        {"Time\tTemp\n1\t2\n", kTextFileDelimited},
        {"-3\t4\nTime\n", kTextFileDelimited},
        {"", kTextFileDelimited},
    };
    for (const auto& [text, format] : cases)
        ExpectFormat(text, format);
}

TEST(DetectTextFileFormat, LooksAtEveryFieldOfAWideSecondLine)
{
    // The 16000 whole numbers put the deciding field at the very end, so a scan that stops early
    // would get x and 2.5 wrong. Empty fields do not count, which leaves two numbers in the first
    // case below.
    std::string wholeNumbers;
    for (int i = 0; i < 16000; ++i)
        wholeNumbers += std::to_string(i) + ",";
    const std::pair<std::string, int> cases[] = {
        {",,3,,4,,\nTime\n", kTextFileTwoNumberHeader},
        {"3,4\n" + wholeNumbers + "\n", kTextFileDelimited},
        {"3,4\n" + wholeNumbers + "x\n", kTextFileTwoNumberHeader},
        {"3,4\n" + wholeNumbers + "2.5", kTextFileTwoNumberHeader},
        {wholeNumbers + "\nTime\n", kTextFileDelimited},
        {"3,4," + wholeNumbers + "\nTime\n", kTextFileDelimited},
    };
    for (const auto& [text, format] : cases)
        ExpectFormat(text, format);
}

TEST(DetectTextFileFormat, LeavesTheStreamAfterTheLinesRead)
{
    std::istringstream stream("3\t4\nTime\tTemp\nrest");
    EXPECT_EQ(DetectTextFileFormat(stream), kTextFileTwoNumberHeader);
    const std::string rest{std::istreambuf_iterator<char>(stream), {}};
    // Reading stops in front of the line break that ends the second line, so a caller who wants
    // the whole text must rewind.
    EXPECT_EQ(rest, "\nrest");
}

TEST(DetectTextFileFormat, RecognisesTheProgramsOwnFiles)
{
    // The heading decides before the numbers on the second line are looked at. Blank lines and
    // spaces around it are allowed, but without its number it is ordinary text.
    const std::pair<std::string, int> cases[] = {
        {"Quorvane Format 2\r\nrun.qz3\t2024\r\n", kTextFileExport},
        {"\n  Quorvane Format 2 \n", kTextFileExport},
        {"QZ CONFIGURATION FILE V1.0\n1\t2\n", kTextFileConfiguration},
        {"Quorvane Format\n", kTextFileDelimited},
    };
    for (const auto& [text, format] : cases)
        ExpectFormat(text, format);
}

TEST(CountFieldsInFirstLine, CountsTheFirstNonEmptyLineAndRestoresThePosition)
{
    std::istringstream stream("\n\na,b\tc\n1,2\n");
    EXPECT_EQ(CountFieldsInFirstLine(stream), 3);
    const std::string all{std::istreambuf_iterator<char>(stream), {}};
    EXPECT_EQ(all, "\n\na,b\tc\n1,2\n");

    std::istringstream later("x,y,z\n1,,2\n");
    std::string first;
    std::getline(later, first);
    // Counting starts at the current position, not at the beginning of the stream, and the empty
    // field in 1,,2 is left out.
    EXPECT_EQ(CountFieldsInFirstLine(later), 2);
    std::string second;
    std::getline(later, second);
    EXPECT_EQ(second, "1,,2");

    std::istringstream empty("");
    EXPECT_EQ(CountFieldsInFirstLine(empty), 0);
    std::istringstream blank("\r\n\r\n");
    EXPECT_EQ(CountFieldsInFirstLine(blank), 0);
}

}  // namespace
