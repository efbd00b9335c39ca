// The record that the sort dialog edits: the order, the columns offered, the chosen column and
// the data set's name; and the front-end that runs the dialog.
#pragma once

#include <string>
#include <vector>

struct GSortDataSetOptions {
    bool m_bAscending = true;
    std::vector<std::string> m_ColumnNames;  // the set's columns, in child order
    std::string m_ChosenColumn;              // empty when the dialog opens
    std::string m_DataSetName;
};

// Runs the sort dialog on a copy of the record; on OK the record takes the edited copy and the
// answer is true; on Cancel the record stays as it was.
bool RunSortDataSetDialog(GSortDataSetOptions* options);
