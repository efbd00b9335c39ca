// The page's arrangement commands: alignment and spacing, layering, lock, group and ungroup,
// select next and previous, fitting, auto arrange and the shift of pasted copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Document/GPage.h"
#include "tests/support/ExpectRect.h"
#include "tests/support/GroupProbe.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/ScriptedRecordUndoFailedDialog.h"

// Drives a page's arrangement commands with probe objects of known bounds and checks the resulting
// rectangles, list order, selection and parents to the digit. Tests put objects on the page
// through the fixture and the helpers here, then either send a command message, which takes the
// same route as the program's commands, or call the page's method directly. The page's object list
// is the state they share: its first entry is the backmost layer and its last the front one, so
// order checks are layer checks. Expected numbers rest on a page of 10 by 7.5 inches unless a test
// sets other bounds.
class GPageArrangementTest : public PageObjectFixture {
protected:
    // Selecting a probe leaves earlier ones selected, so repeated calls build up a multiple
    // selection in list order. The tests of alignment and grouping depend on that.
    PageObjectProbe* AddSelected(const GDoubleRect& bounds,
                                 int32_t type = GObjectTypeCode::kPageRectangle) const
    {
        PageObjectProbe* probe = Add(bounds, type);
        probe->SetSelected(true);
        return probe;
    }
    // A result box of the graph, right behind it (and its earlier boxes) in the list.
    PageObjectProbe* AddBox(GUIObject* graph, const GDoubleRect& bounds) const
    {
        auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
        box->SetBounds(bounds);
        graph->AttachSubordinate(box);
        return box;
    }
    // A copy of the page's list taken at the moment of the call, backmost object first. Call it
    // again after a command instead of keeping the result, since layering and grouping change the
    // list.
    std::vector<GUIObject*> Objects() const { return Page()->GetObjectsVector(); }
    // Asks the page whether a command is available, by passing the address of the command's number
    // as the query's data. Nothing is carried out, so it can be called between steps without
    // disturbing the selection.
    bool Enabled(int32_t message) const
    {
        return Page()->Message(GCoreMsg::kIsEnabledForMessage, &message) == GMessageResult::kYes;
    }
};

// ---- Alignment and spacing ----

TEST_F(GPageArrangementTest, AlignLeftLeavesLockedObjectsWhereTheyAre)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = AddSelected(GDoubleRect(2, 3, 3, 4));
    PageObjectProbe* c = AddSelected(GDoubleRect(3, 5, 4, 6));
    // A locked object may stay in the selection. It does not disable the command while others are
    // unlocked, but it is left out of the move.
    c->SetLocked(true);
    EXPECT_TRUE(Enabled(GPageMsg::kAlignLeft));
    SendMessageToBrain(GPageMsg::kAlignLeft, nullptr);
    EXPECT_DOUBLE_EQ(a->GetBounds().left, 1.0);
    ExpectRect(b->GetBounds(), GDoubleRect(1, 3, 2, 4));
    EXPECT_DOUBLE_EQ(c->GetBounds().left, 3.0);
}

TEST_F(GPageArrangementTest, EveryAlignmentRuleMovesByItsEdgesOrCentres)
{
    struct Case {
        int32_t message;
        GDoubleRect moved;  // the second object of (0, 0, 1, 1) and (2, 2, 4, 6)
    };
    // The expected values follow from the union of both objects, (0, 0, 4, 6). Its centre is (2,
    // 3), so the second object, 2 wide and 4 high, becomes (1, 1, 3, 5) when centred both ways.
    // Right and bottom rules leave it in place because it already forms those edges of the union.
    const std::vector<Case> cases = {
        {GPageMsg::kAlignRight, GDoubleRect(2, 2, 4, 6)},
        {GPageMsg::kAlignTop, GDoubleRect(2, 0, 4, 4)},
        {GPageMsg::kAlignBottom, GDoubleRect(2, 2, 4, 6)},
        {GPageMsg::kAlignTopLeft, GDoubleRect(0, 0, 2, 4)},
        {GPageMsg::kAlignTopRight, GDoubleRect(2, 0, 4, 4)},
        {GPageMsg::kAlignBottomLeft, GDoubleRect(0, 2, 2, 6)},
        {GPageMsg::kAlignBottomRight, GDoubleRect(2, 2, 4, 6)},
        {GPageMsg::kAlignCenter, GDoubleRect(1, 1, 3, 5)},
        {GPageMsg::kAlignHorizontalCenter, GDoubleRect(1, 2, 3, 6)},
        {GPageMsg::kAlignVerticalCenter, GDoubleRect(2, 1, 4, 5)},
    };
    PageObjectProbe* first = AddSelected(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* second = AddSelected(GDoubleRect(2, 2, 4, 6));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        // Both rectangles are put back before each rule, because an alignment may move either
        // object and the next case counts on the starting positions.
        first->SetBounds(GDoubleRect(0, 0, 1, 1));
        second->SetBounds(GDoubleRect(2, 2, 4, 6));
        Page()->AlignSelectedObjects(test.message);
        ExpectRect(second->GetBounds(), test.moved);
    }
}

// The union (1, 1, 4, 2) is cut into three cells 1 inch wide, each inset by 0.08 on every side.
// Cells go out in list order, not by position: a starts rightmost yet gets the first cell, 1.08 to
// 1.92. Unlike the edge alignments, spacing also moves and resizes a locked object, here b.
TEST_F(GPageArrangementTest, SpaceEvenlyAcrossUsesListOrderAndResizesLockedObjects)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(3, 1, 4, 2));
    PageObjectProbe* b = AddSelected(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* c = AddSelected(GDoubleRect(2, 1, 3, 2));
    b->SetLocked(true);
    Page()->AlignSelectedObjects(GPageMsg::kAlignSpaceEvenlyAcross);
    ExpectRect(a->GetBounds(), GDoubleRect(1.08, 1.08, 1.92, 1.92));
    ExpectRect(b->GetBounds(), GDoubleRect(2.08, 1.08, 2.92, 1.92));
    ExpectRect(c->GetBounds(), GDoubleRect(3.08, 1.08, 3.92, 1.92));
}

// The usual inset of 0.08 on both sides would use up more than a cell of 0.15, so a third of the
// cell's height, 0.05, is taken instead. The same 0.05 is applied across, which gives 1.05 to
// 1.95.
TEST_F(GPageArrangementTest, SpaceEvenlyDownInANarrowUnionInsetsByAThirdOfACell)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(1, 1, 2, 1.1));
    PageObjectProbe* b = AddSelected(GDoubleRect(1, 1.2, 2, 1.3));
    Page()->AlignSelectedObjects(GPageMsg::kAlignSpaceEvenlyDown);
    // Cells 0.15 high shrink to 0.05, then grow about their centres to the minimum size 0.1.
    ExpectRect(a->GetBounds(), GDoubleRect(1.05, 1.025, 1.95, 1.125));
    // The second cell runs from 1.15 to 1.3, so its centre is 1.225 and the minimum height of 0.1
    // gives 1.175 to 1.275.
    ExpectRect(b->GetBounds(), GDoubleRect(1.05, 1.175, 1.95, 1.275));
}

// When a graph is selected together with two of its boxes, the boxes are what gets aligned and the
// graph stays still. Otherwise the graph's left edge at 1 would pull both boxes to it.
TEST_F(GPageArrangementTest, AGraphWithTwoBoxesAlignsTheBoxesAndKeepsTheirOffsets)
{
    PageObjectProbe* graph =
        AddSelected(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box1 = AddBox(graph, GDoubleRect(2, 2, 3, 3));
    PageObjectProbe* box2 = AddBox(graph, GDoubleRect(3, 4, 4, 5));
    box1->SetSelected(true);
    box2->SetSelected(true);
    EXPECT_TRUE(Enabled(GPageMsg::kAlignLeft));
    Page()->AlignSelectedObjects(GPageMsg::kAlignLeft);
    ExpectRect(graph->GetBounds(), GDoubleRect(1, 1, 5, 5));
    EXPECT_DOUBLE_EQ(box2->GetBounds().left, 2.0);
    // The stored offset is the box's corner minus the graph's and has to follow the move: 2 - 1
    // across and 4 - 1 down. A stale offset would still say 2 across.
    EXPECT_DOUBLE_EQ(box2->GetSubordinateOffset().x, 1.0);
    EXPECT_DOUBLE_EQ(box2->GetSubordinateOffset().y, 3.0);
}

// Goes through the three states that decide availability: one object alone is too few, two
// unlocked ones suffice, and two locked ones leave nothing that could move.
TEST_F(GPageArrangementTest, AlignmentIsEnabledOnlyForTwoOfAClassWithOneUnlocked)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(1, 1, 2, 2));
    EXPECT_FALSE(Enabled(GPageMsg::kAlignLeft));
    PageObjectProbe* b = AddSelected(GDoubleRect(2, 2, 3, 3));
    EXPECT_TRUE(Enabled(GPageMsg::kAlignLeft));
    a->SetLocked(true);
    b->SetLocked(true);
    EXPECT_FALSE(Enabled(GPageMsg::kAlignLeft));
}

// The command records an undo checkpoint before it moves anything. If that fails and the user
// chooses to cancel, the objects must remain exactly as they were.
TEST_F(GPageArrangementTest, ARefusedCheckpointAlignsNothing)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = AddSelected(GDoubleRect(2, 2, 3, 3));
    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    // The failure is armed last, right before the command, so that it strikes while the command is
    // recording its checkpoint and not during the setup above.
    m_Fakes.m_Memory.FailOnCall(1);
    SendMessageToBrain(GPageMsg::kAlignLeft, nullptr);
    EXPECT_DOUBLE_EQ(b->GetBounds().left, 2.0);
}

TEST_F(GPageArrangementTest, AlignmentUndoesAsOneStep)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    AddSelected(GDoubleRect(2, 2, 3, 3));
    SendMessageToBrain(GPageMsg::kAlignLeft, nullptr);
    EXPECT_DOUBLE_EQ(Objects()[1]->GetBounds().left, 1.0);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    // The object is looked up through the page again after the undo, so the check holds whether
    // undo restores the same object or puts another one in its position.
    EXPECT_DOUBLE_EQ(Objects()[1]->GetBounds().left, 2.0);
}

// ---- Layering ----

TEST_F(GPageArrangementTest, MoveToFrontCarriesTheResultBoxesBehindTheirGraph)
{
    PageObjectProbe* a = Add(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* g = Add(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* b1 = AddBox(g, GDoubleRect(2, 2, 3, 3));
    PageObjectProbe* b2 = AddBox(g, GDoubleRect(3, 3, 4, 4));
    PageObjectProbe* c = Add(GDoubleRect(6, 6, 7, 7));
    g->SetSelected(true);
    SendMessageToBrain(GPageMsg::kMoveToFront, nullptr);
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a, c, g, b1, b2}));
    SendMessageToBrain(GPageMsg::kMoveBackward, nullptr);
    // One step back passes c only, and the block of three lands between a and c.
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a, g, b1, b2, c}));
    SendMessageToBrain(GPageMsg::kMoveToBack, nullptr);
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{g, b1, b2, a, c}));
    SendMessageToBrain(GPageMsg::kMoveForward, nullptr);
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a, g, b1, b2, c}));
    // Undo takes back just the last command, the step forward, so the graph is at the back of the
    // list again.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Page()->GetNumChildren(), 5);
    EXPECT_EQ(Objects()[0]->GetID(), g->GetID());
}

// The front object has no neighbour to pass, so the step must be a quiet no-op that neither wraps
// around nor drops the object.
TEST_F(GPageArrangementTest, MoveForwardOfTheFrontObjectChangesNothing)
{
    PageObjectProbe* a = Add(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* b = AddSelected(GDoubleRect(1, 1, 2, 2));
    Page()->ChangeLayering(GPageMsg::kMoveForward);
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a, b}));
}

// Changing layers while a text is being edited first closes the edit, and the object is still
// moved afterwards.
TEST_F(GPageArrangementTest, MoveToBackEndsAnOpenEdit)
{
    Add(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* text = AddSelected(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageText);
    text->SetEditActive(true);
    Page()->ChangeLayering(GPageMsg::kMoveToBack);
    EXPECT_FALSE(text->IsEditActive());
    EXPECT_EQ(Objects().front(), text);
}

// The graph counts two boxes, but only one follows it in the list. Moving a block by that count
// alone would run past the end of the list, so the count must be limited to the boxes that really
// stand there.
TEST_F(GPageArrangementTest, ALastOwnerClaimingMoreBoxesThanFollowLosesNothing)
{
    PageObjectProbe* a = Add(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* g = AddSelected(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box = AddBox(g, GDoubleRect(2, 2, 3, 3));
    PageObjectProbe* stray = AddBox(g, GDoubleRect(3, 3, 4, 4));
    // A damaged file put the second box before its graph.
    Page()->GetChildren().remove(stray);
    // The list is now stray, a, g, box, which leaves the graph's last box position empty.
    Page()->GetChildren().push_front(stray);
    Page()->ChangeLayering(GPageMsg::kMoveToBack);
    // The stray box is selected with its graph and moves back on its own.
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{stray, g, box, a}));
}

// ---- Lock ----

TEST_F(GPageArrangementTest, LockAndUnlockTheSelection)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* b = Add(GDoubleRect(1, 1, 2, 2));
    SendMessageToBrain(GPageMsg::kLockObjects, nullptr);
    EXPECT_TRUE(a->IsLocked());
    EXPECT_FALSE(b->IsLocked());
    SendMessageToBrain(GPageMsg::kUnlockObjects, nullptr);
    EXPECT_FALSE(a->IsLocked());
}

// ---- Group and ungroup ----

TEST_F(GPageArrangementTest, GroupMakesOneSelectedFrontGroupOfTheSelection)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = Add(GDoubleRect(5, 5, 6, 6));
    PageObjectProbe* c = AddSelected(GDoubleRect(3, 3, 4, 4));
    SendMessageToBrain(GPageMsg::kGroupObjects, nullptr);
    const std::vector<GUIObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], b);
    auto* group = dynamic_cast<GroupProbe*>(objects[1]);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsSelected());
    EXPECT_EQ(group->GetMembers(), (GUIObjectList{a, c}));
    ExpectRect(group->GetBounds(), GDoubleRect(1, 1, 4, 4));
}

// An empty selection must not leave an empty group on the page.
TEST_F(GPageArrangementTest, GroupOfNothingMakesNoGroup)
{
    Add(GDoubleRect(1, 1, 2, 2));
    SendMessageToBrain(GPageMsg::kGroupObjects, nullptr);
    EXPECT_EQ(Page()->GetNumChildren(), 1);
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 0);
}

// The group has to be allocated before any object is taken off the page. If members were removed
// first, a failed allocation would leave them without a place in the list, or with the wrong
// parent.
TEST_F(GPageArrangementTest, AGroupThatCannotBeMadeLeavesTheObjectsInTheirPlaces)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = Add(GDoubleRect(5, 5, 6, 6));
    PageObjectProbe* c = AddSelected(GDoubleRect(3, 3, 4, 4));
    m_Fakes.m_Memory.FailOnCall(1);  // the group's allocation
    EXPECT_EQ(Page()->GroupObjects(Page()->GetSelectedObjects()), nullptr);
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a, b, c}));
    EXPECT_EQ(a->GetParent(), Page());
}

// A single ungroup opens nested groups as well, so no inner group is left on the page. The freed
// objects go to the front while back keeps its place, and each one has the page as its parent
// again.
TEST_F(GPageArrangementTest, UngroupFlattensNestedGroupsToTheFront)
{
    PageObjectProbe* back = Add(GDoubleRect(8, 6, 9, 7));
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* b = Add(GDoubleRect(3, 3, 4, 4));
    PageObjectProbe* c = Add(GDoubleRect(5, 5, 6, 6));
    GUIObject* inner = Page()->GroupObjects({a, b});
    ASSERT_NE(inner, nullptr);
    GUIObject* outer = Page()->GroupObjects({inner, c});
    ASSERT_NE(outer, nullptr);
    outer->SetSelected(true);
    SendMessageToBrain(GPageMsg::kUngroupObjects, nullptr);
    // c ends up behind a and b although inner was named first when the outer group was made.
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{back, c, a, b}));
    for (GUIObject* object : {a, b, c})
        EXPECT_EQ(object->GetParent(), Page());
}

// ---- Select next and previous ----

TEST_F(GPageArrangementTest, SelectNextAndPreviousStartAndWrap)
{
    EXPECT_FALSE(Enabled(GPageMsg::kSelectNext));
    PageObjectProbe* a = Add(GDoubleRect(0, 0, 1, 1));
    PageObjectProbe* b = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* c = Add(GDoubleRect(2, 2, 3, 3));
    EXPECT_TRUE(Enabled(GPageMsg::kSelectPrevious));
    EXPECT_EQ(Page()->GetNextObjectToSelect(), b);
    EXPECT_EQ(Page()->GetPreviousObjectToSelect(), c);
    SendMessageToBrain(GPageMsg::kSelectNext, nullptr);
    EXPECT_EQ(Page()->GetSelectedObjects(), GUIObjectList{b});
    // The page's sub-target moves along with the selection.
    EXPECT_TRUE(Page()->IsSubTargetID(b->GetID()));
    SendMessageToBrain(GPageMsg::kSelectNext, nullptr);
    // From b, two steps lead to c and then past the end of the list to a.
    SendMessageToBrain(GPageMsg::kSelectNext, nullptr);
    EXPECT_EQ(Page()->GetSelectedObjects(), GUIObjectList{a});
    SendMessageToBrain(GPageMsg::kSelectPrevious, nullptr);
    EXPECT_EQ(Page()->GetSelectedObjects(), GUIObjectList{c});
}

// ---- Fitting ----

TEST_F(GPageArrangementTest, FitToPageScalesEverythingIntoTheMarginsKeepingTheOrder)
{
    PageObjectProbe* a = Add(GDoubleRect(0, 0, 10, 5));
    PageObjectProbe* b = Add(GDoubleRect(10, 5, 20, 15));
    SendMessageToBrain(GPageMsg::kFitObjectsToPage, nullptr);
    EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a, b}));
    // The edge where the two objects meet, at 5 of 15 inches, falls a third of the way down the
    // 7.25 inches between the margins.
    const double middle = 0.125 + 7.25 / 3.0;
    ExpectRect(a->GetBounds(), GDoubleRect(0.125, 0.125, 5.0, middle));
    ExpectRect(b->GetBounds(), GDoubleRect(5.0, middle, 9.875, 7.375));
    // An empty list has no union to scale from. The call must simply return and leave the page's
    // objects alone.
    Page()->FitObjectsIntoRect(GDoubleRect(0, 0, 1, 1), {});
    EXPECT_EQ(Page()->GetNumChildren(), 2);
}

// A page laid out on another page keeps every object that lies on this one where it is, and
// shrinks a layout that would lie off it onto it as one, in its own proportions, from the
// corner: never stretched to this page's shape, never enlarged.
TEST_F(GPageArrangementTest, ANewPageSizeMovesObjectsOnlyWhenTheyWouldLieOffThePage)
{
    struct Case {
        const char* what;
        GDoubleRect previous;
        GDoubleRect object;
        GDoubleRect expected;
    };
    // Where a layout has to shrink, one factor serves both directions. The page twice as wide
    // gives 10 / 20 = 0.5. The square page gives the smaller of 10 / 12.5 and 7.5 / 12.5, which is
    // 0.6, so 5 becomes 3 and 12.5 becomes 7.5. An object past its old page counts by its own
    // reach, 7.5 / 15 = 0.5. An unchanged page size moves nothing, even an object that hangs over
    // the edge.
    const std::vector<Case> cases = {
        {"a smaller old page", GDoubleRect(0, 0, 5, 3.75), GDoubleRect(1, 1, 4, 3),
         GDoubleRect(1, 1, 4, 3)},
        {"a larger old page, its object on this one", GDoubleRect(0, 0, 11.53, 7.7),
         GDoubleRect(0.5, 0.5, 9.5, 7.2), GDoubleRect(0.5, 0.5, 9.5, 7.2)},
        {"an old page twice as wide", GDoubleRect(0, 0, 20, 7.5), GDoubleRect(2, 1, 18, 7),
         GDoubleRect(1, 0.5, 9, 3.5)},
        {"an old page of other proportions", GDoubleRect(0, 0, 12.5, 12.5),
         GDoubleRect(0, 5, 12.5, 12.5), GDoubleRect(0, 3, 7.5, 7.5)},
        {"an object past its old page", GDoubleRect(0, 0, 10, 5), GDoubleRect(0, 0, 10, 15),
         GDoubleRect(0, 0, 5, 7.5)},
        {"this very page, an object past it", GDoubleRect(0, 0, 10, 7.5), GDoubleRect(8, 6, 12, 9),
         GDoubleRect(8, 6, 12, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the page to itself, because the objects are scaled as one layout and a
        // leftover would change the factor.
        Page()->DeleteAllChildren();
        PageObjectProbe* a = Add(c.object);
        EXPECT_EQ(Page()->Message(GPageMsg::kSizeObjectsToNewScreen,
                                  const_cast<GDoubleRect*>(&c.previous)),
                  1);
        EXPECT_EQ(Objects(), (std::vector<GUIObject*>{a}));
        ExpectRect(a->GetBounds(), c.expected);
    }
}

// ---- Auto arrange ----

TEST_F(GPageArrangementTest, AutoArrangeOfTwoGraphsAndATable)
{
    PageObjectProbe* g1 = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* t = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageTable);
    PageObjectProbe* g2 = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphFFT);
    SendMessageToBrain(GPageMsg::kAutoArrange, nullptr);
    ExpectRect(t->GetBounds(), GDoubleRect(0.08, 0.08, 2.42, 7.42));
    ExpectRect(g1->GetBounds(), GDoubleRect(2.58, 0.08, 9.92, 3.67));
    ExpectRect(g2->GetBounds(), GDoubleRect(2.58, 3.83, 9.92, 7.42));
}

// Cells of 5 by 3.75 inches are filled down the first column and then down the second, so the
// third graph starts at the top right. The locked graph keeps its bounds, and the cell at the
// lower right stays free.
TEST_F(GPageArrangementTest, AutoArrangeOfFourGraphsMakesTwoColumnsAndSkipsLockedOnes)
{
    std::vector<PageObjectProbe*> graphs;
    for (int i = 0; i < 4; ++i)
        graphs.push_back(Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian));
    graphs[3]->SetLocked(true);
    Page()->AutoArrange();
    ExpectRect(graphs[0]->GetBounds(), GDoubleRect(0.08, 0.08, 4.92, 3.67));
    ExpectRect(graphs[1]->GetBounds(), GDoubleRect(0.08, 3.83, 4.92, 7.42));
    ExpectRect(graphs[2]->GetBounds(), GDoubleRect(5.08, 0.08, 9.92, 3.67));
    ExpectRect(graphs[3]->GetBounds(), GDoubleRect(1, 1, 2, 2));
}

// The band is as high as the text, 0.34, plus an inset of 0.08 above and below, 0.5 in all. The
// graph's region begins there, so its top is 0.58.
TEST_F(GPageArrangementTest, AutoArrangeOfGraphsAndTextPutsTheTextInATopBand)
{
    PageObjectProbe* g = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* text = Add(GDoubleRect(1, 1, 3, 1.34), GObjectTypeCode::kPageText);
    Page()->AutoArrange();
    ExpectRect(text->GetBounds(), GDoubleRect(0.08, 0.08, 9.92, 0.42));
    ExpectRect(g->GetBounds(), GDoubleRect(0.08, 0.58, 9.92, 7.42));
}

// Without a page area there are no cells to compute, and the objects must not collapse to empty
// rectangles.
TEST_F(GPageArrangementTest, AutoArrangeOnEmptyPageBoundsChangesNothing)
{
    PageObjectProbe* g = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    Page()->SetBounds(GDoubleRect());
    Page()->AutoArrange();
    ExpectRect(g->GetBounds(), GDoubleRect(1, 1, 2, 2));
}

// Boxes keep their place relative to their graph: each centre at the same fraction of its
// width and height (they used to keep their distance from its top-left corner, which piled them
// into the corner of a graph made smaller).
TEST_F(GPageArrangementTest, AutoArrangeTakesResultBoxesAlongInsideTheirGraphs)
{
    const GDoubleRect before(0.5, 0.5, 9.5, 7.3);
    PageObjectProbe* g1 = Add(before, GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* near = AddBox(g1, GDoubleRect(1.5, 1.0, 2.5, 1.5));
    PageObjectProbe* far = AddBox(g1, GDoubleRect(8.4, 6.7, 9.4, 7.2));
    // Refreshes the stored offsets from the bounds just given, so that bounds and offsets agree
    // before the arrangement starts.
    near->RecomputeSubordinateOffset();
    far->RecomputeSubordinateOffset();
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageTable);
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphFFT);
    Page()->AutoArrange();
    const GDoubleRect cell(2.58, 0.08, 9.92, 3.67);
    ExpectRect(g1->GetBounds(), cell);
    // The near box has its centre at (2, 1.25), which is 1.5 / 9 across and 0.75 / 6.8 down the
    // old graph. That puts it at about (3.80, 0.48) in the new one. The box itself keeps its size
    // of 1 by 0.5.
    const double cx = cell.left + (2.0 - before.left) / before.Width() * cell.Width();
    const double cy = cell.top + (1.25 - before.top) / before.Height() * cell.Height();
    ExpectRect(near->GetBounds(), GDoubleRect(cx - 0.5, cy - 0.25, cx + 0.5, cy + 0.25));
    // Where the centre's place would put the box past the graph's edges, it is moved inside.
    ExpectRect(far->GetBounds(), GDoubleRect(8.92, 3.17, 9.92, 3.67));
    EXPECT_DOUBLE_EQ(far->GetSubordinateOffset().x, 8.92 - 2.58);
}

// Four graphs get cells of about 4.84 by 3.59 inches. Five boxes 0.8 high need 4 inches in one
// column, so scaling their centres alone would make them overlap. Some have to move sideways,
// where the width leaves room for two boxes of 2 inches.
TEST_F(GPageArrangementTest, AutoArrangeKeepsTheBoxesOfAShrunkGraphApart)
{
    PageObjectProbe* graph =
        Add(GDoubleRect(0.5, 0.5, 9.5, 7.3), GObjectTypeCode::kPageGraphCartesian);
    for (int i = 0; i < 5; ++i)
        AddBox(graph, GDoubleRect(7.0, 2.0 + i, 9.0, 2.8 + i))->RecomputeSubordinateOffset();
    for (int i = 0; i < 3; ++i)
        Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    Page()->AutoArrange();
    const GUIObjectList subordinates = graph->GetSubordinateObjects();
    const std::vector<GUIObject*> boxes(subordinates.begin(), subordinates.end());
    ASSERT_EQ(boxes.size(), 5u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const GDoubleRect r = boxes[i]->GetBounds();
        EXPECT_TRUE(r.IsInside(graph->GetBounds())) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const GDoubleRect q = boxes[j]->GetBounds();
            // Boxes that touch, within rounding, do not cover each other.
            const double e = 1e-9;
            // Two rectangles are apart as soon as one lies wholly to one side of the other, so a
            // single true comparison is enough.
            const bool apart = r.left >= q.right - e || q.left >= r.right - e ||
                               r.top >= q.bottom - e || q.top >= r.bottom - e;
            EXPECT_TRUE(apart) << i << " covers " << j;
        }
    }
}

TEST_F(GPageArrangementTest, ANewObjectTooLargeForThePageIsMadeToFitOnIt)
{
    // New objects start at the next-object position, about an inch in, with their kind's size.
    Page()->SetBounds(GDoubleRect(0, 0, 5, 3.5));
    const int32_t id = Page()->CreateNewObject(GGraphMsg::kNewGraphCartesian);
    // The lookup returns a more general type. The cast gives null both for an unknown ID and for
    // an object of another kind, and the assertion below catches either.
    auto* graph = dynamic_cast<GUIObject*>(Page()->FindDescendantByID(id));
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->GetBounds().IsInside(Page()->GetBounds()));
}

// Cells are numbered from 1. Three column cells stand side by side, so the second spans 2 to 4
// less the inset. Four form a 2 by 2 grid read row by row, which puts the third at the lower left.
// Row cells are stacked instead, and an index beyond the count, 5 of 2, gives the last cell.
TEST_F(GPageArrangementTest, ColumnCellsTransposeRowCells)
{
    const GDoubleRect region(0, 0, 6, 4);
    ExpectRect(GPage::GetColumnCell(region, 3, 2), GDoubleRect(2.08, 0.08, 3.92, 3.92));
    ExpectRect(GPage::GetColumnCell(region, 4, 3), GDoubleRect(0.08, 2.08, 2.92, 3.92));
    ExpectRect(GPage::GetRowCell(region, 2, 5), GDoubleRect(0.08, 2.08, 5.92, 3.92));
    ExpectRect(GPage::GetRowCell(region, 1, 1), GDoubleRect(0.08, 0.08, 5.92, 3.92));
}

// ---- Pasted copies ----

TEST_F(GPageArrangementTest, UntaggedCopiesMoveOffTakenPlacesInQuarterInchSteps)
{
    PageObjectProbe* original = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* earlierCopy = Add(GDoubleRect(1.25, 1.25, 2.25, 2.25));
    original->SetTagged(true);
    earlierCopy->SetTagged(true);
    PageObjectProbe* pasted = Add(GDoubleRect(1.0005, 1, 2, 2));
    SendMessageToBrain(GViewMsg::kResetIdenticalBounds, nullptr);
    ExpectRect(pasted->GetBounds(), GDoubleRect(1.5005, 1.5, 2.5, 2.5));
    ExpectRect(original->GetBounds(), GDoubleRect(1, 1, 2, 2));
}

// The step is turned round for each direction on its own. At the right edge 9.9 + 0.25 would pass
// 10, so the copy goes left, and at the bottom 7.4 + 0.25 would pass 7.5, so it goes up. The
// second and third cases need this in one direction only.
TEST_F(GPageArrangementTest, CopiesAtThePagesFarEdgesAreShiftedBackOntoThePage)
{
    struct Case {
        GDoubleRect original;
        GDoubleRect copy;
    };
    // The page is 10 by 7.5 inches.
    const std::vector<Case> cases = {
        {GDoubleRect(8.5, 6.5, 9.9, 7.4), GDoubleRect(8.25, 6.25, 9.65, 7.15)},
        {GDoubleRect(8.5, 1, 9.9, 2), GDoubleRect(8.25, 1.25, 9.65, 2.25)},
        {GDoubleRect(1, 6.5, 2, 7.4), GDoubleRect(1.25, 6.25, 2.25, 7.15)},
    };
    for (const Case& test : cases) {
        // Empties the page by tagging whatever the previous case left and deleting what is tagged.
        // In the first round there is nothing to delete.
        for (GStdObject* child : Page()->GetChildren())
            child->SetTagged(true);
        Page()->DeleteTaggedChildren();
        PageObjectProbe* original = Add(test.original);
        original->SetTagged(true);
        PageObjectProbe* pasted = Add(test.original);
        SendMessageToBrain(GViewMsg::kResetIdenticalBounds, nullptr);
        ExpectRect(pasted->GetBounds(), test.copy);
        EXPECT_TRUE(pasted->GetBounds().IsInside(Page()->GetBounds()));
    }
}

TEST_F(GPageArrangementTest, APastedGraphsBoxesMoveWithIt)
{
    PageObjectProbe* graph = Add(GDoubleRect(6, 4, 9.9, 7.4), GObjectTypeCode::kPageGraphCartesian);
    AddBox(graph, GDoubleRect(9.0, 7.0, 9.8, 7.3));
    // Boxes stand in the page's own list, so this marks the original graph's box as well as the
    // graph.
    for (GStdObject* child : Page()->GetChildren())
        child->SetTagged(true);
    // The copy: a graph, then a box of its own standing right after it.
    PageObjectProbe* copy = Add(GDoubleRect(6, 4, 9.9, 7.4), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box = Add(GDoubleRect(8.0, 5.0, 8.8, 5.3), GObjectTypeCode::kPageHelperLegend);
    // The pasted box still names the original graph as its owner, so the owner ID cannot tell
    // which graph it should follow. Its place right behind the copy decides, and it takes the
    // copy's shift of -0.25 both ways although its own bounds coincide with nothing.
    box->SetSubordinateToID(graph->GetID());
    SendMessageToBrain(GViewMsg::kResetIdenticalBounds, nullptr);
    ExpectRect(copy->GetBounds(), GDoubleRect(5.75, 3.75, 9.65, 7.15));
    ExpectRect(box->GetBounds(), GDoubleRect(7.75, 4.75, 8.55, 5.05));
}

// ---- Creating and deleting ----

TEST_F(GPageArrangementTest, CreateAndDeleteObjects)
{
    PageObjectProbe* old = AddSelected(GDoubleRect(1, 1, 2, 2));
    const int32_t id = Page()->CreateNewObject(GPageMsg::kCreateNewOval);
    ASSERT_GT(id, 0);
    GUIObject* made = Objects().back();
    EXPECT_EQ(made->GetID(), id);
    EXPECT_EQ(made->GetType(), GObjectTypeCode::kPageOval);
    EXPECT_TRUE(made->IsSelected());
    EXPECT_FALSE(old->IsSelected());
    made->SetLocked(true);
    // Now both objects are selected, so the lock alone decides which of them survives the
    // deletion.
    old->SetSelected(true);
    Page()->DeleteSelectedObjects();
    EXPECT_EQ(Objects(), std::vector<GUIObject*>{made});
}
