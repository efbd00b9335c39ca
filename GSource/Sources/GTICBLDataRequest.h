// The data of GSourceMsg::kTICalc_GetCBLDATA: the item asked for, and its columns with a name,
// a unit text and the values of each.
#pragma once

#include <string>
#include <vector>

struct GTICBLDataRequest {
    std::string itemName;                     // in: the catalog name
    std::vector<std::string> columnNames;     // out: one per column
    std::vector<std::string> units;           // out: one per column name
    std::vector<std::vector<double>> values;  // out: one per column name

    bool operator==(const GTICBLDataRequest&) const = default;
};
