#include "GSource/Core/GTakenNames.h"

#include <charconv>

std::string GTakenNames::Choose(const std::string& wanted)
{
    // A wanted name with a remembered number is taken: names once taken stay taken.
    auto remembered = m_FirstFreeNumber.find(wanted);
    if (remembered == m_FirstFreeNumber.end()) {
        if (!m_Taken.contains(wanted))
            return wanted;
        remembered = m_FirstFreeNumber.emplace(wanted, 2).first;
    }
    std::size_t& number = remembered->second;
    std::string candidate = wanted;
    candidate += ' ';
    const std::size_t stem = candidate.size();
    for (;; ++number) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        candidate.resize(stem);
        candidate.append(digits, written.ptr);
        if (!m_Taken.contains(candidate))
            return candidate;
    }
}
