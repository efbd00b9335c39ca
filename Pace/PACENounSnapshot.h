#pragma once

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
    // Noun IDs come from one counter and are never given twice, so the nouns made since the
    // snapshot are exactly those numbered from here on: a snapshot costs nothing however many
    // nouns the dictionary holds (a check takes one for every calculated column).
    int m_firstNewID;
};

}  // namespace PACE
