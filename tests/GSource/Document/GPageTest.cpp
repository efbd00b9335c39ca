// The page: settings and their defaults, the enabling answers, the message table's own rows,
// selection and sub-target, whole-page undo, drawing and page information.
#include "GSource/Document/GPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndo.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/PageObjects/GUIObject.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScriptedDialogRunner.h"

using GPageTest = PageObjectFixture;

namespace {

// The queried message travels by address as the data of kIsEnabledForMessage. Any answer other
// than kYes counts as disabled, so a page that does not handle the query at all also reads as
// false here.
bool Enabled(GPage* page, int32_t message)
{
    return page->Message(GCoreMsg::kIsEnabledForMessage, &message) == GMessageResult::kYes;
}

}  // namespace

// ---- Settings ----

TEST_F(GPageTest, DefaultOptionsAndTheirExchange)
{
    const GPageOptions defaults = GPage::GetDefaultPageOptions();
    EXPECT_EQ(defaults.m_Title, "");
    // The channels are 16 bits wide: 0xCCCC here is the 0xcc that the drawn pixels of the page
    // show.
    EXPECT_EQ(defaults.m_PageColor, (GRGBColor{0xCCCC, 0xCCCC, 0xFFFF}));
    EXPECT_FALSE(defaults.m_bDisplayPageInfo);
    EXPECT_EQ(defaults.m_PageInfo, "");
    EXPECT_FALSE(defaults.m_bGraphPaper);
    EXPECT_DOUBLE_EQ(defaults.m_GraphPaperSpacing, 0.25);
    EXPECT_EQ(defaults.m_GraphPaperLineColor, (GRGBColor{0x8484, 0x7070, 0xFFFF}));
    EXPECT_EQ(defaults.m_nPageNumber, 0);

    // Start from the defaults so that only the four changed fields differ when the record comes
    // back.
    GPageOptions options = defaults;
    options.m_Title = "Run 2";
    options.m_bGraphPaper = true;
    options.m_GraphPaperSpacing = 0.5;
    options.m_nPageNumber = 4;
    Page()->SetPageOptions(options);
    const GPageOptions back = Page()->GetPageOptions();
    EXPECT_EQ(back.m_Title, "Run 2");
    EXPECT_TRUE(back.m_bGraphPaper);
    EXPECT_DOUBLE_EQ(back.m_GraphPaperSpacing, 0.5);
    // The number 4 that went in is not kept: the page hands out 0 whatever was set. The position
    // shown to a user is filled in by the page-options command instead.
    EXPECT_EQ(back.m_nPageNumber, 0);
}

TEST_F(GPageTest, NextObjectPositionStepsAndRestarts)
{
    // A page of 10 by 7.5 inches: x restarts once x + 4 passes 10, y once y + 4 passes 7.5.
    Page()->SetNewObjectPosition(GDoublePoint(5.96, 3.48));
    // Both coordinates step by 0.03 and are tested separately. x becomes 5.99, and 5.99 + 4 = 9.99
    // still fits in 10. y becomes 3.51, and 3.51 + 4 = 7.51 passes 7.5, so y alone restarts at
    // 1.1.
    GDoublePoint next = Page()->AdvanceNewObjectPosition();
    EXPECT_DOUBLE_EQ(next.x, 5.99);
    EXPECT_DOUBLE_EQ(next.y, 1.1);
    // Now x would be 6.02, and 10.02 passes 10, so x restarts at 1.1 while y simply steps from 1.1
    // to 1.13.
    next = Page()->AdvanceNewObjectPosition();
    EXPECT_DOUBLE_EQ(next.x, 1.1);
    EXPECT_DOUBLE_EQ(next.y, 1.13);
}

// ---- Enabling ----

TEST_F(GPageTest, EditCommandsNeedASelection)
{
    const int32_t edits[] = {GCoreMsg::kEditCut, GCoreMsg::kEditCopy, GCoreMsg::kEditDuplicate,
                             GCoreMsg::kEditDelete};
    // Nothing is on the page yet, so none of the four commands has anything to act on.
    for (int32_t message : edits)
        EXPECT_FALSE(Enabled(Page(), message)) << message;

    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    // The legend box belongs to the graph as a subordinate, which is what makes copying it depend
    // on the graph's selection.
    auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
    graph->AttachSubordinate(box);
    // A box whose graph is not selected is not copied.
    box->SetSelected(true);
    EXPECT_FALSE(Enabled(Page(), GCoreMsg::kEditCopy));
    // Deleting has a looser rule than copying: a box may be deleted without its graph, unless it
    // is locked, as the next step shows.
    EXPECT_TRUE(Enabled(Page(), GCoreMsg::kEditDelete));
    box->SetLocked(true);
    EXPECT_FALSE(Enabled(Page(), GCoreMsg::kEditDelete));
    graph->SetSelected(true);
    // The box is still selected and still locked here. One selected, unlocked graph is enough to
    // enable all four commands.
    for (int32_t message : edits)
        EXPECT_TRUE(Enabled(Page(), message)) << message;

    // Select All while fewer are selected than the page holds.
    EXPECT_FALSE(Enabled(Page(), GCoreMsg::kEditSelectAll));
    // With graph and box both selected there was nothing left to select. Dropping the graph leaves
    // one of the two, so Select All has work again.
    graph->SetSelected(false);
    EXPECT_TRUE(Enabled(Page(), GCoreMsg::kEditSelectAll));
}

TEST_F(GPageTest, ATableSubTargetEnablesWhatItEnables)
{
    PageObjectProbe* table = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageTable);
    // The probe answers the enabling query from this set. The table is never selected in this
    // test, so a yes from the page can only have come through the sub-target.
    table->m_Enabled = {GCoreMsg::kEditCopy, GCoreMsg::kStrikeThroughDataCells};
    Page()->SetCurrentSubTarget(table->GetTypeAndID());
    EXPECT_TRUE(Enabled(Page(), GCoreMsg::kEditCopy));
    // Cut is missing from the table's set, so being the sub-target does not enable the edit
    // commands as a group; each one is asked for separately.
    EXPECT_FALSE(Enabled(Page(), GCoreMsg::kEditCut));
    EXPECT_TRUE(Enabled(Page(), GCoreMsg::kStrikeThroughDataCells));
    // Another kind of sub-target adds nothing.
    table->SetType(GObjectTypeCode::kPageText);
    // The object is still the sub-target and its set still lists Copy. Only its type has changed,
    // and that alone turns the answer off.
    EXPECT_FALSE(Enabled(Page(), GCoreMsg::kEditCopy));
}

TEST_F(GPageTest, AutoscaleNeedsAGraphAnywhereOnThePage)
{
    EXPECT_FALSE(Enabled(Page(), GGraphMsg::kAutoscale));
    PageObjectProbe* group = Add(GDoubleRect(1, 1, 4, 4), GObjectTypeCode::kPageGroup);
    // The graph sits inside a group and neither is selected, so the page has to search descendants
    // and must not look at the selection.
    group->AddChild(new PageObjectProbe(GObjectTypeCode::kPageGraphFFT, group));
    EXPECT_TRUE(Enabled(Page(), GGraphMsg::kAutoscale));
}

// ---- Message table ----

TEST_F(GPageTest, DeselectAllGoesToASingleTableThatAcceptsIt)
{
    PageObjectProbe* table = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageTable);
    // Both entries matter: the set makes the table report the command as enabled, and the answer
    // of 1 says that the table has taken it.
    table->m_Enabled = {GCoreMsg::kEditDeSelectAll};
    table->m_Answers[GCoreMsg::kEditDeSelectAll] = 1;
    table->SetSelected(true);
    // The table's 1 comes back as the page's own answer, and the table stays selected because the
    // page then leaves the selection alone.
    EXPECT_EQ(Page()->Message(GCoreMsg::kEditDeSelectAll, nullptr), 1);
    EXPECT_TRUE(table->IsSelected());

    // When the table does not take it, or more is selected, everything is deselected.
    table->m_Answers[GCoreMsg::kEditDeSelectAll] = 0;
    // An answer of 0 means not taken. The page falls back to deselecting everything and answers 0
    // itself.
    EXPECT_EQ(Page()->Message(GCoreMsg::kEditDeSelectAll, nullptr), 0);
    EXPECT_FALSE(table->IsSelected());

    PageObjectProbe* other = Add(GDoubleRect(3, 1, 4, 2));
    table->m_Answers[GCoreMsg::kEditDeSelectAll] = 1;
    table->SetSelected(true);
    other->SetSelected(true);
    // The two calls above already delivered the message to the table, so the log is emptied to
    // make the count below cover the next call only.
    table->m_Received.clear();
    EXPECT_EQ(Page()->Message(GCoreMsg::kEditDeSelectAll, nullptr), 0);
    // With two objects selected the table is not even offered the message, although it would have
    // answered 1.
    EXPECT_EQ(table->CountOf(GCoreMsg::kEditDeSelectAll), 0);
    EXPECT_FALSE(table->IsSelected() || other->IsSelected());
}

TEST_F(GPageTest, CountsOfResultBoxes)
{
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageHelperPointsTangent);
    PageObjectProbe* group = Add(GDoubleRect(1, 1, 4, 4), GObjectTypeCode::kPageGroup);
    group->AddChild(new PageObjectProbe(GObjectTypeCode::kPageHelperPointsTangent, group));
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageHelperLegend);
    // Starting from -1 shows that the page writes the count rather than leaving the caller's value
    // in place.
    int count = -1;
    Page()->Message(GTempMsg::kCountExamine, &count);
    // One box lies directly on the page and one inside the group, so the count goes down into
    // groups. The legend is of another type and is left out.
    EXPECT_EQ(count, 2);
    Page()->Message(GTempMsg::kCountLegend, &count);
    EXPECT_EQ(count, 1);
    Page()->Message(GTempMsg::kCountIntegral, &count);
    // Zero has to be written as well, or the 1 left by the legend count would remain.
    EXPECT_EQ(count, 0);
    // Null data gives nowhere to put a count, so the page must accept it and answer 0.
    EXPECT_EQ(Page()->Message(GTempMsg::kCountCurveFit, nullptr), 0);
}

TEST_F(GPageTest, EditCommandsGoToTheSubTargetFirst)
{
    PageObjectProbe* text = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageText);
    text->m_Answers[GCoreMsg::kEditCopy] = 1;
    // The text object would answer 1, but it is neither sub-target nor selected, so the page does
    // not pass the command to it.
    EXPECT_EQ(Page()->Message(GCoreMsg::kEditCopy, nullptr), 0);
    EXPECT_EQ(text->CountOf(GCoreMsg::kEditCopy), 0);

    // The target is named by type and identifier, not by pointer, and is passed by address as the
    // message data.
    GObjectRef target = text->GetTypeAndID();
    Page()->Message(GCoreMsg::kSetCurrentTarget, &target);
    EXPECT_EQ(Page()->Message(GCoreMsg::kEditCopy, nullptr), 1);
    EXPECT_EQ(text->CountOf(GCoreMsg::kEditCopy), 1);
    GObjectRef asked;
    EXPECT_EQ(Page()->Message(GCoreMsg::kGetDeepCurrentTarget, &asked), 1);
    EXPECT_EQ(asked.m_nID, text->GetID());
    // This query needs somewhere to write the reference, so null is an error with its own answer,
    // -1, unlike the 1 given on success.
    EXPECT_EQ(Page()->Message(GCoreMsg::kGetDeepCurrentTarget, nullptr), -1);

    // Null data makes the page its own sub-target again.
    Page()->Message(GCoreMsg::kSetCurrentTarget, nullptr);
    EXPECT_TRUE(Page()->IsSubTargetID(Page()->GetID()));
    // Naming the page as its own sub-target is a valid request, not a failure, and so it answers
    // 1.
    EXPECT_EQ(Page()->SetCurrentSubTarget(Page()->GetTypeAndID()), 1);
}

TEST_F(GPageTest, MessagesByIdentifierReachDescendants)
{
    PageObjectProbe* group = Add(GDoubleRect(1, 1, 4, 4), GObjectTypeCode::kPageGroup);
    auto* member = new PageObjectProbe(GObjectTypeCode::kPageOval, group);
    group->AddChild(member);
    // 7 is an arbitrary answer. Getting it back unchanged shows that the message reached the
    // group's member and that nothing on the way replaced the result.
    member->m_Answers[GViewMsg::kActivate] = 7;
    EXPECT_EQ(Page()->MessageByID(member->GetID(), GViewMsg::kActivate, nullptr), 7);
    // An identifier that belongs to nothing on the page gives -2, which callers can tell from the
    // ordinary 0 of an object that did nothing.
    EXPECT_EQ(Page()->MessageByID(987654, GViewMsg::kActivate, nullptr), -2);
    // The page's own identifier is accepted too, and the page handles the message itself, which is
    // why it is inactive afterwards.
    EXPECT_EQ(Page()->MessageByID(Page()->GetID(), GViewMsg::kHide, nullptr), 0);
    EXPECT_FALSE(Page()->IsActive());
}

TEST_F(GPageTest, SelectionMessages)
{
    PageObjectProbe* first = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* second = Add(GDoubleRect(3, 1, 4, 2));
    PageObjectProbe* table = Add(GDoubleRect(5, 1, 6, 2), GObjectTypeCode::kPageTable);
    Page()->SelectAllObjects(true);
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 3);

    // The message takes the address of an int holding the identifier of the object to keep.
    int keep = second->GetID();
    Page()->Message(GPageMsg::kDeselectAllButThisObject, &keep);
    EXPECT_EQ(Page()->GetSelectedObjects(), (GUIObjectList{second}));
    Page()->Message(GPageMsg::kUnselectAll, nullptr);
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 0);

    // Rubber band: objects inside, shared edges included.
    Page()->SelectObjectsInRect(GDoubleRect(0.5, 0.5, 4, 2));
    EXPECT_EQ(Page()->GetSelectedObjects(), (GUIObjectList{first, second}));

    // The selected table's editor opens; every object's editor closes first.
    table->SetSelected(true);
    first->ActivateEdit("");
    Page()->Message(GPageMsg::kActivateTableEditor, nullptr);
    EXPECT_FALSE(first->IsEditActive());
    EXPECT_TRUE(table->IsEditActive());

    // Old bounds are set on the selected objects with their descendants.
    first->SetOldBounds(GDoubleRect());
    Page()->Message(GViewMsg::kSetOldBoundsToCurrentBounds, nullptr);
    EXPECT_EQ(first->GetOldBounds(), first->GetBounds());
}

TEST_F(GPageTest, SelectedGraphsOfGroups)
{
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* group = Add(GDoubleRect(3, 3, 6, 6), GObjectTypeCode::kPageGroup);
    auto* inner1 = new PageObjectProbe(GObjectTypeCode::kPageGraphHistogram, group);
    auto* inner2 = new PageObjectProbe(GObjectTypeCode::kPageGraphCartesian, group);
    group->AddChild(inner1);
    group->AddChild(inner2);
    graph->SetSelected(true);
    group->SetSelected(true);
    // The argument true expands every selected group. The order is that of the page, and within a
    // group that of its children.
    EXPECT_EQ(Page()->GetSelectedGraphs(true), (GUIObjectList{graph, inner1, inner2}));
    // A group that names none of its graphs gives them all; one that names a graph gives it.
    EXPECT_EQ(Page()->GetSelectedGraphs(false), (GUIObjectList{graph, inner1, inner2}));
    // The group now names one member as its target by writing a reference into the message data.
    // The null check is needed because a message may arrive without data.
    group->m_Reaction = [inner2](int32_t message, void* data) {
        if (message == GCoreMsg::kGetDeepCurrentTarget && data != nullptr)
            *static_cast<GObjectRef*>(data) = inner2->GetTypeAndID();
    };
    // The reaction only fills in the reference; the answer of 1 is what tells the page that the
    // reference counts.
    group->m_Answers[GCoreMsg::kGetDeepCurrentTarget] = 1;
    EXPECT_EQ(Page()->GetSelectedGraphs(false), (GUIObjectList{graph, inner2}));
    // Listing all graphs takes no notice of the target that the group names, so inner1 is back.
    EXPECT_EQ(Page()->GetAllGraphs(), (GUIObjectList{graph, inner1, inner2}));
    EXPECT_EQ(Page()->GetTopLevelObject(inner2), group);
}

TEST_F(GPageTest, BoundsUnionAndReferencesOutsideThePage)
{
    // An empty page has no bounds to join and gives the default rectangle.
    EXPECT_EQ(Page()->GetObjectsBoundsUnion(), GDoubleRect());
    PageObjectProbe* first = Add(GDoubleRect(1, 2, 3, 4));
    // Left and right are reversed here, 5 and 2. The union still has to take the smaller as left
    // and the larger as right, giving 1 to 5 across and 1 to 4 down.
    PageObjectProbe* second = Add(GDoubleRect(5, 1, 2, 3));
    EXPECT_EQ(Page()->GetObjectsBoundsUnion(), GDoubleRect(1, 1, 5, 4));

    first->m_Reaction = [](int32_t message, void* data) {
        if (message == GPageMsg::kGetNonPageRefs) {
            auto* request = static_cast<GNonPageRefsRequest*>(data);
            request->m_IDs.insert(request->m_IDs.end(), {7, 8});
        }
    };
    second->m_Reaction = [](int32_t message, void* data) {
        if (message == GPageMsg::kGetNonPageRefs) {
            auto* request = static_cast<GNonPageRefsRequest*>(data);
            // The identifier depends on the request's flag: 9 when owned data is asked for,
            // otherwise 8, which repeats one of the first object's.
            request->m_IDs.push_back(request->m_bOwnedData ? 9 : 8);
        }
    };
    // The objects add 7, 8 and 8 to the request, and the repeated 8 is dropped from the result.
    EXPECT_EQ(GPage::CollectNonPageRefs({first, second}, false), (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(GPage::CollectNonPageRefs({first, second}, true), (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(GPageTest, PassOnRowsStopAtTheFirstAnswer)
{
    PageObjectProbe* first = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* second = Add(GDoubleRect(3, 1, 4, 2));
    // A nonzero answer ends the passing-on, so the second object, which comes later on the page,
    // must not see the message.
    first->m_Answers[GGraphMsg::kShowPoints] = 4;
    EXPECT_EQ(Page()->Message(GGraphMsg::kShowPoints, nullptr), 4);
    EXPECT_EQ(second->CountOf(GGraphMsg::kShowPoints), 0);
    // Clear All Data answers 0 whatever the objects answer.
    first->m_Answers[GDataMsg::kClearAllData] = 5;
    EXPECT_EQ(Page()->Message(GDataMsg::kClearAllData, nullptr), 0);
    EXPECT_EQ(first->CountOf(GDataMsg::kClearAllData), 1);
    // Messages the page does not handle go to the objects, each answering 0.
    EXPECT_EQ(Page()->Message(GViewMsg::kDeactivateEdit, nullptr), 0);
    EXPECT_EQ(second->CountOf(GViewMsg::kDeactivateEdit), 1);
    // A command whose handler is elsewhere changes nothing.
    EXPECT_EQ(Page()->Message(GPageMsg::kAlignLeft, nullptr), 0);
    EXPECT_EQ(first->CountOf(GPageMsg::kAlignLeft), 0);
}

// ---- Undo ----

TEST_F(GPageTest, UndoBringsRemovedObjectsBackInOrder)
{
    PageObjectProbe* first = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* second = Add(GDoubleRect(3, 1, 4.5, 2));
    const int32_t firstID = first->GetID(), secondID = second->GetID();
    Page()->SetTitle("Before");
    // The record is a snapshot of the page as it is now, so it has to be made before the deletion
    // and the new title.
    ASSERT_EQ(Page()->RecordUndo(GCoreMsg::kEditDelete), 1);
    Page()->DeleteChild(firstID);
    Page()->SetTitle("After");

    Page()->Message(GUndoMsg::kUndo, nullptr);
    // The restored object returns to its place before the second one. Adding it at the end would
    // change the stacking order.
    EXPECT_EQ(Page()->GetChildIDs(), (std::vector<int32_t>{firstID, secondID}));
    // The old pointer is dead after DeleteChild, so the restored object has to be looked up by its
    // identifier, which undo keeps.
    auto* restored = dynamic_cast<GUIObject*>(Page()->FindDescendantByID(firstID));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetBounds(), GDoubleRect(1, 1, 2, 2));
    EXPECT_EQ(restored->GetParent(), Page());
    EXPECT_EQ(Page()->GetTitle(), "Before");
    // The restoring flag is set only for the length of the undo and must be cleared at its end.
    EXPECT_FALSE(Page()->IsRestoring());
}

TEST_F(GPageTest, AfterUndoTheSnapshotsObjectsAreMarkedRemoved)
{
    Add(GDoubleRect(1, 1, 2, 2));
    ASSERT_EQ(Page()->RecordUndo(GCoreMsg::kEditDelete), 1);
    // The redo record holds a page snapshot whose objects become removed snapshots.
    Page()->RecordRedo(Page()->GetUndoList().front());
    Page()->Message(GUndoMsg::kUndo, nullptr);
    const GUndoList redo = Page()->GetRedoList();
    ASSERT_FALSE(redo.empty());
    // The record's data is cast without a check, which is valid only because a whole-page record
    // holds a GPage.
    auto* snapshot = static_cast<GPage*>(redo.front().GetData());
    ASSERT_EQ(snapshot->GetNumChildren(), 1);
    EXPECT_EQ(dynamic_cast<GUIObject*>(snapshot->GetChildren().front())->GetUndoState(),
              GUndoState::kRemovedSnapshot);
}

TEST_F(GPageTest, ClonesCarryTheSettingsAndObjects)
{
    Add(GDoubleRect(1, 1, 2, 2));
    Page()->SetTitle("Cooling");
    Page()->SetDisplayPageInfo(true);
    Page()->SetPageInfoPending(false);
    // Clone hands over a raw pointer that the caller owns, so it is put into a unique_ptr at once.
    std::unique_ptr<GStdObject> made(Page()->Clone());
    auto* clone = dynamic_cast<GPage*>(made.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTitle(), "Cooling");
    EXPECT_TRUE(clone->GetDisplayPageInfo());
    EXPECT_FALSE(clone->IsPageInfoPending());
    EXPECT_EQ(clone->GetNumChildren(), 1);
    EXPECT_EQ(clone->GetCurrentSubTarget().m_nID, Page()->GetID());

    // The copy constructor takes the settings but not the objects.
    GPage copy(Page());
    EXPECT_EQ(copy.GetTitle(), "Cooling");
    EXPECT_EQ(copy.GetNumChildren(), 0);
}

// ---- Showing, drawing and page information ----

TEST_F(GPageTest, ShowAndHideSetTheActiveFlagAndUndoState)
{
    Page()->Message(GViewMsg::kShow, nullptr);
    EXPECT_TRUE(Page()->IsActive());
    EXPECT_EQ(Page()->GetUndoState(), GUndoState::kLive);
    // Hiding changes two things together: the active flag goes off and the undo state goes from
    // live to unfilled.
    Page()->Message(GViewMsg::kHide, nullptr);
    EXPECT_FALSE(Page()->IsActive());
    EXPECT_EQ(Page()->GetUndoState(), GUndoState::kUnfilled);
}

TEST_F(GPageTest, DrawingDrawsEveryObjectThroughAMemoryImageOfTheGivenCanvas)
{
    PageObjectProbe* first = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* second = Add(GDoubleRect(3, 1, 4, 2));
    // One object is selected and one is not, and each must be drawn exactly once, so selection
    // neither skips an object nor draws it twice.
    second->SetSelected(true);
    RecordingCanvas canvas;
    Page()->Message(GViewMsg::kDraw, &canvas);
    EXPECT_EQ(first->m_nDraws, 1);
    EXPECT_EQ(second->m_nDraws, 1);
    // The page and its objects go into a memory image, copied onto the canvas at the end.
    EXPECT_EQ(canvas.CallsNamed("CreateCompatibleCanvas").size(), 1u);
    EXPECT_EQ(canvas.CallsNamed("BitBlt").size(), 1u);
    // The page holds a canvas only while it draws. Keeping the pointer would leave it pointing at
    // a canvas that its caller may already have destroyed.
    EXPECT_EQ(Page()->GetCDC(), nullptr);
}

TEST_F(GPageTest, PageInformationShowsOnceAtTheFirstDraw)
{
    ScriptedDialogRunner runner;
    // The callback stands for the user's typing: it changes the text that the dialog was given.
    runner.m_EditPageInfo = [](std::string& text) { text = "Measure twice."; };
    Page()->SetPageInfo("Old");
    Page()->SetDisplayPageInfo(true);
    RecordingCanvas canvas;
    Page()->Message(GViewMsg::kDraw, &canvas);
    // The second draw must not post a second request, since the first one has used up the pending
    // state.
    Page()->Message(GViewMsg::kDraw, &canvas);
    ASSERT_TRUE(HasAsyncMessages());
    EXPECT_EQ(PeekAsyncMessage(0).m_nTargetID, Page()->GetID());
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GPageMsg::kDisplayPageInfoDialog);
    // A message number of 0 marks an empty place in the queue, so exactly one request was posted.
    EXPECT_EQ(PeekAsyncMessage(1).m_nMessage, 0);
    // Drawing only posts the request. The dialog runs here, when the message is delivered, and
    // only then does the text change.
    DeliverNextAsyncMessage();
    EXPECT_EQ(Page()->GetPageInfo(), "Measure twice.");

    // Now the dialog is cancelled. The callback still changes its copy of the text, and the page
    // must not take it over.
    runner.m_bAccept = false;
    runner.m_EditPageInfo = [](std::string& text) { text = "Discarded"; };
    Page()->Message(GPageMsg::kDisplayPageInfoDialog, nullptr);
    EXPECT_EQ(Page()->GetPageInfo(), "Measure twice.");
}

TEST_F(GPageTest, NoPageInformationWhenItIsOff)
{
    RecordingCanvas canvas;
    Page()->Message(GViewMsg::kDraw, &canvas);
    EXPECT_FALSE(HasAsyncMessages());
    // With the display option off, a draw posts nothing and leaves nothing pending for a later
    // draw.
    EXPECT_FALSE(Page()->IsPageInfoPending());
}
