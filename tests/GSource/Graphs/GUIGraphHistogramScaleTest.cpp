/*
 * Checks how a histogram graph derives its axis limits, visible bin count, stacked maximum and
 * pixel positions, and how its options are validated, edited and applied. Several tests build a
 * graph from lists of counts, set a scaling mode or manual limits, and compare the result with
 * numbers worked out by hand. Options travel as a copy that is read with GetOptions, changed, and
 * given back to SetOptions, with the Set flags telling which fields take part. Dialog tests
 * install a callback that edits such a copy in place of a user.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "Platform/MessageBoxes.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SpecialNumbers.h"

namespace {

class GUIGraphHistogramScaleTest : public HistogramGraphFixture {
protected:
    // A graph over one column whose histogram (bins of 1 from 0.5) has the given counts: bin k
    // (lower edge 0.5 + k) holds counts[k] values of 1 + k.
    GUIGraphHistogram* GraphOfCounts(const std::vector<std::vector<int>>& columns)
    {
        GDataSet* run = m_Build.Set("Run");
        // The graph is created before the columns, so it cannot pick one of them by itself; they
        // join through AddColumns in the order given, and trace k belongs to columns[k]. The first
        // count should be above zero: the bins begin at the first filled one, so a leading zero
        // would shift the indexes that Counts returns.
        GUIGraphHistogram* graph = NewGraph();
        std::vector<int32_t> ids;
        int n = 0;
        for (const std::vector<int>& counts : columns) {
            std::vector<Cell> cells;
            for (std::size_t k = 0; k < counts.size(); ++k)
                for (int i = 0; i < counts[k]; ++i)
                    cells.emplace_back(1.0 + static_cast<double>(k));
            ids.push_back(m_Build.Column(run, "C" + std::to_string(++n), cells)->GetID());
        }
        graph->AddColumns(ids);
        return graph;
    }
    static void SetManualLimits(GUIGraphHistogram* graph, double binMin, double binMax,
                                int32_t countsMin, int32_t countsMax)
    {
        GHistogramGraphOptions options = graph->GetOptions();
        options.bin.scaling = kHistogramManual;
        options.bin.minimum = binMin;
        options.bin.maximum = binMax;
        options.counts.scaling = kHistogramManual;
        options.counts.minimum = countsMin;
        options.counts.maximum = countsMax;
        // Leaves the column list out of the change, so moving the limits does not touch what the
        // graph counts.
        options.counts.columnsSet = false;
        graph->SetOptions(options, false);
    }
};

}  // namespace

TEST_F(GUIGraphHistogramScaleTest, TheBinAxisByMode)
{
    // Ten values 1 .. 10 give bins 0.5 .. 9.5 of one each.
    GUIGraphHistogram* graph = GraphOfCounts({{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}});
    ASSERT_EQ(Bins(graph).front(), 0.5);
    ASSERT_EQ(Bins(graph).back(), 9.5);
    struct Case {
        int32_t mode;
        double min, max;
    };
    // The last bin starts at 9.5 and is 1 wide, so the max is 10.5 in both modes; From 0 moves
    // just the min, from the first edge 0.5 down to 0.
    for (const Case& c :
         {Case{kHistogramAutoscale, 0.5, 10.5}, Case{kHistogramAutoscaleFrom0, 0.0, 10.5}}) {
        graph->Autoscale(c.mode);
        EXPECT_EQ(graph->GetAxisLimits().left, c.min) << c.mode;
        EXPECT_EQ(graph->GetAxisLimits().right, c.max) << c.mode;
    }
    // Manual keeps what was there.
    SetManualLimits(graph, -3.0, 4.0, 0, 10);
    graph->Autoscale(kHistogramManual);
    EXPECT_EQ(graph->GetAxisLimits().left, -3.0);
    EXPECT_EQ(graph->GetAxisLimits().right, 4.0);
}

// With nothing to count, the bin axis falls back to 0 to 100, and the counts axis must still have
// a finite range other than zero, because the pixel scale divides by it.
TEST_F(GUIGraphHistogramScaleTest, AnEmptyGraphGetsUsableLimits)
{
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_TRUE(graph->GetTraces().empty());
    for (int32_t mode : {kHistogramAutoscale, kHistogramAutoscaleFrom0}) {
        graph->Autoscale(mode);
        const GDoubleRect limits = graph->GetAxisLimits();
        EXPECT_EQ(limits.left, 0.0) << mode;
        EXPECT_EQ(limits.right, 100.0) << mode;
        EXPECT_TRUE(std::isfinite(limits.top) && std::isfinite(limits.bottom));
        EXPECT_NE(limits.top, limits.bottom);
    }
}

TEST_F(GUIGraphHistogramScaleTest, TheCountsAxisStacksOnlyWhenAskedAndSeveralColumnsShow)
{
    // Counts (2, 5) and (4, 1) in two bins: stacked tops 6 and 6, side by side at most 5.
    GUIGraphHistogram* graph = GraphOfCounts({{2, 5}, {4, 1}});
    ASSERT_EQ(Counts(graph, 0), (std::vector<double>{2, 5}));
    ASSERT_EQ(Counts(graph, 1), (std::vector<double>{4, 1}));
    graph->Autoscale(3);
    // The expected limits are put through ComputeNiceBounds as well, so the test fixes the range
    // handed to the rounding and not the rounded numbers.
    EXPECT_EQ(graph->GetAxisLimits().bottom, GUIGraph::ComputeNiceBounds(0.0, 5.0).first);
    EXPECT_EQ(graph->GetAxisLimits().top, GUIGraph::ComputeNiceBounds(0.0, 5.0).second);
    GHistogramGraphOptions options = graph->GetOptions();
    options.counts.stackColumns = true;
    // Applying the options rescales by itself: the top follows the stacked maximum with no further
    // Autoscale call.
    graph->SetOptions(options, false);
    EXPECT_EQ(graph->GetMaxStackedCount(), 6.0);
    EXPECT_EQ(graph->GetAxisLimits().top, GUIGraph::ComputeNiceBounds(0.0, 6.0).second);

    // Counts 3, 7, 2 in Autoscale From 0: the nice bounds of (0, 7); in Autoscale, of (2, 7).
    GUIGraphHistogram* single = GraphOfCounts({{3, 7, 2}});
    single->Autoscale(kHistogramAutoscaleFrom0);
    EXPECT_EQ(single->GetAxisLimits().top, GUIGraph::ComputeNiceBounds(0.0, 7.0).second);
    single->Autoscale(kHistogramAutoscale);
    EXPECT_EQ(single->GetAxisLimits().bottom, GUIGraph::ComputeNiceBounds(2.0, 7.0).first);
}

TEST_F(GUIGraphHistogramScaleTest, TheStackedMaximumLooksOnlyAtVisibleBins)
{
    // Bins 0.5 .. 3.5 with counts (1, 1, 9, 9) and (1, 1, 9, 9); only the first two visible.
    GUIGraphHistogram* graph = GraphOfCounts({{1, 1, 9, 9}, {1, 1, 9, 9}});
    GHistogramGraphOptions options = graph->GetOptions();
    options.counts.stackColumns = true;
    options.bin.scaling = kHistogramManual;
    options.bin.minimum = 0.5;
    options.bin.maximum = 2.5;
    options.counts.columnsSet = false;
    graph->SetOptions(options, false);
    // (2.5 - 0.5) / 1 is 2 visible bins. Their stacks are 1 + 1 = 2; the stacks of 9 + 9 = 18
    // start at or beyond the max and must not count.
    EXPECT_EQ(graph->GetVisibleBinCount(), 2);
    EXPECT_EQ(graph->GetMaxStackedCount(), 2.0);
    // A tiny bin size on the same axis visits only the rows the columns hold (the source
    // refuses to count that many bins, with a message).
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    graph->SetBinning(1e-9, 0.5);
    // 2 / 1e-9 is about 2 billion bins, too many to walk one by one. Whichever rows are looked at,
    // no stack can exceed 9 + 9 = 18.
    EXPECT_GT(graph->GetVisibleBinCount(), 1'000'000'000);
    EXPECT_LE(graph->GetMaxStackedCount(), 18.0);
}

TEST_F(GUIGraphHistogramScaleTest, ValuesAndPixels)
{
    GUIGraphHistogram* graph = NewGraph();
    SetManualLimits(graph, 0.0, 10.0, 0, 10);
    graph->SetPlotRect(GRect(50, 10, 250, 110));
    graph->UpdateScale();
    // Worked by hand: 200 pixels for 10 units, 100 pixels for 10 counts.
    EXPECT_EQ(graph->BinValueToPixelOffset(5.0, 50, 250), 100);
    EXPECT_EQ(graph->BinValueToPixel(5.0), 150);
    // The x result is counted from the plot's left edge, 5 * 20 = 100, while y is the full row,
    // 110 - 5 * 10 = 60. PixelToValue below takes the full column, 50 + 100 = 150.
    EXPECT_EQ(graph->ValueToPixel(5.0, 5.0, false), GPoint(100, 60));
    EXPECT_EQ(graph->CountValueToPixel(10.0), 10);
    EXPECT_EQ(graph->CountValueToPixel(0.0), 110);
    // 1000 ranges above the max lands on the row of max + 10 ranges: (10 - 110) / 0.1 + 0.5
    // truncated is -999, plus the top 10.
    EXPECT_EQ(graph->CountValueToPixel(10.0 + 1000.0 * 10.0), -989);
    // The same limit holds below the min: ten ranges of 10 under 0 is -100, and anything lower
    // lands on that row. Without it a value like -1e300 would not fit in an integer.
    EXPECT_EQ(graph->CountValueToPixel(-1e300), graph->CountValueToPixel(-100.0));
    const GDoublePoint value = graph->PixelToValue(150, 60, false);
    EXPECT_DOUBLE_EQ(value.x, 5.0);
    EXPECT_DOUBLE_EQ(value.y, 5.0);
    // No height yet: no counts row.
    GUIGraphHistogram* fresh = NewGraph();
    EXPECT_EQ(fresh->CountValueToPixel(3.0), -1);
}

TEST_F(GUIGraphHistogramScaleTest, VisibleBinCounts)
{
    GUIGraphHistogram* graph = NewGraph();
    struct Case {
        double min, max, size;
        int32_t bins;
    };
    // (max - min) / size + 0.5 truncated; below 2 gives 1.
    const Case cases[] = {{0, 10, 1, 10}, {0, 10, 3, 3},  {0, 10, 4, 3},    {0, 1, 1, 1},
                          {0, 1.4, 1, 1}, {0, 1.5, 1, 2}, {5, 5.5, 0.1, 5}, {0, 100, 0.5, 200}};
    for (const Case& c : cases) {
        SetManualLimits(graph, c.min, c.max, 0, 10);
        GHistogramGraphOptions options = graph->GetOptions();
        options.bin.binSize = c.size;
        options.counts.columnsSet = false;
        graph->SetOptions(options, true);
        EXPECT_EQ(graph->GetVisibleBinCount(), c.bins) << c.min << " " << c.max << " " << c.size;
    }
}

// The answer names what was refused: 0 for the bin size, 1 for the bin start, 2 when the user
// declines to go on without columns, and 3 when the options are accepted. The size is checked
// before the start, so a case with both wrong gives 0 and one message.
TEST_F(GUIGraphHistogramScaleTest, ValidationMessagesAndAnswers)
{
    const auto boxes = [this] {
        std::vector<std::string> texts;
        for (const Platform::MessageBoxRequest& request : m_Fakes.m_Boxes.Shown())
            texts.push_back(request.text);
        return texts;
    };
    const std::string badSize = "Bin Size must be a positive number. Please re-enter.";
    const std::string badStart = "Bin Start must be a number.  Please re-enter.";
    const std::string noColumns =
        "You have not chosen any columns.  Nothing will be displayed.  Continue anyway?";
    struct Case {
        double size, start;
        int32_t answer;
        std::string message;
    };
    const Case cases[] = {{0.0, 0.5, 0, badSize},
                          {-1.0, 0.5, 0, badSize},
                          {kNaN, 0.5, 0, badSize},
                          {INFINITY, 0.5, 0, badSize},
                          {1.0, kNaN, 1, badStart},
                          {0.0, kNaN, 0, badSize},
                          {0.25, -3.0, 3, ""},
                          // Beyond what a number keeps: the dialog reads them as typed.
                          {1e-35, 0.5, 0, badSize},
                          {1e30, 0.5, 0, badSize},
                          {1.0, 1e30, 1, badStart},
                          {1.0, -1e-30, 1, badStart}};
    for (const Case& c : cases) {
        GHistogramGraphOptions options = GHistogramGraphOptions::GetDefaults();
        options.bin.binSize = c.size;
        options.bin.binStart = c.start;
        const std::size_t before = boxes().size();
        if (!c.message.empty())
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(GUIGraphHistogram::ValidateOptions(options), c.answer) << c.size << c.start;
        if (c.message.empty())
            EXPECT_EQ(boxes().size(), before);
        else
            EXPECT_EQ(boxes().back(), c.message);
    }
    // An unset size is not checked.
    GHistogramGraphOptions unset = GHistogramGraphOptions::GetDefaults();
    unset.bin.binSize = -5.0;
    unset.bin.binSizeSet = false;
    EXPECT_EQ(GUIGraphHistogram::ValidateOptions(unset), 3);

    GHistogramGraphOptions empty = GHistogramGraphOptions::GetDefaults();
    empty.counts.columnsSet = true;
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    EXPECT_EQ(GUIGraphHistogram::ValidateOptions(empty), 2);
    EXPECT_EQ(boxes().back(), noColumns);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    EXPECT_EQ(GUIGraphHistogram::ValidateOptions(empty), 3);
}

// A bin size that would lay more bins over a chosen column than a histogram counts is refused at
// OK with the reason, with the focus on the size, instead of being taken and not counted.
TEST_F(GUIGraphHistogramScaleTest, ABinSizeGivingTooManyBinsOverTheColumnsIsRefused)
{
    GColumn* x = m_Build.Column(m_Build.Set("Run"), "X", {0.0, 250.0, 1000.0});
    const std::string tooMany = "A histogram with this bin size would have more than 100000 bins "
                                "and is not calculated.  Choose a larger bin size.";
    // With start 0 the value 1000 lies on the edge of bin 100000 at size 0.01, which makes 100001
    // bins, one too many. At 0.0101 it lies in bin 99009, so 99010 bins are enough.
    const struct {
        double size;
        int32_t answer;
    } cases[] = {{0.0000001, 0}, {0.01, 0}, {0.0101, 3}, {1.0, 3}};
    for (const auto& c : cases) {
        GHistogramGraphOptions options = GHistogramGraphOptions::GetDefaults();
        options.bin.binSize = c.size;
        options.bin.binStart = 0.0;
        options.counts.columns = {x->GetID()};
        options.counts.columnsSet = true;
        m_Fakes.m_Boxes.Forget();
        if (c.answer == 0)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(GUIGraphHistogram::ValidateOptions(options), c.answer) << c.size;
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
                  c.answer == 0 ? std::vector<std::string>{tooMany} : std::vector<std::string>{})
            << c.size;
    }
}

// The two starts differ, so one sheet is shown with the start marked as not set, and each graph
// keeps its own. With size 0.5 both lists begin at 0.75, but by different sums: 0.25 + 1 * 0.5 for
// the first graph and 0.75 + 0 * 0.5 for the second. That is why the starts are checked on their
// own too.
TEST_F(GUIGraphHistogramScaleTest, EditingTheSizeOfSeveralGraphsKeepsEachStart)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "X", {1.0, 2.0, 3.0});
    GUIGraphHistogram* first = NewGraph();
    GUIGraphHistogram* second = NewGraph();
    first->SetBinning(1.0, 0.25);
    second->SetBinning(1.0, 0.75);
    m_Dialogs.m_EditHistogramOptions = [](GHistogramGraphOptions& options) {
        EXPECT_FALSE(options.bin.binStartSet);
        options.bin.binSize = 0.5;
    };
    Brain()->GetCurrentPage()->EditHistogramGraphOptions({first, second});
    ASSERT_EQ(m_Dialogs.m_Captions.size(), 1u);
    EXPECT_EQ(m_Dialogs.m_Captions.back(), "Histogram Graph Options");
    EXPECT_EQ(first->GetBaseStep(), 0.5);
    EXPECT_EQ(second->GetBaseStep(), 0.5);
    EXPECT_EQ(first->GetBinStart(), 0.25);
    EXPECT_EQ(second->GetBinStart(), 0.75);
    EXPECT_EQ(Bins(first).front(), 0.75);
    EXPECT_EQ(Bins(second).front(), 0.75);
    EXPECT_EQ(Bins(second).back(), 2.75);

    // Cancelled: nothing changes.
    m_Dialogs.m_bAccept = false;
    m_Dialogs.m_EditHistogramOptions = [](GHistogramGraphOptions& options) {
        options.bin.binSize = 2.0;
    };
    Brain()->GetCurrentPage()->EditHistogramGraphOptions({first});
    EXPECT_EQ(first->GetBaseStep(), 0.5);
}

// Clearing the column list replaces the source by a new one without inputs. The one histogram set
// left at the end shows that the old output set went with the old source.
TEST_F(GUIGraphHistogramScaleTest, AnEmptyColumnListLeavesAFreshSourceWithoutBars)
{
    GUIGraphHistogram* graph = GraphOfCounts({{1, 2}});
    ASSERT_EQ(graph->GetTraces().size(), 1u);
    const int32_t source = graph->GetSourceID();
    GHistogramGraphOptions options = graph->GetOptions();
    options.counts.columns.clear();
    graph->SetOptions(options, false);
    EXPECT_NE(graph->GetSourceID(), source);
    EXPECT_TRUE(graph->GetTraces().empty());
    EXPECT_EQ(CountHistogramSets(), 1);
}

// The command edits both selected graphs through one sheet. EditOptions on an unselected graph
// changes that graph alone, which is why the selection is cleared before the second half and the
// first graph still stacks afterwards.
TEST_F(GUIGraphHistogramScaleTest, TheOptionsCommandAndADoubleClickReachTheSheet)
{
    GUIGraphHistogram* first = NewGraph();
    GUIGraphHistogram* second = NewGraph();
    GPage* page = Brain()->GetCurrentPage();
    m_Dialogs.m_EditHistogramOptions = [](GHistogramGraphOptions& options) {
        options.counts.stackColumns = true;
    };
    page->SelectAllObjects(false);
    first->SetSelected(true);
    second->SetSelected(true);
    SendMessageToBrain(GGraphMsg::kOnGraphHistogramOptions, nullptr);
    ASSERT_EQ(m_Dialogs.m_HistogramOptions.size(), 1u);
    EXPECT_TRUE(first->GetStackColumns());
    EXPECT_TRUE(second->GetStackColumns());

    // A graph that is not selected edits alone.
    page->SelectAllObjects(false);
    m_Dialogs.m_EditHistogramOptions = [](GHistogramGraphOptions& options) {
        options.counts.stackColumns = false;
    };
    second->EditOptions(0, 0);
    EXPECT_TRUE(first->GetStackColumns());
    EXPECT_FALSE(second->GetStackColumns());
}
