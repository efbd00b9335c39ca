#include "GSource/Core/GTakenNames.h"

std::string GTakenNames::Choose(const std::string& wanted)
{
    if (!m_Taken.contains(wanted))
        return wanted;
    std::size_t& number = m_FirstFreeNumber.try_emplace(wanted, 2).first->second;
    std::string candidate = wanted + " " + std::to_string(number);
    while (m_Taken.contains(candidate)) {
        ++number;
        candidate = wanted + " " + std::to_string(number);
    }
    return candidate;
}
