// The data world's columns by identifier, found in one walk while a table draws: a table of
// thousands of columns (a wide paste's) looks each one up many times a draw, and each look-up
// would otherwise walk the data world. Drawing adds and removes no column; while one lives,
// GUITable::ColumnOf answers from it, and looks up the rest (columns kept elsewhere) as before.
#pragma once

#include <unordered_map>

class GColumn;
class GDataWorld;

class GTableDrawColumns {
public:
    explicit GTableDrawColumns(GDataWorld* world);
    ~GTableDrawColumns();
    GTableDrawColumns(const GTableDrawColumns&) = delete;
    GTableDrawColumns& operator=(const GTableDrawColumns&) = delete;

    // The column of the data world's sets with that identifier; null when none is: the caller
    // then looks further.
    static GColumn* Find(int id);

private:
    std::unordered_map<int, GColumn*> m_Columns;
    const GTableDrawColumns* m_pOuter;
};
