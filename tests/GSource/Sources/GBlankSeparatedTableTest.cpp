#include "GSource/Sources/GBlankSeparatedTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Where a blank-separated text's lines begin to split and how: its names line (or first data
// line), its first data line, the empty fields before the names, and the row name's fields.
struct Split {
    const char* namesLine;
    const char* dataLine;
    std::size_t namesShift = 0;
    std::size_t leadingTexts = 0;
};

}  // namespace

// A text is a blank-separated table when a data line begins near its start; the table begins
// at the longest run of data lines, under its names line. Lines of other widths, and lines of
// words before their numbers, belong to it.
TEST(GBlankSeparatedTable, TheTableBeginsAtTheLongestRunOfDataLines)
{
    const struct {
        const char* what;
        std::string text;
        std::optional<Split> split;
    } cases[] = {
        {"numbers lined up", "1 2\n3 4\n", Split{"1 2", "1 2"}},
        {"a names line", "x y\n1 2\n", Split{"x y", "1 2"}},
        {"R's quoted names over quoted row names", "\"x\" \"y\"\n\"1\" 1.5 2\n",
         Split{"\"x\"", "\"1\"", 1}},
        {"a title over the names line", "cooling, run 3\nx y\n1 2\n", Split{"x y", "1 2"}},
        {"a names line wider than the table", "Data: y x\n1 2\n", Split{"1 2", "1 2"}},
        {"a comment above the data", "# c, d; e\n1 2\n", Split{"1 2", "1 2"}},
        {"lines of blanks anywhere", "  \n1 2\n3 4\n   \n", Split{"1 2", "1 2"}},
        // These were read from the last run of lines of one width only.
        {"lines of other widths", "1 2 3\n4 5\n6 7\n", Split{"1 2 3", "1 2 3"}},
        {"a text line breaking the lines", "1 2\nfoo, bar baz\n3 4\n", Split{"1 2", "1 2"}},
        {"a last line of another width", "1 2\n3\n", Split{"1 2", "1 2"}},
        {"a last line of text", "1 2\n3 4\nEND\n", Split{"1 2", "1 2"}},
        {"a footer holding a number", "x y\n1 2\n3 4\nCross-validation criterion = 23908.4\n",
         Split{"x y", "1 2"}},
        {"a tab among blanks", "1.5    2.5\n3.5\t4.5\n5.5    6.5\n", Split{"1.5", "1.5"}},
        {"words before the numbers", "Qn1 Quebec chilled 95 16\nQn1 Quebec chilled 175 30.4\n",
         Split{"Qn1", "Qn1", 0, 3}},
        {"row names of one and two words", "  a b\nOhio 1 2\nNew York 3 4\nNew Jersey 5 6\n",
         Split{"  a b", "Ohio", 1, 1}},
        {"data lines among the titles above a longer run",
         "Title\nb1 = 500 250\nResidual: 0.5\nData: y x\n10 1\n20 2\n30 3\n",
         Split{"10 1", "10 1"}},
        // No blank-separated table.
        {"commas between numbers", "1,2\n3,4\n", std::nullopt},
        {"a tab between numbers", "x y\n1\t2\n", std::nullopt},
        {"tabs between fields holding blanks", "1\tred apple\t3\n2\tgreen pear\t4\n5 6 7\n",
         std::nullopt},
        {"a comma among numbers after the data", "1 2\n3 4\n5,6\n", std::nullopt},
        {"words", "Meeting at 5 pm\nsee you there\n", std::nullopt},
        {"one number a line", "1\n2\n", std::nullopt},
        {"comments only", "# 1 2\n# 3 4\n", std::nullopt},
        {"nothing", "", std::nullopt},
        // Commas that separate the fields of every line, blanks after them or not.
        {"a comma file written with \", \"",
         "KORD,19990127, 19:00:00, 0.81\nKORD,19990127, 20:00:00, 0.01\n", std::nullopt},
        {"words before a comma and a blank", "a b, 3\nc d, 4\n", std::nullopt},
        // A comma inside a row name, blanks between the numbers of tab-separated fields, a lone
        // number and numbers a cell cannot hold.
        {"a comma inside row names", "    x y\nABEL,L.H.  5.7 7.9\nBRENT,J.M. 6.8 8.9\n",
         Split{"    x y", "ABEL", 1, 1}},
        {"a tab, then blanks", "1\t2   3\n4\t5   6\n", Split{"1\t2", "1\t2"}},
        {"blanks, a tab, blanks", "1 2\t3 4\n", Split{"1 2", "1 2"}},
        {"a lone number first", "3\n1 10\n2 20\n", Split{"3", "3"}},
        {"numbers a cell cannot hold", "1 1e30 5e-324\n", Split{"1 1e30", "1 1e30"}},
    };
    for (const auto& c : cases) {
        const std::optional<GTextFieldRule> rule = GBlankSeparatedTable::FindRule(c.text);
        ASSERT_EQ(rule.has_value(), c.split.has_value()) << c.what;
        if (!rule)
            continue;
        EXPECT_EQ(rule->m_Separators, " \t") << c.what;
        EXPECT_EQ(rule->m_nSplitFrom, c.text.find(c.split->namesLine)) << c.what;
        EXPECT_EQ(rule->m_nDataFrom, c.text.find(c.split->dataLine)) << c.what;
        EXPECT_EQ(rule->m_nNamesShift, c.split->namesShift) << c.what;
        EXPECT_EQ(rule->m_nLeadingTexts, c.split->leadingTexts) << c.what;
    }
}

// Where the rows end with as many numbers as the names line names, the fields before them are
// the row name, numbers among them.
TEST(GBlankSeparatedTable, RowNamesHoldingNumbersEndBeforeTheRowsNumbers)
{
    const std::string text =
        "               mpg cyl\nMazda RX4     21.0   6\nDatsun 710    22.8   4\n"
        "Hornet 4 Drive 21.4  6\nValiant       18.1   6\n";
    const std::optional<GTextFieldRule> rule = GBlankSeparatedTable::FindRule(text);
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->m_nLeadingTexts, 1u);
    EXPECT_EQ(rule->m_nTrailingNumbers, 2u);
    EXPECT_EQ(rule->m_nNamesShift, 1u);
    EXPECT_TRUE(rule->m_bTrailingComments);
}

// Above the table, the lines of a block of its kind split (two data lines or more, as wide as
// its lines); a title's line of values (NIST's certified values) stays one text.
TEST(GBlankSeparatedTable, EarlierBlocksOfTheTablesKindSplit)
{
    const std::string text = "block A\n1 2\n3 4\nCertified values\nb1 = 500 250\nb2 = 0.5 "
                             "0.7\nblock B\n5 6\n7 8\n9 10\n";
    const std::optional<GTextFieldRule> rule = GBlankSeparatedTable::FindRule(text);
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->m_nDataFrom, text.find("5 6"));
    EXPECT_EQ(rule->m_SplitTitleLines,
              (std::vector<std::size_t>{text.find("1 2"), text.find("3 4")}));
}

// A text without a data line near its start is not read to its end.
TEST(GBlankSeparatedTable, ATextWithoutNumbersNearItsStartIsNoTable)
{
    std::string text;
    while (text.size() < 200000)
        text += "words and more words\n";
    text += "1 2 3 4\n";
    EXPECT_EQ(GBlankSeparatedTable::FindRule(text), std::nullopt);
    const std::optional<GTextFieldRule> rule = GBlankSeparatedTable::FindRule("x y z w\n1 2 3 4\n");
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->m_nSplitFrom, 0u);
}
