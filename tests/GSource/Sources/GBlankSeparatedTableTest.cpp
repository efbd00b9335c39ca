#include "GSource/Sources/GBlankSeparatedTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Where a text's lines begin to split at blanks: at its names line, or at the first line of
// the run of lines of one width that ends the text; nowhere in a text that is no such table.
TEST(GBlankSeparatedTable, TheLinesSplitFromTheNamesLineOfTheRunThatEndsTheText)
{
    const struct {
        const char* what;
        std::string text;
        std::optional<std::size_t> splitFrom;
    } cases[] = {
        {"numbers lined up", "1 2\n3 4\n", 0},
        {"a names line", "x y\n1 2\n", 0},
        {"R's quoted names over quoted row names", "\"x\" \"y\"\n\"1\" 1.5 2\n", 0},
        {"a title over the names line", "cooling, run 3\nx y\n1 2\n", 15},
        {"a names line wider than the table", "Data: y x\n1 2\n", 10},
        {"a comment above the data", "# c, d; e\n1 2\n", 10},
        {"lines of blanks anywhere", "  \n1 2\n3 4\n   \n", 3},
        {"an earlier run of another width", "1 2 3\n4 5\n6 7\n", 6},
        {"a text line breaking the lines", "1 2\nfoo, bar baz\n3 4\n", 17},
        {"commas between numbers", "1,2\n3,4\n", std::nullopt},
        {"a tab between numbers", "x y\n1\t2\n", std::nullopt},
        {"a comma among numbers after the data", "1 2\n3 4\n5,6\n", std::nullopt},
        {"a last line of another width", "1 2\n3\n", std::nullopt},
        {"words", "Meeting at 5 pm\nsee you there\n", std::nullopt},
        {"one number a line", "1\n2\n", std::nullopt},
        {"comments only", "# 1 2\n# 3 4\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GBlankSeparatedTable::FindSplitStart(c.text), c.splitFrom) << c.what;
}

// A text without a line of mostly numbers near its start is not read to its end.
TEST(GBlankSeparatedTable, ATextWithoutNumbersNearItsStartIsNoTable)
{
    std::string text;
    while (text.size() < 200000)
        text += "words and more words\n";
    text += "1 2 3 4\n";
    EXPECT_EQ(GBlankSeparatedTable::FindSplitStart(text), std::nullopt);
    EXPECT_EQ(GBlankSeparatedTable::FindSplitStart("x y z w\n1 2 3 4\n"), 0u);
}
