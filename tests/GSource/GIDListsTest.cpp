/*
 * Checks the text form of integer lists and the small helpers that copy lists and remove
 * duplicates. A text starts with the number of entries, followed by the values, and reading it
 * back gives the same list. Reading is tolerant: it stops at the first damage or at the announced
 * count and keeps what it has by then. The process locale must not influence either direction.
 */
#include "GSource/GIDLists.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(IDLists, TextIsTheCountThenEveryValueEachFollowedByABlank)
{
    EXPECT_EQ(IntVectorToText({ 5, 7 }), "2 5 7 ");
    EXPECT_EQ(IntVectorToText({}), "0 ");
    EXPECT_EQ(IntVectorToText({ -3, 1234567 }), "2 -3 1234567 ");
    EXPECT_EQ(IntListToText({ 5, 7 }), "2 5 7 ");
    EXPECT_EQ(IntListToText({}), "0 ");
    // The count is the number of pairs, not of integers: 2 stands before four values.
    EXPECT_EQ(IntPairVectorToText({ { 1, 2 }, { 30, -4 } }), "2 1 2 30 -4 ");
    EXPECT_EQ(IntPairVectorToText({}), "0 ");
}

TEST(IDLists, TextReadsBack)
{
    EXPECT_EQ(TextToIntVector("2 5 7 "), (std::vector<int> { 5, 7 }));
    EXPECT_EQ(TextToIntVector(""), std::vector<int>());
    EXPECT_EQ(TextToIntVector("0 "), std::vector<int>());
    // Tabs, line ends and leading blanks separate values just as a single blank does.
    EXPECT_EQ(TextToIntVector(" 3 -1\t2\n9"), (std::vector<int> { -1, 2, 9 }));
    EXPECT_EQ(TextToIntList("2 5 7 "), (std::list<int> { 5, 7 }));
    EXPECT_EQ(TextToIntPairVector("2 1 2 30 -4 "),
        (std::vector<std::pair<int, int>> { { 1, 2 }, { 30, -4 } }));
    std::vector<int> ids { 100, -2, 0, 2147483647 };
    EXPECT_EQ(TextToIntVector(IntVectorToText(ids)), ids);
}

TEST(IDLists, DamagedTextGivesWhatWasReadBeforeTheDamage)
{
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // The count is an upper limit, never a promise. Reserving room for 2000000000 values up front
    // would ask for about 8 GB, although only two follow.
    const Case cases[] = {
        { "3 5 7", { 5, 7 } },          // fewer values than announced
        { "2000000000 1 2", { 1, 2 } }, // a count far beyond the values
        { "2 5 x 7", { 5 } },           // not a number
        { "-4 5 7", {} },               // negative count
        { "two 5 7", {} },              // no count
        { "2 99999999999 7", {} },      // out of range
        { "1 5 6 7", { 5 } },           // values beyond the count are left
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToIntVector(c.text), c.ids) << c.text;
    // The second pair lacks its second value and is dropped whole.
    EXPECT_EQ(TextToIntPairVector("2 1 2 3"), (std::vector<std::pair<int, int>> { { 1, 2 } }));
}

TEST(IDLists, TextDoesNotFollowTheLocale)
{
    // setlocale returns null when the German locale is not installed, and the test then runs with
    // a plain UTF-8 one.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(IntVectorToText({ 1234567 }), "1 1234567 ");
    EXPECT_EQ(TextToIntVector("1 1234567 "), std::vector<int> { 1234567 });
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST(IDLists, ListAndVectorCopies)
{
    std::list<int> list { 3, 1, 3 };
    EXPECT_EQ(IntListToVector(&list), (std::vector<int> { 3, 1, 3 }));
    // A null pointer counts as an empty list, in both directions.
    EXPECT_EQ(IntListToVector(nullptr), std::vector<int>());
    std::vector<int> vector { 4, 2 };
    EXPECT_EQ(IntVectorToList(&vector), (std::list<int> { 4, 2 }));
    EXPECT_EQ(IntVectorToList(nullptr), std::list<int>());
}

TEST(IDLists, DuplicatesAreRemovedKeepingFirstOccurrences)
{
    EXPECT_EQ(RemoveDuplicateInts({ 3, 1, 3, 2, 1 }), (std::vector<int> { 3, 1, 2 }));
    EXPECT_EQ(RemoveDuplicateInts({}), std::vector<int>());
    // An empty string is a value like any other: the first one stays and the second goes.
    EXPECT_EQ(RemoveDuplicateStrings({ "b", "a", "b", "", "" }),
        (std::vector<std::string> { "b", "a", "" }));
}

} // namespace
