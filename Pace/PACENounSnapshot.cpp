/*
 * Remembers the next noun ID at construction, then deletes the nouns numbered from it on; a null
 * dictionary deletes nothing.
 */
#include "Pace/PACENounSnapshot.h"

#include "Pace/PACEDictionary.h"

#include <vector>

namespace PACE {

NounSnapshot::NounSnapshot(Dictionary* dictionary)
    : m_dictionary(dictionary), m_firstNewID(Dictionary::PeekNextNounID())
{}

void NounSnapshot::DeleteNewNouns() const
{
    if (!m_dictionary)
        return;
    for (const int id : m_dictionary->GetNounIDsFrom(m_firstNewID))
        m_dictionary->DeleteNounByID(id);
}

}  // namespace PACE
