// One group of a filter source: the input data objects, the output columns computed from
// them and the data set that holds those outputs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

struct GDataPipe {
    std::vector<int> m_Inputs;
    std::vector<int> m_Outputs;
    int32_t m_nOutputDataSetID = 0;  // 0: none

    // Whether it writes into a column it reads: its recomputation would start itself again
    // with every result it writes, without end. The program never makes such a pipe.
    bool FillsOneOfItsInputs() const
    {
        return std::any_of(m_Outputs.begin(), m_Outputs.end(), [this](int output) {
            return output != 0 &&
                   std::find(m_Inputs.begin(), m_Inputs.end(), output) != m_Inputs.end();
        });
    }

    friend bool operator==(const GDataPipe&, const GDataPipe&) = default;
};
