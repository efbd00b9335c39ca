// The owner-drawn lists: their entries, the colour pair's selection rules and how each entry
// is painted.
#include <gtest/gtest.h>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GComboItemDrawing.h"
#include "GSource/Drawing/GComboItemLists.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

using namespace Platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// The expected colour is looked up by index in the same table the lists use, so the tests check
// which entry is chosen and not its exact shade.
COLORREF Named(int index) { return ColorToCOLORREF(GDrawing::GetNamedColor(index)); }

}  // namespace

TEST(ComboItemListsTest, ListsHoldTheirEntriesInOrder)
{
    // The first argument asks for the gray list, the second for a leading "transparent" entry. The
    // 49 texts are "transparent", "custom" and 47 named colours, so named colour n stands at n +
    // 2, or at n + 1 without "transparent".
    const std::vector<std::string> withTransparent = GetColorComboTexts(false, true);
    ASSERT_EQ(withTransparent.size(), 49u);
    EXPECT_EQ(withTransparent[0], "transparent");
    EXPECT_EQ(withTransparent[1], "custom");
    EXPECT_EQ(withTransparent[2], "pink");
    EXPECT_EQ(withTransparent[48], "black");
    EXPECT_EQ(GetColorComboTexts(false, false).size(), 48u);
    // The gray list has no "transparent" entry even when one is asked for, so "custom" stays at 0.
    EXPECT_EQ(
        GetColorComboTexts(true, true),
        (std::vector<std::string>{"custom", "black", "dark gray", "light gray", "gray", "white"}));

    EXPECT_EQ(GetThicknessNames(), (std::vector<std::string>{"Hairline", "1 pt.", "2 pt.", "3 pt.",
                                                             "4 pt.", "5 pt.", "6 pt."}));
    const std::vector<std::string> markers = GetPointProtectorNames();
    ASSERT_EQ(markers.size(), 15u);
    EXPECT_EQ(markers.front(), "None");
    EXPECT_EQ(markers.back(), "Filled Inverted Triangle");
    EXPECT_EQ(GetTickStyleNames(), (std::vector<std::string>{"No Line", "Solid", "Dashed", "Dotted",
                                                             "DashDotted", "DashDotDotted"}));
}

TEST(ComboItemListsTest, ButtonColourSelectsTheFirstMatchingEntryElseCustom)
{
    struct Case {
        COLORREF color;
        bool grayList;
        bool transparentEntry;
        int entry;
    };
    // Black is named colour 46, hence entry 48 with "transparent" and 47 without. A colour that is
    // not in the list selects "custom", at 1 or 0. Red, Named(2), is missing from the gray list
    // and so gives 0, and white is entry 5 there whatever the transparent flag says.
    const Case cases[] = {
        {Named(46), false, true, 48},
        {Named(46), false, false, 47},
        {Named(0), false, false, 1},
        {MakeCOLORREF(1, 2, 3), false, true, 1},
        {MakeCOLORREF(1, 2, 3), false, false, 0},
        {Named(2), true, false, 0},
        {Named(46), true, false, 1},
        {Named(41), true, true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindColorComboEntry(c.color, c.grayList, c.transparentEntry), c.entry)
            << c.color << " " << c.grayList << c.transparentEntry;
    EXPECT_EQ(GetColorButtonDefaultColor(), MakeCOLORREF(0xDA, 0xDA, 0xDA));
}

TEST(ComboItemListsTest, ChosenEntryGivesANamedColourTheChooserOrNothing)
{
    // The position of "custom" shifts with the transparent entry: 0 without it, 1 with it.
    // "transparent" itself and indexes outside the list, here -1 and 49, choose nothing.
    EXPECT_EQ(GetColorComboChoice(0, false, false).kind, GColorComboChoice::kChooseCustom);
    EXPECT_EQ(GetColorComboChoice(1, false, true).kind, GColorComboChoice::kChooseCustom);
    EXPECT_EQ(GetColorComboChoice(0, false, true).kind, GColorComboChoice::kNothing);
    EXPECT_EQ(GetColorComboChoice(-1, false, false).kind, GColorComboChoice::kNothing);
    EXPECT_EQ(GetColorComboChoice(49, false, true).kind, GColorComboChoice::kNothing);
    // The reverse of the search above: 48 - 2 = 46, which is black.
    const GColorComboChoice black = GetColorComboChoice(48, false, true);
    EXPECT_EQ(black.kind, GColorComboChoice::kNamedColor);
    EXPECT_EQ(black.color, Named(46));
    // Gray entries follow their own order, so entry 2 is dark gray, named colour 44, and not 2
    // minus an offset.
    const GColorComboChoice darkGray = GetColorComboChoice(2, true, false);
    EXPECT_EQ(darkGray.color, Named(44));
    EXPECT_EQ(GetColorComboChoice(0, true, false).kind, GColorComboChoice::kChooseCustom);
}

TEST(ComboItemDrawingTest, HairlineInvertsExactlyItsPixels)
{
    EnsureGuiApplication();
    auto canvas = CreateMemoryCanvas(200, 16);
    DrawThicknessComboItem(canvas.get(), {0, false, {0, 0, 200, 16}});
    // The line inverts the white background, so it shows as black on row 8, half of the height of
    // 16, from x = 2 up to but not including 60. Scanning to 69 also catches a line that runs too
    // long.
    for (int x = 0; x < 70; ++x) {
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(canvas->GetPixel(x, y), y == 8 && x >= 2 && x < 60 ? kBlack : kWhite)
                << x << "," << y;
    }
    EXPECT_EQ(canvas->GetROP2(), R2_COPYPEN);
    EXPECT_EQ(canvas->GetPen(), CanvasPen{});

    auto thick = CreateMemoryCanvas(200, 16);
    DrawThicknessComboItem(thick.get(), {6, false, {0, 0, 200, 16}});
    // Counts black rows in one column that the line crosses: entry 6, "6 pt.", is six pixels thick
    // here.
    int rows = 0;
    for (int y = 0; y < 16; ++y)
        rows += thick->GetPixel(30, y) == kBlack ? 1 : 0;
    EXPECT_EQ(rows, 6);
}

TEST(ComboItemDrawingTest, DottedTickStyleDrawsTwentyTwoInvertedDots)
{
    RecordingCanvas canvas;
    DrawTickStyleComboItem(&canvas, {3, false, {0, 0, 150, 16}});
    const std::vector<CanvasRect> segments = canvas.Segments();
    // Dots start every 4 units from x = 2 and are 2 long, so the last of the 22 starts at 2 + 21 *
    // 4 = 86 and ends at 88.
    ASSERT_EQ(segments.size(), 22u);
    EXPECT_EQ(segments.front(), (CanvasRect{2, 8, 4, 8}));
    EXPECT_EQ(segments.back(), (CanvasRect{86, 8, 88, 8}));
    const std::vector<RecordedCall> pens = canvas.CallsNamed("SelectPen");
    EXPECT_EQ(pens.front().values, (std::vector<std::int64_t>{PS_DOT, 1, 0}));
    // Under R2_NOT the pen's colour has no effect, since the pixels below are inverted. The mode
    // must be back to copying afterwards, or later drawing on the canvas would invert too.
    EXPECT_EQ(canvas.CallsNamed("SetROP2").front().values[0], R2_NOT);
    EXPECT_EQ(canvas.GetROP2(), R2_COPYPEN);

    // Pairs of entry and number of segments: none for "No Line", one for the solid line, more for
    // the broken ones. A new canvas for each keeps the counts from adding up.
    const std::pair<int, std::size_t> counts[] = {{0, 0}, {1, 1}, {2, 6}, {4, 10}, {5, 12}};
    for (const auto& [style, count] : counts) {
        RecordingCanvas styled;
        DrawTickStyleComboItem(&styled, {style, false, {0, 0, 150, 16}});
        EXPECT_EQ(styled.Segments().size(), count) << style;
    }
}

TEST(ComboItemDrawingTest, EmptySelectionFieldShowsOnlyTheBackground)
{
    // Index -1 stands for no selection. Comparing the whole call list shows that no text, pen or
    // mode change follows the white fill; 16777215 is 0xFFFFFF.
    for (auto draw : {DrawThicknessComboItem, DrawPPComboItem, DrawTickStyleComboItem}) {
        RecordingCanvas canvas;
        draw(&canvas, {-1, false, {0, 0, 100, 16}});
        EXPECT_EQ(canvas.CallTexts(),
                  (std::vector<std::string>{"FillSolidRect(0,0,100,16,16777215)"}));
    }
    RecordingCanvas colors;
    // The colour list differs: for -1, and for 48, which is one past its last entry without
    // "transparent", it does not even paint the background.
    DrawColorComboItem(&colors, {-1, false, {0, 0, 100, 16}}, false, false);
    DrawColorComboItem(&colors, {48, false, {0, 0, 100, 16}}, false, false);
    EXPECT_TRUE(colors.Calls().empty());
}

TEST(ComboItemDrawingTest, ColourEntriesShowSwatchRainbowOrTextOnly)
{
    RecordingCanvas named;
    // Without "transparent", entry 3 is named colour 3 - 1 = 2. The swatch keeps 2 pixels from the
    // item's top and bottom, so an item from 20 to 36 gives 22 to 34.
    DrawColorComboItem(&named, {3, false, {0, 20, 120, 36}}, false, false);  // red
    EXPECT_EQ(named.CallsNamed("DrawText").front().text, "red ");
    EXPECT_EQ(named.CallsNamed("SelectBrush").front().values[1], Named(2));
    EXPECT_EQ(named.CallsNamed("Rectangle").front().values,
              (std::vector<std::int64_t>{5, 22, 30, 34}));
    EXPECT_EQ(named.GetPen(), CanvasPen{});

    RecordingCanvas custom;
    DrawColorComboItem(&custom, {0, false, {0, 0, 120, 16}}, false, false);
    const std::vector<RecordedCall> stripes = custom.CallsNamed("FillSolidRect");
    ASSERT_EQ(stripes.size(), 7u);  // the background, then six stripes
    // Six stripes of 5 pixels fill the same span as a swatch, x = 5 to 30. The null brush checked
    // below leaves a shape's inside unpainted, so an outline does not hide them.
    EXPECT_EQ(stripes[1].values, (std::vector<std::int64_t>{5, 2, 10, 14, Named(2)}));
    EXPECT_EQ(stripes[6].values, (std::vector<std::int64_t>{25, 2, 30, 14, Named(35)}));
    EXPECT_EQ(custom.CallsNamed("SelectBrush").front().values[0], BS_NULL);

    RecordingCanvas transparent;
    DrawColorComboItem(&transparent, {0, true, {0, 0, 120, 16}}, false, true);
    EXPECT_TRUE(transparent.CallsNamed("Rectangle").empty());
    EXPECT_EQ(transparent.CallsNamed("DrawText").size(), 1u);
    // Selected: the highlight colours, then the canvas's own colours again.
    EXPECT_EQ(transparent.CallsNamed("FillSolidRect").front().values[4], GetHighlightColor());
    EXPECT_EQ(transparent.GetTextColor(), 0u);
    EXPECT_EQ(transparent.GetBkColor(), kWhite);
}

TEST(ComboItemDrawingTest, MarkerSampleGoesThroughTheInstalledDrawer)
{
    std::vector<std::vector<int>> drawn;
    // The lambda refers to the local list, so the drawer has to be removed before the test ends.
    SetPointSymbolDrawer([&](Canvas*, int style, int x, int y, const GRGBColor& color, int size) {
        drawn.push_back({style, x, y, color.red, size});
    });
    RecordingCanvas canvas;
    DrawPPComboItem(&canvas, {4, false, {10, 20, 150, 36}});
    SetPointSymbolDrawer(nullptr);
    // With no drawer installed the entry is still drawn, but no second sample is recorded.
    DrawPPComboItem(&canvas, {4, false, {10, 20, 150, 36}});
    // The sample is centred 8 right of and 8 below the item's corner: 10 + 8 = 18 and 20 + 8 = 28.
    // 0x8080 is 128 * 257, a gray channel in 16 bits.
    EXPECT_EQ(drawn, (std::vector<std::vector<int>>{{4, 18, 28, 0x8080, 11}}));
    EXPECT_EQ(canvas.CallsNamed("DrawText").front().text, "Filled Circle ");
}

TEST(ComboItemDrawingTest, DisabledColourButtonPaintsLightGray)
{
    auto canvas = CreateMemoryCanvas(10, 10);
    DrawColorButton(canvas.get(), {0, 0, 10, 10}, MakeCOLORREF(255, 0, 0), false);
    EXPECT_EQ(canvas->GetPixel(9, 9), MakeCOLORREF(0xDA, 0xDA, 0xDA));
    // Painted over the gray on the same canvas, so the enabled colour must cover what was there.
    // The two checks use opposite corners, which shows that the fill reaches the edges.
    DrawColorButton(canvas.get(), {0, 0, 10, 10}, MakeCOLORREF(255, 0, 0), true);
    EXPECT_EQ(canvas->GetPixel(0, 0), MakeCOLORREF(255, 0, 0));
}
