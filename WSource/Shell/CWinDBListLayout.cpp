/*
 * Works out where the parts of a list row lie, which part a point hits, and which commands, menus
 * and cursors go with the list. The two LayOut methods place the parts from left to right and
 * share CheckBoxAfter; HitPart lays the row out anew on each call, so a hit is judged by the same
 * rectangles a painter gets from them. The number MenuForRow picks is the one ContextMenu turns
 * into entries. Nothing is kept between calls, so the answers depend on the arguments alone.
 */
#include "WSource/Shell/CWinDBListLayout.h"

#include <algorithm>

#include "GSource/Core/GObjectType.h"

namespace {

constexpr int32_t kDataSetMenu = 1169;
constexpr int32_t kColumnMenu = 1170;
constexpr int32_t kFunctionModelMenu = 1171;
constexpr int32_t kEmptySpaceMenu = 1103;

constexpr int32_t kCursorCanDrop = 12;
constexpr int32_t kCursorCannotDrop = 18;

// The modes work like two flags: 1 stands for data-set rows, 2 for data-object rows, and 3 turns
// both on.
bool ChecksDataSets(int mode) { return mode == 1 || mode == 3; }
bool ChecksDataObjects(int mode) { return mode == 2 || mode == 3; }

}  // namespace

CWinDBListLayout::Rect CWinDBListLayout::CheckBoxAfter(int leftEnd, const Rect& row, bool present)
{
    const int h = row.bottom - row.top;
    // The empty box has no width but still a right edge, so callers can place the name after it
    // without a special case.
    if (!present)
        return {leftEnd + 1, row.top, leftEnd + 1, row.bottom};
    // The halves differ by 1, so the box starts at leftEnd + 4. In a 16-pixel row with leftEnd 14
    // it runs from x 18 to 32 and is 14 pixels square.
    const int left = leftEnd + 1 + h / 2 - (h - 2) / 2 + 2;
    return {left, row.top + 1, left + h - 2, row.bottom - 1};
}

CWinDBListLayout::DataSetRow CWinDBListLayout::LayOutDataSetRow(const Rect& row, int checkMode)
{
    const int h = row.bottom - row.top;
    DataSetRow layout;
    layout.m_Expander = {row.left, row.top, h + 5, row.bottom};
    const Rect& e = layout.m_Expander;
    // The drawn box is s + 1 pixels square. For the row {0, 0, 200, 16} the area is 21 by 16, s is
    // 8 and the box is {5, 3, 14, 12}.
    const int s = std::min(e.right - e.left, e.bottom - e.top) - 8;
    Rect& x = layout.m_ExpanderBox;
    x.left = (e.left + e.right) / 2 - s / 2 - 1;
    x.right = x.left + s + 1;
    x.top = (e.top + e.bottom) / 2 - s / 2 - 1;
    x.bottom = x.top + s + 1;
    // The check box is placed from the drawn box, not from the wider area around it, so in that
    // row it starts at 18 while the area runs on to 21.
    layout.m_CheckBox = CheckBoxAfter(x.right, row, ChecksDataSets(checkMode));
    layout.m_Name = {layout.m_CheckBox.right + 1, row.top, row.right, row.bottom};
    return layout;
}

CWinDBListLayout::DataObjectRow CWinDBListLayout::LayOutDataObjectRow(const Rect& row,
                                                                      int checkMode)
{
    const int h = row.bottom - row.top;
    DataObjectRow layout;
    layout.m_Indent = {row.left, row.top, h + 5, row.bottom};
    layout.m_CheckBox = CheckBoxAfter(layout.m_Indent.right, row, ChecksDataObjects(checkMode));
    // Two row heights at the right end are kept for the swatch in every data-object row. At 200 by
    // 16 pixels it starts at 168 and the name ends at 167.
    layout.m_Swatch = {row.right - 2 * h, row.top, row.right, row.bottom};
    layout.m_Name = {layout.m_CheckBox.right + 1, row.top, layout.m_Swatch.left - 1, row.bottom};
    return layout;
}

CWinDBListLayout::Part CWinDBListLayout::HitPart(bool dataSetRow, const Rect& row, int checkMode,
                                                 int x, int y)
{
    if (dataSetRow) {
        const DataSetRow layout = LayOutDataSetRow(row, checkMode);
        // The order decides where parts overlap: in a 16-pixel row starting at 0, x 18 to 20 lie
        // in both the expander area and the check box, and count as the expander.
        if (layout.m_Expander.Contains(x, y))
            return kExpander;
        if (layout.m_CheckBox.Contains(x, y))
            return kSetCheckBox;
        if (layout.m_Name.Contains(x, y))
            return kSetName;
        return kNone;
    }
    const DataObjectRow layout = LayOutDataObjectRow(row, checkMode);
    if (layout.m_Indent.Contains(x, y))
        return kIndent;
    if (layout.m_CheckBox.Contains(x, y))
        return kObjectCheckBox;
    if (layout.m_Name.Contains(x, y))
        return kObjectName;
    if (layout.m_Swatch.Contains(x, y))
        return kSwatch;
    return kNone;
}

// The floor of 16 leaves the expander box, whose side is the row height less 7, at least 9 pixels.
// A line spacing of 12 gives 16, one of 20 gives 22.
int CWinDBListLayout::RowHeight(int lineSpacing) { return std::max(16, lineSpacing + 2); }

int32_t CWinDBListLayout::CommandForControlCharacter(int character)
{
    // A control character's code is its letter's place in the alphabet, so Ctrl+A arrives as 1 and
    // Ctrl+Z as 26.
    switch (character) {
    case 1: return 1988;   // Select All
    case 3: return 1965;   // Copy
    case 4: return 2038;   // Duplicate
    case 7: return 2045;   // Group
    case 21: return 2046;  // Ungroup
    case 22: return 1969;  // Paste
    case 24: return 1964;  // Cut
    case 25: return 1986;  // Redo
    case 26: return 1966;  // Undo
    default: return 0;
    }
}

int32_t CWinDBListLayout::MenuForRow(bool onRow, int32_t typeCode)
{
    // Off the rows the type code is not looked at.
    if (!onRow)
        return kEmptySpaceMenu;
    switch (typeCode) {
    case GObjectTypeCode::kDataSet: return kDataSetMenu;
    case GObjectTypeCode::kDataColumn: return kColumnMenu;
    case GObjectTypeCode::kFunctionModel: return kFunctionModelMenu;
    default: return 0;
    }
}

std::vector<GPopupMenuItem> CWinDBListLayout::ContextMenu(int32_t menuID)
{
    const GPopupMenuItem browser{"Data &Browser", 1989};
    const GPopupMenuItem newDataSet{"&New Data Set...", 1990};
    const GPopupMenuItem manual{"New &Manual Column...", 1992};
    const GPopupMenuItem calculated{"New C&alculated Column...", 1994};
    const GPopupMenuItem fft{"New &FFT Columns...", 2124};
    const GPopupMenuItem help{"Help...", 2204};
    // An item left at its defaults serves as the dividing line.
    const GPopupMenuItem separator{};
    switch (menuID) {
    case kDataSetMenu:
        return {browser,
                newDataSet,
                {"&Data Set Options...", 2269},
                {"&Sort Data Set...", 2183},
                separator,
                manual,
                calculated,
                fft,
                separator,
                {"De&lete Data Set", 2130},
                separator,
                help};
    case kColumnMenu:
        return {browser,
                newDataSet,
                separator,
                manual,
                calculated,
                fft,
                separator,
                {"Delete &Column", 2130},
                {"Column &Options...", 2087},
                separator,
                help};
    case kEmptySpaceMenu:
        return {browser, newDataSet, separator, manual, calculated, fft, separator, help};
    default: return {};
    }
}

int32_t CWinDBListLayout::DragCursor(bool columnDrag, bool targetAccepts, int32_t targetCursor)
{
    int32_t cursor = columnDrag ? kCursorCanDrop : kCursorCannotDrop;
    if (targetAccepts)
        cursor = targetCursor;
    // This comes after the target's answer so that it also overrides an accepting target: a column
    // over a target answering 18 shows 12, while another drag keeps the 18.
    if (columnDrag && cursor == kCursorCannotDrop)
        cursor = kCursorCanDrop;
    return cursor;
}
