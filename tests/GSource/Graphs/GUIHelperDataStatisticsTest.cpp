// The statistics box: its lines for the points in range, the NIST univariate reference data,
// a text base, placement, options carried from box to box, the menu and the stream.
#include "GSource/Graphs/GUIHelperDataStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "tests/GSource/Graphs/RangeBoxFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/SharedDigits.h"
#include "tests/support/TestFolders.h"

namespace {

// A univariate problem of the NIST reference data: the certified mean and standard deviation
// and the values.
struct Univariate {
    // The mean and deviation stay 0 if the file has no line with their label.
    double mean = 0.0;
    double stdDev = 0.0;
    std::vector<double> values;
};

// The files write "label: value" or "label  key: value".
double CertifiedValue(const std::string& line)
{
    // The last colon is used, so a key between label and value is skipped. Without a colon, npos +
    // 1 wraps to 0 and the whole line is parsed.
    return std::strtod(line.c_str() + line.rfind(':') + 1, nullptr);
}

// Reads the certified values from the header and then the data below it. A file that cannot be
// opened gives no error here, only an empty list of values, so callers must check for that.
Univariate ReadUnivariate(const std::string& name)
{
    Univariate u;
    std::ifstream in(TestDataFolder() + "/nist-strd/" + name + ".dat");
    // Set by the "Data: Y" line and not cleared again: numbers above that line are ignored, and
    // later lines are tried as data unless they start with one of the labels.
    bool data = false;
    for (std::string line; std::getline(in, line);) {
        // Comparing the position with 0 accepts the label only at the start of a line, not in
        // running text.
        if (line.find("Sample Mean") == 0)
            u.mean = CertifiedValue(line);
        else if (line.find("Sample Standard Deviation") == 0)
            u.stdDev = CertifiedValue(line);
        else if (line.find("Data: Y") == 0)
            data = true;
        else if (data) {
            char* end = nullptr;
            const double value = std::strtod(line.c_str(), &end);
            // strtod leaves end at the start when it finds no number, so blank lines and rules of
            // dashes are skipped while a genuine 0 is kept.
            if (end != line.c_str())
                u.values.push_back(value);
        }
    }
    return u;
}

// The number after the label in the line.
double ValueAfter(const std::string& line, const std::string& label)
{
    // The label may stand anywhere in the line, since one line can hold two values, as "min: 1.00
    // at 2.00 max: 3.00 at 1.00" does. Parsing stops at the first character that is not part of a
    // number, so "min: " gives 1 here.
    const std::size_t at = line.find(label);
    EXPECT_NE(at, std::string::npos) << line << " / " << label;
    // EXPECT_NE does not stop the function, so a missing label must not reach the pointer
    // arithmetic. NAN equals nothing, so the caller's comparison fails too.
    return at == std::string::npos ? NAN : std::strtod(line.c_str() + at + label.size(), nullptr);
}

}  // namespace

class GUIHelperDataStatisticsTest : public RangeBoxFixture {
protected:
    // Fixes the box type and its type code, so tests pass only the range. It hides the fixture's
    // template, which a test needing another kind of box must call by its qualified name.
    GUIHelperDataStatistics* NewBox(double min, double max)
    {
        return RangeBoxFixture::NewBox<GUIHelperDataStatistics>(
            GObjectTypeCode::kPageHelperDataStatistics, min, max);
    }
};

TEST_F(GUIHelperDataStatisticsTest, SummarisesTheTraceInRange)
{
    // The minimum 1 occurs at x = 2 and x = 4, and the box names the first. The mean is 7 / 4 =
    // 1.75, and the median of 1, 1, 2, 3 is 1.5. The deviation divides by n - 1 and is shown with
    // one digit more than the other values.
    SetData({1.0, 2.0, 3.0, 4.0}, {3.0, 1.0, 2.0, 1.0});
    GUIHelperDataStatistics* box = NewBox(1.0, 4.0);
    const std::vector<std::string> expected = {
        "Statistics For: Data Set:Y", "min: 1.00 at 2.00 max: 3.00 at 1.00",
        "mean: 1.75 median: 1.50",
        "std. dev: 0.9574 point count: 4"};  // sqrt(2.75 / 3) = 0.957427...
    EXPECT_EQ(box->GetTextLines(), expected);
}

// A typo kept as text ("3,31", "0.2l5") is no point: the box leaves it out and says how many
// rows it left out so, counting only the rows in its range.
TEST_F(GUIHelperDataStatisticsTest, SaysHowManyRowsHoldingTextItLeftOut)
{
    // Only x = 1 and x = 3 give points, so the mean is (3 + 2) / 2 = 2.5 and the deviation
    // sqrt(0.5 / 1) = 0.7071. The rows at x = 2 and x = 4 are the two counted as text. The row at
    // x = 5 is out of range, and the one whose x is "x" has no place in it, so neither is counted.
    SetData({1.0, 2.0, 3.0, 4.0, 5.0, "x"}, {3.0, "3,31", 2.0, "0.2l5", "7.1", 1.0});
    GUIHelperDataStatistics* box = NewBox(1.0, 4.0);
    const std::vector<std::string> expected = {
        "Statistics For: Data Set:Y", "min: 2.00 at 3.00 max: 3.00 at 1.00",
        "mean: 2.50 median: 2.50", "std. dev: 0.7071 point count: 2",
        "text cells left out: 2"};
    EXPECT_EQ(box->GetTextLines(), expected);
    // Without text in its range the box has no such line.
    GUIHelperDataStatistics* clean = NewBox(3.0, 3.0);
    // A range whose ends are equal still takes the row at that x. The count would be the last
    // line, so that is the one to look at, and back() needs a line to exist.
    ASSERT_FALSE(clean->GetTextLines().empty());
    EXPECT_EQ(clean->GetTextLines().back().find("text cells"), std::string::npos);
}

// Renaming the trace column or its data set, in the data browser or in the column's options
// dialog (which announces the change as new attributes), retitles the range boxes at once.
TEST_F(GUIHelperDataStatisticsTest, RangeBoxTitlesFollowRenamedColumnsAndDataSets)
{
    SetData({1.0, 2.0, 3.0, 4.0}, {3.0, 1.0, 2.0, 1.0});
    GUIHelperDataStatistics* statistics = NewBox(1.0, 4.0);
    // The qualified template call makes an integral box on the same trace, so one rename has to
    // reach two kinds of box.
    auto* integral = RangeBoxFixture::NewBox<GUIHelperDataIntegral>(
        GObjectTypeCode::kPageHelperDataIntegral, 1.0, 4.0);
    // The lines are kept from before the renames, so the loop can show that only the title changes
    // and the computed values stay.
    const std::vector<std::string> statisticsBefore = statistics->GetTextLines();
    const std::vector<std::string> integralBefore = integral->GetTextLines();
    ASSERT_EQ(statisticsBefore.front(), "Statistics For: Data Set:Y");
    ASSERT_EQ(integralBefore.front(), "Integral For: Data Set:Y");
    // Starts from the column's current record, so everything in it but the name goes back
    // unchanged.
    const auto renameInDialog = [this](const std::string& name) {
        GManualColumnDialogData record = m_pY->GetDialogData();
        record.m_Definition.m_bHasName = true;
        record.m_Definition.m_Name = name;
        m_pY->SetDialogData(record);
    };
    // The renames build on one another, so their order matters: the column becomes Speed, then the
    // data set Run 2, which gives "Run 2:Speed", and the last step changes the column again.
    const struct {
        std::function<void()> rename;
        std::string shownName;
    } renames[] = {
        {[this] { EXPECT_TRUE(m_Build.World()->ChangeObjectName("Speed", m_pY)); },
         "Data Set:Speed"},
        {[this] { EXPECT_TRUE(m_Build.World()->ChangeObjectName("Run 2", m_pSet)); },
         "Run 2:Speed"},
        {[&] { renameInDialog("Height"); }, "Run 2:Height"},
    };
    for (const auto& r : renames) {
        SCOPED_TRACE(r.shownName);
        // Nothing calls Compute or sends a message after this, so the rename itself has to bring
        // the titles up to date.
        r.rename();
        std::vector<std::string> expected = statisticsBefore;
        expected.front() = "Statistics For: " + r.shownName;
        EXPECT_EQ(statistics->GetTextLines(), expected);
        expected = integralBefore;
        expected.front() = "Integral For: " + r.shownName;
        EXPECT_EQ(integral->GetTextLines(), expected);
    }
}

TEST_F(GUIHelperDataStatisticsTest, EdgeCasesOfTheSummary)
{
    // With one point, n - 1 is 0, yet the box shows a deviation of 0 instead of dividing. In the
    // second case the distances from the mean 5 are 0, -4 and 4, so the deviation is sqrt(32 / 2)
    // = 4. Its points at x = 1 and x = 3 lie exactly on the range's ends and still count.
    const struct {
        std::vector<Cell> x, y;
        double min, max;
        std::vector<std::string> lines;
    } cases[] = {
        {{5.0},
         {2.0},
         0.0,
         10.0,
         {"Statistics For: Data Set:Y", "min: 2.00 at 5.00 max: 2.00 at 5.00",
          "mean: 2.00 median: 2.00", "std. dev: 0 point count: 1"}},
        {{1.0, 2.0, 3.0},
         {5.0, 1.0, 9.0},
         1.0,
         3.0,
         {"Statistics For: Data Set:Y", "min: 1.00 at 2.00 max: 9.00 at 3.00",
          "mean: 5.00 median: 5.00", "std. dev: 4.000 point count: 3"}},
        // Nothing in range: the title and the request for a point.
        {{1.0, 2.0},
         {5.0, 1.0},
         7.0,
         9.0,
         {"Statistics For: Data Set:Y", "You should select at least 1 point."}},
    };
    for (const auto& c : cases) {
        SetData(c.x, c.y);
        GUIHelperDataStatistics* box = NewBox(c.min, c.max);
        EXPECT_EQ(box->GetTextLines(), c.lines);
    }
}

// Clearing the data leaves the box saying what it summarises, and asking for a point.
TEST_F(GUIHelperDataStatisticsTest, ClearedDataKeepsTheTitle)
{
    SetData({1.0, 2.0, 3.0}, {5.0, 1.0, 9.0});
    GUIHelperDataStatistics* box = NewBox(1.0, 3.0);
    // Four lines show that the box had values to lose, so the short text further down really comes
    // from clearing.
    ASSERT_EQ(box->GetTextLines().size(), 4u);
    // The data has to be gone before the message is sent, because the box summarises again when it
    // hears it.
    m_pSet->ClearAllData();
    box->Message(GDataMsg::kDataObjectChanged, nullptr);  // as Clear All Data has it posted
    EXPECT_EQ(box->GetTextLines(),
              (std::vector<std::string>{"Statistics For: Data Set:Y",
                                        "You should select at least 1 point."}));
}

TEST_F(GUIHelperDataStatisticsTest, ATextBaseNamesTheRowsOfMinimumAndMaximum)
{
    // A text base has no numeric x, so the range 1..3 counts rows. The minimum is in row 2 and the
    // maximum in row 3, and the box shows those rows' texts in place of numbers.
    SetData({"Mon", "Tue", "Wed"}, {5.0, 1.0, 9.0});
    GUIHelperDataStatistics* box = NewBox(1.0, 3.0);
    ASSERT_EQ(box->GetTextLines().size(), 4u);
    EXPECT_EQ(box->GetTextLines()[1], "min: 1.00 at Tue max: 9.00 at Wed");
}

TEST_F(GUIHelperDataStatisticsTest, NoLinesWithoutAColumnTraceOnAGraph)
{
    SetData({1.0, 2.0}, {5.0, 1.0});
    // Built directly instead of through NewBox, so the box is on the page but was not placed on a
    // graph. A valid range and trace column are not enough to give it lines, not even a title.
    GUIHelperDataStatistics loose(GObjectTypeCode::kPageHelperDataStatistics, Page());
    loose.SetRangeAndTrace(0.0, 10.0, m_pY->GetID());
    EXPECT_TRUE(loose.GetTextLines().empty());
}

// Mean to 13 significant digits and standard deviation to 8 (NumAcc3 and NumAcc4 hold values
// whose decimal texts are not exact doubles; their deviations differ from the certified ones
// in the tenth digit); minimum, maximum, median and count exactly.
TEST_F(GUIHelperDataStatisticsTest, MatchesTheNistUnivariateReferenceData)
{
    for (const char* name :
         {"NumAcc1", "NumAcc2", "NumAcc3", "NumAcc4", "Lew", "Lottery", "Mavro", "Michelso"}) {
        SCOPED_TRACE(name);
        const Univariate u = ReadUnivariate(name);
        // Catches a file that is missing or has no data section. A failed ASSERT leaves the whole
        // test, so the names after it are not tried.
        ASSERT_FALSE(u.values.empty());
        std::vector<Cell> x;
        std::vector<Cell> y;
        for (std::size_t i = 0; i < u.values.size(); ++i) {
            // The values have no x of their own, so the row number serves: x runs from 1 to n, and
            // the range 1..n takes in every value.
            x.emplace_back(static_cast<double>(i + 1));
            y.emplace_back(u.values[i]);
        }
        SetData(x, y);
        GUIHelperDataStatistics* box = NewBox(1.0, static_cast<double>(u.values.size()));
        GStatisticsOptions options;
        // The results are compared through their text, so it must carry at least the 13 digits
        // asked of the mean. With decimal off, the precision counts significant digits rather than
        // decimal places.
        options.precision = 16;
        options.decimal = false;
        box->SetOptions(options);
        // Computing again brings the lines to the new precision before they are read.
        box->Compute();
        const std::vector<std::string> lines = box->GetTextLines();
        ASSERT_EQ(lines.size(), 4u);
        std::vector<double> sorted = u.values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        // For odd n the middle value: n = 3 gives sorted[1]. For even n the mean of the two middle
        // ones: n = 4 gives sorted[1] and sorted[2].
        const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        // These compare exactly, since they are data values, a count or the middle of the data.
        // The mean and deviation add up rounding, so they are held to a number of shared digits
        // instead.
        EXPECT_EQ(ValueAfter(lines[1], "min: "), sorted.front());
        EXPECT_EQ(ValueAfter(lines[1], "max: "), sorted.back());
        EXPECT_EQ(ValueAfter(lines[2], "median: "), median);
        EXPECT_EQ(ValueAfter(lines[3], "point count: "), static_cast<double>(n));
        EXPECT_GE(SharedDigits(ValueAfter(lines[2], "mean: "), u.mean), 13.0);
        EXPECT_GE(SharedDigits(ValueAfter(lines[3], "std. dev: "), u.stdDev), 8.0);
    }
}

TEST_F(GUIHelperDataStatisticsTest, PlacesItselfAtTheMiddleOfTheAxisLimitsOrSelection)
{
    SetData({1.0, 2.0}, {5.0, 1.0});
    GUIHelperDataStatistics* box = NewBox(1.0, 2.0);
    // The size is noted first because placing may move the box but must not resize it.
    const double w = box->GetBounds().Width();
    const double h = box->GetBounds().Height();
    box->PlaceNearData();
    // The middle of x 0..10, y 0..10 is pixel (400, 300): 4 by 3 inches.
    EXPECT_NEAR((box->GetBounds().left + box->GetBounds().right) / 2.0, 4.0, 1e-9);
    // The centre comes from the axis limits and not from the data, whose mean point (1.5, 3) would
    // lie elsewhere.
    EXPECT_NEAR((box->GetBounds().top + box->GetBounds().bottom) / 2.0, 3.0, 1e-9);
    EXPECT_NEAR(box->GetBounds().Width(), w, 1e-12);
    EXPECT_NEAR(box->GetBounds().Height(), h, 1e-12);
}

// Boxes added one after another lie on their graph without covering each other.
TEST_F(GUIHelperDataStatisticsTest, NewBoxesLieInsideTheGraphWithoutCoveringEachOther)
{
    SetData({1.0, 2.0, 3.0}, {5.0, 1.0, 4.0});
    // As the Statistics command makes them: each takes the trace's whole range.
    std::vector<GUIHelperDataStatistics*> boxes;
    // The boxes are placed one at a time, so each can keep clear of those already on the graph. No
    // range is set here, unlike in NewBox.
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(
            new GUIHelperDataStatistics(GObjectTypeCode::kPageHelperDataStatistics, Page()));
        m_pGraph->PlaceNewHelper(boxes.back(), m_pY->GetID());
    }
    // The bounds are collected only after the last box is placed, so a box moved by a later one
    // would be noticed.
    std::vector<GDoubleRect> placed;
    for (GUIHelperDataStatistics* box : boxes)
        placed.push_back(box->GetBounds());
    const GDoubleRect graph = m_pGraph->GetBounds();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(placed[i].IsInside(graph)) << i;
        // Running j below i compares each pair once: (1, 0), (2, 0) and (2, 1).
        for (std::size_t j = 0; j < i; ++j) {
            // Two boxes are apart when one lies wholly to the left, right, above or below the
            // other. Shared edges count as apart.
            const bool apart =
                placed[i].left >= placed[j].right || placed[j].left >= placed[i].right ||
                placed[i].top >= placed[j].bottom || placed[j].top >= placed[i].bottom;
            EXPECT_TRUE(apart) << i << " covers " << j;
        }
    }
}

TEST_F(GUIHelperDataStatisticsTest, ANewBoxTakesTheNewestBoxsOptions)
{
    SetData({1.0, 2.0}, {5.0, 1.0});
    GUIHelperDataStatistics* first = NewBox(1.0, 2.0);
    // The starting values are checked first, so the 5 and the red found in the second box can only
    // have been carried over.
    EXPECT_EQ(first->GetOptions().precision, 3);
    EXPECT_EQ(first->GetTextColor(), GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    GStatisticsOptions options = first->GetOptions();
    options.precision = 5;
    options.decimal = true;
    options.color = GRGBColor{200, 0, 0};
    // With sizeSet off, the size beside it is ignored: the 40 reaches neither box, and both keep
    // the same font size.
    options.sizeSet = false;
    options.size = 40;
    first->SetOptions(options);
    GUIHelperDataStatistics* second = NewBox(1.0, 2.0);
    EXPECT_EQ(second->GetPrecision(), 5);
    EXPECT_TRUE(second->GetPrecisionDecimal());
    EXPECT_EQ(second->GetTextColor(), (GRGBColor{200, 0, 0}));
    EXPECT_EQ(second->GetFontSize(), first->GetFontSize());
    EXPECT_NE(second->GetFontSize(), 40);
}

TEST_F(GUIHelperDataStatisticsTest, OptionsDialogMenuAndStream)
{
    SetData({1.0, 2.0}, {5.0, 1.0});
    GUIHelperDataStatistics* box = NewBox(1.0, 2.0);
    GStatisticsOptions options = box->GetOptions();
    m_Dialogs.m_EditStatisticsOptions = [](GStatisticsOptions& o) { o.precision = 6; };
    EXPECT_TRUE(GUIHelperDataStatistics::RunOptionsDialog(&options));
    EXPECT_EQ(options.precision, 6);
    // The edit that sets 6 is still installed, but the dialog is now cancelled, so the caller's 2
    // must survive.
    m_Dialogs.m_bAccept = false;
    options.precision = 2;
    EXPECT_FALSE(GUIHelperDataStatistics::RunOptionsDialog(&options));
    EXPECT_EQ(options.precision, 2);

    const auto menu = GUIHelperDataStatistics::GetContextMenuItems();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].m_Text, "Statistics Helper &Options...");
    EXPECT_EQ(menu[1].m_Text, "Statistics &Help...");
    EXPECT_EQ(menu[3].m_Text, "&Delete\tDel");
    EXPECT_EQ(box->OSGetContextMenu(nullptr), 1272);

    // Differs from the precision of 3 that a new box starts with, so finding 4 after reading shows
    // that it came through the stream.
    box->SetPrecision(4);
    const std::string text = WriteDocumentText([box](std::ostream& out) { box->WriteToXMBL(out); });
    EXPECT_EQ(text.rfind("<PageHelperDataStatistics>", 0), 0u) << text;
    GUIHelperDataStatistics read;
    // Reading begins inside the element, so the line with the opening tag is dropped first.
    DocumentTextReader reader(text.substr(text.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetRangeMin(), 1.0);
    EXPECT_EQ(read.GetRangeMax(), 2.0);
    EXPECT_EQ(read.GetTraceColumnID(), m_pY->GetID());
    EXPECT_EQ(read.GetPrecision(), 4);
    EXPECT_EQ(read.GetBroadcastingCounter(), 1);
}
