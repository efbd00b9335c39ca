// The page's own edit commands (cut, copy, paste, delete, select all), the New commands and
// data objects dropped on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/ScriptedRecordUndoFailedDialog.h"

namespace {

// A page object that takes Select All itself, as a table selecting its cells does.
class SelectAllTaker : public PageObjectProbe {
public:
    using PageObjectProbe::PageObjectProbe;
    // The enabling question carries the message asked about by address in data. Only Select All is
    // answered here, and everything else falls through to the probe, so the page's search for a
    // taker finds this object without other behaviour changing.
    int32_t Message(int32_t message, void* data) override
    {
        if (message == GCoreMsg::kIsEnabledForMessage &&
            *static_cast<int32_t*>(data) == GCoreMsg::kEditSelectAll)
            return GMessageResult::kYes;
        if (message == GCoreMsg::kEditSelectAll) {
            ++m_nSelectAlls;
            return GMessageResult::kHandled;
        }
        return PageObjectProbe::Message(message, data);
    }
    // Tells a Select All passed on to the object from one the page carried out itself, as both
    // make DoEditCommand answer 1.
    int m_nSelectAlls = 0;
};

}  // namespace

// Runs the page's commands against a recording window and a fake clipboard, so a test can count
// what was put on the clipboard and script the refusals. Commands go either through the brain,
// which also records undo, or straight to the page.
class GPageEditCommandsTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        EnsureGuiApplication();
        // The main window keeps a pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        Brain()->GetMainWindow()->SetOSWindow(&m_Frame);
        m_Frame.m_ClientRect = {0, 0, 600, 400};
    }
    void TearDown() override
    {
        // Done before the base class tears down, while the brain and its main window still exist.
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        PageObjectFixture::TearDown();
    }
    PageObjectProbe* AddSelected(const GDoubleRect& bounds,
                                 int32_t type = GObjectTypeCode::kPageRectangle) const
    {
        PageObjectProbe* probe = Add(bounds, type);
        probe->SetSelected(true);
        return probe;
    }
    // Makes a legend box that belongs to a graph. The box counts among the page's objects too: a
    // graph with one box gives Count() == 2.
    PageObjectProbe* AddBox(GUIObject* graph, const GDoubleRect& bounds) const
    {
        auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
        box->SetBounds(bounds);
        graph->AttachSubordinate(box);
        return box;
    }
    std::size_t Count() const { return Page()->GetObjects().size(); }

    RecordingOSWindow m_Frame;
    FakeClipboard m_Clipboard;
};

// ---- Cut, copy, delete ----

TEST_F(GPageEditCommandsTest, CutWithOnlyLockedObjectsSelectedDoesNothing)
{
    PageObjectProbe* a = AddSelected(GDoubleRect(1, 1, 2, 2));
    a->SetLocked(true);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCut, nullptr), 0);
    EXPECT_EQ(Count(), 1u);
    // Zero puts shows that the clipboard was not even emptied or rewritten: whatever the user had
    // copied before is still there.
    EXPECT_EQ(m_Clipboard.Puts(), 0);
}

TEST_F(GPageEditCommandsTest, DeleteRemovesUnlockedAndLeavesLockedSelected)
{
    // Three objects cover the cases: selected but locked, selected and unlocked, and not selected.
    // Only the second goes, so the count falls from 3 to 2, and undo brings it back to 3.
    PageObjectProbe* locked = AddSelected(GDoubleRect(1, 1, 2, 2));
    locked->SetLocked(true);
    AddSelected(GDoubleRect(3, 3, 4, 4));
    Add(GDoubleRect(5, 5, 6, 6));
    SendMessageToBrain(GCoreMsg::kEditDelete, nullptr);
    ASSERT_EQ(Count(), 2u);
    // The locked object was added first, so it must still be at the front of the list.
    EXPECT_EQ(Page()->GetObjects().front(), locked);
    EXPECT_TRUE(locked->IsSelected());
    EXPECT_EQ(GetUndoMenuText(), "Undo Delete");
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Count(), 3u);
}

TEST_F(GPageEditCommandsTest, CutPutsTheFragmentAndPictureOnAndDeletesWhatItCopied)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    Add(GDoubleRect(3, 3, 4, 4));
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCut, nullptr), 0);
    EXPECT_EQ(Count(), 1u);
    EXPECT_TRUE(m_Clipboard.Contents().count(kPageObjectsClipboardFormat));
    EXPECT_TRUE(m_Clipboard.Contents().count(Platform::kClipboardDIBFormat));
    EXPECT_TRUE(IsPageObjectsFormatAvailable());
    // The enabling question takes the address of the message asked about, so the constant is
    // copied into a local first.
    int32_t paste = GCoreMsg::kEditPaste;
    EXPECT_EQ(Page()->Message(GCoreMsg::kIsEnabledForMessage, &paste), GMessageResult::kYes);
}

TEST_F(GPageEditCommandsTest, CutOfAnOrphanResultBoxCopiesAndDeletesNothing)
{
    // An orphan is a selected box whose graph is not selected. It can't be copied by itself, so
    // Cut must not delete it either, or its contents would be lost.
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box = AddBox(graph, GDoubleRect(2, 2, 3, 3));
    box->SetSelected(true);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCut, nullptr), 0);
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(m_Clipboard.Puts(), 0);
}

TEST_F(GPageEditCommandsTest, CutLeavesTheOrphanBoxTheCopyLeftOut)
{
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 5, 5), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* box = AddBox(graph, GDoubleRect(2, 2, 3, 3));
    box->SetSelected(true);
    // The rectangle is copied and deleted while the orphan box stays: 3 objects become 2. Cut must
    // delete what the copy took, not simply what is selected.
    AddSelected(GDoubleRect(6, 6, 7, 7));
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCut, nullptr), 0);
    ASSERT_EQ(Count(), 2u);
    EXPECT_TRUE(box->IsSelected());
}

TEST_F(GPageEditCommandsTest, RefusedClipboardIsAClipboardErrorAndCutDeletesNothing)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    m_Clipboard.RefusePuts("busy");
    // Each message box needs an answer scripted beforehand; the refused put raises two, the last
    // of them showing "Clipboard Error".
    for (int i = 0; i < 2; ++i)
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // A failed copy answers -1, unlike the 0 of a cut that finds nothing to copy, and it has to
    // stop the deletion.
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCut, nullptr), -1);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(), "Clipboard Error");
}

TEST_F(GPageEditCommandsTest, CopyOfNothingAnswersZeroAndANullListFails)
{
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCopy, nullptr), 0);
    // A null list is an error and answers -1, while an empty list is merely nothing to do and
    // answers 0.
    EXPECT_EQ(Page()->CopyObjectsToClipboard(nullptr), -1);
    GUIObjectList none;
    EXPECT_EQ(Page()->CopyObjectsToClipboard(&none), 0);
}

TEST_F(GPageEditCommandsTest, CancelledDeleteCheckpointDeletesNothing)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    // The first request to the fake memory fails, so the undo record can't be made and the
    // scripted dialog is asked. Its Cancel must stop the command before anything is deleted.
    m_Fakes.m_Memory.FailOnCall(1);
    SendMessageToBrain(GCoreMsg::kEditDelete, nullptr);
    EXPECT_EQ(Count(), 1u);
}

TEST_F(GPageEditCommandsTest, CopyThenPasteAddsTheCopies)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditCopy, nullptr), 1);
    EXPECT_EQ(SendMessageToBrain(GCoreMsg::kEditPaste, nullptr), 1);
    EXPECT_EQ(Count(), 2u);
}

TEST_F(GPageEditCommandsTest, DeleteSingleObjectDeletesTheChildNamed)
{
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    // The object is named by ID through data and is not selected, so the deletion can't come from
    // the selection.
    int id = a->GetID();
    Page()->DoEditCommand(GCoreMsg::kEditDeleteSingleObject, &id);
    EXPECT_EQ(Count(), 0u);
}

// ---- Select All ----

TEST_F(GPageEditCommandsTest, SelectAllGoesToTheOneSelectedObjectThatTakesIt)
{
    // Added by hand, since the fixture's helpers make plain probes.
    auto* table = new SelectAllTaker(GObjectTypeCode::kPageTable, Page());
    Page()->AddChild(table);
    table->SetSelected(true);
    PageObjectProbe* other = Add(GDoubleRect(3, 3, 4, 4));
    EXPECT_EQ(Page()->DoEditCommand(GCoreMsg::kEditSelectAll, nullptr), 1);
    EXPECT_EQ(table->m_nSelectAlls, 1);
    EXPECT_FALSE(other->IsSelected());
    // With two objects selected the command no longer belongs to one of them: the page selects all
    // its objects and the table's count stays at 1.
    other->SetSelected(true);
    EXPECT_EQ(Page()->DoEditCommand(GCoreMsg::kEditSelectAll, nullptr), 1);
    EXPECT_EQ(table->m_nSelectAlls, 1);
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 2);
}

TEST_F(GPageEditCommandsTest, SelectAllWithoutATakerSelectsEveryObject)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    Add(GDoubleRect(3, 3, 4, 4));
    EXPECT_EQ(Page()->DoEditCommand(GCoreMsg::kEditSelectAll, nullptr), 1);
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 2);
}

// ---- New objects ----

TEST_F(GPageEditCommandsTest, NewOvalIsFrontMostAndTheOnlySelected)
{
    AddSelected(GDoubleRect(1, 1, 2, 2));
    SendMessageToBrain(GPageMsg::kCreateNewOval, nullptr);
    ASSERT_EQ(Count(), 2u);
    // The list runs from back to front, so the frontmost object is the last one.
    GUIObject* made = Page()->GetObjects().back();
    EXPECT_EQ(made->GetType(), GObjectTypeCode::kPageOval);
    // One selected object means that the rectangle selected beforehand was deselected.
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 1);
    EXPECT_TRUE(made->IsSelected());
    EXPECT_EQ(GetUndoMenuText(), "Undo Create New Oval");
    // Outside a running command no undo is recorded; the answer is the new object's ID.
    const int32_t id = Page()->Message(GPageMsg::kCreateNewRectangle, nullptr);
    EXPECT_EQ(Page()->GetObjects().back()->GetID(), id);
}

TEST_F(GPageEditCommandsTest, CancelledNewAddsNothing)
{
    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    // As with Delete, the undo record is made before the page changes, so a Cancel here leaves no
    // object to remove again.
    m_Fakes.m_Memory.FailOnCall(1);
    SendMessageToBrain(GPageMsg::kCreateNewOval, nullptr);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(GPageEditCommandsTest, NextObjectPositionAdvancesAndRestarts)
{
    EXPECT_NEAR(Page()->AdvanceNewObjectPosition().x, 1.03, 1e-9);
    // From 1.0 in steps of 0.03, x is 1 + 84 * 0.03 = 3.52 after 84 calls. By then y, which would
    // have reached 3.52 too, has restarted at 1.1: each coordinate restarts by itself.
    Page()->SetNewObjectPosition(GDoublePoint(1.0, 1.0));
    GDoublePoint p;
    for (int i = 0; i < 84; ++i)
        p = Page()->AdvanceNewObjectPosition();
    EXPECT_NEAR(p.x, 3.52, 1e-9);
    EXPECT_NEAR(p.y, 1.1, 1e-9);
    // 83 more calls make 167. Now x, which would be 1 + 167 * 0.03 = 6.01, has restarted at 1.1,
    // while y is at 1.16, two steps of 0.03 past a restart of its own.
    for (int i = 84; i < 167; ++i)
        p = Page()->AdvanceNewObjectPosition();
    EXPECT_NEAR(p.x, 1.1, 1e-9);
    EXPECT_NEAR(p.y, 1.16, 1e-9);
}

// ---- Clear All Data ----

TEST_F(GPageEditCommandsTest, ClearAllDataDeletesOnlyTheObjectsThatGoWithTheData)
{
    // Differs from a plain probe only in saying that it goes with the data, so that answer alone
    // decides which object is deleted.
    class GoesWithData : public PageObjectProbe {
    public:
        using PageObjectProbe::PageObjectProbe;
        bool IsDeletedOnClearAllData() override { return true; }
    };
    auto* goes = new GoesWithData(GObjectTypeCode::kPageRectangle, Page());
    Page()->AddChild(goes);
    PageObjectProbe* stays = Add(GDoubleRect(1, 1, 2, 2));
    // An answer other than 0 shows that the page does not pass on what its objects return: its own
    // answer below is still 0.
    stays->m_Answers[GDataMsg::kClearAllData] = 5;
    EXPECT_EQ(Page()->Message(GDataMsg::kClearAllData, nullptr), 0);
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(Page()->GetObjects().front(), stays);
    // The object that stays still has to hear of the clearing, and only once.
    EXPECT_EQ(stays->CountOf(GDataMsg::kClearAllData), 1);
}

// ---- Dropping data objects ----

class GPageDropTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 10.0, 7.5));
        // At 72 pixels to the inch with the origin at 0, a drop position in pixels divided by 72
        // is a page position in inches, which is where the expected bounds below come from.
        GDrawing::SetScreenScale(72.0);
        GDrawing::SetScreenOrigin(0, 0);
        // Lets the tests count undo records from zero.
        ClearUndoStack();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
};

TEST_F(GPageDropTest, DroppedColumnsMakeATableAtTheDropPointInsideThePage)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* x = m_Build.Column(set, "X", {1.0});
    GColumn* y = m_Build.Column(set, "Y", {2.0});
    // A new table placed this low on the page is 3 inches wide and 2 high.
    Page()->SetNewObjectPosition(GDoublePoint(1.0, 5.0));
    GDropRecord drop;
    drop.m_nKind = 2;
    // Only the set is dropped; its columns X and Y are expected in the table, in the set's order.
    drop.m_Objects = {set->GetTypeAndID()};
    // The point is 700 / 72 = 9.72 inches across and 500 / 72 = 6.94 down. A table of 3 by 2
    // inches there would end at 12.72 and 8.94, past the 10 by 7.5 page, so its corner moves to 10
    // - 3 = 7 and 7.5 - 2 = 5.5.
    drop.m_nX = 700;
    drop.m_nY = 500;
    Page()->Message(GQZMsg::kDropRequest, &drop);

    ASSERT_EQ(Page()->GetNumChildren(), 1);
    auto* table = dynamic_cast<GUITable*>(Page()->GetObjects().back());
    ASSERT_NE(table, nullptr);
    // Its top-left corner at the drop point would leave the page: it moves back inside.
    EXPECT_EQ(table->GetBounds(), GDoubleRect(7.0, 5.5, 10.0, 7.5));
    EXPECT_EQ(table->GetColumnIDVector(), (std::vector<int>{x->GetID(), y->GetID()}));
    EXPECT_TRUE(table->IsSelected());
    EXPECT_EQ(GetUndoStack().size(), 1u);
    // Named as a drop on a table is: the drop request itself has no name to show.
    EXPECT_EQ(GetUndoMenuText(), "Undo Drag and Drop");

    // Elsewhere the corner lies on the point; the new table is the only one selected.
    std::vector<GObjectRef> refs = {x->GetTypeAndID()};
    EXPECT_TRUE(Page()->Drop(2, &refs, 72, 36));  // one inch right, half an inch down
    const GDoubleRect bounds = Page()->GetObjects().back()->GetBounds();
    EXPECT_NEAR(bounds.left, 1.0, 1e-9);
    EXPECT_NEAR(bounds.top, 0.5, 1e-9);
    EXPECT_FALSE(table->IsSelected());
    EXPECT_EQ(Page()->GetNumSelectedObjects(), 1);

    // Two drops made two records, so two undos are needed to empty the page.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Page()->GetNumChildren(), 0);
}

TEST_F(GPageDropTest, OtherKindsAndACancelledRecordingMakeNoTable)
{
    GDataSet* set = m_Build.Set("Run");
    m_Build.Column(set, "X", {1.0});
    std::vector<GObjectRef> refs = {set->GetTypeAndID()};
    // Kind 2 makes a table in these tests; kind 4 is refused even though it carries the same set.
    EXPECT_FALSE(Page()->Drop(4, &refs, 100, 100));
    EXPECT_EQ(Page()->GetNumChildren(), 0);

    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    m_Fakes.m_Memory.FailOnCall(1);
    EXPECT_FALSE(Page()->Drop(2, &refs, 100, 100));
    EXPECT_EQ(Page()->GetNumChildren(), 0);
}

TEST_F(GPageDropTest, StrikeThroughReachesTheTablesWithCellsSelected)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* x = m_Build.Column(set, "X", {1.0, 2.0});
    GColumn* y = m_Build.Column(set, "Y", {3.0, 4.0});
    // A table is made only while the page has none.
    Page()->Message(GDataMsg::kNewTableForNewDataObjects, nullptr);
    // Sent a second time on purpose: the page already has a table, so the count must stay at 1.
    Page()->Message(GDataMsg::kNewTableForNewDataObjects, nullptr);
    ASSERT_EQ(Page()->GetNumChildren(), 1);
    auto* first = dynamic_cast<GUITable*>(Page()->GetObjects().front());
    ASSERT_NE(first, nullptr);
    // Narrowed to X, so the two tables share no column and a struck cell can be traced to one
    // table.
    first->SetColumns({x->GetID()}, true);
    std::vector<GObjectRef> refs = {y->GetTypeAndID()};
    Page()->Drop(2, &refs, 10, 10);
    auto* second = dynamic_cast<GUITable*>(Page()->GetObjects().back());
    ASSERT_NE(second, nullptr);
    // Neither table is selected as an object, so the command can only find its target through the
    // selected cells.
    first->SetSelected(false);
    second->SetSelected(false);
    // Covers just the first cell of Y: 3 is struck, and 4 and the whole of X keep their values.
    second->SetSelection(GDataSelection{true, {{y->GetID(), {0}, {0}}}});
    EXPECT_EQ(Page()->Message(GCoreMsg::kStrikeThroughDataCells, nullptr), 1);
    EXPECT_EQ(DataWorldBuilder::Describe(y), (std::vector<std::string>{"<struck>", "4"}));
    EXPECT_EQ(DataWorldBuilder::Describe(x), (std::vector<std::string>{"1", "2"}));
}
