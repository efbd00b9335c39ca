// The indexed exchanges of quoted names against the plain way: every key of the list applied in
// order by ReplaceAll, on random keys and texts made of the pieces that can trip the index
// (quotes inside keys, empty keys, keys that look like id references, repeated keys, keys that
// are what stands between two quoted names).
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Math/GColumnNameIndex.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GQuotedKeyIndex.h"
#include "Resources/StringIDs.h"

namespace {

// One piece, ;1, is the beginning of another, ;12, so a lookup that matched a prefix instead of
// the whole quoted key would give a different text.
const std::vector<std::string> kQuotedKeyPieces = {"a", "b", "+", ";1", ";12", "\"", " ", "*2", ""};

std::string RandomQuotedKeyText(std::mt19937& random, int pieces)
{
    std::uniform_int_distribution<std::size_t> pick(0, kQuotedKeyPieces.size() - 1);
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += kQuotedKeyPieces[pick(random)];
    return text;
}

// A text that quotes some of the keys among random pieces.
std::string RandomQuotingText(std::mt19937& random, const std::vector<std::string>& keys)
{
    // One distribution serves three purposes through integer division: up to 3 leading pieces, up
    // to 6 quoted keys, and up to 2 pieces after each key.
    std::uniform_int_distribution<int> count(0, 6);
    // Needs at least one key, since size() - 1 would wrap around for an empty list;
    // RandomQuotedKeys returns between 1 and 8.
    std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1);
    std::string text = RandomQuotedKeyText(random, count(random) / 2);
    for (int n = count(random); n > 0; --n) {
        text += "\"" + keys[key(random)] + "\"";
        text += RandomQuotedKeyText(random, count(random) / 3);
    }
    return text;
}

std::vector<std::string> RandomQuotedKeys(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(1, 8);
    // Keys of at most two pieces from a small set repeat often, which exercises the handling of
    // duplicates.
    std::uniform_int_distribution<int> pieces(0, 2);
    std::vector<std::string> keys;
    for (int n = count(random); n > 0; --n)
        keys.push_back(RandomQuotedKeyText(random, pieces(random)));
    return keys;
}

std::string ReplaceEachInTurn(std::string text, const std::vector<std::string>& keys,
                              const std::vector<std::string>& replacements)
{
    // Each pass reads the result of the one before, so a replacement can itself be replaced by a
    // later key. With keys a and b and replacements "b" and X, the text "a" becomes "b" and then
    // X. Both lists must be of equal length.
    for (std::size_t k = 0; k < keys.size(); ++k)
        text = ReplaceAll(text, "\"" + keys[k] + "\"", replacements[k]);
    return text;
}

TEST(GQuotedKeyIndexTest, ReplacesAsEveryKeyAppliedInTurnDoes)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pieces(0, 3);
    for (int trial = 0; trial < 20000; ++trial) {
        const std::vector<std::string> keys = RandomQuotedKeys(random);
        std::vector<std::string> replacements;
        // In every third trial the replacement is itself a quoted piece, which may match a later
        // key and so tests that chaining.
        for (std::size_t k = 0; k < keys.size(); ++k)
            replacements.push_back(trial % 3 == 0 ? "\"" + RandomQuotedKeyText(random, 1) + "\""
                                                  : RandomQuotedKeyText(random, pieces(random)));
        const std::string text = RandomQuotingText(random, keys);
        const GQuotedKeyIndex index(keys);
        const std::string indexed =
            index.ReplaceInOrder(text, [&](std::size_t k) { return replacements[k]; });
        // The assertion ends the test at the first difference, and its message holds the trial
        // number and the text.
        ASSERT_EQ(indexed, ReplaceEachInTurn(text, keys, replacements))
            << "trial " << trial << ", text [" << text << "]";
    }
}

TEST(GQuotedKeyIndexTest, StopsBeforeTheKeyCountGiven)
{
    const GQuotedKeyIndex index({"a", "b"});
    const auto upper = [](std::size_t k) { return k == 0 ? std::string("A") : std::string("B"); };
    // The last argument limits the keys by their position in the list: with 1 only key 0 is
    // applied and "b" stays quoted. Without it, all keys take part.
    EXPECT_EQ(index.ReplaceInOrder("\"a\"+\"b\"", upper, 1), "A+\"b\"");
    EXPECT_EQ(index.ReplaceInOrder("\"a\"+\"b\"", upper), "A+B");
}

// The table forms as they were written before the index: each name of the table in turn.
std::string OldNamesToIDs(std::string text, const GColumnNameTable& table)
{
    // The id form keeps the quotes, so a later name that looks like an id can match it: with name
    // a as id 1 and name ;1 as id 2, "a" becomes ";1" and then ";2".
    for (std::size_t i = 0; i < table.names.size(); ++i)
        text = ReplaceAll(text, "\"" + table.names[i] + "\"",
                          "\";" + std::to_string(table.ids[i]) + "\"");
    return text;
}

std::string OldIDsToNames(std::string text, const GColumnNameTable& table)
{
    // This does not always undo the exchange above. If a and b share id 5, "b" turns into ";5" and
    // comes back as "a", the earlier name.
    for (std::size_t i = 0; i < table.names.size(); ++i)
        text = ReplaceAll(text, "\";" + std::to_string(table.ids[i]) + "\"",
                          "\"" + table.names[i] + "\"");
    return text;
}

TEST(GQuotedKeyIndexTest, TableExchangesAndChecksAgreeWithEachNameInTurn)
{
    std::mt19937 random(7);
    // Up to eight names draw from thirteen ids, so shared ids occur, and ids 1 and 12 coincide
    // with the id-like pieces in the random texts.
    std::uniform_int_distribution<int> id(1, 13);
    for (int trial = 0; trial < 5000; ++trial) {
        GColumnNameTable table;
        table.names = RandomQuotedKeys(random);
        for (std::size_t i = 0; i < table.names.size(); ++i)
            table.ids.push_back(id(random));
        const GColumnNameIndex index(table);
        const std::string text = RandomQuotingText(random, table.names);
        SCOPED_TRACE("text [" + text + "]");
        const std::string idForm = OldNamesToIDs(text, table);
        ASSERT_EQ(ReplaceColumnNamesWithIDs(text, index), idForm);
        ASSERT_EQ(ReplaceColumnNamesWithIDs(text, table), idForm);
        ASSERT_EQ(ReplaceIDsWithColumnNames(idForm, index), OldIDsToNames(idForm, table));
        // Here the original text goes in instead of its id form, so the only id references are
        // those the random pieces happened to form.
        ASSERT_EQ(ReplaceIDsWithColumnNames(text, table), OldIDsToNames(text, table));

        // What the name check finds left, and the check of calls reads.
        std::string rest = text;
        // Removing a name joins the text on both sides of it, which can form a quoted name that a
        // later pass removes, so the order of the table counts here too.
        for (const std::string& name : table.names)
            rest = ReplaceAll(rest, "\"" + name + "\"", "");
        const std::size_t open = rest.find('"');
        if (open == std::string::npos) {
            ASSERT_EQ(CheckColumnNames(text, index), "");
        } else {
            // The message starts with the first quoted part left over: x"c"+1 gives "c" with both
            // quotes. If no closing quote follows, everything from the open quote to the end is
            // reported.
            const std::size_t close = rest.find('"', open + 1);
            const std::string left = close == std::string::npos
                                         ? rest.substr(open)
                                         : rest.substr(open, close - open + 1);
            ASSERT_EQ(CheckColumnNames(text, index),
                      left + LoadResourceString(GStringID::kMsgNotAColumnName));
        }
    }
}

}  // namespace
