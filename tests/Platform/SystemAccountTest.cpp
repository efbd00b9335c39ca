/*
 * Checks that a user's full name is the part of the account comment before its first comma, empty
 * if nothing stands there.
 */
#include "Platform/SystemAccount.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemAccount, FullNameIsTheCommentUpToItsFirstComma)
{
    EXPECT_EQ(Platform::FullNameFromAccountComment("Ada Lovelace,Room 12,555-1234,"),
              "Ada Lovelace");
    EXPECT_EQ(Platform::FullNameFromAccountComment("Ada Lovelace"), "Ada Lovelace");
    EXPECT_EQ(Platform::FullNameFromAccountComment(",,,"), "");
    EXPECT_EQ(Platform::FullNameFromAccountComment(""), "");
}

TEST(SystemAccount, AGivenFullNameIsNeverEmpty)
{
    // An account may have no name, so nullopt passes.
    std::optional<std::string> name = Platform::GetUserFullName();
    if (name) {
        EXPECT_FALSE(name->empty());
    }
}

}  // namespace
