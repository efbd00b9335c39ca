/*
 * Answers which verbs may use a given word without searching each function body on every query.
 * Index collects the word IDs a function uses and files the verb under each; functions holding an
 * assignment are also kept apart as candidates for any ID. Add and Remove maintain the tables only
 * while they are current, and MayUse rebuilds them from the verb list when they are not.
 */
#include "Pace/PACEWordUsageIndex.h"

#include "Pace/PACEFunction.h"
#include "Pace/PACEWord.h"
#include "Pace/PACEWordUses.h"

#include <algorithm>

namespace PACE {

void WordUsageIndex::Add(Word& verb)
{
    verb.Watch();
    if (Function* function = verb.GetFunction())
        function->Watch();
    if (IsCurrent())
        Index(verb);
}

void WordUsageIndex::Remove(const Word& verb)
{
    // Outdated tables may keep the pointer, but MayUse rebuilds them before reading.
    if (!IsCurrent())
        return;
    const auto found = m_entries.find(&verb);
    if (found == m_entries.end())
        return;
    for (const int id : found->second.ids) {
        std::vector<Word*>& users = m_users[id];
        users.erase(std::remove(users.begin(), users.end(), &verb), users.end());
        // This ends the life of the list that users refers to, so it must come last in the loop.
        if (users.empty())
            m_users.erase(id);
    }
    // The order is read from the entry, so the entry is erased last.
    m_unsettled.erase(found->second.order);
    m_entries.erase(found);
}

std::vector<Word*> WordUsageIndex::MayUse(int id, const WordList& verbs)
{
    if (!IsCurrent())
        Rebuild(verbs);
    std::vector<std::pair<std::uint64_t, Word*>> placed;
    if (const auto found = m_users.find(id); found != m_users.end())
        for (Word* verb : found->second)
            placed.emplace_back(m_entries.at(verb).order, verb);
    placed.insert(placed.end(), m_unsettled.begin(), m_unsettled.end());
    std::sort(placed.begin(), placed.end());
    // A verb can be both a listed user and unsettled. With orders 4 from the users and 2 and 4
    // from the unsettled, sorting makes the equal pairs adjacent and leaves 2, 4.
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    std::vector<Word*> candidates;
    candidates.reserve(placed.size());
    for (const auto& [order, verb] : placed)
        candidates.push_back(verb);
    return candidates;
}

void WordUsageIndex::Rebuild(const WordList& verbs)
{
    m_entries.clear();
    m_users.clear();
    m_unsettled.clear();
    m_revision = s_revision;
    m_current = true;
    for (const auto& verb : verbs) {
        verb->Watch();
        if (Function* function = verb->GetFunction())
            function->Watch();
        Index(*verb);
    }
}

// Words that aren't functions take a number too; gaps do no harm because only the relative order
// counts.
void WordUsageIndex::Index(Word& verb)
{
    // The list only grows at its end, so the order of taking is the order of the list.
    const std::uint64_t order = m_nextOrder++;
    const Function* function = verb.GetFunction();
    if (verb.GetKind() != kWord_Function || function == nullptr)
        return;
    WordUses uses;
    function->CollectUsedWords(uses);
    std::sort(uses.ids.begin(), uses.ids.end());
    // Without duplicates the verb is filed once per ID, and Remove visits each list once.
    uses.ids.erase(std::unique(uses.ids.begin(), uses.ids.end()), uses.ids.end());
    for (const int id : uses.ids)
        m_users[id].push_back(&verb);
    if (uses.holdsAssignment)
        m_unsettled.emplace(order, &verb);
    m_entries[&verb] = Entry{order, std::move(uses.ids)};
}

}  // namespace PACE
