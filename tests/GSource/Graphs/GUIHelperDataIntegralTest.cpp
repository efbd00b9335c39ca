// The integral box: the trapezoid area and its polygon, the failure texts, a NIST data file
// against an independent trapezoid sum, placement, options carried from box to box, the menu
// and the stream.
#include "GSource/Graphs/GUIHelperDataIntegral.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GXMBLTag.h"
#include "tests/GSource/Graphs/RangeBoxFixture.h"
#include "tests/GSource/Math/NistDataset.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/TestFolders.h"

// Checks the integral box through what it shows: its text lines and the polygon of its shaded
// area. Each test fills the data set and then makes a box over an x range. The data must be there
// first, because the lines are read straight after NewBox with no call to Compute. When a test
// changes the options and reads the area again, it calls Compute before looking at the lines.
class GUIHelperDataIntegralTest : public RangeBoxFixture {
protected:
    // The qualified call is needed because this method hides the fixture's template of the same
    // name.
    GUIHelperDataIntegral* NewBox(double min, double max)
    {
        return RangeBoxFixture::NewBox<GUIHelperDataIntegral>(
            GObjectTypeCode::kPageHelperDataIntegral, min, max);
    }
};

TEST_F(GUIHelperDataIntegralTest, AreaLinesAndPolygon)
{
    // The trapezoids are 0.5 * (0 + 2) * 1 = 1 and 0.5 * (2 + 2) * 1 = 2, so the area is 3.
    SetData({0.0, 1.0, 2.0}, {0.0, 2.0, 2.0});
    GUIHelperDataIntegral* box = NewBox(0.0, 2.0);
    const std::vector<std::string> lines = {"Integral For: Data Set:Y", "Integral: 3.00"};
    EXPECT_EQ(box->GetTextLines(), lines);
    // The polygon starts on the baseline under the first point and ends on it under the last,
    // giving 3 + 2 corners. The first point has y = 0, so it coincides with its baseline corner
    // and (0, 0) appears twice.
    const GXYPoints polygon = {{0.0, 0.0}, {0.0, 0.0}, {1.0, 2.0}, {2.0, 2.0}, {2.0, 0.0}};
    EXPECT_EQ(box->GetAreaPoints(), polygon);

    // Centred on the polygon's mean point (1, 0.8), which these limits put at pixel
    // (400, 300): 4 by 3 inches.
    m_pGraph->SetLimits(-4.0, -4.2, 6.0, 5.8);
    // The repeated corner counts in the mean: x is (0 + 0 + 1 + 2 + 2) / 5 = 1, where dropping it
    // would give 1.25.
    box->PlaceNearData();
    EXPECT_NEAR((box->GetBounds().left + box->GetBounds().right) / 2.0, 4.0, 1e-9);
    EXPECT_NEAR((box->GetBounds().top + box->GetBounds().bottom) / 2.0, 3.0, 1e-9);
}

TEST_F(GUIHelperDataIntegralTest, RowOrderSignsAndTooFewPoints)
{
    // Points are taken in row order, not sorted by x; sorting the first case would give 2 instead
    // of 1. The last case has two rows, but only x = 1 lies in 0..2, so points are counted after
    // the range is applied.
    const struct {
        std::vector<Cell> x, y;
        double min, max;
        std::string line2;
        // The points in range plus two baseline corners, or 0 when there is no area to show.
        std::size_t polygon;
    } cases[] = {
        // x running back subtracts: 2 - 1.
        {{0.0, 2.0, 1.0}, {1.0, 1.0, 1.0}, 0.0, 2.0, "Integral: 1.00", 5},
        // Two points at one x add nothing.
        {{1.0, 1.0}, {3.0, 5.0}, 0.0, 2.0, "Integral: 0", 4},
        {{1.0, 5.0}, {3.0, 5.0}, 0.0, 2.0, "You should select at least 2 points.", 0},
    };
    for (const auto& c : cases) {
        SetData(c.x, c.y);
        GUIHelperDataIntegral* box = NewBox(c.min, c.max);
        ASSERT_EQ(box->GetTextLines().size(), 2u);
        EXPECT_EQ(box->GetTextLines()[1], c.line2);
        EXPECT_EQ(box->GetAreaPoints().size(), c.polygon);
    }
}

TEST_F(GUIHelperDataIntegralTest, ComputingTellsTheListenersSoTheShadingFollows)
{
    SetData({0.0, 1.0}, {0.0, 2.0});
    GUIHelperDataIntegral* box = NewBox(0.0, 1.0);
    // The listener joins after the box is made, so messages sent during its creation are not
    // counted.
    RecordingObject* listener = Listen(box);
    box->Compute();
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
}

// The area under a NIST data file's y over x, against a trapezoid sum written out here.
TEST_F(GUIHelperDataIntegralTest, MatchesAnIndependentTrapezoidSumOfAReferenceFile)
{
    const NistDataset set = NistDataset::Read(TestDataFolder() + "/nist-strd/Misra1a.dat");
    ASSERT_GT(set.x.size(), 2u);
    std::vector<Cell> x(set.x.begin(), set.x.end());
    std::vector<Cell> y(set.y.begin(), set.y.end());
    SetData(x, y);
    // Where long double is wider than double, the reference sum adds almost no rounding of its
    // own.
    long double expected = 0.0L;
    for (std::size_t i = 1; i < set.x.size(); ++i)
        expected += 0.5L * (static_cast<long double>(set.y[i]) + set.y[i - 1]) *
                    (static_cast<long double>(set.x[i]) - set.x[i - 1]);
    GUIHelperDataIntegral* box = NewBox(set.x.front(), set.x.back());
    GIntegralOptions options = box->GetOptions();
    // The area is read back from its text, so the text needs enough digits for the 1e-12 tolerance
    // below.
    options.precision = 15;
    box->SetOptions(options);
    box->Compute();
    const std::string line = box->GetTextLines()[1];
    const double area = std::strtod(line.c_str() + std::string("Integral: ").size(), nullptr);
    // The tolerance is relative: it scales with the expected area.
    EXPECT_NEAR(area, static_cast<double>(expected), 1e-12 * static_cast<double>(expected));
}

TEST_F(GUIHelperDataIntegralTest, OptionsCarryOverAndTheStreamRoundTrips)
{
    SetData({0.0, 1.0}, {0.0, 2.0});
    GUIHelperDataIntegral* first = NewBox(0.0, 1.0);
    GIntegralOptions options = first->GetOptions();
    options.precision = 5;
    options.color = GRGBColor{0, 0, 255};
    options.fontName = "Courier New";
    first->SetOptions(options);
    GUIHelperDataIntegral* second = NewBox(0.0, 1.0);
    EXPECT_EQ(second->GetOptions(), first->GetOptions());

    // The dialog edits only the local options, so the second box keeps what it took from the
    // first.
    m_Dialogs.m_EditIntegralOptions = [](GIntegralOptions& o) { o.decimal = true; };
    EXPECT_TRUE(GUIHelperDataIntegral::RunOptionsDialog(&options));
    EXPECT_TRUE(options.decimal);
    const auto menu = GUIHelperDataIntegral::GetContextMenuItems();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].m_Text, "Integral Helper &Options...");
    EXPECT_EQ(menu[1].m_Text, "Integral &Help...");
    EXPECT_TRUE(menu[2].IsSeparator());
    EXPECT_EQ(menu[3].m_Text, "&Delete\tDel");

    const std::string text =
        WriteDocumentText([second](std::ostream& out) { second->WriteToXMBL(out); });
    EXPECT_EQ(text.rfind("<PageHelperDataIntegral>", 0), 0u) << text;
    GUIHelperDataIntegral read;
    // The reader starts after the opening tag, so the first line is cut off.
    DocumentTextReader reader(text.substr(text.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetOptions(), second->GetOptions());
    EXPECT_EQ(read.GetTraceColumnID(), m_pY->GetID());
    // The polygon is not restored by reading.
    EXPECT_TRUE(read.GetAreaPoints().empty());
    // With writing switched off the box puts nothing at all in the stream, not even its tag.
    second->SetWriteOn(false);
    EXPECT_TRUE(
        WriteDocumentText([second](std::ostream& out) { second->WriteToXMBL(out); }).empty());
}
