// Groups: building and dissolving, proportional layout and its limits, moves, hit tests,
// mouse messages and menus handed to members, messages by identifier, copying and the stream.
#include "GSource/PageObjects/GUIGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/PageObjects/GHitCode.h"
#include "GSource/PageObjects/GUIRect.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingCanvas.h"

// Builds small groups of rectangles or probes on a page, changes them through the group and reads
// the result from the members. AddPairGroup makes the usual pair, has the group take them over and
// then adds the group to the page, so later checks can use both the group and the pointers kept in
// m_pLeft and m_pRight. Those pointers stay null until AddPairGroup has run, and they do not own
// what they point to. Tests that need nesting, a locked member or probes build their own group,
// often on the stack. Points are given in pixels and bounds in inches, at 50 pixels to the inch.
class GUIGroupTest : public PageObjectFixture {
protected:
    GUIRect* MakeRect(const GDoubleRect& bounds)
    {
        // A raw pointer is handed out, and the tests pass it on to GroupObjects, which makes the
        // group its parent.
        auto* rect = new GUIRect(GObjectTypeCode::kPageRectangle, Page());
        rect->SetBounds(bounds);
        return rect;
    }
    // A group on the page of the two side-by-side rectangles (1, 1)-(1.8, 2), (2.2, 1)-(3, 2).
    GUIGroup* AddPairGroup()
    {
        // The gap from 1.8 to 2.2 is needed by the hit tests: pixel 100 is 2.0 inches, inside the
        // group but on neither member.
        m_pLeft = MakeRect(GDoubleRect(1.0, 1.0, 1.8, 2.0));
        m_pRight = MakeRect(GDoubleRect(2.2, 1.0, 3.0, 2.0));
        auto* group = new GUIGroup(GObjectTypeCode::kPageGroup, Page());
        group->GroupObjects({m_pLeft, m_pRight});
        Page()->AddChild(group);
        return group;
    }
    static GMouseEvent At(int32_t x, int32_t y)
    {
        GMouseEvent event;
        event.m_nX = x;
        event.m_nY = y;
        return event;
    }

    GUIRect* m_pLeft = nullptr;
    GUIRect* m_pRight = nullptr;
};

TEST_F(GUIGroupTest, GroupingTakesTheUnionAndUngroupingHandsBackTheSelection)
{
    GUIGroup* group = AddPairGroup();
    EXPECT_EQ(group->GetBounds(), GDoubleRect(1.0, 1.0, 3.0, 2.0));
    EXPECT_EQ(m_pLeft->GetParent(), group);
    EXPECT_FALSE(group->IsLocked());
    group->SetSelected(true);
    // The returned list is the way back to the members, since the group has no children
    // afterwards. Their parent is the page again, but the caller has to free them, so the loop
    // deletes each one after its checks.
    const GUIObjectList members = group->Ungroup();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.front(), m_pLeft);
    EXPECT_EQ(group->GetNumChildren(), 0);
    for (GUIObject* member : members) {
        EXPECT_TRUE(member->IsSelected());
        EXPECT_EQ(member->GetParent(), Page());
        delete member;
    }
}

TEST_F(GUIGroupTest, ALockedMemberLocksTheGroup)
{
    GUIRect* locked = MakeRect(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    locked->SetLocked(true);
    GUIGroup group(GObjectTypeCode::kPageGroup, Page());
    // The locked rectangle comes second, so a group that asked its first member alone would stay
    // unlocked.
    group.GroupObjects({MakeRect(GDoubleRect(3.0, 1.0, 4.0, 2.0)), locked});
    EXPECT_TRUE(group.IsLocked());
}

TEST_F(GUIGroupTest, ResizingScalesMembersWithExactOuterEdges)
{
    GUIGroup* group = AddPairGroup();
    // The width goes from 2 to 4, a factor of 2 measured from the left edge at 1.0. The left
    // member's right edge becomes 1 + 0.8 * 2 = 2.6 and the right member's left edge 1 + 1.2 * 2 =
    // 3.4. These inner edges allow for rounding; the outer ones must equal the group's edges
    // exactly.
    group->SetBoundsChecked(GDoubleRect(1.0, 1.0, 5.0, 2.0));
    EXPECT_EQ(m_pLeft->GetBounds().left, 1.0);
    EXPECT_NEAR(m_pLeft->GetBounds().right, 2.6, 1e-12);
    EXPECT_NEAR(m_pRight->GetBounds().left, 3.4, 1e-12);
    EXPECT_EQ(m_pRight->GetBounds().right, 5.0);
    EXPECT_EQ(m_pRight->GetBounds().bottom, 2.0);
    EXPECT_EQ(group->GetOldBounds(), group->GetBounds());
}

TEST_F(GUIGroupTest, ShrunkMembersKeepTheirMinimumInsideTheGroup)
{
    GUIGroup* group = AddPairGroup();
    // The minimum is that of a single member and not the sum of the two side by side, which would
    // be 0.66.
    EXPECT_EQ(group->GetMinimumSize().x, 0.33);
    EXPECT_EQ(group->GetMinimumSize().y, 0.33);
    // The factor is 0.2, which would leave members 0.16 wide, so they are widened to 0.33. The
    // right one would start at 1 + 1.2 * 0.2 = 1.24 and end at 1.57, past the group's edge at 1.4;
    // it has to start at 1.07 or further left, and the two members then overlap.
    group->SetBoundsChecked(GDoubleRect(1.0, 1.0, 1.4, 1.4));
    for (GUIObject* member : group->GetMembers()) {
        const GDoubleRect r = member->GetBounds();
        EXPECT_NEAR(r.Width(), 0.33, 1e-9);
        EXPECT_NEAR(r.Height(), 0.4, 1e-9);  // the full height, above the minimum
        EXPECT_LE(r.right, group->GetBounds().right + 1e-12);
        EXPECT_LE(r.bottom, group->GetBounds().bottom + 1e-12);
    }
}

TEST_F(GUIGroupTest, MovingTwiceMovesMembersOnceEachTime)
{
    GUIGroup* group = AddPairGroup();
    group->OffsetBy(-0.5, 0.0);
    // The second move must start from where the first one ended. Measured from the original place
    // it would shift the members by 1.0, taking the left edge from 0.5 to -0.5 instead of 0.0.
    group->OffsetBy(-0.5, 0.0);
    EXPECT_NEAR(m_pLeft->GetBounds().left, 0.0, 1e-12);
    EXPECT_NEAR(m_pRight->GetBounds().right, 2.0, 1e-12);
    EXPECT_NEAR(m_pRight->GetBounds().Width(), 0.8, 1e-12);
}

TEST_F(GUIGroupTest, HitsMenusAndMouseGoToTheMemberAtThePoint)
{
    // 50 pixels per inch: the left rectangle covers pixels 50 to 90, the right 110 to 150.
    GUIGroup* group = AddPairGroup();
    GMouseEvent onLeft = At(70, 75);
    GMouseEvent onGap = At(100, 75);
    GMouseEvent onEdge = At(50, 75);
    // The answer is compared with the member's own and not with a fixed code, so the test holds
    // whatever a rectangle reports for that point, its edge included.
    EXPECT_EQ(group->HitTest(&onLeft), m_pLeft->HitTest(&onLeft));
    EXPECT_EQ(group->HitTest(&onEdge), m_pLeft->HitTest(&onEdge));
    EXPECT_EQ(group->OSGetContextMenu(&onLeft), 1045);
    EXPECT_EQ(group->OSGetContextMenu(&onGap), 1048);
    // The entries shown: the member's own menu on a member, the group's between them.
    const std::vector<GPopupMenuItem> onMember = group->OSGetContextMenuItems(&onLeft);
    ASSERT_FALSE(onMember.empty());
    EXPECT_EQ(onMember.front().m_Text, "Rectangle Options...");
    EXPECT_EQ(onMember.back().m_nCommandID, 2214);
    const std::vector<GPopupMenuItem> between = group->OSGetContextMenuItems(&onGap);
    ASSERT_EQ(between.size(), 9u);
    EXPECT_EQ(between.front().m_nCommandID, 1964);
    EXPECT_EQ(between.back().m_nCommandID, 2210);
    EXPECT_EQ(group->GetTargetAt(&onLeft), m_pLeft);
    EXPECT_EQ(group->GetTargetAt(&onGap), group);
    // Pixel 130 is 2.6 inches, within the right member. In the gap the two lookups differ: the
    // identifier falls back to the group's own, while the reference comes back empty.
    EXPECT_EQ(group->GetMemberIDAt(130, 75), m_pRight->GetID());
    EXPECT_EQ(group->GetMemberIDAt(100, 75), group->GetID());
    EXPECT_EQ(group->GetMemberRefAt(100, 75), GObjectRef{});
}

TEST_F(GUIGroupTest, MessagesByIdentifierPassNestedGroups)
{
    GUIGroup* inner = new GUIGroup(GObjectTypeCode::kPageGroup, Page());
    GUIRect* nested = MakeRect(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    inner->GroupObjects({nested});
    GUIRect* after = MakeRect(GDoubleRect(3.0, 1.0, 4.0, 2.0));
    GUIGroup outer(GObjectTypeCode::kPageGroup, Page());
    // The nested group stands before the plain rectangle. The search has to go down into it for
    // one identifier and carry on past it for the other, so a miss inside the inner group must not
    // end the search.
    outer.GroupObjects({inner, after});
    EXPECT_EQ(outer.MessageByID(after->GetID(), GViewMsg::kSelect, nullptr), 0);
    EXPECT_TRUE(after->IsSelected());
    outer.MessageByID(nested->GetID(), GViewMsg::kSelect, nullptr);
    EXPECT_TRUE(nested->IsSelected());
    // Identifier 0 is treated like an unknown one: both give -2, which differs from the 0 of a
    // delivered message.
    EXPECT_EQ(outer.MessageByID(0, GViewMsg::kSelect, nullptr), -2);
    EXPECT_EQ(outer.MessageByID(123456, GViewMsg::kSelect, nullptr), -2);

    inner->SetSubTargetID(nested->GetID());
    // The outer group was never given a sub-target, so it has to find the one set in the inner
    // group.
    EXPECT_EQ(outer.GetSubTargetID(), nested->GetID());
}

TEST_F(GUIGroupTest, SnapshotsRestoreMembersAndBounds)
{
    GUIGroup* group = AddPairGroup();
    GUIGroup snapshot;
    group->CopyInto(&snapshot);
    EXPECT_EQ(snapshot.GetNumChildren(), 2);
    group->SetBoundsChecked(GDoubleRect(1.0, 1.0, 5.0, 2.0));
    group->CopyDataFrom(&snapshot);
    EXPECT_EQ(group->GetBounds(), GDoubleRect(1.0, 1.0, 3.0, 2.0));
    // Reading m_pRight here relies on the restore writing into the existing members. If it
    // replaced them, the pointer would be left dangling.
    EXPECT_NEAR(m_pRight->GetBounds().left, 2.2, 1e-12);
}

TEST_F(GUIGroupTest, AWrittenGroupReadsBackItsMembersAndBounds)
{
    GUIGroup* group = AddPairGroup();
    // These bounds differ from the union that grouping computed, so the value checked after
    // reading shows what the stream carried.
    group->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 2.5));
    const std::string text = WriteDocumentText([&](std::ostream& out) { group->WriteToXMBL(out); });
    EXPECT_EQ(text.find("<PageGroup>"), text.find('<')) << text;
    EXPECT_NE(text.find("<PageRectangle>"), std::string::npos) << text;

    GUIGroup read(GObjectTypeCode::kPageGroup, Page());
    DocumentTextReader reader(text);
    // The caller consumes the opening tag; ReadFromXMBL goes on from the content after it.
    EXPECT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPageGroup);
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetNumChildren(), 2);
    EXPECT_EQ(read.GetBounds(), GDoubleRect(0.5, 0.5, 3.5, 2.5));
}

TEST_F(GUIGroupTest, MouseMessagesGoToTheFrontMostAcceptingMember)
{
    auto* behind = new PageObjectProbe(GObjectTypeCode::kPageText, Page());
    behind->SetBounds(GDoubleRect(1.0, 1.0, 3.0, 3.0));
    behind->m_bAcceptsInterior = true;
    behind->m_Answers[GViewMsg::kButtonDown] = 7;
    auto* front = new PageObjectProbe(GObjectTypeCode::kPageRectangle, Page());
    front->SetBounds(GDoubleRect(1.5, 1.5, 2.5, 2.5));
    GUIGroup group(GObjectTypeCode::kPageGroup, Page());
    group.GroupObjects({behind, front});
    // Pixel (100, 100) is (2, 2) in inches, inside both probes. The front one does not accept its
    // interior, so it is passed over and the 7 of the one behind becomes the group's answer. Once
    // that one refuses too, the answer is 0.
    GMouseEvent event = At(100, 100);
    EXPECT_EQ(group.Message(GViewMsg::kButtonDown, &event), 7);
    EXPECT_EQ(behind->CountOf(GViewMsg::kButtonDown), 1);
    EXPECT_EQ(front->CountOf(GViewMsg::kButtonDown), 0);
    behind->m_bAcceptsInterior = false;
    EXPECT_EQ(group.Message(GViewMsg::kButtonDown, &event), 0);

    group.OSDraw();
    EXPECT_EQ(behind->m_nDraws, 1);
    EXPECT_EQ(front->m_nDraws, 1);
}

TEST_F(GUIGroupTest, GraphCommandsReachEveryMember)
{
    auto* first = new PageObjectProbe(GObjectTypeCode::kPageGraphCartesian, Page());
    auto* second = new PageObjectProbe(GObjectTypeCode::kPageGraphHistogram, Page());
    first->SetBounds(GDoubleRect(1.0, 1.0, 2.0, 2.0));
    second->SetBounds(GDoubleRect(3.0, 1.0, 4.0, 2.0));
    first->m_Answers[GGraphMsg::kAutoscale] = 1;
    GUIGroup group(GObjectTypeCode::kPageGroup, Page());
    // The histogram is grouped first, so finding the cartesian graph in front below shows an order
    // by kind and not by place in the group.
    group.GroupObjects({second, first});
    group.Message(GGraphMsg::kAutoscale, nullptr);
    EXPECT_EQ(first->CountOf(GGraphMsg::kAutoscale), 1);
    EXPECT_EQ(second->CountOf(GGraphMsg::kAutoscale), 1);
    const GUIObjectList graphs = group.GetGraphMembers();
    ASSERT_EQ(graphs.size(), 2u);
    EXPECT_EQ(graphs.front(), first);  // cartesian graphs before histograms
}

TEST_F(GUIGroupTest, TheSubTargetGetsAThickInvertedOutlineOnScreenOnly)
{
    GUIGroup* group = AddPairGroup();
    group->SetSubTargetID(m_pLeft->GetID());
    RecordingCanvas canvas;
    Page()->SetCDC(&canvas);
    group->OSDrawSelectionHandles();
    // The left rectangle covers pixels (50, 50)-(90, 100); the outline goes one pixel outside.
    const std::vector<Platform::CanvasRect> segments = canvas.Segments();
    ASSERT_EQ(segments.size(), 4u);
    // A segment uses the rectangle's fields as its start and end points. The outline is drawn as a
    // path round the member, which is why the bottom side runs from right to left.
    EXPECT_EQ(segments[0], (Platform::CanvasRect{49, 49, 90, 49}));
    EXPECT_EQ(segments[2], (Platform::CanvasRect{90, 100, 49, 100}));
    const std::vector<RecordedCall> pens = canvas.CallsNamed("SelectPen");
    EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), [](const RecordedCall& pen) {
        return pen.values[1] == 2 && pen.values[2] == 0;  // black, 2 pixels
    }));

    canvas.ClearCalls();
    Page()->SetDrawingForScreen(false);
    group->OSDrawSelectionHandles();
    EXPECT_TRUE(canvas.Segments().empty());
    Page()->SetDrawingForScreen(true);
    // The canvas is a local variable, so the page has to let go of it before the test returns.
    Page()->SetCDC(nullptr);
}
