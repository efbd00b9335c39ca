#include "GSource/Core/GResourceStrings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every entry of the table as written in the data file, duplicates and order kept.
const std::vector<std::pair<int, std::string>>& RawEntries()
{
    static const std::vector<std::pair<int, std::string>> entries = {
#define TABULIX_STRING(name, id, text) {id, text},
#include "Resources/StringTable.inc"
#undef TABULIX_STRING
    };
    return entries;
}

struct StringCase {
    int id;
    const char* text;
};

// Texts whose blanks, quotes, tabs and punctuation are easy to get wrong.
const StringCase kCases[] = {
    {20379, "Clipboard Error"},
    {20357,
     "Not enough free memory to continue.  Close all other open applications and try again."},
    {20809, "Unmatched Quote: "},
    {20175, " (Calculated)"},
    {20443, "    Peak Freq: "},
    {20213, "Names cannot contain the characters colon (:) or double quote (\").  Please choose "
            "another name."},
    {20816, "\" is missing a parentheses.  Please retype."},
    {20022, "\tCtrl+Z"},
    {20174, "&&^% CurveFitFunctions %^&&"},
    {20401, "Tabulix 3.0 Files (*.qz3)|*.qz3*|All Files (*.*)|*.*||"},
    {20110, "1/((sqrt(2PI)*S) * exp(-(x-M)^2/(2*S^2)))"},
    {20302, "November"},
    {20344, "Filled Inverted Triangle"},
    {20198, "Error encountered during curve fit"},
    {20774, "numRows"},
    {20530, "Paste"},
    {20705, "Object Deleted"},
    {2365, "Rectangle Options"},
    {57344, "Tabulix"},
};

TEST(StringTable, RepresentativeEntriesHaveTheirExactText)
{
    for (const auto& c : kCases)
        EXPECT_EQ(LoadResourceString(c.id), c.text) << "string " << c.id;
}

TEST(StringTable, EmptyAndUnknownEntriesAnswerEmptyText)
{
    // 20187 and 20223 are real entries whose text is empty; 20002 and 99999 are not in the table.
    for (int id : {20187, 20223, 20002, 99999, 0, -1})
        EXPECT_EQ(LoadResourceString(id), "") << "string " << id;
}

TEST(StringTable, IdentifiersAreUniqueAndAscending)
{
    const auto& entries = RawEntries();
    ASSERT_FALSE(entries.empty());
    std::set<int> ids;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(ids.insert(entries[i].first).second) << "duplicate string " << entries[i].first;
        if (i > 0) {
            EXPECT_LT(entries[i - 1].first, entries[i].first)
                << "out of order at string " << entries[i].first;
        }
        // The loader sees exactly what the file holds.
        EXPECT_EQ(LoadResourceString(entries[i].first), entries[i].second)
            << "string " << entries[i].first;
    }
    EXPECT_EQ(ids.size(), entries.size());
}

}  // namespace
