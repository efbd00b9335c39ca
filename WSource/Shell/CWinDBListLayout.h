// Where the parts of a data-set list row lie and which part a point hits, for data-set rows
// (expander, check box, name) and data-object rows (indent, check box, name, swatch); also the
// row height, the browser's command keys, its context menus and the cursor of a drag.
// Rectangles exclude their right and bottom edges.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"

class CWinDBListLayout {
public:
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool Contains(int x, int y) const
        {
            return x >= left && x < right && y >= top && y < bottom;
        }
        bool operator==(const Rect&) const = default;
    };

    // The parts of a data-set row.
    struct DataSetRow {
        Rect m_Expander;     // the area that toggles the expansion
        Rect m_ExpanderBox;  // the plus or minus box drawn in it
        Rect m_CheckBox;     // empty without check boxes on data sets
        Rect m_Name;
    };
    // The parts of a data-object row.
    struct DataObjectRow {
        Rect m_Indent;
        Rect m_CheckBox;  // empty without check boxes on data objects
        Rect m_Swatch;    // the column's line and marker
        Rect m_Name;
    };

    // Hit parts: none, and those of the two kinds of rows.
    enum Part {
        kNone = 0,
        kExpander = 1,
        kSetName = 2,
        kSetCheckBox = 3,
        kIndent = 4,
        kObjectCheckBox = 5,
        kObjectName = 6,
        kSwatch = 7,
    };

    // checkMode: 0 none, 1 data sets, 2 data objects, 3 both.
    static DataSetRow LayOutDataSetRow(const Rect& row, int checkMode);
    static DataObjectRow LayOutDataObjectRow(const Rect& row, int checkMode);
    static Part HitPart(bool dataSetRow, const Rect& row, int checkMode, int x, int y);
    // The rows' height for a font's line spacing.
    static int RowHeight(int lineSpacing);
    // The command a control character of the edit shortcuts posts in the browser; 0 for none.
    static int32_t CommandForControlCharacter(int character);

    // The context menu of a right click: on empty space (typeCode 0 and no row), a data set,
    // a column or a function model.
    static int32_t MenuForRow(bool onRow, int32_t typeCode);
    // A menu's entries; empty for a menu the program has none of (that of function models).
    static std::vector<GPopupMenuItem> ContextMenu(int32_t menuID);
    // The cursor while rows are dragged: a column drag shows "can drop" unless a target
    // accepting the drop says otherwise, and never "cannot drop"; others follow the target.
    static int32_t DragCursor(bool columnDrag, bool targetAccepts, int32_t targetCursor);

private:
    // The check box to the right of a left part ending at leftEnd, or an empty one.
    static Rect CheckBoxAfter(int leftEnd, const Rect& row, bool present);
};
