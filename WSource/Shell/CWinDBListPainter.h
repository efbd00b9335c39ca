// Paints one row of the data-set list on a canvas: the highlight of a selected row, the red
// frame of the row with the keyboard focus, the expander box and tree lines, the check box and
// its mark, the name, and for a column a swatch of its line colour and point marker.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Canvas.h"
#include "WSource/Shell/CWinDBListLayout.h"

class CWinDBListPainter {
public:
    struct Row {
        CWinDBListLayout::Rect m_Rect;
        int m_nCheckMode = 0;
        bool m_bDataSet = false;
        bool m_bExpanded = false;
        bool m_bSelected = false;
        bool m_bChecked = false;
        bool m_bFocused = false;
        // A data object follows this one: the tree line runs on down.
        bool m_bDataObjectFollows = false;
        std::string m_Name;  // a column's name already carries its units
        // Columns only: the swatch's line colour and point marker style.
        bool m_bColumn = false;
        Platform::COLORREF m_Color = 0;
        int32_t m_nMarkerStyle = 0;
    };

    // Rows that are not selected are filled with the canvas's background colour. The canvas's
    // pen and colours are as before afterwards.
    static void DrawRow(Platform::Canvas* dc, const Row& row);

private:
    static void DrawDataSetParts(Platform::Canvas* dc, const Row& row);
    static void DrawDataObjectParts(Platform::Canvas* dc, const Row& row);
    static void DrawCheckBox(Platform::Canvas* dc, const CWinDBListLayout::Rect& box, bool ticked);
    static void DrawName(Platform::Canvas* dc, const Row& row, const CWinDBListLayout::Rect& area);
};
