// The page's mouse road: clicks and shift-clicks, dragging and resizing, result boxes and
// their close box, and drags that start inside an object.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GViewInputHooks.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIOval.h"
#include "GSource/PageObjects/GUIRect.h"
#include "GSource/PageObjects/GUIText.h"
#include "tests/support/InOneSlot.h"
#include "tests/support/ExpectRect.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

// A result box whose whole area is its close box.
class CloseBoxProbe : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    int32_t HitTest(const GMouseEvent* event) override
    {
        return PageObjectProbe::HitTest(event) != 0 ? 12 : 0;
    }
};

// Counts the option dialogs its double click opens.
class OptionsProbe : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    void EditOptions(int32_t, int32_t) override { ++m_nOptions; }
    int m_nOptions = 0;
};

// Notes what the page asks of the view, with the undo steps taken at that moment.
class RecordingInputHooks : public GViewInputHooks {
public:
    RecordingInputHooks() { m_pPrevious = SetViewInputHooks(this); }
    ~RecordingInputHooks() override { SetViewInputHooks(m_pPrevious); }
    void ClearFocusReturnFlag() override { ++m_nFocusClears; }
    void ReleaseMouseCapture() override { m_Calls.push_back("release@" + Steps()); }
    void TakeMouseCapture() override { m_Calls.push_back("take@" + Steps()); }
    static std::string Steps() { return std::to_string(GetUndoStack().size()); }

    int m_nFocusClears = 0;
    std::vector<std::string> m_Calls;
    GViewInputHooks* m_pPrevious = nullptr;
};

}  // namespace

class GPageMouseTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        GDrawing::SetScreenScale(72.0);
    }
    // The event as the page leaves it.
    GMouseEvent Send(int32_t message, int32_t x, int32_t y, bool shift = false)
    {
        GMouseEvent event;
        event.m_bShift = shift;
        event.m_bLeftButton = true;
        event.m_nX = x;
        event.m_nY = y;
        Page()->Message(message, &event);
        return event;
    }
    void Click(int32_t x, int32_t y, bool shift = false)
    {
        Send(GViewMsg::kButtonDown, x, y, shift);
        Send(GViewMsg::kButtonUp, x, y, shift);
    }
    void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        Send(GViewMsg::kButtonDown, x0, y0);
        Send(GViewMsg::kMouseMove, x1, y1);
        Send(GViewMsg::kButtonUp, x1, y1);
    }
    // The bottom-right handle of the selected object, found by scanning ten pixels about the
    // corner at (near, near); (0, 0) when there is none.
    static std::pair<int32_t, int32_t> BottomRightHandle(GUIObject* object, int32_t near)
    {
        GMouseEvent event;
        for (event.m_nY = near - 10; event.m_nY < near + 10; ++event.m_nY) {
            for (event.m_nX = near - 10; event.m_nX < near + 10; ++event.m_nX) {
                if (object->HitTest(&event) == 6)
                    return {event.m_nX, event.m_nY};
            }
        }
        return {0, 0};
    }
    PageObjectProbe* AddBox(GUIObject* graph, const GDoubleRect& bounds) const
    {
        auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
        box->SetBounds(bounds);
        graph->AttachSubordinate(box);
        return box;
    }
};

// ---- Clicks ----

TEST_F(GPageMouseTest, ClicksAndShiftClicksSelectAsExpected)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = Add(GDoubleRect(3, 1, 4, 2));
    b->SetSelected(true);
    const std::string undoBefore = GetUndoMenuText();
    Click(100, 100);  // on A
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    Click(250, 100, true);  // shift on B adds it
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    Click(250, 100, true);  // shift on selected B without moving takes it off
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    Click(250, 100);
    Click(100, 100);  // on selected A keeps only A
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(GetUndoMenuText(), undoBefore);
}

TEST_F(GPageMouseTest, FindObjectAtTakesTheFrontMost)
{
    Add(GDoubleRect(1, 1, 3, 3));
    PageObjectProbe* front = Add(GDoubleRect(1, 1, 2, 2));
    GMouseEvent event;
    event.m_nX = 100;
    event.m_nY = 100;
    int32_t hit = -1;
    EXPECT_EQ(Page()->FindObjectAt(&event, &hit), front);
    EXPECT_NE(hit, 0);
    event.m_nX = 600;
    EXPECT_EQ(Page()->FindObjectAt(&event, &hit), nullptr);
    EXPECT_EQ(hit, 0);
}

// ---- Dragging ----

TEST_F(GPageMouseTest, DragMovesTheSelectionAsOneUndoStep)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    a->SetSelected(true);
    Drag(100, 100, 136, 118);
    ExpectRect(a->GetBounds(), GDoubleRect(1.5, 1.25, 2.5, 2.25));
    EXPECT_EQ(GetUndoMenuText(), "Undo Move or Resize");
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ExpectRect(Page()->GetObjectsVector().front()->GetBounds(), GDoubleRect(1, 1, 2, 2));
}

TEST_F(GPageMouseTest, OnePixelAlreadyStartsADrag)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    a->SetSelected(true);
    PageObjectProbe* b = Add(GDoubleRect(3, 3, 4, 4));
    b->SetSelected(true);
    Drag(100, 100, 101, 100);
    EXPECT_NEAR(a->GetBounds().left, 1.0 + 1.0 / 72.0, 1e-9);
    EXPECT_NEAR(b->GetBounds().left, 3.0 + 1.0 / 72.0, 1e-9);
    EXPECT_TRUE(b->IsSelected());  // a drag is no click
}

TEST_F(GPageMouseTest, DraggingTheBottomRightHandleResizes)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    a->SetSelected(true);
    const auto [hx, hy] = BottomRightHandle(a, 140);
    ASSERT_NE(hx, 0);
    Drag(hx, hy, hx + 36, hy + 72);
    ExpectRect(a->GetBounds(), GDoubleRect(1, 1, 2.5, 3));
}

// A selected object's handle lying over an object in front of it takes the press: dragging it
// resizes the selected object and leaves the other where it is.
TEST_F(GPageMouseTest, TheHandlesOfTheSelectionWinOverObjectsInFront)
{
    PageObjectProbe* selected = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* front = Add(GDoubleRect(1.5, 1.5, 3, 3));
    selected->SetSelected(true);
    GMouseEvent event;
    std::tie(event.m_nX, event.m_nY) = BottomRightHandle(selected, 140);
    ASSERT_NE(event.m_nX, 0);
    ASSERT_NE(front->HitTest(&event), 0);  // the handle lies over the front object
    int32_t hit = 0;
    EXPECT_EQ(Page()->FindObjectAt(&event, &hit), selected);
    EXPECT_EQ(hit, 6);
    Drag(event.m_nX, event.m_nY, event.m_nX + 36, event.m_nY + 72);
    ExpectRect(selected->GetBounds(), GDoubleRect(1, 1, 2.5, 3));
    ExpectRect(front->GetBounds(), GDoubleRect(1.5, 1.5, 3, 3));

    // Held with control, a press there is no handle: the front object is met first.
    event.m_bControl = true;
    EXPECT_EQ(Page()->FindObjectAt(&event, &hit), front);
}

TEST_F(GPageMouseTest, ResultBoxDraggedAloneKeepsItsOffsetAndFollowsItsGraph)
{
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box = AddBox(graph, GDoubleRect(2, 2, 3, 3));
    box->SetSelected(true);
    Drag(180, 180, 216, 180);  // the box alone, half an inch right
    ExpectRect(box->GetBounds(), GDoubleRect(2.5, 2, 3.5, 3));
    ExpectRect(graph->GetBounds(), GDoubleRect(1, 1, 5, 5));
    box->SetSelected(false);
    graph->SetSelected(true);
    box->SetSelected(true);
    box->SetLocked(true);
    Drag(100, 300, 100, 336);  // the graph half an inch down; the locked box follows
    ExpectRect(graph->GetBounds(), GDoubleRect(1, 1.5, 5, 5.5));
    ExpectRect(box->GetBounds(), GDoubleRect(2.5, 2.5, 3.5, 3.5));
}

TEST_F(GPageMouseTest, LockedObjectsOfTheSelectionStayWhereTheyAre)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    a->SetSelected(true);
    PageObjectProbe* locked = Add(GDoubleRect(3, 3, 4, 4));
    locked->SetSelected(true);
    locked->SetLocked(true);
    Drag(100, 100, 136, 100);
    EXPECT_NEAR(a->GetBounds().left, 1.5, 1e-9);
    ExpectRect(locked->GetBounds(), GDoubleRect(3, 3, 4, 4));
}

TEST_F(GPageMouseTest, TheCaptureIsGivenUpOnlyWhileTheDragRecordsUndo)
{
    RecordingInputHooks hooks;
    ClearUndoStack();
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    a->SetSelected(true);
    Click(100, 100);
    EXPECT_TRUE(hooks.m_Calls.empty());
    EXPECT_EQ(hooks.m_nFocusClears, 2);
    Send(GViewMsg::kButtonDown, 100, 100);
    Send(GViewMsg::kMouseMove, 110, 100);
    Send(GViewMsg::kMouseMove, 120, 100);
    Send(GViewMsg::kButtonUp, 120, 100);
    // Given up for the recording only; the undo step is pushed after.
    EXPECT_EQ(hooks.m_Calls, (std::vector<std::string>{"release@0", "take@0"}));
    EXPECT_EQ(GetUndoStack().size(), 1u);
    EXPECT_EQ(hooks.m_nFocusClears, 6);
}

// ---- Groups ----

TEST_F(GPageMouseTest, AClickOnAGraphInAGroupMakesItTheGroupsSubTarget)
{
    auto* graph = new PageObjectProbe(GObjectTypeCode::kPageGraphCartesian, Page());
    graph->SetBounds(GDoubleRect(1, 1, 3, 3));
    graph->m_bAcceptsInterior = true;
    auto* rect = new PageObjectProbe(GObjectTypeCode::kPageRectangle, Page());
    rect->SetBounds(GDoubleRect(4, 1, 5, 2));
    auto* group = new GUIGroup(GObjectTypeCode::kPageGroup, Page());
    group->GroupObjects({graph, rect});
    Page()->AddChild(group);
    Send(GViewMsg::kMouseMove, 150, 150);  // hovering: the group hands the move to the graph
    EXPECT_EQ(graph->CountOf(GViewMsg::kMouseMove), 1);
    Click(320, 100);  // the rectangle
    EXPECT_EQ(group->GetSubTargetID(), 0);
    EXPECT_TRUE(group->IsSelected());
    Click(150, 150);  // the graph
    EXPECT_EQ(group->GetSubTargetID(), graph->GetID());
    Click(320, 100);
    EXPECT_EQ(group->GetSubTargetID(), graph->GetID());
}

// ---- Close box and drags inside an object ----

TEST_F(GPageMouseTest, CloseBoxDeletesTheBoxAtButtonDown)
{
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    auto* box = new CloseBoxProbe(GObjectTypeCode::kPageHelperLegend, Page());
    box->SetBounds(GDoubleRect(6, 1, 7, 2));
    graph->AttachSubordinate(box);
    ASSERT_EQ(Page()->GetObjects().size(), 2u);
    Send(GViewMsg::kButtonDown, 460, 100);
    EXPECT_EQ(Page()->GetObjects().size(), 1u);
    EXPECT_EQ(GetUndoMenuText(), "Undo Helper Object");
    Send(GViewMsg::kButtonUp, 460, 100);
    EXPECT_EQ(Page()->GetObjects().size(), 1u);
    ExpectRect(graph->GetBounds(), GDoubleRect(1, 1, 5, 5));
}

TEST_F(GPageMouseTest, DragInsideATableGoesToTheTableAndMovesNothing)
{
    PageObjectProbe* table = Add(GDoubleRect(1, 1, 4, 4), GObjectTypeCode::kPageTable);
    table->m_bAcceptsInterior = true;
    const std::string undoBefore = GetUndoMenuText();
    Drag(150, 150, 200, 200);
    EXPECT_EQ(table->CountOf(GViewMsg::kButtonDown), 1);
    EXPECT_EQ(table->CountOf(GViewMsg::kMouseMove), 1);
    EXPECT_EQ(table->CountOf(GViewMsg::kButtonUp), 1);
    ExpectRect(table->GetBounds(), GDoubleRect(1, 1, 4, 4));
    EXPECT_EQ(GetUndoMenuText(), undoBefore);
}

TEST_F(GPageMouseTest, AnObjectDeletedMidDragLeavesTheDrag)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    a->SetSelected(true);
    Send(GViewMsg::kButtonDown, 100, 100);
    int id = a->GetID();
    Page()->DoEditCommand(GCoreMsg::kEditDeleteSingleObject, &id);
    Send(GViewMsg::kMouseMove, 120, 120);
    Send(GViewMsg::kButtonUp, 120, 120);
    EXPECT_TRUE(Page()->GetObjects().empty());
}

// An object made during a drag at the address of a dragged object that was deleted is not that
// object: the drag leaves it where it is and sends it none of its events.
using SlotProbe = InOneSlot<PageObjectProbe>;

SlotProbe* AddSlotProbe(GPage* page, const GDoubleRect& bounds,
                        int32_t type = GObjectTypeCode::kPageRectangle)
{
    return PageObjectProbe::AddNew<SlotProbe>(page, bounds, type);
}

// Deletes the probe from the page mid-drag and adds a new one there, at the deleted one's address.
SlotProbe* ReplaceAtTheSameAddress(GPage* page, SlotProbe* doomed)
{
    page->DeleteChild(doomed->GetID());
    return AddSlotProbe(page, GDoubleRect(5, 5, 6, 6));
}

TEST_F(GPageMouseTest, ANewObjectAtADeletedDraggedObjectsAddressIsNotDragged)
{
    SlotProbe* doomed = AddSlotProbe(Page(), GDoubleRect(1, 1, 2, 2));
    doomed->SetSelected(true);
    PageObjectProbe* other = Add(GDoubleRect(3, 3, 4, 4));
    other->SetSelected(true);
    Send(GViewMsg::kButtonDown, 100, 100);
    const void* doomedAddress = doomed;
    SlotProbe* successor = ReplaceAtTheSameAddress(Page(), doomed);
    ASSERT_EQ(static_cast<const void*>(successor), doomedAddress) << "the address was taken over";
    Send(GViewMsg::kMouseMove, 136, 118);
    Send(GViewMsg::kButtonUp, 136, 118);
    ExpectRect(successor->GetBounds(), GDoubleRect(5, 5, 6, 6));
    ExpectRect(other->GetBounds(), GDoubleRect(3.5, 3.25, 4.5, 4.25));
}

TEST_F(GPageMouseTest, ANewObjectAtTheAddressOfADeletedDragTargetGetsNoneOfItsEvents)
{
    SlotProbe* doomed = AddSlotProbe(Page(), GDoubleRect(1, 1, 4, 4), GObjectTypeCode::kPageTable);
    doomed->m_bAcceptsInterior = true;
    Send(GViewMsg::kButtonDown, 150, 150);
    ASSERT_EQ(doomed->CountOf(GViewMsg::kButtonDown), 1) << "the drag goes inside the object";
    const void* doomedAddress = doomed;
    SlotProbe* successor = ReplaceAtTheSameAddress(Page(), doomed);
    ASSERT_EQ(static_cast<const void*>(successor), doomedAddress) << "the address was taken over";
    Send(GViewMsg::kMouseMove, 200, 200);
    Send(GViewMsg::kButtonUp, 200, 200);
    EXPECT_EQ(successor->CountOf(GViewMsg::kMouseMove), 0);
    EXPECT_EQ(successor->CountOf(GViewMsg::kButtonUp), 0);
}

// ---- Context menu ----

TEST_F(GPageMouseTest, RightClickOnEmptyPageAnswersThePageMenu)
{
    const GMouseEvent event = Send(GViewMsg::kAlternateButtonDown, 300, 200);
    EXPECT_EQ(event.m_nX, 300);
    EXPECT_EQ(event.m_nY, 200);
    const std::vector<GPopupMenuItem>& items = event.m_ContextMenu;
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.front().m_Text, "Pre&vious Page");
    EXPECT_EQ(items.front().m_nCommandID, 2065);
    EXPECT_EQ(items[7].m_Text, "Cu&t\tCtrl+X");
    EXPECT_EQ(items.back().m_Text, "Help...");
    EXPECT_EQ(items.back().m_nCommandID, 2213);
    int separators = 0;
    for (const GPopupMenuItem& item : items)
        separators += item.IsSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 4);
}

TEST_F(GPageMouseTest, RightClickOnAnObjectWithoutAMenuOnlySelectsIt)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = Add(GDoubleRect(3, 3, 4, 4));
    b->SetSelected(true);
    const GMouseEvent event = Send(GViewMsg::kAlternateButtonDown, 100, 100);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(Page()->IsSubTargetID(a->GetID()));
    EXPECT_TRUE(event.m_ContextMenu.empty());
}

// A right click on a shape or on a text box that is not being edited answers that kind's own
// menu: its options first, its help last.
TEST_F(GPageMouseTest, RightClickOnAShapeOrATextBoxAnswersItsKindsMenu)
{
    auto* rectangle = new GUIRect(GObjectTypeCode::kPageRectangle, Page());
    auto* oval = new GUIOval(GObjectTypeCode::kPageOval, Page());
    auto* text = new GUIText(GObjectTypeCode::kPageText, Page());
    rectangle->SetBounds(GDoubleRect(1, 1, 2, 2));
    oval->SetBounds(GDoubleRect(3, 1, 4, 2));
    text->SetBounds(GDoubleRect(1, 3, 2, 4));
    for (GUIObject* object : std::initializer_list<GUIObject*>{rectangle, oval, text})
        Page()->AddChild(object);

    struct Case {
        int32_t x, y;
        std::string firstText;
        int32_t firstCommand, helpCommand;
    };
    const Case cases[] = {{100, 250, "Text Options...", 2042, 2215},
                          {100, 100, "Rectangle Options...", 2022, 2214},
                          {250, 100, "Oval Options...", 2021, 2212}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstText);
        const GMouseEvent event = Send(GViewMsg::kAlternateButtonDown, c.x, c.y);
        ASSERT_FALSE(event.m_ContextMenu.empty());
        EXPECT_EQ(event.m_ContextMenu.front().m_Text, c.firstText);
        EXPECT_EQ(event.m_ContextMenu.front().m_nCommandID, c.firstCommand);
        EXPECT_EQ(event.m_ContextMenu.back().m_nCommandID, c.helpCommand);
    }
}

// ---- Double click ----

TEST_F(GPageMouseTest, DoubleClickOpensTheObjectsOrThePagesOptions)
{
    auto* a = new OptionsProbe(GObjectTypeCode::kPageRectangle, Page());
    a->SetBounds(GDoubleRect(1, 1, 2, 2));
    Page()->AddChild(a);
    Send(GViewMsg::kButtonDoubleClick, 100, 100);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(a->m_nOptions, 1);

    ScriptedDialogRunner runner;
    int pageOptionsRuns = 0;
    runner.m_EditPageOptions = [&](GPageOptions&) { ++pageOptionsRuns; };
    Send(GViewMsg::kButtonDoubleClick, 500, 400);
    EXPECT_EQ(pageOptionsRuns, 1);
    EXPECT_EQ(a->m_nOptions, 1);
}

TEST_F(GPageMouseTest, AResizedGraphTakesItsBoxesAlongKeepingTheirPlaceOnIt)
{
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box = AddBox(graph, GDoubleRect(3.5, 3.5, 4.5, 4.5));
    box->m_bCanResize = false;  // as result boxes: no handle resizes them
    graph->SetSelected(true);
    const auto [hx, hy] = BottomRightHandle(graph, 355);
    ASSERT_NE(hx, 0);
    Drag(hx, hy, hx - 72, hy - 72);  // an inch smaller each way
    ExpectRect(graph->GetBounds(), GDoubleRect(1, 1, 4, 4));
    // Its centre three quarters across and down the graph, as before.
    ExpectRect(box->GetBounds(), GDoubleRect(2.75, 2.75, 3.75, 3.75));
    EXPECT_DOUBLE_EQ(box->GetSubordinateOffset().x, 1.75);
}
