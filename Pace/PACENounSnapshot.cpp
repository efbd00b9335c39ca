#include "Pace/PACENounSnapshot.h"

#include "Pace/PACEDictionary.h"

#include <vector>

namespace PACE {

NounSnapshot::NounSnapshot(Dictionary* dictionary) : m_dictionary(dictionary)
{
    if (m_dictionary) {
        const std::vector<int> ids = m_dictionary->GetNounIDs();
        m_ids.insert(ids.begin(), ids.end());
    }
}

void NounSnapshot::DeleteNewNouns() const
{
    if (!m_dictionary)
        return;
    for (const int id : m_dictionary->GetNounIDs())
        if (!m_ids.contains(id))
            m_dictionary->DeleteNounByID(id);
}

}  // namespace PACE
