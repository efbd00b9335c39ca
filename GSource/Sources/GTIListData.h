// One named series of numbers from a calculator: the data of GSourceMsg::kTICalc_GetLIST (name
// in, values out) and one column of a saved experiment.
#pragma once

#include <string>
#include <vector>

struct GTIListData {
    std::string name;        // the calculator's name, folder included (main\L1)
    std::string secondText;  // not read by the import
    std::vector<double> values;

    bool operator==(const GTIListData&) const = default;
};
