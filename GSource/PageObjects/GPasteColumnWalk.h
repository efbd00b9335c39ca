// What a table paste needs of the table's columns, found once for the whole paste: the column
// an identifier names, the displayed column after it, and the set a new column joins, which
// takes its new columns as many (names noted once, see GDataSet::BeginAddingMany). A wide line's
// fields then each take their column without a search of the table or of the data world, and
// each new column its unique name without a look at every column of its set.
#pragma once

#include <functional>
#include <list>
#include <unordered_map>

class GColumn;
class GDataSet;

class GPasteColumnWalk {
public:
    // The table's column identifiers in order (appended to while the walk lives) and how to find
    // the column an identifier names.
    GPasteColumnWalk(const std::list<int>& columnIDs, std::function<GColumn*(int)> findColumn);
    ~GPasteColumnWalk();
    GPasteColumnWalk(const GPasteColumnWalk&) = delete;
    GPasteColumnWalk& operator=(const GPasteColumnWalk&) = delete;

    // The column the identifier names; null when none.
    GColumn* ColumnOf(int id);
    // As GUITable::GetColumnAfter: the displayed column after the identified one, 0 after the
    // last, the identifier itself when it is not displayed.
    int ColumnAfter(int id) const;
    // A new column was appended to the table's identifiers.
    void NoteAppended(GColumn* column);
    // The set about to take a new column: it adds many until the walk ends or another set takes
    // one (one set at a time, so that each knows the data world's newest column).
    void AddingTo(GDataSet* set);

private:
    const std::list<int>& m_ColumnIDs;
    std::function<GColumn*(int)> m_FindColumn;
    std::unordered_map<int, std::list<int>::const_iterator> m_Positions;
    std::unordered_map<int, GColumn*> m_Columns;
    GDataSet* m_pAddingTo = nullptr;
};
