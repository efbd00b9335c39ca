// The cartesian graph's mouse: held axis arrows scrolling on the view's graph timer (ticked by
// hand), the tick-band stretch, the selection drag, and the area cursors, all on the areas a
// drawing with set text sizes recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GViewTimers.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/PageObjects/GHitCode.h"
#include "Resources/StringIDs.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingInPlaceEditorHost.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

// Drives a cartesian graph through synthetic mouse events and checks the limits, selection,
// dialogs, cursors, limit editor and context menu that result. A graph is first drawn onto a
// recording canvas, because the drawing is what stores the rectangles of its labels, arrows, bands
// and titles, and the tests then aim at the centres or edges of those rectangles. Most events go
// straight to the graph, while the double click and the right click go through the page. The
// fixture swaps the global view timers for a set that moves only when told to, so scrolling by a
// held arrow happens in countable steps. The limit editor tests add a second drawing after the
// click, since the editor opens only then.
class HandTickedTimers : public GViewTimers {
public:
    void SetTimerTarget(int32_t id, GViewTimerTarget* target) override
    {
        // Targets for other timer ids are dropped, so m_pTarget tells only who listens to the
        // graph timer, and null means that the graph has let go of it.
        if (id == kGraphTimer)
            m_pTarget = target;
    }
    // Starting another timer leaves the flag as it was; without the second operand it would clear
    // a running graph timer.
    void StartTimer(int32_t id) override { m_bRunning = id == kGraphTimer || m_bRunning; }
    void KillTimer(int32_t id) override { m_bRunning = m_bRunning && id != kGraphTimer; }
    // Stands for one timer period. It does nothing once the timer is killed or the target is
    // cleared, so a test may tick after the release to show that nothing moves any more.
    void Tick()
    {
        if (m_bRunning && m_pTarget != nullptr)
            m_pTarget->OnViewTimer(kGraphTimer);
    }

    GViewTimerTarget* m_pTarget = nullptr;
    bool m_bRunning = false;
};

// The left button is set whatever the message, so moves, releases, cursor queries and even the
// right click carry it too.
GMouseEvent At(int32_t x, int32_t y)
{
    GMouseEvent event;
    event.m_bLeftButton = true;
    event.m_nX = x;
    event.m_nY = y;
    return event;
}

}  // namespace

class CartesianMouseTest : public CartesianGraphFixture {
protected:
    // The fixed pixel numbers in the tests rest on this set-up: the scale of 100, the origin at 0,
    // 10-unit characters and 20-unit text. Changing one of them moves the plot and the areas round
    // it. The base set-up runs first because Page() is used here.
    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        GDrawing::InitializeScreen();
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 8.5, 11.0));
        m_pOldTimers = SetViewTimers(&m_Timers);
        m_Canvas.SetCharacterWidth(10);
        m_Canvas.SetTextHeight(20);
    }
    // The global timers must stop pointing at m_Timers before this fixture, which owns it, is
    // destroyed.
    void TearDown() override
    {
        SetViewTimers(m_pOldTimers);
        CartesianGraphFixture::TearDown();
    }

    // The graph of the layout example: (1, 1)-(6, 5) in, x 0..10, y 0..100, drawn once so that
    // its areas are known (plot 181, 115, 580, 416).
    GUIGraphCartesian* DrawnGraph()
    {
        GUIGraphCartesian* graph = AddGraph();
        if (graph->GetCartesianOSData() == nullptr)
            graph->OSInitialize();
        graph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
        graph->SetXAutoscaleMode(kAutoscaleManual);
        graph->SetYAutoscaleMode(kAutoscaleManual);
        graph->SetShowCursorStatus(true);
        graph->SetLimits(GDoubleRect(0.0, 0.0, 10.0, 100.0));
        Redraw(graph);
        return graph;
    }
    // Records the areas afresh. The drawing must count as one for the screen, since otherwise the
    // arrows get empty rectangles. The canvas is taken from the page again afterwards, so mouse
    // events between drawings find none set.
    void Redraw(GUIGraphCartesian* graph)
    {
        Page()->SetCDC(&m_Canvas);
        Page()->SetDrawingForScreen(true);
        graph->OSDraw();
        Page()->SetCDC(nullptr);
    }
    static void Mouse(GUIGraphCartesian* graph, int32_t message, int32_t x, int32_t y)
    {
        GMouseEvent event = At(x, y);
        graph->OSMouse(message, &event);
    }
    static Platform::CanvasPoint Centre(const Platform::CanvasRect& r)
    {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    HandTickedTimers m_Timers;
    GViewTimers* m_pOldTimers = nullptr;
    RecordingCanvas m_Canvas;
};

TEST_F(CartesianMouseTest, AHeldArrowScrollsAtOnceThenOnEveryTickUntilReleased)
{
    GUIGraphCartesian* graph = DrawnGraph();
    const Platform::CanvasPoint arrow = Centre(graph->GetCartesianOSData()->m_Arrows[0]);
    ASSERT_EQ(graph->HitTestArea(arrow.x, arrow.y), kHitXLeftArrow);
    Mouse(graph, GViewMsg::kButtonDown, arrow.x, arrow.y);
    // The minimum started at 0, so its negative after the press is the length of one scroll step.
    // The test needs no fixed step size this way.
    const double step = -graph->GetXMin();
    EXPECT_GT(step, 0.0);
    EXPECT_NEAR(graph->GetXMax(), 10.0 - step, 1e-9);
    for (int i = 0; i < 3; ++i)
        m_Timers.Tick();
    // One step from the press and three from the ticks make four.
    EXPECT_NEAR(graph->GetXMin(), -4 * step, 1e-9);
    Mouse(graph, GViewMsg::kButtonUp, arrow.x, arrow.y);
    EXPECT_FALSE(m_Timers.m_bRunning);
    EXPECT_EQ(m_Timers.m_pTarget, nullptr);
    m_Timers.Tick();
    EXPECT_NEAR(graph->GetXMin(), -4 * step, 1e-9);
}

// The button is never released here, so only the graph's deletion can stop the timer. A target
// left behind would be a dangling pointer at the next tick. The graph pointer must not be used
// after the tagged children are deleted.
TEST_F(CartesianMouseTest, DeletingAGraphWhileItsArrowIsHeldStopsTheTimer)
{
    GUIGraphCartesian* graph = DrawnGraph();
    const Platform::CanvasPoint arrow = Centre(graph->GetCartesianOSData()->m_Arrows[3]);
    Mouse(graph, GViewMsg::kButtonDown, arrow.x, arrow.y);
    ASSERT_TRUE(m_Timers.m_bRunning);
    bool tagged = true;
    graph->Message(GCoreMsg::kSetTag, &tagged);
    Page()->DeleteTaggedChildren();
    EXPECT_FALSE(m_Timers.m_bRunning);
    EXPECT_EQ(m_Timers.m_pTarget, nullptr);
}

// The value under the press follows the mouse while the minimum stays put, so the new maximum is
// 10 times the pressed distance from the plot's left edge over the present one. The press at 381
// is 200 pixels from 181; at 281 the distance is 100, which gives 10 * 200 / 100 = 20.
TEST_F(CartesianMouseTest, DraggingInTheXTickBandStretchesTheAxisFromItsMinimum)
{
    GUIGraphCartesian* graph = DrawnGraph();
    Mouse(graph, GViewMsg::kButtonDown, 381, 420);
    // At the plot's left edge the distance is 0 and the ratio has no value, so the limit has to
    // stay at 10.
    Mouse(graph, GViewMsg::kMouseMove, 181, 420);
    EXPECT_DOUBLE_EQ(graph->GetXMax(), 10.0);
    Mouse(graph, GViewMsg::kMouseMove, 281, 420);
    EXPECT_NEAR(graph->GetXMax(), 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(graph->GetXMin(), 0.0);
    // The stretch changes the limits without adding a zoom level.
    EXPECT_EQ(graph->GetZoomDepth(), 0);
    Mouse(graph, GViewMsg::kButtonUp, 281, 420);
    // The release ended the drag, so this move must not bring the maximum back to 10.
    Mouse(graph, GViewMsg::kMouseMove, 381, 420);
    EXPECT_NEAR(graph->GetXMax(), 20.0, 1e-9);
}

TEST_F(CartesianMouseTest, DraggingInThePlotSelectsFromThePressToTheRelease)
{
    GUIGraphCartesian* graph = DrawnGraph();
    const GDoublePoint from = graph->PixelToValue(221, 200, false);
    const GDoublePoint to = graph->PixelToValue(400, 300, false);
    Mouse(graph, GViewMsg::kButtonDown, 221, 200);
    EXPECT_FALSE(graph->HasSelection());
    Mouse(graph, GViewMsg::kMouseMove, 300, 250);
    Mouse(graph, GViewMsg::kButtonUp, 400, 300);
    ASSERT_TRUE(graph->HasSelection());
    const GDoubleRect s = graph->GetSelectionRect();
    // The rectangle's sides may come in either order, hence min and max. Pixels grow downwards and
    // values upwards, so the press at y 200 gives the larger y value and the release at 300 the
    // smaller.
    EXPECT_NEAR(std::min(s.left, s.right), from.x, 1e-9);
    EXPECT_NEAR(std::max(s.left, s.right), to.x, 1e-9);
    EXPECT_NEAR(std::min(s.top, s.bottom), to.y, 1e-9);
    EXPECT_NEAR(std::max(s.top, s.bottom), from.y, 1e-9);
}

TEST_F(CartesianMouseTest, AxisTitlesOpenTheirAxisDialogsAndADoubleClickTheSheet)
{
    ScriptedDialogRunner dialogs;
    dialogs.m_EditXAxis = [](GXAxisOptions& x) {
        x.minimum = 2.0;
        x.maximum = 8.0;
    };
    dialogs.m_EditYAxis = [](GYAxisOptions& y) { y.maximum = 50.0; };
    dialogs.m_EditCartesianGraph = [](GCartesianGraphOptions& options) {
        options.graph.barGraph = true;
    };
    GUIGraphCartesian* graph = DrawnGraph();
    const GCartesianOSData* os = graph->GetCartesianOSData();
    const Platform::CanvasPoint xTitle = Centre(os->m_XTitle);
    const Platform::CanvasPoint yTitle = Centre(os->m_YTitle);
    ASSERT_EQ(graph->HitTestArea(xTitle.x, xTitle.y), kHitXTitle);
    ASSERT_EQ(graph->HitTestArea(yTitle.x, yTitle.y), kHitYTitle);

    // A graph hosted in a dialog's button opens nothing.
    graph->SetHostedInButton(true);
    Mouse(graph, GViewMsg::kButtonDown, xTitle.x, xTitle.y);
    EXPECT_TRUE(dialogs.m_FrontEndDialogs.empty());
    graph->SetHostedInButton(false);

    Mouse(graph, GViewMsg::kButtonDown, xTitle.x, xTitle.y);
    Mouse(graph, GViewMsg::kButtonUp, xTitle.x, xTitle.y);
    // This press has no release, yet its dialog is expected below: the titles act on the press.
    Mouse(graph, GViewMsg::kButtonDown, yTitle.x, yTitle.y);
    EXPECT_EQ(dialogs.m_FrontEndDialogs,
              (std::vector<std::string>{"XAxisOptions", "YAxisOptions"}));
    EXPECT_EQ(graph->GetXRange(), (GValueRange{2.0, 8.0}));
    EXPECT_DOUBLE_EQ(graph->GetYMax(), 50.0);

    // A double click on the axis titles, labels or arrows leaves it to their presses; elsewhere
    // it opens the graph's options sheet through the page.
    dialogs.m_FrontEndDialogs.clear();
    const Platform::CanvasPoint arrow = Centre(os->m_Arrows[0]);
    const Platform::CanvasPoint label = Centre(os->m_Labels[0]);
    for (const Platform::CanvasPoint& p : {xTitle, yTitle, arrow, label})
        graph->EditOptions(p.x, p.y);
    EXPECT_TRUE(dialogs.m_FrontEndDialogs.empty());
    GMouseEvent click = At(300, 250);
    Page()->OSMouse(GViewMsg::kButtonDoubleClick, &click);
    EXPECT_EQ(dialogs.m_FrontEndDialogs, (std::vector<std::string>{"CartesianGraphOptions"}));
    EXPECT_TRUE(graph->GetBarGraph());
}

// The hit code is the same for every case, so the position alone decides the cursor. The arrows
// run left, right, down, up, and the last two have their cursor numbers the other way round, 33
// before 32.
TEST_F(CartesianMouseTest, EachAreaHasItsCursor)
{
    GUIGraphCartesian* graph = DrawnGraph();
    const GCartesianOSData* os = graph->GetCartesianOSData();
    struct Case {
        Platform::CanvasRect rect;
        int32_t cursor;
    };
    const Case cases[] = {
        {os->m_Labels[0], 8},  {os->m_Arrows[0], 30}, {os->m_Arrows[1], 31}, {os->m_Arrows[2], 33},
        {os->m_Arrows[3], 32}, {os->m_XTickBand, 23}, {os->m_YTickBand, 24}, {os->m_XTitle, 27},
        {os->m_YTitle, 28},    {os->m_Plot, 7},
    };
    for (const Case& c : cases) {
        const Platform::CanvasPoint p = Centre(c.rect);
        GMouseEvent event = At(p.x, p.y);
        EXPECT_EQ(graph->GetCursorType(GHitCode::kInterior, &event), c.cursor) << p.x << "," << p.y;
    }
}

class CartesianLimitEditorTest : public CartesianMouseTest {
protected:
    // The drawn graph with a number base column, its editor opened on the end label.
    GUIGraphCartesian* EditedGraph(int32_t area)
    {
        GUIGraphCartesian* graph = DrawnGraph();
        GDataSet* run = m_Build.Set("Run");
        GColumn* x = m_Build.Column(run, "X", {1.0, 2.0});
        GColumn* y = m_Build.Column(run, "Y", {3.0, 4.0});
        graph->SetBaseColumnID(x->GetID(), true);
        graph->SetTraces({{x->GetID(), y->GetID()}}, true);
        graph->SetLimits(GDoubleRect(0.0, 0.0, 10.0, 100.0));
        Redraw(graph);
        const Platform::CanvasRect label = graph->GetCartesianOSData()->m_Labels[area - 1];
        Mouse(graph, GViewMsg::kButtonDown, label.right - 3, (label.top + label.bottom) / 2);
        Mouse(graph, GViewMsg::kButtonUp, label.right - 3, (label.top + label.bottom) / 2);
        Redraw(graph);
        return graph;
    }
    // Replaces the whole text, then sends the key: 13 is Enter, 9 Tab and 27 Escape. With no open
    // editor the assertion leaves only this helper, and the calling test runs on.
    void TypeAndPress(const std::string& text, int32_t key)
    {
        FakeInPlaceEditor* editor = m_Host.GetOpenEditor();
        ASSERT_NE(editor, nullptr);
        editor->GetDocument().SetText(text);
        editor->PressKey(key);
    }

    RecordingInPlaceEditorHost m_Host;
    FakeMessageBoxes m_Boxes;
};

TEST_F(CartesianLimitEditorTest, TheEditorOpensAtTheNextDrawingAndEnterSetsTheLimit)
{
    GUIGraphCartesian* graph = EditedGraph(kHitXMaxLabel);
    FakeInPlaceEditor* editor = m_Host.GetOpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_Spec.m_nJustify, 2);
    EXPECT_EQ(editor->GetDocument().GetText(), "10");
    // The whole text starts out selected.
    EXPECT_EQ(editor->GetDocument().GetSelectedText(), "10");
    TypeAndPress("20", 13);
    EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
    EXPECT_DOUBLE_EQ(graph->GetXMax(), 20.0);
    EXPECT_EQ(graph->GetZoomDepth(), 0);
}

TEST_F(CartesianLimitEditorTest, TypedLimitsAreCheckedBeforeTheyAreSet)
{
    const std::string equal = LoadResourceString(GStringID::kStringAxisLimitsEqual);
    const std::string reverse = LoadResourceString(GStringID::kReverseAxis);
    struct Case {
        int32_t area;
        std::string text;
        std::vector<Platform::MessageBoxAnswer> answers;
        std::vector<std::string> shown;
        double xMin, xMax;
    };
    // The limits start at 0 and 10. Text that is no number gets the same message as a minimum
    // equal to the maximum, and both leave the limits alone. A maximum of -5 lies below the
    // minimum of 0, so the user is asked: No keeps 10, Yes gives the reversed axis 0 to -5.
    // Entering the maximum it already has raises no message.
    const Case cases[] = {
        {kHitXMinLabel, "abc", {Platform::MessageBoxAnswer::OK}, {equal}, 0.0, 10.0},
        {kHitXMinLabel, "10", {Platform::MessageBoxAnswer::OK}, {equal}, 0.0, 10.0},
        {kHitXMinLabel, "-5", {}, {}, -5.0, 10.0},
        {kHitXMaxLabel, "-5", {Platform::MessageBoxAnswer::No}, {reverse}, 0.0, 10.0},
        {kHitXMaxLabel, "-5", {Platform::MessageBoxAnswer::Yes}, {reverse}, 0.0, -5.0},
        {kHitXMaxLabel, "10", {}, {}, 0.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh boxes for each case, so that the texts shown are compared with that case's alone.
        FakeMessageBoxes boxes;
        for (Platform::MessageBoxAnswer answer : c.answers)
            boxes.Expect(answer);
        GUIGraphCartesian* graph = EditedGraph(c.area);
        TypeAndPress(c.text, 13);
        EXPECT_EQ(boxes.ShownTexts(), c.shown);
        EXPECT_DOUBLE_EQ(graph->GetXMin(), c.xMin);
        EXPECT_DOUBLE_EQ(graph->GetXMax(), c.xMax);
    }
}

TEST_F(CartesianLimitEditorTest, TabMovesRoundTheEndsAndEscapeKeepsTheLimit)
{
    GUIGraphCartesian* graph = EditedGraph(kHitXMinLabel);
    // The order in which Tab visits the ends, starting from x min: x max, y max, y min and back to
    // x min.
    const std::vector<std::string> texts = {graph->GetXMaxText(), graph->GetYMaxText(),
                                            graph->GetYMinText(), graph->GetXMinText()};
    for (const std::string& expected : texts) {
        // Each editor gets its own text back, so the limits do not change and the texts collected
        // above stay right for the whole round.
        TypeAndPress(m_Host.GetOpenEditor()->GetDocument().GetText(), 9);
        EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
        // Tab closes the editor at once, but the next one appears only with a drawing.
        Redraw(graph);
        ASSERT_NE(m_Host.GetOpenEditor(), nullptr);
        EXPECT_EQ(m_Host.GetOpenEditor()->GetDocument().GetText(), expected);
    }
    // The round ended on x min, so this 5 would become the minimum if Escape accepted it.
    TypeAndPress("5", 27);
    EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
    EXPECT_DOUBLE_EQ(graph->GetXMin(), 0.0);
}

TEST_F(CartesianMouseTest, ARightClickAnswersTheMenuWithTheGraphsColumns)
{
    GUIGraphCartesian* graph = DrawnGraph();
    GDataSet* run = m_Build.Set("Run");
    GColumn* x = m_Build.Column(run, "X", {1.0});
    std::vector<GTracePair> traces;
    // The base column comes first and once, though all 21 traces name it, followed by the trace
    // columns in their order: 22 ids in all.
    std::vector<int32_t> expected = {x->GetID()};
    for (int i = 0; i < 21; ++i) {
        GColumn* y = m_Build.Column(run, "Y" + std::to_string(i), {2.0});
        traces.push_back({x->GetID(), y->GetID()});
        expected.push_back(y->GetID());
    }
    graph->SetBaseColumnID(x->GetID(), true);
    graph->SetTraces(traces, true);
    GMouseEvent event = At(300, 250);
    Page()->OSMouse(GViewMsg::kAlternateButtonDown, &event);
    // The page hands the menu back inside the event, so the event has to outlive this reference.
    const std::vector<GPopupMenuItem>& items = event.m_ContextMenu;
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.front().m_Text, "Cartesian &Graph Options...");
    EXPECT_EQ(items.front().m_nCommandID, 2097);
    EXPECT_TRUE(items[1].m_bColumnMenu);
    EXPECT_EQ(items[1].m_ColumnIDs, expected);
    EXPECT_EQ(items.back().m_Text, "Help...");
    EXPECT_EQ(items.back().m_nCommandID, 2205);
}
