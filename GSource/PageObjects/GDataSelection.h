// A selection of data cells, shared by tables and graphs: an active flag and the selected ranges
// of each column. An inactive selection may keep its ranges stored.
#pragma once

#include <vector>

#include "GSource/PageObjects/GColumnSelection.h"

struct GDataSelection {
    bool active = false;
    std::vector<GColumnSelection> columns;

    bool operator==(const GDataSelection&) const = default;
};
