/*
 * Checks the options of a Cartesian graph along each path they take: defaults and inheritance from
 * an earlier graph, validation with message boxes, dialog records, cloning, and writing to and
 * reading from document text. Option records carry a flag beside each value, and a cleared flag
 * keeps that value out of both checking and applying. The fixture supplies one run with Time and
 * Temp, and NewGraph adds graphs to the page, where the order matters because a later graph takes
 * its looks from the newest one. Damaged text and the debug dump are covered at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

using Platform::MessageBoxAnswer;
using Pairs = std::vector<std::pair<int, int>>;

// Takes the list itself, not a graph, so that it also serves the result of ParseTracePairs.
Pairs PairsOf(const std::vector<GTracePair>& traces)
{
    Pairs pairs;
    for (const GTracePair& pair : traces)
        pairs.emplace_back(pair.m_nBaseColumnID, pair.m_nTraceObjectID);
    return pairs;
}

class GUIGraphCartesianOptionsTest : public CartesianGraphFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the builder and the page used from here on belong
        // to it.
        CartesianGraphFixture::SetUp();
        m_pRun = m_Build.Set("Run");
        m_pTime = m_Build.Column(m_pRun, "Time", {0.0, 1.0, 2.0}, "s");
        m_pTemp = m_Build.Column(m_pRun, "Temp", {5.0, 6.0, 9.0});
    }

    // A graph made by the factory as the page makes one, limits untouched.
    GUIGraphCartesian* NewGraph() const
    {
        auto* graph = dynamic_cast<GUIGraphCartesian*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, Page()));
        Page()->AddChild(graph);
        return graph;
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pTemp = nullptr;
};

}  // namespace

TEST_F(GUIGraphCartesianOptionsTest, TheFirstGraphTakesTheDefaults)
{
    GUIGraphCartesian* graph = NewGraph();
    const GCartesianGraphOptions options = graph->GetOptions();
    GCartesianGraphOptions expected = GUIGraphCartesian::MakeDefaultOptions();
    // The list of column names is copied from the graph's own options, so the comparison covers
    // the other values only.
    expected.axes.x.columnNames = options.axes.x.columnNames;
    EXPECT_EQ(options, expected);
    EXPECT_TRUE(graph->GetShowTraceErrorBars() && graph->GetShowBaseErrorBars());
    EXPECT_TRUE(graph->GetShowPointProtectors() && graph->GetConnectLines());
    EXPECT_TRUE(graph->GetShowCursorStatus());
    EXPECT_FALSE(graph->GetBarGraph() || graph->GetShowPoints() || graph->GetShowLegend());
    EXPECT_EQ(graph->GetMajorTickColor(), GDrawing::GetNamedColor(GDrawing::kNamedColorDarkGray));
    EXPECT_EQ(graph->GetMinorTickColor(), GDrawing::GetNamedColor(43));
    EXPECT_EQ(graph->GetTitleColor(), GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    EXPECT_EQ(graph->GetLimits(), GDoubleRect(0.0, 0.0, 100.0, 100.0));
    EXPECT_EQ(graph->GetDropHiliteZone(), kDropZoneNone);
    EXPECT_EQ(graph->GetBroadcastingCounter(), 1);
}

TEST_F(GUIGraphCartesianOptionsTest, ANewGraphLooksLikeTheNewestWithoutItsFunctions)
{
    GDataSet* fits = m_Build.Set("&&^% CurveFitFunctions %^&&");
    GFunctionModel* fit = fits->NewFunctionModel("Fit");
    GUIGraphCartesian* last = NewGraph();
    last->SetBaseColumnID(Id(m_pTime), true);
    last->AddTrace(Id(m_pTemp));
    last->AddTrace(Id(fit));
    // Manual on both axes keeps an autoscale from replacing the limits set below, so the next
    // graph can be checked for exactly this window.
    last->SetXAutoscaleMode(kAutoscaleManual);
    last->SetYAutoscaleMode(kAutoscaleManual);
    last->SetLimits(GDoubleRect(-1.0, 2.0, 30.0, 40.0));
    last->SetBarGraph(true);
    ASSERT_EQ(last->CountTraces(), 2);

    GUIGraphCartesian* made = NewGraph();
    EXPECT_EQ(made->GetBaseColumnID(), Id(m_pTime));
    // Of the two traces only Temp is taken over; the function fit is left out.
    EXPECT_EQ(PairsOf(made->GetTraces()), (Pairs{{Id(m_pTime), Id(m_pTemp)}}));
    EXPECT_EQ(made->GetLimits(), GDoubleRect(-1.0, 2.0, 30.0, 40.0));
    EXPECT_TRUE(made->GetBarGraph());
    // Copying the trace list is not enough: the new graph must also be registered with the column
    // under its own ID, or it would miss the column's changes.
    EXPECT_TRUE(m_pTemp->HasListener(made->GetID()));
}

TEST_F(GUIGraphCartesianOptionsTest, ChecksOfTheAxisParts)
{
    // One row sets both axes, the answers to queue for the message boxes, the problem to be
    // returned and the text to be shown. An empty text means that no box may open. Scaling 2 is
    // the manual mode and 0 an autoscaled one, as the row names show.
    struct Case {
        const char* name;
        int32_t xScaling;
        double xMin, xMax;
        std::string xColumn;
        int32_t yScaling;
        double yMin, yMax;
        std::vector<int32_t> traces;
        std::vector<MessageBoxAnswer> answers;
        GOptionsProblem expected;
        std::string shown;
    };
    // NaN differs from every number, itself included, so a plain comparison of the limits would
    // let it pass; the check must treat it as a problem in its own right.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string equal = "The Axis Min and Max cannot be the same.";
    const std::string noX =
        "You have not chosen an X column.  Nothing will be displayed.  Continue anyway?";
    const std::string noY =
        "You have not chosen any Y columns.  Nothing will be displayed.  Continue anyway?";
    // Equal limits matter only in manual mode, and their box offers no way on. The missing-column
    // boxes are questions: Yes clears the problem and returns kOptionsProblemNone, while No
    // returns the problem.
    const std::vector<Case> cases = {
        {"fine", 2, 0, 5, "Time", 2, 0, 1, {7}, {}, kOptionsProblemNone, ""},
        {"x manual equal",
         2,
         5,
         5,
         "Time",
         0,
         0,
         1,
         {7},
         {MessageBoxAnswer::OK},
         kOptionsProblemXLimitsEqual,
         equal},
        {"x autoscale equal", 0, 5, 5, "Time", 0, 0, 1, {7}, {}, kOptionsProblemNone, ""},
        {"x left not a number",
         2,
         nan,
         3,
         "Time",
         0,
         0,
         1,
         {7},
         {MessageBoxAnswer::OK},
         kOptionsProblemXLimitsEqual,
         equal},
        {"no x column, no",
         0,
         0,
         1,
         "",
         0,
         0,
         1,
         {7},
         {MessageBoxAnswer::No},
         kOptionsProblemNoXColumn,
         noX},
        {"y manual equal",
         0,
         0,
         1,
         "Time",
         2,
         4,
         4,
         {7},
         {MessageBoxAnswer::OK},
         kOptionsProblemYLimitsEqual,
         equal},
        {"no y columns, yes",
         0,
         0,
         1,
         "Time",
         0,
         0,
         1,
         {},
         {MessageBoxAnswer::Yes},
         kOptionsProblemNone,
         noY},
        {"no y columns, no",
         0,
         0,
         1,
         "Time",
         0,
         0,
         1,
         {},
         {MessageBoxAnswer::No},
         kOptionsProblemNoYColumn,
         noY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCartesianGraphOptions options;
        options.axes.x.scaling = c.xScaling;
        options.axes.x.minimum = c.xMin;
        options.axes.x.maximum = c.xMax;
        options.axes.x.columnName = c.xColumn;
        options.axes.y.scaling = c.yScaling;
        options.axes.y.minimum = c.yMin;
        options.axes.y.maximum = c.yMax;
        options.axes.y.traceIDs = c.traces;
        // Answers are queued before the check, which opens its boxes while it runs.
        for (MessageBoxAnswer answer : c.answers)
            m_Fakes.m_Boxes.Expect(answer);
        // The boxes shown add up over all rows, so each row counts only what it added.
        const std::size_t before = m_Fakes.m_Boxes.Shown().size();
        EXPECT_EQ(GUIGraphCartesian::ValidateOptions(options), c.expected);
        const std::vector<std::string> shown = m_Fakes.m_Boxes.ShownTexts();
        EXPECT_EQ(shown.size() - before, c.shown.empty() ? 0u : 1u);
        // Without this test, a row that shows nothing would look at the text of an earlier row, or
        // at the end of an empty list.
        if (!c.shown.empty()) {
            EXPECT_EQ(shown.back(), c.shown);
        }
    }
    // An unset value takes no part.
    GXAxisOptions unset;
    // Manual scaling with equal limits and no column name would raise both x-axis problems if the
    // flags were set. Clearing minimumSet alone is enough to skip the comparison of the limits, as
    // it needs both values.
    unset.scaling = kAutoscaleManual;
    unset.minimum = unset.maximum = 5.0;
    unset.minimumSet = false;
    unset.columnSet = false;
    EXPECT_EQ(GUIGraphCartesian::ValidateXAxisOptions(unset), kOptionsProblemNone);
}

TEST_F(GUIGraphCartesianOptionsTest, OnlyFlaggedValuesApplyInOneOptionsBracket)
{
    GUIGraphCartesian* graph = NewGraph();
    RecordingObject* listener = Listen(graph);
    GCartesianGraphOptions options = graph->GetOptions();
    // The value is changed but its flag is cleared, so the graph must go on connecting its lines.
    options.graph.connectLinesSet = false;
    options.graph.connectLines = false;
    options.graph.interpolate = true;  // turns the examine points on
    options.graph.title = "Cooling";
    options.axes.x.scalingSet = false;
    options.axes.x.minimum = 7.0;
    options.axes.x.maximum = 7.0;  // equal limits become 0 to 100
    options.axes.y.minimum = 3.0;
    options.axes.y.maximum = 4.0;
    options.axes.y.label = "T (°C)";
    graph->SetOptions(options);
    EXPECT_TRUE(graph->GetConnectLines());
    EXPECT_TRUE(graph->GetInterpolate());
    EXPECT_TRUE(graph->GetShowPoints());
    EXPECT_EQ(graph->GetTitle(), "Cooling");
    // The y limits 3 and 4 stand as entered although the axis is not Manual; this call changes
    // neither the base column nor the traces.
    EXPECT_EQ(graph->GetLimits(), GDoubleRect(0.0, 3.0, 100.0, 4.0));
    EXPECT_EQ(graph->GetYLabel(), "T (°C)");
    // Several values changed, yet listeners hear of one options change and of no separate change
    // of bounds.
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectOptionsChanged), 1);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 0);

    // A new base column and traces count as an axis change: autoscale overwrites the limits
    // entered with them on axes that are not Manual.
    options = graph->GetOptions();
    // The base column is chosen by its name with the unit, while the traces below are given by ID.
    options.axes.x.columnName = "Time (s)";
    options.axes.x.scaling = kAutoscaleManual;
    options.axes.x.minimum = -5.0;
    options.axes.x.maximum = 5.0;
    options.axes.y.traceIDs = {Id(m_pTemp)};
    options.axes.y.minimum = -50.0;
    graph->SetOptions(options);
    EXPECT_EQ(graph->GetBaseColumnID(), Id(m_pTime));
    EXPECT_EQ(PairsOf(graph->GetTraces()), (Pairs{{Id(m_pTime), Id(m_pTemp)}}));
    // Time runs only from 0 to 2, so these limits show that the Manual x-axis was left alone.
    EXPECT_EQ(graph->GetXMin(), -5.0);
    EXPECT_EQ(graph->GetXMax(), 5.0);
    // Temp runs from 5 to 9, and 5% of that range, 0.2, is added at each end; the -50 entered
    // above is gone.
    EXPECT_NEAR(graph->GetYMin(), 4.8, 1e-9);
    EXPECT_NEAR(graph->GetYMax(), 9.2, 1e-9);
    // The listener counts from the start of the test, so the second SetOptions added just one
    // message.
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectOptionsChanged), 2);
    EXPECT_EQ(graph->GetOptions().axes.x.columnName, "Time (s)");
    EXPECT_EQ(graph->GetOptions().axes.y.xColumnName, "Time (s)");
}

TEST_F(GUIGraphCartesianOptionsTest, ThePagesOptionRoutinesEditCartesianGraphs)
{
    GUIGraphCartesian* first = NewGraph();
    GUIGraphCartesian* second = NewGraph();
    // Makes the two graphs differ in one option, which the shared record then can't state.
    first->SetShowLegend(true);
    m_Dialogs.m_EditCartesianGraph = [](GCartesianGraphOptions& record) {
        record.graph.barGraph = true;
    };
    Page()->EditCartesianGraphOptions({first, second});
    // Both graphs are edited through a single record and a single run of the dialog.
    ASSERT_EQ(m_Dialogs.m_CartesianGraphRecords.size(), 1u);
    EXPECT_FALSE(m_Dialogs.m_CartesianGraphRecords[0].graph.showLegendSet);  // they disagree
    EXPECT_TRUE(first->GetBarGraph() && second->GetBarGraph());
    // The bar graph switch reached both graphs, but each keeps its own legend setting because the
    // flag for it was cleared.
    EXPECT_TRUE(first->GetShowLegend());
    EXPECT_FALSE(second->GetShowLegend());

    // With data to plot, the autoscale that follows the new scaling leaves a Manual axis alone.
    second->SetBaseColumnID(Id(m_pTime), true);
    second->AddTrace(Id(m_pTemp));
    m_Dialogs.m_EditXAxis = [](GXAxisOptions& x) {
        x.scaling = kAutoscaleManual;
        x.minimum = -1.0;
        x.maximum = 1.0;
    };
    Page()->EditXAxisOptions(second);
    EXPECT_EQ(second->GetXAutoscaleMode(), kAutoscaleManual);
    EXPECT_EQ(second->GetXRange(), (GValueRange{-1.0, 1.0}));
    // The x-axis routine edits only the graph it was given.
    EXPECT_EQ(first->GetXRange(), (GValueRange{0.0, 100.0}));
}

TEST_F(GUIGraphCartesianOptionsTest, ACopyTakesModesZoomHistoryAndSelection)
{
    GUIGraphCartesian* graph = NewGraph();
    graph->SetBaseColumnID(Id(m_pTime), true);
    graph->AddTrace(Id(m_pTemp));
    graph->SetXAutoscaleMode(kAutoscaleManual);
    graph->SetYAutoscaleMode(kAutoscaleFrom0);
    graph->SetShowTangent(true);
    graph->SetYLabel("Heat");
    graph->SetPlotRect(GRect(0, 0, 100, 100));
    // Zooming in first gives the copy a history to take over, beside the limits themselves.
    graph->ZoomIn();
    graph->SetSelectionRect(GDoubleRect(30.0, 1.0, 40.0, 2.0), false);

    // The clone belongs to the caller, so the unique_ptr frees it; copy below is only a typed view
    // of the same object.
    std::unique_ptr<GStdObject> clone(graph->Clone());
    auto* copy = dynamic_cast<GUIGraphCartesian*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetXAutoscaleMode(), kAutoscaleManual);
    EXPECT_EQ(copy->GetYAutoscaleMode(), kAutoscaleFrom0);
    EXPECT_EQ(copy->GetLimits(), graph->GetLimits());
    EXPECT_EQ(copy->GetZoomStack(), graph->GetZoomStack());
    EXPECT_TRUE(copy->HasSelection());
    EXPECT_EQ(copy->GetSelectionRect(), graph->GetSelectionRect());
    EXPECT_EQ(PairsOf(copy->GetTraces()), PairsOf(graph->GetTraces()));
    EXPECT_TRUE(copy->GetShowTangent());
    EXPECT_EQ(copy->GetYLabel(), "Heat");

    // Undo restores a snapshot into the graph itself.
    graph->SetXMin(-3.0);
    // The limits and the history are both changed after the clone was made, so the values checked
    // below can only come from the copy.
    graph->ClearZoomStack();
    graph->CopyDataFrom(copy);
    // Zooming in moved the left limit from 0 to 25 before the clone was taken, and that value
    // replaces the -3.
    EXPECT_EQ(graph->GetXMin(), 25.0);
    EXPECT_EQ(graph->GetZoomDepth(), 1);
}

TEST_F(GUIGraphCartesianOptionsTest, TheElementReadsBackAsWritten)
{
    GUIGraphCartesian* graph = NewGraph();
    // The IDs are plain numbers that the test doesn't tie to columns: the element must keep them
    // as they are.
    graph->SetTraces({{101, 102}, {101, 105}}, false);
    graph->SetBaseColumnID(101, false);
    // Repeated after the base column is set, so that exactly these two pairs are in the list when
    // it is written.
    graph->SetTraces({{101, 102}, {101, 105}}, false);
    graph->SetYLabel("T (°C)");
    graph->SetTitle("Run <1> & more");
    graph->SetShowTraceErrorBars(false);
    graph->SetBarGraph(true);
    graph->SetShowCursorStatus(false);
    graph->SetMajorTickStyle(5);
    graph->SetMinorTickColor(GRGBColor{0x1111, 0x2222, 0x3333});
    graph->SetXAutoscaleMode(kAutoscaleManual);
    graph->SetYAutoscaleMode(kAutoscaleFrom0);
    graph->SetPlotRect(GRect(0, 0, 100, 100));
    graph->ZoomIn();
    // A negative fraction, a very small and a very large number try the forms in which a limit can
    // be written; each must come back equal.
    graph->SetLimits(GDoubleRect(-0.1, 2.5e-7, 1e20, 3.0));
    graph->SetSelectionRect(GDoubleRect(1.0, 1.0, 2.0, 2.0), false);

    const std::string text = WriteDocumentText([&](std::ostream& out) { graph->WriteToXMBL(out); });
    EXPECT_NE(text.find("<PageGraphCartesian>"), std::string::npos) << text;
    // The text starts with the number of pairs, then gives base and trace in turn.
    EXPECT_NE(text.find("<GraphPlotTraceIDPairs>2 101 102 101 105 </GraphPlotTraceIDPairs>"),
              std::string::npos)
        << text;
    // The degree sign is written as the character reference 176, and reading turns it back into
    // the same text.
    EXPECT_NE(text.find("<GraphPlotYLabel>T (&#176;C)</GraphPlotYLabel>"), std::string::npos)
        << text;
    // No x label was set, and an unset label gets no element at all.
    EXPECT_EQ(text.find("GraphPlotXLabel"), std::string::npos);

    GUIGraphCartesian read;
    // ReadFromXMBL expects the opening tag to have been read, so the first line, which holds it,
    // is cut off.
    DocumentTextReader reader(text.substr(text.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetBaseColumnID(), 101);
    EXPECT_EQ(PairsOf(read.GetTraces()), (Pairs{{101, 102}, {101, 105}}));
    EXPECT_EQ(read.GetYLabel(), "T (°C)");
    EXPECT_EQ(read.GetTitle(), "Run <1> & more");
    EXPECT_FALSE(read.GetShowTraceErrorBars());
    EXPECT_TRUE(read.GetShowBaseErrorBars());
    EXPECT_TRUE(read.GetBarGraph());
    EXPECT_FALSE(read.GetShowCursorStatus());
    EXPECT_EQ(read.GetMajorTickStyle(), 5);
    EXPECT_EQ(read.GetMinorTickColor(), (GRGBColor{0x1111, 0x2222, 0x3333}));
    EXPECT_EQ(read.GetXAutoscaleMode(), kAutoscaleManual);
    EXPECT_EQ(read.GetYAutoscaleMode(), kAutoscaleFrom0);
    EXPECT_EQ(read.GetLimits(), GDoubleRect(-0.1, 2.5e-7, 1e20, 3.0));
    // Zoom history and selection belong to the session: the graph had both when it was written,
    // and the one read has neither.
    EXPECT_EQ(read.GetZoomDepth(), 0);
    EXPECT_FALSE(read.HasSelection());
    EXPECT_EQ(read.GetBroadcastingCounter(), 1);
    // Writing the read graph again shows up any value not checked above. The ID line is left out
    // because the two graphs are different objects.
    EXPECT_EQ(WithoutIDLine(WriteDocumentText([&](std::ostream& out) { read.WriteToXMBL(out); })),
              WithoutIDLine(text));
}

TEST_F(GUIGraphCartesianOptionsTest, APageReadsItsCartesianGraphBack)
{
    GUIGraphCartesian* graph = NewGraph();
    graph->SetBaseColumnID(Id(m_pTime), true);
    graph->AddTrace(Id(m_pTemp));
    graph->SetYAutoscaleMode(kAutoscaleManual);
    // Temp runs from 5 to 9, so an autoscale could not produce -2 to 12; finding these limits
    // again shows that they came from the text.
    graph->SetYRange(-2.0, 12.0);
    const std::string text =
        WriteDocumentText([this](std::ostream& out) { Page()->WriteToXMBL(out); });

    auto* page = new GPage(GObjectTypeCode::kPage, Brain()->GetDocument());
    Brain()->GetDocument()->AddChild(page);
    DocumentTextReader reader(text);
    // ReadTag takes the page's opening tag, and ReadFromXMBL goes on from the contents after it.
    ASSERT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPage);
    page->ReadFromXMBL(reader.Reader());
    const std::vector<GUIObject*> objects = page->GetObjectsVector();
    ASSERT_EQ(objects.size(), 1u);
    auto* read = dynamic_cast<GUIGraphCartesian*>(objects[0]);
    ASSERT_NE(read, nullptr);
    // The columns still exist in the same document, so the IDs in the text still name them.
    EXPECT_EQ(read->GetBaseColumnID(), Id(m_pTime));
    EXPECT_EQ(PairsOf(read->GetTraces()), (Pairs{{Id(m_pTime), Id(m_pTemp)}}));
    EXPECT_EQ(read->GetYAutoscaleMode(), kAutoscaleManual);
    EXPECT_EQ(read->GetLimits(), graph->GetLimits());
}

TEST_F(GUIGraphCartesianOptionsTest, DamagedElementsReadSafely)
{
    // The pair count is not trusted.
    const struct {
        std::string text;
        Pairs pairs;
    } pairCases[] = {
        {"5 1 2", {{1, 2}}},           {"-3 1 2", {}},    {"0 1 2", {}}, {"2 1 2 3", {{1, 2}}},
        {"99999999999 4 5", {{4, 5}}}, {"2 1 x 3 4", {}}, {"", {}},
    };
    // The count only limits the reading. \"5 1 2\" gives the one pair present, \"2 1 2 3\" drops
    // the lone 3, and a count too large for 32 bits still yields its pair. A count of zero or less
    // gives nothing, and \"2 1 x 3 4\" stops at the x, before its first pair is complete.
    for (const auto& c : pairCases)
        EXPECT_EQ(PairsOf(GUIGraphCartesian::ParseTracePairs(c.text)), c.pairs) << c.text;

    const struct {
        int tag;
        std::string text;
    } elements[] = {
        {GXMBLTag::kGraphPlotXMin, "abc"},  {GXMBLTag::kGraphPlotXMax, "inf"},
        {GXMBLTag::kGraphPlotYMin, "1e99"}, {GXMBLTag::kGraphPlotYMax, "2.5junk"},
        {GXMBLTag::kGraphBarGraph, "7"},    {GXMBLTag::kGraphPlotBaseColumnID, "x"},
    };
    GUIGraphCartesian read;
    for (const auto& element : elements) {
        // ReadElement starts after an opening tag, so each text needs only a closing tag to mark
        // its end.
        DocumentTextReader reader(element.text + "</x>");
        // True means that the tag was recognized, even when its text held no usable value.
        EXPECT_TRUE(read.ReadElement(reader.Reader(), element.tag));
    }
    // In the order x minimum, y minimum, x maximum, y maximum: \"abc\" and \"inf\" become 0, 1e99
    // is cut to 1e25, and \"2.5junk\" keeps its leading number.
    EXPECT_EQ(read.GetLimits(), GDoubleRect(0.0, 1e25, 0.0, 2.5));
    // A number other than 0 switches the option on, so 7 counts as true.
    EXPECT_TRUE(read.GetBarGraph());
    EXPECT_EQ(read.GetBaseColumnID(), 0);
}

TEST_F(GUIGraphCartesianOptionsTest, TheDumpAddsTheToolSwitches)
{
    GUIGraphCartesian* graph = NewGraph();
    graph->SetShowTangent(true);
    graph->SetShowLegend(true);
    // Clears what making the graph may have written, so the output examined belongs to the dump.
    m_Fakes.m_DebugOutput.clear();
    graph->Message(GCoreMsg::kDebugTrace, nullptr);
    ASSERT_FALSE(m_Fakes.m_DebugOutput.empty());
    // The switches form the last line of the dump. Examine stays 0, since only the tangent and the
    // legend were turned on.
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "    Examine: 0 Tangent: 1 Legend: 1\n");
}
