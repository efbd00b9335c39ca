// The data of GSourceMsg::kTICalc_GetSAVEDEXP: the experiment asked for and its columns. The
// channel codes, the restore flag and the first list number are the CBL 2 source's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Sources/GTIListData.h"

struct GTISavedExperimentRequest {
    std::string experimentName;        // in: the catalog name
    std::vector<double> channelCodes;  // names the columns
    bool restore = false;              // restore the experiment into the unit before reading
    int32_t firstListNumber = 0;       // the first stored list of the experiment
    std::vector<GTIListData> columns;  // out

    bool operator==(const GTISavedExperimentRequest&) const = default;
};
