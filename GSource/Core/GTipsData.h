// The record that the help-tips command hands to the tip-of-the-day dialog and gets back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GTipsData {
    bool ShowTipsAtStartup = false;
    std::vector<std::string> Tips;
    int32_t TipToShow = 0;  // index into Tips

    bool operator==(const GTipsData&) const = default;
};
