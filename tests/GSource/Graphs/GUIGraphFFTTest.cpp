/*
 * Checks the FFT graph from creation to reopening: which columns it takes by itself, how dropped
 * and deleted columns change it, and what its options, undo and stream elements keep. A spectrum
 * needs a time and a data column, so the graph's inputs are a flat list of pairs, time before
 * data. From those inputs a source calculates an output data set, whose columns the graph shows as
 * traces. Tests put runs into the world, make or change a graph, then compare its inputs, traces
 * and options with values worked out separately. The order of set-up matters: a new graph picks
 * its column from the sets that exist when it is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GColumnFunctions.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FFTGraphFixture.h"

namespace {

using Doubles = std::vector<double>;
using IDs = std::vector<int32_t>;

// Adds to the shared fixture an independent way to get the expected spectrum and the time column
// that belongs to a data column.
class GUIGraphFFTTest : public FFTGraphFixture {
protected:
    // The spectrum the math engine's FFT gives for the two columns, as (frequencies,
    // magnitudes).
    static std::pair<Doubles, Doubles> SpectrumOf(const GColumn* time, const GColumn* y)
    {
        // Each row gives one entry to both vectors, so index i in the first and second belongs to
        // the same row. The values are calculated anew at each call from what the columns hold
        // then.
        std::pair<Doubles, Doubles> spectrum;
        for (const auto& row : CalcFFT(time->GetValuesOrNaN(), y->GetValuesOrNaN())) {
            spectrum.first.push_back(row[0]);
            spectrum.second.push_back(row[1]);
        }
        return spectrum;
    }
    // Looks in the column's own data set, so two runs with a "Time" column are not mixed up. The
    // search uses the bare name, while the graph's base name carries the units, as in "Time (s)".
    // The parent must be a data set.
    GColumn* TimeOf(const GColumn* column) const
    {
        return static_cast<GDataSet*>(column->GetParent())->FindColumnByName("Time");
    }
    // The refusal's fixed beginning. It ends with a line break because the refused columns follow,
    // one to a line, as "Set:Column".
    static const std::string kRefused;
};

const std::string GUIGraphFFTTest::kRefused =
    "The Following Columns did not come from a data set that had a base column named: Time "
    "(s). They could not be added to the FFT graph:\n";

}  // namespace

TEST_F(GUIGraphFFTTest, ANewGraphShowsTheSpectrumOfTheDataColumnAgainstTime)
{
    GColumn* signal = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    // The colour is set before the graph is made, because the trace column is expected to have
    // taken it over by the time it is checked.
    signal->SetColor(GRGBColor{0xFFFF, 0, 0});
    GUIGraphFFT* graph = NewFFTGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetType(), GObjectTypeCode::kPageGraphFFT);
    EXPECT_EQ(graph->GetTitle(), "FFT 1");
    EXPECT_EQ(graph->GetBaseColumnName(), "Time (s)");
    EXPECT_EQ(ExpressionOf(graph), "FFT(\"_FFT_column_base_\", \"_FFT_column_data_\")");
    // The inputs hold the pair, time first; the FFT column IDs below hold only the data column.
    EXPECT_EQ(graph->GetInputIDs(), (IDs{TimeOf(signal)->GetID(), signal->GetID()}));
    EXPECT_EQ(graph->GetFFTColumnIDs(), IDs{signal->GetID()});
    const auto spectrum = SpectrumOf(TimeOf(signal), signal);
    ASSERT_GE(spectrum.first.size(), 3u);
    // Compared exactly, without a tolerance: the graph must show the calculated values unrounded.
    EXPECT_EQ(Bins(graph), spectrum.first);
    EXPECT_EQ(Counts(graph), spectrum.second);
    GDataSet* output = World()->GetDataSet(graph->GetOutputDataSetID());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->IsFFT());
    EXPECT_EQ(output->GetName(), "FFT 1");
    EXPECT_EQ(dynamic_cast<GColumn*>(GetDataObjectPtr(graph->GetTraces()[0].m_nTraceObjectID))
                  ->GetColor(),
              signal->GetColor());

    // 16 samples 1/16 s apart, padded to twice their number: frequencies 0, 0.5, 1.0, ...
    EXPECT_EQ(Bins(graph)[1], 0.5);
    // Twice 16 samples at 0.0625 s make 2 s, so the frequencies lie 1 / 2 = 0.5 apart.
    EXPECT_EQ(graph->GetBaseStep(), 0.5);
    // 1.1 lies between the frequencies 1.0 and 1.5, and snapping answers the middle of that step,
    // 1.25, not the nearer frequency 1.0.
    EXPECT_DOUBLE_EQ(graph->SnapToBin(1.1), 1.25);

    EXPECT_EQ(NewFFTGraph()->GetTitle(), "FFT 2");
}

// Runs a table of data layouts through graph creation. One set with two columns gives a spectrum,
// with the time column as base wherever it stands, or the first column if none is called Time.
// With three columns or two sets the choice is open and the graph stays empty.
TEST_F(GUIGraphFFTTest, WhichColumnANewGraphShows)
{
    // One layout of columns and what a graph made beside it should show. With twoSets the same
    // columns are put into two data sets.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> columns;  // name, units
        bool twoSets;
        std::string shown;  // "" for an empty graph
        std::string base;
    };
    const Case cases[] = {
        {"time first", {{"Time", "s"}, {"Signal", ""}}, false, "Signal", "Time (s)"},
        {"time second", {{"Signal", ""}, {"Time", "s"}}, false, "Signal", "Time (s)"},
        {"no time", {{"X", "m"}, {"Y", ""}}, false, "Y", "X (m)"},
        {"three columns", {{"Time", ""}, {"A", ""}, {"B", ""}}, false, "", ""},
        {"two sets", {{"Time", ""}, {"A", ""}}, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so the sets of the case before must go first; otherwise a
        // case meant to have one set would find more and give an empty graph.
        for (const std::string& name : World()->GetDataSetNames())
            World()->DeleteChild(World()->GetDataSetIDByName(name));
        for (int set = 0; set < (c.twoSets ? 2 : 1); ++set) {
            GDataSet* run = m_Build.Set("Run");
            // The time column is filled with a signal too, not with rising times. That is enough
            // here, as only the choice of columns is checked and not the spectrum.
            for (const auto& [name, units] : c.columns)
                m_Build.Column(run, name, Signal(8, 0.25, name.size()), units);
        }
        GUIGraphFFT* graph = NewFFTGraph();
        // The names are joined without a separator, so a second, unexpected column would make the
        // text differ from the expected single name, and an empty graph leaves it empty.
        std::string shown;
        for (int32_t id : graph->GetFFTColumnIDs())
            shown += World()->GetColumnName(id);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(graph->GetTraces().size(), c.shown.empty() ? 0u : 1u);
        EXPECT_EQ(graph->GetBaseColumnName(), c.base);
        // Takes the graph off the page so that the next case starts without it.
        DeleteFromPage(graph);
    }
}

TEST_F(GUIGraphFFTTest, DroppedColumnsPairWithTheirOwnSetsTimeOrAreRefused)
{
    // The only set when the graph is made, so the graph shows Signal from the start. The sets
    // added after it enter the graph only by being dropped.
    GColumn* a = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* graph = NewFFTGraph();
    GColumn* b = AddRun("Second", "Wave", 32, 0.0625, 2.0);
    GDataSet* other = m_Build.Set("Other");
    GColumn* volt = m_Build.Column(other, "Volt", {1.0, 2.0, 3.0});

    // A column of a set without "Time (s)": refused by name, nothing added.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // The box's answer is queued before this call, because the refusal is shown while the columns
    // are being added.
    graph->AddColumns({volt->GetID()});
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), kRefused + "Other:Volt\n");
    EXPECT_EQ(graph->GetFFTColumnIDs(), IDs{a->GetID()});

    // A base column pairs with itself: nothing added, no message.
    graph->AddColumns({TimeOf(b)->GetID()});
    EXPECT_EQ(graph->GetFFTColumnIDs(), IDs{a->GetID()});

    // Dropping a data set adds its data column against its own time; the refusal names only
    // what lacks the base.
    const int32_t steps = GetUndoStackSize();
    // A mixed drop: a whole data set that can be paired, and a single column that cannot. The
    // refused column must not keep the other from being added.
    std::vector<GObjectRef> refs{{GObjectTypeCode::kDataSet, b->GetParent()->GetID()},
                                 {GObjectTypeCode::kDataColumn, volt->GetID()}};
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_TRUE(graph->Drop(2, &refs, 0, 0));
    // The whole drop is one step for undo, however many objects it brings.
    EXPECT_EQ(GetUndoStackSize(), steps + 1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), kRefused + "Other:Volt\n");
    // The new pair goes behind the existing one, so the second run's spectrum is trace 1 below.
    // Each data column stands directly after the time of its own set.
    EXPECT_EQ(graph->GetInputIDs(),
              (IDs{TimeOf(a)->GetID(), a->GetID(), TimeOf(b)->GetID(), b->GetID()}));
    ASSERT_EQ(graph->GetTraces().size(), 2u);
    EXPECT_EQ(Counts(graph, 1), SpectrumOf(TimeOf(b), b).second);
}

TEST_F(GUIGraphFFTTest, TheFirstDroppedColumnNamesTheBaseOfAnEmptyGraph)
{
    // The graph must be made before the run, or it would take Signal and its base name by itself.
    GUIGraphFFT* graph = NewFFTGraph();  // no data: no source inputs, no base name
    ASSERT_EQ(graph->GetBaseColumnName(), "");
    GColumn* signal = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    graph->AddColumns({signal->GetID()});
    EXPECT_EQ(graph->GetBaseColumnName(), "Time (s)");
    EXPECT_EQ(graph->GetFFTColumnIDs(), IDs{signal->GetID()});
}

TEST_F(GUIGraphFFTTest, DeletingAColumnRemovesOnlyItsPairs)
{
    GColumn* a = AddRun("A", "Ya", 16, 0.0625, 2.0);
    // B is sampled at 0.25 s, so its frequencies lie 1 / (32 * 0.25) = 0.125 apart against 0.5 for
    // A. The two spectra therefore differ, and showing the wrong one after the deletion would be
    // noticed.
    GColumn* b = AddRun("B", "Yb", 16, 0.25, 0.5);
    GUIGraphFFT* graph = NewFFTGraph();
    graph->AddColumns({a->GetID(), b->GetID()});
    ASSERT_EQ(graph->GetTraces().size(), 2u);
    // Kept before the deletion, since B's spectrum moves from trace 1 to trace 0 when A's pair
    // goes.
    const Doubles spectrumB = Counts(graph, 1);

    // A's time goes: B's spectrum stays, paired with B's own time, and the base name stays.
    GDataSet* setA = static_cast<GDataSet*>(a->GetParent());
    // Only the time column is deleted. A's data column still exists, but without its partner the
    // pair cannot stay.
    setA->DeleteChild(TimeOf(a)->GetID());
    EXPECT_EQ(graph->GetInputIDs(), (IDs{TimeOf(b)->GetID(), b->GetID()}));
    EXPECT_EQ(Counts(graph), spectrumB);
    EXPECT_EQ(graph->GetBaseColumnName(), "Time (s)");
    // Rebuilding from the remaining pair must not leave an old output set or source behind, so
    // there is still one of each.
    EXPECT_EQ(CountFFTSets(), 1);
    EXPECT_EQ(CountSources(), 1);

    // The only pair's time goes: no pair is left and the base name is cleared.
    static_cast<GDataSet*>(b->GetParent())->DeleteChild(TimeOf(b)->GetID());
    // The graph itself stays on the page, empty. With its base name cleared, it is like a graph
    // made without data.
    EXPECT_TRUE(graph->GetTraces().empty());
    EXPECT_EQ(graph->GetBaseColumnName(), "");

    // A deleted graph takes its source and data set with it, and undo brings them back.
    DeleteFromPage(graph);
    EXPECT_EQ(CountFFTSets(), 0);
    EXPECT_EQ(CountSources(), 0);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(CountFFTSets(), 1);
    EXPECT_EQ(CountSources(), 1);
}

TEST_F(GUIGraphFFTTest, OptionsRoundTripAndANewGraphTakesTheNewestOnesLook)
{
    GColumn* a = AddRun("A", "Ya", 16, 0.0625, 2.0);
    GColumn* b = AddRun("B", "Yb", 16, 0.25, 0.5);
    GUIGraphFFT* first = NewFFTGraph();
    // Both data columns are still free to be chosen, which the reversed order set below depends
    // on.
    ASSERT_TRUE(first->GetFFTColumnIDs().empty());  // two ordinary sets
    GFFTGraphOptions options = first->GetOptions();
    options.title = "Spectra";
    options.titleColor = GRGBColor{0x1111, 0x2222, 0x3333};
    options.showPeakFrequency = true;
    options.majorTickStyle = 2;
    options.minorTickStyle = 3;
    options.minorTickColor = GRGBColor{0, 0xFFFF, 0};
    options.baseColumnName = "Time (s)";
    // Given in the opposite order to that in which the runs were made, so the check of the inputs
    // shows that the list's order is kept and not sorted.
    options.dataColumnIDs = {b->GetID(), a->GetID()};
    options.frequencyLabel = "f";
    options.frequencyScaling = kHistogramManual;
    options.frequencyMinimum = -1.0;
    options.frequencyMaximum = 5.0;
    options.magnitudeLabel = "|X|";
    options.magnitudeScaling = kHistogramAutoscaleFrom0;
    first->SetOptions(options, false);
    GFFTGraphOptions back = first->GetOptions();
    // The magnitude limits come from the data when autoscaled, not from the record. They are
    // copied over so that the remaining fields can be compared as a whole.
    options.magnitudeMinimum = back.magnitudeMinimum;  // autoscaled
    options.magnitudeMaximum = back.magnitudeMaximum;
    EXPECT_EQ(back, options);
    EXPECT_EQ(first->GetInputIDs(),
              (IDs{TimeOf(b)->GetID(), b->GetID(), TimeOf(a)->GetID(), a->GetID()}));

    GUIGraphFFT* second = NewFFTGraph();
    const GFFTGraphOptions copied = second->GetOptions();
    // The first graph is now called "Spectra", so the new one is "FFT 1" again: the number does
    // not simply count the graphs. The title, base name and columns are the new graph's own, while
    // colours, ticks, labels and scaling come from the first.
    EXPECT_EQ(copied.title, "FFT 1");
    EXPECT_EQ(copied.baseColumnName, "");
    EXPECT_TRUE(copied.dataColumnIDs.empty());
    EXPECT_FALSE(copied.showLegend);
    EXPECT_EQ(copied.titleColor, options.titleColor);
    EXPECT_TRUE(copied.showPeakFrequency);
    EXPECT_EQ(copied.majorTickStyle, 2);
    EXPECT_EQ(copied.minorTickColor, options.minorTickColor);
    EXPECT_EQ(copied.frequencyLabel, "f");
    EXPECT_EQ(copied.magnitudeLabel, "|X|");
    EXPECT_EQ(copied.frequencyScaling, kHistogramManual);
    EXPECT_EQ(copied.frequencyMinimum, -1.0);
    EXPECT_EQ(copied.frequencyMaximum, 5.0);
    EXPECT_EQ(copied.magnitudeScaling, kHistogramAutoscaleFrom0);

    // A record that leaves the columns open keeps each graph's own; an empty list answered
    // Yes leaves a fresh source without inputs.
    GFFTGraphOptions open = first->GetOptions();
    // With its flag off, a field in the record is ignored and the graph keeps what it has. The
    // peak setting in the same record is still applied.
    open.dataColumnIDsSet = false;
    open.baseColumnNameSet = false;
    open.showPeakFrequency = false;
    first->SetOptions(open, false);
    EXPECT_EQ(first->GetFFTColumnIDs(), (IDs{b->GetID(), a->GetID()}));
    EXPECT_FALSE(first->GetShowPeakFrequency());
    GFFTGraphOptions none = first->GetOptions();
    // Here the list counts as given, so being empty means that the graph should show no columns,
    // unlike the open record above.
    none.dataColumnIDs.clear();
    first->SetOptions(none, false);
    EXPECT_TRUE(first->GetTraces().empty());
    EXPECT_NE(first->GetSourceID(), 0);
}

TEST_F(GUIGraphFFTTest, TheOptionsDialogRunsOnTheSelectedGraphsAndCancelChangesNothing)
{
    AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* first = NewFFTGraph();
    GUIGraphFFT* second = NewFFTGraph();
    GPage* page = Brain()->GetCurrentPage();
    // Clears the selection first, so that exactly the two graphs chosen below are edited.
    page->SelectAllObjects(false);
    first->SetSelected(true);
    second->SetSelected(true);
    // Plays the user: it is handed the dialog's record and may change it before the dialog is
    // answered. Where the selected graphs differ, the record's field is marked as not set.
    m_Dialogs.m_EditFFTGraph = [](GFFTGraphOptions& options) {
        EXPECT_FALSE(options.titleSet);  // the titles differ
        options.showPeakFrequency = true;
    };
    SendMessageToBrain(GGraphMsg::kOnGraphFFTOptions, nullptr);
    // Two graphs are edited, but the dialog is shown once with one common record.
    ASSERT_EQ(m_Dialogs.m_FFTGraphRecords.size(), 1u);
    EXPECT_TRUE(first->GetShowPeakFrequency());
    EXPECT_TRUE(second->GetShowPeakFrequency());
    // The title was not set in the common record, so accepting it leaves each graph its own title.
    EXPECT_EQ(first->GetTitle(), "FFT 1");

    // A graph that is not selected edits alone; Cancel changes nothing.
    m_Dialogs.m_bAccept = false;
    m_Dialogs.m_EditFFTGraph = [](GFFTGraphOptions& options) { options.showPeakFrequency = false; };
    page->SelectAllObjects(false);
    second->EditOptions(0, 0);
    // One more record than before, so the dialog did open; the edit made in it is dropped because
    // the answer is Cancel.
    EXPECT_EQ(m_Dialogs.m_FFTGraphRecords.size(), 2u);
    EXPECT_TRUE(second->GetShowPeakFrequency());
}

TEST_F(GUIGraphFFTTest, ASnapshotNeverTouchesTheLiveSource)
{
    GColumn* a = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* graph = NewFFTGraph();
    const int32_t source = graph->GetSourceID();
    // The caller owns the clone, so the pointer deletes it at the end of the test, while the live
    // graph stays with the page.
    std::unique_ptr<GUIGraphFFT> snapshot(static_cast<GUIGraphFFT*>(graph->Clone()));
    EXPECT_EQ(snapshot->GetBaseColumnName(), "Time (s)");
    // Changes the base name in the snapshot alone. The live graph must keep its source ID and
    // columns, which would fail if the clone rebuilt the source they share.
    snapshot->SetFFTColumns("Other", {a->GetID()});
    EXPECT_EQ(snapshot->GetBaseColumnName(), "Other");
    EXPECT_EQ(graph->GetSourceID(), source);
    EXPECT_EQ(graph->GetFFTColumnIDs(), IDs{a->GetID()});
}

TEST_F(GUIGraphFFTTest, WithoutASpectrumTheStepIsOneAndNothingSnaps)
{
    GUIGraphFFT* graph = NewFFTGraph();
    EXPECT_EQ(graph->GetBaseStep(), 1.0);
    // Without frequencies to snap to, the value comes back unchanged, although the step is given
    // as 1.
    EXPECT_EQ(graph->SnapToBin(1.1), 1.1);
    // SetBinning stores and changes nothing else for spectra.
    graph->SetBinning(0.25, 0.0);
    // The bin size 0.25 must not find its way into the expression, which stays the one a new FFT
    // graph has.
    EXPECT_EQ(ExpressionOf(graph), "FFT(\"_FFT_column_base_\", \"_FFT_column_data_\")");
}

// ---- Stream elements ----

TEST_F(GUIGraphFFTTest, AWrittenGraphReadsBackTheSameElements)
{
    AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* graph = NewFFTGraph();
    GFFTGraphOptions options = graph->GetOptions();
    options.showPeakFrequency = true;
    options.frequencyLabel = "Hz <per> & so";
    // Manual scaling makes the two limits settings of the graph. Autoscaled ones would be replaced
    // by values from the data and could not prove the round trip.
    options.magnitudeScaling = kHistogramManual;
    options.magnitudeMinimum = -2.0;
    options.magnitudeMaximum = 7.5;
    // Applied before the base name is changed, because this record was taken earlier and still
    // carries "Time (s)" as the base name.
    graph->SetOptions(options, false);
    // A name as a user may type it; written escaped, it cannot break the element.
    graph->SetBaseColumnName("t <s> & </FFTBaseColumnName>\nmore");
    const std::string text = WriteDocumentText([&](std::ostream& out) { graph->WriteToXMBL(out); });
    // The first tag in the text must be the graph's own, with no other element in front of it.
    EXPECT_EQ(text.find("<PageGraphFFT>"), text.find('<')) << text;
    // The element with the histogram's name holds the spectrum's step here: 1 / (32 * 0.0625) =
    // 0.5.
    EXPECT_NE(text.find("<GraphPlotHistogramBinSize>0.5</GraphPlotHistogramBinSize>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<FFTShowPeakFrequency>1</FFTShowPeakFrequency>"), std::string::npos);

    GUIGraphFFT read(GObjectTypeCode::kPageGraphFFT, Brain()->GetCurrentPage());
    DocumentTextReader reader(text);
    // The opening tag is consumed here, since the graph reads only what follows it, up to its
    // closing tag.
    ASSERT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPageGraphFFT);
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetSourceID(), graph->GetSourceID());
    EXPECT_EQ(read.GetBaseColumnName(), "t <s> & </FFTBaseColumnName>\nmore");
    EXPECT_TRUE(read.GetShowPeakFrequency());
    const GFFTGraphOptions back = read.GetOptions();
    EXPECT_EQ(back.frequencyLabel, "Hz <per> & so");
    EXPECT_EQ(back.magnitudeScaling, kHistogramManual);
    EXPECT_EQ(back.magnitudeMinimum, -2.0);
    EXPECT_EQ(back.magnitudeMaximum, 7.5);
    // Writing the graph that was read and comparing the texts also covers elements not checked one
    // by one above. The ID line is left out, as the two graphs are separate objects.
    const std::string again = WriteDocumentText([&](std::ostream& out) { read.WriteToXMBL(out); });
    EXPECT_EQ(WithoutIDLine(again), WithoutIDLine(text));
}

TEST_F(GUIGraphFFTTest, ThePeakFlagIsOnOnlyForOne)
{
    // Just the text "1" switches the flag on. Other numbers, words and an empty element count as
    // off.
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"2", false}, {"0", false}, {"yes", false}, {"", false}}) {
        GUIGraphFFT read(GObjectTypeCode::kPageGraphFFT, Brain()->GetCurrentPage());
        // The text starts behind the opening tag and holds only two elements, so the others may be
        // absent. The base name stands after the flag to show that reading goes on past a value
        // such as "yes".
        DocumentTextReader reader("<FFTShowPeakFrequency>" + text +
                                  "</FFTShowPeakFrequency>\n<FFTBaseColumnName>Time "
                                  "(s)</FFTBaseColumnName>\n</PageGraphFFT>\n");
        read.ReadFromXMBL(reader.Reader());
        EXPECT_EQ(read.GetShowPeakFrequency(), on) << text;
        EXPECT_EQ(read.GetBaseColumnName(), "Time (s)");
    }
}

// ---- Saving and reopening ----

TEST_F(GUIGraphFFTTest, AReopenedGraphKeepsItsSpectrumAndSettings)
{
    AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* graph = NewFFTGraph();
    GFFTGraphOptions options = graph->GetOptions();
    options.showPeakFrequency = true;
    options.frequencyLabel = "Frequency (Hz)";
    options.magnitudeLabel = "Size";
    // Manual limits of 0 to 4 have to come back from the saved document, as they are not worked
    // out from the spectrum.
    options.frequencyScaling = kHistogramManual;
    options.frequencyMinimum = 0.0;
    options.frequencyMaximum = 4.0;
    graph->SetOptions(options, false);
    // Copied before saving, so the comparison below does not need the graph of the document that
    // is closed.
    const Doubles frequencies = Bins(graph);
    const Doubles magnitudes = Counts(graph);

    auto* read = dynamic_cast<GUIGraphFFT*>(SaveAndReopen());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTitle(), "FFT 1");
    EXPECT_EQ(read->GetBaseColumnName(), "Time (s)");
    EXPECT_TRUE(read->GetShowPeakFrequency());
    const GFFTGraphOptions back = read->GetOptions();
    EXPECT_EQ(back.frequencyLabel, "Frequency (Hz)");
    EXPECT_EQ(back.magnitudeLabel, "Size");
    EXPECT_EQ(back.frequencyScaling, kHistogramManual);
    EXPECT_EQ(back.frequencyMinimum, 0.0);
    EXPECT_EQ(back.frequencyMaximum, 4.0);
    EXPECT_EQ(Bins(read), frequencies);
    EXPECT_EQ(Counts(read), magnitudes);
    EXPECT_EQ(read->GetBaseStep(), 0.5);

    // The reopened graph still rebuilds by pairs.
    GDataSet* run = World()->FindDataSetByName("Run");
    // The run and its columns are looked up again by name, because pointers taken before reopening
    // belong to the old document.
    ASSERT_NE(run, nullptr);
    run->DeleteChild(run->FindColumnByName("Time")->GetID());
    EXPECT_TRUE(read->GetTraces().empty());
    EXPECT_EQ(read->GetBaseColumnName(), "");
}

TEST_F(GUIGraphFFTTest, AnOptionsChangeIsUndoneAndRedoneWithItsSource)
{
    GColumn* a = AddRun("A", "Ya", 16, 0.0625, 2.0);
    GColumn* b = AddRun("B", "Yb", 16, 0.0625, 1.0);
    GUIGraphFFT* graph = NewFFTGraph();
    // With two sets present the new graph starts empty, so A is added by hand to give undo a state
    // with one trace to return to.
    graph->AddColumns({a->GetID()});
    GPage* page = Brain()->GetCurrentPage();
    page->SelectAllObjects(false);
    graph->SetSelected(true);
    m_Dialogs.m_EditFFTGraph = [&](GFFTGraphOptions& options) {
        options.dataColumnIDs = {a->GetID(), b->GetID()};
        options.showPeakFrequency = true;
    };
    SendMessageToBrain(GGraphMsg::kOnGraphFFTOptions, nullptr);
    ASSERT_EQ(graph->GetTraces().size(), 2u);

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    // The graph is fetched from the page again after undo and once more after redo, instead of
    // using the earlier pointer, as either step may put another object in its place.
    auto* restored = dynamic_cast<GUIGraphFFT*>(page->GetObjects().back());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetFFTColumnIDs(), IDs{a->GetID()});
    EXPECT_EQ(restored->GetTraces().size(), 1u);
    EXPECT_FALSE(restored->GetShowPeakFrequency());
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    restored = dynamic_cast<GUIGraphFFT*>(page->GetObjects().back());
    EXPECT_EQ(restored->GetFFTColumnIDs(), (IDs{a->GetID(), b->GetID()}));
    EXPECT_TRUE(restored->GetShowPeakFrequency());
    // Undo and redo exchange the source and output set along with the graph, so one of each is
    // left and not one per state.
    EXPECT_EQ(CountFFTSets(), 1);
    EXPECT_EQ(CountSources(), 1);
}

TEST_F(GUIGraphFFTTest, AHistogramAddingNewDataLeavesSpectraAlone)
{
    GColumn* signal = AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphHistogram* histogram = NewGraph();
    ASSERT_TRUE(histogram->GetTraces().empty());
    // Switched on before the FFT graph exists, so that the histogram is already listening when the
    // spectrum's columns are made.
    histogram->SetAddNewData(true);
    // The spectrum's columns are announced as they are made, and once more here.
    GUIGraphFFT* graph = NewFFTGraph();
    graph->AddColumns({signal->GetID()});
    const GTracePair spectrum = graph->GetTraces().at(0);
    // Announces both of the spectrum's columns, frequency and magnitude, in the way new data is
    // announced. The histogram must pass over them because they are calculated by a graph.
    std::vector<int32_t> announced{spectrum.m_nBaseColumnID, spectrum.m_nTraceObjectID};
    histogram->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_TRUE(histogram->GetTraces().empty());
}

// A new FFT graph made beside one that shows a spectrum takes that graph's look, not its
// limits: without data of its own it shows the limits an empty graph has, the ones it reads
// back after Save and Open (it showed the other graph's 0..1 and took 0..100 on reopening).
TEST_F(GUIGraphFFTTest, ANewGraphBesideAnotherReadsBackTheLimitsItShows)
{
    AddRun("Run", "Signal", 16, 0.0625, 2.0);
    GUIGraphFFT* first = NewFFTGraph();
    ASSERT_FALSE(first->GetFFTColumnIDs().empty());
    AddRun("Run 2", "Signal", 16, 0.0625, 3.0);  // two sets: the new graph takes neither
    // Sends the command itself and then delivers posted messages. The command hands back no graph,
    // so the new one is found by searching the page for an FFT graph other than the first.
    SendMessageToBrain(GGraphMsg::kNewGraphFFT, nullptr);
    DeliverPosted();
    GUIGraphFFT* second = nullptr;
    for (GUIObject* object : Brain()->GetCurrentPage()->GetObjects()) {
        if (auto* graph = dynamic_cast<GUIGraphFFT*>(object); graph != nullptr && graph != first)
            second = graph;
    }
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->GetFFTColumnIDs().empty());
    // The ID outlives the reopening, which the pointer does not, and it tells the second graph
    // from the first in the document read back.
    const int32_t secondID = second->GetID();
    const GFFTGraphOptions shown = second->GetOptions();

    SaveAndReopen();
    auto* read = dynamic_cast<GUIGraphFFT*>(GetDocumentObjectPtr(secondID));
    ASSERT_NE(read, nullptr);
    const GFFTGraphOptions back = read->GetOptions();
    // The limits are compared with those shown before saving and not with fixed numbers: what
    // matters is that both sides agree.
    EXPECT_EQ(back.frequencyMinimum, shown.frequencyMinimum);
    EXPECT_EQ(back.frequencyMaximum, shown.frequencyMaximum);
    EXPECT_EQ(back.magnitudeMinimum, shown.magnitudeMinimum);
    EXPECT_EQ(back.magnitudeMaximum, shown.magnitudeMaximum);
}
