// The names taken in a group of objects that only grows, for choosing many unique names one
// after another: each choice answers what GNumberedNameChooser would answer over all the names
// noted so far, in time that does not grow with the group.
//
// A name is kept as its stem and number: "Column 12" as the stem "Column" with 12 taken, a name
// without such a number as its stem taken bare. Noting and choosing then look up the short
// stem only, without a copy of the name, and the first free number for a stem is remembered,
// as numbers once taken stay taken.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GTakenNames {
public:
    void Note(std::string_view name);
    // The wanted name when it is free; otherwise "wanted n" with the first free n from 2.
    std::string Choose(const std::string& wanted);

private:
    struct Numbered {
        std::string_view stem;
        std::size_t number = 0;
    };
    // The stem and number of "stem n", n written as std::to_string writes it (no sign, no
    // leading zero); none for any other name.
    static std::optional<Numbered> SplitNumbered(std::string_view name);

    struct Stem {
        bool m_bBareTaken = false;
        // Numbers taken, marked by index up to a bound that grows with the names noted; the
        // rare larger ones apart, so that memory follows the number of names, not their numbers.
        std::vector<bool> m_NearNumbers;
        std::unordered_set<std::size_t> m_FarNumbers;
        // No number from 2 below this one is free.
        std::size_t m_nFirstFree = 2;

        bool HasNumber(std::size_t number) const;
    };
    struct StemHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };
    Stem& StemNamed(std::string_view stem);
    void NoteNumber(Stem& stem, std::size_t number);
    const Stem* FindStem(std::string_view stem);
    bool IsTaken(std::string_view name);

    std::unordered_map<std::string, Stem, StemHash, std::equal_to<>> m_Stems;
    // The stem looked up last: many names in a row share one.
    Stem* m_pLastStem = nullptr;
    std::string_view m_LastStemName;
    std::size_t m_nNoted = 0;
    // The numbered name chosen last, its stem and number: the name usually noted next; and
    // the name that was wanted then.
    std::string m_LastChosen;
    std::string m_LastWanted;
    Stem* m_pLastChosenStem = nullptr;
    std::size_t m_nLastChosenNumber = 0;
};
