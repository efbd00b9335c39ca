// The names taken in a group of objects that only grows, for choosing many unique names one
// after another: each choice answers what GNumberedNameChooser would answer over all the names
// noted so far, in time that does not grow with the group (the first free number for a wanted
// name is remembered, as numbers once taken stay taken).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

class GTakenNames {
public:
    void Note(std::string name) { m_Taken.insert(std::move(name)); }
    // The wanted name when it is free; otherwise "wanted n" with the first free n from 2.
    std::string Choose(const std::string& wanted);

private:
    std::unordered_set<std::string> m_Taken;
    std::unordered_map<std::string, std::size_t> m_FirstFreeNumber;
};
