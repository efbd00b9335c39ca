// GQuotedKeyIndex: a list of keys, each to be found in a text as "key" (in double quotes) and
// replaced, key by key in the list's order, as ReplaceAll would replace them one after the
// other. Applying every key costs the length of the list for every text; the index visits only
// the keys that can stand in the text at their turn, so a text that quotes a few names of a long
// table costs those few.
//
// Why it is the same: a quoted key without a quote of its own can only stand where it is all
// that stands between two neighbouring quotes of the text as it is at its turn. Those stretches
// are looked up in the index once at the start and again after every replacement that changed
// the text; keys that hold a quote are applied at their turn whatever the text holds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class GQuotedKeyIndex {
public:
    explicit GQuotedKeyIndex(const std::vector<std::string>& keys);

    // The text after, for each key k below keyCount in order, ReplaceAll(text, "\"" + key + "\"",
    // replacementOf(k)).
    std::string ReplaceInOrder(const std::string& text,
                               const std::function<std::string(std::size_t)>& replacementOf,
                               std::size_t keyCount = static_cast<std::size_t>(-1)) const;

private:
    // What stands between each two neighbouring quotes of the text, in order.
    static std::vector<std::string> BetweenNeighbouringQuotes(const std::string& text);

    std::vector<std::string> m_QuotedKeys;  // each key in its quotes, as ReplaceAll finds it
    // Where each key without a quote stands in the list, in ascending order.
    std::unordered_map<std::string, std::vector<std::size_t>> m_Places;
    // The keys that hold a quote, in ascending order.
    std::vector<std::size_t> m_KeysWithQuotes;
};
