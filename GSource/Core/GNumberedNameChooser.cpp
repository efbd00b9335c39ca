#include "GSource/Core/GNumberedNameChooser.h"

#include <charconv>
#include <utility>

GNumberedNameChooser::GNumberedNameChooser(std::string wanted) : m_Wanted(std::move(wanted)) {}

void GNumberedNameChooser::NoteTaken(std::string_view name)
{
    ++m_nNoted;
    if (name == m_Wanted) {
        m_bWantedTaken = true;
        return;
    }
    if (const std::optional<std::size_t> number = NumberOfForm(name, m_Wanted))
        m_TakenNumbers.push_back(*number);
}

bool GNumberedNameChooser::IsNumberedFormOf(std::string_view name, std::string_view wanted)
{
    return name == wanted || NumberOfForm(name, wanted).has_value();
}

std::optional<std::size_t> GNumberedNameChooser::NumberOfForm(std::string_view name,
                                                              std::string_view wanted)
{
    // Only "wanted", a blank and a number written as std::to_string writes it can match a
    // candidate: no sign, no leading zero.
    if (name.size() < wanted.size() + 2 || !name.starts_with(wanted) || name[wanted.size()] != ' ')
        return std::nullopt;
    return ReadNameNumber(name.substr(wanted.size() + 1));
}

std::optional<std::size_t> GNumberedNameChooser::ReadNameNumber(std::string_view digits)
{
    if (digits.empty() || digits.front() < '1' || digits.front() > '9')
        return std::nullopt;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

std::string GNumberedNameChooser::Choose() const
{
    if (!m_bWantedTaken)
        return m_Wanted;
    // Of the numbers 2 to noted + 2, at least one is free, so larger ones need no mark.
    std::vector<bool> taken(m_nNoted + 3, false);
    for (std::size_t number : m_TakenNumbers) {
        if (number < taken.size())
            taken[number] = true;
    }
    std::size_t number = 2;
    while (taken[number])
        ++number;
    return m_Wanted + " " + std::to_string(number);
}
