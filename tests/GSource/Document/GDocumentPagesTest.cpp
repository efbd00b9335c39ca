// The document's pages by position, the page commands with their undo, the file settings and
// whole-document undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedRecordUndoFailedDialog.h"

// Checks a document's page handling from outside: each test drives the fixture's document by
// direct calls or by messages sent to the brain, then reads back page count, current index, titles
// and undo results. Positions are zero-based, while the numbers shown in titles start at one.
// Dialogs are answered by scripted runners that must exist before the command that opens them.
// Several tests depend on the starting state of one page, no undo steps and a clean document, so
// pages and objects are set up first and the undoable command follows.
class GDocumentPagesTest : public PageObjectFixture {
protected:
    GDocument* Document() const { return Brain()->GetDocument(); }
    // Two more pages after the first, titled as given.
    void AddPages(const std::string& second, const std::string& third) const
    {
        // Adding a page this way neither makes it current nor records an undo step, so tests that
        // count steps start from zero and still stand on the first page.
        for (const std::string& title : {second, third}) {
            auto* page = new GPage(GObjectTypeCode::kPage, Document());
            page->SetTitle(title);
            Document()->AddChild(page);
        }
    }
};

TEST_F(GDocumentPagesTest, ANewDocumentHasOneCurrentPageAndTheDefaultSettings)
{
    EXPECT_EQ(Document()->GetNumPages(), 1);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(Document()->GetRadians());
    EXPECT_FALSE(Document()->IsPortrait());
    EXPECT_FALSE(Document()->GetFileIDString().empty());
    int points = 0;
    // The query writes its answer through the pointer, so the same variable can be reused for the
    // next one.
    SendMessageToBrain(GDocMsg::kGetNumSmoothingPoints, &points);
    EXPECT_EQ(points, 5);
    SendMessageToBrain(GDocMsg::kGetNumDerivativePoints, &points);
    EXPECT_EQ(points, 3);
    // The answer is a number, not a bool: 0 for a clean document and -1 for a dirty one.
    EXPECT_EQ(Document()->Message(GCoreMsg::kIsDocumentDirty, nullptr), 0);
    Document()->SetDirty(true);
    EXPECT_EQ(Document()->Message(GCoreMsg::kIsDocumentDirty, nullptr), -1);
}

TEST_F(GDocumentPagesTest, PageTitles)
{
    Page()->SetTitle("Results");
    // Empty titles exercise the fallback: index 2 has no title and reads "Page 3", while index 0
    // has one and reads "1: Results".
    AddPages("", "");
    EXPECT_EQ(Document()->GetPageTitle(0), "1: Results");
    EXPECT_EQ(Document()->GetPageTitle(2), "Page 3");
    EXPECT_EQ(Document()->GetPage(7), Page());  // out of range: the first page
}

// Both current-page queries fill the slot their data points to and answer 0.
TEST_F(GDocumentPagesTest, TheCurrentPageQueriesFillTheirSlot)
{
    // Starts at a value unlike the expected ID, so a query that answers 0 without writing is
    // noticed.
    int32_t id = -7;
    EXPECT_EQ(SendMessageToBrain(GPageMsg::kGetCurrentPageID, &id), 0);
    EXPECT_EQ(id, Page()->GetID());
    GStdObject* page = nullptr;
    EXPECT_EQ(SendMessageToBrain(GPageMsg::kGetCurrentPageStdObjectPtr, &page), 0);
    EXPECT_EQ(page, Page());
    // With no slot to fill, the query answers -1 instead of 0.
    EXPECT_EQ(Document()->Message(GPageMsg::kGetCurrentPageID, nullptr), -1);
}

TEST_F(GDocumentPagesTest, NextPreviousAndGoToWithTheirUndo)
{
    AddPages("Two", "Three");
    // This object is there for the end of the test, where undoing page moves must leave it on the
    // first page.
    Add(GDoubleRect(1, 1, 2, 2));
    SendMessageToBrain(GPageMsg::kPreviousPage, nullptr);  // at the first page: nothing
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 0);
    // A move that goes nowhere must not leave an empty step for the user to undo.
    EXPECT_EQ(Document()->GetUndoCount(), 0);
    SendMessageToBrain(GPageMsg::kNextPage, nullptr);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 1);
    // The command takes a pointer to a zero-based index, so 2 means the third page.
    int last = 2;
    SendMessageToBrain(GPageMsg::kGoToPage, &last);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 2);
    EXPECT_TRUE(Document()->GetCurrentPage()->IsActive());
    EXPECT_FALSE(Document()->GetPage(1)->IsActive());
    SendMessageToBrain(GPageMsg::kNextPage, nullptr);  // at the last page: nothing
    // Two steps for four commands: the next-page move and the go-to are recorded, the refused
    // moves at either end are not. The undos below therefore walk the index from 2 to 1 to 0.
    EXPECT_EQ(Document()->GetUndoCount(), 2);

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 1);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 0);
    EXPECT_EQ(Document()->GetPage(0)->GetObjects().size(), 1u);  // contents untouched
    EXPECT_EQ(Document()->GetNumPages(), 3);
}

TEST_F(GDocumentPagesTest, FileSettingsAreOneUndoableStep)
{
    ScriptedDialogRunner runner;
    // Two settings change in one dialog, so a single undo has to restore both: radians to true and
    // the smoothing points from 21 to 5.
    runner.m_EditFileSettings = [](GFileSettings& settings) {
        settings.Radians = false;
        settings.NumSmoothingPoints = 21;
    };
    SendMessageToBrain(GDocMsg::kFileSettings, nullptr);
    EXPECT_FALSE(Document()->GetRadians());
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 21);

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_TRUE(Document()->GetRadians());
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 5);
}

TEST_F(GDocumentPagesTest, FileSettingsWithACancelledRecordingChangeNothing)
{
    ScriptedDialogRunner runner;
    runner.m_EditFileSettings = [](GFileSettings& settings) { settings.Radians = false; };
    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    // The failure makes recording the undo step fail, which brings up the scripted dialog and its
    // cancel answer. The edited value must then be dropped, since it could not be undone.
    m_Fakes.m_Memory.FailOnCall(1);
    Document()->EditFileSettings();
    EXPECT_TRUE(Document()->GetRadians());
}

TEST_F(GDocumentPagesTest, UndoOfAWholeDocumentStepBringsBackThePagesAndTheirObjects)
{
    Add(GDoubleRect(1, 1, 2, 2));
    // The checkpoint holds one page with one object. The second object and the two pages added
    // below come after it, so one undo must remove them all.
    ASSERT_TRUE(Brain()->RecordUndoCheckpoint(GViewMsg::kPaste, false, true, false, false, false));
    Add(GDoubleRect(3, 3, 4, 4));
    AddPages("Two", "");
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Document()->GetNumPages(), 1);
    // Stops the test here if undo left no current page, because the next line dereferences it.
    ASSERT_NE(Document()->GetCurrentPage(), nullptr);
    EXPECT_EQ(Document()->GetCurrentPage()->GetObjects().size(), 1u);
}

// ---- New and deleted pages ----

TEST_F(GDocumentPagesTest, NewPageGoesAfterTheCurrentOneWithTheDialogsSettings)
{
    Page()->SetTitle("First");
    ScriptedDialogRunner runner;
    GAddNewPageOptions given;
    runner.m_EditAddNewPage = [&given](GAddNewPageOptions& options) {
        // Copied before the title is changed, so the checks below see what the document offered
        // the dialog, not what the script answered.
        given = options;
        options.m_NewPage.m_Title = "Second";
    };
    SendMessageToBrain(GPageMsg::kCreateNewPage, nullptr);
    EXPECT_EQ(given.m_NewPage.m_nPageNumber, 2);
    EXPECT_EQ(given.m_CurrentPage.m_Title, "First");
    EXPECT_TRUE(given.m_bInsertAfter);
    ASSERT_EQ(Document()->GetNumPages(), 2);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 1);
    EXPECT_EQ(Document()->GetCurrentPage()->GetTitle(), "Second");

    runner.m_EditAddNewPage = [](GAddNewPageOptions& options) {
        // The current page is "Second" at index 1, so inserting before it gives "Between" index 1
        // and pushes "Second" to index 2. The current index stays 1 but now means the new page.
        options.m_bInsertAfter = false;
        options.m_NewPage.m_Title = "Between";
    };
    SendMessageToBrain(GPageMsg::kCreateNewPage, nullptr);
    EXPECT_EQ(Document()->GetPageTitle(1), "2: Between");
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 1);

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Document()->GetNumPages(), 2);
    // Undo takes out only the latest page, and "Second" moves back from number 3 to number 2.
    EXPECT_EQ(Document()->GetPageTitle(1), "2: Second");
}

TEST_F(GDocumentPagesTest, ACopyOfTheCurrentPageCarriesItsObjects)
{
    Add(GDoubleRect(1, 1, 2, 2));
    Add(GDoubleRect(3, 3, 4, 4));
    ScriptedDialogRunner runner;
    runner.m_EditAddNewPage = [](GAddNewPageOptions& options) {
        options.m_nStartingContents = GAddNewPageOptions::kCopyOfCurrentPage;
    };
    Document()->NewPage();
    ASSERT_EQ(Document()->GetNumPages(), 2);
    EXPECT_EQ(Document()->GetPage(1)->GetObjects().size(), 2u);
    // The source page must keep its own two objects; moving them to the new page would pass the
    // check above but fail here.
    EXPECT_EQ(Document()->GetPage(0)->GetObjects().size(), 2u);
}

TEST_F(GDocumentPagesTest, CancelledNewPageAndDeletingTheOnlyPageChangeNothing)
{
    ScriptedDialogRunner runner;
    runner.m_bAccept = false;
    Document()->NewPage();
    EXPECT_EQ(Document()->GetNumPages(), 1);
    SendMessageToBrain(GPageMsg::kDeletePage, nullptr);
    EXPECT_EQ(Document()->GetNumPages(), 1);
    // One beep in total: deleting the only page is refused with a beep, while cancelling the
    // dialog stays silent.
    EXPECT_EQ(m_Fakes.m_Boxes.Beeps(), 1);
}

TEST_F(GDocumentPagesTest, DeletePageMakesThePreviousOneCurrentAndUndoes)
{
    AddPages("Two", "Three");
    int last = 2;
    SendMessageToBrain(GPageMsg::kGoToPage, &last);
    SendMessageToBrain(GPageMsg::kDeletePage, nullptr);
    ASSERT_EQ(Document()->GetNumPages(), 2);
    // Deleting index 2 of three leaves indexes 0 and 1, so the page before the deleted one becomes
    // current.
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 1);
    EXPECT_EQ(Document()->GetCurrentPage()->GetTitle(), "Two");
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Document()->GetNumPages(), 3);
    // The page has to return to its old position with its title, not merely bring the count back
    // to three.
    EXPECT_EQ(Document()->GetPageTitle(2), "3: Three");
}

// ---- Caption and recent files ----

TEST_F(GDocumentPagesTest, TheCaptionShowsTheTitleAndTheDirtyMark)
{
    RecordingOSWindow frame;
    Brain()->GetMainWindow()->SetOSWindow(&frame);
    Document()->SetDirty(true);
    Document()->SetUserFileName("/data/run1.qz3");
    Document()->SetDirty(false);
    // The frame is a local of this test, so the main window must let go of its pointer before the
    // frame is destroyed.
    Brain()->GetMainWindow()->SetOSWindow(nullptr);
    // One caption for each of the three changes, in order. Naming the file replaces "Untitled" but
    // keeps the mark, which goes only when the document becomes clean. The caption drops the
    // directory, while the recent file list below keeps the full path.
    EXPECT_EQ(frame.m_Captions, (std::vector<std::string>{"Untitled* Tabulix", "run1.qz3* Tabulix",
                                                          "run1.qz3 Tabulix"}));
    EXPECT_EQ(frame.m_RecentFiles, std::vector<std::string>{"/data/run1.qz3"});
}

TEST_F(GDocumentPagesTest, TheDumpShowsTheOrientationThenThePages)
{
    // Drops output gathered during setup, so the search sees only what follows.
    m_Fakes.m_DebugOutput.clear();
    Document()->SetPortrait(true);
    SendMessageToBrain(GCoreMsg::kDebugTrace, nullptr);
    std::string all;
    // Joined into one string so that the search does not depend on how the dump is split into
    // pieces.
    for (const std::string& text : m_Fakes.m_DebugOutput)
        all += text;
    const std::size_t portrait = all.find("    Portrait: 1\n");
    ASSERT_NE(portrait, std::string::npos) << all;
    // The search starts at the orientation line, so a page number printed only before it would
    // fail the check.
    EXPECT_NE(all.find("    Page Number: 1\n", portrait), std::string::npos);
}

namespace {
// A page that records the messages it receives and answers 5 to each.
class RecordingPage : public GPage {
public:
    using GPage::GPage;
    // Does not pass the message on to GPage, so the commands are recorded without being carried
    // out.
    int32_t Message(int32_t message, void*) override
    {
        m_Received.push_back(message);
        return 5;
    }
    std::vector<int32_t> m_Received;
};
}  // namespace

TEST_F(GDocumentPagesTest, GraphAndPageCommandsReachTheCurrentPageAlone)
{
    auto* second = new RecordingPage(GObjectTypeCode::kPage, Document());
    auto* third = new RecordingPage(GObjectTypeCode::kPage, Document());
    Document()->AddChild(second);
    Document()->AddChild(third);
    Document()->SetCurrentPage(1, false);
    const std::vector<int32_t> commands = {GGraphMsg::kNewGraphCartesian,
                                           GGraphMsg::kChangeHistogramBinSize,
                                           GPageMsg::kOvalOptions, GPageMsg::kPageOptions};
    for (const int32_t message : commands)
        EXPECT_EQ(Document()->Message(message, nullptr), 5) << message;
    // Compares the whole list, so a command that is lost, repeated or out of order fails, as does
    // any extra message received while the page was added or made current.
    EXPECT_EQ(second->m_Received, commands);
    EXPECT_TRUE(third->m_Received.empty());

    Document()->SetCurrentPage(0, false);
    // The recorded lists are checked before this point because the pages do not outlast it.
    Document()->DeleteAllChildren();
    // With no page left to receive the command, the document answers -2 itself, for graph and page
    // commands alike.
    EXPECT_EQ(Document()->Message(GGraphMsg::kAutoscale, nullptr), -2);
    EXPECT_EQ(Document()->Message(GPageMsg::kSelectNext, nullptr), -2);
}
