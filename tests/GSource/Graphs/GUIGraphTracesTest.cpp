/*
 * Checks how a graph keeps its list of pairs, each an x column (the base) and a trace plotted
 * against it, and the base column of the graph as a whole. Each test starts from two runs with
 * equal column names and an empty TestGraph, changes the graph by direct calls, messages or
 * deletions, and compares the resulting pairs by ID. TestGraph records autoscale requests in
 * m_AutoscaleModes, so tests can count them. The later tests cover what leaves the graph:
 * references for other parts of the document, the saved stream, clones and the debug dump.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPage.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/TestGraph.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Gives each pair as base first, trace second, in the graph's own order, so comparing two results
// also checks the order. IDs are used rather than pointers, so a list taken before a deletion can
// still be compared after the undo.
Pairs PairsOf(const GUIGraph* graph)
{
    Pairs pairs;
    for (const GTracePair& pair : graph->GetTraces())
        pairs.emplace_back(pair.m_nBaseColumnID, pair.m_nTraceObjectID);
    return pairs;
}

// Two runs whose x columns share one name: "Run 1" {Time, Temp} and "Run 2" {Time, Temp}.
class GUIGraphTracesTest : public DataWorldFixture {
protected:
    // GoogleTest runs only the most derived SetUp, so the fixture's own has to be called here,
    // before the builder and the current page are used.
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_pTime1 = m_Build.Column(m_pRun1, "Time", {0.0, 1.0, 2.0});
        m_pTemp1 = m_Build.Column(m_pRun1, "Temp", {5.0, 6.0, 7.0});
        m_pRun2 = m_Build.Set("Run 2");
        m_pTime2 = m_Build.Column(m_pRun2, "Time", {0.0, 2.0});
        m_pTemp2 = m_Build.Column(m_pRun2, "Temp", {8.0, 9.0});
        m_pGraph = TestGraph::AddTo(Brain()->GetCurrentPage());
    }

    int Id(const GStdObject* object) const { return object->GetID(); }

    GDataSet* m_pRun1 = nullptr;
    GColumn* m_pTime1 = nullptr;
    GColumn* m_pTemp1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pTime2 = nullptr;
    GColumn* m_pTemp2 = nullptr;
    TestGraph* m_pGraph = nullptr;
};

}  // namespace

TEST_F(GUIGraphTracesTest, EachRunPlotsAgainstItsOwnXColumnOfTheSharedName)
{
    // Only Time of Run 1 is named as the base. The second AddTrace gives no x column, so the graph
    // looks in the run of Temp for a column with the base's name and finds Time of Run 2.
    m_pGraph->SetBaseColumnID(Id(m_pTime1), true);
    EXPECT_TRUE(m_pGraph->AddTrace(Id(m_pTemp1)));
    EXPECT_TRUE(m_pGraph->AddTrace(Id(m_pTemp2)));
    const Pairs expected{{Id(m_pTime1), Id(m_pTemp1)}, {Id(m_pTime2), Id(m_pTemp2)}};
    EXPECT_EQ(PairsOf(m_pGraph), expected);
    // A trace already plotted: true, nothing changes.
    EXPECT_TRUE(m_pGraph->AddTrace(Id(m_pTemp1), Id(m_pTime2)));
    EXPECT_EQ(PairsOf(m_pGraph), expected);
    // The graph has to listen to the columns on both sides of a pair, since notices about either
    // one can change what it shows.
    EXPECT_TRUE(m_pTemp2->HasListener(m_pGraph->GetID()));
    EXPECT_TRUE(m_pTime1->HasListener(m_pGraph->GetID()));
}

TEST_F(GUIGraphTracesTest, XColumnsWithUnitsStillPairWithinTheirRun)
{
    // Both x columns get the same units, so pairing by name must work for columns with units as it
    // does for plain ones. The graph's base is Time of Run 1, yet the pair holds Time of Run 2,
    // and validation accepts it because the names agree.
    m_pTime1->SetUnits("s");
    m_pTime2->SetUnits("s");
    m_pGraph->SetBaseColumnID(Id(m_pTime1), true);
    m_pGraph->AddTrace(Id(m_pTemp2));
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime2), Id(m_pTemp2)}}));
    // Validation keeps the pairing.
    m_pGraph->ValidateReferences();
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime2), Id(m_pTemp2)}}));
}

TEST_F(GUIGraphTracesTest, AUniqueXNameSharesTheGraphsBaseAndTheFirstTraceMakesTheBase)
{
    // After the rename Run 2 has no column named Time, so its Temp has no x column of its own to
    // pair with and takes the graph's base from Run 1.
    m_pTime2->SetName("Clock", false);
    EXPECT_TRUE(m_pGraph->AddTrace(Id(m_pTemp2)));
    // Without a base the trace itself became the base.
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTemp2));
    m_pGraph->ClearTraces();
    // The base is reset apart from the traces, so that the next AddTrace again meets a graph
    // without one. This time an x column is passed, and that becomes the base instead of the
    // trace.
    m_pGraph->SetBaseColumnID(0, false);
    EXPECT_TRUE(m_pGraph->AddTrace(Id(m_pTemp1), Id(m_pTime1)));
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTime1));
    EXPECT_TRUE(m_pGraph->AddTrace(Id(m_pTemp2)));
    EXPECT_EQ(PairsOf(m_pGraph),
              (Pairs{{Id(m_pTime1), Id(m_pTemp1)}, {Id(m_pTime1), Id(m_pTemp2)}}));
    // An ID of nothing is not plotted.
    EXPECT_FALSE(m_pGraph->AddTrace(999999));
    EXPECT_EQ(m_pGraph->CountTraces(), 2);
}

TEST_F(GUIGraphTracesTest, AnIDOfNothingDoesNotBecomeTheBase)
{
    // The first trace of a graph without a base can become the base itself, so the ID has to be
    // checked before that step. Otherwise the refused call would leave 999999 behind as the base.
    EXPECT_FALSE(m_pGraph->AddTrace(999999));
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), 0);
    EXPECT_EQ(m_pGraph->CountTraces(), 0);
}

TEST_F(GUIGraphTracesTest, ListsOfIDsKeepFirstSeenOrder)
{
    GFunctionModel* model = m_pRun1->NewFunctionModel("Fit");
    // The function model is listed twice on purpose, to separate the lists that keep repeats from
    // those that drop them.
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)},
                         {Id(m_pTime1), Id(model)},
                         {Id(m_pTime2), Id(m_pTemp2)},
                         {Id(m_pTime1), Id(model)}},
                        false);
    EXPECT_EQ(m_pGraph->GetBaseIDs(), (std::vector<int>{Id(m_pTime1), Id(m_pTime2)}));
    EXPECT_EQ(m_pGraph->GetTraceIDs(), (std::vector<int>{Id(m_pTemp1), Id(model), Id(m_pTemp2)}));
    EXPECT_EQ(m_pGraph->GetColumnTraceIDs(), (std::vector<int>{Id(m_pTemp1), Id(m_pTemp2)}));
    // This list keeps one entry for each pair, so the model appears twice; the distinct list and
    // GetTraceIDs name it once.
    EXPECT_EQ(m_pGraph->GetFunctionTraceIDs(), (std::vector<int>{Id(model), Id(model)}));
    EXPECT_EQ(m_pGraph->GetDistinctFunctionTraceIDs(), std::vector<int>{Id(model)});
    // The order comes from walking the pairs, base before trace, and skipping IDs already listed:
    // the second pair adds only the model, as Time of Run 1 is there already.
    EXPECT_EQ(m_pGraph->GetColumnIDs(), (std::vector<int>{Id(m_pTime1), Id(m_pTemp1), Id(model),
                                                          Id(m_pTime2), Id(m_pTemp2)}));
    EXPECT_EQ(m_pGraph->CountColumnTraces(), 2);
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(Id(m_pTemp2)), Id(m_pTime2));
    // Time of Run 2 is in the graph only as a base, and the lookup goes by trace, so the answer is
    // 0.
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(Id(m_pTime2)), 0);
    // Removing a trace takes out every pair that plots it: both model pairs go, leaving 2 of 4.
    m_pGraph->RemoveTrace(Id(model));
    EXPECT_EQ(m_pGraph->CountTraces(), 2);

    m_pTemp1->SetPrecision(4);
    m_pTemp1->SetPrecisionDecimal(false);
    m_pTemp2->SetPrecision(4);
    m_pTemp2->SetPrecisionDecimal(true);
    bool decimal = false;
    // The ID of nothing is passed over. When no ID yields a column, as in the next call, the
    // result is 0 and the flag keeps the value it had.
    EXPECT_EQ(GUIGraph::GetMaxPrecision({Id(m_pTemp1), Id(m_pTemp2), 999999}, &decimal), 4);
    EXPECT_TRUE(decimal);  // the later of two equal ones
    EXPECT_EQ(GUIGraph::GetMaxPrecision({999999}, &decimal), 0);
    EXPECT_TRUE(decimal);
}

TEST_F(GUIGraphTracesTest, DeletingTheBaseColumnMovesTheBaseInTheDeletionsUndoStep)
{
    m_pGraph->SetBaseColumnID(Id(m_pTime1), true);
    m_pGraph->AddTrace(Id(m_pTemp1));
    m_pGraph->AddTrace(Id(m_pTemp2));
    // The ID is taken before the deletion, as the column pointer should not be used after it.
    const int time1 = Id(m_pTime1);
    const Pairs before = PairsOf(m_pGraph);

    std::vector<int> doomed{time1};
    World()->DeleteIDs(&doomed);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTime2));
    // The pair of Run 1 goes with its base and is not moved to the new one. A single undo below
    // must bring back base and pairs together, so the graph's change belongs to the same step as
    // the deletion.
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime2), Id(m_pTemp2)}}));

    PerformUndo();
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), time1);
    EXPECT_EQ(PairsOf(m_pGraph), before);
}

TEST_F(GUIGraphTracesTest, ANewDataSetFillsAnEmptyGraphOrOneThatAddsNewData)
{
    GDataSet* set = m_Build.Set("New");
    GColumn* a = m_Build.Column(set, "A", {1.0});
    GColumn* b = m_Build.Column(set, "B", {2.0});
    GColumn* c = m_Build.Column(set, "C", {3.0});
    // The message names the data set, not its columns; the graph finds A, B and C through it.
    std::vector<int> announced{Id(set)};

    m_pGraph->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(a));
    // An empty graph takes the first column as its base and plots only the second, so C is left
    // out.
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(a), Id(b)}}));
    EXPECT_EQ(m_pGraph->m_AutoscaleModes, std::vector<int>{3});

    // With traces and AddNewData off nothing changes.
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)}}, false);
    m_pGraph->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime1), Id(m_pTemp1)}}));

    m_pGraph->SetAddNewData(true);
    m_pGraph->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(a));
    // With AddNewData on, the new set replaces what was plotted: the pair from Run 1 is gone, A is
    // the base, and both B and C are traces.
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(a), Id(b)}, {Id(a), Id(c)}}));

    // Nothing for no list, and nothing for objects outside normal data sets.
    m_pGraph->Message(GDataMsg::kNewDataObjectsAdded, nullptr);
    // The graph is emptied as well, a state in which a normal set was plotted above. That nothing
    // is added now is due to the set being marked as a histogram's.
    set->SetHistogram(true);
    m_pGraph->ClearTraces();
    m_pGraph->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_EQ(m_pGraph->CountTraces(), 0);
}

TEST_F(GUIGraphTracesTest, AColumnMarkedAsBaseBecomesTheBase)
{
    // The marked column serves as x for the rest of the list and is not plotted as a trace itself.
    m_pTime2->SetAddToGraphBase(true);
    std::vector<int> ids{Id(m_pTime2), Id(m_pTemp2)};
    m_pGraph->AddDataObjects(&ids, false);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTime2));
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime2), Id(m_pTemp2)}}));
}

TEST_F(GUIGraphTracesTest, ErrorNoticesAutoscaleOncePerMatchingPair)
{
    // Time of Run 1 is the base of two pairs, so its notice asks for two autoscales. Temp of Run 1
    // is in the first pair as trace and in the third as both base and trace, which also makes two
    // and not three.
    m_pGraph->SetTraces(
        {{Id(m_pTime1), Id(m_pTemp1)}, {Id(m_pTime1), Id(m_pTemp2)}, {Id(m_pTemp1), Id(m_pTemp1)}},
        false);
    m_pGraph->Message(GDataMsg::kDataColumnErrorChanged, m_pTime1);
    EXPECT_EQ(m_pGraph->m_AutoscaleModes.size(), 2u);
    m_pGraph->m_AutoscaleModes.clear();
    m_pGraph->Message(GDataMsg::kDataColumnErrorChanged, m_pTemp1);
    EXPECT_EQ(m_pGraph->m_AutoscaleModes.size(), 2u);  // the (Temp, Temp) pair counts once

    // The side on which the column is used decides which error bars are switched on: Time is only
    // a base here and Temp of Run 2 only a trace, so each notice sets one flag.
    m_pGraph->Message(GDataMsg::kDataColumnErrorOn, m_pTime1);
    EXPECT_TRUE(m_pGraph->GetShowBaseErrorBars());
    EXPECT_FALSE(m_pGraph->GetShowTraceErrorBars());
    m_pGraph->Message(GDataMsg::kDataColumnErrorOn, m_pTemp2);
    EXPECT_TRUE(m_pGraph->GetShowTraceErrorBars());
}

TEST_F(GUIGraphTracesTest, ValidationDropsPairsWhoseBaseNoLongerCarriesTheName)
{
    m_pTime2->SetName("Clock", false);
    m_pGraph->SetBaseColumnID(Id(m_pTime1), false);
    GFunctionModel* model = m_pRun1->NewFunctionModel("Fit");
    // Two pairs fail validation for different reasons: the second has a base now named Clock while
    // the graph's base is named Time, and the last has a trace ID that belongs to nothing. The
    // function trace stays.
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)},
                         {Id(m_pTime2), Id(m_pTemp2)},
                         {Id(m_pTime1), Id(model)},
                         {Id(m_pTime1), 999999}},
                        false);
    m_pGraph->ValidateReferences();
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime1), Id(m_pTemp1)}, {Id(m_pTime1), Id(model)}}));

    // A base of nothing goes; the column traces then pair with nothing.
    m_pGraph->SetBaseColumnID(999999, false);
    m_pGraph->ValidateReferences();
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), 0);
    // The function's pair remains even with the graph's base at 0, since matching the base's name
    // is asked of column traces only.
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime1), Id(model)}}));
}

TEST_F(GUIGraphTracesTest, NonPageRefsListTheShownColumnsForSharedDataOnly)
{
    m_pGraph->SetBaseColumnID(Id(m_pTime1), false);
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)}}, false);
    m_pTemp1->SetDataSourceID(4242);
    GNonPageRefsRequest shared;
    EXPECT_EQ(m_pGraph->Message(GPageMsg::kGetNonPageRefs, &shared), 0);
    // Repeats are kept: Time appears once as the graph's base and once as the base of the pair.
    // The data source ID of the trace follows at the end.
    EXPECT_EQ(shared.m_IDs, (std::vector<int>{Id(m_pTime1), Id(m_pTemp1), Id(m_pTime1), 4242}));
    GNonPageRefsRequest owned;
    owned.m_bOwnedData = true;
    m_pGraph->Message(GPageMsg::kGetNonPageRefs, &owned);
    EXPECT_TRUE(owned.m_IDs.empty());
}

TEST_F(GUIGraphTracesTest, TheStreamKeepsTitleAndFlagsAndOnlyOneReadsTrue)
{
    // The title holds characters that have a meaning in markup and a two-byte UTF-8 sign, so it
    // survives only if writing and reading agree on escaping and encoding. The three colour
    // channels differ, so swapped ones would show.
    m_pGraph->SetTitle("Run <1> & 25\xC2\xB0");
    m_pGraph->SetTitleColor(GRGBColor{0x1212, 0x3434, 0x5656});
    m_pGraph->SetShowPoints(true);
    m_pGraph->SetShowTangent(true);
    m_pGraph->SetShowLegend(true);
    std::ostringstream out;
    m_pGraph->WriteToXMBL(out);
    const std::string text = out.str();
    // A flag that is off is still written, as 0, rather than left out.
    EXPECT_NE(text.find("<GraphShowPointProtectors>0</GraphShowPointProtectors>"),
              std::string::npos);
    EXPECT_NE(text.find("<GraphShowPoints>1</GraphShowPoints>"), std::string::npos);
    EXPECT_LT(text.find("GraphTitle>"), text.find("GraphShowLegend>"));

    TestGraph* copy = TestGraph::AddTo(Brain()->GetCurrentPage());
    // ReadElement returns false for a tag it does not handle, and the caller must then skip that
    // element before asking for the next tag. A negative tag ends the loop.
    std::istringstream in(text);
    GFileIO reader(&in);
    for (int tag = reader.ReadTag(); tag >= 0; tag = reader.ReadTag())
        if (!copy->ReadElement(reader, tag))
            reader.SkipTag(tag);
    EXPECT_EQ(copy->GetTitle(), m_pGraph->GetTitle());
    EXPECT_EQ(copy->GetTitleColor(), m_pGraph->GetTitleColor());
    EXPECT_TRUE(copy->GetShowPoints());
    EXPECT_TRUE(copy->GetShowTangent());
    EXPECT_TRUE(copy->GetShowLegend());
    EXPECT_FALSE(copy->GetInterpolate());

    // The copy has its points on from the stream read above, so finding them off afterwards shows
    // that the 2 was read and taken as false, not ignored.
    std::istringstream two("<GraphShowPoints>2</GraphShowPoints>");
    GFileIO twoReader(&two);
    ASSERT_EQ(twoReader.ReadTag(), GXMBLTag::kGraphShowPoints);
    EXPECT_TRUE(copy->ReadElement(twoReader, GXMBLTag::kGraphShowPoints));
    EXPECT_FALSE(copy->GetShowPoints());
}

TEST_F(GUIGraphTracesTest, CopiesAndSnapshotsTakeTitleAndColourOnly)
{
    m_pGraph->SetTitle("Speed");
    m_pGraph->SetShowPoints(true);
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)}}, false);
    // The caller owns the clone, so a unique_ptr frees it even when an assertion ends the test
    // early.
    std::unique_ptr<GStdObject> clone(m_pGraph->Clone());
    auto* copy = dynamic_cast<TestGraph*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTitle(), "Speed");
    EXPECT_FALSE(copy->GetShowPoints());
    EXPECT_EQ(PairsOf(copy), PairsOf(m_pGraph));  // the kind's own copy
    EXPECT_EQ(m_pGraph->GetMinimumSize().x, 2.0);
}

TEST_F(GUIGraphTracesTest, TheDumpListsThePairsAsTraceThenBase)
{
    DebugSinkRecorder sink;
    m_pGraph->DebugTrace();
    // The first dump, made without traces, gives the number of lines that are written in any case.
    // The second dump writes those again plus one for the pairs, hence 2 * plain + 1 in all.
    const std::size_t plain = sink.m_DebugOutput.size();
    for (const std::string& text : sink.m_DebugOutput)
        EXPECT_EQ(text.find("Trace/BaseID"), std::string::npos);
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)}}, false);
    m_pGraph->DebugTrace();
    ASSERT_EQ(sink.m_DebugOutput.size(), 2 * plain + 1);
    // The dump puts the trace before its base, the reverse of what PairsOf gives.
    EXPECT_EQ(sink.m_DebugOutput.back(), "    Trace/BaseID pairs:\n     (" +
                                             std::to_string(Id(m_pTemp1)) + ", " +
                                             std::to_string(Id(m_pTime1)) + ")   \n");
}

TEST_F(GUIGraphTracesTest, ADeletionWhoseRecordingIsCancelledLeavesTheGraphAlone)
{
    m_pGraph->SetBaseColumnID(Id(m_pTime1), false);
    m_pGraph->SetTraces({{Id(m_pTime1), Id(m_pTemp1)}, {Id(m_pTime2), Id(m_pTemp2)}}, false);
    const Pairs before = PairsOf(m_pGraph);
    OutOfMemoryInjector injector;
    // The failure is armed only after the graph is set up and its pairs are noted, so it falls on
    // the handling of the message. The dialog that follows is answered with cancel.
    injector.FailOnCall(1);
    m_Dialogs.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kCancelAction);
    int id = Id(m_pTime1);
    // The notice is sent by hand while the column still exists, so the graph acts on the message
    // alone. Base and pairs must both stay as they were, with no half-done change.
    m_pGraph->Message(GTempMsg::kObjectDeleted, &id);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTime1));
    EXPECT_EQ(PairsOf(m_pGraph), before);

    // The failure was for one call only, so the same notice now goes through, and the base moves
    // to the x column of the remaining pair.
    m_pGraph->Message(GTempMsg::kObjectDeleted, &id);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTime2));
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime2), Id(m_pTemp2)}}));
}
