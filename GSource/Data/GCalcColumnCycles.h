// Calculated columns that read themselves through other columns can never be calculated and stay
// empty. The definition checks refuse such a column, so only a document or a pasted fragment
// written elsewhere or damaged holds one; whatever brought it in names it to the user.
#pragma once

#include <string>
#include <vector>

// One column of the graph of what reads what: the column and the columns it reads.
struct GColumnReads {
    int m_ColumnID;
    std::vector<int> m_InputIDs;
};

// The columns among `reads` that read themselves, directly or through other columns, in the
// order of `reads`. Each column and each reading is looked at once (strongly connected
// components), so chains of columns that each read the ones before them cost their length.
std::vector<int> ColumnsReadingThemselves(const std::vector<GColumnReads>& reads);

// The qualified names of the calculated columns that read themselves, joined by commas; empty
// when there are none.
std::string CalculatedColumnsReadingThemselves();

// Shows the names in a message when there are any.
void ReportCalculatedColumnCycles();
