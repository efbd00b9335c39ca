// The data-set list's row parts, hit parts, row height and command keys, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WSource/Shell/CWinDBListLayout.h"

namespace {

using Layout = CWinDBListLayout;
using Rect = CWinDBListLayout::Rect;

// The fields are left, top, right and bottom, and a part's right edge lies outside it.
const Rect kRow{0, 0, 200, 16};

TEST(DBListLayoutTest, ASixteenPixelDataSetRowPlacesItsExpanderCheckBoxAndName)
{
    // Mode 1 gives sets a check box 14 pixels square, centred in the row's height; the name starts
    // one pixel past it, at 33.
    const Layout::DataSetRow checked = Layout::LayOutDataSetRow(kRow, 1);
    EXPECT_EQ(checked.m_Expander, (Rect{0, 0, 21, 16}));
    EXPECT_EQ(checked.m_ExpanderBox, (Rect{5, 3, 14, 12}));
    EXPECT_EQ(checked.m_CheckBox, (Rect{18, 1, 32, 15}));
    EXPECT_EQ(checked.m_Name, (Rect{33, 0, 200, 16}));
    // Without check boxes on sets the box is empty and the name follows the expander.
    for (int mode : {0, 2}) {
        const Layout::DataSetRow plain = Layout::LayOutDataSetRow(kRow, mode);
        EXPECT_EQ(plain.m_CheckBox.left, plain.m_CheckBox.right) << mode;
        EXPECT_EQ(plain.m_Name.left, 16) << mode;
    }
}

TEST(DBListLayoutTest, ADataObjectRowPlacesItsIndentCheckBoxNameAndSwatch)
{
    // Mode 2 moves the check box to data objects. The swatch takes the last 32 pixels, from 168,
    // and the name stops at 167.
    const Layout::DataObjectRow checked = Layout::LayOutDataObjectRow(kRow, 2);
    EXPECT_EQ(checked.m_Indent, (Rect{0, 0, 21, 16}));
    EXPECT_EQ(checked.m_CheckBox, (Rect{25, 1, 39, 15}));
    EXPECT_EQ(checked.m_Swatch, (Rect{168, 0, 200, 16}));
    EXPECT_EQ(checked.m_Name, (Rect{40, 0, 167, 16}));
    const Layout::DataObjectRow plain = Layout::LayOutDataObjectRow(kRow, 1);
    EXPECT_EQ(plain.m_CheckBox.left, plain.m_CheckBox.right);
    EXPECT_EQ(plain.m_Name.left, 23);
}

TEST(DBListLayoutTest, APointHitsThePartsInOrder)
{
    struct Case {
        bool dataSet;
        int mode;
        int x, y;
        Layout::Part part;
    };
    // The modes combine as bits: 1 puts boxes on sets, 2 on data objects, 3 on both, so x 25 on a
    // set hits the box in mode 1 but the name in modes 0 and 2. In the kNone cases x 32 and x 167
    // fall in one-pixel gaps between parts, x 250 is past the row, and y 0 is above the check box,
    // whose top is 1.
    const Case cases[] = {
        {true, 1, 10, 8, Layout::kExpander},    {true, 1, 25, 8, Layout::kSetCheckBox},
        {true, 0, 25, 8, Layout::kSetName},     {true, 2, 25, 8, Layout::kSetName},
        {true, 3, 32, 8, Layout::kNone},        {true, 1, 250, 8, Layout::kNone},
        {false, 0, 10, 8, Layout::kIndent},     {false, 2, 30, 8, Layout::kObjectCheckBox},
        {false, 1, 30, 8, Layout::kObjectName}, {false, 3, 190, 8, Layout::kSwatch},
        {false, 3, 167, 8, Layout::kNone},      {false, 3, 30, 0, Layout::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::HitPart(c.dataSet, kRow, c.mode, c.x, c.y), c.part)
            << c.dataSet << " mode " << c.mode << " at " << c.x << "," << c.y;
}

TEST(DBListLayoutTest, RowsAreAtLeastSixteenPixelsAndOnlyTheEditKeysAreCommands)
{
    // Two pixels are added, with 16 as the floor: 13 would give 15 and is raised, while 17 gives
    // 19.
    EXPECT_EQ(Layout::RowHeight(13), 16);
    EXPECT_EQ(Layout::RowHeight(17), 19);
    EXPECT_EQ(Layout::CommandForControlCharacter(21), 2046);  // Ctrl+U: Ungroup
    EXPECT_EQ(Layout::CommandForControlCharacter(26), 1966);  // Ctrl+Z: Undo
    // Zero means no command. 85 is the plain letter U, which must not act as its control character
    // 21 does.
    for (int character : {2, 5, 6, 8, 27, 85})                // Ctrl+B, E, F, Backspace ...
        EXPECT_EQ(Layout::CommandForControlCharacter(character), 0) << character;
}

TEST(DBListLayoutTest, EachKindOfRowHasItsMenuAndFunctionModelsHaveNone)
{
    EXPECT_EQ(Layout::MenuForRow(false, 0), 1103);
    EXPECT_EQ(Layout::MenuForRow(true, 34), 1169);
    EXPECT_EQ(Layout::MenuForRow(true, 37), 1170);
    EXPECT_EQ(Layout::MenuForRow(true, 36), 1171);
    // Type 36 still gets a menu number of its own, but that menu has no entries.
    EXPECT_TRUE(Layout::ContextMenu(1171).empty());
    std::vector<std::string> texts;
    std::vector<int32_t> commands;
    for (const GPopupMenuItem& item : Layout::ContextMenu(1170)) {
        texts.push_back(item.m_Text);
        commands.push_back(item.m_nCommandID);
    }
    // A separator is an entry with empty text and command 0, so both lists have one at indexes 2,
    // 6 and 9.
    EXPECT_EQ(texts, (std::vector<std::string>{"Data &Browser", "&New Data Set...", "",
                                               "New &Manual Column...", "New C&alculated Column...",
                                               "New &FFT Columns...", "", "Delete &Column",
                                               "Column &Options...", "", "Help..."}));
    EXPECT_EQ(commands,
              (std::vector<int32_t>{1989, 1990, 0, 1992, 1994, 2124, 0, 2130, 2087, 0, 2204}));
    EXPECT_EQ(Layout::ContextMenu(1169).size(), 12u);
    EXPECT_EQ(Layout::ContextMenu(1169)[2].m_nCommandID, 2269);
    EXPECT_EQ(Layout::ContextMenu(1103).size(), 8u);
}

TEST(DBListLayoutTest, AColumnDragNeverShowsCannotDrop)
{
    struct Case {
        bool column;
        bool accepts;
        int32_t targetCursor;
        int32_t shown;
    };
    // When the target refuses, its cursor is ignored: a column shows 12, another row 18. When it
    // accepts, its cursor is shown as given, except that 18 becomes 12 for a column.
    const Case cases[] = {
        {true, false, 0, 12},  {false, false, 0, 18}, {true, true, 18, 12},
        {false, true, 18, 18}, {false, true, 12, 12}, {true, true, 25, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::DragCursor(c.column, c.accepts, c.targetCursor), c.shown)
            << c.column << c.accepts << c.targetCursor;
}

}  // namespace
