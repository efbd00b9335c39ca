// The data of GSourceMsg::kTICalc_TryForXMITData: what a poll of a calculator that can only
// send found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GTITransmittedNames {
    int32_t count = 0;               // bytes waiting when polled; 0: nothing arrived
    std::vector<std::string> names;  // every item received so far, in arrival order

    bool operator==(const GTITransmittedNames&) const = default;
};
