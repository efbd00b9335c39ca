#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace PACE {

class Word;

// Which user functions of a dictionary's verb list use which word, so that deleting a word asks
// only the functions that may use it rather than every function the dictionary holds (a check
// that defines a trial function and takes it back would otherwise cost as much as there are
// functions).
//
// The index answers a superset of the functions that use a word; the dictionary still asks
// each of them. It holds what the functions' parameters and bodies referred to when it took
// them, and stays right as long as nothing of that changes:
// - the dictionary tells it of every verb added to the end of the list and every verb taken
//   out of it;
// - the dictionary's words (nouns and verbs) and the functions it took are watched
//   (Word::Watch, Function::Watch) and report every change of an ID, a kind, a function,
//   parameters or a body; any such report makes every index start afresh at its next question;
// - a body holding an assignment may be bound to other words each time it runs, without any
//   setter being called: such a function is offered for every word.
class WordUsageIndex {
public:
    using WordList = std::vector<std::unique_ptr<Word>>;

    // Something that a function's uses depend on has changed, in some dictionary.
    static void NoteWatchedChange() { ++s_revision; }

    // The verb was appended to the end of the list; the verb and its function are watched.
    void Add(Word& verb);
    // The verb is leaving the list.
    void Remove(const Word& verb);
    // The verbs of the list that may use the word with this ID, in list order; `verbs` is the
    // whole list, from which the index starts afresh when it must.
    std::vector<Word*> MayUse(int id, const WordList& verbs);

private:
    struct Entry {
        std::uint64_t order = 0;
        std::vector<int> ids;
    };

    bool IsCurrent() const { return m_current && m_revision == s_revision; }
    void Rebuild(const WordList& verbs);
    void Index(Word& verb);

    static inline std::uint64_t s_revision = 0;

    // Verbs that are user functions with their used IDs (each once) and place in the list.
    std::unordered_map<const Word*, Entry> m_entries;
    std::unordered_map<int, std::vector<Word*>> m_users;
    // Functions whose body holds an assignment, by place in the list.
    std::map<std::uint64_t, Word*> m_unsettled;
    std::uint64_t m_nextOrder = 0;
    std::uint64_t m_revision = 0;
    bool m_current = false;
};

}  // namespace PACE
