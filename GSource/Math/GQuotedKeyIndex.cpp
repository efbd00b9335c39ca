/*
 * Applies a list of quoted-key replacements while trying just the keys that may occur. The
 * constructor sorts list positions into two tables, by whether the key holds a quote.
 * ReplaceInOrder fills an ordered set from them, takes the lowest position each time, and scans
 * the text again after a change, so a replacement can bring in later keys but not earlier ones.
 */
#include "GSource/Math/GQuotedKeyIndex.h"

#include <algorithm>
#include <set>

#include "GSource/Core/GTextUtilities.h"

GQuotedKeyIndex::GQuotedKeyIndex(const std::vector<std::string>& keys)
{
    m_QuotedKeys.reserve(keys.size());
    // Ascending k leaves each list of places sorted, as upper_bound needs.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        m_QuotedKeys.push_back("\"" + keys[k] + "\"");
        if (keys[k].find('"') != std::string::npos)
            m_KeysWithQuotes.push_back(k);
        else
            m_Places[keys[k]].push_back(k);
    }
}

std::vector<std::string> GQuotedKeyIndex::BetweenNeighbouringQuotes(const std::string& text)
{
    std::vector<std::string> stretches;
    std::size_t open = text.find('"');
    while (open != std::string::npos) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        stretches.push_back(text.substr(open + 1, close - open - 1));
        // The closing quote also opens the next stretch, so "a"b"c" yields a, b and c.
        open = close;
    }
    return stretches;
}

std::string
GQuotedKeyIndex::ReplaceInOrder(const std::string& text,
                                const std::function<std::string(std::size_t)>& replacementOf,
                                std::size_t keyCount) const
{
    // The keys still to apply that may stand in the text, in list order.
    std::set<std::size_t> due(m_KeysWithQuotes.begin(), m_KeysWithQuotes.end());
    // For places 1, 4 and 7 and after = 4, only 7 is added; all is there so that the first scan
    // includes key 0.
    auto noteKeysAfter = [&](const std::string& current, std::size_t after, bool all) {
        for (const std::string& stretch : BetweenNeighbouringQuotes(current)) {
            const auto found = m_Places.find(stretch);
            if (found == m_Places.end())
                continue;
            const std::vector<std::size_t>& places = found->second;
            auto from =
                all ? places.begin() : std::upper_bound(places.begin(), places.end(), after);
            due.insert(from, places.end());
        }
    };
    std::string result = text;
    noteKeysAfter(result, 0, true);
    while (!due.empty()) {
        const std::size_t key = *due.begin();
        // The set is ordered, so the remaining keys are past the limit too.
        if (key >= keyCount)
            break;
        due.erase(due.begin());
        std::string replaced = ReplaceAll(result, m_QuotedKeys[key], replacementOf(key));
        if (replaced == result)
            continue;
        result = std::move(replaced);
        noteKeysAfter(result, key, false);
    }
    return result;
}
