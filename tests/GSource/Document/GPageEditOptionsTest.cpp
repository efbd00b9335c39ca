// The page's option routines: the folds of the options records, and the plan (read, fold,
// dialog, checkpoint, write, notices) on a stand-in kind registered over page-object probes.
#include <gtest/gtest.h>

#include <map>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GLegendOptions.h"
#include "GSource/Graphs/GPointsTangentOptions.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTextStyleOptions.h"
#include "tests/support/AggregateFieldCount.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PageObjectProbe.h"
#include "tests/support/PageObjectProbeBrain.h"
#include "tests/support/ScriptedDialogRunner.h"

// ---- Folds ----

TEST(GOptionFoldsTest, DisagreeingOptionsBecomeUndecidedAndKeepTheFirstValues)
{
    // The second record is copied from the first after its values are set, so the two differ only
    // in the three places changed below.
    GCartesianGraphOptions first;
    first.graph.showLegend = true;
    first.axes.y.traceIDs = {4, 5};
    first.axes.x.columnNames = {"Time"};
    GCartesianGraphOptions second = first;
    second.graph.showLegend = false;
    second.axes.y.traceIDs = {4, 6};
    second.axes.x.columnNames = {"Other"};
    GCartesianGraphOptions folded = first;
    FoldOptions(folded, second);
    // Disagreement clears the set flag, but what happens to the value depends on the option: the
    // legend keeps the first object's true, while the trace list is emptied.
    EXPECT_FALSE(folded.graph.showLegendSet);
    EXPECT_TRUE(folded.graph.showLegend);
    EXPECT_FALSE(folded.axes.y.tracesSet);
    EXPECT_TRUE(folded.axes.y.traceIDs.empty());
    EXPECT_EQ(folded.axes.x.columnNames, std::vector<std::string>{"Time"});  // carried
    // Options on which the two records agree must stay decided, or OK would no longer write them.
    EXPECT_TRUE(folded.graph.titleSet);
    EXPECT_TRUE(folded.axes.x.scalingSet);

    // Folding a record into its equal must change nothing at all, so whole records are compared
    // here.
    GCartesianGraphOptions same = first;
    FoldOptions(same, first);
    EXPECT_EQ(same, first) << "agreeing objects leave every option decided";
}

TEST(GOptionFoldsTest, CarriedValuesStandForAllDecided)
{
    GStatisticsOptions red;
    red.color = GRGBColor{0xFFFF, 0, 0};
    // The flag is cleared beforehand to show that the fold sets it again: the colour counts as
    // decided and keeps the first object's red although the other is blue. Precision, which
    // differs as well, does become undecided.
    red.colorSet = false;
    GStatisticsOptions blue;
    blue.color = GRGBColor{0, 0, 0xFFFF};
    blue.precision = 5;
    FoldOptions(red, blue);
    EXPECT_TRUE(red.colorSet);
    EXPECT_EQ(red.color, (GRGBColor{0xFFFF, 0, 0}));
    EXPECT_FALSE(red.precisionSet);

    GHistogramGraphOptions a;
    a.bin.binStart = 0.25;
    GHistogramGraphOptions b;
    b.bin.binStart = 3.0;
    b.counts.columns = {7};
    FoldOptions(a, b);
    // The start differs, 0.25 against 3.0, so it is undecided, yet the value stays at the first
    // graph's 0.25. The untouched bin size remains decided.
    EXPECT_FALSE(a.bin.binStartSet) << "each graph keeps its own start";
    EXPECT_EQ(a.bin.binStart, 0.25);
    EXPECT_FALSE(a.counts.columnsSet);
    EXPECT_TRUE(a.bin.binSizeSet);
}

TEST(GOptionFoldsTest, SharedSetFlagsAndPlainFlags)
{
    GOvalAndRectOptions transparent;
    transparent.contentTransparent = true;
    GOvalAndRectOptions opaque = transparent;
    opaque.contentTransparent = false;
    opaque.rectangle = true;
    FoldOptions(transparent, opaque);
    // The transparency is governed by the flag of the whole content, so a disagreement on it
    // leaves the content undecided, while the edge colour has a flag of its own.
    EXPECT_FALSE(transparent.contentSet);
    EXPECT_TRUE(transparent.edgeColorSet);
    EXPECT_FALSE(transparent.rectangle) << "the first object's kind";

    GCurveFitOptions manual;
    manual.uncertaintyUnavailable = true;
    GCurveFitOptions alsoManual = manual;
    GCurveFitOptions withUncertainty;
    withUncertainty.uncertaintyUnavailable = false;
    // This flag has no set flag beside it and folds like a logical AND: true with true stays true,
    // and one record with false turns the result false.
    FoldOptions(manual, alsoManual);
    EXPECT_TRUE(manual.uncertaintyUnavailable);
    FoldOptions(manual, withUncertainty);
    EXPECT_FALSE(manual.uncertaintyUnavailable);

    GTableOptions table;
    table.columns = {1, 2};
    GTableOptions other = table;
    // The same columns in another order count as a disagreement, since the order is part of what a
    // table shows.
    other.columns = {2, 1};
    FoldOptions(table, other);
    EXPECT_FALSE(table.columnsSet);
    EXPECT_TRUE(table.columns.empty());
}

// Tables that disagree on one option leave that option undecided and every other decided, so
// the sheet shows it undecided and OK writes it into none of them.
TEST(GOptionFoldsTest, EachTableOptionFoldsAlone)
{
    // Pairs a set flag, reached through a pointer to member, with a function that changes the
    // matching value, so one loop can treat options of different types alike.
    struct Option {
        const char* name;
        bool GTableOptions::*set;
        void (*differ)(GTableOptions&);
    };
    // Seven options with one flag each make the 14 fields the assertion below demands, so a new
    // field stops the build until it is listed here.
    const Option options[] = {
        {"columns", &GTableOptions::columnsSet, [](GTableOptions& o) { o.columns = {9}; }},
        {"face", &GTableOptions::fontNameSet, [](GTableOptions& o) { o.fontName = "Other"; }},
        {"size", &GTableOptions::sizeSet, [](GTableOptions& o) { o.size = 30; }},
        {"bold", &GTableOptions::boldSet, [](GTableOptions& o) { o.bold = !o.bold; }},
        {"italic", &GTableOptions::italicSet, [](GTableOptions& o) { o.italic = !o.italic; }},
        {"black and white", &GTableOptions::blackAndWhiteSet,
         [](GTableOptions& o) { o.blackAndWhite = !o.blackAndWhite; }},
        {"add new data", &GTableOptions::addNewDataSet,
         [](GTableOptions& o) { o.addNewData = !o.addNewData; }},
    };
    // Each option and its set flag: an option added to the record is named here.
    static_assert(AggregateFieldCount<GTableOptions>() == 2 * std::size(options),
                  "an option was added to GTableOptions: name it in this test");
    for (const Option& differing : options) {
        GTableOptions first;
        first.columns = {1, 2};
        // A fixed face, so the "Other" set by the table above is sure to differ from it.
        first.fontName = "Arial";
        GTableOptions second = first;
        differing.differ(second);
        FoldOptions(first, second);
        // With 7 options differing in turn and 7 flags looked at each time, 49 checks show that a
        // flag is cleared exactly when its own option differs.
        for (const Option& option : options)
            EXPECT_EQ(first.*option.set, &option != &differing)
                << option.name << " with " << differing.name << " differing";
    }
}

// ---- The plan ----

namespace {

// Makes probes for the page-object types (so page snapshots can copy them) and records the
// messages sent to it.
class RecordingProbeBrain : public PageObjectProbeBrain {
public:
    // Notes the message before passing it on, so the order is that of sending even if handling one
    // message sends another.
    int32_t Message(int32_t message, void* data) override
    {
        m_Received.push_back(message);
        return PageObjectProbeBrain::Message(message, data);
    }
    std::vector<int32_t> m_Received;
};

// The cartesian kind played by probes: each probe's record is kept here, and writing applies
// only the legend and the traces, as far as their set flags say.
struct ProbeCartesianKind {
    // Reading or writing an object not yet in the map adds a record with default values for it.
    std::map<GUIObject*, GCartesianGraphOptions> records;
    std::vector<GUIObject*> written;
    // Copies taken before edit runs, so they hold what the fold handed to the dialog and not what
    // the test's edit made of it.
    std::vector<GCartesianGraphOptions> shown;
    std::function<void(GCartesianGraphOptions&)> edit;
    // Called as each record is written.
    std::function<void()> onWrite;
    // Stands for the dialog's button: true is OK, false is Cancel. The edit runs in either case.
    bool accept = true;

    // The registered functions keep this object's address, so it must stay where it is until the
    // destructor takes them back.
    void Register()
    {
        GOptionAccess<GCartesianGraphOptions> access;
        access.isKind = [](GUIObject* object) {
            return object->GetType() == GObjectTypeCode::kPageGraphCartesian;
        };
        access.read = [this](GUIObject* object) { return records[object]; };
        access.write = [this](GUIObject* object, const GCartesianGraphOptions& record) {
            written.push_back(object);
            if (onWrite)
                onWrite();
            // Options whose flag is cleared are left as the object had them; the tests on
            // undecided options rest on this.
            GCartesianGraphOptions& own = records[object];
            if (record.graph.showLegendSet)
                own.graph.showLegend = record.graph.showLegend;
            if (record.axes.y.tracesSet)
                own.axes.y.traceIDs = record.axes.y.traceIDs;
        };
        access.run = [this](GCartesianGraphOptions& record, int32_t) {
            shown.push_back(record);
            if (edit)
                edit(record);
            return accept;
        };
        GOptionAccess<GCartesianGraphOptions>::Register(access);
    }
    // Registering an empty access drops the functions that point into this object, so later tests
    // can't call them.
    ~ProbeCartesianKind() { GOptionAccess<GCartesianGraphOptions>::Register({}); }
};

}  // namespace

// Puts a recording brain in place of the usual one and registers the probe kind, so a routine can
// be followed from reading to notices without real graphs. The kind is a member and so unregisters
// itself when each test ends.
class GPageEditOptionsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // FinalMessages casts the brain to this type without a check, so the tests need this very
        // brain in place.
        m_pBrain = std::make_unique<RecordingProbeBrain>();
        m_Kind.Register();
        ClearUndoStack();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // Fills in the graph's record along with the probe; options other than the legend and the
    // traces keep their defaults.
    PageObjectProbe* AddGraph(bool legend, std::vector<int32_t> traces)
    {
        PageObjectProbe* graph = PageObjectProbe::AddTo(Page(), GDoubleRect(1, 1, 3, 3),
                                                        GObjectTypeCode::kPageGraphCartesian);
        m_Kind.records[graph].graph.showLegend = legend;
        m_Kind.records[graph].axes.y.traceIDs = std::move(traces);
        return graph;
    }
    // Filters out the notices a routine sends at its end and keeps their order. They pile up over
    // a whole test, so a test that runs two edits must check them after the first or compare
    // counts.
    std::vector<int32_t> FinalMessages() const
    {
        std::vector<int32_t> among;
        for (int32_t message : static_cast<RecordingProbeBrain*>(Brain())->m_Received)
            if (message == GCoreMsg::kValidateDocument ||
                message == GGraphMsg::kUpdateHelperDataCalculation ||
                message == GViewMsg::kRefresh || message == GQZMsg::kUpdateDataBrowser)
                among.push_back(message);
        return among;
    }

    ProbeCartesianKind m_Kind;
};

TEST_F(GPageEditOptionsTest, UndecidedLegendKeepsEachGraphsOwnAndTickingSetsBoth)
{
    PageObjectProbe* with = AddGraph(true, {4});
    PageObjectProbe* without = AddGraph(false, {5});
    // The two graphs agree on neither option, so the dialog gets both undecided and OK without a
    // change writes neither: the legends stay true and false, and the traces stay 4 and 5.
    EXPECT_EQ(Page()->EditCartesianGraphOptions({with, without}), 1);
    ASSERT_EQ(m_Kind.shown.size(), 1u);
    EXPECT_FALSE(m_Kind.shown[0].graph.showLegendSet);
    EXPECT_FALSE(m_Kind.shown[0].axes.y.tracesSet);
    EXPECT_TRUE(m_Kind.shown[0].axes.y.traceIDs.empty());
    EXPECT_TRUE(m_Kind.records[with].graph.showLegend);
    EXPECT_FALSE(m_Kind.records[without].graph.showLegend);
    EXPECT_EQ(m_Kind.records[without].axes.y.traceIDs, std::vector<int32_t>{5});
    EXPECT_EQ(GetUndoMenuText(), "Undo Graph Options");
    // Checked before the second edit adds its own notices to the list.
    EXPECT_EQ(FinalMessages(), (std::vector<int32_t>{54, 8000}));

    // The edit sets the flag together with the value, as a value alone would not be written while
    // the option is undecided.
    m_Kind.edit = [](GCartesianGraphOptions& record) {
        record.graph.showLegendSet = true;
        record.graph.showLegend = true;
    };
    Page()->EditCartesianGraphOptions({with, without});
    EXPECT_TRUE(m_Kind.records[without].graph.showLegend);
    // Two edits of two graphs: four writes, each time in the order of the list passed in.
    EXPECT_EQ(m_Kind.written, (std::vector<GUIObject*>{with, without, with, without}));
}

TEST_F(GPageEditOptionsTest, CancelWritesNothingRecordsNoUndoButSendsTheFinalMessages)
{
    PageObjectProbe* graph = AddGraph(true, {4});
    m_Kind.accept = false;
    // The dialog's record is changed although it is then cancelled, so a routine that wrote it
    // anyway would be caught by the empty list of writes.
    m_Kind.edit = [](GCartesianGraphOptions& record) { record.graph.showLegend = false; };
    // Cancelling is no failure: the answer is 1, as after OK.
    EXPECT_EQ(Page()->EditCartesianGraphOptions({graph}), 1);
    EXPECT_TRUE(m_Kind.written.empty());
    EXPECT_TRUE(GetUndoStack().empty());
    EXPECT_EQ(FinalMessages(), (std::vector<int32_t>{54, 8000}));
}

TEST_F(GPageEditOptionsTest, EmptyListAssertsAndStillSendsTheFinalMessages)
{
    EXPECT_EQ(Page()->EditCartesianGraphOptions({}), 1);
    EXPECT_TRUE(m_Kind.shown.empty());
    // The empty list is reported by one assertion and no dialog opens, yet the answer and the
    // notices are the usual ones.
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1u);
    EXPECT_EQ(FinalMessages(), (std::vector<int32_t>{54, 8000}));
}

TEST_F(GPageEditOptionsTest, ObjectOfAnotherKindIsSkippedWhileApplying)
{
    PageObjectProbe* graph = AddGraph(true, {4});
    PageObjectProbe* oval =
        PageObjectProbe::AddTo(Page(), GDoubleRect(0, 0, 1, 1), GObjectTypeCode::kPageOval);
    // The oval fails the kind's isKind test, so it raises one assertion and is passed over without
    // stopping the write to the graph before it.
    Page()->EditCartesianGraphOptions({graph, oval});
    EXPECT_EQ(m_Kind.written, std::vector<GUIObject*>{graph});
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1u);
}

TEST_F(GPageEditOptionsTest, AxisRoutinesEditOneGraphAndRefuseNone)
{
    ScriptedDialogRunner runner;
    // The axis dialogs come from the runner and not from the kind's run function, but the result
    // is still written through the kind's record.
    runner.m_EditYAxis = [](GYAxisOptions& y) { y.traceIDs = {9}; };
    PageObjectProbe* graph = AddGraph(false, {4});
    EXPECT_EQ(Page()->EditYAxisOptions(graph), 1);
    EXPECT_EQ(m_Kind.records[graph].axes.y.traceIDs, std::vector<int32_t>{9});
    EXPECT_EQ(GetUndoMenuText(), "Undo Graph Options");
    // Without a graph there is nothing to edit, and -1 tells this from the 1 of a routine that
    // ran.
    EXPECT_EQ(Page()->EditXAxisOptions(nullptr), -1);
}

// Options may bring in traces of millions of points: from the dialog's OK on, whether the
// dialog came from a menu or a double click on an axis, the wait cursor shows; never while the
// user is choosing.
TEST_F(GPageEditOptionsTest, WhatFollowsOKRunsUnderTheWaitCursor)
{
    PageObjectProbe* graph = AddGraph(false, {4});
    // A reference to the live counter, so each read in the functions below sees the value of that
    // moment.
    const int& openLongWork = m_Fakes.m_Cursor.m_nOpenLongWork;
    struct Case {
        const char* route;
        std::function<int32_t(GPage*)> edit;
    };
    // The routes reach a dialog in different ways: the first two through the runner's axis hooks,
    // the third through the edit of the probe kind.
    const std::vector<Case> cases{
        {"Y axis", [graph](GPage* page) { return page->EditYAxisOptions(graph); }},
        {"X axis", [graph](GPage* page) { return page->EditXAxisOptions(graph); }},
        {"graph options",
         [graph](GPage* page) { return page->EditCartesianGraphOptions({graph}); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.route);
        ScriptedDialogRunner runner;
        std::vector<int> whileChoosing;
        std::vector<int> whileWriting;
        runner.m_EditYAxis = [&](GYAxisOptions&) { whileChoosing.push_back(openLongWork); };
        runner.m_EditXAxis = [&](GXAxisOptions&) { whileChoosing.push_back(openLongWork); };
        // These functions refer to vectors local to this pass. The next pass replaces them, so an
        // edit added after the loop would have to set its own first.
        m_Kind.edit = [&](GCartesianGraphOptions&) { whileChoosing.push_back(openLongWork); };
        m_Kind.onWrite = [&] { whileWriting.push_back(openLongWork); };
        EXPECT_EQ(each.edit(Page()), 1);
        // A single entry of 0 shows that one dialog opened and no long work was open then. During
        // the write the count is 1, and it must be back at 0 when the routine returns.
        EXPECT_EQ(whileChoosing, std::vector<int>{0});
        EXPECT_EQ(whileWriting, std::vector<int>{1});
        EXPECT_EQ(openLongWork, 0);
    }
}

TEST_F(GPageEditOptionsTest, KindsSendTheirOwnNotices)
{
    // A result-box kind and a data graph kind without registered classes: their plans still
    // send their notices (and report the missing kind).
    EXPECT_EQ(Page()->EditStatisticsOptions({}), 1);
    // The empty list runs no dialog, but the notices still come, here with 4014 between the two
    // that the cartesian routine sends.
    EXPECT_EQ(FinalMessages(), (std::vector<int32_t>{54, 4014, 8000}));
}

TEST_F(GPageEditOptionsTest, DataGraphsUpdateTheBrowserAfterApplying)
{
    GOptionAccess<GHistogramGraphOptions> access;
    GHistogramGraphOptions applied;
    access.isKind = [](GUIObject*) { return true; };
    access.read = [](GUIObject*) { return GHistogramGraphOptions{}; };
    // Stores the record in a local of the test, which is why the access is registered empty again
    // at the end.
    access.write = [&](GUIObject*, const GHistogramGraphOptions& record) { applied = record; };
    access.run = [](GHistogramGraphOptions& record, int32_t) {
        // The fresh record read for the graph is changed here, so the 2.0 found in applied proves
        // that the dialog's result reached the write.
        record.bin.binSize = 2.0;
        return true;
    };
    GOptionAccess<GHistogramGraphOptions>::Register(access);
    PageObjectProbe* histogram = PageObjectProbe::AddTo(Page(), GDoubleRect(0, 0, 1, 1),
                                                        GObjectTypeCode::kPageGraphHistogram);
    EXPECT_EQ(Page()->EditHistogramGraphOptions({histogram}), 1);
    EXPECT_EQ(applied.bin.binSize, 2.0);
    // Here 3009 comes ahead of the two closing notices.
    EXPECT_EQ(FinalMessages(), (std::vector<int32_t>{3009, 54, 8000}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Histogram Graph Options");
    GOptionAccess<GHistogramGraphOptions>::Register({});
}

// ---- Routing of the option commands ----

namespace {

// Stands in for a kind while alive: records the objects its routine reads and the dialog
// variant, and cancels the dialog.
template <class Record>
struct ReadRecorder {
    // The body runs after the members are initialised, so previous already holds the earlier
    // registration when this one takes its place.
    ReadRecorder()
    {
        GOptionAccess<Record> access;
        access.isKind = [](GUIObject*) { return true; };
        access.read = [this](GUIObject* object) {
            read.push_back(object);
            return Record{};
        };
        access.write = [](GUIObject*, const Record&) {};
        access.run = [this](Record&, int32_t shownVariant) {
            variant = shownVariant;
            // Answering Cancel keeps the routine from writing, so the commands can be tried one
            // after another on the same objects.
            return false;
        };
        GOptionAccess<Record>::Register(access);
    }
    // Puts the earlier kind back, so a recorder for a kind the fixture has registered does not
    // remove it for the rest of the test.
    ~ReadRecorder() { GOptionAccess<Record>::Register(previous); }

    GOptionAccess<Record> previous = GOptionAccess<Record>::Registered();
    std::vector<GUIObject*> read;
    int32_t variant = -1;
};

using Objects = std::vector<GUIObject*>;

// The recorder lives only for this one message, and the list is copied out before its destructor
// restores the earlier kind.
template <class Record>
Objects ReadByCommand(GPage* page, int32_t message, void* data = nullptr)
{
    ReadRecorder<Record> recorder;
    page->Message(message, data);
    return recorder.read;
}

}  // namespace

TEST_F(GPageEditOptionsTest, OptionCommandsEditTheSelectedObjectsOfTheirKind)
{
    // Selected and unselected objects of many kinds share the page, so a command that ignores
    // either the kind or the selection reads an object too many.
    const auto add = [this](int32_t type, bool selected) {
        PageObjectProbe* probe = PageObjectProbe::AddTo(Page(), GDoubleRect(1, 1, 2, 2), type);
        probe->SetSelected(selected);
        return static_cast<GUIObject*>(probe);
    };
    using namespace GObjectTypeCode;
    GUIObject* oval = add(kPageOval, true);
    add(kPageOval, false);
    GUIObject* rectangle = add(kPageRectangle, true);
    GUIObject* table = add(kPageTable, true);
    GUIObject* text = add(kPageText, true);
    GUIObject* otherText = add(kPageText, false);
    add(kPageStaticText, true);
    GUIObject* examine = add(kPageHelperPointsTangent, true);
    GUIObject* legend = add(kPageHelperLegend, true);
    GUIObject* statistics = add(kPageHelperDataStatistics, true);
    GUIObject* integral = add(kPageHelperDataIntegral, true);
    GUIObject* histogram = add(kPageGraphHistogram, false);

    EXPECT_EQ(ReadByCommand<GOvalAndRectOptions>(Page(), 6003), Objects{oval});
    EXPECT_EQ(ReadByCommand<GOvalAndRectOptions>(Page(), 6004), Objects{rectangle});
    EXPECT_EQ(ReadByCommand<GTableOptions>(Page(), 6005), Objects{table});
    EXPECT_EQ(ReadByCommand<GTextStyleOptions>(Page(), 6006), Objects{text});
    // An object passed as data wins over the selection: otherText is not selected, yet it alone is
    // read, and the selected text is not.
    EXPECT_EQ(ReadByCommand<GTextStyleOptions>(Page(), 6006, otherText), Objects{otherText});
    EXPECT_EQ(ReadByCommand<GPointsTangentOptions>(Page(), 6007), Objects{examine});
    EXPECT_EQ(ReadByCommand<GLegendOptions>(Page(), 6008), Objects{legend});
    EXPECT_EQ(ReadByCommand<GStatisticsOptions>(Page(), 6011), Objects{statistics});
    EXPECT_EQ(ReadByCommand<GIntegralOptions>(Page(), 6012), Objects{integral});
    // Graph options: the graph given, else the selected ones; with none nothing runs.
    EXPECT_EQ(ReadByCommand<GHistogramGraphOptions>(Page(), GGraphMsg::kOnGraphHistogramOptions,
                                                    histogram),
              Objects{histogram});
    // The histogram is not selected, so without data no object is left to edit. An unchanged count
    // of notices shows that the routine did not start at all, as even an empty run would send
    // them.
    const size_t refreshes = FinalMessages().size();
    EXPECT_TRUE(
        ReadByCommand<GHistogramGraphOptions>(Page(), GGraphMsg::kOnGraphHistogramOptions).empty());
    EXPECT_EQ(FinalMessages().size(), refreshes);
    // A routine given an empty list asserts, so this also shows that no command above passed one
    // on.
    EXPECT_TRUE(m_Fakes.m_Assertions.empty());
}

TEST_F(GPageEditOptionsTest, AnObjectsOwnOptionsRunItsKindsRoutineOnItAlone)
{
    PageObjectProbe* oval =
        PageObjectProbe::AddTo(Page(), GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageOval);
    PageObjectProbe* other =
        PageObjectProbe::AddTo(Page(), GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageOval);
    // The other oval is selected and must not be read: the object's own options leave the
    // selection aside.
    other->SetSelected(true);
    ReadRecorder<GOvalAndRectOptions> ovals;
    // The qualified name calls the base class's version even if the probe overrides it.
    oval->GUIObject::EditOptions(0, 0);
    EXPECT_EQ(ovals.read, Objects{oval});
    // A kind without a routine here (a cartesian graph has its own) does nothing.
    PageObjectProbe* graph = PageObjectProbe::AddTo(Page(), GDoubleRect(1, 1, 2, 2),
                                                    GObjectTypeCode::kPageGraphCartesian);
    EXPECT_EQ(Page()->EditObjectOptions(graph), 0);
    EXPECT_TRUE(m_Kind.shown.empty());
}

TEST_F(GPageEditOptionsTest, EveryKindsOptionsCommandIsAnOptionCommandOfThePage)
{
    for (const GPageObjectKind& kind : GetPageObjectKinds()) {
        // Kinds with 0 have no options command and are passed over. For the others, a command the
        // page does not recognise fails with the kind's name.
        if (kind.optionsCommand != 0)
            EXPECT_TRUE(GPage::IsOptionCommand(kind.optionsCommand)) << kind.typeName;
    }
}
