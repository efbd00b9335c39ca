// The numbers a data-browser copy holds exactly: the copy's fragment of the document stream keeps
// every number a column stores, while the text it puts beside the fragment for other programs
// shows each in twelve figures. A table pasting the copy takes the numbers from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GCopiedColumn {
    std::string name;
    // Each row's number; nothing for a row that holds no valid finite number (a text, an empty
    // or struck-through cell) and for the rows of a column whose cells the copy leaves out.
    std::vector<std::optional<double>> numbers;
};

struct GCopiedDataSet {
    std::string name;
    std::vector<GCopiedColumn> columns;
};

class GCopiedValues {
public:
    // The data sets of the fragment's first part (up to its end marker), in order, with their
    // columns' names and numbers. A fragment that is damaged anywhere in that part gives
    // nothing: its numbers cannot be trusted to belong where they seem to. Cell lines are judged
    // as Open judges them (GColumnCellsCheck); the rest of what Open checks (cell counts,
    // references) the caller checks first, as the table's paste does.
    static std::vector<GCopiedDataSet> Read(const std::string& fragment);
};
