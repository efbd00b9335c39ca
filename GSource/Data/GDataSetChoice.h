// The data sets that receive a new column, as chosen in the column dialogs.
#pragma once

#include <string>
#include <vector>

struct GDataSetChoice {
    std::vector<int> m_DataSetIDs;  // the data sets to add the column to
    bool m_bCreateNewDataSet = false;
    std::string m_NewDataSetName;
};
