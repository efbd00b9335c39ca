/*
 * Checks that the build date text has twenty characters: eleven of date, a blank, eight of time.
 */
#include "GSource/Core/GBuildDate.h"

#include <gtest/gtest.h>

#include <regex>

TEST(GBuildDate, DateAndTimeTextsJoinedByOneBlank)
{
    const std::string text = GetBuildDateString();
    EXPECT_EQ(text.size(), 20u);
    EXPECT_TRUE(
        std::regex_match(text, std::regex(R"([A-Z][a-z]{2} [ 0-9]\d \d{4} \d\d:\d\d:\d\d)")))
        << text;
}
