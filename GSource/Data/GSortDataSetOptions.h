// The record that the sort dialog edits: the order, the columns offered, the chosen column and
// the data set's name. ShowSortDataSetDialog (GSource/Data/GSortDataSetDialog.h) runs it.
#pragma once

#include <string>
#include <vector>

struct GSortDataSetOptions {
    bool m_bAscending = true;
    std::vector<std::string> m_ColumnNames;  // the set's columns, in child order
    std::string m_ChosenColumn;              // empty when the dialog opens
    std::string m_DataSetName;
};
