// The examine, interpolate and tangent read-out: its lines and colours at an x, its size and
// place, what deleting it does to the graph, the rows it tells the tables, options, copying,
// stream and drawing.
#include "GSource/Graphs/GUIHelperPointsTangent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ResultBoxFixture.h"
#include "tests/support/TestGraph.h"
#include "tests/support/TraceColors.h"

namespace {

using Lines = std::vector<std::string>;

// The examine options dialog: records what it was shown and sets the size.
class ExamineDialogRunner : public GCancellingDialogRunner {
public:
    // Swaps itself in on construction and keeps the runner it displaced, which the destructor puts
    // back. A test therefore declares it as a local just before the call that opens the dialog,
    // and two of them must end in reverse order of creation.
    ExamineDialogRunner() : m_pPrevious(SetDialogRunner(this)) {}
    ~ExamineDialogRunner() override { SetDialogRunner(m_pPrevious); }
    bool RunPointsTangentOptionsDialog(GPointsTangentOptions* options) override
    {
        // The options are copied before the size is changed, so m_Shown holds what the dialog was
        // opened with and the caller gets 20. Returning true stands for the user accepting.
        m_Shown.push_back(*options);
        options->size = 20;
        return true;
    }
    std::vector<GPointsTangentOptions> m_Shown;

private:
    GDialogRunner* m_pPrevious;
};

// A page child that keeps the selection of the examined rows it is told.
class SelectionRecorder : public RecordingObject {
public:
    SelectionRecorder() : RecordingObject(0, nullptr) {}
    int32_t Message(int32_t message, void* data) override
    {
        // The message code is the sole evidence that data points to a GDataSelection, so the cast
        // must stay behind this test. The selection is stored by value, which lets a test look at
        // it after the sender has finished.
        if (message == GGraphMsg::kUpdateExamineFromGraph && data != nullptr)
            m_Selections.push_back(*static_cast<GDataSelection*>(data));
        return RecordingObject::Message(message, data);
    }
    std::vector<GDataSelection> m_Selections;
};

}  // namespace

// "Run" {Time 0, 1, 2, 3; Temp 20.5, 21, 22.5, 24; Press 3.1, 3.2, 3.3, 3.4}, shown to two
// decimals, plotted against Time on a graph at (1, 1, 7, 5) with examine on.
class GUIHelperPointsTangentTest : public ResultBoxFixture {
protected:
    // The columns come first because the graph refers to them by ID, and the box comes last
    // because it is attached to the finished graph. Tests then change single settings from this
    // state.
    void SetUp() override
    {
        ResultBoxFixture::SetUp();
        m_pRun = m_Build.Set("Run");
        m_pTime = Column("Time", {0.0, 1.0, 2.0, 3.0}, kRed);
        m_pTemp = Column("Temp", {20.5, 21.0, 22.5, 24.0}, kGreen);
        m_pPress = Column("Press", {3.1, 3.2, 3.3, 3.4}, kBlue);
        m_pGraph = AddGraph(GDoubleRect(1.0, 1.0, 7.0, 5.0));
        m_pGraph->SetBaseColumnID(m_pTime->GetID(), true);
        m_pGraph->SetTraces(
            {{m_pTime->GetID(), m_pTemp->GetID()}, {m_pTime->GetID(), m_pPress->GetID()}}, true);
        m_pGraph->SetShowPoints(true);
        // The box is made with the page as parent and linked to the graph by AttachSubordinate.
        // One test deletes it through the page, so the fixture keeps a plain pointer and frees
        // nothing itself.
        m_pBox = new GUIHelperPointsTangent(GObjectTypeCode::kPageHelperPointsTangent, Page());
        m_pGraph->AttachSubordinate(m_pBox);
    }
    // Two decimals are set on each column so that expected texts have a fixed form, such as 21.0
    // shown as "21.00". The colour is what the matching line is later expected to have.
    GColumn* Column(const std::string& name, const std::vector<Cell>& cells, const GRGBColor& color)
    {
        GColumn* column = m_Build.Column(m_pRun, name, cells);
        column->SetPrecision(2);
        column->SetPrecisionDecimal(true);
        column->SetColor(color);
        return column;
    }
    // Calls the computation directly, without a message or a resize, and returns a copy of the
    // lines, so a result kept by a test is not altered by the next call.
    Lines LinesAt(double x)
    {
        m_pBox->ComputeLines(x);
        return m_pBox->GetTextLines();
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pTemp = nullptr;
    GColumn* m_pPress = nullptr;
    TestGraph* m_pGraph = nullptr;
    GUIHelperPointsTangent* m_pBox = nullptr;
};

// The x of 1.2 is closest to Time 1, so all values come from row 1. The base line shows that row's
// 1.00 and not the 1.20 that was asked for.
TEST_F(GUIHelperPointsTangentTest, NearestRowValuesEachInItsColumnsColour)
{
    EXPECT_EQ(LinesAt(1.2), (Lines{"Time: 1.00", "Temp: 21.00", "Press: 3.20"}));
    EXPECT_EQ(m_pBox->GetLineColors(), (std::vector<GRGBColor>{kRed, kGreen, kBlue}));
}

// With interpolation the base line shows x itself. At 1.5, halfway between rows 1 and 2, Temp is
// 21 + 0.5 * 1.5 = 21.75 with slope (22.5 - 21) / (2 - 1) = 1.50, and Press is 3.25 with slope
// 0.10.
TEST_F(GUIHelperPointsTangentTest, InterpolatedValuesAndSlopes)
{
    m_pGraph->SetInterpolate(true);
    EXPECT_EQ(LinesAt(1.5), (Lines{"Time: 1.50", "Temp: 21.75", "Press: 3.25"}));
    m_pGraph->SetShowTangent(true);
    EXPECT_EQ(LinesAt(1.5),
              (Lines{"Time: 1.50", "Temp: 21.75  Slope: 1.50", "Press: 3.25  Slope: 0.10"}));
    // 5.0 lies past the last Time of 3, so nothing is extrapolated: the base line stays, and value
    // and slope both turn to dashes. A missing value also drops the colon after the name.
    EXPECT_EQ(LinesAt(5.0),
              (Lines{"Time: 5.00", "Temp----  Slope: ----", "Press----  Slope: ----"}));
}

// Without interpolation the slope belongs to the nearest row and agrees with the one across its
// two neighbours: for Temp (22.5 - 20.5) / (2 - 0) = 1.00, for Press (3.3 - 3.1) / 2 = 0.10. With
// the points off, the name is followed directly by the slope.
TEST_F(GUIHelperPointsTangentTest, TangentAloneAndMissingValues)
{
    m_pGraph->SetShowPoints(false);
    m_pGraph->SetShowTangent(true);
    EXPECT_EQ(LinesAt(1.2), (Lines{"Time: 1.00", "Temp  Slope: 1.00", "Press  Slope: 0.10"}));
    m_pGraph->SetShowPoints(true);
    m_pGraph->SetShowTangent(false);
    // Row 1 of Temp is emptied while its Time is kept. The row is still the nearest one, so Temp
    // shows dashes rather than a value from another row, and Press is not affected.
    DataWorldBuilder::Fill(m_pTemp, {20.5, Cell::Empty(), 22.5, 24.0});
    EXPECT_EQ(LinesAt(1.2), (Lines{"Time: 1.00", "Temp----", "Press: 3.20"}));
}

TEST_F(GUIHelperPointsTangentTest, BaseLineNamesBinsAndFrequenciesByGraphType)
{
    const struct {
        int32_t type;
        std::string first;
    } cases[] = {{GObjectTypeCode::kPageGraphHistogram, "Bin: 1.00"},
                 {GObjectTypeCode::kPageGraphFFT, "Frequency: 1.00"},
                 {GObjectTypeCode::kPageGraphCartesian, "Time: 1.00"}};
    // The traces stay the same and only the graph type changes, so the label alone differs. The
    // last case shows that the column name is used when the type has no word of its own.
    for (const auto& c : cases) {
        m_pGraph->SetType(c.type);
        EXPECT_EQ(LinesAt(1.2).front(), c.first) << c.type;
    }
}

// Error settings on the columns are not enough. The first check, made with the graph's error bars
// still off, expects the plain lines; the amounts appear once the base and trace bars are switched
// on.
TEST_F(GUIHelperPointsTangentTest, ErrorAmountsOnlyWithTheAxisErrorBars)
{
    m_pTime->SetUseErrorCalculations(true);
    m_pTime->SetErrorConstant(true);
    m_pTime->SetErrorValue(0.5);
    m_pTemp->SetUseErrorCalculations(true);
    m_pTemp->SetErrorConstant(true);
    m_pTemp->SetErrorValue(0.25);
    EXPECT_EQ(LinesAt(1.2), (Lines{"Time: 1.00", "Temp: 21.00", "Press: 3.20"}));
    m_pGraph->SetShowBaseErrorBars(true);
    m_pGraph->SetShowTraceErrorBars(true);
    const Lines lines = LinesAt(1.2);
    // The expected amount is asked of the column for row 1, the row nearest 1.2, so the test
    // checks that the read-out agrees with the column without fixing how the amount is worked out.
    EXPECT_EQ(lines[0],
              "Time: 1.00 +/- " + NumberToText(m_pTime->GetErrorAmount(1, nullptr), 2, 1));
    EXPECT_EQ(lines[1],
              "Temp: 21.00 +/- " + NumberToText(m_pTemp->GetErrorAmount(1, nullptr), 2, 1));
    // The trace error bars are on for the whole graph, but Press has no error calculation of its
    // own, so its line gets no amount.
    EXPECT_EQ(lines[2], "Press: 3.20");
}

// A base line is written when a trace's base differs from that of the trace before it. The order
// Time, X, Time gives three base lines and three value lines, six in all; Time is listed again
// because X came between.
TEST_F(GUIHelperPointsTangentTest, ABaseLineForEachNewBaseAndNoneForAMissingBaseValue)
{
    GDataSet* other = m_Build.Set("Other");
    GColumn* x = m_Build.Column(other, "X", {Cell::Empty(), 5.0});
    GColumn* y = m_Build.Column(other, "Y", {1.0, 2.0});
    m_pGraph->SetTraces({{m_pTime->GetID(), m_pTemp->GetID()},
                         {x->GetID(), y->GetID()},
                         {m_pTime->GetID(), m_pPress->GetID()}},
                        false);
    const Lines lines = LinesAt(1.2);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Time: 1.00");
    // Just the label is checked here, because the X column has an empty first row and which value
    // goes with 1.2 is not the point of this test.
    EXPECT_EQ(lines[2].substr(0, 3), "X: ");
    EXPECT_EQ(lines[4], "Time: 1.00");
    EXPECT_EQ(lines[5], "Press: 3.20");
    // The single base cell is empty, so no row can be found for any x. The whole trace is then
    // skipped, even though Temp itself has values.
    GDataSet* empty = m_Build.Set("Empty");
    GColumn* none = m_Build.Column(empty, "None", {Cell::Empty()});
    m_pGraph->SetTraces({{none->GetID(), m_pTemp->GetID()}}, false);
    EXPECT_TRUE(LinesAt(1.2).empty());
}

// A text base has no numbers to search, so x is taken as a position counted from 1: 1.0 is the
// first row, "a", and 2.2 falls to the second, "b".
TEST_F(GUIHelperPointsTangentTest, TextBaseShowsTheRowAtTheExaminedPosition)
{
    GDataSet* named = m_Build.Set("Named");
    GColumn* names = m_Build.Column(named, "Name", {"a", "b", "c"});
    GColumn* values = m_Build.Column(named, "Value", {1.0, 2.0, 3.0});
    m_pGraph->SetTraces({{names->GetID(), values->GetID()}}, false);
    EXPECT_EQ(LinesAt(1.0).front(), "Name: a");
    EXPECT_EQ(LinesAt(2.2).front(), "Name: b");
    // Texts can't be interpolated, so a position between two rows still shows one of them: 2.5
    // gives "b", the lower row, and "c" appears at 3.0.
    m_pGraph->SetInterpolate(true);
    EXPECT_EQ(LinesAt(1.0).front(), "Name: a");
    EXPECT_EQ(LinesAt(2.5).front(), "Name: b");
    EXPECT_EQ(LinesAt(3.0).front(), "Name: c");
}

TEST_F(GUIHelperPointsTangentTest, NoOwnerGraphOrNoColumnTraceShowsNothing)
{
    m_pGraph->SetTraces({}, false);
    EXPECT_TRUE(LinesAt(1.0).empty());
    // An ID of 0 means that the box belongs to no graph, which leaves it without traces to read.
    m_pBox->SetSubordinateToID(0);
    EXPECT_TRUE(LinesAt(1.0).empty());
    // The two calls differ when there is no owner: rebuilding leaves the bounds as they were,
    // while resetting empties them, since the starting place is derived from the graph.
    const GDoubleRect before = m_pBox->GetBounds();
    m_pBox->RebuildContent(true);
    EXPECT_EQ(m_pBox->GetBounds(), before);
    m_pBox->ResetBounds();
    EXPECT_EQ(m_pBox->GetBounds(), GDoubleRect());
}

// The starting place is 0.25 in from the graph's top left corner at (1, 1), with a provisional
// size of 1 by 0.25. Rebuilding then keeps that corner and replaces the size.
TEST_F(GUIHelperPointsTangentTest, StartsInsideTheGraphAndSizesForTheWidestTexts)
{
    m_pBox->ResetBounds();
    EXPECT_EQ(m_pBox->GetBounds(), GDoubleRect(1.25, 1.25, 2.25, 1.5));
    m_pBox->RebuildContent(true);
    // "Temp: 22.5" / "24.00" sample: the widest line is "Temp: 20.50" or "Press: 3.40" of 11.
    const double w = 1.1 + 0.0625;
    // The test canvas measures 0.1 per character and 0.16 per line of text, and 0.0625 is the
    // margin added to each dimension. One base line and two traces make three lines.
    const double h = 3 * 0.16 + 0.0625;
    const GDoubleRect b = m_pBox->GetBounds();
    EXPECT_DOUBLE_EQ(b.left, 1.25);
    EXPECT_DOUBLE_EQ(b.top, 1.25);
    EXPECT_DOUBLE_EQ(b.right - b.left, w);
    EXPECT_DOUBLE_EQ(b.bottom - b.top, h);
    // Slopes are not known in advance, so their room comes from a sample number. The widest line
    // is then 26 characters long, which gives 2.6 before the margin.
    m_pGraph->SetShowTangent(true);
    m_pBox->RebuildContent(false);
    // "Temp: 20.50  Slope: 333.33"
    EXPECT_DOUBLE_EQ(m_pBox->GetBounds().Width(), 2.6 + 0.0625);
}

// Sized again with its columns unchanged, the box reads none of them from every row; after a
// change it reads the changed column and grows to the values it may show now.
TEST_F(GUIHelperPointsTangentTest, SizingAgainReadsOnlyTheColumnsThatChanged)
{
    // Takes a snapshot of how often each column has worked out its value range, in the order Time,
    // Temp, Press, so that later counts can be compared column by column.
    const auto readings = [this] {
        return std::vector<int>{m_pTime->CountValueRangeReadings(),
                                m_pTemp->CountValueRangeReadings(),
                                m_pPress->CountValueRangeReadings()};
    };
    // The first rebuild may read the columns as often as it needs; the counts after it are the
    // baseline. The second must give the same width without raising any of them.
    m_pBox->RebuildContent(false);
    const double width = m_pBox->GetBounds().Width();
    const std::vector<int> first = readings();
    m_pBox->RebuildContent(false);
    EXPECT_EQ(m_pBox->GetBounds().Width(), width);
    EXPECT_EQ(readings(), first);

    // The new value is the longest text in Press, 16 characters with its label, and so sets the
    // width. Only the Press count may rise, and by exactly one.
    DataWorldBuilder::Fill(m_pPress, {3.1, -12345.5, 3.3, 3.4});
    m_pBox->RebuildContent(false);
    // "Press: -12345.50"
    EXPECT_DOUBLE_EQ(m_pBox->GetBounds().Width(), 1.6 + 0.0625);
    EXPECT_EQ(readings(), (std::vector<int>{first[0], first[1], first[2] + 1}));
}

TEST_F(GUIHelperPointsTangentTest, DeletingTheBoxTurnsTheToolsAndTheirMarksOff)
{
    // Puts the graph in the state of a live examine: both tools on and both marks noted as drawn
    // at x = 1.5, so that the deletion has something to undo.
    m_pGraph->SetShowTangent(true);
    m_pGraph->NoteExamineMarker(true, 1.5, true);
    m_pGraph->NoteTangentLine(true, 1.5);
    // Empties the record of earlier change notices, so that the check at the end sees just the one
    // sent by the deletion.
    TakeBrainMessages({GGraphMsg::kExamineChanged});
    // The ID is read first because m_pBox points to a destroyed object once the page has deleted
    // the child; the checks below go through the graph alone.
    const int32_t id = m_pBox->GetID();
    Page()->DeleteChild(id);
    EXPECT_FALSE(m_pGraph->GetShowPoints());
    EXPECT_FALSE(m_pGraph->GetShowTangent());
    EXPECT_FALSE(m_pGraph->IsExamineMarkerDrawn());
    EXPECT_FALSE(m_pGraph->IsTangentDrawn());
    EXPECT_EQ(m_pGraph->m_ExamineMarkers, std::vector<double>{1.5});
    EXPECT_EQ(m_pGraph->m_TangentLines, std::vector<double>{1.5});
    EXPECT_EQ(TakeBrainMessages({GGraphMsg::kExamineChanged}),
              std::vector<int32_t>{GGraphMsg::kExamineChanged});
}

TEST_F(GUIHelperPointsTangentTest, MessagesRecomputeTheLines)
{
    // This message carries a whole GDataExamine, with the position as its first argument, while
    // the next two carry a pointer to a double. Each uses a different x, so the first line proves
    // which message caused the computation.
    GDataExamine examine(2.0, false, true, false, m_pGraph->GetTraces(), m_pGraph->GetID());
    m_pBox->Message(GGraphMsg::kExamineChanged, &examine);
    EXPECT_EQ(m_pBox->GetTextLines().front(), "Time: 2.00");
    double x = 3.0;
    m_pBox->Message(GTempMsg::kHelperShowPointsOrTangent, &x);
    EXPECT_EQ(m_pBox->GetTextLines().front(), "Time: 3.00");
    x = 0.0;
    m_pBox->Message(GGraphMsg::kRebuildHelperContent, &x);
    EXPECT_EQ(m_pBox->GetTextLines().front(), "Time: 0.00");
    // Without data there is no position to examine, so the lines from the previous message stay.
    m_pBox->Message(GGraphMsg::kExamineChanged, nullptr);
    EXPECT_EQ(m_pBox->GetTextLines().front(), "Time: 0.00");
}

TEST_F(GUIHelperPointsTangentTest, TablesAreToldTheExaminedRows)
{
    auto* recorder = new SelectionRecorder();
    Page()->AddChild(recorder);
    // 1.8 is nearest to Time 2, which is row 2 counted from zero, and that row is the one
    // announced.
    double x = 1.8;
    m_pBox->Message(GGraphMsg::kBroadcastExaminedValues, &x);
    ASSERT_EQ(recorder->m_Selections.size(), 1u);
    const GDataSelection& selection = recorder->m_Selections.front();
    EXPECT_TRUE(selection.active);
    // The list goes trace by trace, base column first and then the value column. Time is therefore
    // named twice, once for each trace that uses it, and duplicates are not merged.
    const std::vector<GColumnSelection> expected = {{m_pTime->GetID(), {2}, {2}},
                                                    {m_pTemp->GetID(), {2}, {2}},
                                                    {m_pTime->GetID(), {2}, {2}},
                                                    {m_pPress->GetID(), {2}, {2}}};
    EXPECT_EQ(selection.columns, expected);
}

TEST_F(GUIHelperPointsTangentTest, OptionsDefaultsTheNewestBoxesFontAndTheDialog)
{
    const GPointsTangentOptions defaults = GUIHelperPointsTangent::GetDefaultOptions();
    EXPECT_EQ(defaults.size, 12);
    EXPECT_EQ(defaults.fontName, GDrawing::GetDefaultFontName());
    EXPECT_EQ(m_pBox->GetOptions(), defaults);
    GPointsTangentOptions larger = defaults;
    larger.size = 18;
    larger.fontNameSet = false;
    // Setting options on a box also sets what the next box starts with, which is why the new one
    // below, made without a parent, already has size 18.
    m_pBox->SetOptions(larger);
    EXPECT_EQ(m_pBox->GetFontSize(), 18);
    EXPECT_EQ(m_pBox->GetFontName(), defaults.fontName);
    std::unique_ptr<GUIHelperPointsTangent> next(
        new GUIHelperPointsTangent(GObjectTypeCode::kPageHelperPointsTangent, nullptr));
    EXPECT_EQ(next->GetFontSize(), 18);

    // The runner is installed only now, so the earlier part of the test can't open a dialog by
    // mistake. It must see the box's 18, and the edited copy must come back with 20.
    ExamineDialogRunner runner;
    GPointsTangentOptions edited = m_pBox->GetOptions();
    EXPECT_TRUE(GUIHelperPointsTangent::RunPointsTangentOptionsDialog(&edited));
    EXPECT_EQ(edited.size, 20);
    ASSERT_EQ(runner.m_Shown.size(), 1u);
    EXPECT_EQ(runner.m_Shown.front().size, 18);
}

TEST_F(GUIHelperPointsTangentTest, FactoryMenuCopyAndStream)
{
    const GPageObjectMakers makers = GetPageObjectMakers(GObjectTypeCode::kPageHelperPointsTangent);
    ASSERT_NE(makers.m_pMakeWithParent, nullptr);
    // The maker is called with no parent, so no page takes the object and the test has to own it.
    std::unique_ptr<GStdObject> made(
        makers.m_pMakeWithParent(GObjectTypeCode::kPageHelperPointsTangent, nullptr));
    EXPECT_NE(dynamic_cast<GUIHelperPointsTangent*>(made.get()), nullptr);
    EXPECT_EQ(m_pBox->OSGetContextMenu(nullptr), 1276);
    const std::vector<GPopupMenuItem> menu = GUIHelperPointsTangent::GetContextMenuItems();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].m_Text, "Examine Helper &Options...");
    EXPECT_EQ(menu[0].m_nCommandID, 2198);
    EXPECT_EQ(menu[1].m_nCommandID, 2262);
    EXPECT_TRUE(menu[2].IsSeparator());
    EXPECT_EQ(menu[3].m_nCommandID, 2137);

    // Lines are computed first so that the comparison with the clone is not between two empty
    // lists. A clone carries the current lines and colours along.
    m_pBox->ComputeLines(1.2);
    std::unique_ptr<GStdObject> clone(m_pBox->Clone());
    auto* copy = dynamic_cast<GUIHelperPointsTangent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTextLines(), m_pBox->GetTextLines());
    EXPECT_EQ(copy->GetLineColors(), m_pBox->GetLineColors());

    const std::string text =
        WriteDocumentText([this](std::ostream& out) { m_pBox->WriteToXMBL(out); });
    EXPECT_EQ(text.rfind("<PageHelperPointsTangent>", 0), 0u) << text;
    GUIHelperPointsTangent read;
    // The first text line, the opening tag, is cut off because ReadFromXMBL starts inside the
    // element.
    DocumentTextReader reader(text.substr(text.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetSubordinateToID(), m_pGraph->GetID());
    EXPECT_EQ(read.GetFontSize(), m_pBox->GetFontSize());
    // The lines are not part of the stream: they depend on the examined x and are empty until they
    // are computed again.
    EXPECT_TRUE(read.GetTextLines().empty());
    // With writing switched off the box leaves no trace in the document, not even an empty
    // element.
    m_pBox->SetWriteOn(false);
    EXPECT_TRUE(WriteDocumentText([this](std::ostream& out) { m_pBox->WriteToXMBL(out); }).empty());
}

TEST_F(GUIHelperPointsTangentTest, DrawsEachLineCentredInItsBandAndItsColour)
{
    // At 100 pixels to the unit the box covers 200 to 300 across and 100 to 160 down. Three lines
    // share the 60 pixels, so each band is 20 high and the third starts at 100 + 2 * 20 = 140.
    m_pBox->SetBounds(GDoubleRect(2.0, 1.0, 3.0, 1.6));
    m_pBox->ComputeLines(1.2);
    DrawOn(&m_Canvas, true, [this] { m_pBox->OSDraw(); });
    const std::vector<RecordedCall> texts = m_Canvas.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 3u);
    // The flags are compared through a mask, so the drawing code may add others as long as these
    // three are set.
    const unsigned centred = Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE;
    EXPECT_EQ(texts[0].text, "Time: 1.00");
    EXPECT_EQ(std::vector<int64_t>(texts[0].values.begin(), texts[0].values.begin() + 4),
              (std::vector<int64_t>{200, 100, 300, 120}));
    EXPECT_EQ(texts[0].values[4] & centred, centred);
    EXPECT_EQ(texts[2].values[1], 140);
    std::vector<int64_t> colours;
    for (const RecordedCall& call : m_Canvas.CallsNamed("SetTextColor"))
        colours.push_back(call.values.front());
    EXPECT_NE(std::find(colours.begin(), colours.end(), ColorToCOLORREF(kGreen)), colours.end());
    EXPECT_EQ(m_Canvas.CallsNamed("Rectangle").size(), 1u);

    // The recorded calls are cleared so that the counts below belong to the printed drawing alone.
    // On paper the one rectangle, the close box, is left out and the three texts remain.
    m_Canvas.ClearCalls();
    m_Canvas.SetPrinting(true);
    DrawOn(&m_Canvas, false, [this] { m_pBox->OSDraw(); });
    EXPECT_TRUE(m_Canvas.CallsNamed("Rectangle").empty());
    EXPECT_EQ(m_Canvas.CallsNamed("DrawText").size(), 3u);
}

TEST_F(GUIHelperPointsTangentTest, ThePagesOptionRoutineEditsTheBox)
{
    ExamineDialogRunner runner;
    EXPECT_EQ(Page()->EditPointsTangentOptions({m_pBox}), 1);
    EXPECT_EQ(m_pBox->GetFontSize(), 20);
    ASSERT_EQ(runner.m_Shown.size(), 1u);
    // The shown options were recorded before the edit, and the defaults are asked for after it.
    // That they match shows that changing a box to 20 does not move the defaults themselves.
    EXPECT_EQ(runner.m_Shown.front(), GUIHelperPointsTangent::GetDefaultOptions());
}

TEST_F(GUIHelperPointsTangentTest, InterpolatingOverModelsListsTheBaseAndOneBlackLinePerModel)
{
    GDataSet* models = m_Build.Set("Models");
    GFunctionModel* model = models->NewFunctionModel("Line");
    std::vector<std::string> names;
    model->SetModelType(GFunctionModel::kLinear, 1, 1.0, names);
    model->SetCoefficients({2.0, 1.0});
    model->SetPrecision(3);
    model->SetPrecisionDecimal(true);
    m_pGraph->SetTraces({{m_pTime->GetID(), m_pTemp->GetID()}, {m_pTime->GetID(), model->GetID()}},
                        false);
    // The plot is 100 pixels wide and its base axis runs from 0 to 4. The expected slope below
    // passes the same 4.0 and 100 to GetSlope, so these numbers must be changed together.
    m_pGraph->SetPlotRect(GRect(0, 0, 100, 100));
    m_pGraph->SetLimits(0.0, 0.0, 4.0, 10.0);
    m_pGraph->SetShowTangent(true);
    // Without interpolation the model has no rows to look up and is passed over, leaving the Time
    // and Temp lines. With it the roles change: Temp drops out and the model gets the line.
    EXPECT_EQ(LinesAt(1.5).size(), 2u);

    m_pGraph->SetInterpolate(true);
    const std::string value = NumberToText(model->Evaluate(1.5), 3, 1);
    const std::string slope = NumberToText(model->GetSlope(1.5, 4.0, 100), 3, 1);
    // No fit box owns the model: its line goes by the model's own name.
    EXPECT_EQ(LinesAt(1.5),
              (Lines{"Time: 1.50", model->GetName() + " " + value + "  Slope: " + slope}));
    // In this mode the base line is black as well, although Time has a colour of its own.
    const GRGBColor black = GDrawing::GetNamedColor(GDrawing::kNamedColorBlack);
    EXPECT_EQ(m_pBox->GetLineColors(), (std::vector<GRGBColor>{black, black}));

    m_pBox->SetBounds(GDoubleRect(1.25, 1.25, 2.25, 1.5));
    m_pBox->RebuildContent(false);
    // The width comes from sample numbers formatted with the model's precision of 3, not from the
    // model's values, so it does not depend on the examined x.
    const std::string sized = model->GetName() + " " + NumberToText(3333.33333, 3, 1) +
                              "  Slope: " + NumberToText(333.333333, 3, 1);
    EXPECT_DOUBLE_EQ(m_pBox->GetBounds().Width(), 0.1 * sized.size() + 0.0625);
}
