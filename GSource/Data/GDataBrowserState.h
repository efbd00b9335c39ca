// The state of the data browser's window: the selected objects, the expanded data sets and a
// pair of numbers that the window sets to (0, 0) and the empty state to (-1, -1).
#pragma once

#include <vector>

struct GDataBrowserState {
    std::vector<int> m_SelectedIDs;
    std::vector<int> m_ExpandedDataSetIDs;
    int m_nFirst = -1;
    int m_nSecond = -1;
};
