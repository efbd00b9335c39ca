// The Data menu's column lists (Column Options, Delete Column) and their choosers: one entry
// for each column name of the data sets the browser shows; a name that columns of several data
// sets share gives one entry for each of them under its qualified name ("Run 2:Time"), so that
// the user tells them apart and acts on the one chosen.
#pragma once

#include <string>
#include <vector>

class GDataWorld;

struct ColumnChoice {
    std::string m_Text;
    int m_nColumnID = 0;  // the column the entry acts on
};

std::vector<ColumnChoice> GetColumnChoices(GDataWorld& world);
std::vector<std::string> TextsOf(const std::vector<ColumnChoice>& choices);
// The columns of the entries whose texts are among the chosen ones, in the entries' order.
std::vector<int> IDsOfChosen(const std::vector<ColumnChoice>& choices,
                             const std::vector<std::string>& chosen);
