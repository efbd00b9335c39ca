// One group of a filter source: the input data objects, the output columns computed from
// them and the data set that holds those outputs.
#pragma once

#include <cstdint>
#include <vector>

struct GDataPipe {
    std::vector<int> m_Inputs;
    std::vector<int> m_Outputs;
    int32_t m_nOutputDataSetID = 0;  // 0: none

    friend bool operator==(const GDataPipe&, const GDataPipe&) = default;
};
