// The data-set list's row parts, hit parts, row height and command keys, without a window.
#include <gtest/gtest.h>

#include "WSource/Shell/CWinDBListLayout.h"

namespace {

using Layout = CWinDBListLayout;
using Rect = CWinDBListLayout::Rect;

const Rect kRow{0, 0, 200, 16};

TEST(DBListLayoutTest, ASixteenPixelDataSetRowPlacesItsExpanderCheckBoxAndName)
{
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
    EXPECT_EQ(Layout::RowHeight(13), 16);
    EXPECT_EQ(Layout::RowHeight(17), 19);
    EXPECT_EQ(Layout::CommandForControlCharacter(21), 2046);  // Ctrl+U: Ungroup
    EXPECT_EQ(Layout::CommandForControlCharacter(26), 1966);  // Ctrl+Z: Undo
    for (int character : {2, 5, 6, 8, 27, 85})                // Ctrl+B, E, F, Backspace ...
        EXPECT_EQ(Layout::CommandForControlCharacter(character), 0) << character;
}

}  // namespace
