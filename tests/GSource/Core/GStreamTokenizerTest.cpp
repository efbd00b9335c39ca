/*
 * Checks how a stream is cut into tokens. AllTokens drains a tokenizer until it returns an empty
 * string, so an empty token serves as the end mark; that works because a run of delimiters gives
 * no empty token. The other tests look at the position shared with the stream: where reading
 * starts, where it stops, and what new delimiters do to the text still unread.
 */
#include "GSource/Core/GStreamTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> AllTokens(const std::string& text, const std::string& delimiters)
{
    std::istringstream stream(text);
    GStreamTokenizer tokenizer(stream, delimiters);
    std::vector<std::string> tokens;
    for (std::string token = tokenizer.NextToken(); !token.empty(); token = tokenizer.NextToken())
        tokens.push_back(token);
    // Asking once more after the end must give an empty string again.
    EXPECT_EQ(tokenizer.NextToken(), "");
    return tokens;
}

TEST(GStreamTokenizer, RunsOfDelimitersCountAsOne)
{
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"a\t\tb", "\t", {"a", "b"}},
        {"line1\r\nline2", "\n\r", {"line1", "line2"}},
        {"\r\n\r\nfirst\r\n", "\n\r", {"first"}},
        {"1,2\t3,,4", "\t,\r\n", {"1", "2", "3", "4"}},
        {"no end", "\n", {"no end"}},
        {"\n\r\n\r", "\n\r", {}},
        {"", "\t", {}},
        {"all of it\tstays", "", {"all of it\tstays"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllTokens(c.text, c.delimiters), c.tokens) << c.text;
}

TEST(GStreamTokenizer, StartsAtTheStreamPositionAndLeavesTheEndingDelimiter)
{
    std::istringstream stream("skip|a b|c");
    stream.ignore(5);
    GStreamTokenizer tokenizer(stream, " |");
    EXPECT_EQ(tokenizer.NextToken(), "a");
    EXPECT_TRUE(tokenizer.IsDelimiter(' '));
    EXPECT_FALSE(tokenizer.IsDelimiter('a'));
    std::string rest;
    // Reading on from the same stream shows that the space which ended "a" was not consumed.
    std::getline(stream, rest);
    EXPECT_EQ(rest, " b|c");
}

TEST(GStreamTokenizer, ChangedDelimitersApplyFromWhereReadingStopped)
{
    std::istringstream stream("name\tunit\n1\t2\n");
    GStreamTokenizer tokenizer(stream, "\t");
    EXPECT_EQ(tokenizer.NextToken(), "name");
    tokenizer.SetDelimiters("\n");
    // The tab that ended "name" is still unread and, no longer a delimiter, opens the next token.
    EXPECT_EQ(tokenizer.NextToken(), "\tunit");
    EXPECT_EQ(tokenizer.NextToken(), "1\t2");
    EXPECT_EQ(tokenizer.NextToken(), "");
}

}  // namespace
