// The rows of the data-set list as they are painted, pixel by pixel on a memory canvas.
#include <gtest/gtest.h>

#include <memory>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Shell/CWinDBListPainter.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

using Painter = CWinDBListPainter;
constexpr Platform::COLORREF kWhite = Platform::MakeCOLORREF(255, 255, 255);
constexpr Platform::COLORREF kBlack = 0;
constexpr Platform::COLORREF kRed = Platform::MakeCOLORREF(255, 0, 0);

Platform::COLORREF DarkGray()
{
    return ColorToCOLORREF(GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray));
}

// A 200 x 16 row drawn on white; the name is left empty so that only the parts show.
std::unique_ptr<Platform::Canvas> Draw(Painter::Row row)
{
    auto canvas = Platform::CreateMemoryCanvas(200, 16);
    canvas->SetBkColor(kWhite);
    row.m_Rect = {0, 0, 200, 16};
    Painter::DrawRow(canvas.get(), row);
    return canvas;
}

// Text drawing needs the application's fonts.
class DBListPainterTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureWidgetApplication(); }
};

TEST_F(DBListPainterTest, ADataSetRowShowsPlusOrMinusAndItsCheckBox)
{
    Painter::Row set;
    set.m_bDataSet = true;
    set.m_nCheckMode = 1;
    const auto collapsed = Draw(set);
    EXPECT_EQ(collapsed->GetPixel(5, 3), DarkGray());   // the expander box (5, 3, 14, 12)
    EXPECT_EQ(collapsed->GetPixel(7, 7), kBlack);       // minus
    EXPECT_EQ(collapsed->GetPixel(9, 5), kBlack);       // the bar of the plus
    EXPECT_EQ(collapsed->GetPixel(9, 14), kWhite);      // no tree line below
    EXPECT_EQ(collapsed->GetPixel(18, 1), DarkGray());  // check box (18, 1, 32, 15)
    EXPECT_EQ(collapsed->GetPixel(21, 9), kWhite);      // not ticked
    EXPECT_EQ(collapsed->GetPixel(0, 0), kWhite);       // no focus frame

    set.m_bExpanded = true;
    set.m_bChecked = true;
    const auto expanded = Draw(set);
    EXPECT_EQ(expanded->GetPixel(9, 5), kWhite);       // a minus only
    EXPECT_EQ(expanded->GetPixel(9, 14), DarkGray());  // the tree line hangs down
    EXPECT_EQ(expanded->GetPixel(21, 9), kBlack);      // the tick from (bx + 3, by + 8)
    EXPECT_EQ(expanded->GetPixel(28, 5), kBlack);      // ... up to (bx + 10, by + 4)
}

TEST_F(DBListPainterTest, AColumnRowShowsTreeLinesAndASwatchOfItsColour)
{
    Painter::Row column;
    column.m_bColumn = true;
    column.m_Color = Platform::MakeCOLORREF(0, 128, 0);
    const auto last = Draw(column);
    EXPECT_EQ(last->GetPixel(9, 0), DarkGray());   // down from the set's box
    EXPECT_EQ(last->GetPixel(20, 8), DarkGray());  // across to the indent's right
    EXPECT_EQ(last->GetPixel(9, 14), kWhite);      // the last of its set
    EXPECT_EQ(last->GetPixel(170, 8), column.m_Color);
    EXPECT_EQ(last->GetPixel(197, 8), column.m_Color);
    EXPECT_EQ(last->GetPixel(198, 8), kWhite);

    column.m_bDataObjectFollows = true;
    column.m_nCheckMode = 2;
    column.m_bChecked = true;
    const auto followed = Draw(column);
    EXPECT_EQ(followed->GetPixel(9, 14), DarkGray());
    EXPECT_EQ(followed->GetPixel(25, 1), DarkGray());  // check box (25, 1, 39, 15)
    EXPECT_EQ(followed->GetPixel(28, 9), kBlack);
}

TEST_F(DBListPainterTest, SelectionFillsTheRowAndFocusFramesItInRed)
{
    Painter::Row row;
    row.m_bDataSet = true;
    row.m_bSelected = true;
    row.m_bFocused = true;
    const auto drawn = Draw(row);
    EXPECT_EQ(drawn->GetPixel(150, 8), drawn->GetNearestColor(Platform::GetHighlightColor()));
    for (auto [x, y] : {std::pair{0, 0}, {199, 15}, {100, 0}, {0, 8}})
        EXPECT_EQ(drawn->GetPixel(x, y), kRed) << x << "," << y;
    EXPECT_EQ(drawn->GetPixel(1, 1), drawn->GetNearestColor(Platform::GetHighlightColor()));
}

}  // namespace
