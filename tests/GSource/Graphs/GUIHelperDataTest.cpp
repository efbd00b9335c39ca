// The range result box base and the graph's side of it: the cascade of new boxes, range marks,
// placing a box at its data, its size and drawing with the leader line, what it hears, copying
// and stream.
#include "GSource/Graphs/GUIHelperData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GRangeMark.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ResultBoxFixture.h"
#include "tests/support/TestGraph.h"

namespace {

// The smallest range box: it counts its computations and shows the lines it is given.
class ProbeRangeBox : public GUIHelperData {
public:
    ProbeRangeBox() { Initialize(); }
    explicit ProbeRangeBox(GStdObject* parent)
        : GUIHelperData(GObjectTypeCode::kPageHelperDataIntegral, parent)
    {
        Initialize();
    }
    // Counting instead of calculating lets a test see whether a notice led to a computation, and
    // to how many.
    void Compute() override { ++m_nComputed; }
    int m_nComputed = 0;
};

}  // namespace

// "Run" {Time 0, 1, 2, 3; Temp 0, 10, 0, 5} on a graph at (1, 1, 7, 5) whose plot rectangle
// (100, 100)-(700, 500) shows x 0 to 3 and y 0 to 10.
class GUIHelperDataTest : public ResultBoxFixture {
protected:
    void SetUp() override
    {
        // Runs first so that whatever the base fixture prepares is in place before the builder and
        // the graph are used.
        ResultBoxFixture::SetUp();
        GDataSet* run = m_Build.Set("Run");
        m_pTime = m_Build.Column(run, "Time", {0.0, 1.0, 2.0, 3.0});
        m_pTemp = m_Build.Column(run, "Temp", {0.0, 10.0, 0.0, 5.0});
        m_pGraph = AddGraph(GDoubleRect(1.0, 1.0, 7.0, 5.0));
        m_pGraph->SetBaseColumnID(m_pTime->GetID(), true);
        m_pGraph->SetTraces({{m_pTime->GetID(), m_pTemp->GetID()}}, true);
        m_pGraph->SetPlotRect(GRect(100, 100, 700, 500));
        // These limits fix the scale for the pixel values in the tests: 600 pixels over 3 give 200
        // per x unit, and 400 pixels over 10 give 40 per y unit, counted upwards from 500. So x 1,
        // y 10 lands at (100 + 200, 500 - 400) = (300, 100).
        m_pGraph->SetLimits(0.0, 0.0, 3.0, 10.0);
    }
    // Goes through the graph's own placing routine, so the box comes back already linked to the
    // graph, with a range and one computation done.
    ProbeRangeBox* NewBox()
    {
        auto* box = new ProbeRangeBox(Page());
        m_pGraph->PlaceNewHelper(box, m_pTemp->GetID());
        return box;
    }
    // Replaces the range that placing has set with the one the test wants; the link to the graph
    // stays.
    ProbeRangeBox* BoxWithRange(double min, double max)
    {
        ProbeRangeBox* box = NewBox();
        box->SetRangeAndTrace(min, max, m_pTemp->GetID());
        return box;
    }

    GColumn* m_pTime = nullptr;
    GColumn* m_pTemp = nullptr;
    TestGraph* m_pGraph = nullptr;
};

TEST_F(GUIHelperDataTest, DefaultsAndTheRangeOfANewBox)
{
    // This box has no parent and no graph, so it shows the bare defaults. The placed box below
    // shows what placing adds.
    ProbeRangeBox box;
    EXPECT_EQ(box.GetPrecision(), 3);
    EXPECT_FALSE(box.GetPrecisionDecimal());
    EXPECT_FALSE(box.IsRangeSet());
    EXPECT_EQ(box.GetBroadcastingCounter(), 1);

    ProbeRangeBox* placed = NewBox();
    EXPECT_TRUE(placed->IsRangeSet());
    EXPECT_EQ(placed->GetTraceColumnID(), m_pTemp->GetID());
    EXPECT_EQ(placed->GetBaseColumnID(), m_pTime->GetID());
    EXPECT_EQ(placed->m_nComputed, 1);
    EXPECT_TRUE(placed->IsSelected());
    // The link runs both ways: the box keeps the graph's ID, and the graph lists the box as a
    // listener.
    EXPECT_EQ(placed->GetSubordinateToID(), m_pGraph->GetID());
    EXPECT_TRUE(m_pGraph->HasListener(placed->GetID()));
}

TEST_F(GUIHelperDataTest, NewBoxesCascadeOverTheGraphAndWrap)
{
    // A graph of one inch by one inch makes the cascade wrap after three boxes. Within a run each
    // box sits a quarter inch right of and below the one before; past the edge at 2.0 a new run
    // begins a quarter inch further right, so the runs start at x 1.5, 1.75 and 2.0.
    m_pGraph->SetBounds(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    const GDoublePoint expected[] = {{1.5, 1.5},    {1.75, 1.75}, {2.0, 2.0},
                                     {1.75, 1.625}, {2.0, 1.875}, {2.0, 1.5}};
    // Each pass adds another box and removes none, so the points hold only in this order.
    for (const GDoublePoint& at : expected) {
        const GDoublePoint p = NewBox()->GetBounds().GetTopLeft();
        EXPECT_DOUBLE_EQ(p.x, at.x);
        EXPECT_DOUBLE_EQ(p.y, at.y);
    }
}

TEST_F(GUIHelperDataTest, RangeMarksAtTheEndsInsideTheLimits)
{
    ProbeRangeBox* box = BoxWithRange(1.0, 2.0);
    // (1, 10) at (300, 100), (2, 0) at (500, 500).
    std::vector<GRangeMark> marks = m_pGraph->GetRangeMarks();
    // Each mark is 5 pixels wide and reaches 10 above and below its data point. The start mark
    // extends right from 300 and the end mark left from 500, so both lie within the range.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[0].m_bStart);
    EXPECT_EQ(marks[0].m_Rect, GRect(300, 90, 305, 110));
    EXPECT_EQ(marks[0].m_nBoxID, box->GetID());
    EXPECT_FALSE(marks[1].m_bStart);
    EXPECT_EQ(marks[1].m_Rect, GRect(495, 490, 500, 510));
    // Now the start lies below the x limit of 0 and loses its mark, while the end mark stays. Code
    // that pairs marks must therefore look at m_bStart and not at the position in the list.
    box->SetRangeMin(-1.0);
    marks = m_pGraph->GetRangeMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(marks[0].m_bStart);
}

TEST_F(GUIHelperDataTest, RangeEndPointsNeedAGraph)
{
    ProbeRangeBox* box = BoxWithRange(0.5, 2.5);
    // The rectangle carries two points: left and top are the range start, right and bottom the
    // end. The y values are interpolated between rows: x 0.5 lies halfway from 0 to 10, giving 5,
    // and x 2.5 halfway from 0 to 5, giving 2.5.
    const GDoubleRect ends = box->GetRangeEndPoints();
    EXPECT_DOUBLE_EQ(ends.left, 0.5);
    EXPECT_DOUBLE_EQ(ends.top, 5.0);
    EXPECT_DOUBLE_EQ(ends.right, 2.5);
    EXPECT_DOUBLE_EQ(ends.bottom, 2.5);
    // An ID of 0 cuts the box off from its graph, and the answer falls back to an empty rectangle.
    box->SetSubordinateToID(0);
    EXPECT_EQ(box->GetRangeEndPoints(), GDoubleRect());
}

TEST_F(GUIHelperDataTest, PlacedCentredOffOtherBoxesAndInsideTheGraph)
{
    ProbeRangeBox* first = BoxWithRange(0.0, 1.0);
    ProbeRangeBox* second = BoxWithRange(0.0, 1.0);
    // Only the size of the rectangle counts here, 1 by 0.5; its position is replaced by the centre
    // point.
    first->PlaceCentredAt(GDoubleRect(0.0, 0.0, 1.0, 0.5), GDoublePoint(4.0, 3.0));
    EXPECT_EQ(first->GetBounds(), GDoubleRect(3.5, 2.75, 4.5, 3.25));
    // Off the first box's corner by a quarter inch it would still cover the first box: it goes
    // to the nearest place where it covers none.
    second->PlaceCentredAt(GDoubleRect(0.0, 0.0, 1.0, 0.5), GDoublePoint(4.0, 3.0));
    // The quarter inch to the right is kept, but the top moves down to 3.25, the first box's
    // bottom edge. Touching edges do not count as covering.
    EXPECT_EQ(second->GetBounds(), GDoubleRect(3.75, 3.25, 4.75, 3.75));
    // A box wider than the graph cannot fit. Centred it would span 0 to 8; it is pushed left until
    // its right edge meets the graph's at 7, even though its left edge then lies outside at -1.
    second->PlaceCentredAt(GDoubleRect(0.0, 0.0, 8.0, 0.5), GDoublePoint(4.0, 4.9));
    EXPECT_EQ(second->GetBounds(), GDoubleRect(-1.0, 4.5, 7.0, 5.0));
    // Centred at the origin the box would start at (-0.5, -0.25), so it is moved to the graph's
    // top left corner.
    second->PlaceCentredAt(GDoubleRect(0.0, 0.0, 1.0, 0.5), GDoublePoint(0.0, 0.0));
    EXPECT_EQ(second->GetBounds(), GDoubleRect(1.0, 1.0, 2.0, 1.5));
}

TEST_F(GUIHelperDataTest, SizedToItsLinesKeepingItsTopLeft)
{
    ProbeRangeBox* box = BoxWithRange(0.0, 1.0);
    box->SetBounds(GDoubleRect(2.0, 2.0, 2.5, 2.5));
    box->SetTextLines({"0123456789", "0123456789abcdef"});
    box->RebuildContent(true);
    const GDoubleRect b = box->GetBounds();
    EXPECT_DOUBLE_EQ(b.left, 2.0);
    EXPECT_DOUBLE_EQ(b.top, 2.0);
    // The longest line sets the width: 16 characters at 0.1 inch plus 0.25 of margin. The height
    // is two lines at 0.16 plus 0.1.
    EXPECT_DOUBLE_EQ(b.Width(), 1.85);
    EXPECT_DOUBLE_EQ(b.Height(), 0.42);
    // Not a column trace, or no graph: nothing changes.
    box->SetTraceColumnID(m_pGraph->GetID());
    box->SetBounds(GDoubleRect(2.0, 2.0, 2.5, 2.5));
    box->RebuildContent(true);
    EXPECT_EQ(box->GetBounds(), GDoubleRect(2.0, 2.0, 2.5, 2.5));
}

TEST_F(GUIHelperDataTest, TextThatDoesNotFitGrowsTheBoxBeforeItIsDrawn)
{
    ProbeRangeBox* box = BoxWithRange(0.0, 1.0);
    box->SetTextLines({"a", "b", "c"});
    // At 100 pixels to the inch the box is 30 pixels high, while three lines of 12 need 36.
    box->SetBounds(GDoubleRect(2.0, 2.0, 3.0, 2.3));
    m_Window.m_nTextHeight = 12;
    DrawOn(&m_Canvas, true, [box] { box->OSDraw(); });
    // The pass that finds the text too large just resizes the box; neither text nor lines come
    // from it, so nothing is drawn at the old size.
    EXPECT_TRUE(m_Canvas.CallsNamed("DrawText").empty());
    EXPECT_TRUE(m_Canvas.CallsNamed("LineTo").empty());
    EXPECT_DOUBLE_EQ(box->GetBounds().Height(), 0.36 + 0.1);

    // The height of 0.6 is now ample, which leaves the width as the sole reason to grow: one
    // character at 0.1 plus the 0.25 margin.
    box->SetBounds(GDoubleRect(2.0, 2.0, 2.05, 2.6));
    DrawOn(&m_Canvas, true, [box] { box->OSDraw(); });
    EXPECT_TRUE(m_Canvas.CallsNamed("DrawText").empty());
    EXPECT_DOUBLE_EQ(box->GetBounds().Width(), 0.1 + 0.25);
}

TEST_F(GUIHelperDataTest, DrawsLeaderLineBoxLinesAndCloseBox)
{
    ProbeRangeBox* box = BoxWithRange(1.0, 2.0);
    box->SetTextLines({"one", "two"});
    box->SetBounds(GDoubleRect(4.0, 2.0, 5.0, 2.4));
    DrawOn(&m_Canvas, true, [box] { box->OSDraw(); });
    // Segments keep the drawing order, so the front one shows that the leader line comes first and
    // the box then covers the part that runs under it.
    const std::vector<Platform::CanvasRect> segments = m_Canvas.Segments();
    ASSERT_FALSE(segments.empty());
    // From the data point at x 1 to the box centre (450, 220), before the box.
    EXPECT_EQ(segments.front(), (Platform::CanvasRect{300, 100, 450, 220}));
    EXPECT_EQ(m_Canvas.CallsNamed("FillSolidRect").size(), 1u);
    const std::vector<RecordedCall> texts = m_Canvas.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    // The first four values are the text's rectangle. The box is 40 pixels high and shared by two
    // lines, so the second gets 220 to 240.
    EXPECT_EQ(std::vector<int64_t>(texts[1].values.begin(), texts[1].values.begin() + 4),
              (std::vector<int64_t>{400, 220, 500, 240}));
    // The mask asks for these format bits and lets others be set as well.
    EXPECT_EQ(texts[1].values[4] & 0x25, 0x25);
    EXPECT_EQ(m_Canvas.CallsNamed("Rectangle").size(), 1u);

    // Calls add up on the canvas, so the earlier Rectangle call has to go before its absence when
    // printing can be checked.
    m_Canvas.ClearCalls();
    m_Canvas.SetPrinting(true);
    DrawOn(&m_Canvas, false, [box] { box->OSDraw(); });
    EXPECT_TRUE(m_Canvas.CallsNamed("Rectangle").empty());
}

TEST_F(GUIHelperDataTest, LeaderLineStartsAtAnEndInsideTheLimits)
{
    ProbeRangeBox* box = BoxWithRange(-1.0, 2.0);
    // The start at x -1 is outside the limits, so the line leaves from the end at x 2, which is
    // pixel (500, 500).
    box->SetBounds(GDoubleRect(4.0, 2.0, 5.0, 2.4));
    DrawOn(&m_Canvas, true, [box] { box->OSDrawLeaderLine(); });
    EXPECT_EQ(m_Canvas.Segments(), (std::vector<Platform::CanvasRect>{{500, 500, 450, 220}}));
    m_Canvas.ClearCalls();
    // With the range from -1 to 4 neither end is visible, and no leader line is drawn at all.
    box->SetRangeMax(4.0);
    DrawOn(&m_Canvas, true, [box] { box->OSDrawLeaderLine(); });
    EXPECT_TRUE(m_Canvas.Segments().empty());
}

TEST_F(GUIHelperDataTest, NoticesComputeAndRebuild)
{
    ProbeRangeBox* box = BoxWithRange(0.0, 1.0);
    for (int32_t message : {GCoreMsg::kObjectRestoredFromUndo, GDataMsg::kDataObjectChanged,
                            GDataMsg::kDataObjectChangedData, GGraphMsg::kGraphChange,
                            GTempMsg::kObjectChanged, GGraphMsg::kUpdateHelperDataCalculation}) {
        // Read anew for each message, so that every one must bring exactly one computation of its
        // own.
        const int before = box->m_nComputed;
        EXPECT_EQ(box->Message(message, nullptr), 0);
        EXPECT_EQ(box->m_nComputed, before + 1) << message;
    }
    // Empties the queue of what the messages above may have posted, so index 0 below is the first
    // answer to the next message.
    FlushAsyncMessages();
    box->Message(GDataMsg::kClearAllData, nullptr);
    EXPECT_EQ(PeekAsyncMessage(0).m_nTargetID, box->GetID());
    // Clearing the data is answered through the queue: the box posts a change notice to itself,
    // followed by a refresh.
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GDataMsg::kDataObjectChanged);
    EXPECT_EQ(PeekAsyncMessage(1).m_nMessage, GViewMsg::kRefresh);

    RecordingObject* listener = Listen(box);
    int bounds = 0;
    // The box passes this notice on to its own listeners, once.
    box->Message(GGraphMsg::kGraphDataBoundsChanged, &bounds);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphDataBoundsChanged), 1);
}

TEST_F(GUIHelperDataTest, DeletingItsTraceTagsTheBox)
{
    ProbeRangeBox* box = BoxWithRange(0.0, 1.0);
    // Time is the base column of this box, yet its deletion leaves the box untagged; the trace
    // column's deletion is what counts.
    int32_t other = m_pTime->GetID();
    box->Message(GTempMsg::kDependentObjectDeleted, &other);
    EXPECT_FALSE(box->IsTagged());
    int32_t trace = m_pTemp->GetID();
    box->Message(GTempMsg::kDependentObjectDeleted, &trace);
    EXPECT_TRUE(box->IsTagged());
}

TEST_F(GUIHelperDataTest, CopyAndStream)
{
    ProbeRangeBox* box = BoxWithRange(0.25, 2.75);
    // An ID set by hand shows that copying and streaming carry the number along as it is.
    box->SetBaseColumnID(77);
    box->SetPrecision(5);
    box->SetPrecisionDecimal(true);
    ProbeRangeBox copy;
    box->CopyInto(&copy);
    EXPECT_EQ(copy.GetBaseColumnID(), 77);
    EXPECT_EQ(copy.GetTraceColumnID(), m_pTemp->GetID());
    EXPECT_TRUE(copy.IsRangeSet());
    EXPECT_EQ(copy.GetPrecision(), 5);
    EXPECT_TRUE(copy.GetPrecisionDecimal());

    const std::string text = WriteDocumentText([box](std::ostream& out) { box->WriteToXMBL(out); });
    EXPECT_NE(text.find("<GUIHelperRangeMin>0.25</GUIHelperRangeMin>"), std::string::npos) << text;
    EXPECT_NE(text.find("<GUIHelperPrecisionDecimal>1</GUIHelperPrecisionDecimal>"),
              std::string::npos);
    ProbeRangeBox read;
    // The appended end tag gives the reader a close to stop at after the written elements.
    DocumentTextReader reader(text + "</x>");
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetRangeMin(), 0.25);
    EXPECT_EQ(read.GetRangeMax(), 2.75);
    EXPECT_EQ(read.GetBaseColumnID(), 77);
    EXPECT_EQ(read.GetPrecision(), 5);
    EXPECT_TRUE(read.GetPrecisionDecimal());
    // The limits come back from the stream but the flag does not, unlike in the copy above, where
    // it is set.
    EXPECT_FALSE(read.IsRangeSet());
    EXPECT_EQ(read.GetBroadcastingCounter(), 1);

    const struct {
        const char* text;
        bool decimal;
    } kinds[] = {{"1", true}, {"2", false}, {"0", false}, {"x", false}, {" 1 ", true}};
    // Text that is exactly 1 after trimming means true; another number or a word means false. The
    // same box is reused, so the 2 has to overwrite true and the last entry has to overwrite
    // false.
    for (const auto& kind : kinds) {
        DocumentTextReader one(std::string(kind.text) + "</GUIHelperPrecisionDecimal>");
        EXPECT_TRUE(read.ReadElement(one.Reader(), GXMBLTag::kGUIHelperPrecisionDecimal));
        EXPECT_EQ(read.GetPrecisionDecimal(), kind.decimal) << kind.text;
    }
    DocumentTextReader damaged("nan</GUIHelperRangeMin>");
    // A value that is not a number still counts as a handled element, but the range start keeps
    // the 0.25 read before.
    EXPECT_TRUE(read.ReadElement(damaged.Reader(), GXMBLTag::kGUIHelperRangeMin));
    EXPECT_EQ(read.GetRangeMin(), 0.25);
}

TEST_F(GUIHelperDataTest, DumpListsTheLinesRangeAndPrecision)
{
    ProbeRangeBox* box = BoxWithRange(0.5, 2.5);
    box->SetTextLines({"Integral: 3"});
    DebugSinkRecorder sink;
    box->Message(GCoreMsg::kDebugTrace, nullptr);
    ASSERT_GE(sink.m_DebugOutput.size(), 2u);
    // The box's lines come out just before the range, so the two are taken from the end and
    // whatever is traced ahead of them does not matter.
    const std::string& lines = sink.m_DebugOutput[sink.m_DebugOutput.size() - 2];
    const std::string& range = sink.m_DebugOutput.back();
    EXPECT_EQ(lines, "    Integral: 3\n");
    EXPECT_EQ(
        range.rfind(
            "    min: 0.5 max: 2.5 TraceColumnID: " + std::to_string(m_pTemp->GetID()) + "\n", 0),
        0u)
        << range;
    EXPECT_NE(range.find(" Precision 3 Prec Decimal? 0\n"), std::string::npos) << range;
}

TEST_F(GUIHelperDataTest, CopyingFromAnotherKindCopiesTheBoxPartAndReports)
{
    ProbeRangeBox box;
    DebugSinkRecorder sink;
    box.CopyFrom(nullptr);
    EXPECT_EQ(sink.m_Assertions.size(), 1u);
    auto* graphAsSource = static_cast<GStdObject*>(m_pGraph);
    // A graph is no range box: its bounds are taken over, the trace ID stays 0, and at least one
    // more assertion is reported.
    box.CopyFrom(graphAsSource);
    EXPECT_GE(sink.m_Assertions.size(), 2u);
    EXPECT_EQ(box.GetBounds(), m_pGraph->GetBounds());
    EXPECT_EQ(box.GetTraceColumnID(), 0);
}
