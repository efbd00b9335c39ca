// Where an object lying over a table stands among the table's cells. A table's rows and
// columns keep their size when the table is resized (only how many of them show changes), so
// an object over a table that is scaled with the page would come to lie over other cells: over
// values it did not cover before. The anchor remembers the cell under the object's top-left
// corner and puts the object back over that cell once the table has its new bounds.
#pragma once

#include <vector>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/PageObjects/GUIObject.h"

class GUITable;

class GTableCellAnchor {
public:
    // The anchors of the listed objects that lie over a table behind them in the list: a free
    // object without result boxes, smaller than the table, at least half of it over the table.
    static std::vector<GTableCellAnchor> CollectFor(const GUIObjectList& objects);

    // Puts the object back over its cell of the table as the table now stands, keeping its
    // size, and inside the area.
    void PutBack(const GDoubleRect& area) const;

private:
    GTableCellAnchor(GUIObject* object, GUITable* table);

    // The rectangle the object's corner is measured from: the anchor column's row 0 (rows
    // above and below extend it), or the table's top-left when it shows no column there.
    GDoubleRect ReferenceCell() const;

    GUIObject* m_pObject;
    GUITable* m_pTable;
    int m_ColumnID = 0;
    // The corner's place: across the column as a fraction of its width (columns may narrow
    // with the table), or in inches from the table's left where no column is under it; down
    // from row 0 in inches (rows keep their height).
    double m_Across = 0.0;
    double m_Down = 0.0;
};
