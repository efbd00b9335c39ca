#pragma once

#include <set>

namespace PACE {

class Dictionary;

// The nouns a dictionary holds at one moment, so that whatever made nouns afterwards (a
// refused line, a trial definition) can take back the ones it made and leave the words as
// they were.
class NounSnapshot {
public:
    // Takes the snapshot of the dictionary's nouns; a null dictionary holds none.
    explicit NounSnapshot(Dictionary* dictionary);

    // Deletes every noun made since the snapshot; those it held stay, whatever their values.
    void DeleteNewNouns() const;

private:
    Dictionary* m_dictionary;
    std::set<int> m_ids;
};

}  // namespace PACE
