// Names on a TI calculator by catalog kind, and the object identifier of the source they belong
// to: the catalog reply of a calculator source and the selection of the TI import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GTICatalogNames {
    std::vector<std::string> lists;             // type 2
    std::vector<std::string> matrices;          // type 3
    std::vector<std::string> cblData;           // type 4
    std::vector<std::string> functions;         // type 5
    std::vector<std::string> savedExperiments;  // type 6
    int32_t sourceID = 0;

    bool operator==(const GTICatalogNames&) const = default;
};
