/*
 * Drives in-place editing on a histogram graph through simulated clicks and keys, and checks the
 * resulting limits, bins, message boxes and undo steps. A click marks a part for editing and the
 * next paint opens the editor, so Open sends the mouse message, draws, and then asks the host for
 * the editor. Enter sets the text and presses the key that accepts, moves on or discards. Click
 * positions come from the graph's own OS record. An expected message box answer has to be queued
 * before the key press that raises the box.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GHistogramOSData.h"
#include "Platform/MessageBoxes.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingInPlaceEditorHost.h"

using Platform::CanvasRect;
using Platform::MessageBoxAnswer;

namespace {

constexpr int32_t kTab = 9;
constexpr int32_t kEnter = 13;
constexpr int32_t kEscape = 27;

GMouseEvent At(int32_t x, int32_t y)
{
    GMouseEvent event;
    event.m_nX = x;
    event.m_nY = y;
    event.m_bLeftButton = true;
    return event;
}

int32_t CentreX(const CanvasRect& r) { return (r.left + r.right) / 2; }
int32_t CentreY(const CanvasRect& r) { return (r.top + r.bottom) / 2; }

// A graph at (1, 1, 6, 5) inches over X {1, 2, 2, 3}, text 10 pixels a character and 20 high.
class GUIGraphHistogramEditTest : public HistogramGraphFixture {
protected:
    // The base set-up has to run first, since the column and the graph need its document. The
    // column is added before the graph because a new graph counts the only numeric column it
    // finds.
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Canvas.SetCharacterWidth(10);
        m_Canvas.SetTextExtent("Test string", {110, 20});
        m_Build.Column(m_Build.Set("Run"), "X", {1.0, 2.0, 2.0, 3.0});
        m_pGraph = NewGraph();
        m_pGraph->SetBounds(GDoubleRect(1.0, 1.0, 6.0, 5.0));
        Draw();
    }
    // Detaches the canvas before the base class tears the document down, so that the page holds no
    // pointer to m_Canvas while its objects go away.
    void TearDown() override
    {
        Brain()->GetCurrentPage()->SetCDC(nullptr);
        HistogramGraphFixture::TearDown();
    }
    // Lends the canvas to the page for a single paint and takes it back at once. A test that needs
    // a pending editor to open has to call this itself.
    void Draw()
    {
        Brain()->GetCurrentPage()->SetCDC(&m_Canvas);
        m_pGraph->OSDraw();
        Brain()->GetCurrentPage()->SetCDC(nullptr);
    }
    const GHistogramOSData& OS() const { return *m_pGraph->GetOSRecord(); }
    // Clicks the part and paints, which opens the editor.
    FakeInPlaceEditor* Open(const CanvasRect& part)
    {
        // The centre is worked out before the repaint, because callers pass references into the OS
        // record, which painting may update.
        GMouseEvent event = At(CentreX(part), CentreY(part));
        m_pGraph->Message(GViewMsg::kButtonDown, &event);
        Draw();
        return m_Host.GetOpenEditor();
    }
    // Replaces the editor's text and presses the key.
    void Enter(FakeInPlaceEditor* editor, const std::string& text, int32_t key = kEnter)
    {
        editor->GetDocument().SetText(text);
        editor->PressKey(key);
    }
    // Texts of the recorded boxes, oldest first, so back() is the latest one; calling back() needs
    // at least one box shown.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const Platform::MessageBoxRequest& request : m_Fakes.m_Boxes.Shown())
            texts.push_back(request.text);
        return texts;
    }

    RecordingCanvas m_Canvas;
    RecordingInPlaceEditorHost m_Host;
    GUIGraphHistogram* m_pGraph = nullptr;
};

}  // namespace

TEST_F(GUIGraphHistogramEditTest, TheBinSizeBoxOpensAnEditorThatRebins)
{
    EXPECT_EQ(m_pGraph->HitTestPart(CentreX(OS().m_BinSizeBox), CentreY(OS().m_BinSizeBox)),
              kHistogramEditBinSize);
    FakeInPlaceEditor* editor = Open(OS().m_BinSizeBox);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_Kind, FakeInPlaceEditor::Kind::Line);
    // The box (110, 470, 190, 490) grown by 2, 20 pixels high.
    EXPECT_EQ(editor->m_Spec.m_Rect, (Platform::CanvasRect{108, 468, 192, 488}));
    EXPECT_EQ(editor->GetDocument().GetText(), "1");
    EXPECT_EQ(editor->GetDocument().GetSelectedText(), "1");
    EXPECT_GE(editor->m_nFocusCount, 1);

    const int32_t steps = GetUndoStackSize();
    Enter(editor, "0.5");
    EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
    EXPECT_EQ(m_pGraph->GetBaseStep(), 0.5);
    EXPECT_EQ(m_pGraph->GetBinStart(), 0.5);
    // The start stays 0.5, so edges fall on 0.5, 1.0, 1.5 and so on. The value 1 gives (1 - 0.5) /
    // 0.5 = 1 and the edge 0.5 + 1 * 0.5 = 1.0; the value 3 gives 5 and the edge 3.0. The empty
    // bin at 0.5 is not listed.
    EXPECT_EQ(Bins(m_pGraph), (std::vector<double>{1.0, 1.5, 2.0, 2.5, 3.0}));
    EXPECT_EQ(m_pGraph->GetAxisLimits().right, 3.5);  // autoscaled: last bin + size
    EXPECT_EQ(GetUndoStackSize(), steps + 1);

    // The unchanged text records nothing.
    Enter(Open(OS().m_BinSizeBox), "0.5");
    EXPECT_EQ(GetUndoStackSize(), steps + 1);

    // Undo brings the size and the bins back.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(m_pGraph->GetBaseStep(), 1.0);
    EXPECT_EQ(Bins(m_pGraph), (std::vector<double>{0.5, 1.5, 2.5}));
}

// Checks that a refused value leaves the bin size and the limits alone. Text that is not a number
// gets the bin size message in the size box, but the equal-limits message in the editor of a
// limit.
TEST_F(GUIGraphHistogramEditTest, TypedValuesThatCannotBeLimitsAreRefused)
{
    const std::string badSize = "Bin Size must be a positive number. Please re-enter.";
    const std::string sameLimits = "The Axis Min and Max cannot be the same.";
    struct Case {
        int32_t part;
        std::string text;
        std::string message;
    };
    const Case cases[] = {{kHistogramEditBinSize, "0", badSize},
                          {kHistogramEditBinSize, "-2", badSize},
                          {kHistogramEditBinSize, "abc", badSize},
                          {kHistogramEditBinMin, "abc", sameLimits},
                          {kHistogramEditCountsMax, "abc", sameLimits}};
    for (const Case& c : cases) {
        const GDoubleRect limits = m_pGraph->GetAxisLimits();
        const double size = m_pGraph->GetBaseStep();
        const CanvasRect part = c.part == kHistogramEditBinSize  ? OS().m_BinSizeBox
                                : c.part == kHistogramEditBinMin ? OS().m_BinMinLabel
                                                                 : OS().m_CountsMaxLabel;
        FakeInPlaceEditor* editor = Open(part);
        ASSERT_NE(editor, nullptr) << c.text;
        m_Fakes.m_Boxes.Expect(MessageBoxAnswer::OK);
        Enter(editor, c.text);
        EXPECT_EQ(BoxTexts().back(), c.message) << c.text;
        EXPECT_EQ(m_pGraph->GetBaseStep(), size);
        EXPECT_EQ(m_pGraph->GetAxisLimits(), limits);
        // A refused bin size keeps its editor open for a correction; Escape leaves it.
        if (c.part == kHistogramEditBinSize) {
            ASSERT_EQ(m_Host.GetOpenEditor(), editor) << c.text;
            // Closes the refused editor so that the next case's click starts a new one.
            editor->PressKey(kEscape);
        }
    }
    // A limit typed equal to the other one.
    FakeInPlaceEditor* editor = Open(OS().m_BinMinLabel);
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::OK);
    Enter(editor, m_pGraph->GetBinMaxText());
    EXPECT_EQ(BoxTexts().back(), sameLimits);
}

// A bin size beyond what a number keeps, or one laying more bins over the data than a histogram
// counts, is refused once with the reason; the editor stays open on it, and a correction typed
// there is taken as one step.
TEST_F(GUIGraphHistogramEditTest, ARefusedBinSizeKeepsTheEditorOpenForACorrection)
{
    const std::string badSize = "Bin Size must be a positive number. Please re-enter.";
    const std::string tooMany = "A histogram with this bin size would have more than 100000 bins "
                                "and is not calculated.  Choose a larger bin size.";
    // The first two sizes are refused as numbers. The third is a usable number, but the data run
    // from 1 to 3, and 2 / 0.0000001 is 20 million bins. It is tried with Enter and with Tab,
    // since Tab must not walk on to the next part while the text is refused.
    const struct {
        const char* text;
        int32_t key;
        std::string message;
    } cases[] = {{"1e-35", kEnter, badSize},
                 {"1e30", kEnter, badSize},
                 {"0.0000001", kEnter, tooMany},
                 {"0.0000001", kTab, tooMany}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int32_t steps = GetUndoStackSize();
        const std::vector<double> bins = Bins(m_pGraph);
        FakeInPlaceEditor* editor = Open(OS().m_BinSizeBox);
        ASSERT_NE(editor, nullptr);
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(MessageBoxAnswer::OK);
        Enter(editor, c.text, c.key);
        // Lets posted messages run, so a second box or a late close of the editor would show up in
        // the checks that follow.
        DeliverPosted();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
        ASSERT_EQ(m_Host.GetOpenEditor(), editor);
        EXPECT_EQ(editor->GetDocument().GetSelectedText(), c.text);
        EXPECT_EQ(m_pGraph->GetBaseStep(), 1.0);
        EXPECT_EQ(Bins(m_pGraph), bins);
        EXPECT_EQ(GetUndoStackSize(), steps);

        Enter(editor, "0.5");
        DeliverPosted();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
        EXPECT_EQ(m_pGraph->GetBaseStep(), 0.5);
        EXPECT_EQ(GetUndoStackSize(), steps + 1);
        // Also brings the size back to 1.0, which the next case takes as its starting point.
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        EXPECT_EQ(m_pGraph->GetBaseStep(), 1.0);
    }
}

// A max of -10 lies below the current min, so accepting it would turn the axis round, and the
// graph asks first. No leaves the max as it was; Yes stores -10 as the right limit and keeps the
// min on the left, so left is then greater than right.
TEST_F(GUIGraphHistogramEditTest, ReversingAnAxisNeedsTheUsersYes)
{
    const double min = m_pGraph->GetAxisLimits().left;
    const double max = m_pGraph->GetAxisLimits().right;
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::No);
    Enter(Open(OS().m_BinMaxLabel), "-10");
    EXPECT_EQ(BoxTexts().back(), "The axis direction will be reversed.  Do you want to continue?");
    EXPECT_EQ(m_pGraph->GetAxisLimits().right, max);
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::Yes);
    Enter(Open(OS().m_BinMaxLabel), "-10");
    EXPECT_EQ(m_pGraph->GetAxisLimits().right, -10.0);
    EXPECT_EQ(m_pGraph->GetAxisLimits().left, min);
    // A plain new counts max holds, whatever the scaling mode, until the next autoscale.
    Enter(Open(OS().m_CountsMaxLabel), "50");
    // The typed value is stored without switching the axis to manual: the mode checked next is
    // still the autoscale one.
    EXPECT_EQ(m_pGraph->GetAxisLimits().top, 50.0);
    EXPECT_EQ(m_pGraph->GetCountsAxisScaling(), kHistogramAutoscaleFrom0);
}

// Five Tabs from the bin min visit the parts in the order 1, 5, 3, 4, 2 and come back to 1. Each
// Tab closes the current editor and leaves a pending edit; the next editor appears with the
// following paint.
TEST_F(GUIGraphHistogramEditTest, TabWalksThePartsAndEscapeDiscards)
{
    FakeInPlaceEditor* editor = Open(OS().m_BinMinLabel);
    ASSERT_NE(editor, nullptr);
    std::vector<int32_t> parts{OS().m_nEditedPart};
    for (int i = 0; i < 5; ++i) {
        m_Host.GetOpenEditor()->PressKey(kTab);
        EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
        EXPECT_TRUE(OS().m_bPendingEdit);
        Draw();
        ASSERT_NE(m_Host.GetOpenEditor(), nullptr);
        parts.push_back(OS().m_nEditedPart);
    }
    EXPECT_EQ(parts, (std::vector<int32_t>{1, 5, 3, 4, 2, 1}));
    // The bin max editor is right-aligned.
    m_Host.GetOpenEditor()->PressKey(kEscape);
    editor = Open(OS().m_BinMaxLabel);
    EXPECT_EQ(editor->m_Spec.m_nJustify, 2);
    EXPECT_LE(std::abs(editor->m_Spec.m_Rect.right - editor->m_Spec.m_Rect.left), 70);

    const double size = m_pGraph->GetBaseStep();
    // The bin max editor has had no key yet. The click on the bin size box leaves it with its text
    // untouched, and the equal count at the end shows that this adds no step either.
    const int32_t steps = GetUndoStackSize();
    Enter(Open(OS().m_BinSizeBox), "7", kEscape);
    EXPECT_EQ(m_Host.GetOpenEditor(), nullptr);
    EXPECT_EQ(m_pGraph->GetBaseStep(), size);
    EXPECT_EQ(GetUndoStackSize(), steps);
}

TEST_F(GUIGraphHistogramEditTest, CursorsAndTheContextMenu)
{
    GMouseEvent onBox = At(CentreX(OS().m_BinSizeBox), CentreY(OS().m_BinSizeBox));
    GMouseEvent inPlot = At(400, 300);
    EXPECT_EQ(m_pGraph->GetCursorType(13, &onBox), 8);
    EXPECT_EQ(m_pGraph->GetCursorType(13, &inPlot), 0);
    EXPECT_EQ(m_pGraph->GetDropCursor(0, 0, true), 12);
    EXPECT_EQ(m_pGraph->GetDropCursor(0, 0, false), 18);
    EXPECT_EQ(m_pGraph->OSGetContextMenu(&inPlot), 1054);
    const std::vector<GPopupMenuItem> menu = GetContextMenuItems(1054);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().m_Text, "&Histogram Graph Options...");
    EXPECT_EQ(menu.front().m_nCommandID, 2099);
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[1].m_Text, "Column Options");
    ASSERT_EQ(menu[1].m_SubItems.size(), 1u);
    EXPECT_EQ(menu[1].m_SubItems[0].m_Text, "ColumnIDs");
    EXPECT_EQ(menu[1].m_SubItems[0].m_nCommandID, 2024);
    EXPECT_EQ(menu.back().m_Text, "Help...");
    EXPECT_EQ(menu.back().m_nCommandID, 2207);
    int separators = 0;
    for (const GPopupMenuItem& item : menu)
        separators += item.IsSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 3);
}

// Bins are 1 wide from 0.5. The positions 1.2 and 1.4 lie in the bin from 0.5 to 1.5, whose centre
// is 1.0, and 2.3 lies in the one from 1.5 to 2.5, with centre 2.0.
TEST_F(GUIGraphHistogramEditTest, ExamineMovesTheLineFromBinCentreToBinCentre)
{
    m_pGraph->Message(GGraphMsg::kExamineOn, nullptr);
    EXPECT_TRUE(m_pGraph->GetShowPoints());
    // The examine box rides on the graph.
    const int32_t box = m_pGraph->GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent);
    ASSERT_NE(box, 0);
    m_pGraph->Message(GGraphMsg::kExamineOn, nullptr);
    EXPECT_EQ(m_pGraph->GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent), box);
    const GRect plot = m_pGraph->GetPlotRect();
    const int32_t y = (plot.top + plot.bottom) / 2;
    std::vector<double> lines;
    for (double x : {1.2, 1.4, 2.3}) {
        GMouseEvent move = At(m_pGraph->BinValueToPixel(x), y);
        m_pGraph->Message(GViewMsg::kMouseMove, &move);
        ASSERT_TRUE(m_pGraph->IsExamineMarkerDrawn());
        // Reading the marker back through SnapToBin removes the rounding to whole pixels, so the
        // exact comparison below holds.
        lines.push_back(m_pGraph->SnapToBin(m_pGraph->GetExamineMarkerPos()));
    }
    EXPECT_EQ(lines, (std::vector<double>{1.0, 1.0, 2.0}));
    m_pGraph->Message(GGraphMsg::kExamineOff, nullptr);
    EXPECT_FALSE(m_pGraph->GetShowPoints());
    EXPECT_FALSE(m_pGraph->IsExamineMarkerDrawn());
    EXPECT_EQ(m_pGraph->GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent), 0);
}
