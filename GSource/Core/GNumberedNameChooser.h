// Chooses a name that no object has yet: the wanted name itself when it is free, otherwise the
// name, a blank and the first free number from 2 ("Column", "Column 2", "Column 3", ...).
//
// Every name that is taken is noted once, and only the numbers that follow the wanted name are
// kept, so choosing among n objects takes time in proportion to n, however many of them share
// the wanted name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GNumberedNameChooser {
public:
    explicit GNumberedNameChooser(std::string wanted);

    // Notes a name that an object already has.
    void NoteTaken(std::string_view name);

    // The wanted name when nothing noted has it; otherwise its first free numbered form.
    std::string Choose() const;

    // Whether the name is the wanted one or a numbered form of it, such as Choose gives.
    static bool IsNumberedFormOf(std::string_view name, std::string_view wanted);
    // The number the digits are when std::to_string writes it so (no sign, no leading zero, no
    // more than the digits); nothing otherwise.
    static std::optional<std::size_t> ReadNameNumber(std::string_view digits);

private:
    // n when the name is "wanted n", n written as std::to_string writes it.
    static std::optional<std::size_t> NumberOfForm(std::string_view name, std::string_view wanted);

    std::string m_Wanted;
    bool m_bWantedTaken = false;
    // The numbers n of the noted names of the form "wanted n".
    std::vector<std::size_t> m_TakenNumbers;
    std::size_t m_nNoted = 0;
};
