// The lists that offer columns by name: the Data menu's column lists (Column Options, Delete
// Column) and their choosers, and the FFT graph's base column list. One entry for each column
// name; a name that columns of several data sets share gives one entry for each of them under
// its qualified name ("Run 2:Time"), so that the user tells them apart and acts on the one
// chosen.
#pragma once

#include <string>
#include <vector>

class GDataWorld;

struct ColumnChoice {
    std::string m_Text;   // what the list shows
    std::string m_Name;   // the column's name, with its units when they were asked for
    int m_nColumnID = 0;  // the column the entry acts on
};

// The columns of the data sets the browser shows.
std::vector<ColumnChoice> GetColumnChoices(GDataWorld& world, bool withUnits);
// The columns of the normal data sets: neither histogram nor FFT output.
std::vector<ColumnChoice> GetNormalColumnChoices(GDataWorld& world, bool withUnits);
std::vector<std::string> TextsOf(const std::vector<ColumnChoice>& choices);
// The columns of the entries whose texts are among the chosen ones, in the entries' order.
std::vector<int> IDsOfChosen(const std::vector<ColumnChoice>& choices,
                             const std::vector<std::string>& chosen);
