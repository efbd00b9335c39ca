#include "GSource/Core/GTakenNames.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "GSource/Core/GNumberedNameChooser.h"

namespace {
// Numbers up to this many more than the names noted are marked by index.
constexpr std::size_t kNearNumberMargin = 64;
}  // namespace

std::optional<GTakenNames::Numbered> GTakenNames::SplitNumbered(std::string_view name)
{
    const std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos || blank + 1 == name.size())
        return std::nullopt;
    const std::optional<std::size_t> number =
        GNumberedNameChooser::ReadNameNumber(name.substr(blank + 1));
    if (!number)
        return std::nullopt;
    return Numbered{name.substr(0, blank), *number};
}

bool GTakenNames::Stem::HasNumber(std::size_t number) const
{
    if (number < m_NearNumbers.size() && m_NearNumbers[number])
        return true;
    return !m_FarNumbers.empty() && m_FarNumbers.contains(number);
}

const GTakenNames::Stem* GTakenNames::FindStem(std::string_view stem)
{
    if (m_pLastStem != nullptr && m_LastStemName == stem)
        return m_pLastStem;
    const auto found = m_Stems.find(stem);
    return found != m_Stems.end() ? &found->second : nullptr;
}

GTakenNames::Stem& GTakenNames::StemNamed(std::string_view stem)
{
    if (m_pLastStem != nullptr && m_LastStemName == stem)
        return *m_pLastStem;
    auto found = m_Stems.find(stem);
    if (found == m_Stems.end())
        found = m_Stems.emplace(std::string(stem), Stem()).first;
    // The map's keys stay where they are while the map lives.
    m_pLastStem = &found->second;
    m_LastStemName = found->first;
    return found->second;
}

void GTakenNames::Note(std::string_view name)
{
    ++m_nNoted;
    // The name just chosen is split already.
    if (m_pLastChosenStem != nullptr && name == m_LastChosen) {
        NoteNumber(*m_pLastChosenStem, m_nLastChosenNumber);
        return;
    }
    const std::optional<Numbered> numbered = SplitNumbered(name);
    if (!numbered) {
        StemNamed(name).m_bBareTaken = true;
        return;
    }
    NoteNumber(StemNamed(numbered->stem), numbered->number);
}

void GTakenNames::NoteNumber(Stem& stem, std::size_t number)
{
    if (number < m_nNoted + kNearNumberMargin) {
        // Grown by doubling: names noted in order would otherwise grow it one by one.
        if (number >= stem.m_NearNumbers.size())
            stem.m_NearNumbers.resize(std::max(number + 1, 2 * stem.m_NearNumbers.size()), false);
        stem.m_NearNumbers[number] = true;
    } else {
        stem.m_FarNumbers.insert(number);
    }
}

bool GTakenNames::IsTaken(std::string_view name)
{
    if (const std::optional<Numbered> numbered = SplitNumbered(name)) {
        const Stem* stem = FindStem(numbered->stem);
        return stem != nullptr && stem->HasNumber(numbered->number);
    }
    const Stem* stem = FindStem(name);
    return stem != nullptr && stem->m_bBareTaken;
}

std::string GTakenNames::Choose(const std::string& wanted)
{
    // The name wanted last time, as each of a wide file's columns wants "Column", is taken
    // still, as names are only added, and its stem is the one chosen from.
    const bool wantedAgain = m_pLastChosenStem != nullptr && wanted == m_LastWanted;
    if (!wantedAgain && !IsTaken(wanted))
        return wanted;
    Stem& stem = wantedAgain ? *m_pLastChosenStem : StemNamed(wanted);
    if (!wantedAgain)
        m_LastWanted = wanted;
    std::size_t& number = stem.m_nFirstFree;
    while (stem.HasNumber(number))
        ++number;
    // Written over the name chosen last, whose room it reuses.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    m_LastChosen.assign(wanted).append(1, ' ').append(digits, written.ptr);
    // As noting would read it: a name of this form splits into the stem and the number again.
    m_pLastChosenStem = &stem;
    m_nLastChosenNumber = number;
    return m_LastChosen;
}
