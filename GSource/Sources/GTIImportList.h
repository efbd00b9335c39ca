// What the calculator import dialog's data list shows: its rows, group headings included, the
// number of names in each group, and the folder taken off every name of a group.
//
// Rows go group by group (lists, CBL data, saved experiments); a group with names takes one
// heading row followed by its names, an empty group takes no rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GTIImportList {
    std::vector<std::string> displayNames;
    int32_t listCount = 0;
    int32_t cblDataCount = 0;
    int32_t savedExperimentCount = 0;
    std::string listFolder;  // "" when none was taken off
    std::string cblDataFolder;
    std::string savedExperimentFolder;

    bool operator==(const GTIImportList&) const = default;
};
